// Balance F7, F8 and F9: the field traverse held in the course list corrected without entering
// it again. None of them recomputes the traverse; the user runs it again with F4. Because the
// closure of the last run no longer describes an edited list, a change to the courses or the
// closing data refuses balancing and the compass rule until that run.
#include <string>

#include "bal/course_edits.hpp"
#include "bal/field_lines.hpp"
#include "bal/run_dialog.hpp"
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
using core::CodeReply;
using core::Go;
using core::Job;
using core::kBearingCodes;
using core::kForesightCodes;

const core::Template kCoord("#######.###");
const core::Template kAngle("###.####");
const core::Template kDistance("#####.###");

constexpr std::string_view kCourseCodes = "12346789";

void clear_prompts(Context& ctx) {
  for (int row = core::kPromptRow; row <= core::kLastPromptRow; ++row)
    ctx.clear_row(row);
}

void clear_all(Context& ctx) {
  for (int row = core::kMessageRow; row <= core::kLastPromptRow; ++row)
    ctx.clear_row(row);
}

// After an answer an editing prompt is rewritten from `col` as ":" and the value held; the
// rest of the row up to the status line is blanked for the next prompt.
void rewrite(Context& ctx, int row, int col, const std::string& text) {
  ctx.screen.blank(row, col, 60 - col);
  ctx.print_at(row, col, text);
}

// An editing prompt for a number: `label` + "(" + the value held + "):" and the field; Enter
// alone keeps the value. nullopt for Esc.
std::optional<double> edit_number(Context& ctx, int row, int col, std::string_view label,
                                  const core::Template& shown, double held, int length) {
  ctx.screen.blank(row, col, 60 - col);
  ctx.print_at(row, col, std::string(label) + "(" + shown.format(held) + "):");
  const Answer a = ctx.in.read_number(length, false, true);
  ctx.clear_row(core::kMessageRow);
  if (a.esc) return std::nullopt;
  return a.empty ? held : a.value();
}

// An editing prompt for a coordinate on row 23, from `col`: a coordinate of 0 is refused as
// `at_zero` says and asked again. nullopt for Esc.
std::optional<double> edit_coordinate(Context& ctx, int col, std::string_view label, double held,
                                      const core::Verdict& at_zero) {
  return core::ask_until(
      ctx, [&] { return edit_number(ctx, core::kHintRow, col, label, kCoord, held, 11); },
      [&](double typed) { return typed == 0.0 ? at_zero : core::Verdict::fine(); });
}

// An editing prompt for a description of 12 characters: Enter alone keeps it, a blank as the
// first key empties it. nullopt for Esc.
std::optional<std::string> edit_description(Context& ctx, int row, std::string_view label,
                                            const std::string& held) {
  ctx.clear_row(row);
  ctx.print_at(row, 1, std::string(label) + "(" + held + "):");
  core::TextFlags flags;
  flags.blank_first = true;
  flags.empty_ok = true;
  const Answer a = ctx.in.read_text(12, flags);
  if (a.esc) return std::nullopt;
  return a.empty ? held : a.text;
}

// An editing prompt for a code; Enter alone keeps it. nullopt for Esc.
std::optional<int> edit_code(Context& ctx, int row, int col, std::string_view label, int held,
                             std::string_view allowed, int rewrite_col) {
  ctx.screen.blank(row, col, 60 - col);
  const std::string prompt = std::string(label) + "(" + std::to_string(held) + "):";
  const CodeReply c = core::code_prompt(ctx, {row, col, prompt, allowed, true});
  if (c.kind == CodeReply::Kind::Back) return std::nullopt;
  const int code = c.kind == CodeReply::Kind::Keep ? held : c.code;
  rewrite(ctx, row, rewrite_col, ": " + std::to_string(code));
  return code;
}

// A point number for the traverse (Enter alone keeps `held`; "0" and "+" are refused with a
// beep). nullopt for Esc.
std::optional<int> edit_point(Context& ctx, std::string_view prompt, int held) {
  // 0 for Enter alone, which needs a point held to keep.
  const std::optional<int> p = core::ask_until(
      ctx,
      [&]() -> std::optional<int> {
        ctx.clear_row(core::kPromptRow);
        const core::PointReply r = core::existing_point(ctx, {.row = core::kPromptRow,
                                                              .col = 1,
                                                              .text = prompt,
                                                              .empty_ok = true,
                                                              .zero = core::Zero::Refused,
                                                              .missing_ok = true});
        if (r.kind == core::PointReply::Kind::Back) return std::nullopt;
        return r.ok() ? r.point : 0;
      },
      [&](int typed) {
        return typed != 0 || ctx.job.valid(held) ? core::Verdict::fine() : core::Verdict::beep();
      });
  if (!p || *p != 0) return p;
  core::show_point(ctx, core::kPromptRow, static_cast<int>(prompt.size()) + 1, held);
  return held;
}

