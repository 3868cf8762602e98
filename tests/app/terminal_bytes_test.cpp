// What the program sends to a terminal per key: the bytes of each reply on a pseudo-terminal,
// beside the cells that key changed on the screen (the same keys played headless).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"
#include "platform/headless.hpp"
#include "process.hpp"

namespace qv::test {
namespace {

using Cells = std::vector<core::Cell>;

// A script console that keeps the screen shown at every key read.
class ShownScreens final : public platform::ScriptConsole {
 public:
  using platform::ScriptConsole::ScriptConsole;
  core::Key read_key(const core::Screen& screen) override {
    Cells& cells = shown.emplace_back();
    for (int row = 1; row <= core::kRows; ++row)
      for (int col = 1; col <= core::kCols; ++col)
        cells.push_back(screen.cell(row, col));
    return platform::ScriptConsole::read_key(screen);
  }
  std::vector<Cells> shown;
};

// One key, in script notation for the headless run and as a terminal sends it.
struct Key {
  const char* script;
  const char* sent;
};

// How many cells each key changed: the screens at successive key reads compared.
std::vector<int> changed_cells(const std::vector<Key>& keys, const std::string& tail) {
  std::string script;
  for (const Key& k : keys)
    script += k.script;
  const platform::ScriptParse parsed = platform::parse_script(script);
  EXPECT_EQ(parsed.error, "");
  ShownScreens console(parsed.items, nullptr);
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock({2026, 12, 22, 10, 0, 0});
  platform::NullShell shell;
  core::Job job;
  core::Context ctx(job, {console, printer, files, clock, shell});
  try {
    app::run_programs(ctx, tail);
  } catch (const core::ScriptEnd&) {
  }
  std::vector<int> changed;
  for (std::size_t i = 0; i + 1 < console.shown.size() && i < keys.size(); ++i) {
    int n = 0;
    for (std::size_t c = 0; c < console.shown[i].size(); ++c)
      n += console.shown[i][c] == console.shown[i + 1][c] ? 0 : 1;
    changed.push_back(n);
  }
  return changed;
}

// The bytes of the reply to each key, typed one at a time once the File menu is up.
std::vector<std::size_t> reply_bytes(const std::vector<Key>& keys, const std::string& term,
                                     const std::string& tail) {
  ProcessSetup setup{
      .env = {"TERM=" + term, "LANG=C.UTF-8", "LC_ALL=C.UTF-8"}, .typing = {}, .settle_ms = 100};
  if (!tail.empty()) setup.args.push_back(tail);
  for (const Key& k : keys)
    setup.typing.push_back({setup.typing.empty() ? "Select FILE function" : "", k.sent});
  setup.typing.push_back({"", "qyn"});
  const ProcessRun run = run_qv_surv(setup);
  EXPECT_EQ(run.status, 0) << term << " " << tail << "\n" << run.err;
  std::vector<std::size_t> bytes;
  for (std::size_t i = 0; i + 1 < run.typed_at.size(); ++i)
    bytes.push_back(run.typed_at[i + 1] - run.typed_at[i]);
  return bytes;
}

struct Terminal {
  const char* term;
  const char* tail;  // the colour switch, or none
};
constexpr Terminal kTerminals[] = {
    {"xterm-256color", ""}, {"xterm-256color", "E"}, {"xterm", ""}, {"xterm", "E"},
    {"linux", ""},          {"linux", "E"},          {"vt100", ""},  // vt100 last: no colours
};

void PrintTo(const Terminal& t, std::ostream* os) {
  *os << "TERM=" << t.term << " " << t.tail;
}

// Each terminal is a case of its own, so that ctest runs them side by side.
class TerminalBytes : public ::testing::TestWithParam<Terminal> {};

std::string terminal_name(const ::testing::TestParamInfo<Terminal>& info) {
  std::string name = std::string(info.param.term) + (*info.param.tail != '\0' ? "_colour" : "");
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

// Digits typed into a point-number field (COGO F2, reached with Alt-2 as on any terminal) each
// cost the digit and little more: no colour change and reset around it.
TEST_P(TerminalBytes, ADigitTypedIntoAFieldSendsAtMostEightBytes) {
  const std::vector<Key> keys = {{"C", "C"},
                                 {"{F2}",
                                  "\x1b"
                                  "2"},
                                 {"1", "1"},
                                 {"2", "2"},
                                 {"3", "3"},
                                 {"{BS}", "\x7f"},
                                 {"{Esc}", "\x1b"}};
  const Terminal& t = GetParam();
  const std::vector<std::size_t> bytes = reply_bytes(keys, t.term, t.tail);
  ASSERT_EQ(bytes.size(), keys.size()) << t.term << " " << t.tail;
  for (std::size_t i = 2; i < 5; ++i)
    EXPECT_LE(bytes[i], 8u) << t.term << " " << t.tail << ": digit " << keys[i].script;
}

// A menu switch sends about two bytes per changed cell: each row of the pull-down costs a move
// (a line feed and a column, 6 bytes) for its 12 or so changed cells, box glyphs are 3 bytes of
// UTF-8, and each change of colour a code, sent once. A reset of the attributes around each
// refresh, a colour code per cell, or the frame sent whole, is more.
TEST_P(TerminalBytes, AMenuSwitchSendsLittleMoreThanTheCellsThatChanged) {
  const std::vector<Key> keys = {{"E", "E"}, {"C", "C"}, {"F", "F"}, {"C", "C"},
                                 {"E", "E"}, {"F", "F"}, {"B", "B"}, {"R", "R"},
                                 {"K", "K"}, {"T", "T"}, {"U", "U"}, {"F", "F"}};
  const Terminal& t = GetParam();
  const std::vector<int> cells = changed_cells(keys, t.tail);
  const std::vector<std::size_t> bytes = reply_bytes(keys, t.term, t.tail);
  ASSERT_EQ(cells.size(), keys.size()) << t.tail;
  ASSERT_EQ(bytes.size(), keys.size()) << t.term << " " << t.tail;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_GT(cells[i], 0) << keys[i].script;
    EXPECT_LE(static_cast<double>(bytes[i]), 2.15 * cells[i])
        << t.term << " " << t.tail << ": menu " << keys[i].script << ", " << bytes[i]
        << " bytes for " << cells[i] << " cells";
  }
}

// Whether an SGR sequence's parameters leave the foreground and background set explicitly.
void apply_sgr(const std::string& params, bool& fg, bool& bg) {
  std::vector<int> p;
  std::size_t from = 0;
  for (std::size_t at = params.find(';'); from <= params.size(); at = params.find(';', from)) {
    const std::string part = params.substr(from, at == std::string::npos ? at : at - from);
    p.push_back(part.empty() ? 0 : std::stoi(part));
    if (at == std::string::npos) break;
    from = at + 1;
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    const int v = p[i];
    if (v == 0) fg = bg = false;
    if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 38) fg = true;
    if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 48) bg = true;
    if (v == 39) fg = false;
    if (v == 49) bg = false;
    if (v == 38 || v == 48) i += i + 1 < p.size() && p[i + 1] == 5 ? 2 : 4;
  }
}

