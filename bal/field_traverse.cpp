// Balance F1: a field traverse entered course by course. Each course is computed at once into
// the point table and kept in the course list; Esc at a course prompt closes the traverse on a
// known point and reports the linear and angular misclosure.
#include <string>

#include "bal/field_lines.hpp"
#include "bal/functions.hpp"
#include "bal/run_dialog.hpp"
#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/course_entry.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Answer;
using core::Go;
using core::Job;
using core::kBearingCodes;
using core::kForesightCodes;
using core::number_prompt;

const core::Template kRatio("#,###,###");

// Lines of the closing report: a new page first when more than 61 lines are on it.
constexpr int kClosingThreshold = 61;

class FieldTraverse {
 public:
  FieldTraverse(Context& ctx, BalState& bal) : ctx_(ctx), job_(ctx.job), bal_(bal) {}
  void run();

 private:
  enum class Step {
    Start,
    StartNorthing,
    StartEasting,
    StartDescription,
    Course,
    Closing,
    ClosingNorthing,
    ClosingEasting,
    FieldCode,
    FieldAngle,
    RecordCode,
    RecordAngle,
    Done,
  };

  Go start();
  // The coordinates of a point not in the table, at the start and at the close.
  Go northing();
  bool easting();
  Go start_easting();
  Go start_description();
  Go course();
  Go closing();
  Go closing_easting();
  Go field_code();
  Go field_angle();
  Go record_code();
  Go record_angle();

  void begin();
  void store_start(double n, double e);
  void store_course(const core::CourseEntry& e);
  void close();
  void report_misclosure();
  void set_occupied(int p);

  Context& ctx_;
  Job& job_;
  BalState& bal_;
  CourseList& courses() { return bal_.courses; }

  int occupied_before_ = 0;
  bool begun_ = false;
  bool first_course_ = true;
  // The course entry: the first course a bearing, every later one a foresight code whose
  // default is the last 1 or 6 to 9 typed.
  core::CourseStyle style_ = core::CourseStyle::field_traverse();
  // The closing angles being entered.
  int code_ = 0;
  // Typed coordinates of a point not in the table.
  double typed_n_ = 0.0;
  double typed_e_ = 0.0;
  int closing_ = 0;
  double field_azimuth_ = 0.0;
};

void FieldTraverse::set_occupied(int p) {
  job_.occupied = p;
  core::status_line(ctx_);
}

