// The file system as the programs see it: DOS directory strings mapped to host folders, whole
// files read and written in one call. A write goes to a temporary file in the same folder and
// is renamed over the old one, so a failed save never destroys the previous file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::core {

enum class FileError {
  None,
  NotFound,  // the file does not exist
  NotReady,  // the folder cannot be reached (DOS: drive not ready)
  DiskFull,
  Denied,   // permission refused, a write-protected disk or file
  BadName,  // the file system does not take the name
  Other,
};

struct FileStatus {
  FileError error = FileError::None;
  std::string detail;  // the system's own words, for the plain message of unlisted errors
  bool ok() const { return error == FileError::None; }
};

struct FileRead {
  FileStatus status;
  std::string bytes;
};

struct Listing {
  FileStatus status;  // NotFound is never reported: a folder not made yet holds no files
  std::vector<std::string> names;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Host path of a file named by a DOS directory string ("", "A:", "C:\LEVEL3\") and a name;
  // an existing file is found whatever the case of its name.
  virtual std::string path(std::string_view dos_dir, std::string_view name) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual FileRead read(const std::string& path) = 0;
  // As read(), for a file the program takes from the command line: one larger than `largest`
  // bytes is refused ("file too large") before it is read.
  virtual FileRead read_at_most(const std::string& path, std::uint64_t largest) {
    FileRead r = read(path);
    if (r.status.ok() && r.bytes.size() > largest)
      return {{FileError::Other, "file too large"}, {}};
    return r;
  }
  virtual FileStatus write(const std::string& path, std::string_view bytes) = 0;
  // The names in a DOS directory matching a pattern such as "*.QVC", sorted.
  virtual std::vector<std::string> list(std::string_view dos_dir, std::string_view pattern) = 0;
  // As list(), with the reason when the directory cannot be read.
  virtual Listing listing(std::string_view dos_dir, std::string_view pattern) {
    return {{}, list(dos_dir, pattern)};
  }
  // Free bytes where the directory lives, when known.
  virtual std::optional<std::uint64_t> free_space(std::string_view dos_dir) = 0;
  // Gives a file another name in its folder; never over a file that is there (Denied then).
  virtual FileStatus rename(const std::string& from, const std::string& to) {
    (void)from;
    (void)to;
    return {FileError::Other, "renaming is not supported"};
  }
  // As write(), but only where no file is: a file that is there, or one another program makes
  // meanwhile, is Denied and left as it was. Two programs claiming one name get one each.
  virtual FileStatus write_new(const std::string& path, std::string_view bytes) {
    if (exists(path)) return {FileError::Denied, "the name is taken"};
    return write(path, bytes);
  }
  // A file kept by this program for as long as the object lives: others see it held until
  // then, or until the program ends, however it ends (nullptr where nothing can hold).
  class Hold {
   public:
    virtual ~Hold() = default;
  };
  virtual std::unique_ptr<Hold> hold(const std::string& path) {
    (void)path;
    return nullptr;
  }
  // Whether two names are one file ("LOOP.FLD", "./LOOP.FLD", a link to it), so that a command
  // never writes its output over its own input.
  virtual bool same_file(const std::string& a, const std::string& b) { return a == b; }
  // Whether a program holds the file now.
  virtual bool held(const std::string& path) {
    (void)path;
    return false;
  }
  // Adds bytes at the end of a file, made when it is not there, without waiting for the disk:
  // what is appended outlives a killed program, not always a power cut (the crash-safe copy's
  // journal). A failure may leave part of the bytes appended.
  virtual FileStatus append(const std::string& path, std::string_view bytes) {
    (void)path;
    (void)bytes;
    return {FileError::Other, "appending is not supported"};
  }
  // Removes a file (one a failed piece of work wrote, so that it does not pass for done); one
  // that is not there is NotFound.
  virtual FileStatus remove(const std::string& path) {
    (void)path;
    return {FileError::Other, "removing is not supported"};
  }
};

// Whether a name matches a DOS pattern ("*.QVC", "?"), case ignored.
bool dos_match(std::string_view pattern, std::string_view name);

}  // namespace qv::core
