#include "core/freeformat.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace qv::core {

namespace {
bool is_blank(char c) {
  return c == ' ' || c == '\t';
}
bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Whether a number out of the double range ("1e-400", not "1e400") is below it: its decimal
// magnitude, the leading digit's place plus the exponent, is negative.
bool tiny(const std::string& digits) {
  const std::size_t e = digits.find('e');
  const std::string mantissa = digits.substr(0, e);
  long exponent = 0;
  if (e != std::string::npos) {
    const char* first = digits.data() + e + 1;
    if (*first == '+') ++first;
    // A huge exponent saturates; its sign is all that matters then.
    const auto r = std::from_chars(first, digits.data() + digits.size(), exponent);
    if (r.ec == std::errc::result_out_of_range) return *first == '-';
  }
  const std::size_t point = mantissa.find('.');
  const std::size_t int_end = point == std::string::npos ? mantissa.size() : point;
  const std::size_t lead = mantissa.find_first_not_of("0.");
  if (lead == std::string::npos) return true;  // all zeros
  const long place =
      lead < int_end ? static_cast<long>(int_end - lead) - 1 : -static_cast<long>(lead - int_end);
  // The place is at most the length of the mantissa, so it is the side that may be negated:
  // added to an exponent near the ends of a long the sum would overflow.
  return exponent < -place;
}

// The common number of the files, sign, digits and a point, read in one pass where it stands:
// its end, or nullptr when it is anything else (an exponent, more than 19 digits, no digits) or
// not followed by a separator. The digits as a whole number and the power of ten of the point
// are both exact as doubles, so their quotient is the correctly rounded value, as from_chars
// reads it.
const char* plain_number(const char* p, const char* last, double& value) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;  // wraps past 19 digits, where it is not used
  int digits = 0, decimals = 0;
  for (; p != last && is_digit(*p); ++p, ++digits)
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
  if (p != last && *p == '.') {
    const char* const point = p++;
    for (; p != last && is_digit(*p); ++p, ++digits)
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    decimals = static_cast<int>(p - point) - 1;
  }
  if (digits == 0 || digits > 19 || mantissa > (std::uint64_t{1} << 53) || decimals > 22)
    return nullptr;
  if (p != last && !is_blank(*p) && *p != ',' && *p != '\r' && *p != '\n') return nullptr;
  // A whole number (a point number) waits for no division.
  const double v = decimals == 0 ? static_cast<double>(mantissa)
                                 : static_cast<double>(mantissa) / kPowers[decimals];
  value = negative ? -v : v;
  return p;
}
}  // namespace

std::optional<double> parse_number(std::string_view item) {
  double plain = 0.0;
  if (plain_number(item.data(), item.data() + item.size(), plain) == item.data() + item.size())
    return plain;
  // The item is checked where it stands and read there by from_chars; only a "D" exponent is
  // copied, to be read as "e".
  const char* const first = item.data();
  const char* const last = first + item.size();
  const char* p = first;
  bool negative = false;
  if (p != last && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* const number = p;
  int mantissa_digits = 0;
  for (; p != last && is_digit(*p); ++p)
    ++mantissa_digits;
  if (p != last && *p == '.') {
    for (++p; p != last && is_digit(*p); ++p)
      ++mantissa_digits;
  }
  if (mantissa_digits == 0) return std::nullopt;
  const char* exponent_letter = nullptr;
  if (p != last && (*p == 'E' || *p == 'e' || *p == 'D' || *p == 'd')) {
    exponent_letter = p++;
    if (p != last && (*p == '+' || *p == '-')) ++p;
    int exponent_digits = 0;
    while (p != last && is_digit(*p)) {
      ++p;
      ++exponent_digits;
    }
    if (exponent_digits == 0) return std::nullopt;
  }
  if (p != last) return std::nullopt;
  std::string copy;
  const char* from = number;
  const char* to = last;
  if (exponent_letter != nullptr && (*exponent_letter == 'D' || *exponent_letter == 'd')) {
    copy.assign(number, last);
    copy[static_cast<std::size_t>(exponent_letter - number)] = 'e';
    from = copy.data();
    to = from + copy.size();
  }
  double value = 0.0;
  const auto r = std::from_chars(from, to, value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small reads as zero; too large is no number the tables can hold.
    std::string digits(from, to);
    if (exponent_letter != nullptr)
      digits[static_cast<std::size_t>(exponent_letter - number)] = 'e';
    if (!tiny(digits)) return std::nullopt;
    value = 0.0;
  } else if (r.ec != std::errc() || r.ptr != to) {
    return std::nullopt;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

void ItemReader::step_line_end() {
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

void ItemReader::skip_separators() {
  while (pos_ < text_.size()) {
    if (is_blank(text_[pos_])) {
      ++pos_;
    } else if (line_end(pos_)) {
      step_line_end();
    } else {
      break;
    }
  }
}

bool ItemReader::at_end() {
  skip_separators();
  return pos_ >= text_.size();
}

ItemReader::Number ItemReader::number() {
  skip_separators();
  if (pos_ >= text_.size()) return {};
  // An empty field between two commas is a zero.
  if (text_[pos_] == ',') {
    ++pos_;
    return {Status::Ok, 0.0};
  }
  const char* const first = text_.data() + pos_;
  const char* const last = text_.data() + text_.size();
  std::optional<double> v;
  double plain = 0.0;
  if (const char* end = plain_number(first, last, plain)) {
    pos_ = static_cast<std::size_t>(end - text_.data());
    v = plain;
  } else {
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != ',' && !line_end(pos_))
      ++pos_;
    v = parse_number(text_.substr(start, pos_ - start));
  }
  // The comma that ends an item belongs to it.
  std::size_t after = pos_;
  while (after < text_.size() && is_blank(text_[after]))
    ++after;
  if (after < text_.size() && text_[after] == ',') pos_ = after + 1;
  if (!v) return {Status::Bad, 0.0};
  return {Status::Ok, *v};
}

std::string ItemReader::rest_of_line() {
  while (pos_ < text_.size() && is_blank(text_[pos_]))
    ++pos_;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && !line_end(pos_))
    ++pos_;
  std::size_t end = pos_;
  while (end > start && is_blank(text_[end - 1]))
    --end;
  std::string out(text_.substr(start, end - start));
  skip_line();
  return out;
}

void ItemReader::skip_line() {
  while (pos_ < text_.size() && !line_end(pos_))
    ++pos_;
  if (pos_ < text_.size()) step_line_end();
}

}  // namespace qv::core
