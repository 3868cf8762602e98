// Balance F5 and F6: the angular misclosure of the last run spread over the observed angles,
// and the linear misclosure over the traverse points by the compass rule.
#include <string>

#include "bal/adjust.hpp"
#include "bal/field_lines.hpp"
#include "bal/run_dialog.hpp"
#include "core/frame.hpp"
#include "core/report.hpp"

namespace qv::bal {

namespace {

using core::Job;

// Headings logged after a blank line, a new page first when more than 61 lines are on it.
constexpr int kHeadingThreshold = 61;

void heading(Context& ctx, std::string_view text) {
  core::result_line(ctx, text);
  core::print_block(ctx, {"", "   " + std::string(text)}, kHeadingThreshold);
}

// The occupied point as the function found it comes back when it ends.
class KeepOccupied {
 public:
  explicit KeepOccupied(Context& ctx) : ctx_(ctx), occupied_(ctx.job.occupied) {}
  ~KeepOccupied() {
    ctx_.job.occupied = occupied_;
    core::status_line(ctx_);
  }
  KeepOccupied(const KeepOccupied&) = delete;
  KeepOccupied& operator=(const KeepOccupied&) = delete;

 private:
  Context& ctx_;
  int occupied_;
};

// A point's position, or `otherwise` for a number outside the table.
Position at_or(const Job& job, int p, Position otherwise) {
  return job.valid(p) ? job.at(p) : otherwise;
}

}  // namespace

void balance_angles(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "BALANCE ANGLES");
  KeepOccupied keep(ctx);
  CourseList& c = bal.courses;
  if (c.empty() || bal.no_run) {
    refuse_and_wait(ctx, "RUN <F1> OR <F4> BEFORE BALANCE ANGLES");
    return;
  }
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, "Please wait while the balanced field traverse is run");
  heading(ctx, "FIELD TRAVERSE WITH ANGLES BALANCED");

  const Balanced b = balanced_angles(legs_of(c), {c.closing_code, c.closing_angle}, bal.misclosure);
  for (int i = 1; i <= c.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    c.code[k] = b.legs[k - 1].code;
    c.angle[k] = b.legs[k - 1].angle;
  }
  c.closing_code = b.closing.code;
  c.closing_angle = b.closing.angle;
  rerun_traverse(ctx, bal);
}

void compass_rule(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "COMPASS RULE  ");
  KeepOccupied keep(ctx);
  Job& job = ctx.job;
  CourseList& c = bal.courses;
  if (c.empty() || bal.no_run) {
    refuse_and_wait(ctx, "RUN <F1> OR <F4> BEFORE COMPASS RULE");
    return;
  }
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, "Please wait while the field traverse is balanced.");
  const std::vector<Leg> legs = legs_of(c);
  const auto shifts = compass_shifts(legs, c.total_length, bal.closure_dn, bal.closure_de);
  if (!shifts) {
    // Every course is angle-only: there is no length to share the closure by, and the points
    // stay as the run left them.
    refuse_and_wait(ctx, "TOTAL LENGTH IS ZERO, NO ADJUSTMENT MADE");
    return;
  }
  for (const Shift& s : *shifts) {
    if (!job.valid(s.point)) continue;
    job.northing[s.point] += s.dn;
    job.easting[s.point] += s.de;
  }

  heading(ctx, "COMPASS RULE ADJUSTMENT");
  const Position start{c.start_n, c.start_e};
  if (job.valid(c.start_point)) core::point_line(ctx, c.start_point, core::kLinePoint);
  Position before = at_or(job, c.start_point, start);
  for (std::size_t k = 0; k < legs.size(); ++k) {
    const int p = legs[k].point;
    job.occupied = p;
    core::status_line(ctx);
    const Position here = at_or(job, p, before);
    const core::Course course = core::inverse(here.n - before.n, here.e - before.e);
    job.set_last(course);
    job.current_n = here.n;
    job.current_e = here.e;
    field_course_line(ctx, course_lead(static_cast<int>(k) + 1), course.code, course.bearing,
                      course.distance);
    if (job.valid(p)) core::point_line(ctx, p, core::kLinePoint);
    before = here;
  }
  // The adjusted points are not to be adjusted again by the same closure.
  bal.no_run = true;
  press_esc_to_exit(ctx);
}

}  // namespace qv::bal
