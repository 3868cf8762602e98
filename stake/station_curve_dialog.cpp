// Station curve (F2): stakes along a circular curve given by its BC, radius point and EC, by
// autostationing between the curve's ends or at a specified station and offset.
#include <string>

#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "stake/curve_dialog.hpp"
#include "stake/functions.hpp"
#include "stake/staking.hpp"

namespace qv::stake {

using core::Go;
using core::Job;

namespace {

const core::Template kEcStation("######.###");

enum class Step { Bc, Station, Rp, Ec, Done };

class StationCurveDialog {
 public:
  explicit StationCurveDialog(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  Go bc_point();
  Go bc_station();
  Go radius_point();
  Go ec_point();
  void report() const;
  StakeFigure figure() const;

 private:
  core::PointReply curve_point(int col, std::string_view text);

  Context& ctx_;
  Job& job_;
  int bc_ = 0;
  int rp_ = 0;
  int ec_ = 0;
  double station_ = 0.0;  // the station used last in this F2, the default
  core::RadialCurve curve_;
  StationCurve layout_;
};

Go StationCurveDialog::bc_point() {
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  core::PointPrompt prompt{core::kPromptRow, 1, "BC Point #: "};
  prompt.shown_at = 13;  // its digits from column 14
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    return core::leave();
  }
  bc_ = r.point;
  job_.occupied = bc_;
  core::status_line(ctx_);
  return core::next();
}

Go StationCurveDialog::bc_station() {
  const std::string shown = core::free_real(station_);
  const auto s = core::number_prompt(ctx_, core::kPromptRow, 22, "BC Station (" + shown + "): ", 8,
                                     station_, shown, 32);
  if (!s) {
    ctx_.clear_row(core::kPromptRow);
    return core::back();
  }
  station_ = *s;
  return core::next();
}

core::PointReply StationCurveDialog::curve_point(int col, std::string_view text) {
  core::PointPrompt prompt{core::kHintRow, col, text};
  prompt.zero = core::Zero::Refused;
  return core::existing_point(ctx_, prompt);
}

Go StationCurveDialog::radius_point() {
  const core::PointReply r = curve_point(1, "Enter Radius Point #: ");
  if (!r.ok()) {
    ctx_.clear_row(core::kHintRow);
    core::blank_prompt(ctx_, core::kPromptRow, 22, 38);
    return core::back();
  }
  rp_ = r.point;
  return core::next();
}

Go StationCurveDialog::ec_point() {
  const core::PointReply r = curve_point(28, "EC Point #: ");
  if (!r.ok()) {
    core::blank_prompt(ctx_, core::kHintRow, 28, 32);
    return core::back();
  }
  ec_ = r.point;
  const AskedCurve asked = solve_curve(ctx_, bc_, rp_, ec_, core::kLastPromptRow);
  switch (asked.answer) {
    case CurveAnswer::Solved:
      break;
    case CurveAnswer::UnequalRadii:
      ctx_.clear_row(core::kPromptRow);
      ctx_.clear_row(core::kHintRow);
      return core::to(Step::Bc);
    case CurveAnswer::NoRadius:
      ctx_.clear_row(core::kHintRow);
      return core::to(Step::Rp);
    case CurveAnswer::Back:
      core::blank_prompt(ctx_, core::kHintRow, 28, 32);
      return core::again();
  }
  curve_ = asked.curve;
  layout_ = station_curve(curve_, job_.at(rp_), station_);
  return core::next();
}

void StationCurveDialog::report() const {
  report_curve(ctx_, "STATION CURVE, BC = STA." + core::free_real(station_), bc_, rp_, ec_, curve_);
  const std::string ec = "EC = STA." + kEcStation.format(layout_.ec_station());
  core::result_line(ctx_, "   " + ec);
  core::print_line(ctx_, "      " + ec);
  core::status_line(ctx_);  // the EC is the occupied point now
}

StakeFigure StationCurveDialog::figure() const {
  StakeFigure f;
  const StationCurve layout = layout_;
  f.place = [layout](double station, float offset) {
    return stake::curve_point(layout, station, offset);
  };
  Context& ctx = ctx_;
  f.run_station_ok = [layout, &ctx](double station) {
    switch (check_curve_station(layout, station)) {
      case CurveStation::BeforeBc:
        ctx.message("STATION MUST BE >=" + core::free_real(layout.bc_station));
        return false;
      case CurveStation::BeyondEc:
        ctx.message("STATION MUST BE =< EC STA." + kEcStation.format(layout.ec_station()));
        return false;
      case CurveStation::Inside:
        break;
    }
    return true;
  };
  f.exchange_first_last = true;
  f.station = station_;
  f.last_point = bc_;
  return f;
}

}  // namespace

void station_curve(Context& ctx) {
  core::FunctionFrame frame(ctx, "STATION CURVE ");
  StationCurveDialog dialog(ctx);
  const bool known = core::run_steps(Step::Bc, [&](Step step) {
    switch (step) {
      case Step::Bc:
        return dialog.bc_point();
      case Step::Station:
        return dialog.bc_station();
      case Step::Rp:
        return dialog.radius_point();
      case Step::Ec:
        return dialog.ec_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  if (known) {
    ctx.clear_row(core::kHintRow);
    dialog.report();
    StakeFigure figure = dialog.figure();
    stake_points(ctx, figure);
  }
  end_staking(ctx);
}

}  // namespace qv::stake
