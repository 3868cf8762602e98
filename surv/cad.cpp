// File F3, F4 and F5: the Generic CADD batch file merged and saved, the DXF file saved. The
// file texts are made by surv/cadfile; here are the prompts and the disk.
#include <optional>
#include <string>

#include "core/entry.hpp"
#include "core/filedialog.hpp"
#include "core/frame.hpp"
#include "core/freeformat.hpp"
#include "core/library.hpp"
#include "core/steps.hpp"
#include "surv/cadfile.hpp"
#include "surv/functions.hpp"

namespace qv::surv {

using core::Answer;
using core::Job;

namespace {

constexpr std::string_view kCadd = ".TXT";
constexpr std::string_view kDxf = ".DXF";
constexpr std::string_view kLevel3 = "C:\\LEVEL3\\";
constexpr std::string_view kAcad = "C:\\ACAD\\";
constexpr std::string_view kNoPlacedPoints = "NO POINTS IN THIS CADD FILE, PRESS A KEY TO CONTINUE";

// DXF files go to the AutoCAD directory when the CAD directory is Generic CADD's own.
std::string dxf_directory(const Job& job) {
  return job.cad_dir == kLevel3 ? std::string(kAcad) : job.coord_dir;
}

// The text size, read with the point-number field: a whole number from 1. "+" and "0" name no
// size (0 would make every text invisible), so they beep and the size is asked again. nullopt
// for Esc.
std::optional<std::string> text_size(Context& ctx, std::string_view prompt) {
  const Answer a = core::checked_answer(
      ctx,
      {.prompt = prompt,
       .reading = core::Reading::PointNumber,
       .fresh_row = true,
       .messages = core::Messages::Kept},
      [](const Answer& typed) {
        return typed.is("+") || typed.is("0") || typed.text.empty() ? core::Verdict::beep()
                                                                    : core::Verdict::fine();
      });
  if (a.esc) return std::nullopt;
  return a.text;
}

// The screen kept in the overlay buffer while the directory listing is up, and put back however
// the command ends. The plot saves its own screen there, so it is off meanwhile (help is off for
// the whole merge).
class Overlay {
 public:
  explicit Overlay(Context& ctx) : ctx_(ctx), plot_off_(ctx.keys, core::kAltG) {
    core::SaveScreen(ctx, core::Buffer::Overlay);
  }
  ~Overlay() { core::RestoreScreen(ctx_, core::Buffer::Overlay); }
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

 private:
  Context& ctx_;
  core::TrapOff plot_off_;
};

// The mode name is shown while the status line is drawn at the start; later redraws show the
// idle name.
void mode_shown_once(Job& job) {
  job.mode_name = std::string(core::kIdleMode);
}

bool starts_with_g(std::string_view name) {
  return !name.empty() && (name[0] == 'G' || name[0] == 'g');
}

// File F4: the Generic CADD batch file, with its text size.
class GcadSave {
 public:
  enum class Step { Size, Confirm, Name, Write, Done };

  explicit GcadSave(Context& ctx) : ctx_(ctx), job_(ctx.job), files_(ctx.dev.files) {}

  core::Go text_size_prompt() {
    const auto typed = text_size(ctx_, "Enter CADD Text Size: ");
    if (!typed) return core::leave();
    size_ = *typed;
    return core::next();
  }

  core::Go confirm() {
    ctx_.clear_row(core::kHintRow);
    if (job_.file_name.empty()) return core::next();
    ctx_.clear_row(core::kPromptRow);
    ctx_.print_at(core::kPromptRow, 1, "Save CADD file named " + job_.file_name + " (Y/N)?  ");
    const Answer a = ctx_.in.read_yes_no();
    // Esc steps back to the size, as at every other prompt.
    if (a.esc) return core::back();
    if (!a.is("Y")) return core::next();
    path_ = files_.path(job_.cad_dir, job_.file_name + std::string(kCadd));
    return core::to(Step::Write);
  }

  core::Go name() {
    const auto name = core::ask_file_name(ctx_);
    if (!name) return core::to(Step::Size);
    job_.file_name = *name;
    path_ = files_.path(job_.cad_dir, job_.file_name + std::string(kCadd));
    if (files_.exists(path_) && !core::overwrite_file_ok(ctx_)) return core::again();
    return core::next();
  }

