// Names from outside (folders, files, arguments) in the messages on the standard error: their
// control bytes are shown escaped, so that a name holding an escape sequence (a title change,
// a colour, a clear screen) cannot reach the terminal through a message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "command.hpp"
#include "process.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// An OSC sequence that retitles the terminal.
const std::string kTitle = "\x1b]2;pwned\a";
const std::string kTitleShown = "\\x1b]2;pwned\\x07";

// The control bytes of a message: none but the line ends.
std::string controls(const std::string& text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\n') || u == 0x7f) out += testing::PrintToString(std::string(1, c));
  }
  return out;
}

TEST(MessageNames, ControlBytesOfOutsideNamesAreShownEscaped) {
  const TempFolder dir;
  const fs::path odd = dir.path() / ("job" + kTitle);
  fs::create_directory(odd);
  fs::create_directory(dir.path() / ("d" + kTitle + ".QVC"));
  std::ofstream(dir.path() / "keys") << "C{F1}1{Enter}5000{Enter}5000{Enter}{Esc}{Esc}";
  std::ofstream(dir.path() / "SITE.QVC") << " 1 5000.0 4000.0\r\n0 0 0\r\n0 -1 0\r\n-999\r\n";
  const std::string drive = "QV_DRIVE_A=" + odd.string();
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::vector<std::string> env = {};
  };
  const Case cases[] = {
      {"an unknown option", {"--bogus" + kTitle}},
      {"an export's input", {"--export", "a" + kTitle + ".QVC", "a.xml"}},
      {"an export's format", {"--export", "a.QVC", "a.x" + kTitle}},
      {"an export's output", {"--export", "SITE.QVC", "no" + kTitle + "/a.xml"}},
      {"a printer file", {"--plot-png", "p" + kTitle, "p.png"}},
      {"a PDF's printer file", {"--print-pdf", "p" + kTitle, "p.pdf"}},
      {"a key script", {"--keys", "k" + kTitle}},
      {"a field file", {"--adjust", "f" + kTitle, "f.qvc"}},
      {"a job named to start with", {"d" + kTitle + ".QVC"}},
      {"an import's input", {"--import", "i" + kTitle + ".csv", "i.QVC"}},
      {"an import's format", {"--import", "i.x" + kTitle, "i.QVC"}},
      // The crash-safe copy at the end of a script, and the next start that finds it.
      {"the recovery file written",
       {"A", "--keys", "keys", "--autosave", "0", "--printer", "/dev/null"},
       {drive}},
      {"the recovery file found", {"A", "--keys", "keys", "--printer", "/dev/null"}, {drive}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ProcessRun r = run_qv_surv(
        {.args = c.args, .env = c.env, .on_terminal = false, .dir = dir.path().string()});
    EXPECT_NE(r.err, "");
    EXPECT_EQ(controls(r.err), "") << r.err;
    EXPECT_NE(r.err.find(kTitleShown), std::string::npos) << r.err;
  }
  // The report of an adjustment names its field file on the standard output.
  std::ofstream(dir.path() / ("f" + kTitle + ".FLD"))
      << " 1      1000.00000000      1000.00000000\r\n 4 \r\n 1  1  0  100.02  2 0\r\n"
         " 2  9  90.0005  100  3 0\r\n 3  9  89.5958  99.98  4 0\r\n 4  9  90.0003  100.01  1 0\r\n"
         " 1      1000.00000000      1000.00000000\r\n 9  90.0004\r\n 1  0.0000\r\n";
  const ProcessRun report = run_qv_surv({.args = {"--adjust", "f" + kTitle + ".FLD", "f.qvc"},
                                         .on_terminal = false,
                                         .dir = dir.path().string()});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(controls(report.terminal), "");
  EXPECT_NE(report.terminal.find("FIELD TRAVERSE f" + kTitleShown + ".FLD\n"), std::string::npos)
      << report.terminal;
}

}  // namespace
}  // namespace qv::test
