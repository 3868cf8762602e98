// Area (F4): the area accumulated by traverse and inverse courses, in square feet and acres
// (square metres and hectares in a job in metres), after which the accumulation starts afresh.
// Pressed in the COGO menu it works on the saved work area and redraws the menu; pressed at a
// prompt of a COGO computation it writes into the running work area and the prompt goes on
// where it was.
#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/report.hpp"
#include "core/units.hpp"
#include "surv/cogo_math.hpp"
#include "surv/functions.hpp"

namespace qv::surv {

namespace {

void area_report(Context& ctx) {
  core::Job& job = ctx.job;
  const AreaFigures f = area_figures(job.area, job.unit);
  job.area = f.square;
  const std::string text = core::area_line(job.unit, f.square, f.large);
  core::result_line(ctx, text, 12);
  core::print_block(ctx, {"", std::string(17, ' ') + text, ""}, core::kBlockThreshold);
  job.area = 0.0;
}

}  // namespace

void area(Context& ctx) {
  core::Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  const bool from_menu = ctx.job.mode_name == core::kIdleMode;
  if (from_menu) {
    core::RestoreScreen(ctx, core::Buffer::Frame);
    ctx.clear_row(core::kPromptRow);
  }
  area_report(ctx);
  if (from_menu) {
    core::SaveScreen(ctx, core::Buffer::Frame);
    core::redraw_menu(ctx);
  }
  s.locate(row, col);
}

}  // namespace qv::surv
