#include "core/coordfile_update.hpp"

#include <cctype>
#include <optional>

#include "core/coordfile_format.hpp"
#include "core/recovery.hpp"

namespace qv::core {

void merge_points(const Job& incoming, Job& into) {
  for (int p = 1; p <= incoming.maxpt && p <= into.maxpt; ++p) {
    if (!incoming.stored(p)) continue;
    const auto i = static_cast<std::size_t>(p);
    if (!into.stored(p)) {
      into.elevation[i] = incoming.elevation[i];
      into.description[i] = incoming.description[i];
    }
    into.put(p, incoming.at(p));
  }
}

namespace {

// The folder part of a host path as the file system's directory string ("" for a bare name).
// A folder that starts like a drive ("b:x/") is made relative, so that it is not read as one.
std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return "";
  std::string dir = path.substr(0, slash + 1);
  if (dir.size() >= 2 && dir[1] == ':' && std::isalpha(static_cast<unsigned char>(dir[0])))
    dir = "./" + dir;
  return dir;
}

}  // namespace

std::variant<CoordUpdate, UpdateRefused> plan_update(FileSystem& files, const std::string& path,
                                                     const Job& incoming, Existing rule) {
  CoordUpdate u;
  u.path = path;
  if (!files.exists(path)) {
    u.text = coordinate_file_text(incoming);
    return u;
  }
  if (rule == Existing::Refuse) return UpdateRefused{UpdateRefusal::Exists, {}};
  const FileRead old = files.read(path);
  if (!old.status.ok()) return UpdateRefused{UpdateRefusal::Unreadable, old.status};
  u.existed = true;
  u.done = rule;
  u.old_bytes = old.bytes;
  if (rule == Existing::Merge) {
    Job job(incoming.maxpt);
    const CoordRecords records = parse_coordinate_file(old.bytes, job.maxpt, ReadMode::Load);
    if (records.empty() && records.skipped > 0)
      return UpdateRefused{UpdateRefusal::NotCoordinateFile, {}};
    store_records(records, job, ReadMode::Load);
    merge_points(incoming, job);
    u.text = coordinate_file_text(job);
    u.skipped = records.skipped;
    u.first_skipped_line = records.first_skipped_line;
  } else {
    u.text = coordinate_file_text(incoming);
  }
  const std::string dir = folder_of(path);
  const std::optional<std::string> aside = aside_name(files, dir, path.substr(path.rfind('/') + 1));
  if (!aside) return UpdateRefused{UpdateRefusal::NoBackupName, {}};
  u.backup = files.path(dir, *aside);
  return u;
}

UpdateWritten write_update(FileSystem& files, const CoordUpdate& update) {
  std::string backup;
  if (update.existed) {
    backup = update.backup;
    if (files.exists(backup)) {
      const std::string dir = folder_of(update.path);
      const std::optional<std::string> aside =
          aside_name(files, dir, update.path.substr(update.path.rfind('/') + 1));
      if (!aside) return {{FileError::Denied, "every backup name is taken"}, backup, {}};
      backup = files.path(dir, *aside);
    }
    const FileStatus kept = files.write_new(backup, update.old_bytes);
    if (!kept.ok()) return {kept, backup, {}};
  }
  const FileStatus saved = files.write(update.path, update.text);
  if (saved.ok()) return {{}, {}, backup};
  // The file stands as it was: its copy beside it would only pass for a change that was made.
  if (update.existed) files.remove(backup);
  return {saved, update.path, {}};
}

}  // namespace qv::core
