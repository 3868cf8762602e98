#include "core/numfmt.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qv::core {

namespace {

// The short way of append_widened() holds the digits of any double (309 before the point) and
// up to this many decimals.
constexpr int kMaxFastDecimals = 40;
constexpr int kMaxFastPositions = 64;
constexpr std::size_t kFixedDigits = 2 + 309 + kMaxFastDecimals + 64;
// Literals, blanks, sign, digits and point of one field, with room for whole copies.
constexpr std::size_t kFieldBuffer = 2 * 16 + kMaxFastPositions + kFixedDigits + 64;

// A finite non-zero magnitude as significant digits d1 d2 ... and exponent: d1.d2... x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Reads the output of std::to_chars in scientific form ("1.2345e+03", "5e-01").
Decimal parse_scientific(const char* first, const char* last) {
  Decimal d;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  if (p != last) ++p;  // 'e'
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  int e = 0;
  std::from_chars(p, last, e);
  d.exponent = negative ? -e : e;
  while (d.digits.size() > 1 && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

// The shortest digits that read back as the same value; when that needs more than max_digits,
// the value rounded to max_digits significant digits.
template <typename T>
Decimal shortest(T magnitude, int max_digits) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  Decimal d = parse_scientific(buf, r.ptr);
  if (static_cast<int>(d.digits.size()) > max_digits) {
    r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific,
                      max_digits - 1);
    d = parse_scientific(buf, r.ptr);
  }
  return d;
}

struct Fixed {
  std::string integer;   // no leading zeros; "0" for a zero integer part
  std::string fraction;  // exactly the requested number of decimals
};

// Rounds half away from zero on the shortest decimal form of the magnitude, not on its binary
// value: 2.675 is stored as 2.67499999999999982236431605997495353221893310546875 but was typed
// and read back as 2.675, so with two decimals it prints 2.68.
Fixed to_fixed(double magnitude, int decimals) {
  Fixed f;
  if (magnitude == 0.0) {
    f.integer = "0";
    f.fraction.assign(decimals, '0');
    return f;
  }
  const Decimal d = shortest(magnitude, std::numeric_limits<double>::max_digits10);
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent >= 0) {
    const int int_len = d.exponent + 1;
    f.integer = d.digits.substr(0, std::min(n, int_len));
    if (n < int_len) f.integer.append(int_len - n, '0');
    if (n > int_len) f.fraction = d.digits.substr(int_len);
  } else {
    f.fraction.assign(-d.exponent - 1, '0');
    f.fraction += d.digits;
  }

  bool round_up = false;
  if (static_cast<int>(f.fraction.size()) > decimals) {
    round_up = f.fraction[decimals] >= '5';
    f.fraction.resize(decimals);
  } else {
    f.fraction.append(decimals - f.fraction.size(), '0');
  }
  if (round_up) {
    std::string all = f.integer + f.fraction;
    int i = static_cast<int>(all.size()) - 1;
    for (; i >= 0 && all[i] == '9'; --i)
      all[i] = '0';
    if (i >= 0) {
      ++all[i];
    } else {
      all.insert(all.begin(), '1');
    }
    f.integer = all.substr(0, all.size() - decimals);
    f.fraction = all.substr(all.size() - decimals);
  }
  const auto nz = f.integer.find_first_not_of('0');
  f.integer = nz == std::string::npos ? "0" : f.integer.substr(nz);
  return f;
}

// fixed_digits(): the work of to_fixed() in a caller's buffer, for one field of a file. The
// copies have fixed sizes into room left for them, so that they are made inline.
struct FixedDigits {
  const char* first;    // the integer digits (no leading zeros, "0" for none), then the decimals
  std::size_t int_len;  // how many of them are the integer part
  bool zero;            // every digit is 0
};

constexpr int kMantissaRoom = 48;  // digits of the shortest form, then zeros

