// Headless devices: a console that plays a key script and prints screens, printers that write
// to a string or a file, a fixed clock, a shell that does nothing, and a file system in memory.
#pragma once

#include <cstdio>
#include <deque>
#include <map>
#include <ostream>
#include <string>
#include <string_view>

#include "core/console.hpp"
#include "core/files.hpp"

namespace qv::platform {

// One token of a key script: a key, or a request to print the screen.
struct ScriptItem {
  core::Key key;
  bool screen = false;
  // Typed while the program works ({Poll} before it): a list that polls the keyboard finds it.
  bool ahead = false;
  bool operator==(const ScriptItem&) const = default;
};
struct ScriptParse {
  std::deque<ScriptItem> items;
  std::string error;  // empty when the script is well formed
};
// Characters stand for themselves; {Enter} {Esc} {BS} {Tab} {F1}..{F10} {Alt-X} ({Alt-1} ..
// {Alt-9} and {Alt-0} are F1 .. F10, as at a terminal) {Left}
// {Right} {Up} {Down} {Home} {End} {PgUp} {PgDn} {Screen}; "{{" is a brace; line breaks are
// ignored. {Poll} marks the next key as typed while the program works: only such a key is
// found by a poll of the keyboard (Esc stopping a list); any key is taken by a read.
ScriptParse parse_script(std::string_view text);
// The notation of one key, as parse_script reads it back; "" for a key the notation cannot
// name (Kind::None, Kind::Other, an Alt key without a letter, a line feed or carriage return).
std::string key_notation(const core::Key& key);
// The script of the items ({Poll} before a key typed ahead), read back by parse_script to the
// same items; the keys the notation cannot name are left out.
std::string script_text(const std::deque<ScriptItem>& items);

class ScriptConsole : public core::Console {
 public:
  // `out` receives the screens asked for by {Screen}; may be null.
  ScriptConsole(std::deque<ScriptItem> items, std::ostream* out, bool graphics = false)
      : items_(std::move(items)), out_(out), graphics_(graphics) {}

  core::Key read_key(const core::Screen& screen) override;
  core::Key poll_key(const core::Screen& screen) override;
  void pause(const core::Screen&, int) override {}
  void tone() override { ++tones_; }
  void beep() override { ++beeps_; }
  std::array<int, 4> read_toggles() override { return toggles_; }
  void set_toggles(const std::array<int, 4>& t) override { toggles_ = t; }
  bool probe_graphics() override { return graphics_; }
  void suspend() override {}
  void resume() override {}
  // A script is no user at a terminal, unless a test has it play one.
  bool interactive() const override { return interactive_; }
  void say(std::string_view line) override {
    said_ += std::string(line) + "\n";
    if (notices_) *notices_ << line << "\n";
  }
  // Where said lines go besides said() (a headless run's standard error); may be null.
  void set_notices(std::ostream* notices) { notices_ = notices; }
  // For tests of what only a terminal is asked: the script plays the user there.
  void set_interactive(bool interactive) { interactive_ = interactive; }
  const std::string& said() const { return said_; }

  int tones() const { return tones_; }
  int beeps() const { return beeps_; }
  bool finished() const { return items_.empty(); }
  // The screen as the last key left it, taken when the script ran out ("" until it does):
  // what unwinds after that point is no longer the user's session.
  const std::string& end_screen() const { return end_screen_; }

 private:
  std::deque<ScriptItem> items_;
  std::ostream* out_;
  bool graphics_;
  std::array<int, 4> toggles_{};
  int tones_ = 0;
  int beeps_ = 0;
  std::string end_screen_;
  std::ostream* notices_ = nullptr;
  bool interactive_ = false;
  std::string said_;
};

// The screen as 25 lines of 80 characters, UTF-8, each ended by a line feed.
std::string screen_text(const core::Screen& screen);

class StringPrinter : public core::Printer {
 public:
  bool write(std::string_view bytes) override {
    if (!ready) return false;
    out.append(bytes);
    return true;
  }
  std::string out;
  bool ready = true;
};

class FixedClock : public core::Clock {
 public:
  explicit FixedClock(core::DateTime t) : t_(t) {}
  core::DateTime now() override { return t_; }

 private:
  core::DateTime t_;
};

class NullShell : public core::Shell {
 public:
  int run(std::string_view greeting) override {
    ++runs;
    last_greeting = greeting;
    return status;
  }
  int runs = 0;
  std::string last_greeting;
  int status = 0;  // what run() answers; -1 plays a shell that cannot be started
};

// Files in memory, keyed by path "DIR/NAME" with the DOS directory mapped to a folder name
// ("" for the working directory, "A/" for "A:", backslashes as slashes).
class MemoryFileSystem : public core::FileSystem {
 public:
  std::string path(std::string_view dos_dir, std::string_view name) override;
  bool exists(const std::string& path) override { return files.count(path) != 0; }
  core::FileRead read(const std::string& path) override;
  core::FileStatus write(const std::string& path, std::string_view bytes) override;
  std::vector<std::string> list(std::string_view dos_dir, std::string_view pattern) override;
  core::Listing listing(std::string_view dos_dir, std::string_view pattern) override;
  std::optional<std::uint64_t> free_space(std::string_view) override { return free; }
  core::FileStatus rename(const std::string& from, const std::string& to) override;
  core::FileStatus remove(const std::string& path) override;
  core::FileStatus append(const std::string& path, std::string_view bytes) override;

  std::map<std::string, std::string> files;
  // Set to make the next writes, reads or listings fail, as a full disk, a drive not ready or
  // a refused folder would.
  core::FileError fail_writes = core::FileError::None;
  core::FileError fail_reads = core::FileError::None;
  core::FileError fail_lists = core::FileError::None;
  // How many writes, reads and listings were asked for (failed ones included).
  int writes = 0;
  int reads = 0;
  int lists = 0;
  std::optional<std::uint64_t> free = 1'000'000;
};

// "", "A:", "C:\LEVEL3\" as a relative folder: "", "A/", "C/LEVEL3/".
std::string dos_folder(std::string_view dos_dir);

}  // namespace qv::platform
