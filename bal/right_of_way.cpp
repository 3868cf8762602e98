// Road F10: right-of-way corners along a street centre line given as a chain of points. At each
// angle point the corners on the left and on the right are where the lines parallel to the
// incoming and the outgoing course at the offsets meet; the user walks the chain one foresight
// at a time.
#include <array>

#include "bal/functions.hpp"
#include "bal/road_lines.hpp"
#include "bal/street_dialogs.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Go;
using core::PointPrompt;
using core::PointReply;

constexpr int kOffsetWidth = 7;

class RightOfWayDialog {
 public:
  explicit RightOfWayDialog(Context& ctx) : ctx_(ctx), job_(ctx.job) {}
  void run();

 private:
  enum class Step {
    Left,
    Right,
    Backsight,
    Centre,
    Foresight,
    LeftPoint,
    RightPoint,
    Station,
    Done
  };
  Go offset(int col, std::string_view prompt, float& into);
  Go backsight();
  Go centre();
  Go foresight();
  Go corner_point(bool right);
  Go station();
  void heading();
  void corner(const std::optional<Position>& at, int point, std::string_view label);

  Context& ctx_;
  core::Job& job_;
  float left_ = 0.0f, right_ = 0.0f;
  int bs_ = 0, cl_ = 0, fs_ = 0;
  int left_point_ = 0, right_point_ = 0;
  bool started_ = false;
};

