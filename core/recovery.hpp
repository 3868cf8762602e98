// Recovery files: when a run is ended by a signal (the terminal hung up, SIGTERM) or by a fault,
// the job in memory is written in the coordinate-file format next to the job files, under a
// name no file has yet: "QV-RECOV.QVC", then "QV-RECO1.QVC" ... "QV-REC10.QVC" ... up to
// "QV-RE999.QVC", each new one numbered after the highest there. The names have 8 characters,
// so File F1 loads them like any coordinate file. At every first start of QV-SURV, while such a
// file lies in the coordinate directory, row 21 says so until a key is pressed; the file stays
// until the user removes it.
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

// Whether the job holds anything a recovery file would keep.
bool worth_recovering(const Job& job);

struct Recovery {
  bool written = false;
  std::string path;   // host path of the file written
  FileStatus status;  // why nothing was written, when something was to be
};
// Writes the job into the coordinate directory, or the working directory when that fails.
// Nothing is written for a job with nothing in it.
Recovery write_recovery_file(const Job& job, FileSystem& files);

// The recovery files of a directory, in the order of their numbers.
std::vector<std::string> recovery_files(FileSystem& files, std::string_view dir);
// The row-21 notice for them ("" when there are none).
std::string recovery_notice(const std::vector<std::string>& names);
// At a first start: the notice with the standard beep, one key, row 21 cleared.
void announce_recovery(Context& ctx);

}  // namespace qv::core
