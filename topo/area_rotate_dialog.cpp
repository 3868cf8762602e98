// Area/rotate (Utility F6): a parcel of a desired area cut off by a line swung about a pivot
// corner, its new corner on a line of given direction from a second corner.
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

enum class Step { Pivot, BearingEnd, Direction, Area, NewPoint, Done };

class AreaRotate {
 public:
  explicit AreaRotate(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  core::Go pivot() {
    core::blank_prompt(ctx_, core::kPromptRow, 19, 41);
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    const core::PointReply r = end_point(ctx_, core::kPromptRow, 1, "Pivot End Point #: ");
    ctx_.clear_row(core::kHintRow);
    ctx_.clear_row(core::kMessageRow);
    if (!r.ok()) {
      for (int row : {core::kPromptRow, core::kHintRow, core::kLastPromptRow})
        ctx_.clear_row(row);
      return core::leave();
    }
    pivot_ = r.point;
    return core::next();
  }

  core::Go bearing_end() {
    const core::PointReply r = end_point(ctx_, core::kPromptRow, 30, "Bearing End Point #: ");
    if (!r.ok()) return core::back();
    end_ = r.point;
    return core::next();
  }

  core::Go direction() {
    const core::DirectionReply d = core::direction_prompt(
        ctx_, core::DirectionPrompt::parcel(core::kHintRow, "Enter Angle Code: ", 18, 30));
    if (d.back()) return core::back();
    direction_ = d;
    return core::next();
  }

  core::Go area() {
    const std::optional<double> a = desired_area(ctx_, core::kLastPromptRow);
    if (!a) {
      ctx_.clear_row(core::kHintRow);
      ctx_.clear_row(core::kLastPromptRow);
      return core::back();
    }
    area_ = *a;
    return core::next();
  }

  core::Go new_point() {
    core::PointPrompt prompt{core::kLastPromptRow, 30, "New Point #: "};
    const core::PointReply r = core::new_point(ctx_, prompt, job_.occupied);
    if (!r.ok()) {
      core::blank_prompt(ctx_, core::kLastPromptRow, 30, 30);
      return core::back();
    }
    const RotatedParcel parcel =
        rotate_parcel(job_.at(pivot_), job_.at(end_), direction_.code, direction_.bearing, area_);
    if (parcel.fault != ParcelFault::none) {
      // A new line along the line to the pivot, or the two ends on one spot: no triangle.
      ctx_.message("NO SOLUTION");
      ctx_.clear_row(core::kHintRow);
      ctx_.clear_row(core::kLastPromptRow);
      return core::to(Step::Pivot);
    }
    report(r.point, parcel);
    for (int row : {core::kPromptRow, core::kHintRow, core::kLastPromptRow})
      ctx_.clear_row(row);
    return core::finish();
  }

 private:
  void report(int new_point, const RotatedParcel& parcel) {
    job_.put(new_point, parcel.new_point);
    core::result_line(ctx_, "PREDETERMINED AREA - ROTATE ABOUT PIVOT END", 2);
    core::print_line(ctx_, "   PREDETERMINED AREA - ROTATE ABOUT PIVOT END");
    const core::Course& to_pivot = parcel.bearing_to_pivot;
    core::point_line(ctx_, pivot_, core::labelled("Pivot End"));
    course_line_of(ctx_, core::reverse_quadrant(to_pivot.code), to_pivot.bearing, to_pivot.distance,
                   core::normalise_azimuth(to_pivot.azimuth + 180.0));
    core::point_line(ctx_, end_, core::labelled("Bearing End"));
    course_line_of(ctx_, direction_.code, direction_.bearing, parcel.distance,
                   core::record_azimuth(direction_.code, direction_.bearing));
    core::point_line(ctx_, new_point, core::labelled("New Point"));
    const core::Course& closing = parcel.closing;
    course_line_of(ctx_, closing.code, closing.bearing, closing.distance, closing.azimuth);
    core::point_line(ctx_, pivot_, core::labelled("Pivot End"));
    parcel_area_line(ctx_, area_);
    job_.area = 0.0;
    job_.occupied = pivot_;
  }

  Context& ctx_;
  core::Job& job_;
  int pivot_ = 0;
  int end_ = 0;
  core::DirectionReply direction_;
  double area_ = 0.0;
};

}  // namespace

void area_rotate_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "AREA/ROTATE   ");
  AreaRotate rotate(ctx);
  core::run_steps(Step::Pivot, [&](Step step) {
    switch (step) {
      case Step::Pivot:
        return rotate.pivot();
      case Step::BearingEnd:
        return rotate.bearing_end();
      case Step::Direction:
        return rotate.direction();
      case Step::Area:
        return rotate.area();
      case Step::NewPoint:
        return rotate.new_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  ctx.job.start_line_pending = true;
}

}  // namespace qv::topo
