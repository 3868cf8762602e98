#include "core/autosave.hpp"

#include <pthread.h>
#include <signal.h>

#include <cstring>
#include <exception>
#include <utility>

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
  if (seen_ && same_recovery(*seen_, job)) return;
  seen_ = std::make_shared<const Job>(job);
  // Nothing kept yet and nothing to keep: no file is taken for it.
  if (!handed_ && !worth_recovering(job)) return;
  handed_ = true;
  if (writer_ == Writer::Inline) {
    write(*seen_);
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    pending_ = seen_;  // read by the writer, changed by nobody
  }
  wake_.notify_one();
}

void Autosave::flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return stopping_ || (!pending_ && !writing_); });
}

void Autosave::run() {
  std::unique_lock lock(mutex_);
  std::optional<std::chrono::steady_clock::time_point> last;
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || pending_; });
    if (stopping_) return;
    // At most one write an interval; what comes meanwhile replaces the copy waiting.
    if (last && wake_.wait_until(lock, *last + interval_, [this] { return stopping_; })) return;
    const std::shared_ptr<const Job> job = std::exchange(pending_, nullptr);
    writing_ = true;
    lock.unlock();
    try {
      write(*job);
    } catch (const std::exception& e) {
      // Out of memory for the text, say: the next copy tries again, the run goes on.
      const std::lock_guard failed(mutex_);
      status_ = {FileError::Other, e.what()};
    }
    lock.lock();
    writing_ = false;
    last = std::chrono::steady_clock::now();
    done_.notify_all();
  }
}

void Autosave::write(const Job& job) {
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
    write(job);
    return {};
  }
  Recovery r = write_recovery_file(job, files_, own ? &*own : nullptr);
  if (r.written && own && *own != r.file) files_.remove(files_.path(own->dir, own->name));
  const std::lock_guard lock(mutex_);
  if (r.written) {
    own_ = r.file;
    ++written_;
  }
  return r;
}

void Autosave::discard() {
  stop();
  const std::optional<RecoveryFile> own = file();
  if (own) files_.remove(files_.path(own->dir, own->name));
  const std::lock_guard lock(mutex_);
  own_.reset();
  hold_.reset();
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
