// Road F6 and F7: the curb returns of a tee intersection (the two corners on the side street's
// side) or of a cross intersection (all four), from the P.I. of the two centre lines and a
// point on each.
#include "bal/functions.hpp"
#include "bal/road_lines.hpp"
#include "bal/street_dialogs.hpp"
#include "core/frame.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Go;

class IntersectionDialog {
 public:
  IntersectionDialog(Context& ctx, bool cross) : ctx_(ctx), cross_(cross) {}
  void run();

 private:
  enum class Step { Pi, Thru, Side, First, Radius, ThruWidth, SideWidth, Done };
  Go pi();
  Go thru();
  Go side();
  void report();

  Context& ctx_;
  bool cross_;
  int pi_ = 0, thru_ = 0, side_ = 0, first_ = 0;
  double radius_ = 0.0, thru_width_ = 0.0, side_width_ = 0.0;
};

void IntersectionDialog::run() {
  const bool done = core::run_steps(Step::Pi, [&](Step step) -> Go {
    switch (step) {
      case Step::Pi:
        return pi();
      case Step::Thru:
        return thru();
      case Step::Side:
        return side();
      case Step::First:
        return road::first_new_point(ctx_, cross_ ? 12 : 6, first_);
      case Step::Radius:
        return road::size_step(ctx_, core::kHintRow, 30, "Corner Radii: ", radius_);
      case Step::ThruWidth:
        return road::size_step(ctx_, core::kLastPromptRow, 1, "Thru (half) Width: ", thru_width_);
      case Step::SideWidth:
        return road::size_step(ctx_, core::kLastPromptRow, 30, "Side (half) Width: ", side_width_);
      case Step::Done:
        break;
    }
    return core::leave();
  });
  if (done) report();
}

Go IntersectionDialog::pi() {
  const core::PointReply r = road::given_point(ctx_, core::kPromptRow, 1, "P.I. Point: ", true);
  if (!r.ok()) return core::back();
  pi_ = r.point;
  return core::next();
}

Go IntersectionDialog::thru() {
  return road::pot_point(ctx_, core::kPromptRow, 17, ", P.O.T. Thru: ", pi_, thru_);
}

Go IntersectionDialog::side() {
  const core::PointReply r =
      road::given_point(ctx_, core::kPromptRow, 36, ", P.O.T. Side: ", false);
  if (!r.ok()) return core::back();
  const core::Job& job = ctx_.job;
  // The directions alone decide whether the streets meet; any sizes will do for the test.
  const StreetLayout test =
      intersection(job.at(pi_), job.at(thru_), job.at(r.point), 1.0f, 1.0f, 1.0, cross_);
  if (test.fault == StreetFault::Parallel) {
    ctx_.message("STREETS ARE PARALLEL, NO SOLUTION");
    return core::again();
  }
  if (test.fault != StreetFault::None) {
    ctx_.keys.beep();
    return core::again();
  }
  side_ = r.point;
  return core::next();
}

void IntersectionDialog::report() {
  const core::Job& job = ctx_.job;
  const StreetLayout layout =
      intersection(job.at(pi_), job.at(thru_), job.at(side_), static_cast<float>(thru_width_),
                   static_cast<float>(side_width_), radius_, cross_);
  road::clear_prompts(ctx_);
  if (layout.fault != StreetFault::None) return;  // refused at the prompts already
  road::LayoutReport report;
  report.heading = cross_ ? "CROSS INTERSECTION" : "TEE INTERSECTION";
  report.labels.assign(layout.curves.size(), "Curve Point");
  road::store_and_report(ctx_, layout, first_, report);
}

void run_intersection(Context& ctx, bool cross) {
  core::FunctionFrame frame(ctx, cross ? "CROSS INTERSCT" : "TEE INTERSECT ");
  const road::KeepOccupied kept(ctx.job);
  road::clear_prompts(ctx);
  IntersectionDialog(ctx, cross).run();
  road::clear_prompts(ctx);
}

}  // namespace

void tee_intersection(Context& ctx) {
  run_intersection(ctx, false);
}

void cross_intersection(Context& ctx) {
  run_intersection(ctx, true);
}

}  // namespace qv::bal
