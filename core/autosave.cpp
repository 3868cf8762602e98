#include "core/autosave.hpp"

#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <exception>
#include <utility>

#include "core/coordfile_format.hpp"
#include "core/text.hpp"

namespace qv::core {

namespace {

// Bytes, not values: a NaN stored twice is no change.
template <typename T>
bool same_bytes(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// The signals the terminal waits for reach the main thread only: a writer that took one would
// leave the wait for a key sleeping. Faults stay with the thread that makes them.
class AsyncSignalsBlocked {
 public:
  AsyncSignalsBlocked() {
    sigset_t set;
    sigfillset(&set);
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS})
      sigdelset(&set, s);
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~AsyncSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  AsyncSignalsBlocked(const AsyncSignalsBlocked&) = delete;
  AsyncSignalsBlocked& operator=(const AsyncSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

// A file that is not there is as good as removed.
FileStatus removed(FileSystem& files, const std::string& path) {
  if (!files.exists(path)) return {};
  FileStatus status = files.remove(path);
  return status.error == FileError::NotFound ? FileStatus{} : status;
}

std::string journal_of(FileSystem& files, const RecoveryFile& f) {
  return files.path(f.dir, journal_name(f.name));
}

std::string reason(const FileStatus& status) {
  if (!status.detail.empty()) return upper(status.detail);
  switch (status.error) {
    case FileError::DiskFull:
      return "DISK FULL";
    case FileError::NotReady:
      return "DISK NOT READY";
    case FileError::Denied:
      return "PERMISSION DENIED";
    default:
      return "THE FILE SYSTEM REFUSED IT";
  }
}

}  // namespace

bool same_recovery(const Job& a, const Job& b) {
  return a.maxpt == b.maxpt && a.next_line == b.next_line && a.next_curve == b.next_curve &&
         a.coord_dir == b.coord_dir && same_bytes(a.northing, b.northing) &&
         same_bytes(a.easting, b.easting) && same_bytes(a.elevation, b.elevation) &&
         same_bytes(a.lines, b.lines) && same_bytes(a.curve_pc, b.curve_pc) &&
         same_bytes(a.curve_rp, b.curve_rp) && same_bytes(a.curve_ec, b.curve_ec) &&
         a.description == b.description;
}

Autosave::Autosave(FileSystem& files, std::chrono::milliseconds interval, Writer writer)
    : files_(files), interval_(interval), writer_(writer) {
  if (writer_ != Writer::Thread) return;
  const AsyncSignalsBlocked blocked;  // the thread starts with them blocked
  thread_ = std::thread([this] { run(); });
}

Autosave::~Autosave() {
  stop();
}

void Autosave::check(const Job& job) {
  if (writer_ == Writer::Inline) {
    if (seen_ && same_recovery(*seen_, job)) return;
    seen_ = std::make_shared<const Job>(job);
    // Nothing kept yet and nothing to keep: no file is taken for it.
    if (!handed_ && !worth_recovering(job)) return;
    handed_ = true;
    write_inline(*seen_);
    return;
  }
  if (!shadow_) {
    shadow_ = std::make_unique<Job>(job);
    if (worth_recovering(job)) start(job);
    return;
  }
  const Change change = changes(*shadow_, job);
  const bool moved = kept_ && job.coord_dir != kept_dir_;
  if (change.empty() && !moved) return;
  apply(change, *shadow_);
  if (!worth_recovering(job)) {
    // Emptied: nothing to recover. The writer takes the copy and its journal away; until then a
    // kill leaves the job as it was, never a part of it.
    if (kept_) {
      kept_ = false;
      behind_ = true;
    }
    return;
  }
  bool long_journal = false;
  {
    const std::lock_guard lock(mutex_);
    long_journal = journal_bytes_ > kLongestJournal;
  }
  if ((!kept_ || moved || long_journal) && start(job)) return;
  // Not written at once: the journal beside the copy as it stands goes on, when there is one.
  if (!kept_) return;
  append(change);
  behind_ = true;
}

void Autosave::hand_over(const Job& job) {
  if (!behind_ || writer_ == Writer::Inline) return;
  behind_ = false;
  hand(job);
}

bool Autosave::start(const Job& job) {
  settle();
  const std::optional<RecoveryFile> own = file();
  const Recovery r = write_recovery_file(job, files_, own ? &*own : nullptr);
  if (!r.written) {
    const std::lock_guard lock(mutex_);
    status_ = r.status;
    return false;
  }
  behind_ = false;
  if (own && *own != r.file) {
    // Into another folder: the one before goes, with its journal.
    files_.remove(files_.path(own->dir, own->name));
    removed(files_, journal_of(files_, *own));
  }
  // The file written is a new one: held afresh, so that no other start offers it.
  std::unique_ptr<FileSystem::Hold> hold = own && *own == r.file ? nullptr : files_.hold(r.path);
  const std::lock_guard lock(mutex_);
  if (!own || *own != r.file) hold_ = std::move(hold);
  own_ = r.file;
  status_ = r.status;
  ++written_;
  last_write_ = std::chrono::steady_clock::now();
  journal_path_ = journal_of(files_, r.file);
  recorded_ = seq_;
  // A journal beside a name just taken is no one's; beside ours, the copy holds all it held.
  restart_journal(job);
  kept_ = true;
  kept_dir_ = job.coord_dir;
  return true;
}

void Autosave::restart_journal(const Job& job) {
  unwritten_.clear();
  journal_bytes_ = 0;
  if (job.tic_count > 0) {
    // The copy, a coordinate file, keeps no tics: the journal begins with them.
    const std::string tics = journal_line(recorded_, all_tics(job));
    journal_status_ = files_.write(journal_path_, tics);
    if (journal_status_.ok()) {
      torn_ = false;
      journal_bytes_ = tics.size();
    }
    return;
  }
  // One that cannot be removed does no harm: its lines replayed over the copy give the copy.
  if (removed(files_, journal_path_).ok()) torn_ = false;
  journal_status_ = {};
}

void Autosave::append(const Change& change) {
  const std::string line = journal_line(++seq_, change);
  const std::lock_guard lock(mutex_);
  recorded_ = seq_;
  // A line end first where a failed append may have left part of a line, which is then passed
  // over whole; the lines it could not write go with this one, in order.
  std::string bytes = torn_ ? "\n" : "";
  bytes += unwritten_;
  bytes += line;
  journal_status_ = files_.append(journal_path_, bytes);
  if (journal_status_.ok()) {
    unwritten_.clear();
    torn_ = false;
    journal_bytes_ += bytes.size();
  } else {
    unwritten_ += line;
    torn_ = true;
  }
}

void Autosave::hand(const Job& job) {
  auto copy = std::make_shared<const Job>(job);
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    pending_ = std::move(copy);  // read by the writer, changed by nobody
    pending_seq_ = seq_;
  }
  wake_.notify_one();
}

void Autosave::settle() {
  std::unique_lock lock(mutex_);
  pending_.reset();
  done_.wait(lock, [this] { return !writing_; });
}

void Autosave::flush() {
  if (writer_ == Writer::Held) {
    std::shared_ptr<const Job> job;
    long seq = 0;
    {
      const std::lock_guard lock(mutex_);
      job = std::exchange(pending_, nullptr);
      seq = pending_seq_;
    }
    if (job) write_copy(*job, seq);
    return;
  }
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return stopping_ || (!pending_ && !writing_); });
}

