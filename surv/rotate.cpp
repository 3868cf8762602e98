// Rotate, translate and scale (COGO F10): ranges of points moved as one rigid figure about an
// axis point onto a target position, with the same parameters for every further range.
#include <cmath>
#include <optional>
#include <string>

#include "core/angles.hpp"
#include "core/direction.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/plot.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "surv/functions.hpp"
#include "surv/rotate_math.hpp"

namespace qv::surv {

namespace {

using core::Job;
using core::Template;

const Template kAngle("###.####");
const Template kTarget("#######.###, E#######.###");
const Template kRotation(",  Rotation=####.####");
const Template kScale("   Scale Factor = ##.#######");
const Template kScalePrinted("           Scale Factor = ##.#######");
const Template kFirst("####");

// Row 21 message for a factor that would collapse or mirror the figure.
constexpr std::string_view kScaleNotPositive = "SCALE FACTOR <= 0, PLEASE RE-ENTER";

void leave(Context& ctx) {
  Job& job = ctx.job;
  job.current_n = job.northing[job.occupied];
  job.current_e = job.easting[job.occupied];
  ctx.clear_row(core::kMessageRow);
  ctx.clear_row(core::kPromptRow);
  ctx.clear_row(core::kHintRow);
}

struct Parameters {
  int axis = 0;
  int reference = 0;
  int code = 0;
  double angle = 0.0;  // packed, as typed or recalled
  Transform transform;
  core::Course reference_course;
  Rotation rotation;
};

// The rotation from the reference line axis -> reference point, whose inverse is left as the
// last values.
void settle_rotation(Job& job, Parameters& p) {
  p.reference_course = core::inverse(job.northing[p.reference] - p.transform.axis.n,
                                     job.easting[p.reference] - p.transform.axis.e);
  job.set_last(p.reference_course);
  p.rotation = rotation_for(p.code, p.angle, p.reference_course.azimuth);
  p.transform.rotation = p.rotation.degrees;
}

// One range: the four report lines, then every existing point of the range moved.
void rotate_range(Context& ctx, const Parameters& p, int first, int last) {
  Job& job = ctx.job;
  const core::Course& ref = p.reference_course;
  const Rotation& rotation = p.rotation;
  const Transform& t = p.transform;

  const std::string title =
      "ROTATE/TRANSLATE Points" + core::integer_text(first) + "thru" + core::integer_text(last);
  const std::string bearing = "Reference Bearing= " + std::string(core::code_name(ref.code)) +
                              kAngle.format(core::shown_dms(ref.bearing)) +
                              kRotation.format(core::shown_dms(rotation.shown));
  const std::string axis = "Translate Axis Point " + core::integer_text(p.axis) + " to N" +
                           kTarget.format({t.target.n, t.target.e});
  core::result_line(ctx, title);
  core::result_line(ctx, "   " + bearing);
  core::result_line(ctx, "   " + axis);
  core::result_line(ctx, kScale.format(t.scale));
  core::print_block(ctx,
                    {"        " + title, "           " + bearing, "           " + axis,
                     kScalePrinted.format(t.scale)},
                    59);

  for (int i = first; i <= last; ++i) {
    if (!job.exists(i)) continue;
    const Moved m = transform(t, job.at(i));
    job.put(i, m.point);
    job.set_last(m.course);
    core::point_line(ctx, i, core::labelled("New Coordinates="));
  }
}

// "Does not exist, Enter Northing: " and, over its last word, " Easting: "; nullopt for Esc at
// the northing (Esc at the easting asks the northing again).
std::optional<Position> typed_target(Context& ctx) {
  enum class Step { Northing, Easting, Done };
  Position target;
  const bool typed = core::run_steps(Step::Northing, [&](Step step) {
    switch (step) {
      case Step::Northing: {
        ctx.clear_row(core::kHintRow);
        ctx.print_at(core::kHintRow, 1, "Does not exist, Enter Northing: ");
        const core::Answer n = ctx.in.read_number(11);
        if (n.esc) return core::back();
        target.n = n.value();
        return core::next();
      }
      case Step::Easting: {
        ctx.print_at(core::kHintRow, 23, " Easting: ");
        const core::Answer e = ctx.in.read_number(11);
        if (e.esc) {
          core::blank_prompt(ctx, core::kHintRow, 23, 30);
          return core::back();
        }
        target.e = e.value();
        return core::next();
      }
      case Step::Done:
        break;
    }
    return core::leave();
  });
  if (!typed) return std::nullopt;
  return target;
}

// A bound of the range of points to rotate: any number, whether a point stands there or not;
// "0" is the occupied point (there must be one), shown in the field; "+" is refused.
core::PointReply rotation_bound(Context& ctx, core::PointPrompt prompt) {
  prompt.zero = core::Zero::AnyOccupied;
  return core::existing_point(ctx, prompt);
}

enum class Step { Axis, Reference, Code, Translate, Scale, First, Last, Done };

// The prompts of one rotation, the parameters they gather and the first point of a range.
class Rotating {
 public:
  explicit Rotating(Context& ctx) : ctx_(ctx), job_(ctx.job), entry_(ctx.job.occupied) {}

  core::Go axis_point();
  core::Go reference_point();
  core::Go angle_code();
  core::Go target_point();
  core::Go scale_factor();
  core::Go first_point();
  core::Go last_point();