class EditCourse {
 public:
  EditCourse(Context& ctx, BalState& bal) : ctx_(ctx), job_(ctx.job), bal_(bal) {}
  void run();

 private:
  enum class Step {
    PobQuestion,
    PobPoint,
    PobNorthing,
    PobEasting,
    PobDescription,
    CourseNumber,
    CourseCode,
    CourseAngle,
    CourseDistance,
    CourseDescription,
    ClosingQuestion,
    ClosingPoint,
    ClosingNorthing,
    ClosingEasting,
    AnglesQuestion,
    FieldCode,
    FieldAngle,
    RecordCode,
    RecordAngle,
    Done,
  };
  // A question on row 22: yes or no, nothing for Esc.
  std::optional<bool> question(std::string_view text);
  Go pob_question();
  Go pob_point();
  Go pob_northing();
  Go pob_easting();
  Go pob_description();
  Go course_number();
  Go course_code();
  Go course_angle();
  Go course_distance();
  Go course_description();
  Go closing_question();
  Go closing_point();
  Go closing_northing();
  Go closing_easting();
  Go angles_question();
  Go field_code();
  Go field_angle();
  Go record_code();
  Go record_angle();

  // Stores a value of the course list or closing data, noting a change.
  template <typename T>
  void set(T& item, T value) {
    if (item != value) changed_ = true;
    item = value;
  }
  // An angle for `code`: a bearing of quadrant 2, 3 or 4 above 90 is asked again.
  std::optional<double> edit_angle(int row, int col, int code, double held, int rewrite_col);

  Context& ctx_;
  Job& job_;
  BalState& bal_;
  CourseList& c() { return bal_.courses; }
  std::size_t k() const { return static_cast<std::size_t>(course_); }

  bool changed_ = false;
  int course_ = 0;
  int previous_closing_ = 0;
  double closing_n_ = 0.0;
};

