// Reading result lines back from a scenario: rows of the work area now (left of the pull-down
// box, which a finished function draws again) and rows of the screens taken with {Screen}.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "session.hpp"

namespace qv::test {

// Columns 2-57 of a row of the current screen.
inline std::string work_row(const Session& s, int row) {
  return s.row(row, 2, 56);
}

// `text` padded with blanks to the 56 columns of work_row().
inline std::string work_text(std::string text) {
  text.resize(56, ' ');
  return text;
}

// Row `row` (1-based) of the screen taken by the `shot`-th {Screen} (0-based), as UTF-8.
inline std::string shot_row(const Session& s, int shot, int row) {
  std::istringstream in(s.screens());
  std::string line;
  for (int i = 0; std::getline(in, line); ++i)
    if (i == shot * 25 + row - 1) return line;
  return {};
}

// The work area (columns 2-79) of a captured row; its frame characters are dropped.
inline std::string shot_work(const Session& s, int shot, int row) {
  const std::string line = shot_row(s, shot, row);
  const std::string bar = "║";
  if (line.size() < 2 * bar.size() || line.compare(0, bar.size(), bar) != 0) return line;
  return line.substr(bar.size(), line.size() - 2 * bar.size());
}

// Whether the `shot`-th captured screen shows `text` at (row, col); columns before `col` must be
// one byte each (no blocks or frame characters before it).
inline testing::AssertionResult shows(const Session& s, int shot, int row, int col,
                                      std::string_view text) {
  const std::string line = shot_row(s, shot, row);
  const std::size_t at = static_cast<std::size_t>(col - 1);
  if (line.size() >= at && line.compare(at, text.size(), text) == 0)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "screen " << shot << " row " << row << " is \"" << line
                                     << "\", not \"" << text << "\" at column " << col;
}

// `text` padded to the 78 columns of the work area.
inline std::string area_text(std::string text) {
  text.resize(78, ' ');
  return text;
}

}  // namespace qv::test
