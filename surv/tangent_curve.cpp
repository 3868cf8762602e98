// Tangent to curve (COGO F9): the point where the line from an outside point touches the circle
// of a given radius about an existing radius point, reported as radial and tangent.
#include <optional>

#include "core/angles.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "surv/figure_prompts.hpp"
#include "surv/functions.hpp"
#include "surv/tangent_math.hpp"

namespace qv::surv {

namespace {

using core::Job;

void inverse_to_last(Job& job, int from, int to) {
  const core::Course c =
      core::inverse(job.northing[to] - job.northing[from], job.easting[to] - job.easting[from]);
  job.set_last(c);
}

enum class Step { RadiusPoint, TanPoint, ToPoint, Radius, Side, Done };

// The prompts of one tangent: the radius point, the number for the tangent point, the far point
// the tangent passes through, the radius and the side.
class Tangent {
 public:
  explicit Tangent(Context& ctx) : ctx_(ctx), job_(ctx.job), entry_(ctx.job.occupied) {}

  core::Go radius_point() {
    const auto r = first_point(ctx_, "Curve Radius Point:", true);
    if (!r) {
      job_.occupied = entry_;
      ctx_.clear_row(core::kMessageRow);
      ctx_.clear_row(core::kPromptRow);
      ctx_.clear_row(core::kHintRow);
      return core::leave();
    }
    rp_ = *r;
    return core::next();
  }

  core::Go tan_point() {
    const auto t = thru_point(ctx_, "Tan. Point: ", rp_.point);
    if (!t) return core::back();
    tan_ = *t;
    return core::next();
  }

  core::Go far_point() {
    const auto b = to_point(ctx_, tan_);
    if (!b) return core::back();
    far_ = *b;
    return core::next();
  }

  core::Go radius();
  core::Go side();

 private:
  void report(Position tangent_point);

  Context& ctx_;
  Job& job_;
  const int entry_;  // the occupied point, put back when the user leaves at the first prompt
  FirstPoint rp_;
  int tan_ = 0;
  int far_ = 0;
  double radius_ = 0.0;
};

core::Go Tangent::radius() {
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, "Radius FROM Point #" + core::integer_text(rp_.point) + ": ");
  const core::Answer a = ctx_.in.read_number(9);
  ctx_.clear_row(core::kMessageRow);
  if (a.esc) {
    ctx_.clear_row(core::kHintRow);
    return core::to(Step::RadiusPoint);
  }
  radius_ = a.value();
  // On or inside the circle no tangent exists; a radius of 0 or below is no circle.
  if (!tangent_possible(job_.at(rp_.point), job_.at(far_), radius_)) {
    ctx_.message("INPUT ERROR");
    ctx_.clear_row(core::kHintRow);
    return core::to(Step::RadiusPoint);
  }
  return core::next();
}

core::Go Tangent::side() {
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, "TO Pt is Right/Left of Tan Pt (R/L)?  ");
  const core::Answer side = ctx_.in.read_left_right();
  if (side.esc) return core::back();
  const auto t = tangent_from_point(job_.at(rp_.point), job_.at(far_), radius_, side.is("R"));
  // Tested at the radius already; kept so that nothing is stored without it.
  if (!t) return core::to(Step::RadiusPoint);
  report(t->point);
  ctx_.clear_row(core::kMessageRow);
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kHintRow);
  return core::finish();
}

// The tangent point stored; the radial and the tangent as course and point lines, the far
// point occupied.
void Tangent::report(Position tangent_point) {
  job_.put(tan_, tangent_point);
  if (rp_.print) core::point_line(ctx_, rp_.point, core::kShownPoint);
  inverse_to_last(job_, rp_.point, tan_);
  core::course_line(ctx_);
  job_.occupied = tan_;
  core::point_line(ctx_, tan_, core::kShownPoint);
  inverse_to_last(job_, tan_, far_);
  core::course_line(ctx_);
  job_.occupied = far_;
  core::point_line(ctx_, far_, core::kShownPoint);
  job_.current_n = job_.northing[far_];
  job_.current_e = job_.easting[far_];
}

}  // namespace

void tangent_to_curve(Context& ctx) {
  core::FunctionFrame frame(ctx, "TAN TO CURVE  ", core::kKeepsAreaKey);
  Tangent tangent(ctx);
  core::run_steps(Step::RadiusPoint, [&](Step step) {
    switch (step) {
      case Step::RadiusPoint:
        return tangent.radius_point();
      case Step::TanPoint:
        return tangent.tan_point();
      case Step::ToPoint:
        return tangent.far_point();
      case Step::Radius:
        return tangent.radius();
      case Step::Side:
        return tangent.side();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace qv::surv