void EditCourse::run() {
  core::run_steps(Step::PobQuestion, [&](Step step) -> Go {
    switch (step) {
      case Step::PobQuestion:
        return pob_question();
      case Step::PobPoint:
        return pob_point();
      case Step::PobNorthing:
        return pob_northing();
      case Step::PobEasting:
        return pob_easting();
      case Step::PobDescription:
        return pob_description();
      case Step::CourseNumber:
        return course_number();
      case Step::CourseCode:
        return course_code();
      case Step::CourseAngle:
        return course_angle();
      case Step::CourseDistance:
        return course_distance();
      case Step::CourseDescription:
        return course_description();
      case Step::ClosingQuestion:
        return closing_question();
      case Step::ClosingPoint:
        return closing_point();
      case Step::ClosingNorthing:
        return closing_northing();
      case Step::ClosingEasting:
        return closing_easting();
      case Step::AnglesQuestion:
        return angles_question();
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
  if (changed_) bal_.no_run = true;
  clear_all(ctx_);
}

std::optional<bool> EditCourse::question(std::string_view text) {
  clear_prompts(ctx_);
  ctx_.print_at(core::kPromptRow, 1, text);
  const Answer a = ctx_.in.read_yes_no();
  if (a.esc) return std::nullopt;
  return a.is("Y");
}

Go EditCourse::pob_question() {
  const std::optional<bool> yes = question("Edit P.O.B. (Y/N)?  ");
  if (!yes) return core::leave();
  return *yes ? core::next() : core::to(Step::CourseNumber);
}

Go EditCourse::closing_question() {
  previous_closing_ = c().closing_point;
  const std::optional<bool> yes = question("Edit Closing Point (Y/N)?  ");
  if (!yes) return core::to(Step::CourseNumber);
  return *yes ? core::next() : core::to(Step::AnglesQuestion);
}

Go EditCourse::angles_question() {
  const std::optional<bool> yes = question("Edit Closing Angles (Y/N)?  ");
  if (!yes) return core::to(Step::ClosingQuestion);
  return *yes ? core::next() : core::finish();
}

std::optional<double> EditCourse::edit_angle(int row, int col, int code, double held,
                                             int rewrite_col) {
  const std::optional<double> a = core::ask_until(
      ctx_, [&] { return edit_number(ctx_, row, col, ", Angle ", kAngle, held, 8); },
      [code](double typed) {
        return core::bearing_over_90(code, typed)
                   ? core::Verdict::say("ANGLE > 90, PLEASE RE-ENTER")
                   : core::Verdict::fine();
      });
  if (a) rewrite(ctx_, row, rewrite_col, ":" + kAngle.format(*a));
  return a;
}

Go EditCourse::pob_point() {
  ctx_.clear_row(core::kHintRow);
  const std::optional<int> p = edit_point(ctx_, "Enter New P.O.B. Point #: ", c().start_point);
  if (!p) return core::back();
  set(c().start_point, *p);
  return core::next();
}

Go EditCourse::pob_northing() {
  const std::optional<double> n =
      edit_coordinate(ctx_, 1, "New Northing ", c().start_n, core::Verdict::beep());
  if (!n) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  set(c().start_n, *n);
  rewrite(ctx_, core::kHintRow, 13, ":" + kCoord.format(*n));
  return core::next();
}

Go EditCourse::pob_easting() {
  const std::optional<double> e =
      edit_coordinate(ctx_, core::kBottomRow, ", Easting", c().start_e, core::Verdict::beep());
  if (!e) return core::back();
  set(c().start_e, *e);
  rewrite(ctx_, core::kHintRow, 34, ":" + kCoord.format(*e));
  return core::next();
}

Go EditCourse::pob_description() {
  const int p = c().start_point;
  const std::string held = job_.valid(p) ? job_.description[p] : std::string();
  const std::optional<std::string> d =
      edit_description(ctx_, core::kLastPromptRow, "Description ", held);
  if (!d) {
    ctx_.clear_row(core::kLastPromptRow);
    return core::back();
  }
  if (job_.valid(p)) job_.description[p] = *d;
  return core::next();
}

Go EditCourse::course_number() {
  // Row 24 keeps the last answer in view until the next course is chosen.
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, "(or <ESC> when done)");
  const std::optional<int> n = bal::course_number(ctx_, "Course # to be edited: ", c().count);
  if (!n) return core::to(Step::ClosingQuestion);
  course_ = *n;
  return core::next();
}

Go EditCourse::course_code() {
  ctx_.clear_row(core::kHintRow);
  ctx_.clear_row(core::kLastPromptRow);
  const std::optional<int> code =
      edit_code(ctx_, core::kHintRow, 1, "Angle code ", c().code[k()], kCourseCodes, 11);
  if (!code) return core::back();
  set(c().code[k()], *code);
  return core::next();
}

Go EditCourse::course_angle() {
  const std::optional<double> a = edit_angle(core::kHintRow, 14, c().code[k()], c().angle[k()], 21);
  if (!a) return core::back();
  set(c().angle[k()], *a);
  return core::next();
}

Go EditCourse::course_distance() {
  const std::optional<double> d =
      edit_number(ctx_, core::kHintRow, 30, ", Dist.", kDistance, c().distance[k()], 9);
  if (!d) return core::back();
  set(c().distance[k()], *d);
  rewrite(ctx_, core::kHintRow, 37, ":" + kDistance.format(*d));
  return core::next();
}

Go EditCourse::course_description() {
  const int p = c().point[k()];
  const std::string held = job_.valid(p) ? job_.description[p] : std::string();
  const std::optional<std::string> d =
      edit_description(ctx_, core::kLastPromptRow, "Desc. of TO point ", held);
  if (!d) {
    ctx_.clear_row(core::kLastPromptRow);
    return core::back();
  }
  if (job_.valid(p)) job_.description[p] = *d;
  rewrite(ctx_, core::kLastPromptRow, 18, ":" + *d);
  return core::to(Step::CourseNumber);
}

Go EditCourse::closing_point() {
  ctx_.clear_row(core::kHintRow);
  const std::optional<int> p = edit_point(ctx_, "Enter New Closing Point #: ", c().closing_point);
  if (!p) {
    c().closing_point = previous_closing_;
    return core::back();
  }
  set(c().closing_point, *p);
  return core::next();
}

Go EditCourse::closing_northing() {
  const int p = c().closing_point;
  const std::optional<double> n = edit_coordinate(ctx_, 1, "New Northing ", job_.northing[p],
                                                  core::Verdict::say("COORDINATE CANNOT BE ZERO"));
  if (!n) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  closing_n_ = *n;
  rewrite(ctx_, core::kHintRow, 13, ":" + kCoord.format(*n));
  return core::next();
}

Go EditCourse::closing_easting() {
  const int p = c().closing_point;
  const std::optional<double> e =
      edit_coordinate(ctx_, core::kBottomRow, ", Easting", job_.easting[p],
                      core::Verdict::say("COORDINATE CANNOT BE ZERO"));
  if (!e) return core::back();
  // Both coordinates reach the point table together, so that leaving half-way leaves the
  // point as it was.
  set(job_.northing[p], closing_n_);
  set(job_.easting[p], *e);
  rewrite(ctx_, core::kHintRow, 34, ":" + kCoord.format(*e));
  return core::next();
}

Go EditCourse::field_code() {
  clear_prompts(ctx_);
  const std::optional<int> code = edit_code(ctx_, core::kPromptRow, 1, "Field Angle code ",
                                            c().closing_code, kForesightCodes, 17);
  if (!code) return core::back();
  set(c().closing_code, *code);
  return core::next();
}

Go EditCourse::field_angle() {
  const std::optional<double> a =
      edit_angle(core::kPromptRow, 20, c().closing_code, c().closing_angle, 27);
  if (!a) return core::back();
  set(c().closing_angle, *a);
  return core::next();
}

Go EditCourse::record_code() {
  ctx_.clear_row(core::kHintRow);
  const std::optional<int> code =
      edit_code(ctx_, core::kHintRow, 1, "Record Angle code ", c().record_code, kBearingCodes, 18);
  if (!code) return core::to(Step::AnglesQuestion);
  set(c().record_code, *code);
  return core::next();
}

Go EditCourse::record_angle() {
  const std::optional<double> a =
      edit_angle(core::kHintRow, 21, c().record_code, c().record_bearing, 28);
  if (!a) return core::back();
  set(c().record_bearing, *a);
  return core::finish();
}

class InsertCourse {
 public:
  InsertCourse(Context& ctx, BalState& bal) : ctx_(ctx), bal_(bal) {}
  void run();

 private:
  enum class Step { Number, Course, Done };
  Go number();
  Go course();
  void insert(const core::CourseEntry& e);

  Context& ctx_;
  BalState& bal_;
  core::CourseStyle style_ = core::CourseStyle::inserted_course();
  int at_ = 0;
};

void InsertCourse::run() {
  if (bal_.courses.count >= kCourseCapacity) {
    // A full list has no room: the last course would drop off.
    refuse_and_wait(ctx_, "FIELD TRAVERSE CANNOT EXCEED 100 COURSES");
    clear_all(ctx_);
    return;
  }
  core::run_steps(Step::Number, [&](Step step) -> Go {
    switch (step) {
      case Step::Number:
        return number();
      case Step::Course:
        return course();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  clear_all(ctx_);
}

Go InsertCourse::number() {
  clear_prompts(ctx_);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  // One past the last course appends.
  const std::optional<int> n = course_number(ctx_, "Insert as course #: ", bal_.courses.count + 1);
  if (!n) return core::leave();
  at_ = *n;
  return core::next();
}

Go InsertCourse::course() {
  // A first course has nothing to turn from: it is a bearing, as in the field traverse.
  style_.code_keys = at_ == 1 ? kBearingCodes : kForesightCodes;
  int last = 0;
  const core::CourseEntry e = core::read_course(ctx_, style_, last);
  if (e.kind != core::CourseEntry::Kind::Course) return core::back();
  insert(e);
  return core::next();
}

void InsertCourse::insert(const core::CourseEntry& e) {
  CourseList& c = bal_.courses;
  const int point = e.point;
  if (!insert_leg(c, at_, {e.code, e.angle, e.distance, point})) return;
  bal_.no_run = true;
  if (e.described && ctx_.job.valid(point)) ctx_.job.description[point] = e.description;
  const std::string text = "INSERT " + std::string(core::code_name(e.code)) +
                           core::Template(" ###.####").format(e.angle) +
                           core::Template(" ######.###").format(e.distance) + " to Point #" +
                           core::integer_text(point) + "as Course #" + core::integer_text(at_);
  logged_line(ctx_, text, 4, core::kLineThreshold);
}

}  // namespace

void edit_course(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "EDIT COURSE   ");
  EditCourse(ctx, bal).run();
}

void insert_course(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "INSERT COURSE ");
  InsertCourse(ctx, bal).run();
}

void delete_course(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "DELETE COURSE ");
  CourseList& c = bal.courses;
  clear_prompts(ctx);
  ctx.print_at(core::kHintRow, 1, core::kEscHint);
  const std::optional<int> n = course_number(ctx, "Delete Course #: ", c.count);
  if (n) {
    const Leg gone = remove_leg(c, *n);
    bal.no_run = true;
    // The point's description goes with its course, unless the traverse still uses the point
    // (an angle-only course ends on it, or it is the start or the closing point).
    if (ctx.job.valid(gone.point) && !uses_point(c, gone.point))
      ctx.job.description[gone.point].clear();
    const std::string number = core::integer_text(*n);
    core::result_line(ctx, "Deleted Field Course #" + number);
    core::print_line(ctx, "   DELETED Field Course #" + number);
  }
  clear_all(ctx);
}

}  // namespace qv::bal
