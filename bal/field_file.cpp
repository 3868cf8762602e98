// Balance F2 and F3: the field traverse loaded from and saved to its field file (".FLD") in the
// coordinate directory, through the suite's file dialogue.
#include <string>

#include "bal/functions.hpp"
#include "core/filedialog.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/numfmt.hpp"

namespace qv::bal {

namespace {

constexpr std::string_view kExtension = ".FLD";

// Why a file that opened could not be taken; one key, and the name is asked again.
void report_damaged(Context& ctx, const FieldFileRead& r) {
  const std::string text = r.point_range
                               ? "POINT # ABOVE" + core::integer_text(ctx.job.maxpt) +
                                     "IN FIELD FILE, PRESS A KEY TO CONTINUE"
                               : "FIELD FILE DAMAGED AT LINE" + core::number_text(r.bad_line) +
                                     ", PRESS A KEY TO CONTINUE";
  ctx.clear_row(core::kMessageRow);
  core::message_and_key(ctx, text);
}

// A damaged file is reported and the name asked again.
core::TakeStep take_field_file_bytes(Context& ctx, BalState& bal, const std::string& name,
                                     const std::string& bytes) {
  core::Job& job = ctx.job;
  const FieldFileRead read = read_field_file(bytes, job.maxpt);
  if (!read.file) {
    report_damaged(ctx, read);
    return core::TakeStep::Again;
  }
  core::print_load_note(ctx, "      USING FIELD DATA FILE NAMED " + name + std::string(kExtension),
                        59);
  take_field_file(*read.file, bal.courses, job);
  // The closure of a traverse held before is not this one's: it is run before it is
  // balanced or adjusted.
  bal.no_run = true;
  bal.closure_dn = bal.closure_de = bal.misclosure = 0.0;
  return core::TakeStep::Taken;
}

}  // namespace

void load_field_file(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "LOAD FLD FILE ");
  const core::TrapOff help(ctx.keys, core::kAltH);
  if (ctx.job.occupied != 0) {
    ctx.keys.beep();
    ctx.clear_row(core::kPromptRow);
    ctx.print_at(core::kPromptRow, 1, "EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)?  ");
    const bool yes = ctx.in.read_yes_no().is("Y");
    ctx.clear_row(core::kPromptRow);
    if (!yes) return;
  }
  const core::TrapOff plot(ctx.keys, core::kAltG);
  core::SaveScreen(ctx, core::Buffer::Overlay);
  const core::LoadDialog dialog{
      .dir = ctx.job.coord_dir,
      .pattern = "*.FLD",
      .none = "NO FIELD DATA FILES ARE PRESENT",
      .extension = kExtension,
      .loading = "LOADING FIELD DATA FILE",
  };
  core::run_load_dialog(ctx, dialog, [&](const std::string& name, const std::string& bytes) {
    return take_field_file_bytes(ctx, bal, name, bytes);
  });
  core::RestoreScreen(ctx, core::Buffer::Overlay);
  ctx.clear_row(core::kMessageRow);
  ctx.clear_row(core::kPromptRow);
}

void save_field_file(Context& ctx, BalState& bal) {
  core::FunctionFrame frame(ctx, "SAVE FLD FILE ");
  // An empty list would only replace a saved traverse with nothing.
  if (bal.courses.empty()) {
    core::message_and_key(ctx, "NO FIELD TRAVERSE TO SAVE, PRESS A KEY TO CONTINUE");
    return;
  }
  const core::SaveDialog dialog{
      "SAVE FLD FILE ", "Save field file named ", ctx.job.coord_dir,
      kExtension,       "SAVING FIELD DATA FILE", "      SAVED FIELD DATA FILE NAMED ",
  };
  core::run_save_dialog(ctx, dialog,
                        [&bal](const core::Job& job) { return field_file_text(bal.courses, job); });
  ctx.clear_row(core::kMessageRow);
  ctx.clear_row(core::kPromptRow);
}

}  // namespace qv::bal