void Autosave::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || pending_; });
    if (stopping_) return;
    // At most one write an interval; what comes meanwhile replaces the copy waiting.
    if (last_write_ &&
        wake_.wait_until(lock, *last_write_ + interval_, [this] { return stopping_; }))
      return;
    if (!pending_) continue;  // taken back by the caller meanwhile
    const std::shared_ptr<const Job> job = std::exchange(pending_, nullptr);
    const long seq = pending_seq_;
    writing_ = true;
    lock.unlock();
    try {
      write_copy(*job, seq);
    } catch (const std::exception& e) {
      // Out of memory for the text, say: the next copy tries again, the run goes on.
      const std::lock_guard failed(mutex_);
      status_ = {FileError::Other, e.what()};
    }
    lock.lock();
    writing_ = false;
    last_write_ = std::chrono::steady_clock::now();
    done_.notify_all();
  }
}

void Autosave::write_copy(const Job& job, long seq) {
  const std::optional<RecoveryFile> own = file();
  if (!own) return;
  const std::string path = files_.path(own->dir, own->name);
  if (!worth_recovering(job)) {
    // Emptied again: there is nothing to recover.
    const FileStatus status = removed(files_, path);
    const std::lock_guard lock(mutex_);
    removed(files_, journal_path_);  // one left behind goes when the name is next taken
    journal_status_ = {};
    journal_path_.clear();
    own_.reset();
    hold_.reset();
    status_ = status;
    return;
  }
  const FileStatus status = files_.write(path, coordinate_file_text(job));
  const std::lock_guard lock(mutex_);
  status_ = status;
  if (!status.ok()) return;
  ++written_;
  // Nothing changed since this copy: the journal's lines are all in it.
  if (recorded_ == seq && !journal_path_.empty()) restart_journal(job);
}