void FieldTraverse::run() {
  occupied_before_ = job_.occupied;
  core::run_steps(Step::Start, [&](Step step) -> Go {
    switch (step) {
      case Step::Start:
        return start();
      case Step::StartNorthing:
        return northing();
      case Step::StartEasting:
        return start_easting();
      case Step::StartDescription:
        return start_description();
      case Step::Course:
        return course();
      case Step::Closing:
        return closing();
      case Step::ClosingNorthing:
        return northing();
      case Step::ClosingEasting:
        return closing_easting();
      case Step::FieldCode:
        return field_code();
      case Step::FieldAngle:
        return field_angle();
      case Step::RecordCode:
        return record_code();
      case Step::RecordAngle:
        return record_angle();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  // A traverse with courses may now be balanced and adjusted; left before it began, F1 ran
  // nothing and the courses held keep the state they had.
  if (begun_ && !courses().empty()) bal_.no_run = false;
  for (int row = core::kMessageRow; row <= core::kLastPromptRow; ++row)
    ctx_.clear_row(row);
}

void FieldTraverse::begin() {
  // The list held so far goes only once a new traverse is begun, so that F1 pressed by mistake
  // and left at once loses nothing.
  if (begun_) return;
  begun_ = true;
  courses().clear_courses();
  courses().total_length = 0.0;
  bal_.closure_dn = bal_.closure_de = bal_.misclosure = 0.0;
}

Go FieldTraverse::start() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kLastPromptRow);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  const core::PointReply r = core::existing_point(ctx_, {.row = core::kPromptRow,
                                                         .col = 1,
                                                         .text = "Starting Point:",
                                                         .zero = core::Zero::Refused,
                                                         .missing_ok = true});
  if (!r.ok()) {
    // Only Esc here puts back the point occupied before F1.
    set_occupied(occupied_before_);
    return core::leave();
  }
  begin();
  const int p = r.point;
  courses().start_point = p;
  set_occupied(p);
  logged_line(ctx_, "FIELD TRAVERSE", 3, core::kLineThreshold);
  if (!job_.exists(p)) return core::next();
  store_start(job_.northing[p], job_.easting[p]);
  return core::to(Step::Course);
}

Go FieldTraverse::northing() {
  const std::optional<double> n = number_prompt(ctx_, core::kPromptRow, 22, "Northing:", 9);
  if (!n) {
    ctx_.screen.blank(core::kPromptRow, 22, 38);
    return core::back();
  }
  typed_n_ = *n;
  return core::next();
}

bool FieldTraverse::easting() {
  const std::optional<double> e = number_prompt(ctx_, core::kPromptRow, 41, "Easting:", 9);
  if (!e) {
    ctx_.screen.blank(core::kPromptRow, 41, 19);
    return false;
  }
  typed_e_ = *e;
  return true;
}

Go FieldTraverse::start_easting() {
  if (!easting()) return core::back();
  if (job_.description_on) return core::next();
  store_start(typed_n_, typed_e_);
  return core::to(Step::Course);
}

Go FieldTraverse::start_description() {
  ctx_.clear_row(core::kHintRow);
  const Answer d = core::description_prompt(ctx_, core::kHintRow, 1);
  if (d.esc) {
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    return core::back();
  }
  job_.description[courses().start_point] = d.text;
  store_start(typed_n_, typed_e_);
  return core::next();
}

void FieldTraverse::store_start(double n, double e) {
  const int p = courses().start_point;
  job_.put(p, {n, e});
  job_.current_n = courses().start_n = n;
  job_.current_e = courses().start_e = e;
  core::point_line(ctx_, p, core::kLinePoint);
}

Go FieldTraverse::course() {
  style_.foresight = !first_course_;
  style_.code_keys = first_course_ ? kBearingCodes : kForesightCodes;
  int last = job_.occupied;
  const core::CourseEntry e = core::read_course(ctx_, style_, last);
  // Esc at the code closes the traverse.
  if (e.kind != core::CourseEntry::Kind::Course) return core::next();
  store_course(e);
  return core::again();
}

void FieldTraverse::store_course(const core::CourseEntry& e) {
  // An angle-only course turns the direction and stays on the current point.
  const int point = e.point != 0 ? e.point : job_.occupied;
  CourseList& c = courses();
  c.total_length += e.distance;
  const int slot = c.add(e.code, e.angle, e.distance, point);
  first_course_ = false;
  if (e.described) job_.description[point] = e.description;
  if (e.zenith_used) core::zenith_line(ctx_, e.zenith, e.slope);

  const core::CourseStep s = core::course_step(e.code, e.angle, e.distance, job_.last_azimuth,
                                               job_.current_n, job_.current_e);
  if (s.turned) field_course_line(ctx_, kAngleLead, e.code, e.angle);
  job_.set_last({s.code, s.bearing, s.azimuth, e.distance});
  job_.current_n = s.n;
  job_.current_e = s.e;
  job_.put(point, {s.n, s.e});
  set_occupied(point);
  field_course_line(ctx_, course_lead(slot), s.code, s.bearing, e.distance);
  core::point_line(ctx_, point, core::kLinePoint);
  if (c.count == kCourseCapacity) ctx_.message("FIELD TRAVERSE CANNOT EXCEED 100 COURSES");
}

Go FieldTraverse::closing() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kLastPromptRow);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  // "0" is the point the traverse has reached, when there is one.
  const core::PointReply r = core::existing_point(ctx_, {.row = core::kPromptRow,
                                                         .col = 1,
                                                         .text = "Closing Point #:",
                                                         .shown_at = 17,
                                                         .zero = core::Zero::Occupied,
                                                         .missing_ok = true});
  if (!r.ok()) return core::leave();
  closing_ = r.point;
  if (!job_.exists(closing_)) return core::next();
  close();
  return core::to(Step::FieldCode);
}

