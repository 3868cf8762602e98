#include "surv/program.hpp"

#include <string>

#include "core/coordfile.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/recovery.hpp"
#include "core/report.hpp"
#include "core/text.hpp"

namespace qv::surv {

using core::Context;
using core::Job;

namespace {

// Five characters, so that the title box closes where its top line turns down.
constexpr std::string_view kVersion = QV_VERSION "    ";
static_assert(kVersion.substr(0, kVersionText.size()) == kVersionText);

bool has_switch(std::string_view tail, char c) {
  return core::upper(tail).find(c) != std::string::npos;
}

}  // namespace

Switches apply_switches(Job& job, std::string_view tail) {
  if (has_switch(tail, '2')) job.coord_dir = "C:\\QV-SURV\\FILES\\";
  if (has_switch(tail, 'A')) job.coord_dir = "A:";
  if (has_switch(tail, 'B')) job.coord_dir = "B:";
  job.cad_dir = job.coord_dir;
  if (has_switch(tail, '1')) job.cad_dir = "C:\\LEVEL3\\";
  job.plot_density = has_switch(tail, '9') ? 72 : 60;
  job.colour = has_switch(tail, 'E');
  // Only set, never cleared: --metric may have set the unit before the first start.
  if (has_switch(tail, 'M')) job.unit = core::Unit::Metre;
  return Switches{has_switch(tail, 'Z'), has_switch(tail, 'D'), has_switch(tail, 'P')};
}

void SurvProgram::title_box(Context& ctx) {
  core::Screen& s = ctx.screen;
  const int run = static_cast<int>(kProductTitle.size());
  std::string top = "\xc9" + std::string(17, '\xcd') + "\xd1" + std::string(run, '\xcd') + "\xbb";
  std::string bottom =
      "\xc8" + std::string(17, '\xcd') + "\xcf" + std::string(run, '\xcd') + "\xbc";
  s.print_at(2, 19, top);
  s.put(3, 19, 186);
  s.print_at(3, 21,
             std::string("QV-SURV v. ") + std::string(kVersion.substr(0, 5)) + "\xb3" +
                 std::string(kProductTitle) + "\xba");
  s.print_at(4, 19, bottom);
  ctx.dev.console.pause(s, 1500);
  for (int r = 2; r <= 18; ++r)
    s.blank(r, 13, 55);
}

void SurvProgram::open_named_job(Context& ctx) {
  if (!options_.job_file) return;
  Job& job = ctx.job;
  core::store_records(options_.job_records, job, core::ReadMode::Load);
  job.file_name = options_.job_file->name;
  job.named_file = options_.job_file;
  core::status_line(ctx);
  const core::CoordRecords& records = options_.job_records;
  if (records.skipped == 0) return;
  if (ctx.dev.console.interactive())
    core::message_and_key(ctx, core::skipped_text(records));
  else
    ctx.dev.console.say("qv-surv: " + options_.job_file->path + ": " +
                        std::to_string(records.skipped) + " records skipped, the first on line " +
                        std::to_string(records.first_skipped_line));
}

void SurvProgram::first_start(Context& ctx) {
  Job& job = ctx.job;
  job.initialised = true;
  const Switches sw = apply_switches(job, options_.tail);
  job.plot_size = 15.0f;
  job.tall_glyphs = job.colour;
  // Colour mode allows the plot without asking the display.
  job.graphics = job.colour ? false : ctx.dev.console.probe_graphics();
  ctx.ink(core::Ink::Normal);
  ctx.screen.clear();
  job.next_line = 1;
  job.lines_on = false;
  job.next_curve = 1;
  job.header_pending = true;
  job.mode_name = std::string(core::kIdleMode);
  job.printer_on = false;
  job.zenith_on = false;
  job.description_on = false;
  job.printer_lines = 0;
  job.saved_toggles = core::ReadKeyToggles(ctx);
  ctx.keys.function_keys(true);
  core::draw_frame(ctx);
  core::SaveScreen(ctx, core::Buffer::Frame);
  title_box(ctx);
  open_named_job(ctx);
  core::make_current(ctx, file_menu());
  if (sw.zenith) core::zenith_toggle(ctx);
  if (sw.description) core::description_toggle(ctx);
  if (sw.printer) core::printer_toggle(ctx);
  core::offer_recovery(ctx);
}

bool SurvProgram::quit(Context& ctx) {
  for (;;) {
    ctx.clear_row(core::kPromptRow);
    ctx.print_at(core::kPromptRow, 1, "QUITTING, ARE YOU SURE (Y/N)?  ");
    ctx.keys.tone();
    if (!ctx.in.read_yes_no().is("Y")) {
      ctx.job.letter = 'F';
      return false;
    }
    for (;;) {
      ctx.clear_row(core::kMessageRow);
      ctx.clear_row(core::kPromptRow);
      ctx.print_at(core::kPromptRow, 1, "Do you want to save QVC file (Y/N)?  ");
      const core::Answer a = ctx.in.read_yes_no();
      if (a.esc) break;  // back to the quit question
      if (a.is("Y") && core::save_coordinate_file(ctx) == core::SaveOutcome::Abandoned) continue;
      core::SetKeyToggles(ctx, ctx.job.saved_toggles);
      ctx.screen.set_attr(0x07);
      ctx.screen.clear();
      return true;
    }
  }
}

const core::Menu& SurvProgram::menu(core::MenuId id) {
  switch (id) {
    case core::MenuId::Cogo:
      return cogo_menu();
    case core::MenuId::Edit:
      return edit_menu();
    default:
      return file_menu();
  }
}

void SurvProgram::start(Context& ctx) {
  if (!ctx.job.initialised) first_start(ctx);
}

}  // namespace qv::surv
