// A job written by a command into a coordinate file that may be there already: refused, merged
// into the job the file holds, or put in its place; the file that was there is first copied
// beside it under a name no file has ("JOB.BAK", then "JOB.B01" ... "JOB.B99", as a loaded
// recovery file is kept), so that nothing the user had is ever written over.
//
// The merge rule: every point of the incoming job takes its northing and easting into the job
// of the file; a point the file holds keeps its elevation and description there, a point new to
// it takes those of the incoming job. Every other point, the line list and the curve table of
// the file stay as they are; the incoming job's lines and curves are not taken (as File F2's
// merge takes none).
#pragma once

#include <string>
#include <variant>

#include "core/files.hpp"
#include "core/job.hpp"

namespace qv::core {

// What a command does with a coordinate file that is there already.
enum class Existing { Refuse, Merge, Replace };

// The merge rule above, on jobs in memory.
void merge_points(const Job& incoming, Job& into);

// What writing into the file will do, worked out before anything is written.
struct CoordUpdate {
  std::string path;  // the coordinate file
  std::string text;  // what it will hold
  // The file there now (its bytes go to `backup`); false for a new file.
  bool existed = false;
  Existing done = Existing::Replace;  // Merge or Replace; Replace for a new file
  std::string old_bytes;
  std::string backup;  // host path beside `path`, free when planned
  // Records of the old file a merge could not read (they stay in the backup only).
  int skipped = 0;
  int first_skipped_line = 0;
};

enum class UpdateRefusal {
  Exists,             // the file is there and neither merge nor replace was asked for
  Unreadable,         // the file there cannot be read (`status` says why)
  NotCoordinateFile,  // a merge into a file that holds nothing a coordinate file holds
  NoBackupName,       // every backup name from .BAK to .B99 is taken
};
struct UpdateRefused {
  UpdateRefusal why = UpdateRefusal::Exists;
  FileStatus status;
};

// Reads the file at `path` (a host path) when it is there and works out the update under
// `rule`. Nothing is written.
std::variant<CoordUpdate, UpdateRefused> plan_update(FileSystem& files, const std::string& path,
                                                     const Job& incoming, Existing rule);

struct UpdateWritten {
  FileStatus status;
  std::string failed_path;  // the file that could not be written, when status is not ok
  std::string backup;       // where the old file was kept (empty for a new file)
};
// Writes the backup (never over a file) and then the coordinate file. A backup name taken since
// the plan (by the command's own report, or another program) gives way to the next free one.
// When the coordinate file cannot be written the backup is taken away again, so that a failed
// command leaves the folder as it was.
UpdateWritten write_update(FileSystem& files, const CoordUpdate& update);

}  // namespace qv::core
