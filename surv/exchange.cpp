// File F6 Import and F7 Export: the coordinate exchange file, named with its extension in a
// 12-character field. The file lies in the coordinate directory, except that with the CAD
// directory "C:\LEVEL3\" a name ending ".QVX" lies in "C:\ACAD\". The name typed becomes the
// current file name, cut to its base name when the command ends.

#include "core/filedialog.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/steps.hpp"
#include "core/text.hpp"
#include "surv/exchange_format.hpp"
#include "surv/functions.hpp"
#include "surv/session_guards.hpp"

namespace qv::surv {

namespace {

constexpr core::NamePrompt kNamePrompt{core::kPromptRow, 12};

bool ends_with_qvx(std::string_view name) {
  if (name.size() < 4) return false;
  return core::upper(name.substr(name.size() - 4)) == ".QVX";
}

std::string exchange_dir(const core::Job& job, std::string_view name) {
  if (job.cad_dir == "C:\\LEVEL3\\" && ends_with_qvx(name)) return "C:\\ACAD\\";
  return job.coord_dir;
}

// However the command ends, the current file name keeps only what stands before its first ".".
class BaseNameAtEnd {
 public:
  explicit BaseNameAtEnd(core::Job& job) : job_(job) {}
  ~BaseNameAtEnd() { job_.file_name = job_.file_name.substr(0, job_.file_name.find('.')); }
  BaseNameAtEnd(const BaseNameAtEnd&) = delete;
  BaseNameAtEnd& operator=(const BaseNameAtEnd&) = delete;

 private:
  core::Job& job_;
};

// File F6: what an import file holds joins the points; the occupied point stays where it was.
core::TakeStep take_import(Context& ctx, const std::string& name, const std::string& bytes) {
  core::Job& job = ctx.job;
  const int occupied = job.occupied;
  core::print_load_note(ctx, "      IMPORTING COORD FILE NAMED " + name);
  const ImportResult result = import_text(bytes, job);
  if (result.stop != ImportResult::Stop::None) {
    ctx.message(import_stop_text(result));
    ctx.clear_row(core::kPromptRow);
    ctx.print_at(core::kPromptRow, 1, core::kPressAKey);
    ctx.dev.console.read_key(ctx.screen);
  }
  job.occupied = occupied;
  return core::TakeStep::Taken;
}

// File F7: the name (unless the current one is confirmed), then the file written.
class Export {
 public:
  enum class Step { Name, Write, Done };

  explicit Export(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  // The current name is a base name: confirmed, the file is written under it as it stands.
  Step first_step() {
    if (job_.file_name.empty() || !core::confirm_name(ctx_, "Export file named ", job_.file_name))
      return Step::Name;
    path_ = ctx_.dev.files.path(job_.coord_dir, job_.file_name);
    return Step::Write;
  }

  core::Go name() {
    const auto name = core::ask_file_name(ctx_, kNamePrompt);
    if (!name) return core::leave();
    job_.file_name = *name;
    path_ = ctx_.dev.files.path(exchange_dir(job_, *name), *name);
    if (ctx_.dev.files.exists(path_) && !core::overwrite_file_ok(ctx_)) return core::again();
    return core::next();
  }

  core::Go write() {
    ctx_.clear_row(core::kMessageRow);
    ctx_.clear_row(core::kPromptRow);
    ctx_.print_at(core::kPromptRow, 1, "SAVING EXPORT FILE");
    if (!core::write_file(ctx_, path_, export_text(job_))) return core::to(Step::Name);
    core::print_save_note(ctx_, "      SAVED EXPORT FILE NAMED " + job_.file_name);
    return core::finish();
  }

 private:
  Context& ctx_;
  core::Job& job_;
  std::string path_;
};

}  // namespace

void import_coordinates(Context& ctx) {
  core::FunctionFrame frame(ctx, "IMPORT COORDS ");
  const core::TrapOff help(ctx.keys, core::kAltH);
  core::Job& job = ctx.job;
  if (job.occupied != 0) {
    ctx.keys.beep();
    ctx.clear_row(core::kPromptRow);
    ctx.print_at(core::kPromptRow, 1, "EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)?  ");
    if (!ctx.in.read_yes_no().is("Y")) return;
  }
  const BaseNameAtEnd base_name(job);
  ctx.clear_row(core::kPromptRow);
  const core::TrapOff plot(ctx.keys, core::kAltG);
  core::SaveScreen(ctx, core::Buffer::Overlay);
  const core::LoadDialog dialog{
      .dir = job.coord_dir,
      .pattern = "*.*",
      .none = "NO FILES ARE PRESENT",
      .loading = "LOADING IMPORT FILE",
      .prompt = kNamePrompt,
      .missing_with_dir = true,
      .dir_for = [&job](std::string_view name) { return exchange_dir(job, name); },
  };
  core::run_load_dialog(ctx, dialog, [&ctx](const std::string& name, const std::string& bytes) {
    return take_import(ctx, name, bytes);
  });
  core::RestoreScreen(ctx, core::Buffer::Overlay);
}

void export_coordinates(Context& ctx) {
  core::FunctionFrame frame(ctx, "EXPORT COORDS ");
  core::Job& job = ctx.job;
  // The mode name is shown while the status line is first drawn, and is idle from then on.
  job.mode_name = std::string(core::kIdleMode);
  const BaseNameAtEnd base_name(job);
  using Step = Export::Step;
  Export save(ctx);
  core::run_steps(save.first_step(), [&](Step step) {
    switch (step) {
      case Step::Name:
        return save.name();
      case Step::Write:
        return save.write();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace qv::surv
