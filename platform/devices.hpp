// Real devices: the printer sink (a file, appended, or a command), the system clock, the
// user's shell, and the host file system behind the DOS directory strings.
#pragma once

#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "core/console.hpp"
#include "core/files.hpp"
#include "platform/file_ops.hpp"

namespace qv::platform {

// "|command" pipes the report into a command (for instance "|lpr"); anything else names a file
// the report is appended to. Opened on the first line, so a missing printer is "not ready"
// only when something is printed. A write that fails (a command that has ended, a full disk)
// closes the sink, so that the next write runs the command or opens the file afresh; what it
// left of its bytes in a printer file is cut off again, so the file holds no half line.
class SinkPrinter : public core::Printer {
 public:
  explicit SinkPrinter(std::string target, FileOps& ops = system_file_ops())
      : target_(std::move(target)), ops_(ops) {}
  ~SinkPrinter() override;
  SinkPrinter(const SinkPrinter&) = delete;
  SinkPrinter& operator=(const SinkPrinter&) = delete;
  bool write(std::string_view bytes) override;
  std::string failure() const override { return failure_; }

 private:
  bool open();
  void close();
  bool fail(int err);

  std::string target_;
  FileOps& ops_;
  std::FILE* pipe_ = nullptr;  // the command's input, when the target is a command
  int fd_ = -1;
  std::string failure_;
};

class SystemClock : public core::Clock {
 public:
  core::DateTime now() override;
};

// Parses "YYYY-MM-DD HH:MM:SS"; false when the text is not of that form.
bool parse_clock(std::string_view text, core::DateTime& out);

// $SHELL, or /bin/sh when it is not set, started as a child with the terminal handed over.
class SystemShell : public core::Shell {
 public:
  int run(std::string_view greeting) override;
};

// DOS directory strings on the host: "" is the working directory; a drive "X:" is the folder
// named by QV_DRIVE_X, or X/ under the user's data folder ($XDG_DATA_HOME/qv-surv, default
// ~/.local/share/qv-surv), made when first written; backslashes become slashes.
//
// A write goes to a hidden temporary file in the target's folder, is flushed to the disk and
// renamed over the old file, which stays as it was when anything fails; the new file keeps the
// old one's permissions, a link keeps pointing at it, and a read-only file is not replaced.
// Temporary files that saves killed part way left behind go with the next save into their
// folder or the next listing of it, never one a save still running may be writing.
// Reads refuse what is not a regular file and files far larger than any job, and writes refuse
// a target that is there and is no regular file (a named pipe, a device, a link to one);
// listings leave hidden files out.
class HostFileSystem : public core::FileSystem {
 public:
  HostFileSystem() : ops_(system_file_ops()) {}
  // The calls a write makes go through `ops` (a test's failing ones).
  explicit HostFileSystem(FileOps& ops) : ops_(ops) {}

  std::string path(std::string_view dos_dir, std::string_view name) override;
  bool exists(const std::string& path) override;
  core::FileRead read(const std::string& path) override;
  core::FileRead read_at_most(const std::string& path, std::uint64_t largest) override;
  core::FileStatus write(const std::string& path, std::string_view bytes) override;
  std::vector<std::string> list(std::string_view dos_dir, std::string_view pattern) override;
  core::Listing listing(std::string_view dos_dir, std::string_view pattern) override;
  std::optional<std::uint64_t> free_space(std::string_view dos_dir) override;
  core::FileStatus rename(const std::string& from, const std::string& to) override;
  core::FileStatus write_new(const std::string& path, std::string_view bytes) override;
  core::FileStatus remove(const std::string& path) override;
  core::FileStatus append(const std::string& path, std::string_view bytes) override;
  // Held by a lock on the open file, which the system lets go when the program ends.
  std::unique_ptr<Hold> hold(const std::string& path) override;
  bool held(const std::string& path) override;
  bool same_file(const std::string& a, const std::string& b) override;

  // The host folder of a DOS directory string, ending in "/" (or "" for the working one).
  std::string folder(std::string_view dos_dir) const;

 private:
  // The write: a temporary file renamed over `path`, or linked to it only where no file is.
  core::FileStatus save(const std::string& path, std::string_view bytes, bool replace);
  void sync_folder(const std::string& dir);

  // The temporary files of the saves running now, on any thread: none is a leftover.
  class Saving {
   public:
    Saving(HostFileSystem& files, std::string name) : files_(files), name_(std::move(name)) {}
    ~Saving() {
      const std::lock_guard lock(files_.saving_mutex_);
      files_.saving_.erase(name_);
    }
    Saving(const Saving&) = delete;
    Saving& operator=(const Saving&) = delete;

   private:
    HostFileSystem& files_;
    std::string name_;
  };

  FileOps& ops_;
  std::mutex saving_mutex_;
  std::set<std::string> saving_;
};

}  // namespace qv::platform
