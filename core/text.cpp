#include "core/text.hpp"

#include <cctype>

namespace qv::core {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string cut_at_word(std::string_view text, std::size_t width) {
  if (text.size() <= width) return std::string(text);
  std::size_t end = width;
  // Where the next character is a blank the cut falls between two words.
  if (text[width] != ' ') {
    const std::size_t blank = text.rfind(' ', width);
    if (blank != std::string_view::npos && blank > 0) end = blank;
  }
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == ','))
    --end;
  return std::string(text.substr(0, end));
}

}  // namespace qv::core
