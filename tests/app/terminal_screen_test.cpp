// The program on a real terminal (tmux), for what only a terminal shows.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "skip.hpp"
#include "temp_folder.hpp"
#include "tmux.hpp"

namespace qv::test {
namespace {

std::string program_on(const std::string& term, const std::string& env = "") {
  const std::string lsan =
      "LSAN_OPTIONS=print_suppressions=0:suppressions=" + shell_quote(QV_TESTS_DIR "/lsan.supp");
  return "env " + lsan + " " + env + " TERM=" + term + " " + shell_quote(QV_SURV_BINARY) +
         "; echo \"[ended $?]\"; sleep 60";
}

// The sessions started together, each first showing the title box for a second and a half:
// the checks then go through them in turn.
template <typename Each, typename Of>
std::vector<std::unique_ptr<TmuxSession>> sessions_of(const Each& each, Of&& command_of) {
  std::vector<std::unique_ptr<TmuxSession>> out;
  for (const auto& e : each)
    out.push_back(std::make_unique<TmuxSession>(command_of(e)));
  return out;
}

std::vector<std::string> rows(const std::string& screen) {
  std::vector<std::string> out;
  std::istringstream in(screen);
  for (std::string line; std::getline(in, line);)
    out.push_back(line);
  return out;
}

TEST(OnATerminal, AQuitLeavesAClearedScreenWhereThereIsNoAlternateScreen) {
  if (!TmuxSession::available()) QV_SKIP_WITHOUT_TOOL("tmux is not installed");
  const std::vector<const char*> terms = {"linux", "vt100"};
  auto sessions = sessions_of(terms, [](const char* term) { return program_on(term); });
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const char* term = terms[i];
    TmuxSession& t = *sessions[i];
    ASSERT_TRUE(t.wait_for("Select FILE function")) << term << "\n" << t.screen();
    t.keys({"q", "y", "n"});
    ASSERT_TRUE(t.wait_for("[ended 0]")) << term << "\n" << t.screen();
    const std::vector<std::string> shown = rows(t.screen());
    ASSERT_FALSE(shown.empty());
    // What the shell writes next starts at the top of an empty screen.
    EXPECT_EQ(shown[0], "[ended 0]") << term << "\n" << t.screen();
    for (std::size_t r = 1; r < shown.size(); ++r)
      EXPECT_EQ(shown[r].find_first_not_of(' '), std::string::npos)
          << term << " row " << r + 1 << ": " << shown[r];
  }
}

TEST(OnATerminal, WithoutUtf8EmptyFieldPositionsAreInReverseVideo) {
  if (!TmuxSession::available()) QV_SKIP_WITHOUT_TOOL("tmux is not installed");
  const std::vector<const char*> terms = {"xterm-256color", "vt100"};
  auto sessions =
      sessions_of(terms, [](const char* term) { return program_on(term, "LANG=C LC_ALL=C"); });
  for (std::size_t i = 0; i < terms.size(); ++i) {
    const char* term = terms[i];
    TmuxSession& t = *sessions[i];
    ASSERT_TRUE(t.wait_for("Select FILE function")) << term;
    t.keys({"c", "M-1"});
    ASSERT_TRUE(t.wait_for("Starting Point:")) << term << "\n" << t.screen();
    t.keys({"1", "2"});
    ASSERT_TRUE(t.wait_for("Starting Point: 12")) << term;
    const std::string row = rows(t.screen())[21];
    EXPECT_EQ(row.substr(0, 22), "Starting Point: 12    ") << term;  // not "12##"
    // The two positions left are blanks in reverse video (SGR 7), right after the digits.
    const std::string shown = rows(t.screen(true))[21];
    EXPECT_NE(shown.find("12\x1b[7m  \x1b["), std::string::npos) << term << ": " << shown;
    t.keys({"Escape"});
  }
}

// Whether an SGR sequence of the screen sets a colour (30-38, 40-48, 90-97, 100-107); the
// defaults 39 and 49 and the video attributes are no colours.
bool sets_a_colour(const std::string& screen) {
  for (std::size_t at = screen.find("\x1b["); at != std::string::npos;
       at = screen.find("\x1b[", at + 2)) {
    const std::size_t end = screen.find_first_not_of("0123456789;:", at + 2);
    if (end == std::string::npos || screen[end] != 'm') continue;
    std::istringstream params(screen.substr(at + 2, end - at - 2));
    for (std::string p; std::getline(params, p, ';');) {
      const int n = p.empty() ? 0 : std::stoi(p.substr(0, p.find(':')));
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) ||
          (n >= 100 && n <= 107))
        return true;
      if (n == 38 || n == 48) break;  // the colour's own numbers follow
    }
  }
  return false;
}

