// Every way out of the program gives the terminal back as it found it: the line discipline
// (echo, canonical input, flow control, ...) and the modes set by escape sequences (keypad
// transmit, alternate screen, cursor visibility, video attributes, line drawing).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "process.hpp"
#include "temp_folder.hpp"

namespace qv::test {
namespace {

using Typing = ProcessSetup::Typing;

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

// A crash ends the program with its signal; under AddressSanitizer its report ends it instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kCrashStatus = 1;
#else
constexpr int kCrashStatus = 128 + SIGSEGV;
#endif

struct ExitPath {
  const char* name;
  std::vector<Typing> typing;
  int status;
  const char* says = "";  // on the standard error
  bool faults = false;    // the test build, whose "`", "~", "^" and "|" raise a fault
  const char* lang = "LANG=C.UTF-8";
};

// Runs each way out (side by side: each mostly waits out the title box) and checks that the
// terminal is as it was before the run.
void check_exit_paths(const std::vector<ExitPath>& paths) {
  std::deque<TempFolder> dirs;
  for (std::size_t i = 0; i < paths.size(); ++i)
    dirs.emplace_back("qv-modes");
  std::vector<ProcessSetup> setups;
  for (std::size_t i = 0; i < paths.size(); ++i)
    setups.push_back({.env = {"TERM=xterm-256color", paths[i].lang, "LC_ALL"},
                      .typing = paths[i].typing,
                      .dir = dirs[i].path().string(),
                      .binary = paths[i].faults ? QV_FAULTS_BINARY : ""});
  const std::vector<ProcessRun> runs = run_side_by_side(setups);
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const ExitPath& path = paths[i];
    const ProcessRun& run = runs[i];
    SCOPED_TRACE(path.name);
    EXPECT_EQ(run.status, path.status) << run.err;
    EXPECT_NE(run.err.find(path.says), std::string::npos) << run.err;
    // The run did take the terminal over: keypad transmit and the alternate screen were set.
    EXPECT_TRUE(output_modes(run.terminal.substr(0, 400)).keypad_application);
    EXPECT_EQ(run.after.line, run.before.line);
    EXPECT_EQ(fresh_or_why(run.after), "") << tail(run.terminal);
  }
}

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
  check_exit_paths(std::vector<ExitPath>(std::begin(paths), std::end(paths)));
}

TEST(TerminalModes, EverySignalThatWouldEndTheProgramGivesTheTerminalBack) {
  const ExitPath paths[] = {
      // Every other signal whose default ends the program: asked from outside, it ends the
      // run as SIGTERM does.
      {"SIGUSR1", {{"Select", "", false, 0, 0, SIGUSR1}}, 128 + SIGUSR1, "ended by signal 10"},
      {"SIGUSR2", {{"Select", "", false, 0, 0, SIGUSR2}}, 128 + SIGUSR2, "ended by signal 12"},
      {"SIGALRM", {{"Select", "", false, 0, 0, SIGALRM}}, 128 + SIGALRM, "ended by signal 14"},
      {"SIGVTALRM",
       {{"Select", "", false, 0, 0, SIGVTALRM}},
       128 + SIGVTALRM,
       "ended by signal 26"},
      {"SIGPROF", {{"Select", "", false, 0, 0, SIGPROF}}, 128 + SIGPROF, "ended by signal 27"},
      {"SIGXCPU", {{"Select", "", false, 0, 0, SIGXCPU}}, 128 + SIGXCPU, "ended by signal 24"},
      {"SIGIO", {{"Select", "", false, 0, 0, SIGIO}}, 128 + SIGIO, "ended by signal 29"},
      {"SIGPWR", {{"Select", "", false, 0, 0, SIGPWR}}, 128 + SIGPWR, "ended by signal 30"},
      {"SIGRTMIN+3",
       {{"Select", "", false, 0, 0, SIGRTMIN + 3}},
       128 + SIGRTMIN + 3,
       "ended by signal"},
      // Signals of faults, sent from outside: the program itself is sound.
      {"SIGSEGV sent", {{"Select", "", false, 0, 0, SIGSEGV}}, 128 + SIGSEGV, "ended by signal 11"},
      {"SIGABRT sent", {{"Select", "", false, 0, 0, SIGABRT}}, 128 + SIGABRT, "ended by signal 6"},
      {"SIGBUS sent", {{"Select", "", false, 0, 0, SIGBUS}}, 128 + SIGBUS, "ended by signal 7"},
      {"SIGFPE sent", {{"Select", "", false, 0, 0, SIGFPE}}, 128 + SIGFPE, "ended by signal 8"},
      {"SIGILL sent", {{"Select", "", false, 0, 0, SIGILL}}, 128 + SIGILL, "ended by signal 4"},
      // A write past the file-size limit fails instead: the signal ends nothing.
      {"SIGXFSZ", {{"Select", "", false, 0, 0, SIGXFSZ}, {"", "qyn"}}, 0},
      // A crash of the program itself: the terminal is given back by the signal's handler.
      {"a crash",
       {{"Select", "^"}},
       kCrashStatus,
       "ended by signal 11, a fault in the program",
       true},
      {"an abort",
       {{"Select", "|"}},
       128 + SIGABRT,
       "ended by signal 6, a fault in the program",
       true},
  };
  check_exit_paths(std::vector<ExitPath>(std::begin(paths), std::end(paths)));
}

