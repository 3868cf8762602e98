// Lines create and Lines delete: straight lines and curves drawn or erased by hand, one point
// after the other, each new point becoming the FROM point of the next line.
#include <string>

#include "core/frame.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/steps.hpp"
#include "surv/functions.hpp"

namespace qv::surv {

namespace {

using core::Job;

struct LineDialogue {
  std::string_view mode;
  std::string_view from_prompt;  // row 22, column 1; the FROM point is shown where it ends
  std::string_view curve_hint;   // under the TO prompt, while it takes a radius point
  bool create = true;
};

constexpr LineDialogue kCreate{"LINES CREATE  ", "Line FROM Point #: ", "(-RAD PT.)=DRAW CURVE",
                               true};
constexpr LineDialogue kDelete{"LINES DELETE  ", "Delete FROM Point #: ", "(-RAD PT)=ERASE CURVE",
                               false};

constexpr std::string_view kEcPrompt = "Enter EC Point #: ";

void take_occupied_position(Job& job) {
  const int p = job.valid(job.occupied) ? job.occupied : 0;
  job.current_n = job.northing[static_cast<std::size_t>(p)];
  job.current_e = job.easting[static_cast<std::size_t>(p)];
}

enum class Step { From, To, Curve, Done };

// The points of one Lines create or delete: the FROM point and, for a curve, its radius point.
class LineEditing {
 public:
  LineEditing(Context& ctx, const LineDialogue& d) : ctx_(ctx), job_(ctx.job), d_(d) {}

  core::Go from_point();
  core::Go to_point();
  core::Go ec_point();

 private:
  // The point reached becomes the FROM point of the next line.
  void move_on(int p) {
    job_.occupied = from_ = p;
    core::status_line(ctx_);
    ctx_.print_at(core::kPromptRow, static_cast<int>(d_.from_prompt.size()),
                  core::integer_text(p) + "  ");
  }

  Context& ctx_;
  Job& job_;
  const LineDialogue& d_;
  int from_ = 0;
  int rp_ = 0;
};

core::Go LineEditing::from_point() {
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  const core::PointReply r = core::existing_point(ctx_, {core::kPromptRow, 1, d_.from_prompt});
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    take_occupied_position(job_);
    if (d_.create) core::end_line_run(job_);
    return core::leave();
  }
  // "0" took the occupied point only if it exists: a line from a point that no longer exists
  // would be drawn from the origin.
  if (r.occupied) {
    move_on(r.point);
  } else {
    job_.occupied = from_ = r.point;
    core::status_line(ctx_);
  }
  return core::next();
}

core::Go LineEditing::to_point() {
  core::PointPrompt prompt = core::PointPrompt::chain_to(d_.curve_hint);
  prompt.shown_at = 43;
  const core::PointReply r = core::existing_point(ctx_, prompt, job_.occupied);
  if (r.kind == core::PointReply::Kind::Back) {
    ctx_.screen.blank(core::kPromptRow, 29, 31);
    if (d_.create) core::end_line_run(job_);
    core::status_line(ctx_);
    return core::back();
  }
  const int p = r.point;
  ctx_.screen.blank(core::kMessageRow, 35, 24);
  if (r.kind == core::PointReply::Kind::Radius) {
    rp_ = p;
    return core::next();
  }
  job_.occupied = p;
  if (!d_.create) {
    core::delete_line(job_, from_, p);
  } else if (!core::create_line(job_, from_, p)) {
    // The FROM point stays; the status line follows the point taken.
    core::status_line(ctx_);
    ctx_.message("OUT OF MEMORY FOR LINES", 35);
    return core::again();
  }
  move_on(p);
  return core::again();
}

core::Go LineEditing::ec_point() {
  ctx_.print_at(core::kHintRow, 1, "Radius Point #: " + core::integer_text(rp_));
  core::PointPrompt prompt{core::kPromptRow, 29, kEcPrompt, 35};
  prompt.zero = core::Zero::Number;  // "0" names no point
  prompt.shown_row = core::kHintRow;
  prompt.shown_at = 46;
  prompt.clears = core::Clears::Row;
  // "+" follows the radius point.
  const core::PointReply r = core::existing_point(ctx_, prompt, rp_);
  if (!r.ok()) {
    ctx_.screen.blank(core::kPromptRow, 29, 31);
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  if (d_.create) {
    if (core::add_curve_record(job_, from_, rp_, r.point)) core::end_line_run(job_);
  } else {
    core::delete_curve(job_, from_, rp_, r.point);
  }
  ctx_.clear_row(core::kHintRow);
  move_on(r.point);
  return core::to(Step::To);
}

void line_dialogue(Context& ctx, const LineDialogue& d) {
  core::FunctionFrame frame(ctx, d.mode);
  LineEditing lines(ctx, d);
  core::run_steps(Step::From, [&](Step step) {
    switch (step) {
      case Step::From:
        return lines.from_point();
      case Step::To:
        return lines.to_point();
      case Step::Curve:
        return lines.ec_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace

void lines_create(Context& ctx) {
  line_dialogue(ctx, kCreate);
}

void lines_delete(Context& ctx) {
  line_dialogue(ctx, kDelete);
}

}  // namespace qv::surv
