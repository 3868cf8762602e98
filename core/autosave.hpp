// The crash-safe copy of the job, as editors keep swap files, and its journal. Before every key
// is read the tables a coordinate file keeps (points, elevations, descriptions, the line list
// and the curve table) and the contour tics are compared with those of the last look; what
// changed is appended to the journal beside the copy (core/journal.hpp) at once, and the job
// goes to a writer thread, which writes the newest into the run's own recovery file with the
// atomic save rules, at most once an interval. A kill -9 at any moment leaves the copy and the
// journal, which replayed over it give the job as the last key before the kill left it: the
// system keeps what a killed program appended. The journal is not flushed to the disk, so a
// power cut may lose what changed since the copy last reached it (an interval and a write).
//
// The run's file is the first recovery name free when the job first holds something (taken so
// that two programs in one folder get one each), written at once then, and written over from
// then on; its journal is the same name ending ".QVJ", begun afresh whenever the copy holds
// everything it held. A run ended by a signal or a fault writes its last job there too, so
// the start-up offer finds the newest. A quit removes both, and so does a job emptied again.
// While the run goes on it holds the copy, so that another program's start does not offer it;
// a kill lets it go.
//
// When the copy or the journal cannot be written, news() says so once, and once again when
// both are written again.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/files.hpp"
#include "core/job.hpp"
#include "core/journal.hpp"
#include "core/recovery.hpp"

namespace qv::core {

// Whether the two jobs' recovery files would be the same (the tables a coordinate file keeps,
// and the coordinate directory it goes to).
bool same_recovery(const Job& a, const Job& b);

class Autosave {
 public:
  enum class Writer {
    Thread,  // copies written by a thread of the autosave's own, off the key path; a journal
    Inline,  // each copy written at once by the caller, interval ignored, no journal needed:
             // for files kept in memory
    Held,    // as Thread, but the copies wait for flush(), which writes the newest on the
             // caller's side: the journal with files kept in memory
  };
  // `files` is used from the writer thread: a backend safe to call from two threads at once.
  explicit Autosave(FileSystem& files, std::chrono::milliseconds interval = kInterval,
                    Writer writer = Writer::Thread);
  ~Autosave();  // stops the writer; a copy not written yet is dropped (its journal is there)
  Autosave(const Autosave&) = delete;
  Autosave& operator=(const Autosave&) = delete;

  static constexpr std::chrono::milliseconds kInterval{1000};
  // A journal this long is folded into a copy written at once.
  static constexpr std::size_t kLongestJournal = 16u << 20;

  // Before a key is read: what changed since the last look goes into the journal.
  void check(const Job& job);
  // Whether the writer has not been handed the job as the journal has it.
  bool behind() const { return behind_; }
  // When the user has the screen and no key is waiting: the job, as the journal has it, to the
  // writer (a copy of the whole job, kept off the key).
  void hand_over(const Job& job);
  // Waits until the newest copy handed over is on disk (or its write failed); with the Held
  // writer, writes it.
  void flush();
  // The run ends without a quit (a signal, a fault, the end of a key script): the writer is
  // stopped and the job as it is now written into the run's file (see write_recovery_file).
  Recovery write_now(const Job& job);
  // A quit: the writer is stopped and the run's file and journal removed.
  void discard();

  // What row 21 says of the copy: once when it or its journal could not be written, with why,
  // and once when both are written again; nullopt in between.
  std::optional<std::string> news();

  // The run's recovery file, once one is written.
  std::optional<RecoveryFile> file() const;
  // How many copies have been written, and how the last write of one went.
  int written() const;
  FileStatus last_status() const;

 private:
  void run();
  void write_inline(const Job& job);
  // On the writer's side: the copy over the run's file, then the journal begun afresh when the
  // copy holds all it held.
  void write_copy(const Job& job, long seq);
  // On the caller's side: the copy written at once, a first time or into another folder;
  // false when it could not be.
  bool start(const Job& job);
  void append(const Change& change);
  void hand(const Job& job);
  // No copy waits and none is being written.
  void settle();
  // With mutex_ held: the journal begun afresh beside a copy of `job` (only its tics in it).
  void restart_journal(const Job& job);
  void stop();

  FileSystem& files_;
  const std::chrono::milliseconds interval_;
  const Writer writer_;

  // On the caller's side only. Inline: the job as the last look found it.
  std::shared_ptr<const Job> seen_;
  bool handed_ = false;
  // Thread and Held: the kept tables as the journal leaves them, whether a copy is kept (the
  // journal goes on beside it), for which coordinate directory, and the last change's number.
  std::unique_ptr<Job> shadow_;
  bool kept_ = false;
  std::string kept_dir_;
  long seq_ = 0;
  bool behind_ = false;
  bool said_failing_ = false;

  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a copy handed over, or the writer asked to stop
  std::condition_variable done_;  // a copy written
  std::shared_ptr<const Job> pending_;
  long pending_seq_ = 0;
  bool writing_ = false;
  bool stopping_ = false;
  std::optional<std::chrono::steady_clock::time_point> last_write_;
  std::optional<RecoveryFile> own_;
  std::unique_ptr<FileSystem::Hold> hold_;  // on own_, while the run goes on
  int written_ = 0;
  FileStatus status_;  // of the last copy
  // The journal: its path (empty while none is begun), the last change made, the lines a
  // failed append could not write (tried again with the next), whether a failed append may
  // have left part of a line (closed by a line end before the next), how long it is, and how
  // its last append went.
  std::string journal_path_;
  long recorded_ = 0;
  std::string unwritten_;
  bool torn_ = false;
  std::size_t journal_bytes_ = 0;
  FileStatus journal_status_;
  std::thread thread_;
};

}  // namespace qv::core
