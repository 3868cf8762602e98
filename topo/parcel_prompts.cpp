#include "topo/parcel_prompts.hpp"

#include <string>

#include "core/entry.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"
#include "topo/lot.hpp"

namespace qv::topo {

std::optional<double> desired_area(core::Context& ctx, int row) {
  // "(s.f.)" or "(sq.m)": the field stands where it always did.
  const std::string prompt =
      "Desired Area (" + std::string(core::square_unit_name(ctx.job.unit)) + "): ";
  // No parcel holds an area of 0 or less.
  return core::checked_number(
      ctx, {.row = row, .col = 1, .prompt = prompt, .width = 7},
      [](double area) { return area > 0.0 ? core::Verdict::fine() : core::Verdict::beep(); });
}

core::PointReply end_point(core::Context& ctx, int row, int col, std::string_view text) {
  return core::existing_point(ctx, core::PointPrompt{row, col, text});
}

void course_line_of(core::Context& ctx, int code, double bearing, double distance, double azimuth) {
  core::Job& job = ctx.job;
  job.set_last({code, bearing, azimuth, distance});
  core::course_line(ctx);
}

void parcel_area_line(core::Context& ctx, double square) {
  const std::string text = area_text(ctx.job.unit, square);
  core::result_line(ctx, text, 12);
  core::print_line(ctx, std::string(17, ' ') + text);
}

}  // namespace qv::topo
