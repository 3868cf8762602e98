// The devices a program talks to: the console (screen, keys, tones), the printer, the clock and
// the shell. Each has a real backend (platform/) and a headless one, so the suite runs the same
// in a terminal and inside a test.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "core/screen.hpp"

namespace qv::core {

struct Key {
  enum class Kind {
    None,  // nothing: a trap ran, or the terminal was resized
    Char,  // a printable character in `ch` (as it arrives: Caps Lock already applied)
    Enter,
    Esc,
    Backspace,
    Tab,
    F,    // function key `n` 1..10
    Alt,  // Alt + the upper-case letter in `ch`
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PgUp,
    PgDn,
    Other,  // any other key, refused everywhere
  };
  Kind kind = Kind::None;
  char ch = 0;
  int n = 0;

  static Key character(char c) { return {Kind::Char, c, 0}; }
  static Key function(int n) { return {Kind::F, 0, n}; }
  static Key alt(char letter) { return {Kind::Alt, letter, 0}; }
  static Key of(Kind kind) { return {kind, 0, 0}; }
  bool is(char c) const { return kind == Kind::Char && ch == c; }
  bool operator==(const Key&) const = default;
};

// Raised by a headless console when its key script has run out; the run then ends normally.
struct ScriptEnd {};

class Console {
 public:
  virtual ~Console() = default;
  // Shows the screen and waits for the next key (no busy polling).
  virtual Key read_key(const Screen& screen) = 0;
  // A key already typed, without waiting (Kind::None when none is), so that a long list can
  // be stopped with Esc. A console that cannot tell never has one waiting.
  virtual Key poll_key(const Screen& screen) {
    (void)screen;
    return Key::of(Key::Kind::None);
  }
  // Shows the screen for a moment without reading keys (title box, toggle messages).
  virtual void pause(const Screen& screen, int milliseconds) = 0;
  // Key tone for a refused key (1000 Hz, one tick) and the standard beep of a message.
  virtual void tone() = 0;
  virtual void beep() = 0;
  // Keyboard toggles (scroll lock, caps lock, num lock, insert) as 0/1; the main loop asks for
  // (0, 1, 1, 0). With Caps Lock on a letter arrives upper case, with Shift lower case.
  virtual std::array<int, 4> read_toggles() = 0;
  virtual void set_toggles(const std::array<int, 4>& toggles) = 0;
  // Whether the graphics plot can be drawn on this display.
  virtual bool probe_graphics() = 0;
  // Hands the terminal to another program and takes it back.
  virtual void suspend() = 0;
  virtual void resume() = 0;
  // Whether a user answers at this console's screen. A headless console plays a key script: a
  // question the script was not written for is not put to it, lest it take the script's keys.
  virtual bool interactive() const { return true; }
  // Tells the user of a console that is not interactive what the screen would have said (a
  // headless run's standard error); one line, without its line end.
  virtual void say(std::string_view line) { (void)line; }
  // Work for the time the user takes to type: done once the screen is shown and no key is
  // waiting, before the wait for the next (the last handed over replaces one not done yet; an
  // empty one takes it back). A console that never waits does it at once.
  virtual void when_idle(std::function<void()> work) {
    if (work) work();
  }
  // Work done before every key is read, waiting or not: what the keys before it completed is
  // kept (the crash-safe copy's journal) before the next can act. It is told whether the look
  // at the job may be spared (see skip_next_look). An empty one takes it back. A console that
  // hands its keys on from another hands this on to it too.
  using KeyWork = std::function<void(bool spared)>;
  virtual void before_key(KeyWork work) { before_key_ = std::move(work); }
  // The look before the next key may be spared: nothing but a field took the key before it.
  virtual void skip_next_look() { skip_ = true; }

 protected:
  // Called by read_key before a key is waited for, and by poll_key when it takes one.
  void about_to_read() {
    const bool spared = std::exchange(skip_, false);
    if (before_key_) before_key_(spared);
  }

 private:
  KeyWork before_key_;
  bool skip_ = false;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Sends bytes exactly as the printer receives them; false when the printer is not ready.
  virtual bool write(std::string_view bytes) = 0;
  // Why the last write failed ("No space left on device"), or empty when that is not known.
  virtual std::string failure() const { return {}; }
};

struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Runs the user's command interpreter interactively, with `greeting` shown on the terminal
  // first; returns its exit status, or -1 when it cannot be started.
  virtual int run(std::string_view greeting) = 0;
};

}  // namespace qv::core
