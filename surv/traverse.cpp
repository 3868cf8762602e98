// Traverse (F1): new points course by course from a starting point, straight courses under
// every angle code and circular curves given by delta and radius. Each course adds its
// trapezoid to the area accumulator and leaves its direction as the last code, bearing and
// azimuth for the next course (and the next function).
#include <cmath>
#include <string>

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/course_entry.hpp"
#include "core/curve.hpp"
#include "core/curve_report.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/lines.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "surv/functions.hpp"

namespace qv::surv {

using core::Answer;
using core::CourseEntry;
using core::Go;
using core::Job;

namespace {

// The starting point: an existing one, or a new one whose coordinates are typed.
class StartingPoint {
 public:
  explicit StartingPoint(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  // False when the user leaves.
  bool ask() {
    return core::run_steps(Step::Point, [&](Step step) -> Go {
      switch (step) {
        case Step::Point:
          return point();
        case Step::Northing:
          return northing();
        case Step::Easting:
          return easting();
        case Step::Description:
          return description();
        case Step::Done:
          break;
      }
      return core::leave();
    });
  }

 private:
  enum class Step { Point, Northing, Easting, Description, Done };
  Go point();
  Go northing();
  Go easting();
  Go description();
  Go store();

  Context& ctx_;
  Job& job_;
  int n_ = 0;
  double north_ = 0.0;
  double east_ = 0.0;
  bool described_ = false;
  std::string description_;
};

Go StartingPoint::point() {
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  ctx_.screen.blank(core::kPromptRow, 18, 42);
  const core::PointReply r = core::existing_point(ctx_, {.row = core::kPromptRow,
                                                         .col = 1,
                                                         .text = "Starting Point: ",
                                                         .show_taken = false,
                                                         .zero = core::Zero::Occupied,
                                                         .missing_ok = true});
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) return core::leave();
  if (r.occupied) {
    if (job_.start_line_pending) core::point_line(ctx_, r.point, core::kLinePoint);
    // Carry on from where the occupied point lies now: an edit, a rotation or an intersection
    // may have moved it since the last course.
    job_.current_n = job_.northing[r.point];
    job_.current_e = job_.easting[r.point];
    return core::finish();
  }
  n_ = r.point;
  job_.occupied = n_;
  if (!job_.exists(n_)) return core::next();
  job_.current_n = job_.northing[n_];
  job_.current_e = job_.easting[n_];
  core::print_line(ctx_, "");
  core::point_line(ctx_, n_, core::kLinePoint);
  return core::finish();
}

Go StartingPoint::northing() {
  ctx_.print_at(core::kPromptRow, 22, "Northing:");
  const Answer a = ctx_.in.read_number(11);
  if (a.esc) return core::back();
  north_ = a.value();
  return core::next();
}

Go StartingPoint::easting() {
  ctx_.print_at(core::kPromptRow, 41, "Easting:");
  const Answer a = ctx_.in.read_number(11);
  if (a.esc) {
    ctx_.screen.blank(core::kPromptRow, 41, 18);
    return core::back();
  }
  east_ = a.value();
  described_ = false;
  return job_.description_on ? core::next() : store();
}

Go StartingPoint::description() {
  const Answer a = core::description_prompt(ctx_, core::kHintRow, 1);
  ctx_.clear_row(core::kHintRow);
  if (a.esc) return core::back();
  described_ = true;
  description_ = a.text;
  return store();
}

Go StartingPoint::store() {
  if (described_) job_.description[n_] = description_;
  job_.put(n_, {north_, east_});
  job_.current_n = north_;
  job_.current_e = east_;
  core::point_line(ctx_, n_, core::kLinePoint);
  return core::finish();
}

// Stores the course to point p (the occupied point for a course of distance zero).
void store_course(Context& ctx, const CourseEntry& e, int p) {
  Job& job = ctx.job;
  const core::Offset o = core::take_direction(ctx, e, p);
  job.area += core::trapezoid(o.dn, o.de, job.current_e);
  job.current_n += o.dn;
  job.current_e += o.de;
  job.put(p, {job.current_n, job.current_e});
  core::course_line(ctx);
  core::point_line(ctx, p, core::kLinePoint);
}

// A curve course from the occupied point along the last azimuth: delta (negative to the
// left), radius, the radius point and the end point.
class CurveCourse {
 public:
  explicit CurveCourse(Context& ctx)
      : ctx_(ctx), job_(ctx.job), pc_(ctx.job.occupied), at_pc_{job_.current_n, job_.current_e} {}

  void ask() {
    core::run_steps(Step::Delta, [&](Step step) -> Go {
      switch (step) {
        case Step::Delta:
          return delta();
        case Step::Radius:
          return radius();
        case Step::RadiusPoint:
          return radius_point();
        case Step::EndPoint:
          return end_point();
        case Step::Description:
          return description();
        case Step::Done:
          break;
      }
      return core::leave();
    });
  }

 private:
  enum class Step { Delta, Radius, RadiusPoint, EndPoint, Description, Done };
  Go delta();
  Go radius();
  Go radius_point();
  Go end_point();
  Go description();
  Go store();
  // A point of the curve on row 23, never the number `taken`; 0 for Esc.
  int curve_point(int col, std::string_view text, int shown_at, int taken);

