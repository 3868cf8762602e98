#include "core/freeformat.hpp"

#include <charconv>
#include <cmath>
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
  return place + exponent < 0;
}
}  // namespace

std::optional<double> parse_number(std::string_view item) {
  std::size_t i = 0;
  bool negative = false;
  if (i < item.size() && (item[i] == '+' || item[i] == '-')) negative = item[i++] == '-';
  std::string digits;  // what from_chars reads: mantissa and exponent with "e"
  int mantissa_digits = 0;
  while (i < item.size() && is_digit(item[i])) {
    digits.push_back(item[i++]);
    ++mantissa_digits;
  }
  if (i < item.size() && item[i] == '.') {
    digits.push_back(item[i++]);
    while (i < item.size() && is_digit(item[i])) {
      digits.push_back(item[i++]);
      ++mantissa_digits;
    }
  }
  if (mantissa_digits == 0) return std::nullopt;
  if (i < item.size() && (item[i] == 'E' || item[i] == 'e' || item[i] == 'D' || item[i] == 'd')) {
    digits.push_back('e');
    ++i;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) digits.push_back(item[i++]);
    int exponent_digits = 0;
    while (i < item.size() && is_digit(item[i])) {
      digits.push_back(item[i++]);
      ++exponent_digits;
    }
    if (exponent_digits == 0) return std::nullopt;
  }
  if (i != item.size()) return std::nullopt;
  double value = 0.0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (r.ec == std::errc::result_out_of_range) {
    // Too small reads as zero; too large is no number the tables can hold.
    if (!tiny(digits)) return std::nullopt;
    value = 0.0;
  } else if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) {
    return std::nullopt;
  }
  if (!std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<int> whole(double value) {
  if (value != std::floor(value)) return std::nullopt;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(value);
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
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !is_blank(text_[pos_]) && text_[pos_] != ',' && !line_end(pos_))
    ++pos_;
  const auto v = parse_number(text_.substr(start, pos_ - start));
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
