// The real console: the 80x25 cell screen mirrored on a terminal, and the keys typed there.
// The frames go out through the program's own writer (platform/frame_writer); ncursesw reads
// the keys, sets the terminal's modes, clears it and gives it back.
//
// One Terminal exists at a time; it owns the terminal from construction to destruction and gives
// it back on every way out: a normal return and an exception through the destructor; every
// signal whose default ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1,
// SIGALRM, SIGXCPU, the real-time ones, ... and a fault's signal sent by kill) by ending the
// wait for a key with `Interrupted`, which main() catches once the Terminal is gone; a fault of
// the program itself (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS) in its
// handler, with async-signal-safe calls only, before the fault ends the program.
//
// A terminal smaller than 80x25 shows "Please enlarge the terminal to 80x25" instead of the frame;
// keys typed meanwhile are dropped (the frame they would act on cannot be seen), Ctrl-C still
// interrupts, and the frame comes back as soon as the terminal is large enough.
#pragma once

#include <signal.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "platform/frame_writer.hpp"

struct screen;  // ncurses' SCREEN, kept out of this header with the rest of curses.h

namespace qv::platform {

// Raised by read_key and pause when a signal asked the run to end (see above), or when the
// terminal hung up (`signal` is then SIGHUP). The run ends with 128 + signal.
struct Interrupted {
  int signal = 0;
};

// Raised by the Terminal's constructor, before anything is drawn, when the terminal cannot
// show the screen: standard input or output is no terminal, TERM is unset or unknown, or the
// terminal cannot place the cursor (TERM=dumb, a printing terminal). The run ends with status 2.
struct TerminalRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- Pure parts of the terminal, kept apart so they are tested without one. ----

// What terminfo says of the terminal named by TERM.
struct TermInfo {
  const char* name = nullptr;  // TERM; null when unset
  bool known = false;          // terminfo has an entry for it
  bool addressable = false;    // it can place the cursor (cup)
  bool hardcopy = false;       // a printing terminal
  bool generic = false;        // a generic type such as "dumb" or "unknown"
};
// Why the frame cannot be drawn on that terminal, or "" when it can.
std::string refusal(const TermInfo& info);
// Reads terminfo for TERM without starting curses, so nothing reaches the terminal.
TermInfo probe_terminal();

// One result of wget_wch: a character, or a curses key code (KEY_F(1), KEY_LEFT, ...).
struct RawKey {
  bool keycode = false;
  std::uint32_t value = 0;
};

struct KeyModes {
  bool caps = false;      // Caps Lock held: letters arrive with their case swapped
  bool num = false;       // Num Lock held: the keypad codes KEY_A1 .. KEY_C3 arrive as digits
  bool meta_bit = false;  // 8-bit input: a byte with the high bit set is Alt + the rest
};

// The case a letter arrives in with Caps Lock held (`caps`) or not.
char apply_caps(char c, bool caps);
// The key of a single input; Esc (27) decodes as Esc, its pairing with a following letter is
// alt_after_esc's business.
core::Key decode_key(RawKey raw, const KeyModes& modes);
// Alt-1 ... Alt-9 and Alt-0 are F1 ... F10, for terminals that keep F-keys for themselves or
// have none past F4: the function key of a digit, nothing for any other character.
std::optional<core::Key> alt_digit_key(std::uint32_t c);
// The input that followed an Esc within the escape delay: Alt + its letter, the function key of
// its digit, or nothing, and then the Esc stands alone and the input is a key of its own.
std::optional<core::Key> alt_after_esc(RawKey next);

// What the terminal's colours allow: 16 (bright colours of their own), 8 (bright foregrounds
// drawn bold) or 0 (monochrome: normal, bold and reverse), with its number of colour pairs.
struct ColourCaps {
  int colours = 0;
  int pairs = 0;
};
ColourCaps colour_caps(bool has_colours, int colours, int pairs);
// The curses colour of a DOS colour 0-7 (black, blue, green, cyan, red, magenta, brown, grey).
short curses_colour(int dos);

// How one attribute (background * 16 + foreground) is drawn. Pair 0, the pair a terminal is
// left in after each refresh, holds the colours of `plain`, the attribute of the screen's plain
// text (grey on black, or green on black on the colour screen), so that typing in it sends no
// colour codes.
struct CellStyle {
  short pair = 0;
  short fg = 0;  // curses colours of the pair
  short bg = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};
CellStyle cell_style(std::uint8_t attr, const ColourCaps& caps, std::uint8_t plain = 0x07);

// The character a cell shows. In a UTF-8 locale the CP437 glyph; otherwise an ASCII stand-in or,
// when `line_drawing`, the VT100 line-drawing key of curses' acs_map ('q' is a horizontal line).
// Never a control character. Without UTF-8, on a terminal with reverse video, the solid block
// (an empty field position) is a blank in reverse video: curses' own stand-in, '#', would read
// as typed text.
struct Glyph {
  char32_t ch = ' ';
  bool line_drawing = false;
  bool reverse = false;
  bool operator==(const Glyph&) const = default;
};
Glyph glyph(std::uint8_t code, bool utf8, bool reverse_video = false);
// The character of a braille cell of the plot view: the braille pattern in UTF-8, otherwise an
// ASCII dot, colon or hash by how many of its eight dots are set.
Glyph dots_glyph(std::uint8_t pattern, bool utf8);

// Whether the environment asks for UTF-8 (LC_ALL, else LC_CTYPE, else LANG), for when its locale
// is not installed and C.UTF-8 is used for the characters instead. Null means unset.
bool wants_utf8(const char* lc_all, const char* lc_ctype, const char* lang);

class Terminal final : public core::Console {
 public:
  // Takes over the terminal on stdin/stdout; throws std::runtime_error when it is not one.
  // `plain` is the attribute of most of the text, whose colours become pair 0.
  // Without `colours` (NO_COLOR) no colour is sent: attributes become bold and reverse video
  // as on a terminal that has no colours.
  explicit Terminal(std::uint8_t plain = 0x07, bool colours = true);
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Draws the cells that changed, then sleeps until a key (no CPU while idle). A resize redraws
  // and returns Kind::None; Esc followed within 25 ms by a letter is Alt + that letter.
  core::Key read_key(const core::Screen& screen) override;
  // Shows the screen now and then (a long list stays visible without every line costing a
  // refresh) and takes a key when one is typed.
  core::Key poll_key(const core::Screen& screen) override;
  void when_idle(std::function<void()> work) override { idle_ = std::move(work); }
  void pause(const core::Screen& screen, int milliseconds) override;
  void tone() override;
  void beep() override;
  std::array<int, 4> read_toggles() override { return toggles_; }
  void set_toggles(const std::array<int, 4>& toggles) override { toggles_ = toggles; }
  // True when the plot can be drawn in braille cells: a UTF-8 locale and, at the time of asking,
  // a terminal of at least 80x25.
  bool probe_graphics() override;
  void suspend() override;
  void resume() override;

