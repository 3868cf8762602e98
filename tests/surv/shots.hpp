// Rows of the screens a key script asked for with {Screen}, by column.
#pragma once

#include <sstream>
#include <string>

#include "session.hpp"

namespace qv::test {

// Row r of the screen shown by the n-th {Screen} (0-based), columns c.. (1-based) for n
// columns, as UTF-8.
inline std::string shot(const Session& s, int n, int r, int c = 1, int count = 80) {
  std::istringstream in(s.screens());
  std::string line;
  for (int i = 0; i < n * 25 + r && std::getline(in, line); ++i) {
  }
  std::string out;
  int col = 0;
  for (std::size_t i = 0; i < line.size();) {
    std::size_t len = 1;
    const auto b = static_cast<unsigned char>(line[i]);
    if (b >= 0xf0)
      len = 4;
    else if (b >= 0xe0)
      len = 3;
    else if (b >= 0xc0)
      len = 2;
    ++col;
    if (col >= c && col < c + count) out += line.substr(i, len);
    i += len;
  }
  return out;
}

}  // namespace qv::test
