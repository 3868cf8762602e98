#include "topo/parcel_prompts.hpp"

#include <string>

#include "core/angles.hpp"
#include "core/entry.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"
#include "topo/lot.hpp"

namespace qv::topo {

namespace {

const core::Template kBearing("##.####");
constexpr int kAngleLength = 8;

}  // namespace

std::optional<ParcelDirection> parcel_direction(core::Context& ctx, const DirectionPrompt& p) {
  core::Job& job = ctx.job;
  for (;;) {
    const core::CodeReply code = core::code_prompt(ctx, {p.row, 1, p.text});
    if (!code.ok()) {
      ctx.clear_row(p.row);
      return std::nullopt;
    }
    if (code.key == '-' || code.code > 5) {
      ctx.keys.beep();
      continue;
    }
    if (code.code == 0) {
      ctx.print_at(p.row, p.code_col, core::integer_text(job.last_code));
      ctx.print_at(p.row, p.angle_col,
                   "Angle: " + kBearing.format(core::shown_dms(job.last_bearing)));
      return ParcelDirection{job.last_code, job.last_bearing};
    }
    if (code.code == 5) {
      const core::BearingReply r = core::recall_bearing(ctx, p.row, core::Recall::ToTested);
      if (r.back) {
        ctx.clear_row(p.row);
        return std::nullopt;
      }
      return ParcelDirection{r.code, r.bearing};
    }
    const std::optional<double> angle =
        core::number_prompt(ctx, p.row, p.angle_col, "Angle: ", kAngleLength);
    if (angle) return ParcelDirection{code.code, *angle};
    core::blank_prompt(ctx, p.row, p.angle_col, 7 + kAngleLength);
  }
}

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
