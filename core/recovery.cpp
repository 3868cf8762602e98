#include "core/recovery.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "core/coordfile_format.hpp"
#include "core/filedialog.hpp"
#include "core/frame.hpp"
#include "core/journal.hpp"
#include "core/text.hpp"

namespace qv::core {

namespace {
constexpr int kLastRecovery = 999;
}  // namespace

std::string recovery_name(int n) {
  if (n <= 0) return "QV-RECOV.QVC";
  const std::string digits = std::to_string(n);
  return std::string("QV-RECOV").substr(0, 8 - digits.size()) + digits + ".QVC";
}

std::optional<int> recovery_number(std::string_view name) {
  if (name.size() != 12) return std::nullopt;
  const std::string u = upper(name);
  if (u.compare(0, 5, "QV-RE") != 0 || u.compare(8, 4, ".QVC") != 0) return std::nullopt;
  // The digits stand in place of the last letters of "COV".
  const std::string middle = u.substr(5, 3);
  const std::size_t first_digit = middle.find_first_of("0123456789");
  if (first_digit == std::string::npos)
    return middle == "COV" ? std::optional<int>(0) : std::nullopt;
  int n = 0;
  for (std::size_t i = first_digit; i < middle.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(middle[i]))) return std::nullopt;
    n = n * 10 + (middle[i] - '0');
  }
  // Also refuses leading zeros and letters other than those of "COV".
  if (n == 0 || recovery_name(n) != u) return std::nullopt;
  return n;
}

std::string journal_name(std::string_view copy_name) {
  const std::size_t dot = copy_name.rfind('.');
  return std::string(copy_name.substr(0, dot)) + ".QVJ";
}

bool worth_recovering(const Job& job) {
  for (int p = 1; p <= job.maxpt; ++p)
    if (job.stored(p)) return true;
  return job.next_line > 1 || job.next_curve > 1;
}

std::vector<std::string> recovery_files(FileSystem& files, std::string_view dir) {
  std::vector<std::pair<int, std::string>> found;
  for (const std::string& name : files.listing(dir, "QV-RE*.QVC").names)
    if (const auto n = recovery_number(name)) found.emplace_back(*n, name);
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [n, name] : found)
    names.push_back(std::move(name));
  return names;
}

Recovery write_recovery_file(const Job& job, FileSystem& files, const RecoveryFile* own) {
  Recovery out;
  if (!worth_recovering(job)) return out;
  const std::string text = coordinate_file_text(job);
  std::vector<std::string> dirs{job.coord_dir};
  if (!job.coord_dir.empty()) dirs.emplace_back("");
  for (const std::string& dir : dirs) {
    auto wrote = [&](const std::string& name) {
      out.written = true;
      out.file = {dir, name, dir != job.coord_dir};
      out.path = files.path(dir, name);
      out.working_dir = dir != job.coord_dir;
      return out;
    };
    if (own && own->dir == dir) {
      // The run's own file is written over: one file a run, whatever ended it.
      out.status = files.write(files.path(dir, own->name), text);
      if (out.status.ok()) return wrote(own->name);
      if (dir == job.coord_dir) out.refused = out.status;
      continue;
    }
    int next = 0;
    for (const std::string& name : recovery_files(files, dir))
      next = std::max(next, *recovery_number(name) + 1);
    out.status = {FileError::Other, "no recovery file name is free"};
    // Never over a file that is there, whoever named it, nor one another run takes meanwhile.
    for (; next <= kLastRecovery; ++next) {
      const std::string path = files.path(dir, recovery_name(next));
      if (files.exists(path)) continue;
      out.status = files.write_new(path, text);
      if (out.status.ok()) return wrote(recovery_name(next));
      if (out.status.error != FileError::Denied || !files.exists(path)) break;
    }
    if (dir == job.coord_dir) out.refused = out.status;
  }
  return out;
}

std::vector<RecoveryFile> find_recovery_files(FileSystem& files, std::string_view coord_dir) {
  std::vector<RecoveryFile> found;
  auto add = [&](std::string_view dir, bool working_dir) {
    for (std::string& name : recovery_files(files, dir)) {
      // The copy of a program running now is no job to recover.
      if (files.held(files.path(dir, name))) continue;
      found.push_back({std::string(dir), std::move(name), working_dir});
    }
  };
  add(coord_dir, false);
  if (!coord_dir.empty()) add("", true);
  return found;
}

const RecoveryFile& offered_recovery(const std::vector<RecoveryFile>& found) {
  const auto last_of_coord = std::find_if(found.rbegin(), found.rend(),
                                          [](const RecoveryFile& f) { return !f.working_dir; });
  return last_of_coord != found.rend() ? *last_of_coord : found.back();
}

