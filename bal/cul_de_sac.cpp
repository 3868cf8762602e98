// Road F8: a cul-de-sac bulb at the end of a street, centred on its centre line or offset to
// one side so that the curb on the other side runs straight into the bulb.
#include "bal/functions.hpp"
#include "bal/road_lines.hpp"
#include "bal/street_dialogs.hpp"
#include "core/frame.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Go;

class CulDeSacDialog {
 public:
  explicit CulDeSacDialog(Context& ctx) : ctx_(ctx) {}
  void run();

 private:
  enum class Step { Centre, Pot, First, Corner, Bulb, Width, Kind, Done };
  Go centre();
  Go pot();
  Go kind();
  void report();

  Context& ctx_;
  int centre_ = 0, pot_ = 0, first_ = 0;
  double corner_ = 0.0, bulb_radius_ = 0.0;
  float width_ = 0.0f;
  Bulb bulb_ = Bulb::Centred;
};

void CulDeSacDialog::run() {
  const bool done = core::run_steps(Step::Centre, [&](Step step) -> Go {
    switch (step) {
      case Step::Centre:
        return centre();
      case Step::Pot:
        return pot();
      case Step::First:
        return road::first_new_point(ctx_, 6, first_, centre_);
      case Step::Corner:
        return road::size_step(ctx_, core::kHintRow, 30, "Corner Radius: ", corner_);
      case Step::Bulb:
        return road::size_step(ctx_, core::kLastPromptRow, 1, "Bulb Radius: ", bulb_radius_);
      case Step::Width:
        return road::street_width(ctx_, bulb_radius_, width_);
      case Step::Kind:
        return kind();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  if (done) report();
}

Go CulDeSacDialog::centre() {
  const core::PointReply r = road::given_point(ctx_, core::kPromptRow, 1, "Center Point #: ", true);
  if (!r.ok()) return core::back();
  centre_ = r.point;
  return core::next();
}

Go CulDeSacDialog::pot() {
  return road::pot_point(ctx_, core::kPromptRow, 30, "P.O.T.: ", centre_, pot_);
}

Go CulDeSacDialog::kind() {
  ctx_.print_at(core::kBottomRow, 1, "Centered, Left offset, or Right offset (C/L/R)?  ");
  const core::Answer a = ctx_.in.read_choice("CLR");
  if (a.esc) {
    ctx_.clear_row(core::kBottomRow);
    return core::back();
  }
  bulb_ = a.is("C") ? Bulb::Centred : a.is("L") ? Bulb::Left : Bulb::Right;
  return core::next();
}

void CulDeSacDialog::report() {
  const core::Job& job = ctx_.job;
  const StreetLayout layout =
      cul_de_sac(job.at(centre_), job.at(pot_), width_, corner_, bulb_radius_, bulb_);
  road::clear_prompts(ctx_);
  if (layout.fault != StreetFault::None) return;  // refused at the prompts already
  road::LayoutReport report;
  report.heading = bulb_ == Bulb::Centred ? "CENTERED CUL DE SAC"
                   : bulb_ == Bulb::Left  ? "LEFT OFFSET CUL DE SAC"
                                          : "RIGHT OFFSET CUL DE SAC";
  report.labels = {"BC Corner"};
  // The centred bulb turns about the centre point itself, whose description stays.
  report.given_rp = centre_;
  report.describe_given = false;
  road::store_and_report(ctx_, layout, first_, report);
}

}  // namespace

void cul_de_sac(Context& ctx) {
  core::FunctionFrame frame(ctx, "CUL DE SAC    ");
  const road::KeepOccupied kept(ctx.job);
  road::clear_prompts(ctx);
  CulDeSacDialog(ctx).run();
  road::clear_prompts(ctx);
}

}  // namespace qv::bal
