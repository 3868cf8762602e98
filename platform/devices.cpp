#include "platform/devices.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>

#include "core/text.hpp"
#include "platform/shell_start.hpp"

namespace qv::platform {

namespace fs = std::filesystem;
using core::upper;

namespace {

// A command that has stopped reading raises SIGPIPE at the next write, and SIGPIPE ends the
// program with the job unsaved. The signal is held back while the sink is written and a
// pending one taken away before it is let through again; the write then fails with EPIPE.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    was_pending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
  }
  ~PipeSignalHeld() {
    if (!was_pending_) {
      const timespec now{};
      while (sigtimedwait(&pipe_, nullptr, &now) == SIGPIPE) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_;
  sigset_t previous_;
  bool was_pending_ = false;
};

}  // namespace

SinkPrinter::~SinkPrinter() {
  close();
}

bool SinkPrinter::open() {
  if (!target_.empty() && target_[0] == '|') {
    // The command is the user's own printer command line, run as given.
    pipe_ = popen(target_.c_str() + 1, "we");
    if (!pipe_) return false;
    fd_ = fileno(pipe_);
  } else {
    fd_ = ops_.open(target_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  }
  if (fd_ < 0) return fail(errno);
  return true;
}

bool SinkPrinter::fail(int err) {
  // "Broken pipe" would not tell the user that it is the printer command that stopped.
  failure_ = pipe_ && err == EPIPE ? "printer command ended" : std::strerror(err);
  close();
  return false;
}

void SinkPrinter::close() {
  const PipeSignalHeld held;
  if (pipe_)
    pclose(pipe_);
  else if (fd_ >= 0)
    ops_.close(fd_);
  pipe_ = nullptr;
  fd_ = -1;
}

bool SinkPrinter::write(std::string_view bytes) {
  if (fd_ < 0 && !open()) return false;
  const PipeSignalHeld held;
  struct stat st {};
  const bool file = !pipe_ && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ops_.write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : EIO;
      // Appended writes start at the end the file had: back to it, and the report ends on
      // its last whole line.
      if (file && done > 0) {
        [[maybe_unused]] const int cut = ops_.truncate(fd_, st.st_size);
      }
      return fail(err);
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

core::DateTime SystemClock::now() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

bool parse_clock(std::string_view text, core::DateTime& out) {
  core::DateTime t;
  char tail = 0;
  const std::string s(text);
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour,
                  &t.minute, &t.second, &tail) != 6)
    return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour < 0 || t.hour > 23 ||
      t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
    return false;
  out = t;
  return true;
}

namespace {

// A private folder for the shell's startup files, removed with them when the shell has ended.
class ShellFolder {
 public:
  ShellFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/qv-surv-shell-XXXXXX";
    if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~ShellFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ShellFolder(const ShellFolder&) = delete;
  ShellFolder& operator=(const ShellFolder&) = delete;
  const std::string& path() const { return path_; }
  // False when the folder or a file could not be made: the shell then starts as it is.
  bool write(const std::vector<std::pair<std::string, std::string>>& files) const {
    if (path_.empty()) return files.empty();
    for (const auto& [name, text] : files) {
      const std::string file = path_ + "/" + name;
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd < 0) return false;
      const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::close(fd);
      if (!ok) return false;
    }
    return true;
  }

 private:
  std::string path_;
};

}  // namespace

