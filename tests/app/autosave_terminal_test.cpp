// The crash-safe copy at a real terminal (tmux): written while the user has the screen, and
// offered by the next start after a kill -9.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "skip.hpp"
#include "temp_folder.hpp"
#include "tmux.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The program in `dir`, its process number in dir/pid (the shell's, which exec hands on).
std::string program_in(const fs::path& dir) {
  return "cd " + shell_quote(dir.string()) +
         " && echo $$ > pid && exec env LSAN_OPTIONS=print_suppressions=0:suppressions=" +
         shell_quote(QV_TESTS_DIR "/lsan.supp") + " TERM=xterm-256color " +
         shell_quote(QV_SURV_BINARY);
}

// Waits up to 10 s for the process to end; false when it did not.
bool ends(pid_t pid) {
  for (int i = 0; i < 200; ++i) {
    if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Waits up to 10 s for the file; false when it never came.
bool appears(const fs::path& p) {
  for (int i = 0; i < 200; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(OnATerminal, AJobKilledWithSigkillIsOfferedAtTheNextStart) {
  if (!TmuxSession::available()) QV_SKIP_WITHOUT_TOOL("tmux is not installed");
  const TempFolder folder("qv-autosave-term");
  const fs::path& dir = folder.path();
  const fs::path copy = dir / "QV-RECOV.QVC";
  {
    TmuxSession t(program_in(dir));
    ASSERT_TRUE(t.wait_for("Select FILE function")) << t.screen();
    t.keys(
        {"e", "F10", "7", "Enter", "5000", "Enter", "4000", "Enter", "Enter", "Enter", "Escape"});
    ASSERT_TRUE(t.wait_for("Select EDIT function")) << t.screen();
    ASSERT_TRUE(appears(copy));
    // Another program started in the folder meanwhile does not take it for a job to recover.
    const std::string second = "cd " + shell_quote(dir.string()) + " && " +
                               shell_quote(QV_SURV_BINARY) +
                               " --keys /dev/null --printer /dev/null >/dev/null 2>second.err";
    ASSERT_EQ(std::system(second.c_str()), 0);
    EXPECT_EQ(read_all(dir / "second.err"), "");
    const pid_t pid = std::stoi(read_all(dir / "pid"));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    ASSERT_TRUE(ends(pid));
  }
  EXPECT_EQ(read_all(copy), " 7    5000.00000000    4000.00000000\r\n0 0 0\r\n0 -1 0\r\n-999\r\n");
  {
    TmuxSession t(program_in(dir));
    ASSERT_TRUE(t.wait_for("RECOVERY FILE QV-RECOV.QVC FOUND")) << t.screen();
    ASSERT_TRUE(t.wait_for("LOAD THE RECOVERED JOB (Y/N)?")) << t.screen();
    t.keys({"y"});
    ASSERT_TRUE(t.wait_for("JOB LOADED, FILE RENAMED QV-RECOV.BAK")) << t.screen();
    t.keys({"Enter"});
    ASSERT_TRUE(t.wait_for("Select FILE function")) << t.screen();
    t.keys({"q", "y", "n"});
    ASSERT_TRUE(ends(std::stoi(read_all(dir / "pid"))));
  }
  // The quit took this run's own copy away; the loaded one stays aside.
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(dir / "QV-RECOV.BAK"));
}

}  // namespace
}  // namespace qv::test
