#include "core/library.hpp"

#include <string>
#include <vector>

namespace qv::core {

void SaveScreen(Context& ctx, Buffer buffer) {
  ctx.screen.save(buffer == Buffer::Frame ? ctx.job.frame : ctx.job.overlay);
}

void RestoreScreen(Context& ctx, Buffer buffer) {
  ctx.screen.restore(buffer == Buffer::Frame ? ctx.job.frame : ctx.job.overlay);
}

std::array<int, 4> ReadKeyToggles(Context& ctx) {
  return ctx.dev.console.read_toggles();
}

void SetKeyToggles(Context& ctx, const std::array<int, 4>& toggles) {
  ctx.dev.console.set_toggles(toggles);
}

void ScrollWindow(Context& ctx, int top, int left, int right, int bottom, int lines) {
  ctx.screen.scroll(top, left, right, bottom, lines);
}

namespace {

const std::vector<std::vector<std::string_view>> kHelpPages = {
    {
        "QV-SURV HELP                                                    page 1 of 2",
        "",
        "MENUS  Type the capital letter of a menu on the bar:",
        "       F File   E Edit   C COGO   B Balance   R Road   K staKing",
        "       T Topo   U Utility.  The cursor keys move along the bar:",
        "       Left/Right the next menu, Home the File menu, End Utility,",
        "       Down pulls the current menu down again.",
        "",
        "FUNCTIONS  F1 to F10 start the functions listed in the pull-down box.",
        "       Inside a COGO computation F4 prints the area measured so far.",
        "",
        "OTHER  Q  quit (you are asked to save the coordinate file)",
        "       S  save the coordinate file",
        "       N  write a note into the printer report (printer on)",
        "       PgUp  start a new printer page (printer on)",
        "",
        "PROMPTS  Type the value and press Enter.  Esc steps back one prompt,",
        "       Esc at the first prompt leaves the function.  At a point prompt",
        "       0 is the occupied point and + the next free number.",
        "",
        "Press Esc to return, any other key for the other page.",
    },
    {
        "QV-SURV HELP                                                    page 2 of 2",
        "",
        "ALT KEYS  work in the menus and at any prompt:",
        "       Alt-H  this help",
        "       Alt-P  printer report on / off (status line PRINTER)",
        "       Alt-L  LINES on / off: stored points are joined by lines",
        "       Alt-Z  ZENITH on / off: zenith angle and slope distance",
        "       Alt-D  description entry for new points on / off",
        "       Alt-G  graphics plot of the job",
        "",
        "KEYBOARD  Caps Lock and Num Lock are held on: letters arrive as",
        "       capitals (Shift gives lower case) and the keypad gives digits.",
        "",
        "ANGLES  are typed and shown as D.MMSS: 45.3015 is 45 deg 30' 15\".",
        "       Codes: 1 NE 2 SE 3 SW 4 NW, 0 same as before, 5 from two points,",
        "       6 angle left 7 angle right 8 deflection left 9 deflection right.",
        "",
        "Press Esc to return, any other key for the other page.",
    },
};

}  // namespace

void ShowHelp(Context& ctx, bool colour) {
  Screen& s = ctx.screen;
  std::size_t page = 0;
  for (;;) {
    s.ink(Ink::Normal, colour);
    s.clear();
    s.ink(Ink::Frame, colour);
    s.put(1, 1, 201);
    s.put(1, 80, 187);
    s.put(25, 1, 200);
    s.put(25, 80, 188);
    for (int c = 2; c <= 79; ++c) {
      s.put(1, c, 205);
      s.put(25, c, 205);
    }
    for (int r = 2; r <= 24; ++r) {
      s.put(r, 1, 186);
      s.put(r, 80, 186);
    }
    s.ink(Ink::Normal, colour);
    int row = 3;
    for (std::string_view line : kHelpPages[page])
      s.print_at(row++, 4, line);
    s.show_cursor(false);
    const Key k = ctx.dev.console.read_key(s);
    s.show_cursor(true);
    if (k.kind == Key::Kind::Esc) return;
    page = (page + 1) % kHelpPages.size();
  }
}

Answer FieldInput(Context& ctx, int length) {
  TextFlags flags;
  Answer a = ctx.in.read_text(length, flags);
  if (!a.esc && a.text == "Q") a.esc = true;
  return a;
}

}  // namespace qv::core