int SystemShell::run(std::string_view greeting) {
  const char* shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  if (!greeting.empty()) {
    const std::string line = std::string(greeting) + "\n";
    [[maybe_unused]] const ssize_t n = ::write(STDOUT_FILENO, line.data(), line.size());
  }
  // The startup files that make EXIT work, in a folder of this run's own.
  const ShellFolder folder;
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e)
    environment.emplace_back(*e);
  ShellStart start = shell_start(shell, folder.path(), environment);
  if (!folder.write(start.files)) start = ShellStart{{shell}, environment, {}};
  std::vector<char*> argv, envp;
  for (std::string& a : start.argv)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  for (std::string& e : start.env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  // The child reports a failed exec through this pipe, which closes unread when exec succeeds.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return -1;
  }
  if (pid == 0) {
    ::close(report[0]);
    // The shell starts with no signal held back; handlers are reset by exec, and a signal the
    // user's own shell ignores (nohup) stays ignored for it too.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(shell, argv.data(), envp.data());
    const int err = errno;
    [[maybe_unused]] const ssize_t n = ::write(report[1], &err, sizeof err);
    _exit(127);
  }
  ::close(report[1]);
  int err = 0;
  ssize_t got = 0;
  while ((got = ::read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == static_cast<ssize_t>(sizeof err)) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

core::FileError error_of(int err) {
  switch (err) {
    case ENOENT:
      return core::FileError::NotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // larger than the space this process may fill
      return core::FileError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return core::FileError::Denied;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return core::FileError::BadName;
    case ENOTDIR:
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
      return core::FileError::NotReady;
    default:
      return core::FileError::Other;
  }
}

core::FileStatus failure(int err) {
  return {error_of(err), std::strerror(err)};
}

// Job files are small; a file far larger than any job is not read into memory.
constexpr off_t kLargestFile = 64L * 1024 * 1024;

// The mode a new file gets from the user's umask, without changing it for good.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A save's temporary file: ".qv-save-" + the writer's process number + "-" + six characters,
// held locked while it is written. One that a save killed part way left behind is removed by
// the next save into its folder or the next listing of it (a first start lists the coordinate
// directory), but only when its writer has ended and nobody holds it locked.
constexpr std::string_view kTemporary = ".qv-save-";
// Before they carried the writer's number the names had only the six characters: no save
// takes this long.
constexpr auto kUnnumberedAge = std::chrono::hours(1);

std::string temporary_template(const fs::path& dir) {
  return (dir / (std::string(kTemporary) + std::to_string(::getpid()) + "-XXXXXX")).string();
}

// Whether the temporary file `name` is of the program's naming and no save can be writing it.
bool abandoned(std::string_view name, const struct stat& st) {
  if (name.substr(0, kTemporary.size()) != kTemporary || !S_ISREG(st.st_mode)) return false;
  const std::string_view rest = name.substr(kTemporary.size());
  const std::size_t dash = rest.find('-');
  if (dash == std::string_view::npos) {
    const auto age = std::chrono::system_clock::now() -
                     std::chrono::system_clock::from_time_t(st.st_mtim.tv_sec);
    return rest.size() == 6 && age > kUnnumberedAge;
  }
  pid_t pid = 0;
  const auto r = std::from_chars(rest.data(), rest.data() + dash, pid);
  if (r.ec != std::errc() || r.ptr != rest.data() + dash || pid <= 0 || rest.size() - dash - 1 != 6)
    return false;
  // This process's saves still running are passed over by the caller.
  return pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
}

// `busy`: the temporary files this process is writing now (on another thread, or between a
// file's making and its lock, or its close and its rename).
void remove_leftovers(const fs::path& dir, const std::set<std::string>& busy) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kTemporary, 0) != 0 || busy.count(name) != 0) continue;
    const int fd =
        ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) continue;
    struct stat st {};
    // The lock tells a writer alive where its number cannot (another machine sharing the
    // folder); held while the file goes, so no writer takes it up meanwhile.
    if (::fstat(fd, &st) == 0 && abandoned(name, st) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
      ::unlink(entry.path().c_str());
    ::close(fd);
  }
}

// Gives the temporary file `from` the name `to` where no file is: 0, or the error (EEXIST when
// the name is taken). File systems without the flag link instead, and those without links
// (FAT drives) are asked first.
int claim(FileOps& ops, const std::string& from, const fs::path& to) {
  if (ops.rename_new(from.c_str(), to.c_str()) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (ops.link(from.c_str(), to.c_str()) == 0) {
    ops.unlink(from.c_str());
    return 0;
  }
  if (errno != EPERM && errno != ENOTSUP) return errno;
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) return EEXIST;
  return ops.rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string data_home() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/qv-surv";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/qv-surv";
}

}  // namespace

std::string HostFileSystem::folder(std::string_view dos_dir) const {
  std::string rest(dos_dir);
  std::string base;
  if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
    const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(rest[0])));
    const std::string var = std::string("QV_DRIVE_") + drive;
    if (const char* v = std::getenv(var.c_str()); v && *v)
      base = v;
    else
      base = data_home() + "/" + drive;
    rest = rest.substr(2);
  }
  std::replace(rest.begin(), rest.end(), '\\', '/');
  while (!rest.empty() && rest.front() == '/' && !base.empty())
    rest.erase(0, 1);
  std::string out = base.empty() ? rest : base + (rest.empty() ? "" : "/" + rest);
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

