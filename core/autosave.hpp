// The crash-safe copy of the job, as editors keep swap files: after every pass of the main loop
// the tables a coordinate file keeps (points, elevations, descriptions, the line list and the
// curve table) are compared with those of the last pass; when a function changed them, a copy
// goes to a writer thread, which writes the newest copy into the run's own recovery file with
// the atomic save rules, at most once an interval. A kill at any moment leaves on disk the job
// as it stood at the end of a completed function, at most an interval and a write behind.
//
// The run's file is the first recovery name free when the job first holds something (taken so
// that two programs in one folder get one each), written over from then on; a run ended by a
// signal or a fault writes its last job there too, so the start-up offer finds the newest. A
// quit removes it, and so does a job emptied again. While the run goes on it holds the file, so
// that another program's start does not offer it; a kill lets it go.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/files.hpp"
#include "core/job.hpp"
#include "core/recovery.hpp"

namespace qv::core {

// Whether the two jobs' recovery files would be the same (the tables a coordinate file keeps,
// and the coordinate directory it goes to).
bool same_recovery(const Job& a, const Job& b);

class Autosave {
 public:
  enum class Writer {
    Thread,  // written by a thread of the autosave's own, off the key path
    Inline,  // written at once by the caller, interval ignored: for files kept in memory
  };
  // `files` is used from the writer thread: a backend safe to call from two threads at once.
  explicit Autosave(FileSystem& files, std::chrono::milliseconds interval = kInterval,
                    Writer writer = Writer::Thread);
  ~Autosave();  // stops the writer; a copy not written yet is dropped
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  static constexpr std::chrono::milliseconds kInterval{1000};

  // After a pass of the main loop: hands the job to the writer when it changed since the last.
  void check(const Job& job);
  // Waits until the newest copy handed over is on disk (or its write failed).
  void flush();
  // The run ends without a quit (a signal, a fault, the end of a key script): the writer is
  // stopped and the job as it is now written into the run's file (see write_recovery_file).
  Recovery write_now(const Job& job);
  // A quit: the writer is stopped and the run's file removed.
  void discard();

  // The run's recovery file, once one is written.
  std::optional<RecoveryFile> file() const;
  // How many copies have been written, and how the last write went.
  int written() const;
  FileStatus last_status() const;

 private:
  void run();
  void write(const Job& job);  // with mutex_ not held; on the writer's side
  void stop();

  FileSystem& files_;
  const std::chrono::milliseconds interval_;
  const Writer writer_;
  // On the caller's side only: the job as the last pass left it, and whether any was handed on.
  std::shared_ptr<const Job> seen_;
  bool handed_ = false;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a copy handed over, or the writer asked to stop
  std::condition_variable done_;  // a copy written
  std::shared_ptr<const Job> pending_;
  bool writing_ = false;
  bool stopping_ = false;
  std::optional<RecoveryFile> own_;
  std::unique_ptr<FileSystem::Hold> hold_;  // on own_, while the run goes on
  int written_ = 0;
  FileStatus status_;
  std::thread thread_;
};

}  // namespace qv::core
