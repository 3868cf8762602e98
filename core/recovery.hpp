// Recovery files: when a run is ended by a signal (the terminal hung up, SIGTERM) or by a fault,
// the job in memory is written in the coordinate-file format next to the job files, under a
// name no file has yet: "QV-RECOV.QVC", then "QV-RECO1.QVC" ... "QV-REC10.QVC" ... up to
// "QV-RE999.QVC", each new one numbered after the highest there; in the working directory when
// the coordinate directory cannot be written. The names have 8 characters, so File F1 loads
// them like any coordinate file.
//
// At every first start of QV-SURV the recovery files of the coordinate directory and of the
// working directory are looked for. At a terminal row 21 says where the newest is and row 22
// offers to load it (Y) or leave it (N, Esc); a loaded file is renamed "QV-RECOV.BAK" (or
// "QV-RECOV.B01" ...), so the offer does not come back. A headless run says where they are on
// its standard error and takes no key of its script.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.hpp"
#include "core/files.hpp"
#include "core/job.hpp"

namespace qv::core {

// The name of recovery file n (0 is "QV-RECOV.QVC"); n runs 0..999.
std::string recovery_name(int n);
// The number of a recovery file's name (any case), or nullopt for other names.
std::optional<int> recovery_number(std::string_view name);

// The name of a recovery file's journal: the same name ending ".QVJ" (core/autosave.hpp).
std::string journal_name(std::string_view copy_name);

// Whether the job holds anything a recovery file would keep.
bool worth_recovering(const Job& job);

struct RecoveryFile {
  std::string dir;  // DOS directory string
  std::string name;
  bool working_dir = false;  // in the working directory, the coordinate directory being another
  bool operator==(const RecoveryFile&) const = default;
};

struct Recovery {
  bool written = false;
  std::string path;   // host path of the file written
  RecoveryFile file;  // the same, as directory and name
  FileStatus status;  // why nothing was written, when something was to be
  // Written in the working directory because the coordinate directory refused it (`refused`).
  bool working_dir = false;
  FileStatus refused;
};
// Writes the job into the coordinate directory, or the working directory when that fails.
// Nothing is written for a job with nothing in it. `own`, the file this run wrote before, is
// written over where it stands in the directory tried; elsewhere a new name is taken.
Recovery write_recovery_file(const Job& job, FileSystem& files, const RecoveryFile* own = nullptr);

// The recovery files of a directory, in the order of their numbers.
std::vector<std::string> recovery_files(FileSystem& files, std::string_view dir);
// The recovery files of the coordinate directory, then those of the working directory when that
// is another; each in the order of their numbers. Those a running program holds (its crash-safe
// copy) are left out.
std::vector<RecoveryFile> find_recovery_files(FileSystem& files, std::string_view coord_dir);
// The one offered: the newest of the coordinate directory, else of the working directory.
const RecoveryFile& offered_recovery(const std::vector<RecoveryFile>& found);
// The row-21 notice for them, saying where the one offered is ("" when there are none).
std::string recovery_notice(const std::vector<RecoveryFile>& found);
// The name a loaded recovery file takes: "QV-RECOV.BAK", else the first free of "QV-RECOV.B01"
// ... "QV-RECOV.B99"; nullopt when none is free.
std::optional<std::string> aside_name(FileSystem& files, std::string_view dir,
                                      std::string_view name);
// At a first start: the offer at a terminal, the notice on the standard error of a headless run.
void offer_recovery(Context& ctx);

}  // namespace qv::core