std::string HostFileSystem::path(std::string_view dos_dir, std::string_view name) {
  const std::string dir = folder(dos_dir);
  const std::string wanted = upper(name);
  std::error_code ec;
  // The name as typed wins; else the first name that differs only in case, in sorted order,
  // so that the same file is found every time.
  std::string found;
  for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
    const std::string n = entry.path().filename().string();
    if (n == name) return dir + n;
    if (upper(n) == wanted && (found.empty() || n < found)) found = n;
  }
  return dir + (found.empty() ? std::string(name) : found);
}

bool HostFileSystem::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

core::FileRead HostFileSystem::read(const std::string& path) {
  return read_at_most(path, kLargestFile);
}

core::FileRead HostFileSystem::read_at_most(const std::string& path, std::uint64_t largest) {
  largest = std::min<std::uint64_t>(largest, kLargestFile);
  // Not blocking on open, so that a named pipe or a device cannot hold the program.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {failure(errno), {}};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return {failure(err), {}};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (S_ISDIR(st.st_mode)) return {failure(EISDIR), {}};
    return {{core::FileError::Other, "not a file"}, {}};
  }
  if (static_cast<std::uint64_t>(st.st_size) > largest) {
    ::close(fd);
    return {{core::FileError::Other, "file too large"}, {}};
  }
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int err = errno;
      ::close(fd);
      return {failure(err), {}};
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    // A file that grows while it is read is held to the same bound.
    if (bytes.size() > largest) {
      ::close(fd);
      return {{core::FileError::Other, "file too large"}, {}};
    }
  }
  ::close(fd);
  return {{}, std::move(bytes)};
}

core::FileStatus HostFileSystem::write(const std::string& path, std::string_view bytes) {
  return save(path, bytes, true);
}

core::FileStatus HostFileSystem::write_new(const std::string& path, std::string_view bytes) {
  return save(path, bytes, false);
}

namespace {

class LockHold : public core::FileSystem::Hold {
 public:
  explicit LockHold(int fd) : fd_(fd) {}
  ~LockHold() override { ::close(fd_); }
  LockHold(const LockHold&) = delete;
  LockHold& operator=(const LockHold&) = delete;

 private:
  int fd_;
};

}  // namespace

std::unique_ptr<core::FileSystem::Hold> HostFileSystem::hold(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return nullptr;
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<LockHold>(fd);
}

bool HostFileSystem::same_file(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code ec1, ec2;
  if (a == b || fs::equivalent(a, b, ec1)) return true;
  // A name not there yet is still the same file when it spells the same path.
  const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec1), ec1),
                 cb = fs::weakly_canonical(fs::absolute(b, ec2), ec2);
  return !ec1 && !ec2 && ca == cb;
}