void RightOfWayDialog::run() {
  core::run_steps(Step::Left, [&](Step step) -> Go {
    switch (step) {
      case Step::Left:
        return offset(1, "Left Offset: ", left_);
      case Step::Right:
        return offset(30, "Right Offset: ", right_);
      case Step::Backsight:
        return backsight();
      case Step::Centre:
        return centre();
      case Step::Foresight:
        return foresight();
      case Step::LeftPoint:
        if (left_ == 0.0f) return core::next();
        return corner_point(false);
      case Step::RightPoint:
        if (right_ == 0.0f) return core::to(Step::Station);
        return corner_point(true);
      case Step::Station:
        return station();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

Go RightOfWayDialog::offset(int col, std::string_view prompt, float& into) {
  const auto v = road::number_field(ctx_, core::kPromptRow, col, prompt, kOffsetWidth);
  if (!v) return core::back();
  into = static_cast<float>(*v);
  return core::next();
}

Go RightOfWayDialog::backsight() {
  PointPrompt prompt{core::kHintRow, 1, "BS Point #: ", 1};
  prompt.clears = core::Clears::Row;
  const PointReply r = core::existing_point(ctx_, prompt);
  if (!r.ok()) {
    core::blank_prompt(ctx_, core::kHintRow, 1, 16);
    return core::back();
  }
  bs_ = r.point;
  job_.occupied = bs_;
  core::status_line(ctx_);
  return core::next();
}

Go RightOfWayDialog::centre() {
  // The message of a missing point from column 1 for this left-half prompt, from 35 for the
  // foresight's in the right half, so that it never runs into the status panel.
  PointPrompt prompt{core::kHintRow, 20, "CL Point #: ", 1};
  prompt.clears = core::Clears::Row;
  // "0" is the backsight itself: a first course of no length has no direction.
  const std::optional<int> p = core::point_until(
      ctx_, [&] { return core::existing_point(ctx_, prompt, job_.occupied); },
      [&](int cl) {
        return same_position(job_.at(bs_), job_.at(cl)) ? core::Verdict::beep()
                                                        : core::Verdict::fine();
      });
  if (!p) {
    core::blank_prompt(ctx_, core::kHintRow, 20, 16);
    return core::back();
  }
  cl_ = *p;
  return core::next();
}

Go RightOfWayDialog::foresight() {
  PointPrompt prompt{core::kHintRow, 40, "FS Point #: ", 35};
  prompt.clears = core::Clears::Row;
  prompt.zero = core::Zero::Refused;
  // A foresight on the centre-line point, or straight back along the backsight's line: the
  // offset lines do not meet.
  const std::optional<int> p = core::point_until(
      ctx_,
      [&] {
        if (started_) ctx_.print_at(core::kLastPromptRow, 1, core::kEscHint);
        return core::existing_point(ctx_, prompt, cl_);
      },
      [&](int fs) {
        const RightOfWay test = right_of_way(job_.at(bs_), job_.at(cl_), job_.at(fs), 1.0f, 1.0f);
        return test.fault != StreetFault::None ? core::Verdict::beep() : core::Verdict::fine();
      });
  if (!p) {
    core::blank_prompt(ctx_, core::kHintRow, 40, 16);
    if (!started_) return core::back();
    core::point_line(ctx_, cl_, core::labelled("ForeSight"));
    return core::finish();
  }
  fs_ = *p;
  job_.occupied = fs_;
  core::status_line(ctx_);
  return core::next();
}

Go RightOfWayDialog::corner_point(bool right) {
  ctx_.clear_row(core::kLastPromptRow);
  const int col = right ? 30 : 1;
  PointPrompt p{core::kLastPromptRow, col, right ? "Right Point #: " : "Left Point #: ", col};
  p.clears = core::Clears::Row;
  // The chain's points go on to the next stations, and one corner must not be stored over the
  // other.
  const std::array<int, 3> taken = {cl_, fs_, right ? left_point_ : 0};
  p.taken = taken;
  const PointReply r = core::new_point(ctx_, p);
  if (!r.ok()) {
    // Back to the left point, or to the foresight when there is none.
    if (right && left_ == 0.0f) return core::to(Step::Foresight);
    return core::back();
  }
  (right ? right_point_ : left_point_) = r.point;
  return core::next();
}

void RightOfWayDialog::heading() {
  const std::string sizes =
      "Left Offset: " + core::free_single(left_) + ",  Right Offset: " + core::free_single(right_);
  core::result_line(ctx_, "RIGHT-OF-WAY OFFSETS", road::kHeadingCol);
  core::result_line(ctx_, "   " + sizes, road::kHeadingCol);
  core::print_block(ctx_, {"   RIGHT-OF-WAY OFFSETS", "      " + sizes}, 61);
  core::point_line(ctx_, bs_, core::labelled("BackSight"));
}

void RightOfWayDialog::corner(const std::optional<Position>& at, int point,
                              std::string_view label) {
  if (!at) return;
  job_.put(point, *at);
  if (job_.description_on) job_.description[point] = "R/W";
  core::point_line(ctx_, point, core::labelled(label));
}

Go RightOfWayDialog::station() {
  // Both corners from the positions as given, before either is stored.
  const RightOfWay r = right_of_way(job_.at(bs_), job_.at(cl_), job_.at(fs_), left_, right_);
  if (!started_) heading();
  started_ = true;
  core::point_line(ctx_, cl_, core::labelled("CenterLine"));
  corner(r.left, left_point_, "Left Offset");
  corner(r.right, right_point_, "Right Offset");

  bs_ = cl_;
  cl_ = fs_;
  ctx_.clear_row(core::kHintRow);
  ctx_.clear_row(core::kLastPromptRow);
  // Each number straight after its text: the backsight where it was typed, the centre-line
  // point one column further right.
  ctx_.print_at(core::kHintRow, 1, "BS Point #:");
  core::show_point(ctx_, core::kHintRow, 12, bs_);
  ctx_.print_at(core::kHintRow, 20, "CL Point #: ");
  core::show_point(ctx_, core::kHintRow, 32, cl_);
  return core::to(Step::Foresight);
}

}  // namespace

void right_of_way(Context& ctx) {
  core::FunctionFrame frame(ctx, "RIGHT OF WAY  ");
  road::clear_prompts(ctx);
  RightOfWayDialog(ctx).run();
  core::Job& job = ctx.job;
  job.current_n = job.northing[job.occupied];
  job.current_e = job.easting[job.occupied];
  job.start_line_pending = true;
  road::clear_prompts(ctx);
}

}  // namespace qv::bal