 private:
  Context& ctx_;
  Job& job_;
  const int entry_;  // the occupied point, put back when the user leaves
  Parameters p_;
  int first_ = 0;
};

core::Go Rotating::axis_point() {
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  core::PointPrompt prompt{core::kPromptRow, 1, "Enter AXIS Point #: ", 1};
  prompt.shown_at = 21;
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kMessageRow);
  if (!r.ok()) {
    leave(ctx_);
    return core::leave();
  }
  p_.axis = r.point;
  core::show_point(ctx_, core::kPromptRow, 21, p_.axis);
  p_.transform.axis = job_.at(p_.axis);
  return core::next();
}

core::Go Rotating::reference_point() {
  // Coming back from the angle code, row 22 was cleared: the axis is shown again.
  ctx_.print_at(core::kPromptRow, 1, "Enter AXIS Point #: ");
  core::show_point(ctx_, core::kPromptRow, 21, p_.axis);
  const core::PointReply r =
      core::existing_point(ctx_, {core::kPromptRow, 30, "Reference Point #: ", 30});
  ctx_.clear_row(core::kMessageRow);
  if (!r.ok()) {
    core::blank_prompt(ctx_, core::kPromptRow, 30, 30);
    return core::back();
  }
  p_.reference = r.point;
  return core::next();
}

core::Go Rotating::angle_code() {
  const core::DirectionReply d = core::direction_prompt(ctx_, core::DirectionPrompt::rotation());
  if (d.back()) return core::back();
  p_.code = d.code;
  p_.angle = d.bearing;
  return core::next();
}

core::Go Rotating::target_point() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.print_at(core::kPromptRow, 1,
                "Angle Code: " + core::integer_text(p_.code) +
                    ", Angle: " + kAngle.format(core::shown_dms(p_.angle)));
  ctx_.clear_row(core::kHintRow);
  // A point that does not exist has its target position typed.
  core::PointPrompt prompt =
      core::PointPrompt::position(core::kHintRow, 1, "Translate to Point #: ", core::Zero::AsTyped);
  prompt.show_taken = false;
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kMessageRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    return core::back();
  }
  if (job_.exists(r.point)) {
    p_.transform.target = job_.at(r.point);
    return core::next();
  }
  const auto typed = typed_target(ctx_);
  if (!typed) return core::again();
  p_.transform.target = *typed;
  return core::next();
}

core::Go Rotating::scale_factor() {
  ctx_.print_at(core::kPromptRow, 1,
                "Translate to N" + kTarget.format({p_.transform.target.n, p_.transform.target.e}));
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, "Enter Scale Factor: ");
  const core::Answer a = ctx_.in.read_number(9);
  ctx_.clear_row(core::kMessageRow);
  if (a.esc) return core::back();
  const double scale = a.value();
  if (!(scale > 0.0)) {
    ctx_.message(kScaleNotPositive);
    return core::again();
  }
  if (scale > 2.0) {
    ctx_.message("SCALE FACTOR > 2, ARE YOU SURE (Y/N)?  ");
    const core::Answer yes = ctx_.in.read_yes_no();
    ctx_.clear_row(core::kMessageRow);
    if (!yes.is("Y")) return core::again();
  }
  p_.transform.scale = scale;
  job_.plot[core::kPlotKept] = 0.0;  // the points move: the next plot starts afresh
  settle_rotation(job_, p_);
  ctx_.clear_row(core::kLastPromptRow);
  return core::next();
}

core::Go Rotating::first_point() {
  const core::PointReply r = rotation_bound(
      ctx_, core::PointPrompt::range_bound(core::kLastPromptRow, 1, "First Point to be rotated: "));
  if (!r.ok()) {
    job_.occupied = entry_;
    ctx_.clear_row(core::kLastPromptRow);
    ctx_.clear_row(core::kHintRow);
    leave(ctx_);
    return core::leave();
  }
  first_ = r.point;
  return core::next();
}

core::Go Rotating::last_point() {
  const std::string text = "Last Point (" + kFirst.format(first_) + "): ";
  core::PointPrompt prompt = core::PointPrompt::range_bound(core::kLastPromptRow, 34, text);
  prompt.empty_ok = true;
  const core::PointReply r = rotation_bound(ctx_, prompt);
  if (r.kind == core::PointReply::Kind::Back) {
    core::blank_prompt(ctx_, core::kLastPromptRow, 34, 26);
    return core::back();
  }
  rotate_range(ctx_, p_, first_, r.kind == core::PointReply::Kind::Empty ? first_ : r.point);
  ctx_.print_at(core::kPromptRow, 1, "Press <Esc> to quit, or" + std::string(36, ' '));
  ctx_.print_at(core::kHintRow, 1, "Enter another range of point #'s" + std::string(27, ' '));
  ctx_.clear_row(core::kLastPromptRow);
  return core::to(Step::First);
}

}  // namespace

void rotate_translate(Context& ctx) {
  core::FunctionFrame frame(ctx, "ROTATE/TRANS. ");
  // The name stands only in the status line drawn on entry; later redraws show the idle mode.
  ctx.job.mode_name = std::string(core::kIdleMode);
  Rotating rotation(ctx);
  core::run_steps(Step::Axis, [&](Step step) {
    switch (step) {
      case Step::Axis:
        return rotation.axis_point();
      case Step::Reference:
        return rotation.reference_point();
      case Step::Code:
        return rotation.angle_code();
      case Step::Translate:
        return rotation.target_point();
      case Step::Scale:
        return rotation.scale_factor();
      case Step::First:
        return rotation.first_point();
      case Step::Last:
        return rotation.last_point();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace qv::surv
