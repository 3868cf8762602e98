#include "platform/devices.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace qv::platform {

namespace fs = std::filesystem;

SinkPrinter::~SinkPrinter() {
  if (!file_) return;
  if (pipe_)
    pclose(file_);
  else
    std::fclose(file_);
}

bool SinkPrinter::write(std::string_view bytes) {
  if (!file_) {
    if (!target_.empty() && target_[0] == '|') {
      // The command is the user's own printer command line, run as given.
      file_ = popen(target_.c_str() + 1, "w");
      pipe_ = true;
    } else {
      file_ = std::fopen(target_.c_str(), "ab");
    }
    if (!file_) return false;
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return false;
  return std::fflush(file_) == 0;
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

int SystemShell::run() {
  const char* shell = std::getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execl(shell, shell, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

core::FileError error_of(int err) {
  switch (err) {
    case ENOENT:
      return core::FileError::NotFound;
    case ENOSPC:
    case EDQUOT:
      return core::FileError::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case ENAMETOOLONG:
    case EINVAL:
      return core::FileError::Denied;
    case ENOTDIR:
    case EIO:
    case ENXIO:
    case ENODEV:
      return core::FileError::NotReady;
    default:
      return core::FileError::Other;
  }
}

core::FileStatus failure(int err) {
  return {error_of(err), std::strerror(err)};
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
  for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
    const std::string n = entry.path().filename().string();
    if (upper(n) == wanted) return dir + n;
  }
  return dir + std::string(name);
}

bool HostFileSystem::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

core::FileRead HostFileSystem::read(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {failure(errno), {}};
  std::string bytes;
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
  }
  ::close(fd);
  return {{}, std::move(bytes)};
}

core::FileStatus HostFileSystem::write(const std::string& path, std::string_view bytes) {
  const fs::path target(path);
  const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string tmpl = (dir / ".qv-save-XXXXXX").string();
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return failure(errno);
  auto fail = [&](int err) {
    ::close(fd);
    ::unlink(tmpl.c_str());
    return failure(err);
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail(errno);
  ::fchmod(fd, 0644);
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return failure(err);
  }
  if (::rename(tmpl.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmpl.c_str());
    return failure(err);
  }
  return {};
}

std::vector<std::string> HostFileSystem::list(std::string_view dos_dir, std::string_view pattern) {
  const std::string dir = folder(dos_dir);
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string n = entry.path().filename().string();
    if (core::dos_match(pattern, n)) names.push_back(n);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::uint64_t> HostFileSystem::free_space(std::string_view dos_dir) {
  const std::string dir = folder(dos_dir);
  struct statvfs st {};
  if (::statvfs(dir.empty() ? "." : dir.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.f_bavail) * st.f_frsize;
}

}  // namespace qv::platform