// A signal from outside finds the program sound: the job in memory is written to the recovery
// file before the run ends.
TEST(TerminalModes, ASignalFromOutsideSavesTheJob) {
  const std::vector<int> signals = {SIGUSR1, SIGALRM, SIGXCPU, SIGSEGV, SIGRTMIN};
  std::deque<TempFolder> dirs;
  for (std::size_t i = 0; i < signals.size(); ++i)
    dirs.emplace_back("qv-modes");
  std::vector<ProcessSetup> setups;
  for (std::size_t i = 0; i < signals.size(); ++i)
    setups.push_back({.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "LC_ALL"},
                      .typing = {{"Select", "c"},
                                 {"COGO",
                                  "\x1b"
                                  "1"},
                                 {"Starting", "1\r5000\r4000\r"},
                                 {"Angle Code", "", false, 0, 0, signals[i]}},
                      .dir = dirs[i].path().string()});
  const std::vector<ProcessRun> runs = run_side_by_side(setups);
  for (std::size_t i = 0; i < signals.size(); ++i) {
    const int signal = signals[i];
    const ProcessRun& run = runs[i];
    SCOPED_TRACE(signal);
    EXPECT_EQ(run.status, 128 + signal) << run.err;
    EXPECT_NE(run.err.find("qv-surv: the job in memory is saved in QV-RECOV.QVC"),
              std::string::npos)
        << run.err;
    std::ifstream in(dirs[i].path() / "QV-RECOV.QVC", std::ios::binary);
    const std::string saved(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(saved.rfind(" 1    5000.00000000    4000.00000000\r\n", 0), 0u) << saved;
    EXPECT_EQ(fresh_or_why(run.after), "");
  }
}

TEST(TerminalModes, TheDosCommandsShellGetsTheTerminalAsTheUserHadItAndGivesItBack) {
  const TempFolder dir("qv-modes");
  const ProcessRun run = run_qv_surv(
      {.env = {"TERM=xterm-256color", "LANG=C.UTF-8", "SHELL=/bin/sh", "ENV", "PS1=qvshell$ "},
       .typing = {{"Select",
                   "f\x1b"
                   "0"},
                  {"WARNING", "y"},
                  // The shell prompts on the standard error, which is a pipe here.
                  {"Type EXIT to return to QV-SURVEYOR", "", true},
                  {"", "exit\r"},
                  // Keypad transmit comes back with the first key read after the return, so
                  // the modes are taken once a key has been answered.
                  {"Select", "q"},
                  {"(Y/N)", "", true},
                  {"", "yn"}},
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