  core::Go write() {
    ctx_.clear_row(core::kMessageRow);
    ctx_.clear_row(core::kPromptRow);
    ctx_.print_at(core::kPromptRow, 1, "SAVING GENERIC CADD BATCH FILE");
    if (!core::write_file(ctx_, path_, gcad_text(job_, size_))) return core::to(Step::Name);
    core::print_save_note(
        ctx_, "      SAVED GENERIC CADD BATCH FILE NAMED " + job_.file_name + std::string(kCadd));
    return core::finish();
  }

 private:
  Context& ctx_;
  Job& job_;
  core::FileSystem& files_;
  std::string size_;
  std::string path_;
};

// File F5: the DXF file, with what it sends and the layer name tag.
class DxfSave {
 public:
  enum class Step { Points, Size, Lines, Tag, Confirm, Name, Write, Done };

  explicit DxfSave(Context& ctx)
      : ctx_(ctx), job_(ctx.job), files_(ctx.dev.files), dir_(dxf_directory(ctx.job)) {
    options_.tag = "-" + job_.file_name;
  }

  core::Go points();
  core::Go text_size_prompt();
  core::Go lines();
  core::Go tag();
  core::Go confirm();
  core::Go name();
  core::Go write();

 private:
  Context& ctx_;
  Job& job_;
  core::FileSystem& files_;
  const std::string dir_;
  DxfOptions options_;
  std::string path_;
};

core::Go DxfSave::points() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.print_at(core::kPromptRow, 1, "Send points, #'s, elev, desc (Y/N)?  ");
  const Answer a = ctx_.in.read_yes_no();
  if (a.esc) return core::leave();
  options_.points = a.is("Y");
  return options_.points ? core::next() : core::to(Step::Lines);
}

core::Go DxfSave::text_size_prompt() {
  // Typed in millimetres in a job in metres, and the prompt says so.
  const bool metres = job_.unit == core::Unit::Metre;
  const auto typed = text_size(ctx_, metres ? "Enter Text Size (mm): " : "Enter Text Size: ");
  if (!typed) return core::back();
  options_.size = std::stod(*typed);
  options_.unit = job_.unit;
  return core::next();
}

core::Go DxfSave::lines() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.print_at(core::kPromptRow, 1, "Send lines and curves (Y/N)?  ");
  const Answer a = ctx_.in.read_yes_no();
  if (a.esc) return core::to(Step::Points);
  options_.lines = a.is("Y");
  if (job_.tic_count > 0) {
    ctx_.clear_row(core::kPromptRow);
    ctx_.print_at(core::kPromptRow, 1, "Contour tics will be sent");
    ctx_.dev.console.pause(ctx_.screen, 800);
  }
  return core::next();
}

core::Go DxfSave::tag() {
  ctx_.clear_row(core::kPromptRow);
  ctx_.print_at(core::kPromptRow, 1, "Layer name tag (" + options_.tag + "):");
  const Answer a = ctx_.in.read_text(8, {.blank_first = true, .empty_ok = true});
  // "Q" typed is the quit answer of every field, as Esc is.
  if (a.esc || a.text == "Q") return core::back();
  // Enter keeps the tag; a blank typed first leaves the layer names without one.
  if (!a.empty) options_.tag = a.text;
  ctx_.screen.blank(core::kPromptRow, 15, 22);
  ctx_.print_at(core::kPromptRow, 15, ": " + options_.tag);
  return core::next();
}

core::Go DxfSave::confirm() {
  if (job_.file_name.empty()) return core::next();
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kHintRow, 1, "Save DXF file named " + job_.file_name + " (Y/N)?  ");
  const Answer a = ctx_.in.read_yes_no();
  if (a.esc) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  if (!a.is("Y")) return core::next();
  path_ = files_.path(dir_, job_.file_name + std::string(kDxf));
  return core::to(Step::Write);
}

