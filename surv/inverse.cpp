// Inverse (F2): bearing and distance between existing points, chaining from point to point. A
// negative TO point is a radius point and makes the step a curve inverse to an end point. Each
// course and curve adds to the area accumulator like a traverse course and leaves its
// direction as the last code, bearing and azimuth.
#include <cmath>
#include <string>

#include "core/angles.hpp"
#include "core/curve.hpp"
#include "core/curve_report.hpp"
#include "core/frame.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "surv/functions.hpp"

namespace qv::surv {

using core::Job;

namespace {

const core::Template kRadialBearing(" ##.####");
// Last column of the FROM field (four digits after "Inverse FROM Point #: ").
constexpr std::size_t kFromFieldEnd = 26;

core::Position position(const Job& job, int p) {
  return job.at(p);
}

// The FROM point's number at row 22, column 22, blanking the rest of its field so that no digit
// of a longer number typed or shown there before stands beside it.
void show_from(Context& ctx, int from) {
  std::string text = core::integer_text(from);
  if (text.size() < kFromFieldEnd - 22 + 1) text.resize(kFromFieldEnd - 22 + 1, ' ');
  ctx.print_at(core::kPromptRow, 22, text);
}

void straight_inverse(Context& ctx, int from, int to) {
  Job& job = ctx.job;
  job.occupied = to;
  const double dn = job.northing[to] - job.northing[from];
  const double de = job.easting[to] - job.easting[from];
  job.set_last(core::inverse(dn, de));
  if (job.lines_on) {
    // A separate two-point polyline.
    core::end_line_run(job);
    core::append_line_point(job, from);
    core::append_line_point(job, to);
    core::end_line_run(job);
  }
  job.area += core::trapezoid(dn, de, job.current_e);
  core::course_line(ctx);
  core::point_line(ctx, to, core::kShownPoint);
}

// The report of a curve from the FROM point (PC) about the radius point rp to the end point ec;
// false when the radial distances differ.
bool curve_inverse(Context& ctx, int pc, int rp, int ec) {
  Job& job = ctx.job;
  const core::RadialCurve c =
      core::curve_from_radials(position(job, pc), position(job, rp), position(job, ec),
                               job.last_curve_direction == core::kLeft);
  // The two radial inverses set the shared last values, the one to the end point last.
  job.set_last(c.to_ec);
  if (c.unequal) {
    ctx.keys.beep();
    ctx.print_at(core::kPromptRow, 29, "RADII ARE UNEQUAL,    ");
    return false;
  }
  job.area += c.area_change;
  if (core::record_curve(job, pc, rp, ec)) core::end_line_run(job);

  const std::string radial = "RADIAL BEARING: " + std::string(core::code_name(c.to_pc.code)) +
                             kRadialBearing.format(core::shown_dms(c.to_pc.bearing));
  core::result_line(ctx, radial, 6);
  core::print_line(ctx, std::string(8, ' ') + radial);

  // A direction the points cannot tell keeps the previous curve's text (blanks when there was
  // none), as it keeps its sign.
  std::string direction(core::direction_text(c.left));
  if (!c.told)
    direction = job.last_curve_direction.empty() ? std::string(core::kNoDirection)
                                                 : job.last_curve_direction;
  job.occupied = ec;
  core::curve_report(ctx, rp, ec, core::degrees_to_dms(std::fabs(c.delta)), direction, c.radius,
                     c.elements);
  ctx.clear_row(core::kHintRow);

  const core::Bearing b = core::azimuth_to_bearing(c.ahead_azimuth);
  job.set_last_direction(b.code, core::degrees_to_dms(b.degrees), c.ahead_azimuth);
  return true;
}

enum class Step { From, To, Ec, Done };

// The FROM point, then TO points chaining from it until Esc; a negative TO point is a radius
// point and asks for the end of the curve.
class Inverse {
 public:
  explicit Inverse(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  core::Go from_point();
  core::Go to_point();
  core::Go ec_point();

 private:
  // The point reached is the next FROM point.
  void chain() {
    from_ = job_.occupied;
    job_.current_n = job_.northing[from_];
    job_.current_e = job_.easting[from_];
    core::status_line(ctx_);
    show_from(ctx_, from_);
  }

  Context& ctx_;
  Job& job_;
  int from_ = 0;
  int rp_ = 0;
};

core::Go Inverse::from_point() {
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  core::PointPrompt prompt{core::kPromptRow, 1, "Inverse FROM Point #: "};
  prompt.zero = core::Zero::AnyOccupied;  // the occupied point is taken untested
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    return core::leave();
  }
  from_ = r.point;
  if (r.occupied) {
    show_from(ctx_, from_);
    if (job_.start_line_pending) core::point_line(ctx_, from_, core::kShownPoint);
    return core::next();
  }
  job_.occupied = from_;
  job_.current_n = job_.northing[from_];
  job_.current_e = job_.easting[from_];
  core::print_line(ctx_, "");
  core::point_line(ctx_, from_, core::kShownPoint);
  core::status_line(ctx_);
  return core::next();
}

core::Go Inverse::to_point() {
  const core::PointReply r = core::existing_point(
      ctx_, core::PointPrompt::chain_to("(-RAD PT.)=INV. CURVE"), job_.occupied);
  if (r.kind == core::PointReply::Kind::Back) {
    ctx_.screen.blank(core::kPromptRow, 29, 31);
    return core::back();
  }
  ctx_.screen.blank(core::kMessageRow, 35, 24);
  job_.current_n = job_.northing[from_];
  job_.current_e = job_.easting[from_];
  if (r.kind == core::PointReply::Kind::Radius) {
    rp_ = r.point;
    return core::next();
  }
  straight_inverse(ctx_, from_, r.point);
  chain();
  return core::again();
}

core::Go Inverse::ec_point() {
  ctx_.print_at(core::kHintRow, 1, "Radius Point #: " + core::integer_text(rp_));
  // "0" names no point; "+" follows the radius point.
  const core::PointReply r =
      core::existing_point(ctx_, core::PointPrompt::chain_ec(core::Zero::Number), rp_);
  if (!r.ok()) {
    ctx_.screen.blank(core::kPromptRow, 29, 31);
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  if (!curve_inverse(ctx_, from_, rp_, r.point)) return core::again();
  chain();
  return core::to(Step::To);
}

}  // namespace

void inverse(Context& ctx) {
  core::FunctionFrame frame(ctx, "INVERSE", core::kKeepsAreaKey);
  Inverse inverse(ctx);
  core::run_steps(Step::From, [&](Step step) {
    switch (step) {
      case Step::From:
        return inverse.from_point();
      case Step::To:
        return inverse.to_point();
      case Step::Ec:
        return inverse.ec_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace qv::surv