// `out` holds kFixedDigits characters.
FixedDigits fixed_digits(double magnitude, int decimals, char* out) {
  char* const all = out + 1;  // out[0] is room for a carry ("9.996" to two decimals is "10.00")
  // A whole number (a point number, 5000.0) has its integer's digits and nothing to round.
  // (Whole parts by conversion to an integer, which is exact in these ranges and, unlike
  // std::floor without SSE4.1, no call.)
  if (magnitude < 1e15 && magnitude == static_cast<double>(static_cast<std::uint64_t>(magnitude))) {
    char* const end = std::to_chars(all, all + 16, static_cast<std::uint64_t>(magnitude)).ptr;
    std::memset(end, '0', kMaxFastDecimals);
    return {all, static_cast<std::size_t>(end - all), magnitude == 0.0};
  }
  // Scaled to its decimals, a value that lies clearly off a tie rounds as its shortest form
  // does: the two differ by far less than the margin (a few units in the last place).
  static constexpr double kPowers[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                       1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};
  if (decimals <= 16) {
    const double x = magnitude * kPowers[decimals];
    if (x < 0x1p52) {
      const double fraction = x - static_cast<double>(static_cast<std::uint64_t>(x));
      if (std::fabs(fraction - 0.5) > x * 2e-15 + 1e-300) {
        const auto k = static_cast<std::uint64_t>(x + 0.5);
        char digits[24];
        const int n =
            static_cast<int>(std::to_chars(digits, digits + sizeof digits, k).ptr - digits);
        if (n > decimals) {
          std::memcpy(all, digits, 24);
          return {all, static_cast<std::size_t>(n - decimals), k == 0};
        }
        // "0", zeros after the point, the digits.
        std::memset(all, '0', 24);
        std::memcpy(all + 1 + (decimals - n), digits, 24);
        return {all, 1, k == 0};
      }
    }
  }
  // The shortest digits that read back as the value, "d.ddde+XX" (at most 17 digits).
  char sci[kMantissaRoom + 8];
  std::memset(sci, '0', sizeof sci);
  int n = 1;
  int exponent = 0;
  if (magnitude != 0.0) {
    const char* const end =
        std::to_chars(sci, sci + sizeof sci, magnitude, std::chars_format::scientific).ptr;
    const char* e = end - 1;
    while (*e != 'e')
      --e;
    for (const char* p = e + 2; p < end; ++p)
      exponent = exponent * 10 + (*p - '0');
    if (e[1] == '-') exponent = -exponent;
    // The digits without the point, then zeros over what the exponent left.
    if (sci[1] == '.') {
      n = static_cast<int>(e - sci) - 1;
      for (int i = 1; i < n; ++i)
        sci[i] = sci[i + 1];
    }
    std::memset(sci + n, '0', 8);
  }
  // Integer positions, then the decimals; the first significant digit stands at `lead`.
  const int int_len = exponent >= 0 ? exponent + 1 : 1;
  const int lead = exponent >= 0 ? 0 : -exponent;
  const int total = int_len + decimals;
  if (total <= kMantissaRoom && lead <= kMantissaRoom) {
    std::memset(all, '0', kMantissaRoom);
    std::memcpy(all + lead, sci, kMantissaRoom);
  } else {
    std::memset(all, '0', static_cast<std::size_t>(total));
    const int from = std::min(lead, total);
    const int copied = std::min(kMantissaRoom, total - from);
    if (copied > 0) std::memcpy(all + from, sci, static_cast<std::size_t>(copied));
  }
  const int next = total - lead;  // the mantissa digit just past the last decimal
  const bool round_up = next >= 0 && next < kMantissaRoom && sci[next] >= '5';
  if (!round_up) return {all, static_cast<std::size_t>(int_len), magnitude == 0.0 || lead >= total};
  int i = total - 1;
  for (; i >= 0 && all[i] == '9'; --i)
    all[i] = '0';
  if (i >= 0) {
    ++all[i];
    return {all, static_cast<std::size_t>(int_len), false};
  }
  out[0] = '1';
  return {out, static_cast<std::size_t>(int_len) + 1, false};
}

