// File F3, F4 and F5: the Generic CADD batch file merged and saved, the DXF file saved. The
// file texts are made by surv/cadfile; here are the prompts and the disk.
#include <optional>
#include <string>

#include "core/filedialog.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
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

// DXF files go to the AutoCAD directory when the CAD directory is Generic CADD's own.
std::string dxf_directory(const Job& job) {
  return job.cad_dir == kLevel3 ? std::string(kAcad) : job.coord_dir;
}

// The text size, read with the point-number field: a whole number from 1. "+" and "0" name no
// size (0 would make every text invisible), so they beep and the size is asked again. nullopt
// for Esc.
std::optional<std::string> text_size(Context& ctx, std::string_view prompt) {
  for (;;) {
    ctx.clear_row(22);
    ctx.print_at(22, 1, prompt);
    const Answer a = ctx.in.read_point_number();
    if (a.esc) return std::nullopt;
    if (a.text != "+" && a.text != "0" && !a.text.empty()) return a.text;
    ctx.keys.beep();
  }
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

}  // namespace

void save_gcad(Context& ctx) {
  core::FunctionFrame frame(ctx, "SAVE CADD FILE");
  Job& job = ctx.job;
  mode_shown_once(job);
  core::FileSystem& files = ctx.dev.files;
  enum class Step { Size, Confirm, Name, Write, Done };
  std::string size;
  std::string path;
  for (Step step = Step::Size; step != Step::Done;) {
    switch (step) {
      case Step::Size: {
        const auto typed = text_size(ctx, "Enter CADD Text Size: ");
        if (!typed) return;
        size = *typed;
        step = Step::Confirm;
        break;
      }
      case Step::Confirm: {
        ctx.clear_row(23);
        if (job.file_name.empty()) {
          step = Step::Name;
          break;
        }
        ctx.clear_row(22);
        ctx.print_at(22, 1, "Save CADD file named " + job.file_name + " (Y/N)?  ");
        const Answer a = ctx.in.read_yes_no();
        // Esc steps back to the size, as at every other prompt.
        if (a.esc) {
          step = Step::Size;
        } else if (a.is("Y")) {
          path = files.path(job.cad_dir, job.file_name + std::string(kCadd));
          step = Step::Write;
        } else {
          step = Step::Name;
        }
        break;
      }
      case Step::Name: {
        const auto name = core::ask_file_name(ctx);
        if (!name) {
          step = Step::Size;
          break;
        }
        job.file_name = *name;
        path = files.path(job.cad_dir, job.file_name + std::string(kCadd));
        if (files.exists(path) && !core::overwrite_file_ok(ctx)) break;
        step = Step::Write;
        break;
      }
      case Step::Write: {
        ctx.clear_row(21);
        ctx.clear_row(22);
        ctx.print_at(22, 1, "SAVING GENERIC CADD BATCH FILE");
        if (!core::write_file(ctx, path, gcad_text(job, size))) {
          step = Step::Name;
          break;
        }
        core::print_save_note(
            ctx, "      SAVED GENERIC CADD BATCH FILE NAMED " + job.file_name + std::string(kCadd));
        step = Step::Done;
        break;
      }
      case Step::Done:
        break;
    }
  }
}

