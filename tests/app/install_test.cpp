// `cmake --install` of this build tree into a fresh prefix: the program, the helper it runs the
// conversions in, and its manual page, which lints clean and which man shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "command.hpp"
#include "skip.hpp"
#include "surv/program.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool installed(const std::string& tool) {
  return run_command("command -v " + tool + " >/dev/null").status == 0;
}

// A tool the test needs: a skip on a developer's machine, a failure in CI.
#define NEEDS(tool)                                                                      \
  do {                                                                                   \
    if (!installed(tool)) QV_SKIP_WITHOUT_TOOL(std::string(tool) + " is not installed"); \
  } while (0)

class Install : public testing::Test {
 protected:
  void SetUp() override {
    const CommandRun r =
        run_command(quoted(QV_CMAKE_COMMAND) + " --install " + quoted(QV_BUILD_DIR) + " --prefix " +
                    quoted(prefix_.path().string()));
    ASSERT_EQ(r.status, 0) << r.output;
  }
  fs::path program() const { return prefix_.path() / "bin" / "qv-surv"; }
  fs::path page() const { return prefix_.path() / "share" / "man" / "man1" / "qv-surv.1"; }

  TempFolder prefix_;
};

TEST_F(Install, TheProgramAndItsManualPage) {
  ASSERT_TRUE(fs::is_regular_file(program()));
  EXPECT_EQ(access(program().c_str(), X_OK), 0);
  const CommandRun version = run_command(quoted(program().string()) + " --version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output,
            "QV-SURV v. " + std::string(surv::kVersionText) + " QUALVEN SURVEYOR\n");
  ASSERT_TRUE(fs::is_regular_file(page()));
  EXPECT_EQ(slurp(page()), slurp(fs::path(QV_SOURCE_DIR) / "docs" / "qv-surv.1"));
}

TEST_F(Install, TheConversionsRunFromTheLibexecFolder) {
  const fs::path helper = prefix_.path() / "libexec" / "qv-surv" / "qv-surv-convert";
  ASSERT_TRUE(fs::is_regular_file(helper));
  EXPECT_EQ(access(helper.c_str(), X_OK), 0);
  // Only the program a user starts is on the PATH.
  EXPECT_FALSE(fs::exists(prefix_.path() / "bin" / "qv-surv-convert"));
  TempFolder work;
  std::ofstream(work.path() / "SITE.QVC") << " 1    5000.00000000    4000.00000000\n0 0 0\n";
  const CommandRun r = run_command("cd " + quoted(work.path().string()) + " && " +
                                   quoted(program().string()) + " --export SITE.QVC SITE.csv");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");
  EXPECT_NE(slurp(work.path() / "SITE.csv").find("5000"), std::string::npos);
}

TEST_F(Install, TheManualPageLintsClean) {
  if (installed("mandoc")) {
    const CommandRun lint = run_command("mandoc -T lint -W style " + quoted(page().string()));
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "");
    return;
  }
  NEEDS("groff");
  const CommandRun lint = run_command("groff -ww -z -man " + quoted(page().string()));
  EXPECT_EQ(lint.status, 0) << lint.output;
  EXPECT_EQ(lint.output, "");
}

TEST_F(Install, ManShowsEveryPartThePageHas) {
  NEEDS("man");
  const CommandRun shown =
      run_command("MANPAGER=cat MANWIDTH=80 man -l " + quoted(page().string()));
  ASSERT_EQ(shown.status, 0) << shown.output;
  for (const char* part :
       {"qv-surv - survey computations", "SYNOPSIS", "SWITCHES", "THE JOB ON THE COMMAND LINE",
        "OPTIONS", "KEYS", "FILES", "ENVIRONMENT", "EXIT STATUS", "NO_COLOR", "QV_DRIVE_A",
        "C:\\QV-SURV\\FILES\\", "--version", "--autosave=500", "QV-RECOV.QVC"})
    EXPECT_NE(shown.output.find(part), std::string::npos) << part << "\n" << shown.output;
}

}  // namespace
}  // namespace qv::test