  Context& ctx_;
  Job& job_;
  const int pc_;
  const core::Position at_pc_;
  double delta_ = 0.0;
  double radius_ = 0.0;
  int rp_ = 0;
  int ec_ = 0;
  bool described_ = false;
  std::string description_;
};

Go CurveCourse::delta() {
  ctx_.print_at(core::kHintRow, 22, "(- for curve left)");
  ctx_.print_at(core::kPromptRow, 22, "Delta: ");
  const Answer a = ctx_.in.read_number(9);
  if (a.esc) {
    job_.occupied = pc_;
    return core::leave();
  }
  ctx_.screen.blank(core::kHintRow, 22, 18);
  delta_ = a.value();
  return core::next();
}

Go CurveCourse::radius() {
  // A radius of zero or below would store the radius point on the wrong side or on the
  // beginning point itself.
  const auto r =
      core::checked_number(ctx_,
                           {.row = core::kPromptRow,
                            .col = 40,
                            .prompt = "Radius: ",
                            .width = 8,
                            .messages = core::Messages::ClearedWhenTaken},
                           [](double v) {
                             return v <= 0.0 ? core::Verdict::say("RADIUS <= 0, PLEASE RE-ENTER")
                                             : core::Verdict::fine();
                           });
  if (!r) {
    ctx_.screen.blank(core::kPromptRow, 40, 20);
    return core::back();
  }
  radius_ = *r;
  return core::next();
}

int CurveCourse::curve_point(int col, std::string_view text, int shown_at, int taken) {
  const int numbers[] = {taken};
  const core::PointReply r = core::new_point(ctx_,
                                             {.row = core::kHintRow,
                                              .col = col,
                                              .text = text,
                                              .shown_at = shown_at,
                                              .taken = numbers,
                                              .counts_on = &job_.occupied},
                                             job_.occupied);
  if (r.ok()) return r.point;
  ctx_.screen.blank(core::kHintRow, col, 21);
  return 0;
}

Go CurveCourse::radius_point() {
  job_.occupied = pc_;
  // The radius point stored over the PC would start the arc at its own centre.
  rp_ = curve_point(1, "Radius Point #: ", 16, pc_);
  if (rp_ == 0) {
    job_.occupied = pc_;
    return core::back();
  }
  return core::next();
}

Go CurveCourse::end_point() {
  job_.occupied = rp_;
  // The radius point is stored after the end point: one number for both would lose the end
  // point without a question.
  ec_ = curve_point(22, "E.C. Point #: ", 37, rp_);
  if (ec_ == 0) return core::back();
  described_ = false;
  return job_.description_on ? core::next() : store();
}

Go CurveCourse::description() {
  const Answer a = core::description_prompt(ctx_, core::kLastPromptRow, 1, true);
  if (a.esc) {
    ctx_.clear_row(core::kLastPromptRow);
    return core::back();
  }
  described_ = true;
  description_ = a.text;
  return store();
}

Go CurveCourse::store() {
  const core::TangentCurve c = core::curve_from_tangent(at_pc_, job_.last_azimuth, delta_, radius_);
  job_.current_n = c.ec.n;
  job_.current_e = c.ec.e;
  job_.area += c.area_change;
  const core::Bearing b = core::azimuth_to_bearing(c.ahead_azimuth);
  job_.set_last_direction(b.code, core::degrees_to_dms(b.degrees), c.ahead_azimuth);
  // The straight run stops at the PC even when the curve table is full, so that the PC is
  // never drawn joined to the point after the end of the curve.
  core::record_curve(job_, pc_, rp_, ec_);
  if (job_.lines_on) {
    core::end_line_run(job_);
    core::append_line_point(job_, ec_);
  }
  job_.put(ec_, c.ec);
  job_.put(rp_, c.rp);
  if (job_.description_on) job_.description[rp_] = "RP";
  if (described_) job_.description[ec_] = description_;
  core::curve_report(ctx_, rp_, ec_, core::degrees_to_dms(std::fabs(c.delta)),
                     core::direction_text(c.left), radius_, c.elements);
  return core::finish();
}

}  // namespace

void traverse(Context& ctx) {
  core::FunctionFrame frame(ctx, "TRAVERSE", core::kKeepsAreaKey);
  Job& job = ctx.job;
  if (job.exists(job.occupied) && job.lines_on) core::end_line_run(job);
  const int entry = job.occupied;
  if (!StartingPoint(ctx).ask()) {
    job.occupied = entry;
    return;
  }
  core::CourseStyle style = core::CourseStyle::traverse();
  for (;;) {
    const CourseEntry e = core::read_course(ctx, style, job.occupied);
    switch (e.kind) {
      case CourseEntry::Kind::Leave:
        return;
      case CourseEntry::Kind::Curve:
        CurveCourse(ctx).ask();
        break;
      case CourseEntry::Kind::Course:
        store_course(ctx, e, e.point != 0 ? e.point : job.occupied);
        break;
      case CourseEntry::Kind::Abandon:
        break;
    }
  }
}

}  // namespace qv::surv
