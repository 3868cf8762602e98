#include "stake/staking.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "core/entry.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "stake/descriptions.hpp"
#include "stake/station_run.hpp"

namespace qv::stake {

using core::Context;
using core::Go;
using core::Job;

namespace {

// Lines of the run are logged with six leading blanks, a page first above 60 lines.
constexpr int kRunThreshold = 60;
constexpr std::string_view kDoneHint = "(or <ESC> when done)";

// Blanks a prompt from its column to the status line.
void blank_from(Context& ctx, int row, int col) {
  core::blank_prompt(ctx, row, col, 60 - col);
}

// A negative offset would count in the block of new points but make none.
core::Verdict offset_rule(double offset) {
  return offset_refused(static_cast<float>(offset)) ? core::Verdict::beep() : core::Verdict::fine();
}

enum class Step {
  Choice,
  First,
  Last,
  Left,
  Right,
  Interval,
  FirstPoint,
  FsStation,
  Offset,
  OffsetPoint,
  Done
};

class Staking {
 public:
  Staking(Context& ctx, StakeFigure& figure)
      : ctx_(ctx), job_(ctx.job), fig_(figure), foresight_(figure.station) {}

  Go choice();
  Go first_station();
  Go last_station();
  Go left_offset();
  Go right_offset();
  Go interval();
  Go first_point();
  Go fs_station();
  Go offset();
  Go offset_point();

 private:
  // A station prompt with its default; Esc gives nothing.
  std::optional<double> station_prompt(int row, int col, const std::string& text, double fallback,
                                       int rewrite_col);
  void run(const RunBlock& block);
  void store(int p, core::Position at, const std::string& description);
  void stake_line(const std::string& text);

