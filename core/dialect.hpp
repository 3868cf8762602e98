// The few details in which the programs' shared routines differ, held in one value per program
// so that no routine is copied to change one text.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace qv::core {

struct Dialect {
  std::string_view missing_point = "POINT DOES NOT EXIST,  ";
  std::string_view overwrite = "OVERWRITE EXIST. POINT (Y/N)?  ";
  // Whether point lines append their point to the line list under LINES and clear the
  // start-line flag (QV-BAL's never do).
  bool point_line_feeds_lines = true;
  // The width of the point line's elevation field on screen: 9 (" ####.###"); QV-STAKE's is
  // 10, one more leading blank. The printed line keeps 9.
  std::size_t point_elevation_width = 9;
  // Under this mode name a non-zero elevation of the point line reads " ####.#" and two blanks
  // (QV-TOPO's stadia reduction, whose elevations have one decimal); empty: under none.
  std::string_view short_elevation_mode{};
  // Mode names whose course line starts with six blanks in place of the mode letters
  // (QV-TOPO's area, lot summary and radial stakeout functions).
  std::span<const std::string_view> unnamed_course_modes{};
  // What follows the time in the page header: ", " in QV-SURV, "  " in QV-BAL.
  std::string_view header_separator = ", ";
  // The page header the printer toggle prints is followed by an empty line (QV-TOPO); the
  // counter rises as in the other programs.
  bool blank_after_toggle_header = false;
  // The curve report's first line starts with the mode letters, or with three blanks.
  bool curve_report_mode_letters = true;
  // The retry message when the printer refuses the test line of a file note: seven
  // exclamation marks in QV-SURV, six in the other programs.
  std::string_view printer_retry = "TURN ON PRINTER !!!!!!!";
};

inline constexpr Dialect kSurvDialect{};

}  // namespace qv::core
