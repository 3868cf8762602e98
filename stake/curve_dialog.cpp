#include "stake/curve_dialog.hpp"

#include <cmath>

#include "core/angles.hpp"
#include "core/curve_report.hpp"
#include "core/report.hpp"

namespace qv::stake {

using core::Context;

namespace {

constexpr int kTitleThreshold = 61;
constexpr std::string_view kDirectionQuestion = "Curve to the Left or Right (L/R)?  ";

}  // namespace

AskedCurve solve_curve(Context& ctx, int pc, int rp, int ec, int question_row) {
  core::Job& job = ctx.job;
  StakeCurve s = solve_stake_curve(job.at(pc), job.at(rp), job.at(ec),
                                   job.last_curve_direction == core::kLeft);
  if (s.fault == CurveFault::None && !s.curve.told && std::fabs(s.curve.delta) == 180.0) {
    // A half circle: the points cannot tell its hand, the user can.
    ctx.clear_row(question_row);
    ctx.print_at(question_row, 1, kDirectionQuestion);
    const core::Answer a = ctx.in.read_left_right();
    ctx.clear_row(question_row);
    if (a.esc) return {CurveAnswer::Back, s.curve};
    s = solve_stake_curve(job.at(pc), job.at(rp), job.at(ec), a.is("L"));
    s.curve.told = true;
  }
  const core::Course& c = s.curve.to_ec;
  job.set_last(c);
  switch (s.fault) {
    case CurveFault::UnequalRadii:
      ctx.message("RADII ARE UNEQUAL,    ");
      return {CurveAnswer::UnequalRadii, s.curve};
    case CurveFault::NoRadius:
      // Every station would divide by a radius of 0.
      ctx.message("RADIUS IS 0, PLEASE RE-ENTER");
      return {CurveAnswer::NoRadius, s.curve};
    case CurveFault::None:
      break;
  }
  return {CurveAnswer::Solved, s.curve};
}

std::string_view curve_direction(const core::RadialCurve& curve) {
  return core::direction_text(curve.left);
}

void report_curve(Context& ctx, const std::string& title, int pc, int rp, int ec,
                  const core::RadialCurve& curve) {
  core::result_line(ctx, title);
  core::print_block(ctx, {"", "   " + title}, kTitleThreshold);
  core::point_line(ctx, pc, core::labelled("Begin Curve"));
  core::curve_report(ctx, rp, ec, core::degrees_to_dms(std::fabs(curve.delta)),
                     curve_direction(curve), curve.radius, curve.elements);
}

}  // namespace qv::stake
