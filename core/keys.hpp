// Trapped keys: F1-F10 and six Alt keys run their handlers inside the one routine that reads a
// key, so a function key in the main loop starts its function and an Alt key works at any
// prompt. A trapped key pressed while its trap is off reaches the reader as an ordinary key,
// where fields refuse it with the key tone.
#pragma once

#include <array>
#include <functional>

#include "core/console.hpp"

namespace qv::core {

// Trap numbers: 1-10 for F1-F10, 15-20 for Alt-H, P, L, Z, D, G.
enum Trap : int {
  kAltH = 15,
  kAltP = 16,
  kAltL = 17,
  kAltZ = 18,
  kAltD = 19,
  kAltG = 20,
};
inline constexpr int kTrapCount = 21;

class Keyboard {
 public:
  Keyboard(Console& console, Screen& screen) : console_(console), screen_(screen) {}

  void bind(int trap, std::function<void()> handler) {
    armed_[trap] = static_cast<bool>(handler);
    handlers_[trap] = std::move(handler);
  }
  // Whether a bound trap acts: a handler that looks up its work when it runs (the current
  // menu's function) stays bound, and a switch only arms or disarms it.
  void arm(int trap, bool on) { armed_[trap] = on && static_cast<bool>(handlers_[trap]); }
  void enable(int trap, bool on) { enabled_[trap] = on; }
  void function_keys(bool on);
  void alt_keys(bool on);
  void all(bool on) {
    function_keys(on);
    alt_keys(on);
  }
  bool enabled(int trap) const { return enabled_[trap]; }
  bool bound(int trap) const { return static_cast<bool>(handlers_[trap]); }

  // Reads the next key that is not an enabled trap; traps run on the way.
  Key read();
  // The same, for the next key of a field whose keys before went into the field: when no trap
  // has run since, the job is as the look before the last key left it, and the console is
  // spared the look before this one (on a full job the look is most of a key's time).
  Key read_again();
  // Reads one key; when it was an enabled trap, runs it and returns Key::Kind::None so the
  // main loop can redraw before the next key.
  Key read_once();
  // A key already typed, without waiting; Kind::None when none is waiting or it was an enabled
  // trap, which then ran.
  Key poll();

  void tone() { console_.tone(); }
  void beep() { console_.beep(); }
  Console& console() { return console_; }
  // How many trapped keys have run their handlers: a function, a toggle, help.
  long runs() const { return runs_; }
  Screen& screen() { return screen_; }

 private:
  bool dispatch(const Key& key);

  Console& console_;
  Screen& screen_;
  std::array<std::function<void()>, kTrapCount> handlers_{};
  std::array<bool, kTrapCount> enabled_{};
  std::array<bool, kTrapCount> armed_{};
  long runs_ = 0;
  long runs_read_ = -1;  // runs_ when read() last gave a key
};

// A trap switched off for as long as the object lives, then put back as it was: help while a
// file command runs, the plot while a listing holds the work area in the overlay buffer (the
// plot saves its own screen there).
class TrapOff {
 public:
  TrapOff(Keyboard& keys, int trap) : keys_(keys), trap_(trap), was_(keys.enabled(trap)) {
    keys.enable(trap, false);
  }
  ~TrapOff() { keys_.enable(trap_, was_); }
  TrapOff(const TrapOff&) = delete;
  TrapOff& operator=(const TrapOff&) = delete;

 private:
  Keyboard& keys_;
  int trap_;
  bool was_;
};

// The six Alt keys switched off while help or the plot is up, and put back as they were, so
// that one a command holds off stays off.
class AltKeysOff {
 public:
  explicit AltKeysOff(Keyboard& keys) : keys_(keys) {
    for (int t = kAltH; t <= kAltG; ++t)
      was_[index(t)] = keys.enabled(t);
    keys.alt_keys(false);
  }
  ~AltKeysOff() {
    for (int t = kAltH; t <= kAltG; ++t)
      keys_.enable(t, was_[index(t)]);
  }
  AltKeysOff(const AltKeysOff&) = delete;
  AltKeysOff& operator=(const AltKeysOff&) = delete;

 private:
  static std::size_t index(int trap) { return static_cast<std::size_t>(trap - kAltH); }
  Keyboard& keys_;
  std::array<bool, kAltG - kAltH + 1> was_{};
};

}  // namespace qv::core
