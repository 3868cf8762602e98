// Curve stakeout (F5): the table a crew stakes a circular curve by from its PC, by deflection
// angles and chords or by tangent distances and offsets, on screen and in the log. Nothing is
// written into the point table.
#include <string>

#include "core/angles.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "stake/curve_dialog.hpp"
#include "stake/functions.hpp"
#include "stake/stakeout_table.hpp"
#include "stake/station_run.hpp"

namespace qv::stake {

using core::Go;
using core::Job;

namespace {

const core::Template kSetupStation("######.##");
const core::Template kDeflectionRow("######.##   ###.####   #####.##  #####.##");
const core::Template kTangentRow("######.##   #####.##   #####.##  #####.##");
constexpr std::string_view kDashes = "---------  ----------  --------  --------";
// The header is logged as a block after a page check above 58 lines, each row above 62.
constexpr int kHeaderThreshold = 58;
constexpr int kRowThreshold = 62;
constexpr int kTableCol = 5;
const std::string kLogged(6, ' ');

enum class Step { Pc, Rp, Ec, PcStation, Interval, Method, Done };

class CurveStakeout {
 public:
  explicit CurveStakeout(Context& ctx) : ctx_(ctx) {}

  Go pc_point();
  Go radius_point();
  Go ec_point();
  Go pc_station();
  Go interval();
  Go method();

 private:
  void table(bool deflections) const;
  void table_line(const std::string& text, int threshold = kRowThreshold) const;

  Context& ctx_;
  int pc_ = 0;
  int rp_ = 0;
  int ec_ = 0;
  core::RadialCurve curve_;
  double pc_station_ = 0.0;
  float interval_ = 0.0f;
};

Go CurveStakeout::pc_point() {
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  core::PointPrompt prompt{core::kPromptRow, 1, "Enter PC Point #: "};
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    return core::leave();
  }
  pc_ = r.point;
  return core::next();
}

Go CurveStakeout::radius_point() {
  core::PointPrompt prompt{core::kPromptRow, 30, "Radius Point #: "};
  const core::PointReply r = core::existing_point(ctx_, prompt);
  if (!r.ok()) {
    core::blank_prompt(ctx_, core::kPromptRow, 30, 30);
    return core::back();
  }
  rp_ = r.point;
  return core::next();
}

Go CurveStakeout::ec_point() {
  core::PointPrompt prompt{core::kHintRow, 1, "Enter EC Point #: "};
  const core::PointReply r = core::existing_point(ctx_, prompt);
  if (!r.ok()) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  ec_ = r.point;
  const AskedCurve asked = solve_curve(ctx_, pc_, rp_, ec_, core::kLastPromptRow);
  switch (asked.answer) {
    case CurveAnswer::Solved:
      break;
    case CurveAnswer::UnequalRadii:
      ctx_.clear_row(core::kPromptRow);
      ctx_.clear_row(core::kHintRow);
      return core::to(Step::Pc);
    case CurveAnswer::NoRadius:
      ctx_.clear_row(core::kHintRow);
      core::blank_prompt(ctx_, core::kPromptRow, 30, 30);
      return core::to(Step::Rp);
    case CurveAnswer::Back:
      ctx_.clear_row(core::kHintRow);
      return core::again();
  }
  curve_ = asked.curve;
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kHintRow);
  report_curve(ctx_, "CURVE STAKEOUT", pc_, rp_, ec_, curve_);
  core::status_line(ctx_);  // the EC is the occupied point now
  return core::next();
}

Go CurveStakeout::pc_station() {
  const auto s = core::number_prompt(ctx_, core::kPromptRow, 1, "Enter Station of PC: ", 9);
  if (!s) {
    ctx_.clear_row(core::kPromptRow);
    return core::to(Step::Pc);
  }
  pc_station_ = *s;
  return core::next();
}

Go CurveStakeout::interval() {
  // An interval of 0 would never advance the station.
  const auto v = core::checked_number(ctx_,
                                      {.row = core::kPromptRow,
                                       .col = 32,
                                       .prompt = "Stationing Interval: ",
                                       .width = 5,
                                       .blank_refused = true},
                                      [](double typed) {
                                        return interval_refused(typed) ? core::Verdict::beep()
                                                                       : core::Verdict::fine();
                                      });
  if (!v) {
    core::blank_prompt(ctx_, core::kPromptRow, 32, 28);
    return core::back();
  }
  interval_ = static_cast<float>(*v);
  return core::next();
}

Go CurveStakeout::method() {
  ctx_.print_at(core::kHintRow, 1, "Deflection angles, or Tangent offsets (D/T)?  ");
  const core::Answer a = ctx_.in.read_choice('D', 'T');
  if (a.esc) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  table(a.is("D"));
  return core::finish();
}

void CurveStakeout::table_line(const std::string& text, int threshold) const {
  core::result_line(ctx_, text, kTableCol);
  core::print_line(ctx_, kLogged + text, threshold);
}

void CurveStakeout::table(bool deflections) const {
  const StakeoutTable t(curve_, pc_station_, interval_);
  const std::string header = deflections ? " Station   Deflection    Chord      Arc"
                                         : " Station   Tan. Dist.   Offset      Arc";
  const std::string setup = kSetupStation.format(t.setup_station()) + "  Setup Station";
  core::result_line(ctx_, header, kTableCol);
  core::result_line(ctx_, std::string(kDashes), kTableCol);
  core::result_line(ctx_, setup, kTableCol);
  core::print_block(ctx_, {"", kLogged + header, kLogged + std::string(kDashes), kLogged + setup},
                    kHeaderThreshold);
  auto line = [&](const StakeoutRow& r) {
    return deflections
               ? kDeflectionRow.format({r.station, core::shown_dms(r.deflection), r.chord, r.arc})
               : kTangentRow.format({r.station, r.tangent_distance, r.tangent_offset, r.arc});
  };
  // A tiny interval gives millions of rows: Esc stops the table as it stops the other lists.
  for (std::int64_t i = 0; i < t.full_rows(); ++i) {
    if (ctx_.keys.poll().kind == core::Key::Kind::Esc) return;
    table_line(line(t.row(i)));
  }
  table_line(line(t.ec_row()));
}

}  // namespace

void curve_stakeout(Context& ctx) {
  core::FunctionFrame frame(ctx, "CURVE STAKEOUT");
  CurveStakeout dialog(ctx);
  core::run_steps(Step::Pc, [&](Step step) {
    switch (step) {
      case Step::Pc:
        return dialog.pc_point();
      case Step::Rp:
        return dialog.radius_point();
      case Step::Ec:
        return dialog.ec_point();
      case Step::PcStation:
        return dialog.pc_station();
      case Step::Interval:
        return dialog.interval();
      case Step::Method:
        return dialog.method();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  for (int row = core::kPromptRow; row <= core::kLastPromptRow; ++row)
    ctx.clear_row(row);
}

}  // namespace qv::stake