Go FieldTraverse::closing_easting() {
  if (!easting()) return core::back();
  job_.put(closing_, {typed_n_, typed_e_});
  close();
  return core::next();
}

void FieldTraverse::close() {
  CourseList& c = courses();
  c.closing_point = closing_;
  const double dn = job_.northing[closing_] - job_.current_n;
  const double de = job_.easting[closing_] - job_.current_e;
  bal_.closure_dn = dn;
  bal_.closure_de = de;
  // The closing course is reported only: the direction of the last course stays current.
  const core::Course k = core::inverse(dn, de);
  field_course_line(ctx_, kCloseLead, k.code, k.bearing, k.distance);
  core::point_line(ctx_, closing_, core::labelled("Closing Point"));
  set_occupied(closing_);
  const double ratio = core::closure_ratio(c.total_length, k.distance);
  logged_line(ctx_, "Relative Error of Closure: 1 in " + kRatio.format(ratio), 4,
              kClosingThreshold);
}

Go FieldTraverse::field_code() {
  ctx_.clear_row(core::kHintRow);
  ctx_.clear_row(core::kLastPromptRow);
  ctx_.clear_row(core::kPromptRow);
  const std::string prompt =
      std::string("Closing Field Angle Code (") + style_.default_code + "): ";
  const core::CodeReply c = core::code_prompt(
      ctx_, {core::kPromptRow, 1, prompt, kForesightCodes, false, style_.default_code, 26});
  if (!c.ok()) return core::leave();
  code_ = c.code;
  return core::next();
}

Go FieldTraverse::field_angle() {
  const std::optional<double> a = number_prompt(ctx_, core::kPromptRow, 38, "Angle: ", 8);
  if (!a) return core::back();
  courses().closing_code = code_;
  courses().closing_angle = *a;
  field_azimuth_ = core::closing_field_azimuth(code_, *a, job_.last_azimuth);
  return core::next();
}

Go FieldTraverse::record_code() {
  ctx_.clear_row(core::kHintRow);
  const core::CodeReply c = core::code_prompt(
      ctx_, {core::kHintRow, 1, "Enter Closing Bearing Angle Code: ", kBearingCodes});
  if (!c.ok()) {
    ctx_.clear_row(core::kHintRow);
    ctx_.screen.blank(core::kPromptRow, 38, 22);
    return core::back();
  }
  code_ = c.code;
  return core::next();
}

Go FieldTraverse::record_angle() {
  const std::optional<double> b = number_prompt(ctx_, core::kHintRow, 38, "Angle: ", 8);
  if (!b) return core::back();
  courses().record_code = code_;
  courses().record_bearing = *b;
  report_misclosure();
  return core::next();
}

void FieldTraverse::report_misclosure() {
  const CourseList& c = courses();
  const double record = core::record_azimuth(c.record_code, c.record_bearing);
  bal_.misclosure = core::angular_misclosure(field_azimuth_, record);
  const core::Bearing fb = core::azimuth_to_bearing(field_azimuth_);
  ClosureReport report;
  report.field_code = c.closing_code;
  report.field_angle = c.closing_angle;
  report.record_code = c.record_code;
  report.record_bearing = c.record_bearing;
  misclosure_lines(ctx_, report, fb.code, core::degrees_to_dms(fb.degrees), bal_.misclosure);
}

}  // namespace

void field_traverse(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "FIELD TRAVERSE");
  FieldTraverse(ctx, bal).run();
}

}  // namespace qv::bal
