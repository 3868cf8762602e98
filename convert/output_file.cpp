#include "convert/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qv::convert {

std::string read_whole_file(const std::string& path, std::string& bytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    return "cannot read " + path + ": " + std::strerror(EISDIR);
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot read " + path + ": " + std::strerror(errno);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (in.bad()) return "cannot read " + path + ": " + std::strerror(errno);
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
