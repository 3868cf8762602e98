// The prompts and report lines that Area/rotate and Area/slide share.
#pragma once

#include <optional>
#include <string_view>

#include "core/context.hpp"
#include "core/prompts.hpp"

namespace qv::topo {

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