  Context& ctx_;
  Job& job_;
  StakeFigure& fig_;
  double first_ = 0.0;
  double last_ = 0.0;
  float left_ = 0.0f;
  float right_ = 0.0f;
  int interval_ = 0;
  double foresight_;
  float offset_ = 0.0f;
};

std::optional<double> Staking::station_prompt(int row, int col, const std::string& text,
                                              double fallback, int rewrite_col) {
  const std::string shown = core::free_real(fallback);
  // The next prompt follows on the same row: a typed station is rewritten short too.
  return core::number_prompt(ctx_, row, col, text + "(" + shown + "): ", 8, fallback, shown,
                             rewrite_col, core::Typed::ShortForm);
}

Go Staking::choice() {
  ctx_.clear_row(core::kBottomRow);
  ctx_.print_at(core::kLastPromptRow, 1, core::kEscHint);
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, "Autostationing or Specified station & offset (A/S)?  ");
  const core::Answer a = ctx_.in.read_choice('A', 'S');
  if (a.esc) return core::leave();
  ctx_.clear_row(core::kHintRow);
  ctx_.clear_row(core::kLastPromptRow);
  return a.is("A") ? core::to(Step::First) : core::to(Step::FsStation);
}

Go Staking::first_station() {
  const auto s = station_prompt(core::kHintRow, 1, "First Sta. ", fig_.station, 11);
  if (!s) {
    ctx_.clear_row(core::kHintRow);
    return core::to(Step::Choice);
  }
  if (!fig_.run_station_ok(*s)) return core::again();
  first_ = *s;
  return core::next();
}

Go Staking::last_station() {
  const auto s = station_prompt(core::kHintRow, 27, "Last Sta. ", first_, 36);
  if (!s) {
    blank_from(ctx_, core::kHintRow, 27);
    return core::back();
  }
  if (!fig_.run_station_ok(*s)) return core::again();
  last_ = *s;
  if (fig_.exchange_first_last && first_ > last_) std::swap(first_, last_);
  return core::next();
}

Go Staking::left_offset() {
  const auto v = core::checked_number(
      ctx_,
      {.row = core::kLastPromptRow, .prompt = "Left Offset: ", .width = 7, .blank_refused = true},
      offset_rule);
  if (!v) {
    ctx_.clear_row(core::kLastPromptRow);
    blank_from(ctx_, core::kHintRow, 27);
    return core::back();
  }
  left_ = static_cast<float>(*v);
  return core::next();
}

Go Staking::right_offset() {
  const std::string shown = core::free_single(left_);
  // Enter alone takes the left offset, shown in the prompt's short form.
  const auto v = core::ask_until(
      ctx_,
      [&] {
        return core::number_prompt(ctx_, core::kLastPromptRow, 27,
                                   "Right Offset(" + shown + "): ", 7, left_, shown, 39);
      },
      offset_rule, [&] { blank_from(ctx_, core::kLastPromptRow, 27); });
  if (!v) {
    blank_from(ctx_, core::kLastPromptRow, 1);
    return core::back();
  }
  right_ = static_cast<float>(*v);
  return core::next();
}

Go Staking::interval() {
  // An interval of 0 never advances the station; one above 32767 does not fit the item.
  const core::Answer a = core::checked_answer(
      ctx_,
      {.row = core::kBottomRow,
       .prompt = "Sta. Interval: ",
       .width = 5,
       .reading = core::Reading::WholeNumber,
       .blank_refused = true},
      [](const core::Answer& typed) {
        return interval_refused(typed.value()) ? core::Verdict::beep() : core::Verdict::fine();
      });
  if (a.esc) {
    ctx_.clear_row(core::kBottomRow);
    blank_from(ctx_, core::kLastPromptRow, 27);
    return core::back();
  }
  interval_ = static_cast<int>(a.number());
  return core::next();
}

Go Staking::first_point() {
  const core::PointReply r = core::new_point(
      ctx_, core::PointPrompt::block_start(core::kBottomRow, 27, "First New Point #: "),
      fig_.last_point);
  if (!r.ok()) {
    blank_from(ctx_, core::kBottomRow, 27);
    return core::back();
  }
  const RunBlock block = run_block(first_, last_, interval_, left_, right_, r.point, job_.maxpt);
  // The block is checked against MAXPT before any of its numbers is looked up.
  if (!block.fits) {
    core::cannot_use_point(ctx_);
    blank_from(ctx_, core::kBottomRow, 27);
    return core::again();
  }
  if (!core::new_block_ok(ctx_, block.first, block.last, &core::Job::exists)) {
    blank_from(ctx_, core::kBottomRow, 27);
    return core::again();
  }
  run(block);
  return core::to(Step::Choice);
}

void Staking::stake_line(const std::string& text) {
  core::result_line(ctx_, text);
  core::print_line(ctx_, "   " + text, kRunThreshold);
}

void Staking::store(int p, core::Position at, const std::string& description) {
  const auto i = static_cast<std::size_t>(p);
  job_.put(p, at);
  if (job_.description_on) job_.description[i] = description;
}

void Staking::run(const RunBlock& block) {
  int p = block.first - 1;
  const std::int64_t count = run_station_count(first_, last_, interval_);
  for (std::int64_t i = 0; i < count; ++i) {
    const double s = run_station(first_, interval_, i);
    const std::string station = "   Station: " + core::free_real(s);
    store(++p, fig_.place(s, 0.0f), run_description(s, RunPoint::Centre));
    stake_line(station + ", Centerline");
    core::point_line(ctx_, p, core::kShownPoint);
    if (left_ > 0.0f) {
      store(++p, fig_.place(s, -left_), run_description(s, RunPoint::Left, left_));
      stake_line(station + ", Offset: " + core::free_single(left_) + "Left");
      core::point_line(ctx_, p, core::kShownPoint);
    }
    if (right_ > 0.0f) {
      store(++p, fig_.place(s, right_), run_description(s, RunPoint::Right, right_));
      stake_line(station + ", Offset: " + core::free_single(right_) + "Right");
      core::point_line(ctx_, p, core::kShownPoint);
    }
  }
  if (p >= block.first) fig_.last_point = p;
  ctx_.clear_row(core::kBottomRow);
}

Go Staking::fs_station() {
  ctx_.print_at(core::kLastPromptRow, 1, kDoneHint);
  const auto s = station_prompt(core::kHintRow, 1, "FS Station ", foresight_, 11);
  if (!s) {
    ctx_.clear_row(core::kHintRow);
    return core::to(Step::Choice);
  }
  foresight_ = *s;
  return core::next();
}

Go Staking::offset() {
  const auto v = core::number_prompt(ctx_, core::kHintRow, 30, "Offset (- if left): ", 7);
  if (!v) {
    blank_from(ctx_, core::kHintRow, 30);
    return core::back();
  }
  offset_ = static_cast<float>(*v);
  return core::next();
}

Go Staking::offset_point() {
  ctx_.clear_row(core::kLastPromptRow);
  core::PointPrompt prompt{core::kLastPromptRow, 1, "Offset Point #: "};
  prompt.shown_at = 16;
  const core::PointReply r = core::new_point(ctx_, prompt, fig_.last_point);
  if (!r.ok()) {
    // The prompt stood over the hint of the loop.
    ctx_.clear_row(core::kLastPromptRow);
    ctx_.print_at(core::kLastPromptRow, 1, kDoneHint);
    return core::back();
  }
  const double s = foresight_;
  store(r.point, fig_.place(s, offset_), specified_description(s, offset_));
  stake_line("   Station: " + core::free_real(s) +
             ", Offset: " + core::free_single(std::fabs(offset_)) + side_text(offset_));
  core::point_line(ctx_, r.point, core::kShownPoint);
  fig_.last_point = r.point;
  ctx_.clear_row(core::kHintRow);
  return core::to(Step::FsStation);
}

}  // namespace

void stake_points(Context& ctx, StakeFigure& figure) {
  Staking staking(ctx, figure);
  core::run_steps(Step::Choice, [&](Step step) {
    switch (step) {
      case Step::Choice:
        return staking.choice();
      case Step::First:
        return staking.first_station();
      case Step::Last:
        return staking.last_station();
      case Step::Left:
        return staking.left_offset();
      case Step::Right:
        return staking.right_offset();
      case Step::Interval:
        return staking.interval();
      case Step::FirstPoint:
        return staking.first_point();
      case Step::FsStation:
        return staking.fs_station();
      case Step::Offset:
        return staking.offset();
      case Step::OffsetPoint:
        return staking.offset_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

void end_staking(Context& ctx) {
  Job& job = ctx.job;
  job.start_line_pending = true;
  if (job.valid(job.occupied)) {
    job.current_n = job.northing[static_cast<std::size_t>(job.occupied)];
    job.current_e = job.easting[static_cast<std::size_t>(job.occupied)];
  }
  for (int row = core::kMessageRow; row <= core::kBottomRow; ++row)
    ctx.clear_row(row);
}

}  // namespace qv::stake