std::string recovery_notice(const std::vector<RecoveryFile>& found) {
  if (found.empty()) return "";
  const RecoveryFile& f = offered_recovery(found);
  if (found.size() == 1)
    return "RECOVERY FILE " + f.name + (f.working_dir ? " IN THE WORKING DIRECTORY" : " FOUND");
  return std::to_string(found.size()) + " RECOVERY FILES, NEWEST " + f.name +
         (f.working_dir ? " (WORKING DIR.)" : "");
}

std::optional<std::string> aside_name(FileSystem& files, std::string_view dir,
                                      std::string_view name) {
  const std::string base(name.substr(0, name.find('.')));
  for (int n = 0; n <= 99; ++n) {
    const std::string ext = n == 0 ? ".BAK" : (n < 10 ? ".B0" : ".B") + std::to_string(n);
    if (!files.exists(files.path(dir, base + ext))) return base + ext;
  }
  return std::nullopt;
}

namespace {

constexpr std::string_view kLoadQuestion = "LOAD THE RECOVERED JOB (Y/N)?  ";

// Every trap off while the offer is made at a first start, and put back as it was after: the
// File menu's keys are bound already, and F1 must not start a load inside the question.
class AllTrapsOff {
 public:
  explicit AllTrapsOff(Keyboard& keys) : keys_(keys) {
    for (int t = 0; t < kTrapCount; ++t)
      was_[static_cast<std::size_t>(t)] = keys.enabled(t);
    keys.all(false);
  }
  ~AllTrapsOff() {
    for (int t = 0; t < kTrapCount; ++t)
      keys_.enable(t, was_[static_cast<std::size_t>(t)]);
  }
  AllTrapsOff(const AllTrapsOff&) = delete;
  AllTrapsOff& operator=(const AllTrapsOff&) = delete;

 private:
  Keyboard& keys_;
  std::array<bool, kTrapCount> was_{};
};

void load_recovered(Context& ctx, const RecoveryFile& f) {
  FileSystem& files = ctx.dev.files;
  const std::string path = files.path(f.dir, f.name);
  const FileRead file = read_file(ctx, path, f.name);
  if (!file.status.ok()) return;
  Job& job = ctx.job;
  const CoordRecords records = parse_coordinate_file(file.bytes, job.maxpt, ReadMode::Load);
  if (records.empty()) {
    message_and_key(ctx, "NOT A COORDINATE FILE, PRESS A KEY TO CONTINUE");
    return;
  }
  job.clear_tables();
  store_records(records, job, ReadMode::Load);
  // What the run changed after its last copy, from the journal beside it.
  const std::string journal = files.path(f.dir, journal_name(f.name));
  bool merged = true;
  if (files.exists(journal)) {
    const FileRead lines = files.read(journal);
    if (lines.status.ok() && replay_journal(lines.bytes, job).applied > 0)
      merged = files.write(path, coordinate_file_text(job)).ok();
    // Kept until the copy holds what it added, so that no change is lost to a failed write.
    if (merged) files.remove(journal);
  }
  status_line(ctx);
  if (records.skipped > 0) message_and_key(ctx, skipped_text(records));
  // Loaded, so it is no longer a job waiting to be recovered; kept under another name.
  const std::optional<std::string> aside = merged ? aside_name(files, f.dir, f.name) : std::nullopt;
  const bool moved = aside && files.rename(path, files.path(f.dir, *aside)).ok();
  message_and_key(ctx, moved ? "JOB LOADED, FILE RENAMED " + *aside + ", PRESS A KEY"
                             : "JOB LOADED, " + f.name + " NOT RENAMED, PRESS A KEY");
}

}  // namespace

void offer_recovery(Context& ctx) {
  const std::vector<RecoveryFile> found = find_recovery_files(ctx.dev.files, ctx.job.coord_dir);
  if (found.empty()) return;
  Console& console = ctx.dev.console;
  if (!console.interactive()) {
    for (const RecoveryFile& f : found)
      console.say("qv-surv: recovery file " + escaped(ctx.dev.files.path(f.dir, f.name)) +
                  (f.working_dir ? " (in the working directory)" : "") +
                  " is there from a run that was ended; it is not loaded");
    return;
  }
  const AllTrapsOff off(ctx.keys);
  status_line(ctx);
  ctx.message(recovery_notice(found));
  ctx.clear_row(kPromptRow);
  ctx.print_at(kPromptRow, 1, kLoadQuestion);
  const bool load = ctx.in.read_yes_no().is("Y");
  ctx.clear_row(kMessageRow);
  ctx.clear_row(kPromptRow);
  if (load) load_recovered(ctx, offered_recovery(found));
}

}  // namespace qv::core
