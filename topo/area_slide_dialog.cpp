// Area/slide (Utility F7): a parcel of a desired area cut off by a line slid parallel to a base
// line across two side lines of given directions.
#include <array>
#include <optional>

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/direction.hpp"
#include "core/frame.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/parcel.hpp"
#include "topo/parcel_prompts.hpp"
#include "topo/utility.hpp"

namespace qv::topo {

namespace {

using core::Context;

enum class Step {
  FirstEnd,
  SecondEnd,
  FirstDirection,
  FirstNew,
  SecondDirection,
  SecondNew,
  Area,
  Done
};

class AreaSlide {
 public:
  explicit AreaSlide(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  core::Go first_end() {
    core::blank_prompt(ctx_, core::kPromptRow, 19, 41);
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    const core::PointReply r = end_point(ctx_, core::kPromptRow, 1, "First End Point #: ");
    ctx_.clear_row(core::kHintRow);
    ctx_.clear_row(core::kMessageRow);
    if (!r.ok()) {
      clear_rows();
      return core::leave();
    }
    p1_ = r.point;
    return core::next();
  }

  core::Go second_end() {
    const core::PointReply r = end_point(ctx_, core::kPromptRow, 30, "Second End Point #: ");
    if (!r.ok()) return core::back();
    p2_ = r.point;
    return core::next();
  }

  core::Go first_direction() {
    const core::DirectionReply d = core::direction_prompt(
        ctx_, core::DirectionPrompt::parcel(core::kHintRow, "First Angle Code: ", 18, 22));
    if (d.back()) return core::back();
    first_ = d;
    return core::next();
  }

  core::Go first_new() {
    core::PointPrompt prompt{core::kHintRow, 38, "New Point #: "};
    const core::PointReply r = core::new_point(ctx_, prompt, job_.occupied);
    if (!r.ok()) {
      ctx_.clear_row(core::kHintRow);
      return core::back();
    }
    first_new_ = r.point;
    return core::next();
  }

  core::Go second_direction() {
    const core::DirectionReply d = core::direction_prompt(
        ctx_, core::DirectionPrompt::parcel(core::kLastPromptRow, "Second Angle Code: ", 19, 22));
    if (d.back()) return core::back();
    second_ = d;
    return core::next();
  }

  core::Go second_new() {
    // One number for both corners would store the second over the first: "+" counts on from
    // the first new point, and its number is refused.
    const std::array<int, 1> taken = {first_new_};
    core::PointPrompt prompt{core::kLastPromptRow, 38, "New Point #: "};
    prompt.taken = taken;
    const core::PointReply r = core::new_point(ctx_, prompt, first_new_);
    if (!r.ok()) {
      ctx_.clear_row(core::kLastPromptRow);
      return core::back();
    }
    second_new_ = r.point;
    return core::next();
  }

  core::Go area() {
    const std::optional<double> a = desired_area(ctx_, core::kBottomRow);
    if (!a) {
      ctx_.clear_row(core::kBottomRow);
      return core::back();
    }
    const SlidParcel parcel = slide_parcel(job_.at(p1_), job_.at(p2_), first_.code, first_.bearing,
                                           second_.code, second_.bearing, *a);
    if (parcel.fault != ParcelFault::none) {
      ctx_.message("NO SOLUTION");
      ctx_.clear_row(core::kLastPromptRow);
      ctx_.clear_row(core::kBottomRow);
      return core::to(Step::FirstEnd);
    }
    report(parcel);
    clear_rows();
    return core::finish();
  }

 private:
  void clear_rows() {
    for (int row : {core::kPromptRow, core::kHintRow, core::kLastPromptRow, core::kBottomRow})
      ctx_.clear_row(row);
  }

  void report(const SlidParcel& parcel) {
    job_.put(first_new_, parcel.first_new);
    job_.put(second_new_, parcel.second_new);
    const core::Course& base = parcel.base;  // from P2 to P1
    const double z1 = core::record_azimuth(first_.code, first_.bearing);
    const double z2 = core::record_azimuth(second_.code, second_.bearing);
    core::result_line(ctx_, "PREDETERMINED AREA - SLIDE BASE LINE", 2);
    core::print_line(ctx_, "   PREDETERMINED AREA - SLIDE BASE LINE");
    core::point_line(ctx_, p1_, core::labelled("First End"));
    course_line_of(ctx_, core::reverse_quadrant(base.code), base.bearing, base.distance,
                   core::normalise_azimuth(base.azimuth + 180.0));
    core::point_line(ctx_, p2_, core::labelled("Second End"));
    course_line_of(ctx_, second_.code, second_.bearing, parcel.second_distance, z2);
    core::point_line(ctx_, second_new_, core::labelled("Second New Point"));
    course_line_of(ctx_, base.code, base.bearing, parcel.new_length, base.azimuth);
    core::point_line(ctx_, first_new_, core::labelled("First New Point"));
    course_line_of(ctx_, core::reverse_quadrant(first_.code), first_.bearing, parcel.first_distance,
                   core::normalise_azimuth(z1 + 180.0));
    core::point_line(ctx_, p1_, core::labelled("First End"));
    parcel_area_line(ctx_, parcel.area);
    // The last direction is the base line's, from P2 to P1.
    job_.set_last(base);
    job_.area = 0.0;
    job_.occupied = p1_;
  }

  Context& ctx_;
  core::Job& job_;
  int p1_ = 0;
  int p2_ = 0;
  core::DirectionReply first_;
  core::DirectionReply second_;
  int first_new_ = 0;
  int second_new_ = 0;
};

}  // namespace

void area_slide_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "AREA/SLIDE    ");
  AreaSlide slide(ctx);
  core::run_steps(Step::FirstEnd, [&](Step step) {
    switch (step) {
      case Step::FirstEnd:
        return slide.first_end();
      case Step::SecondEnd:
        return slide.second_end();
      case Step::FirstDirection:
        return slide.first_direction();
      case Step::FirstNew:
        return slide.first_new();
      case Step::SecondDirection:
        return slide.second_direction();
      case Step::SecondNew:
        return slide.second_new();
      case Step::Area:
        return slide.area();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  ctx.job.start_line_pending = true;
}

}  // namespace qv::topo
