// What the program sends to a terminal per key: the bytes of each reply on a pseudo-terminal,
// beside the cells that key changed on the screen (the same keys played headless).
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <string>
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
    {"linux", ""},          {"linux", "E"},          {"vt100", ""},
};

// Digits typed into a point-number field (COGO F2, reached with Alt-2 as on any terminal) each
// cost the digit and little more: no colour change and reset around it.
TEST(TerminalBytes, ADigitTypedIntoAFieldSendsAtMostEightBytes) {
  const std::vector<Key> keys = {{"C", "C"},
                                 {"{F2}",
                                  "\x1b"
                                  "2"},
                                 {"1", "1"},
                                 {"2", "2"},
                                 {"3", "3"},
                                 {"{BS}", "\x7f"},
                                 {"{Esc}", "\x1b"}};
  for (const Terminal& t : kTerminals) {
    const std::vector<std::size_t> bytes = reply_bytes(keys, t.term, t.tail);
    ASSERT_EQ(bytes.size(), keys.size()) << t.term << " " << t.tail;
    for (std::size_t i = 2; i < 5; ++i)
      EXPECT_LE(bytes[i], 8u) << t.term << " " << t.tail << ": digit " << keys[i].script;
  }
}

// A menu switch sends about two bytes per changed cell: each row of the pull-down costs a cursor
// address (7 or 8 bytes) for its 12 or so changed cells, box glyphs are 3 bytes of UTF-8, and
// each change of colour a code. A colour code per cell, or the frame sent whole, is far more.
TEST(TerminalBytes, AMenuSwitchSendsLittleMoreThanTheCellsThatChanged) {
  const std::vector<Key> keys = {{"E", "E"}, {"C", "C"}, {"F", "F"}, {"C", "C"},
                                 {"E", "E"}, {"F", "F"}, {"B", "B"}, {"R", "R"},
                                 {"K", "K"}, {"T", "T"}, {"U", "U"}, {"F", "F"}};
  for (const Terminal& t : kTerminals) {
    const std::vector<int> cells = changed_cells(keys, t.tail);
    const std::vector<std::size_t> bytes = reply_bytes(keys, t.term, t.tail);
    ASSERT_EQ(cells.size(), keys.size()) << t.tail;
    ASSERT_EQ(bytes.size(), keys.size()) << t.term << " " << t.tail;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      ASSERT_GT(cells[i], 0) << keys[i].script;
      EXPECT_LE(static_cast<double>(bytes[i]), 2.75 * cells[i])
          << t.term << " " << t.tail << ": menu " << keys[i].script << ", " << bytes[i]
          << " bytes for " << cells[i] << " cells";
    }
  }
}

}  // namespace
}  // namespace qv::test
