// The conversions run in a program of their own, so that a start of the survey programs loads
// no GDAL, cairo nor XML library (over a hundred shared objects, most of a start's time).
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "app/run.hpp"

namespace qv::app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kConverter = "qv-surv-convert";

// The folder this program was started from, through links (empty when the system hides it).
fs::path own_folder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

}  // namespace

int hand_to_converter(const CommandLine& cmd, char** argv, std::ostream& err) {
  const fs::path folder = own_folder();
  // A build tree holds the two side by side; an install puts the helper in libexec, found
  // from the bin folder so that an install moved to another prefix still finds it.
  const fs::path beside = folder / kConverter;
  const fs::path installed = (folder / QV_CONVERTER_FROM_BIN / kConverter).lexically_normal();
  std::error_code ec;
  std::string path;
  for (const fs::path& candidate : {beside, installed})
    if (!folder.empty() && path.empty() && fs::exists(candidate, ec)) path = candidate.string();
  if (path.empty()) {
    err << "qv-surv: " << conversion(cmd) << " runs in " << kConverter
        << ", which is not next to the program (" << folder.string()
        << ") nor in its libexec folder (" << installed.parent_path().string()
        << "); install the two together\n";
    return 2;
  }
  std::vector<char*> args(argv, argv + 1);
  args[0] = path.data();
  for (char** a = argv + 1; *a != nullptr; ++a)
    args.push_back(*a);
  args.push_back(nullptr);
  ::execv(path.c_str(), args.data());
  err << "qv-surv: cannot start " << path << ": " << std::strerror(errno) << "\n";
  return 2;
}

}  // namespace qv::app
