// The prompts and report lines that Area/rotate and Area/slide share.
#pragma once

#include <optional>
#include <string_view>

#include "core/context.hpp"
#include "core/prompts.hpp"

namespace qv::topo {

struct ParcelDirection {
  int code = 1;
  double bearing = 0.0;  // packed
};

struct DirectionPrompt {
  int row;
  std::string_view text;  // "Enter Angle Code: " and the like, at column 1
  int code_col;           // where "0" shows the last code
  int angle_col;          // where "Angle: " stands
};

// An angle code and its bearing: "0" the last direction, "5" recalled from two points, 1-4 an
// angle typed; Esc clears the row and answers nothing.
std::optional<ParcelDirection> parcel_direction(core::Context& ctx, const DirectionPrompt& p);

// "Desired Area (s.f.): " at (row, 1) ("(sq.m)" in a job in metres): an area above 0; nothing
// for Esc.
std::optional<double> desired_area(core::Context& ctx, int row);

// A prompt for an end of the figure: "0" the occupied point, shown after the prompt.
core::PointReply end_point(core::Context& ctx, int row, int col, std::string_view text);

// The job's last direction and distance, shown as a course line.
void course_line_of(core::Context& ctx, int code, double bearing, double distance, double azimuth);

// The reported parcel's area on row 19 and the printer.
void parcel_area_line(core::Context& ctx, double square);

}  // namespace qv::topo
