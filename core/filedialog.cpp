#include "core/filedialog.hpp"

#include <algorithm>

#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"
#include "core/text.hpp"

namespace qv::core {

namespace {

// Messages stay left of the status line.
constexpr std::size_t kMessageWidth = 59;

void show_message(Context& ctx, std::string_view text) {
  ctx.clear_row(kMessageRow);
  ctx.message(text.substr(0, kMessageWidth));
}

Key wait_key(Context& ctx) {
  return ctx.dev.console.read_key(ctx.screen);
}

// Five columns of 16 in rows 2-19.
constexpr int kColumns = 5;
constexpr int kColumnWidth = 16;
constexpr int kFirstRow = 2;
constexpr int kLastRow = 19;

// Sets the mode name for a dialogue and puts the one before back however it ends.
class ModeName {
 public:
  ModeName(Context& ctx, std::string_view mode) : ctx_(ctx), before_(ctx.job.mode_name) {
    set_mode(ctx, mode);
  }
  ~ModeName() { set_mode(ctx_, before_); }
  ModeName(const ModeName&) = delete;
  ModeName& operator=(const ModeName&) = delete;

 private:
  Context& ctx_;
  std::string before_;
};

}  // namespace

bool valid_file_name(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u == 127) return false;
    if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}

std::optional<std::string> ask_file_name(Context& ctx, const NamePrompt& prompt) {
  for (;;) {
    ctx.clear_row(prompt.row);
    ctx.print_at(prompt.row, 1, kEnterFileName);
    const Answer a = FieldInput(ctx, prompt.length);
    if (a.esc || a.text == "Q") return std::nullopt;
    if (valid_file_name(a.text)) return a.text;
    show_message(ctx, kBadFileName);
    wait_key(ctx);
    ctx.clear_row(kMessageRow);
  }
}

bool confirm_name(Context& ctx, std::string_view question, std::string_view name, int row) {
  ctx.clear_row(row);
  ctx.print_at(row, 1, std::string(question) + std::string(name) + " (Y/N)?  ");
  return ctx.in.read_yes_no().is("Y");
}

bool overwrite_file_ok(Context& ctx) {
  show_message(ctx, kFileExists);
  const bool yes = ctx.in.read_yes_no().is("Y");
  ctx.clear_row(kMessageRow);
  return yes;
}

std::string file_error_text(const FileStatus& status, std::string_view name) {
  switch (status.error) {
    case FileError::NotFound:
      return std::string(name) + std::string(kDoesNotExist);
    case FileError::NotReady:
      return std::string(kDiskNotReady);
    case FileError::DiskFull:
      return std::string(kDiskFull);
    case FileError::Denied:
      return std::string(kAccessDenied);
    case FileError::BadName:
      return std::string(kBadFileName);
    case FileError::None:
    case FileError::Other:
      break;
  }
  constexpr std::string_view kTail = ", PRESS A KEY TO CONTINUE";
  // Room for a whole reason such as "TOO MANY LEVELS OF SYMBOLIC LINKS".
  constexpr std::string_view kShortTail = ", PRESS A KEY";
  if (status.detail.empty()) return "FILE ERROR" + std::string(kTail);
  constexpr std::string_view kLead = "FILE ERROR: ";
  const std::string why = upper(status.detail);
  const std::string head = std::string(kLead) + why;
  if (head.size() + kTail.size() <= kMessageWidth) return head + std::string(kTail);
  if (head.size() + kShortTail.size() <= kMessageWidth) return head + std::string(kShortTail);
  return std::string(kLead) + cut_at_word(why, kMessageWidth - kLead.size() - kTail.size()) +
         std::string(kTail);
}

Key report_file_error(Context& ctx, const FileStatus& status, std::string_view name) {
  show_message(ctx, file_error_text(status, name));
  if (status.error == FileError::NotFound) return Key{};
  const Key k = wait_key(ctx);
  ctx.clear_row(kMessageRow);
  return k;
}

FileRead read_file(Context& ctx, const std::string& path, std::string_view name) {
  FileRead r = ctx.dev.files.read(path);
  if (!r.status.ok()) report_file_error(ctx, r.status, name);
  return r;
}

bool write_file(Context& ctx, const std::string& path, std::string_view bytes) {
  const FileStatus st = ctx.dev.files.write(path, bytes);
  if (st.ok()) return true;
  report_file_error(ctx, st, path);
  return false;
}

std::string listed_name(std::string_view name) {
  std::string shown;
  const std::size_t dot = name.find('.');
  const bool dos_form = dot != std::string_view::npos && dot >= 1 && dot <= 8 &&
                        name.size() - dot - 1 <= 3 &&
                        name.find('.', dot + 1) == std::string_view::npos;
  if (dos_form) {
    shown = std::string(name.substr(0, dot));
    shown.resize(8, ' ');
    shown += name.substr(dot);
  } else {
    shown = std::string(name.substr(0, kColumnWidth - 1));
  }
  // Host names may hold bytes the screen would show as other glyphs.
  for (char& c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u >= 127) c = '?';
  }
  return shown;
}