// Where the bytes show a character or erase cells while the foreground or the background is the
// terminal's own (after a reset, before a colour is set); "" when nowhere.
std::string drawn_in_own_colours(const std::string& bytes) {
  bool fg = false;
  bool bg = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      const std::size_t end = bytes.find_first_not_of("0123456789;?", i + 2);
      if (end == std::string::npos) break;
      const std::string params = bytes.substr(i + 2, end - i - 2);
      const char command = bytes[end];
      if (command == 'm') apply_sgr(params, fg, bg);
      if (std::string_view("KXJ@LMP").find(command) != std::string_view::npos && !bg)
        return "an erase at byte " + std::to_string(i);
      i = end + 1;
    } else if (c == 0x1b) {
      i += i + 1 < bytes.size() && (bytes[i + 1] == '(' || bytes[i + 1] == ')') ? 3 : 2;
    } else {
      if (c >= 0x20 && (!fg || !bg)) return "a character at byte " + std::to_string(i);
      ++i;
    }
  }
  return "";
}

// The terminals with colours (vt100 has none).
class TerminalColours : public TerminalBytes {};

// With the plain text in pair 0, curses resets the terminal to its own colours after every
// refresh: nothing may then be drawn or erased before the plain colours are set again, or a
// terminal whose own colours are not those would show it.
TEST_P(TerminalColours, NothingIsDrawnInTheTerminalsOwnColours) {
  const std::vector<std::string> keys = {"E",
                                         "C",
                                         "\x1b"
                                         "2",
                                         "1",
                                         "2",
                                         "\x7f",
                                         "\x1b",
                                         "B",
                                         "R",
                                         "K",
                                         "T",
                                         "U",
                                         "F",
                                         "\x1b"
                                         "h",
                                         "\x1b",
                                         "\x1b"
                                         "8",
                                         "1",
                                         "\r",
                                         "5",
                                         "\r",
                                         "\x1b",
                                         "\x1b"
                                         "l",
                                         "E"};
  const Terminal& t = GetParam();
  ProcessSetup setup{.env = {"TERM=" + std::string(t.term), "LANG=C.UTF-8", "LC_ALL=C.UTF-8"},
                     .typing = {},
                     .settle_ms = 50};
  if (*t.tail != '\0') setup.args.push_back(t.tail);
  for (const std::string& k : keys)
    setup.typing.push_back({setup.typing.empty() ? "Select FILE function" : "", k});
  setup.typing.push_back({"", "qyn"});
  const ProcessRun run = run_qv_surv(setup);
  ASSERT_EQ(run.status, 0) << t.term << " " << t.tail << "\n" << run.err;
  ASSERT_EQ(run.typed_at.size(), setup.typing.size());
  // Up to the quit: giving the terminal back resets it to its own colours, as it should.
  const std::string session = run.terminal.substr(0, run.typed_at.back());
  EXPECT_EQ(drawn_in_own_colours(session), "") << t.term << " " << t.tail;
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalBytes, ::testing::ValuesIn(kTerminals), terminal_name);
INSTANTIATE_TEST_SUITE_P(Terminals, TerminalColours,
                         ::testing::ValuesIn(kTerminals, kTerminals + 6), terminal_name);

}  // namespace
}  // namespace qv::test