TEST(OnATerminal, NoColourLeavesTheColoursOutAndKeepsReverseVideo) {
  if (!TmuxSession::available()) QV_SKIP_WITHOUT_TOOL("tmux is not installed");
  const std::vector<const char*> envs = {"", "NO_COLOR=1", "NO_COLOR="};
  auto sessions = sessions_of(envs, [](const char* env) {
    return "env " + std::string(env) + " TERM=xterm-256color " + shell_quote(QV_SURV_BINARY) +
           " E; echo \"[ended $?]\"; sleep 60";
  });
  for (std::size_t i = 0; i < envs.size(); ++i) {
    const char* env = envs[i];
    const bool colours = *env == '\0';
    TmuxSession& t = *sessions[i];
    ASSERT_TRUE(t.wait_for("Select FILE function")) << env;
    t.keys({"c"});
    ASSERT_TRUE(t.wait_for("Select COGO function")) << env;
    const std::string shown = t.screen(true);
    EXPECT_EQ(sets_a_colour(shown), colours) << env << "\n" << shown;
    // The menu's title over its place in the bar stands out in reverse video either way.
    if (!colours) {
      EXPECT_NE(shown.find("\x1b[7m"), std::string::npos) << env << "\n" << shown;
    }
    t.keys({"q", "y", "n"});
    EXPECT_TRUE(t.wait_for("[ended 0]")) << env;
  }
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where the terminal has an alternate screen, the one given back after a quit is the one before
// the run, with the cursor and the colours where the shell left them (they are saved as the
// alternate screen is entered: nothing of the frames may come before that).
TEST(OnATerminal, AQuitGivesBackTheScreenBeforeTheRunAsItWas) {
  if (!TmuxSession::available()) QV_SKIP_WITHOUT_TOOL("tmux is not installed");
  for (const char* env : {"", "SHELL=/bin/sh"}) {
    TmuxSession t("echo BEFORE-THE-RUN; " + program_on("xterm-256color", env));
    ASSERT_TRUE(t.wait_for("Select FILE function")) << t.screen();
    // Through the DOS command and back, as well: the frames start over there.
    if (*env != '\0') {
      t.keys({"F10", "y"});
      ASSERT_TRUE(t.wait_for("Type EXIT to return to QV-SURVEYOR")) << t.screen();
      t.keys({"EXIT", "Enter"});
      ASSERT_TRUE(t.wait_for("Select FILE function")) << t.screen();
    }
    t.keys({"q", "y", "n"});
    ASSERT_TRUE(t.wait_for("[ended 0]")) << t.screen();
    const std::vector<std::string> shown = rows(t.screen(true));
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[0], "BEFORE-THE-RUN") << env << "\n" << t.screen(true);
    const std::size_t ended = *env != '\0' ? shown.size() : 2;
    bool found = false;
    for (std::size_t r = 1; r < ended && !found; ++r)
      found = shown[r] == "[ended 0]";
    EXPECT_TRUE(found) << env << "\n" << t.screen(true);
  }
}

