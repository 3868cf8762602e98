#include "bal/run_dialog.hpp"

#include <string>

#include "bal/field_lines.hpp"
#include "core/angles.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"

namespace qv::bal {

namespace {

using core::Job;

const core::Template kRatio("#,###,###");
const core::Template kAngle(" ###.####");
const core::Template kMisclosure("###.####");

// Lines of the closing report: a new page first when more than 61 lines are on it.
constexpr int kClosingThreshold = 61;

void set_occupied(Context& ctx, int p) {
  ctx.job.occupied = p;
  core::status_line(ctx);
}

// Stores a point of the run; a point number this table does not have (a damaged list) is
// computed and shown in the course line but stored nowhere.
bool store(Job& job, int p, double n, double e) {
  if (!job.valid(p)) return false;
  job.put(p, {n, e});
  return true;
}

}  // namespace

void closure_lines(Context& ctx, const ClosureReport& report, const Closure& closure) {
  field_course_line(ctx, kCloseLead, closure.course.code, closure.course.bearing,
                    closure.course.distance);
  if (ctx.job.valid(report.closing_point)) {
    core::point_line(ctx, report.closing_point, core::labelled("Closing Point"));
    set_occupied(ctx, report.closing_point);
  }
  logged_line(ctx, "Relative Error of Closure: 1 in " + kRatio.format(closure.ratio), 4,
              kClosingThreshold);
  misclosure_lines(ctx, report, closure.field_bearing.code, closure.field_bearing.bearing,
                   closure.misclosure);
}

void misclosure_lines(Context& ctx, const ClosureReport& report, int field_bearing_code,
                      double field_bearing, double misclosure) {
  auto line = [&](const std::string& text) { logged_line(ctx, text, 4, kClosingThreshold); };
  line("Closing Field Angle:    " + std::string(core::code_name(report.field_code)) +
       kAngle.format(core::shown_dms(report.field_angle)));
  line("Closing Field Bearing:  " + std::string(core::code_name(field_bearing_code)) +
       kAngle.format(core::shown_dms(field_bearing)));
  line("Closing Record Bearing: " + std::string(core::code_name(report.record_code)) +
       kAngle.format(core::shown_dms(report.record_bearing)));
  line("Angular Misclosure:" + kMisclosure.format(core::shown_dms(misclosure)));
}

void rerun_traverse(Context& ctx, BalState& bal) {
  Job& job = ctx.job;
  CourseList& c = bal.courses;
  const int start = c.start_point;
  if (store(job, start, c.start_n, c.start_e)) core::point_line(ctx, start, core::kLinePoint);
  job.current_n = c.start_n;
  job.current_e = c.start_e;

  const int cp = c.closing_point;
  const Position closing_at = job.valid(cp) ? job.at(cp) : Position{};
  const std::vector<Leg> legs = legs_of(c);
  const TraverseRun run =
      run_traverse({c.start_n, c.start_e}, job.last_azimuth, legs, closing_of(c, closing_at));

  for (std::size_t k = 0; k < legs.size(); ++k) {
    const Leg& leg = legs[k];
    const core::CourseStep& s = run.courses[k];
    set_occupied(ctx, leg.point);
    if (s.turned) field_course_line(ctx, kAngleLead, leg.code, leg.angle);
    job.set_last({s.code, s.bearing, s.azimuth, leg.distance});
    job.current_n = s.n;
    job.current_e = s.e;
    const bool stored = store(job, leg.point, s.n, s.e);
    field_course_line(ctx, course_lead(static_cast<int>(k) + 1), s.code, s.bearing, leg.distance);
    if (stored) core::point_line(ctx, leg.point, core::kLinePoint);
  }

  c.total_length = run.total_length;
  if (job.valid(cp)) {
    bal.closure_dn = run.closure.dn;
    bal.closure_de = run.closure.de;
    bal.misclosure = run.closure.misclosure;
    closure_lines(
        ctx,
        {cp, run.total_length, c.closing_code, c.closing_angle, c.record_code, c.record_bearing},
        run.closure);
  } else {
    // A traverse left before its closing point was given: nothing to close on, and nothing
    // for the adjustment to distribute.
    bal.closure_dn = bal.closure_de = bal.misclosure = 0.0;
    ctx.message("NO CLOSING POINT, NO CLOSURE TO REPORT");
  }
  press_esc_to_exit(ctx);
  bal.no_run = false;
}

void refuse_and_wait(Context& ctx, std::string_view message) {
  ctx.message(message);
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, "(Press any key to continue)");
  ctx.keys.read();
  ctx.clear_row(core::kMessageRow);
  ctx.clear_row(core::kPromptRow);
}

void press_esc_to_exit(Context& ctx) {
  std::string text = "Press <Esc> to exit";
  text.resize(53, ' ');
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, text);
  ctx.keys.read();
  for (int row = core::kMessageRow; row <= core::kHintRow; ++row)
    ctx.clear_row(row);
}

std::optional<int> course_number(Context& ctx, std::string_view prompt, int last) {
  const core::Answer a = core::checked_answer(
      ctx, {.prompt = prompt, .width = 3, .reading = core::Reading::WholeNumber, .fresh_row = true},
      [last](const core::Answer& typed) {
        // Slot 0 holds no course, so course 0 does not exist either.
        const long n = typed.number();
        return n >= 1 && n <= last ? core::Verdict::fine()
                                   : core::Verdict::say("COURSE DOES NOT EXIST");
      });
  if (a.esc) return std::nullopt;
  return static_cast<int>(a.number());
}

}  // namespace qv::bal
