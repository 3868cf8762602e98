// Shared pieces of the COGO scenario tests: the texts of result lines as they stand on screen.
#pragma once

#include <string>
#include <vector>

#include "core/numfmt.hpp"

namespace qv::test {

// A point line from column 2 up to the end of its coordinates, with the default label.
inline std::string point_text(int p, const std::string& coords,
                              const std::string& label = "- - - - - - - - -  ") {
  std::string number = core::integer_text(p);
  number.resize(7, ' ');
  std::string l = label;
  l.resize(19, ' ');
  return "   " + number + l + coords;
}

// Row r (1-based) of the last screen a script asked for with {Screen}: the live screen inside a
// function, before the end of the script unwinds it.
inline std::string shown_row(const std::string& screens, int r) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < screens.size()) {
    const std::size_t end = screens.find('\n', pos);
    if (end == std::string::npos) break;
    lines.push_back(screens.substr(pos, end - pos));
    pos = end + 1;
  }
  if (lines.size() < 25) return "";
  return lines[lines.size() - 25 + static_cast<std::size_t>(r - 1)];
}

// Columns c..c+n-1 (1-based) of a UTF-8 screen row.
inline std::string columns(const std::string& row, int c, int n) {
  std::size_t i = 0;
  auto next = [&row](std::size_t at) {
    std::size_t j = at + 1;
    while (j < row.size() && (static_cast<unsigned char>(row[j]) & 0xC0) == 0x80)
      ++j;
    return j;
  };
  for (int col = 1; col < c && i < row.size(); ++col)
    i = next(i);
  std::size_t j = i;
  for (int k = 0; k < n && j < row.size(); ++k)
    j = next(j);
  return row.substr(i, j - i);
}

// Columns of row r of the last {Screen}.
inline std::string shown(const std::string& screens, int r, int c, int n) {
  return columns(shown_row(screens, r), c, n);
}

}  // namespace qv::test
