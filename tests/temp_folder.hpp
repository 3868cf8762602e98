// A folder of a test's own under the temporary directory.
#pragma once

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace qv::test {

// A fresh folder under the temporary directory ("qv-test-" and six characters, or the prefix
// given), removed with the object. One that cannot be made throws, so that the test fails.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "qv-test") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(tmpl.data()) == nullptr)
      throw std::runtime_error("no temporary folder " + tmpl + ": " + std::strerror(errno));
    path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qv::test