bool HostFileSystem::held(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

core::FileStatus HostFileSystem::save(const std::string& path, std::string_view bytes,
                                      bool replace) {
  std::error_code ec;
  fs::path target(path);
  struct stat st {};
  if (!replace && ::lstat(target.c_str(), &st) == 0)
    return {core::FileError::Denied, "the name is taken"};
  // A link to a job file stays a link: the file it names is the one replaced.
  if (fs::is_symlink(target, ec)) {
    const fs::path real = fs::weakly_canonical(target, ec);
    if (!ec) target = real;
  }
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::exists(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) return failure(ec.value());
  }
  mode_t mode = new_file_mode();
  if (::stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return failure(EISDIR);
    // A named pipe or a device (or a link to one) would be replaced by a regular file, the
    // device node gone: refused as a read refuses it.
    if (!S_ISREG(st.st_mode)) return {core::FileError::Other, "not a file"};
    // A read-only file is not replaced, although its folder would let the rename through.
    // access() lets root write anything: a file without any write bit is refused to all.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return failure(EACCES);
    if (::access(target.c_str(), W_OK) != 0) return failure(errno);
    mode = st.st_mode & 07777;
  }
  std::string tmpl = temporary_template(dir);
  int fd = -1;
  {
    // The scan and the making under one lock, so that no thread takes the other's file.
    const std::lock_guard lock(saving_mutex_);
    remove_leftovers(dir, saving_);
    fd = ops_.make_temporary(tmpl.data());
    if (fd < 0) return failure(errno);
    saving_.insert(fs::path(tmpl).filename().string());
  }
  const Saving saving(*this, fs::path(tmpl).filename().string());
  ::flock(fd, LOCK_EX);
  auto fail = [&](int err) {
    ops_.close(fd);
    ops_.unlink(tmpl.c_str());
    return failure(err);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ops_.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    // A write that takes nothing would be tried for ever; the printer file says the same.
    if (n == 0) return fail(EIO);
    done += static_cast<std::size_t>(n);
  }
  if (ops_.sync(fd) != 0) return fail(errno);
  if (ops_.chmod(fd, mode) != 0) return fail(errno);
  if (ops_.close(fd) != 0) {
    const int err = errno;
    ops_.unlink(tmpl.c_str());
    return failure(err);
  }
  if (!replace) {
    // Only where no file is, however many programs claim the name at once.
    if (const int err = claim(ops_, tmpl, target); err != 0) {
      ops_.unlink(tmpl.c_str());
      if (err == EEXIST) return {core::FileError::Denied, "the name is taken"};
      return failure(err);
    }
  } else if (ops_.rename(tmpl.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ops_.unlink(tmpl.c_str());
    return failure(err);
  }
  sync_folder(dir.string());
  return {};
}

void HostFileSystem::sync_folder(const std::string& dir) {
  // The rename itself reaches the disk only with its folder. When that fails the new file is
  // whole and in place already: the save stands, as the old file is gone.
  const int fd = ops_.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  if (fd < 0) return;
  ops_.sync(fd);
  ops_.close(fd);
}

core::Listing HostFileSystem::listing(std::string_view dos_dir, std::string_view pattern) {
  const std::string dir = folder(dos_dir);
  core::Listing out;
  std::error_code ec;
  fs::directory_iterator it(dir.empty() ? "." : dir, ec);
  if (ec) {
    // A drive folder is made when first written: until then it holds no files.
    if (ec.value() != ENOENT) out.status = failure(ec.value());
    return out;
  }
  {
    const std::lock_guard lock(saving_mutex_);
    remove_leftovers(dir.empty() ? "." : dir, saving_);
  }
  for (const auto& entry : it) {
    const std::string n = entry.path().filename().string();
    // Hidden files (a save's temporary file among them) are no job files.
    if (n.empty() || n[0] == '.' || !entry.is_regular_file(ec)) continue;
    if (core::dos_match(pattern, n)) out.names.push_back(n);
  }
  std::sort(out.names.begin(), out.names.end());
  return out;
}

std::vector<std::string> HostFileSystem::list(std::string_view dos_dir, std::string_view pattern) {
  return listing(dos_dir, pattern).names;
}

std::optional<std::uint64_t> HostFileSystem::free_space(std::string_view dos_dir) {
  // The folder may not be made yet: the space is that of the nearest folder above it.
  std::error_code ec;
  fs::path dir =
      fs::absolute(folder(dos_dir).empty() ? fs::path(".") : fs::path(folder(dos_dir)), ec);
  if (ec) return std::nullopt;
  struct statvfs st {};
  while (::statvfs(dir.c_str(), &st) != 0) {
    if (errno != ENOENT || !dir.has_relative_path()) return std::nullopt;
    dir = dir.parent_path();
  }
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

core::FileStatus HostFileSystem::rename(const std::string& from, const std::string& to) {
  // Never over a file that is there; a file system without the flag is asked first instead.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return failure(errno == EEXIST ? EACCES : errno);
  if (exists(to)) return {core::FileError::Denied, "the new name is taken"};
  if (::rename(from.c_str(), to.c_str()) != 0) return failure(errno);
  return {};
}

core::FileStatus HostFileSystem::append(const std::string& path, std::string_view bytes) {
  // Never a link's target nor a device or a pipe: the journal is a file of the program's own.
  const int fd = ops_.open(
      path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
      0666);
  if (fd < 0) return failure(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ops_.close(fd);
    return {core::FileError::Other, "not a file"};
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ops_.write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int err = n < 0 ? errno : ENOSPC;
      ops_.close(fd);
      return failure(err);
    }
    done += static_cast<std::size_t>(n);
  }
  if (ops_.close(fd) != 0) return failure(errno);
  return {};
}

core::FileStatus HostFileSystem::remove(const std::string& path) {
  if (!exists(path)) return failure(ENOENT);
  if (ops_.unlink(path.c_str()) != 0) return failure(errno);
  const fs::path target(path);
  sync_folder((target.has_parent_path() ? target.parent_path() : fs::path(".")).string());
  return {};
}

}  // namespace qv::platform
