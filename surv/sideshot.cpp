// Sideshot (F3): any number of points radiating from one setup point, every shot turned from
// the reference direction that was in effect when the sideshot began. The setup point stays,
// the area accumulator is not touched, and the last code, bearing and azimuth are left as they
// were found.
#include <string>

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/course_entry.hpp"
#include "core/frame.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "surv/functions.hpp"

namespace qv::surv {

using core::CourseEntry;
using core::Job;

namespace {

// Asks the setup point; false when the user leaves.
bool setup_point(Context& ctx, int& setup) {
  Job& job = ctx.job;
  ctx.print_at(core::kHintRow, 1, core::kEscHint);
  // "0" is the occupied point, which must exist like a typed one.
  const core::PointReply r = core::existing_point(ctx, {.row = core::kPromptRow,
                                                        .col = 1,
                                                        .text = "Sideshot FROM Point #: ",
                                                        .shown_at = 23,
                                                        .zero = core::Zero::AsTyped});
  ctx.clear_row(core::kHintRow);
  if (!r.ok()) return false;
  const int n = r.point;
  setup = n;
  if (r.occupied) {
    if (job.start_line_pending) core::point_line(ctx, n, core::kShownPoint);
    return true;
  }
  job.occupied = n;
  job.current_n = job.northing[n];
  job.current_e = job.easting[n];
  core::print_line(ctx, "");
  core::point_line(ctx, n, core::kShownPoint);
  return true;
}

void shoot(Context& ctx, int setup, const CourseEntry& e) {
  Job& job = ctx.job;
  const int s = e.point;
  const core::Offset o = core::take_direction(ctx, e, s);
  const double n = job.northing[setup] + o.dn;
  const double east = job.easting[setup] + o.de;
  job.put(s, {n, east});
  core::course_line(ctx);
  job.occupied = s;
  core::point_line(ctx, s, core::kLinePoint);
}

}  // namespace

void sideshot(Context& ctx) {
  core::FunctionFrame frame(ctx, "SIDESHOT", core::kKeepsAreaKey);
  Job& job = ctx.job;
  const int code = job.last_code;
  const double bearing = job.last_bearing;
  const double azimuth = job.last_azimuth;
  int setup = job.occupied;
  if (!setup_point(ctx, setup)) {
    ctx.clear_row(core::kPromptRow);
    return;
  }
  int last_shot = setup;
  core::CourseStyle style = core::CourseStyle::sideshot();
  for (;;) {
    const CourseEntry e = core::read_course(ctx, style, last_shot);
    if (e.kind == CourseEntry::Kind::Leave) {
      ctx.clear_row(core::kPromptRow);
      return;
    }
    if (e.kind == CourseEntry::Kind::Course) shoot(ctx, setup, e);
    // Every shot turns from the same reference direction, about the same setup point.
    job.set_last_direction(code, bearing, azimuth);
    job.occupied = setup;
  }
}

}  // namespace qv::surv
