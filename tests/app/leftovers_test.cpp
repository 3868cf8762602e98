// A start of the suite removes what saves killed part way left in the coordinate directory.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/run.hpp"
#include "temp_folder.hpp"

namespace qv::app {
namespace {

namespace fs = std::filesystem;

TEST(Start, RemovesTheTemporaryFilesOfKilledSaves) {
  const test::TempFolder folder("qv-start");
  const fs::path& dir = folder.path();
  ::setenv("QV_DRIVE_A", dir.c_str(), 1);
  // A writer that has ended, and one still running (process 1 runs as long as the machine).
  const pid_t ended = ::fork();
  if (ended == 0) _exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string left = ".qv-save-" + std::to_string(ended) + "-AbCdEf";
  const std::string running = ".qv-save-1-AbCdEf";
  std::ofstream(dir / left) << "part of a job";
  std::ofstream(dir / running) << "part of a job";
  const fs::path keys = dir / "keys";
  std::ofstream(keys) << "";

  // Switch A: the coordinate directory is drive A.
  const CommandLine cmd =
      parse_command_line({"A", "--keys", keys.string(), "--printer", "/dev/null"});
  std::ostringstream out, err;
  EXPECT_EQ(run(cmd, out, err), 0);
  EXPECT_FALSE(fs::exists(dir / left));
  EXPECT_TRUE(fs::exists(dir / running));
  ::unsetenv("QV_DRIVE_A");
}

}  // namespace
}  // namespace qv::app
