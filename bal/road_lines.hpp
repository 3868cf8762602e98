// What the functions of the Road menu share: their number fields, their headings and result
// lines, and the autostationing question of the profile functions.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/context.hpp"
#include "core/entry.hpp"
#include "core/numfmt.hpp"

namespace qv::bal::road {

using core::Context;

// Field widths.
inline constexpr int kStationWidth = 9;
inline constexpr int kElevationWidth = 7;
inline constexpr int kIntervalWidth = 5;

// Result-line columns: headings, station lines, grade lines.
inline constexpr int kHeadingCol = 2;
inline constexpr int kStationCol = 5;
inline constexpr int kGradeCol = 8;

inline const core::Template kStationLine("Station:######.##, Elevation:####.###");
inline const core::Template kGradeLine("Grade:#.###### ft/ft");

// A number field that is blanked, prompt and all, when Esc leaves it.
std::optional<double> number_field(Context& ctx, int row, int col, std::string_view prompt,
                                   int width);
// The same field asked until `rule` takes the value (core::checked_number); nothing for Esc.
std::optional<double> checked_field(Context& ctx, int row, int col, std::string_view prompt,
                                    int width, const std::function<core::Verdict(double)>& rule);
// A grade of magnitude 1 or more is refused with "FT/FT, NOT PERCENT" and asked again; nothing
// for Esc.
std::optional<double> grade_field(Context& ctx, int row, int col, std::string_view prompt,
                                  int width);
// A width or radius: 0 or less is refused with the beep and asked again; nothing for Esc.
std::optional<double> positive_field(Context& ctx, int row, int col, std::string_view prompt,
                                     int width);
// The stationing interval: 0 or less is refused with the beep and asked again; nothing for Esc.
std::optional<float> interval_field(Context& ctx, int row);

// A result line at `col`, logged with three more blanks than it stands from column 2.
void line(Context& ctx, std::string_view text, int col);
// A heading, logged after a blank line when at most `threshold` lines are on the page.
void heading(Context& ctx, std::string_view text, int threshold);
// One station line: "Station:", the station, ", Elevation:", the elevation.
void station_line(Context& ctx, double station, double elevation);

// "Autostationing or Elevation at specified station (A/E)?  " on `row`, the escape hint on
// `hint_row`: 'A', 'E', or nothing for Esc. The question's row is blanked after, the hint stays.
std::optional<char> autostationing_question(Context& ctx, int row, int hint_row);

// Rows 21 to 25 blanked up to the status line.
void clear_prompts(Context& ctx);

}  // namespace qv::bal::road
