// A headless run of the suite for scenario tests: console, printer, clock, shell and file system
// in memory. run() plays a key script from a first start to the end of the script; the job,
// files and printer output stay for the assertions.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/autosave.hpp"
#include "core/context.hpp"
#include "core/job.hpp"
#include "platform/headless.hpp"

namespace qv::test {

// One screen of 25 rows, read by row and column (both 1-based) like the terminal shows it: a
// column is one character, frame characters and blocks included.
class Shown {
 public:
  Shown() = default;
  explicit Shown(std::vector<std::string> rows, std::string name)
      : rows_(std::move(rows)), name_(std::move(name)) {}

  // Whether the screen was there to read (a {Screen} that the script did not reach is not).
  bool taken() const { return rows_.size() == 25; }
  // Row r from column c for n columns, as UTF-8; "" past the end or when not taken.
  std::string row(int r, int c = 1, int n = 80) const;
  // Whether `text` stands at row r from column c; the failure says what stands there and where
  // on this screen the text is, if anywhere.
  testing::AssertionResult shows(int r, int c, std::string_view text) const;
  // Whether row r is `text` padded with blanks to the end of the row.
  testing::AssertionResult shows_row(int r, std::string_view text) const;
  // Where `text` stands first on the screen, as {row, column}; {0, 0} when nowhere.
  std::pair<int, int> where(std::string_view text) const;
  // The 25 rows, each ended by a line feed.
  std::string text() const;

 private:
  std::vector<std::string> rows_;
  std::string name_;  // which screen, for the failure messages
};

// The n-th screen of a run of {Screen} captures (0-based; a negative n counts from the last).
Shown shot_of(const std::string& screens, int n);

class Session {
 public:
  explicit Session(int maxpt = 100, std::string tail = "");

  // Plays the script through the whole suite. The job is the same across calls: a second call
  // is a new start of the suite on what the first one left (not a first start).
  void run(std::string_view keys);
  // Plays the script through one function on the session's context, as a menu key would run
  // it, for a function that no menu holds yet.
  void call(std::string_view keys, const std::function<void(core::Context&)>& function);

  // Row r of the screen (1-based) as UTF-8; part of it from column c for n columns.
  std::string row(int r) const { return ctx_->screen.text(r); }
  std::string row(int r, int c, int n) const { return ctx_->screen.text(r, c, n); }
  std::string screen() const { return platform::screen_text(ctx_->screen); }
  // Screens asked for with {Screen}.
  std::string screens() const { return screens_.str(); }
  // The n-th screen asked for with {Screen} in the runs so far (0-based); a negative n counts
  // from the last (-1). A script that ends inside a function unwinds it, so the screens asked
  // for mid-function are the ones that show it.
  Shown shot(int n) const;
  int shot_count() const;
  // The screen as it stands now, after the script.
  Shown now() const;
  const std::string& printed() const { return printer.out; }
  // What the runs said off the screen, as a headless run's standard error has it.
  const std::string& said() const { return said_; }
  // The printer output as lines, CR LF taken off; a last line without one is left out.
  std::vector<std::string> printed_lines() const;
  // Whether the printer output holds these whole lines one after another.
  testing::AssertionResult prints(const std::vector<std::string>& lines) const;

  core::Job job;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  // The file system and printer the runs use instead of `files` and `printer` when set (a real
  // folder, a printer file): set before a run.
  core::FileSystem* file_system = nullptr;
  core::Printer* printer_device = nullptr;
  platform::FixedClock clock{core::DateTime{2026, 12, 22, 13, 5, 9}};
  platform::NullShell shell;
  std::string tail;
  bool graphics = false;
  // The script plays a user at a terminal: questions put only there are asked.
  bool interactive = false;
  int tones = 0;
  int beeps = 0;
  bool ended = false;  // the suite ended by itself (quit) before the script ran out
  // The crash-safe copy every run of the session keeps, when set.
  core::Autosave* autosave = nullptr;

  core::Context& context() { return *ctx_; }

 private:
  std::unique_ptr<platform::ScriptConsole> console_;
  std::unique_ptr<core::Context> ctx_;
  std::ostringstream screens_;
  std::string said_;
};

}  // namespace qv::test
