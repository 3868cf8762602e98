// qv-surv started as a process on files at the edges of what a save may meet: a file-size
// limit the save runs into.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "command.hpp"
#include "core/coordfile_format.hpp"
#include "points.hpp"
#include "process.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// A job far larger than the limit below.
std::string big_job() {
  core::Job job;
  for (int p = 1; p <= 1000; ++p)
    place(job, p, 5000.0 + p, 4000.0 + p, 100.0f, "STAKE");
  return core::coordinate_file_text(job);
}

// The program run under `ulimit -f` (the shell's blocks: 8 KB or 16 KB, far below the job).
ProcessRun run_limited(const fs::path& dir, const std::vector<std::string>& args) {
  std::vector<std::string> all = {"-c", "ulimit -f 16 && exec \"$0\" \"$@\"", QV_SURV_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  return run_qv_surv({.args = all, .on_terminal = false, .dir = dir.string(), .binary = "/bin/sh"});
}

TEST(FileSizeLimit, ASavePastItIsAFullDiskAndTheOldFileStays) {
  const TempFolder dir;
  spit(dir.path() / "BIG.QVC", big_job());
  spit(dir.path() / "JOB.QVC", "the old job\r\n");
  spit(dir.path() / "keys", "F{F1}BIG{Enter}SNJOB{Enter}Y{Screen}{Esc}");
  const ProcessRun r = run_limited(dir.path(), {"--keys", "keys", "--printer", "/dev/null"});
  // Not ended by SIGXFSZ (status 153): the save failed and said so.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.terminal.find("DISK FULL, PRESS A KEY TO CONTINUE"), std::string::npos) << r.terminal;
  EXPECT_EQ(slurp(dir.path() / "JOB.QVC"), "the old job\r\n");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"BIG.QVC", "JOB.QVC", "keys"}));
}

TEST(FileSizeLimit, AnExportPastItIsRefusedWithNothingWritten) {
  const TempFolder dir;
  spit(dir.path() / "BIG.QVC", big_job());
  spit(dir.path() / "out.xml", "an older export\n");
  const ProcessRun r = run_limited(dir.path(), {"--export", "BIG.QVC", "out.xml"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, "qv-surv: cannot write out.xml: File too large\n");
  EXPECT_EQ(slurp(dir.path() / "out.xml"), "an older export\n");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"BIG.QVC", "out.xml"}));
}

}  // namespace
}  // namespace qv::test
