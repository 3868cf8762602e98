// Balance F4: the field traverse held in the course list, run again and listed, for instance
// after it was loaded from a field file or edited.
#include "bal/field_lines.hpp"
#include "bal/run_dialog.hpp"
#include "core/frame.hpp"
#include "core/report.hpp"

namespace qv::bal {

void list_and_run(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "LIST & RUN    ");
  if (bal.courses.empty()) {
    refuse_and_wait(ctx, "RUN <F1> OR <F2> BEFORE LIST AND RUN");
    return;
  }
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, "Please wait while the current field traverse is run.");
  logged_line(ctx, "FIELD TRAVERSE", 3, core::kLineThreshold);
  rerun_traverse(ctx, bal);
}

}  // namespace qv::bal