void Autosave::write_inline(const Job& job) {
  std::optional<RecoveryFile> own = file();
  if (!worth_recovering(job)) {
    // Emptied again: there is nothing to recover.
    FileStatus status;
    if (own) status = files_.remove(files_.path(own->dir, own->name));
    const std::lock_guard lock(mutex_);
    own_.reset();
    hold_.reset();
    status_ = status;
    return;
  }
  const Recovery r = write_recovery_file(job, files_, own ? &*own : nullptr);
  // Moved to another folder (the coordinate directory changed, or refused and took it back).
  if (r.written && own && *own != r.file) files_.remove(files_.path(own->dir, own->name));
  // The file written is a new one: held afresh, so that no other start offers it.
  std::unique_ptr<FileSystem::Hold> hold = r.written ? files_.hold(r.path) : nullptr;
  const std::lock_guard lock(mutex_);
  status_ = r.status;
  if (r.written) {
    own_ = r.file;
    hold_ = std::move(hold);
    ++written_;
  }
}

void Autosave::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    pending_.reset();
  }
  wake_.notify_all();
  done_.notify_all();
  if (thread_.joinable()) thread_.join();
}

Recovery Autosave::write_now(const Job& job) {
  stop();
  const std::optional<RecoveryFile> own = file();
  if (!worth_recovering(job)) {
    // Emptied since the last copy, which the writer had no time to take away.
    if (own) {
      files_.remove(files_.path(own->dir, own->name));
      removed(files_, journal_of(files_, *own));
    }
    const std::lock_guard lock(mutex_);
    own_.reset();
    hold_.reset();
    journal_path_.clear();
    return {};
  }
  Recovery r = write_recovery_file(job, files_, own ? &*own : nullptr);
  // Not written: the copy and its journal as they are still hold what they held.
  if (!r.written) return r;
  if (own && *own != r.file) {
    files_.remove(files_.path(own->dir, own->name));
    removed(files_, journal_of(files_, *own));
  }
  const std::lock_guard lock(mutex_);
  own_ = r.file;
  ++written_;
  journal_path_ = journal_of(files_, r.file);
  recorded_ = seq_;
  restart_journal(job);
  return r;
}

void Autosave::discard() {
  stop();
  const std::optional<RecoveryFile> own = file();
  if (own) {
    files_.remove(files_.path(own->dir, own->name));
    removed(files_, journal_of(files_, *own));
  }
  const std::lock_guard lock(mutex_);
  own_.reset();
  hold_.reset();
  journal_path_.clear();
}

std::optional<std::string> Autosave::news() {
  const std::lock_guard lock(mutex_);
  const bool failing = !status_.ok() || !journal_status_.ok();
  if (failing == said_failing_) return std::nullopt;
  said_failing_ = failing;
  if (!failing) return "CRASH-SAFE COPY WRITTEN AGAIN";
  return "CRASH-SAFE COPY NOT WRITTEN, " + reason(journal_status_.ok() ? status_ : journal_status_);
}

std::optional<RecoveryFile> Autosave::file() const {
  const std::lock_guard lock(mutex_);
  return own_;
}

int Autosave::written() const {
  const std::lock_guard lock(mutex_);
  return written_;
}

FileStatus Autosave::last_status() const {
  const std::lock_guard lock(mutex_);
  return status_;
}

}  // namespace qv::core
