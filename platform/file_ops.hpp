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

// From now on a write past the file-size limit (ulimit -f) fails with EFBIG, which a save
// reports as a full disk with the old file kept, instead of ending the program with SIGXFSZ
// and the job lost. The signal is caught, not ignored, so that a shell or a printer command
// started from here meets the limit as it would anywhere else; one that the user's own shell
// ignores stays ignored.
void fail_writes_past_size_limit();

}  // namespace qv::platform