std::string group_by_three(const std::string& digits) {
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

}  // namespace

Template::Template(std::string_view text) {
  std::string literal;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const bool starts_field = text[i] == '#' || (text[i] == '.' && i + 1 < n && text[i + 1] == '#');
    if (!starts_field) {
      literal.push_back(text[i++]);
      continue;
    }
    Field f;
    f.literal_before = literals_.size();
    while (i < n) {
      if (text[i] == '#') {
        ++f.int_positions;
        ++i;
      } else if (text[i] == ',' && f.int_positions > 0) {
        // A comma belongs to the field only when more of the field follows ("###," ends in
        // a literal comma, as after the decimals of "N#######.###, E...").
        std::size_t k = i;
        while (k < n && text[k] == ',')
          ++k;
        if (k == n || (text[k] != '#' && text[k] != '.')) break;
        f.int_positions += static_cast<int>(k - i);
        f.grouped = true;
        i = k;
      } else {
        break;
      }
    }
    if (i < n && text[i] == '.') {
      f.has_point = true;
      ++i;
      while (i < n && text[i] == '#') {
        ++f.decimals;
        ++i;
      }
    }
    width_ += literal.size() + f.int_positions + (f.has_point ? 1 : 0) + f.decimals;
    literals_.push_back(std::move(literal));
    literal.clear();
    fields_.push_back(f);
  }
  width_ += literal.size();
  literals_.push_back(std::move(literal));
  simple_ = fields_.size() == 1 && !fields_[0].grouped && fields_[0].decimals <= kMaxFastDecimals &&
            fields_[0].int_positions <= kMaxFastPositions &&
            literals_[0].size() <= before_.size() && literals_[1].size() <= after_.size();
  if (simple_) {
    std::copy(literals_[0].begin(), literals_[0].end(), before_.begin());
    std::copy(literals_[1].begin(), literals_[1].end(), after_.begin());
  }
}

std::string Template::format(std::initializer_list<double> values) const {
  return render(values, false);
}

std::string Template::widen(std::initializer_list<double> values) const {
  return render(values, true);
}

std::string Template::render(std::initializer_list<double> values, bool widen) const {
  std::string out;
  auto value = values.begin();
  for (const Field& f : fields_) {
    out += literals_[f.literal_before];
    const std::size_t positions = static_cast<std::size_t>(f.int_positions);
    const std::size_t field_width = positions + (f.has_point ? 1 : 0) + f.decimals;
    if (value == values.end()) {
      out.append(field_width, ' ');
      continue;
    }
    const double v = *value++;
    if (!std::isfinite(v)) {
      // Never expected from a computation; shown as an overflow so that it cannot pass for a
      // number on screen or read back as one from a file.
      out += std::isnan(v) ? "%NAN" : (v < 0 ? "%-INF" : "%INF");
      continue;
    }
    const Fixed fx = to_fixed(std::fabs(v), f.decimals);
    const bool zero = fx.integer == "0" && fx.fraction.find_first_not_of('0') == std::string::npos;
    // A value that rounds to zero prints without its sign ("-0.0004" as "0.000").
    const std::string sign = (v < 0 && !zero) ? "-" : "";
    std::string integer = f.grouped ? group_by_three(fx.integer) : fx.integer;
    std::string point = f.has_point ? "." + fx.fraction : "";

    std::size_t need = sign.size() + integer.size();
    if (need > positions && fx.integer == "0") {
      integer.clear();  // the zero before the point goes first when there is no room for it
      --need;
    }
    if (need <= positions) {
      out.append(positions - need, ' ');
    } else if (!widen) {
      out.push_back('%');
    }
    out += sign;
    out += integer;
    out += point;
  }
  out += literals_.back();
  return out;
}