core::Go DxfSave::name() {
  const auto name = core::ask_file_name(ctx_, {.row = core::kHintRow});
  if (!name) {
    ctx_.clear_row(core::kHintRow);
    return core::to(Step::Tag);
  }
  job_.file_name = *name;
  path_ = files_.path(dir_, job_.file_name + std::string(kDxf));
  if (files_.exists(path_) && !core::overwrite_file_ok(ctx_)) return core::again();
  return core::next();
}

core::Go DxfSave::write() {
  ctx_.print_at(core::kLastPromptRow, 1, "SAVING DXF FILE");
  if (!core::write_file(ctx_, path_, dxf_text(job_, options_))) {
    ctx_.clear_row(core::kLastPromptRow);
    return core::to(Step::Name);
  }
  core::print_save_note(ctx_, "      SAVED DXF FILE NAMED " + job_.file_name + std::string(kDxf));
  for (int row = core::kMessageRow; row <= core::kLastPromptRow; ++row)
    ctx_.clear_row(row);
  return core::finish();
}

// File F3: a Generic CADD batch file chosen from the listing, its points placed in the table.
core::TakeStep take_gcad(Context& ctx, const std::string& name, const std::string& bytes) {
  Job& job = ctx.job;
  core::print_load_note(ctx, "      LOADING CADD BATCH FILE NAMED " + name + std::string(kCadd),
                        60);
  const std::vector<PlacedPoint> placed = read_placements(bytes, job.maxpt);
  for (const PlacedPoint& p : placed) {
    job.put(p.point, {p.northing, p.easting});
  }
  // A merge that gave nothing would pass for done.
  if (placed.empty())
    core::message_and_key(ctx,
                          core::ItemReader(bytes).at_end() ? core::kFileIsEmpty : kNoPlacedPoints);
  job.file_name.erase(0, 1);
  return core::TakeStep::Taken;
}

}  // namespace

void save_gcad(Context& ctx) {
  core::FunctionFrame frame(ctx, "SAVE CADD FILE");
  mode_shown_once(ctx.job);
  using Step = GcadSave::Step;
  GcadSave save(ctx);
  core::run_steps(Step::Size, [&](Step step) {
    switch (step) {
      case Step::Size:
        return save.text_size_prompt();
      case Step::Confirm:
        return save.confirm();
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

void save_dxf(Context& ctx) {
  core::FunctionFrame frame(ctx, "SAVE DXF FILE");
  mode_shown_once(ctx.job);
  using Step = DxfSave::Step;
  DxfSave save(ctx);
  core::run_steps(Step::Points, [&](Step step) {
    switch (step) {
      case Step::Points:
        return save.points();
      case Step::Size:
        return save.text_size_prompt();
      case Step::Lines:
        return save.lines();
      case Step::Tag:
        return save.tag();
      case Step::Confirm:
        return save.confirm();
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

void merge_gcad(Context& ctx) {
  core::FunctionFrame frame(ctx, "MERGE CAD FILE");
  Job& job = ctx.job;
  mode_shown_once(job);
  const int occupied = job.occupied;
  const core::TrapOff help_off(ctx.keys, core::kAltH);
  if (occupied != 0) {
    ctx.keys.beep();
    ctx.clear_row(core::kPromptRow);
    ctx.print_at(core::kPromptRow, 1, "EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)?  ");
    const bool yes = ctx.in.read_yes_no().is("Y");
    if (!yes) {
      ctx.clear_row(core::kPromptRow);
      return;
    }
  }
  ctx.clear_row(core::kPromptRow);
  const Overlay overlay(ctx);
  const core::LoadDialog dialog{
      .dir = job.cad_dir,
      .pattern = "G*.TXT",
      .none = "NO GCADD FILES ARE PRESENT",
      .extension = kCadd,
      .loading = "LOADING CADD BATCH FILE",
      // A missing file: the name is asked again under the listing; a disk error lists again.
      .relist_on_failure = true,
      .accept = starts_with_g,
  };
  const core::LoadOutcome outcome =
      core::run_load_dialog(ctx, dialog, [&ctx](const std::string& name, const std::string& bytes) {
        return take_gcad(ctx, name, bytes);
      });
  // Esc at the name leaves at once; an ended listing or a load puts the occupied point back.
  if (outcome != core::LoadOutcome::Abandoned) job.occupied = occupied;
}

}  // namespace qv::surv
