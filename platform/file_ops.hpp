// The system calls through which the host file system and the printer file write, one virtual
// call each, so that a test can make any one of them fail as a full disk, a failing drive or a
// refusal would, while the save code around them stays the real one. Each answers as the call
// it stands for does: -1 (or a short count) with errno set.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace qv::platform {

class FileOps {
 public:
  virtual ~FileOps() = default;
  // mkostemp(tmpl, O_CLOEXEC): makes and opens a new file, filling in the name.
  virtual int make_temporary(char* tmpl);
  virtual int open(const char* path, int flags, mode_t mode);
  virtual ssize_t write(int fd, const void* bytes, std::size_t n);
  // fsync
  virtual int sync(int fd);
  // fchmod
  virtual int chmod(int fd, mode_t mode);
  // ftruncate
  virtual int truncate(int fd, off_t size);
  virtual int close(int fd);
  virtual int rename(const char* from, const char* to);
  // renameat2 with RENAME_NOREPLACE: never over a file that is there.
  virtual int rename_new(const char* from, const char* to);
  virtual int link(const char* from, const char* to);
  virtual int unlink(const char* path);
};

// The calls themselves. It holds nothing, so one serves every user.
FileOps& system_file_ops();

}  // namespace qv::platform