void Template::append_widened(std::string& out, double value) const {
  if (!simple_ || !std::isfinite(value)) {
    out += render({value}, true);
    return;
  }
  const Field& f = fields_[0];
  char digits[kFixedDigits];
  const FixedDigits fx = fixed_digits(std::fabs(value), f.decimals, digits);
  const char* integer = fx.first;
  std::size_t int_len = fx.int_len;
  const bool sign = value < 0 && !fx.zero;
  const auto positions = static_cast<std::size_t>(f.int_positions);
  std::size_t need = (sign ? 1 : 0) + int_len;
  if (need > positions && int_len == 1 && integer[0] == '0') {
    ++integer;  // the zero before the point goes first when there is no room for it
    --int_len;
    --need;
  }
  // The whole field made here and appended at once; each piece is copied in a fixed size and
  // the next one written over what it copied too much.
  char field[kFieldBuffer];
  char* at = field;
  std::memcpy(at, before_.data(), before_.size());
  at += literals_[0].size();
  std::memset(at, ' ', kMaxFastPositions);
  if (need < positions) at += positions - need;
  if (sign) *at++ = '-';
  if (int_len <= kMantissaRoom)
    std::memcpy(at, integer, kMantissaRoom);
  else
    std::memcpy(at, integer, int_len);
  at += int_len;
  if (f.has_point) {
    *at++ = '.';
    std::memcpy(at, fx.first + fx.int_len, kMaxFastDecimals);
    at += f.decimals;
  }
  std::memcpy(at, after_.data(), after_.size());
  at += literals_[1].size();
  out.append(field, static_cast<std::size_t>(at - field));
}

void append_number_text(std::string& out, long value) {
  char buf[24];
  buf[0] = ' ';
  const auto r = std::to_chars(buf + 1, buf + sizeof buf, value);
  const char* first = value < 0 ? buf + 1 : buf;
  out.append(first, static_cast<std::size_t>(r.ptr - first));
}

void append_integer_text(std::string& out, long value) {
  append_number_text(out, value);
  out += ' ';
}

std::string integer_text(long value) {
  return number_text(value) + " ";
}

std::string number_text(long value) {
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string free_real(double value, int digits) {
  if (std::isnan(value)) return " NAN ";
  if (std::isinf(value)) return value < 0 ? "-INF " : " INF ";
  if (value == 0.0) return " 0 ";
  digits = std::clamp(digits, 1, std::numeric_limits<double>::max_digits10);
  const bool single = digits <= std::numeric_limits<float>::digits10 + 1;
  const double magnitude = std::fabs(value);

  // A single item is first rounded to float, so that 0.1f prints as .1 and not .100000001490116.
  Decimal d = single && magnitude <= std::numeric_limits<float>::max()
                  ? shortest(static_cast<float>(magnitude), digits)
                  : shortest(magnitude, digits);
  if (d.digits == "0") return " 0 ";  // a double below the float range

  std::string out = value < 0 ? "-" : " ";
  const int n = static_cast<int>(d.digits.size());
  const int e = d.exponent;
  const int positions = e >= 0 ? std::max(n, e + 1) : -e - 1 + n;
  if (positions > digits) {
    out += d.digits[0];
    if (n > 1) {
      out += '.';
      out.append(d.digits, 1);
    }
    out += single ? 'E' : 'D';
    out += e < 0 ? '-' : '+';
    const std::string exp = std::to_string(std::abs(e));
    if (exp.size() < 2) out += '0';
    out += exp;
  } else if (e >= 0) {
    out.append(d.digits, 0, std::min(n, e + 1));
    if (n < e + 1) out.append(e + 1 - n, '0');
    if (n > e + 1) {
      out += '.';
      out.append(d.digits, e + 1);
    }
  } else {
    out += '.';
    out.append(-e - 1, '0');
    out += d.digits;
  }
  out += ' ';
  return out;
}

}  // namespace qv::core
