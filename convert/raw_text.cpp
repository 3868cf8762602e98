#include "convert/raw_text.hpp"

#include <cmath>
#include <cstdlib>

#include "core/angles.hpp"

namespace qv::convert::field {

std::string next_line(const std::string& bytes, std::size_t& pos) {
  const std::size_t eol = bytes.find('\n', pos);
  std::string line = bytes.substr(pos, eol == std::string::npos ? std::string::npos : eol - pos);
  pos = eol == std::string::npos ? bytes.size() : eol + 1;
  return line;
}

std::string trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  return std::string(s);
}

std::optional<double> number(const std::string& text) {
  const std::string t = trim(text);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v) || std::fabs(v) >= 1e12) return std::nullopt;
  return v;
}

std::optional<double> packed_degrees(double packed) {
  const double a = std::fabs(packed);
  const double d = std::floor(a + 1e-9);
  const double m = std::floor((a - d) * 100.0 + 1e-7);
  const double s = (a - d - m / 100.0) * 10000.0;
  if (m >= 60.0 || s >= 60.0 + 1e-6) return std::nullopt;
  return std::copysign(core::dms_to_degrees(a), packed);
}

}  // namespace qv::convert::field