// Stopped with Ctrl-Z and brought back with fg, the program shows its whole frame again, as
// it was, and goes on taking keys.
TEST(OnATerminal, AStopAndContinueShowsTheWholeFrameAgain) {
  if (!TmuxSession::available()) QV_SKIP_WITHOUT_TOOL("tmux is not installed");
  for (const char* term : {"xterm-256color", "vt100"}) {
    // A shell with job control runs it, as a user's does.
    TmuxSession t("env PS1='jobs$ ' bash --norc --noprofile -i");
    ASSERT_TRUE(t.wait_for("jobs$")) << t.screen();
    // The program alone, in the foreground: without what program_on runs after it.
    const std::string command = program_on(term);
    t.keys({"clear; " + command.substr(0, command.find(';')), "Enter"});
    ASSERT_TRUE(t.wait_for("Select FILE function")) << term << "\n" << t.screen();
    t.keys({"E"});
    ASSERT_TRUE(t.wait_for("Select EDIT function")) << term << "\n" << t.screen();
    const std::string before = t.screen(true);
    t.keys({"C-z"});
    ASSERT_TRUE(t.wait_for("Stopped")) << term << "\n" << t.screen();
    t.keys({"fg", "Enter"});
    ASSERT_TRUE(t.wait_for("Select EDIT function")) << term << "\n" << t.screen();
    ASSERT_TRUE(t.wait_for("<F1> Lines Create")) << term << "\n" << t.screen();
    EXPECT_EQ(t.screen(true), before) << term;
    t.keys({"C"});
    EXPECT_TRUE(t.wait_for("Select COGO function")) << term << "\n" << t.screen();
    EXPECT_TRUE(t.wait_for("<F1> Traverse")) << term << "\n" << t.screen();
  }
}

TEST(OnATerminal, ExitInCapitalsLeavesTheDosCommandsShell) {
  if (!TmuxSession::available()) QV_SKIP_WITHOUT_TOOL("tmux is not installed");
  const TempFolder folder("qv-home");
  const std::string home = folder.path().string();
  // The user's own startup files, which must be read and left as they are.
  const std::string bashrc = "echo USER-RC-READ\nPS1='user$ '\n";
  const std::string shrc = "echo USER-ENV-READ\nPS1='env$ '\n";
  std::ofstream(home + "/.bashrc") << bashrc;
  std::ofstream(home + "/.shrc") << shrc;
  const struct {
    const char* shell;
    const char* marker;
  } shells[] = {
      {"/bin/bash", "USER-RC-READ"}, {"/bin/dash", "USER-ENV-READ"}, {"/bin/sh", "USER-ENV-READ"}};
  std::vector<const char*> installed;
  for (const auto& sh : shells)
    if (access(sh.shell, X_OK) == 0) installed.push_back(sh.shell);
  auto sessions = sessions_of(installed, [&home](const char* shell) {
    return program_on("xterm-256color",
                      "HOME=" + shell_quote(home) + " ENV='$HOME/.shrc' SHELL=" + shell);
  });
  for (const auto& sh : shells) {
    const auto at = std::find(installed.begin(), installed.end(), sh.shell);
    if (at == installed.end()) continue;
    TmuxSession& t = *sessions[static_cast<std::size_t>(at - installed.begin())];
    ASSERT_TRUE(t.wait_for("Select FILE function")) << sh.shell;
    t.keys({"F10", "y"});
    ASSERT_TRUE(t.wait_for("Type EXIT to return to QV-SURVEYOR")) << sh.shell;
    ASSERT_TRUE(t.wait_for(sh.marker)) << sh.shell << "\n" << t.screen();
    // The user's ENV is the one the shell sees.
    t.keys({"echo \"[$ENV]\"", "Enter"});
    ASSERT_TRUE(t.wait_for("[$HOME/.shrc]")) << sh.shell << "\n" << t.screen();
    t.keys({"EXIT", "Enter"});
    EXPECT_TRUE(t.wait_for("Select FILE function")) << sh.shell << "\n" << t.screen();
    t.keys({"q", "y", "n"});
    EXPECT_TRUE(t.wait_for("[ended 0]")) << sh.shell << "\n" << t.screen();
  }
  EXPECT_EQ(slurp(home + "/.bashrc"), bashrc);
  EXPECT_EQ(slurp(home + "/.shrc"), shrc);
}

}  // namespace
}  // namespace qv::test
