#include "convert/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

namespace qv::convert {

std::string read_whole_file(const std::string& path, std::string& bytes, core::FileSystem& files) {
  core::FileRead r = files.read_at_most(path, kLargestPrinterFile);
  if (!r.status.ok()) {
    std::string why = r.status.detail;
    if (why == "file too large") why += " (more than 16 MB, larger than any printer file)";
    return "cannot read " + path + ": " + why;
  }
  bytes = std::move(r.bytes);
  return {};
}

std::string write_output(const std::string& path, std::string_view bytes, core::FileSystem& files) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return "cannot write " + path + ": " + std::strerror(ENOENT);
  const core::FileStatus st = files.write(path, bytes);
  if (!st.ok()) return "cannot write " + path + ": " + st.detail;
  return {};
}

}  // namespace qv::convert
