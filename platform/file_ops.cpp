#include "platform/file_ops.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace qv::platform {

int FileOps::make_temporary(char* tmpl) {
  return ::mkostemp(tmpl, O_CLOEXEC);
}

int FileOps::open(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}

ssize_t FileOps::write(int fd, const void* bytes, std::size_t n) {
  return ::write(fd, bytes, n);
}

int FileOps::sync(int fd) {
  return ::fsync(fd);
}

int FileOps::chmod(int fd, mode_t mode) {
  return ::fchmod(fd, mode);
}

int FileOps::truncate(int fd, off_t size) {
  return ::ftruncate(fd, size);
}

int FileOps::close(int fd) {
  return ::close(fd);
}

int FileOps::rename(const char* from, const char* to) {
  return std::rename(from, to);
}

int FileOps::rename_new(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int FileOps::link(const char* from, const char* to) {
  return ::link(from, to);
}

int FileOps::unlink(const char* path) {
  return ::unlink(path);
}

namespace {

void on_size_limit(int) {}

}  // namespace

void fail_writes_past_size_limit() {
  struct sigaction previous {};
  if (sigaction(SIGXFSZ, nullptr, &previous) != 0) return;
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = on_size_limit;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGXFSZ, &action, nullptr);
}

FileOps& system_file_ops() {
  static FileOps ops;
  return ops;
}

}  // namespace qv::platform