void show_directory(Context& ctx, std::string_view dir, const std::vector<std::string>& names) {
  ctx.screen.clear();
  if (!dir.empty()) ctx.print_at(1, 1, "Directory of " + std::string(dir));
  const std::size_t room = static_cast<std::size_t>((kLastRow - kFirstRow + 1) * kColumns);
  const std::size_t shown = std::min(names.size(), room);
  for (std::size_t i = 0; i < shown; ++i) {
    const int row = kFirstRow + static_cast<int>(i) / kColumns;
    const int col = 1 + static_cast<int>(i) % kColumns * kColumnWidth;
    ctx.print_at(row, col, listed_name(names[i]));
  }
  const int summary_row = kFirstRow + static_cast<int>((shown + kColumns - 1) / kColumns);
  std::string summary = Template("#########").widen(static_cast<double>(names.size())) + " File(s)";
  if (const auto free = ctx.dev.files.free_space(dir))
    summary += Template(" ###,###,###,###").widen(static_cast<double>(*free)) + " bytes free";
  ctx.print_at(summary_row, 1, summary);
}

ListStep list_directory(Context& ctx, std::string_view dir, std::string_view pattern,
                        std::string_view none) {
  for (;;) {
    const Listing l = ctx.dev.files.listing(dir, pattern);
    if (!l.status.ok()) {
      ctx.screen.clear();
      status_line(ctx);
      const Key k = report_file_error(ctx, l.status, dir);
      if (l.status.error == FileError::NotReady && k.kind != Key::Kind::Esc) continue;
      return ListStep::Ended;
    }
    show_directory(ctx, dir, l.names);
    status_line(ctx);
    if (!l.names.empty()) return ListStep::Listed;
    show_message(ctx, none);
    ctx.clear_row(kPromptRow);
    ctx.print_at(kPromptRow, 1, kPressAKey);
    wait_key(ctx);
    return ListStep::Ended;
  }
}

void print_save_note(Context& ctx, std::string_view text, int threshold, std::string_view retry) {
  Job& job = ctx.job;
  if (!job.printer_on) return;
  while (!printer_try_line(ctx, "")) {
    show_message(ctx, retry.empty() ? ctx.dialect.printer_retry : retry);
    const Key k = wait_key(ctx);
    ctx.clear_row(kMessageRow);
    if (k.kind == Key::Kind::Esc) {
      // No printer to be had: the file is saved, the report stops here.
      job.printer_on = false;
      status_line(ctx);
      return;
    }
  }
  if (job.printer_lines > threshold) new_page(ctx);
  printer_write_line(ctx, text);
  printer_write_line(ctx, "");
  job.printer_lines += 3;
}

void print_load_note(Context& ctx, std::string_view text, int threshold) {
  print_block(ctx, {"", text, ""}, threshold);
}

SaveOutcome run_save_dialog(Context& ctx, const SaveDialog& dialog,
                            const std::function<std::string(const Job&)>& text) {
  Job& job = ctx.job;
  FileSystem& files = ctx.dev.files;
  const ModeName mode(ctx, dialog.mode);
  const std::string ext(dialog.extension);
  bool ask = job.file_name.empty() || !confirm_name(ctx, dialog.question, job.file_name);
  for (;;) {
    std::string path;
    if (ask) {
      const auto name = ask_file_name(ctx);
      if (!name) return SaveOutcome::Abandoned;
      job.file_name = *name;
      if (dialog.named_file) job.named_file.reset();
      path = files.path(dialog.dir, job.file_name + ext);
      if (files.exists(path) && !overwrite_file_ok(ctx)) continue;
    } else if (dialog.named_file && job.named_file && job.named_file->name == job.file_name) {
      path = job.named_file->path;
    } else {
      path = files.path(dialog.dir, job.file_name + ext);
    }
    ask = true;  // after a failed write the name is asked afresh
    ctx.clear_row(kMessageRow);
    ctx.clear_row(kPromptRow);
    ctx.print_at(kPromptRow, 1, dialog.saving);
    if (!write_file(ctx, path, text(job))) continue;
    print_save_note(
        ctx,
        std::string(dialog.note) + job.file_name + (dialog.note_extension ? ext : std::string()),
        60, dialog.printer_retry);
    return SaveOutcome::Saved;
  }
}

LoadOutcome run_load_dialog(
    Context& ctx, const LoadDialog& dialog,
    const std::function<TakeStep(const std::string& name, const std::string& bytes)>& take) {
  Job& job = ctx.job;
  for (;;) {
    if (list_directory(ctx, dialog.dir, dialog.pattern, dialog.none) == ListStep::Ended)
      return LoadOutcome::Unlisted;
    for (;;) {
      const std::optional<std::string> name = ask_file_name(ctx, dialog.prompt);
      if (!name) return LoadOutcome::Abandoned;
      if (dialog.accept && !dialog.accept(*name)) {
        ctx.keys.beep();
        continue;
      }
      job.file_name = *name;
      if (dialog.named_file) job.named_file.reset();
      const std::string dir = dialog.dir_for ? dialog.dir_for(*name) : std::string(dialog.dir);
      const std::string shown = dialog.missing_with_dir ? dir + *name : *name;
      const FileRead file =
          read_file(ctx, ctx.dev.files.path(dir, *name + std::string(dialog.extension)), shown);
      if (!file.status.ok()) {
        const bool relist = file.status.error == FileError::NotReady ||
                            (dialog.relist_on_failure && file.status.error != FileError::NotFound);
        if (relist) break;
        continue;
      }
      ctx.clear_row(kMessageRow);
      ctx.clear_row(kPromptRow);
      ctx.print_at(kPromptRow, 1, dialog.loading);
      if (take(*name, file.bytes) == TakeStep::Taken) return LoadOutcome::Loaded;
    }
  }
}

}  // namespace qv::core
