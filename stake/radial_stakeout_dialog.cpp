// Radial stakeout (F4): field notes for staking from one setup: the angle right from the
// backsight, the distance and the bearing to every existing point of a number range within the
// search distance. Nothing is written into the point table.
#include <string>

#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "stake/functions.hpp"
#include "stake/radial_stakeout.hpp"

namespace qv::stake {

using core::Go;
using core::Job;

namespace {

const core::Template kAngle(" ###.####");
const core::Template kDistance(" ######.###");
const core::Template kNumber("####");
const std::string kIndent(6, ' ');
const std::string kLogged(4, ' ');

enum class Step { Setup, Backsight, First, Thru, Search, Done };

class RadialStakeout {
 public:
  explicit RadialStakeout(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  Go setup_point();
  Go backsight_point();
  Go first_point();
  Go thru_point();
  Go search_distance();

 private:
  // A number of the range: "0" and "+" refused with the beep; nothing for Esc. Enter alone
  // answers `fallback` when there is one.
  std::optional<int> range_number(int row, int col, const std::string& text, int fallback);
  void stakeout_line(const std::string& text) const;
  void report() const;

  Context& ctx_;
  Job& job_;
  int setup_ = 0;
  int backsight_ = 0;
  core::Course to_backsight_;
  double back_azimuth_ = 0.0;
  int first_ = 0;
  int thru_ = 0;
  double search_ = 500.0;  // the last value entered in this F4
};

Go RadialStakeout::setup_point() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  core::PointPrompt prompt{core::kPromptRow, 1, "Setup Point: "};
  prompt.shown_at = 13;
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    return core::leave();
  }
  setup_ = r.point;
  job_.occupied = setup_;
  job_.current_n = job_.northing[static_cast<std::size_t>(setup_)];
  job_.current_e = job_.easting[static_cast<std::size_t>(setup_)];
  core::status_line(ctx_);
  return core::next();
}

Go RadialStakeout::backsight_point() {
  core::PointPrompt prompt{core::kPromptRow, 28, "BS Point #: "};
  prompt.zero = core::Zero::Refused;
  // A backsight on the setup gives no direction to turn from.
  const int setup[] = {setup_};
  prompt.taken = setup;
  const core::PointReply r = core::existing_point(ctx_, prompt);
  if (!r.ok()) {
    core::blank_prompt(ctx_, core::kPromptRow, 28, 32);
    return core::back();
  }
  backsight_ = r.point;
  const core::Position s = job_.at(setup_);
  const core::Position b = job_.at(backsight_);
  to_backsight_ = core::inverse(b.n - s.n, b.e - s.e);
  job_.set_last(to_backsight_);
  back_azimuth_ = core::back_azimuth(to_backsight_.azimuth);
  report();
  return core::next();
}

void RadialStakeout::stakeout_line(const std::string& text) const {
  core::result_line(ctx_, text);
  core::print_line(ctx_, kLogged + text);
}

void RadialStakeout::report() const {
  core::result_line(ctx_, "RADIAL STAKEOUT");
  core::print_line(ctx_, "   RADIAL STAKEOUT");
  core::point_line(ctx_, setup_, core::labelled("Occupied Point"));
  stakeout_line(kIndent + core::code_name(to_backsight_.code) +
                kAngle.format(core::shown_dms(to_backsight_.bearing)) +
                kDistance.format(to_backsight_.distance));
  core::point_line(ctx_, backsight_, core::labelled("BackSight"));
  core::print_line(ctx_, "");
}

std::optional<int> RadialStakeout::range_number(int row, int col, const std::string& text,
                                                int fallback) {
  const core::Answer a = core::checked_answer(
      ctx_,
      {.row = row,
       .col = col,
       .prompt = text,
       .reading = core::Reading::PointNumber,
       .empty_ok = fallback != 0},
      [](const core::Answer& typed) {
        return typed.is("0") || typed.is("+") ? core::Verdict::beep() : core::Verdict::fine();
      });
  if (a.esc) return std::nullopt;
  if (a.empty) return fallback;
  return static_cast<int>(a.number());
}

Go RadialStakeout::first_point() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kHintRow);
  const auto n = range_number(core::kPromptRow, 19, "Stakeout Points: ", 0);
  if (!n) {
    ctx_.clear_row(core::kPromptRow);
    return core::to(Step::Setup);
  }
  first_ = *n;
  return core::next();
}

Go RadialStakeout::thru_point() {
  const auto n =
      range_number(core::kPromptRow, 42, "thru (" + kNumber.format(first_) + "): ", first_);
  if (!n) {
    core::blank_prompt(ctx_, core::kPromptRow, 42, 18);
    return core::back();
  }
  thru_ = *n;
  return core::next();
}

Go RadialStakeout::search_distance() {
  const std::string prompt = "Search Distance (" + kNumber.format(search_) + "): ";
  const core::Answer a = core::checked_answer(
      ctx_, {.row = core::kHintRow, .prompt = prompt, .width = 4, .empty_ok = true},
      [](const core::Answer& typed) {
        return typed.empty || typed.value() > 0.0 ? core::Verdict::fine() : core::Verdict::beep();
      });
  if (a.esc) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  if (!a.empty) search_ = a.value();
  const StakeoutRange range =
      radial_stakeout(job_, job_.at(setup_), back_azimuth_, first_, thru_, search_);
  for (const StakeoutShot& shot : range.shots) {
    stakeout_line(kIndent + "AR" +
                  kAngle.format(core::shown_dms(core::degrees_to_dms(shot.angle_right))) +
                  kDistance.format(shot.course.distance));
    stakeout_line(kIndent + "(" + core::code_name(shot.course.code) +
                  kAngle.format(core::shown_dms(shot.course.bearing)) + ")");
    core::point_line(ctx_, shot.point, core::kShownPoint);
    core::print_line(ctx_, "");
  }
  if (range.last_inverse) job_.set_last(*range.last_inverse);
  return core::to(Step::First);
}

}  // namespace

void radial_stakeout(Context& ctx) {
  core::FunctionFrame frame(ctx, "RAD. STAKEOUT ");
  RadialStakeout dialog(ctx);
  core::run_steps(Step::Setup, [&](Step step) {
    switch (step) {
      case Step::Setup:
        return dialog.setup_point();
      case Step::Backsight:
        return dialog.backsight_point();
      case Step::First:
        return dialog.first_point();
      case Step::Thru:
        return dialog.thru_point();
      case Step::Search:
        return dialog.search_distance();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace qv::stake
