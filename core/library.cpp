#include "core/library.hpp"

#include <string>

#include "core/help.hpp"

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

void ShowHelp(Context& ctx, bool colour) {
  Screen& s = ctx.screen;
  const std::span<const HelpPage> help = help_pages();
  std::size_t page = 0;
  for (;;) {
    s.ink(Ink::Normal, colour);
    s.clear();
    s.ink(Ink::Frame, colour);
    s.put(1, 1, 201);
    s.put(1, 80, 187);
    s.put(kBottomRow, 1, 200);
    s.put(kBottomRow, 80, 188);
    for (int c = 2; c <= 79; ++c) {
      s.put(1, c, 205);
      s.put(kBottomRow, c, 205);
    }
    for (int r = 2; r <= 24; ++r) {
      s.put(r, 1, 186);
      s.put(r, 80, 186);
    }
    s.ink(Ink::Normal, colour);
    int row = 3;
    for (std::string_view line : help[page])
      s.print_at(row++, 4, line);
    s.show_cursor(false);
    const Key k = ctx.dev.console.read_key(s);
    s.show_cursor(true);
    if (k.kind == Key::Kind::Esc) return;
    page = (page + 1) % help.size();
  }
}

Answer FieldInput(Context& ctx, int length) {
  TextFlags flags;
  Answer a = ctx.in.read_text(length, flags);
  if (!a.esc && a.text == "Q") a.esc = true;
  return a;
}

}  // namespace qv::core
