// File F9 Reset program and F10 DOS command.
#include "core/frame.hpp"
#include "core/library.hpp"
#include "surv/functions.hpp"
#include "surv/session_guards.hpp"

namespace qv::surv {

void reset_program(Context& ctx) {
  core::FunctionFrame frame(ctx, "RESET         ");
  core::Job& job = ctx.job;
  ctx.keys.beep();
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, "EXISTING COORDINATES WILL BE LOST, ARE YOU SURE (Y/N)?  ");
  if (!ctx.in.read_yes_no().is("Y")) return;
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, "RESETTING COORDINATES");
  // The last angle code is not among the values a reset clears.
  const int code = job.last_code;
  job.clear_tables();
  job.last_code = code;
  clear_plot_view(job);
  job.printer_lines = 64;  // the next printed line starts a new page
  job.file_name.clear();
  job.named_file.reset();
  job.zenith_on = false;
  job.description_on = false;
  job.lines_on = false;
  ctx.ink(core::Ink::Normal);
  ctx.screen.clear();
  core::draw_frame(ctx);
}  // the framing saves the new frame and shows the File menu

void dos_command(Context& ctx) {
  core::FunctionFrame frame(ctx, "DOS COMMAND   ");
  core::SaveScreen(ctx, core::Buffer::Overlay);
  ctx.keys.tone();
  ctx.clear_row(core::kMessageRow);
  ctx.print_at(core::kMessageRow, 1, "WARNING! USING \"COMMAND\" WITH DOS 2.xx IS UNPREDICTABLE.");
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kPromptRow, 1, "Do you have DOS 3.xx and/or wish to continue (Y/N)?  ");
  if (!ctx.in.read_yes_no().is("Y")) {
    core::RestoreScreen(ctx, core::Buffer::Overlay);
    return;
  }
  constexpr std::string_view kGreeting = "Type EXIT to return to QV-SURVEYOR";
  ctx.screen.clear();
  ctx.print_at(1, 1, kGreeting);
  core::Console& console = ctx.dev.console;
  // The terminal is the shell's until it ends; the greeting is written there too, as the
  // terminal may show its own screen while the program's is put away.
  console.suspend();
  const int status = ctx.dev.shell.run(kGreeting);
  console.resume();
  core::RestoreScreen(ctx, core::Buffer::Overlay);
  if (status < 0) core::message_and_key(ctx, "CANNOT START THE SHELL, PRESS A KEY TO CONTINUE");
}

}  // namespace qv::surv
