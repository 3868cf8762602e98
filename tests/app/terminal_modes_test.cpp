// Every way out of the program gives the terminal back as it found it: the line discipline
// (echo, canonical input, flow control, ...) and the modes set by escape sequences (keypad
// transmit, alternate screen, cursor visibility, video attributes, line drawing).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "process.hpp"

namespace qv::test {
namespace {

using Typing = ProcessSetup::Typing;

class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/qv-modes-XXXXXX";
    if (mkdtemp(tmpl) != nullptr) path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string fresh_or_why(const TerminalModes& modes) {
  std::string why;
  return as_a_fresh_terminal(modes, &why) ? "" : why;
}

TEST(TerminalModes, TheBytesTheProgramWritesAreReadAsATerminalWould) {
  const struct {
    const char* bytes;
    bool fresh;
  } cases[] = {
      {"", true},
      {"\x1b[?1049h\x1b[?1h\x1b=\x1b[?25l", false},
      {"\x1b[?1049h\x1b[?1h\x1b=\x1b[?25l\x1b[?1049l\x1b[?1l\x1b>\x1b[?12l\x1b[?25h", true},
      {"\x1b[1;7m", false},
      {"\x1b[1;7m\x1b(B\x1b[m", true},
      {"\x1b[37m\x1b[40m\x1b[39;49m", true},
      {"\x1b[1;7m\x1b[22;27m", true},
      {"\x1b[38;5;200m", false},
      {"\x1b[38;5;200;39m", true},
      {"\x1b[?1034h", false},
      {"\x1b)0\x0e", false},
      {"\x1b)0\x0e\x0f", true},
      {"\x1b(0", false},
      {"\x1b]2;title\a\x1b=", false},
      {"\x1b[?1h\x1b"
       "c",
       true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fresh_or_why(output_modes(c.bytes)).empty(), c.fresh)
        << testing::PrintToString(std::string(c.bytes));
}

// The last bytes written, where a mode left on shows.
std::string tail(const std::string& bytes) {
  return testing::PrintToString(bytes.substr(bytes.size() > 160 ? bytes.size() - 160 : 0));
}

struct ExitPath {
  const char* name;
  std::vector<Typing> typing;
  int status;
  const char* says = "";  // on the standard error
  bool faults = false;    // the test build, whose "`" and "~" raise a fault
  const char* lang = "LANG=C.UTF-8";
};

TEST(TerminalModes, EveryExitPathGivesTheTerminalBack) {
  const ExitPath paths[] = {
      {"quit", {{"Select", "qyn"}}, 0},
      {"quit without UTF-8", {{"Select", "qyn"}}, 0, "", false, "LANG=C"},
      {"Ctrl-C typed", {{"Select", "\x03"}}, 128 + SIGINT, "ended by signal 2"},
      {"SIGINT", {{"Select", "", false, 0, 0, SIGINT}}, 128 + SIGINT, "ended by signal 2"},
      {"SIGTERM", {{"Select", "", false, 0, 0, SIGTERM}}, 128 + SIGTERM, "ended by signal 15"},
      {"SIGHUP", {{"Select", "", false, 0, 0, SIGHUP}}, 128 + SIGHUP, "ended by signal 1"},
      {"SIGPIPE", {{"Select", "", false, 0, 0, SIGPIPE}}, 128 + SIGPIPE, "ended by signal 13"},
      {"SIGQUIT", {{"Select", "", false, 0, 0, SIGQUIT}}, 128 + SIGQUIT, "ended by signal 3"},
      {"SIGTERM in a function",
       {{"Select", "c"},
        {"COGO",
         "\x1b"
         "1"},
        {"Starting", "", false, 0, 0, SIGTERM}},
       128 + SIGTERM,
       "ended by signal 15"},
      {"a std::exception", {{"Select", "`"}}, 1, "a fault raised by the test build", true},
      {"another exception", {{"Select", "~"}}, 1, "an unexpected fault ended the run", true},
      {"a window too small and back",
       {{"Select", "", false, 20, 70}, {"Please enlarge", "", false, 25, 80}, {"Select", "qyn"}},
       0},
      {"SIGTERM while the window is too small",
       {{"Select", "", false, 24, 79}, {"Please enlarge", "", false, 0, 0, SIGTERM}},
       128 + SIGTERM,
       "ended by signal 15"},
  };
  for (const ExitPath& path : paths) {
    SCOPED_TRACE(path.name);
    const TempDir dir;
    const ProcessRun run = run_qv_surv({.env = {"TERM=xterm-256color", path.lang, "LC_ALL"},
                                        .typing = path.typing,
                                        .dir = dir.path(),
                                        .binary = path.faults ? QV_FAULTS_BINARY : ""});
    EXPECT_EQ(run.status, path.status) << run.err;
    EXPECT_NE(run.err.find(path.says), std::string::npos) << run.err;
    // The run did take the terminal over: keypad transmit and the alternate screen were set.
    EXPECT_TRUE(output_modes(run.terminal.substr(0, 400)).keypad_application);
    EXPECT_EQ(run.after.line, run.before.line);
    EXPECT_EQ(fresh_or_why(run.after), "") << tail(run.terminal);
  }
}

TEST(TerminalModes, TheDosCommandsShellGetsTheTerminalAsTheUserHadItAndGivesItBack) {
  const TempDir dir;
  const ProcessRun run = run_qv_surv(
      {.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "SHELL=/bin/sh", "ENV", "PS1=qvshell$ "},
       .typing = {{"Select",
                   "f\x1b"
                   "0"},
                  {"WARNING", "y"},
                  // The shell prompts on the standard error, which is a pipe here.
                  {"Type EXIT to return to QV-SURVEYOR", "", true},
                  {"", "exit\r"},
                  {"Select", "", true},
                  {"", "qyn"}},
       .dir = dir.path()});
  EXPECT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(run.snapshots.size(), 2u) << run.terminal;
  EXPECT_EQ(run.snapshots[0].line, run.before.line);
  EXPECT_EQ(fresh_or_why(run.snapshots[0]), "");
  // Back in the program, the terminal is the program's again.
  EXPECT_NE(run.snapshots[1].line, run.before.line);
  EXPECT_TRUE(run.snapshots[1].keypad_application);
  EXPECT_EQ(run.after.line, run.before.line);
  EXPECT_EQ(fresh_or_why(run.after), "");
}

}  // namespace
}  // namespace qv::test
