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

std::string write_through_temporary(const std::string& path, std::string_view bytes) {
  const std::string temp = path + ".part";
  std::FILE* out = std::fopen(temp.c_str(), "wbx");
  if (!out) return "cannot write " + path + ": " + std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const int write_errno = errno;
  const bool closed = std::fclose(out) == 0;
  if (!written || !closed) {
    const int err = !written ? write_errno : errno;
    std::remove(temp.c_str());
    return "cannot write " + path + ": " + std::strerror(err);
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    std::remove(temp.c_str());
    return "cannot write " + path + ": " + std::strerror(err);
  }
  return {};
}

}  // namespace qv::convert
