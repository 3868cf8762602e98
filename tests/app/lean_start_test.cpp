// The program a user starts at a terminal loads the terminal library and the C++ runtime alone;
// the conversions, which need GDAL, cairo and the XML library, run in qv-surv-convert, which
// qv-surv hands the whole command line to.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "command.hpp"
#include "skip.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The shared objects a program names in its dynamic section.
std::vector<std::string> needed(const std::string& program) {
  const CommandRun r = run_command("LC_ALL=C readelf -d " + quoted(program));
  EXPECT_EQ(r.status, 0) << r.output;
  std::vector<std::string> names;
  std::istringstream lines(r.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("(NEEDED)") == std::string::npos) continue;
    const std::size_t open = line.find('['), close = line.rfind(']');
    if (open != std::string::npos && close > open)
      names.push_back(line.substr(open + 1, close - open - 1));
  }
  return names;
}

bool names_any(const std::vector<std::string>& names, const std::string& part) {
  for (const std::string& n : names)
    if (n.find(part) != std::string::npos) return true;
  return false;
}

std::string converter() {
  return (fs::path(QV_SURV_BINARY).parent_path() / "qv-surv-convert").string();
}

// The conversion libraries, by a part of their file names.
const char* const kConversionLibraries[] = {"gdal", "cairo", "pugixml", "png", "proj", "sqlite"};

TEST(LeanStart, TheProgramNamesNoConversionLibrary) {
  if (run_command("command -v readelf").status != 0)
    QV_SKIP_WITHOUT_TOOL("readelf (binutils) is not installed");
  const std::vector<std::string> program = needed(QV_SURV_BINARY);
  ASSERT_TRUE(names_any(program, "libc.so")) << "no NEEDED entries read";
  EXPECT_TRUE(names_any(program, "ncurses")) << "the terminal library";
  for (const char* library : kConversionLibraries)
    EXPECT_FALSE(names_any(program, library)) << library;
  // The helper is where they went: the check above reads the names it would find there.
  const std::vector<std::string> helper = needed(converter());
  for (const char* library : {"gdal", "cairo", "pugixml"})
    EXPECT_TRUE(names_any(helper, library)) << library;
}

// qv-surv copied into a folder without its helper, or beside one it cannot start.
class MissingConverter : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(QV_SURV_BINARY, program_);
    std::ofstream(folder_.path() / "SITE.QVC") << " 1    5000.00000000    4000.00000000\n0 0 0\n";
  }
  CommandRun run(const std::string& args) {
    return run_command("cd " + quoted(folder_.path().string()) + " && " +
                       quoted(program_.string()) + " " + args);
  }

  TempFolder folder_;
  fs::path program_ = folder_.path() / "qv-surv";
};

TEST_F(MissingConverter, EachConversionIsRefusedWithStatusTwo) {
  const std::string where = folder_.path().string();
  for (const std::string& args :
       {std::string("--export SITE.QVC SITE.csv"), std::string("--plot-png QV-PRN.TXT P.png"),
        std::string("--print-pdf QV-PRN.TXT P.pdf --pins 9")}) {
    const CommandRun r = run(args);
    EXPECT_EQ(r.status, 2) << args;
    const std::string head = "qv-surv: " + args.substr(0, args.find(' ')) +
                             " runs in qv-surv-convert, which is not next to the program (" +
                             where + ") nor in its libexec folder (";
    const std::string tail = "/libexec/qv-surv); install the two together\n";
    EXPECT_EQ(r.output.substr(0, head.size()), head) << args;
    ASSERT_GE(r.output.size(), tail.size());
    EXPECT_EQ(r.output.substr(r.output.size() - tail.size()), tail) << r.output;
  }
  EXPECT_FALSE(fs::exists(folder_.path() / "SITE.csv"));
  EXPECT_FALSE(fs::exists(folder_.path() / "NEW.QVC"));
  // What needs no conversion runs as before.
  EXPECT_EQ(run("--version").status, 0);
}

TEST_F(MissingConverter, OneThatCannotStartIsNamed) {
  const fs::path helper = folder_.path() / "qv-surv-convert";
  std::ofstream(helper) << "not a program\n";
  fs::permissions(helper, fs::perms::owner_read | fs::perms::owner_write);
  const CommandRun r = run("--export SITE.QVC SITE.csv");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output, "qv-surv: cannot start " + helper.string() + ": Permission denied\n");
}

TEST(Converter, TheSuiteRunsNoConversionInItsOwnProcess) {
  TempFolder folder;
  const std::string out = (folder.path() / "SITE.csv").string();
  const app::CommandLine cmd = app::parse_command_line({"--export", "SITE.QVC", out});
  ASSERT_EQ(app::conversion(cmd), "--export");
  std::ostringstream said_out, said_err;
  EXPECT_EQ(app::run(cmd, said_out, said_err), 2);
  EXPECT_EQ(said_err.str(), "qv-surv: --export runs in qv-surv-convert\n");
  EXPECT_FALSE(fs::exists(out));
}

TEST(Converter, RefusesWhatIsNoConversion) {
  const CommandRun r = run_command(quoted(converter()) + " ABC");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output,
            "qv-surv-convert: runs the conversions qv-surv hands it (--plot-png, --print-pdf, "
            "--export, --import); the survey programs are qv-surv\n");
}

}  // namespace
}  // namespace qv::test