  // The signal that asked the run to end, 0 while none did.
  static int pending_signal();

  // After a quit: shows the screen the program ended on (a quit clears it) and, on a terminal
  // without an alternate screen to give back, leaves it cleared with the cursor at the top
  // instead of moving the cursor to the bottom row under the last frame.
  void finish(const core::Screen& screen);

 private:
  bool large_enough() const;
  // Forgets what the terminal shows, so the next frame is sent whole.
  void invalidate();
  void render(const core::Screen& screen);
  void draw_too_small();
  // Leaves the terminal to curses in the state it believes the terminal in (its colours, its
  // cursor), for it to draw, clear or give the terminal back.
  void hand_to_curses();
  // Curses clears the terminal (and takes it again after a suspend); the frame is then sent
  // whole from the state it leaves.
  void clear_through_curses();
  void send();
  // The input waiting, or the one arriving within `timeout_ms`.
  std::optional<RawKey> next_raw(int timeout_ms);
  // The next input; waits without a time limit (signals are let in only while it waits).
  RawKey wait_raw(const sigset_t& waiting_mask);
  // After an Esc: Alt + the letter that follows at once, or Esc alone.
  core::Key read_esc();
  void install_handlers();
  void restore_handlers();
  // Whether the i-th of the signals that end the run is ours (it was not ignored when the
  // Terminal started).
  bool handles(std::size_t i) const;

  ::screen* term_ = nullptr;
  bool utf8_ = false;
  std::uint8_t plain_;
  ColourCaps colours_;
  std::array<int, 4> toggles_{};
  // The frames are sent by our own writer, curses keeps the keys, the modes and the clears:
  // its refresh ends every frame with a reset of the attributes and a park of the cursor.
  std::unique_ptr<FrameWriter> writer_;
  std::string out_;  // the bytes of one frame, sent in one write
  Pen curses_pen_;   // how curses leaves the terminal after it drew: plain colours, no attributes
  bool cleared_ = false;  // curses has cleared the terminal since it was taken or handed back
  bool drawn_ = false;    // our frames have been sent since curses last drew
  bool showing_message_ = false;
  bool finished_ = false;
  // An input read after an Esc that did not make an Alt key; it is the next key.
  std::optional<RawKey> held_;
  std::function<void()> idle_;  // done before the next wait with nothing typed
  std::chrono::steady_clock::time_point polled_render_{};
  // When poll_key last looked for a key.
  static constexpr int kPollEveryMs = 4;
  std::chrono::steady_clock::time_point polled_{};
  // The actions of the signals that end the run before the Terminal took them.
  std::vector<struct sigaction> previous_actions_{};
  struct sigaction previous_continue_ {};
  // The stack the handler of a fault runs on, and the one there was before.
  static constexpr std::size_t kFaultStackSize = 64 * 1024;
  std::unique_ptr<char[]> fault_stack_;
  stack_t previous_stack_{};
};

}  // namespace qv::platform