void save_dxf(Context& ctx) {
  core::FunctionFrame frame(ctx, "SAVE DXF FILE");
  Job& job = ctx.job;
  mode_shown_once(job);
  core::FileSystem& files = ctx.dev.files;
  const std::string dir = dxf_directory(job);
  DxfOptions options;
  options.tag = "-" + job.file_name;
  std::string path;
  enum class Step { Points, Size, Lines, Tics, Tag, Confirm, Name, Write, Done };
  for (Step step = Step::Points; step != Step::Done;) {
    switch (step) {
      case Step::Points: {
        ctx.clear_row(22);
        ctx.print_at(22, 1, "Send points, #'s, elev, desc (Y/N)?  ");
        const Answer a = ctx.in.read_yes_no();
        if (a.esc) return;
        options.points = a.is("Y");
        step = options.points ? Step::Size : Step::Lines;
        break;
      }
      case Step::Size: {
        const auto typed = text_size(ctx, "Enter Text Size: ");
        if (!typed) {
          step = Step::Points;
          break;
        }
        options.size = std::stod(*typed);
        step = Step::Lines;
        break;
      }
      case Step::Lines: {
        ctx.clear_row(22);
        ctx.print_at(22, 1, "Send lines and curves (Y/N)?  ");
        const Answer a = ctx.in.read_yes_no();
        if (a.esc) {
          step = Step::Points;
          break;
        }
        options.lines = a.is("Y");
        step = Step::Tics;
        break;
      }
      case Step::Tics:
        if (job.tic_count > 0) {
          ctx.clear_row(22);
          ctx.print_at(22, 1, "Contour tics will be sent");
          ctx.dev.console.pause(ctx.screen, 800);
        }
        step = Step::Tag;
        break;
      case Step::Tag: {
        ctx.clear_row(22);
        ctx.print_at(22, 1, "Layer name tag (" + options.tag + "):");
        const Answer a = ctx.in.read_text(8, {.blank_first = true, .empty_ok = true});
        // "Q" typed is the quit answer of every field, as Esc is.
        if (a.esc || a.text == "Q") {
          step = Step::Lines;
          break;
        }
        // Enter keeps the tag; a blank typed first leaves the layer names without one.
        if (!a.empty) options.tag = a.text;
        ctx.screen.blank(22, 15, 22);
        ctx.print_at(22, 15, ": " + options.tag);
        step = Step::Confirm;
        break;
      }
      case Step::Confirm: {
        if (job.file_name.empty()) {
          step = Step::Name;
          break;
        }
        ctx.clear_row(23);
        ctx.print_at(23, 1, "Save DXF file named " + job.file_name + " (Y/N)?  ");
        const Answer a = ctx.in.read_yes_no();
        if (a.esc) {
          ctx.clear_row(23);
          step = Step::Tag;
        } else if (a.is("Y")) {
          path = files.path(dir, job.file_name + std::string(kDxf));
          step = Step::Write;
        } else {
          step = Step::Name;
        }
        break;
      }
      case Step::Name: {
        const auto name = core::ask_file_name(ctx, {.row = 23});
        if (!name) {
          ctx.clear_row(23);
          step = Step::Tag;
          break;
        }
        job.file_name = *name;
        path = files.path(dir, job.file_name + std::string(kDxf));
        if (files.exists(path) && !core::overwrite_file_ok(ctx)) break;
        step = Step::Write;
        break;
      }
      case Step::Write: {
        ctx.print_at(24, 1, "SAVING DXF FILE");
        if (!core::write_file(ctx, path, dxf_text(job, options))) {
          ctx.clear_row(24);
          step = Step::Name;
          break;
        }
        core::print_save_note(ctx,
                              "      SAVED DXF FILE NAMED " + job.file_name + std::string(kDxf));
        for (int row = 21; row <= 24; ++row)
          ctx.clear_row(row);
        step = Step::Done;
        break;
      }
      case Step::Done:
        break;
    }
  }
}

void merge_gcad(Context& ctx) {
  core::FunctionFrame frame(ctx, "MERGE CAD FILE");
  Job& job = ctx.job;
  mode_shown_once(job);
  const int occupied = job.occupied;
  const core::TrapOff help_off(ctx.keys, core::kAltH);
  if (occupied != 0) {
    ctx.keys.beep();
    ctx.clear_row(22);
    ctx.print_at(22, 1, "EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)?  ");
    const bool yes = ctx.in.read_yes_no().is("Y");
    if (!yes) {
      ctx.clear_row(22);
      return;
    }
  }
  ctx.clear_row(22);
  const Overlay overlay(ctx);
  const std::string dir = job.cad_dir;
  for (;;) {
    if (core::list_directory(ctx, dir, "G*.TXT", "NO GCADD FILES ARE PRESENT") ==
        core::ListStep::Ended)
      break;
    core::FileRead file;
    std::string name;
    for (;;) {
      const auto typed = core::ask_file_name(ctx);
      if (!typed) return;
      if (!starts_with_g(*typed)) {
        ctx.keys.beep();
        continue;
      }
      name = *typed;
      job.file_name = name;
      file = ctx.dev.files.read(ctx.dev.files.path(dir, name + std::string(kCadd)));
      if (file.status.ok()) break;
      core::report_file_error(ctx, file.status, name);
      // A missing file: the name is asked again under the listing; a disk error lists again.
      if (file.status.error != core::FileError::NotFound) break;
    }
    if (!file.status.ok()) continue;
    ctx.clear_row(21);
    ctx.clear_row(22);
    ctx.print_at(22, 1, "LOADING CADD BATCH FILE");
    core::print_load_note(ctx, "      LOADING CADD BATCH FILE NAMED " + name + std::string(kCadd),
                          60);
    for (const PlacedPoint& p : read_placements(file.bytes, job.maxpt)) {
      job.northing[p.point] = p.northing;
      job.easting[p.point] = p.easting;
    }
    job.file_name.erase(0, 1);
    break;
  }
  job.occupied = occupied;
}

}  // namespace qv::surv
