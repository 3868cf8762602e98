// Road F9: a knuckle where two streets meet at a bend: a bulb on the outside of the bend with a
// corner curve onto each street, and a curb return on the inside.
#include "bal/functions.hpp"
#include "bal/road_lines.hpp"
#include "bal/street_dialogs.hpp"
#include "core/frame.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Go;

class KnuckleDialog {
 public:
  explicit KnuckleDialog(Context& ctx) : ctx_(ctx) {}
  void run();

 private:
  enum class Step { Pi, Back, Fore, First, Corner, Bulb, Width, Done };
  Go pi();
  Go back();
  Go fore();
  void report();

  Context& ctx_;
  int pi_ = 0, back_ = 0, fore_ = 0, first_ = 0;
  double corner_ = 0.0, bulb_radius_ = 0.0;
  float width_ = 0.0f;
};

void KnuckleDialog::run() {
  const bool done = core::run_steps(Step::Pi, [&](Step step) -> Go {
    switch (step) {
      case Step::Pi:
        return pi();
      case Step::Back:
        return back();
      case Step::Fore:
        return fore();
      case Step::First:
        return road::first_new_point(ctx_, 9, first_, pi_);
      case Step::Corner:
        return road::size_step(ctx_, core::kHintRow, 30, "Corner Radius: ", corner_);
      case Step::Bulb:
        return road::size_step(ctx_, core::kLastPromptRow, 1, "Bulb Radius: ", bulb_radius_);
      case Step::Width:
        return road::street_width(ctx_, bulb_radius_, width_);
      case Step::Done:
        break;
    }
    return core::leave();
  });
  if (done) report();
}

Go KnuckleDialog::pi() {
  const core::PointReply r = road::given_point(ctx_, core::kPromptRow, 1, "P.I. Point: ", true);
  if (!r.ok()) return core::back();
  pi_ = r.point;
  return core::next();
}

Go KnuckleDialog::back() {
  return road::pot_point(ctx_, core::kPromptRow, 17, ", P.O.T. Back: ", pi_, back_);
}

Go KnuckleDialog::fore() {
  const core::Job& job = ctx_.job;
  const std::optional<int> p = core::point_until(
      ctx_, [&] { return road::given_point(ctx_, core::kPromptRow, 36, ", P.O.T. Fore: ", false); },
      [&](int pot) {
        return same_position(job.at(pi_), job.at(pot)) ? core::Verdict::beep()
                                                       : core::Verdict::fine();
      });
  if (!p) return core::back();
  const Position fore = job.at(*p);
  // The directions alone decide whether there is a bend; any sizes will do for the test.
  const StreetLayout test = knuckle(job.at(pi_), job.at(back_), fore, 1.0f, 1.0, 2.0);
  // Opposite streets, in either order, or both leaving the same way: no bend to fit.
  if (test.fault == StreetFault::Straight || test.fault == StreetFault::SameDirection) {
    ctx_.message("STRAIGHT LINE, NO SOLUTION");
    ctx_.clear_row(core::kPromptRow);
    return core::to(Step::Pi);
  }
  fore_ = *p;
  return core::next();
}

void KnuckleDialog::report() {
  const core::Job& job = ctx_.job;
  const StreetLayout layout =
      knuckle(job.at(pi_), job.at(back_), job.at(fore_), width_, corner_, bulb_radius_);
  road::clear_prompts(ctx_);
  if (layout.fault != StreetFault::None) return;  // refused at the prompts already
  road::LayoutReport report;
  report.heading = "KNUCKLE";
  report.labels = {"BC Corner", "BC Opposite Corner"};
  report.given_rp = pi_;
  report.describe_given = true;
  road::store_and_report(ctx_, layout, first_, report);
}

}  // namespace

void knuckle(Context& ctx) {
  core::FunctionFrame frame(ctx, "KNUCKLE       ");
  const road::KeepOccupied kept(ctx.job);
  road::clear_prompts(ctx);
  KnuckleDialog(ctx).run();
  road::clear_prompts(ctx);
}

}  // namespace qv::bal
