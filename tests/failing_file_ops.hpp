// System calls of the host file system and the printer file that fail once, at a chosen point:
// the Nth call fails with a full disk, an input/output error or a refusal, or the Nth write
// takes only part of its bytes (and the next write finds the disk full, or goes on) or none. Every
// other call is the real one, so the save code around them is what runs.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <string>

#include "platform/file_ops.hpp"

namespace qv::test {

enum class Fault {
  NoSpace,  // ENOSPC
  IoError,  // EIO
  Denied,   // EACCES
  Short,    // the Nth write takes half its bytes, the write after it finds the disk full
  Partial,  // the Nth write takes half its bytes, the rest goes on
  Nothing,  // the Nth write takes no bytes and says so without an error
};

inline const char* fault_name(Fault f) {
  switch (f) {
    case Fault::NoSpace:
      return "ENOSPC";
    case Fault::IoError:
      return "EIO";
    case Fault::Denied:
      return "EACCES";
    case Fault::Short:
      return "short write";
    case Fault::Partial:
      return "partial write";
    case Fault::Nothing:
      return "write of nothing";
  }
  return "";
}

class FailingFileOps : public platform::FileOps {
 public:
  // `at` counts from 1: every call for an error, only writes for a short or partial write.
  FailingFileOps(Fault fault, int at) : fault_(fault), at_(at) {}

  // Moves the fault to the nth call from now, for a fault in a later piece of work.
  void fail_from_now(int n) {
    at_ = count_ + n;
    hit_.clear();
  }

  // The call that failed ("" while none has): "open", "write", "sync", "chmod", "truncate",
  // "close", "rename", or "folder open", "folder sync", "folder close" for a save's folder.
  const std::string& hit() const { return hit_; }
  // Calls made so far (writes only for a short or partial write).
  int counted() const { return count_; }

  int make_temporary(char* tmpl) override {
    if (strike("open")) return -1;
    return FileOps::make_temporary(tmpl);
  }
  int open(const char* path, int flags, mode_t mode) override {
    const bool folder = (flags & O_DIRECTORY) != 0;
    if (strike(folder ? "folder open" : "open")) return -1;
    const int fd = FileOps::open(path, flags, mode);
    if (folder && fd >= 0) folders_.insert(fd);
    return fd;
  }
  ssize_t write(int fd, const void* bytes, std::size_t n) override {
    if (disk_full_next_) {
      disk_full_next_ = false;
      errno = ENOSPC;
      return -1;
    }
    if (is_write_fault()) {
      if (++count_ == at_ && hit_.empty()) {
        hit_ = "write";
        if (fault_ == Fault::Nothing) return 0;
        // A write of one byte cannot be cut: a short one finds the disk full at once.
        const std::size_t part = n > 1 ? n / 2 : n;
        if (fault_ == Fault::Short && part == n) {
          errno = ENOSPC;
          return -1;
        }
        disk_full_next_ = fault_ == Fault::Short;
        return FileOps::write(fd, bytes, part);
      }
      return FileOps::write(fd, bytes, n);
    }
    if (strike("write")) return -1;
    return FileOps::write(fd, bytes, n);
  }
  int sync(int fd) override {
    if (strike(folders_.count(fd) ? "folder sync" : "sync")) return -1;
    return FileOps::sync(fd);
  }
  int chmod(int fd, mode_t mode) override {
    if (strike("chmod")) return -1;
    return FileOps::chmod(fd, mode);
  }
  int truncate(int fd, off_t size) override {
    if (strike("truncate")) return -1;
    return FileOps::truncate(fd, size);
  }
  int close(int fd) override {
    const bool folder = folders_.erase(fd) != 0;
    if (strike(folder ? "folder close" : "close")) {
      // As on Linux: the descriptor is gone even when close reports an error.
      FileOps::close(fd);
      return -1;
    }
    return FileOps::close(fd);
  }
  int rename(const char* from, const char* to) override {
    if (strike("rename")) return -1;
    return FileOps::rename(from, to);
  }
  int rename_new(const char* from, const char* to) override {
    if (no_rename_flag) {
      errno = EINVAL;
      return -1;
    }
    if (strike("rename")) return -1;
    return FileOps::rename_new(from, to);
  }
  int link(const char* from, const char* to) override {
    if (no_links) {
      errno = EPERM;
      return -1;
    }
    if (strike("link")) return -1;
    return FileOps::link(from, to);
  }
  // A file system that cannot rename without replacing (the link is taken instead), and one
  // without links either (a FAT drive); neither answer is a fault of its own.
  bool no_rename_flag = false;
  bool no_links = false;
  // The clean-up of a failed save fails only when asked: what it leaves is the point of the
  // other checks.
  int unlink(const char* path) override {
    if (fail_cleanup) {
      errno = EIO;
      return -1;
    }
    return FileOps::unlink(path);
  }
  bool fail_cleanup = false;

 private:
  bool is_write_fault() const {
    return fault_ == Fault::Short || fault_ == Fault::Partial || fault_ == Fault::Nothing;
  }
  int error() const {
    switch (fault_) {
      case Fault::NoSpace:
        return ENOSPC;
      case Fault::IoError:
        return EIO;
      case Fault::Denied:
        return EACCES;
      case Fault::Short:
      case Fault::Partial:
      case Fault::Nothing:
        break;
    }
    return 0;
  }
  bool strike(const char* op) {
    if (is_write_fault()) return false;
    if (++count_ != at_ || !hit_.empty()) return false;
    hit_ = op;
    errno = error();
    return true;
  }

  Fault fault_;
  int at_;
  int count_ = 0;
  std::string hit_;
  bool disk_full_next_ = false;
  std::set<int> folders_;
};

}  // namespace qv::test
