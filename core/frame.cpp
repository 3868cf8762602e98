#include "core/frame.hpp"

#include <algorithm>
#include <charconv>
#include <string>

#include "core/library.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"

namespace qv::core {

namespace {

constexpr std::string_view kBlankEntry = "                     ";

constexpr std::array<std::string_view, 4> kCommonEntries = {
    kBlankEntry,
    " <Q>  Quit           ",
    " <S>  Save QVC File  ",
    "<Alt-H> Help         ",
};

std::string_view on_off(bool on) {
  return on ? "ON " : "OFF";
}

}  // namespace

void plot_view(Context& ctx) {
  Job& job = ctx.job;
  if (!job.graphics && !job.colour) return;
  {
    const AltKeysOff alts(ctx.keys);
    ctx.keys.function_keys(false);
    SaveScreen(ctx, Buffer::Overlay);
    PlotView(ctx);
    RestoreScreen(ctx, Buffer::Overlay);
  }
  if (ctx.menu && holds_area_key(*ctx.menu)) ctx.keys.enable(4, true);
}

void help(Context& ctx) {
  const AltKeysOff alts(ctx.keys);
  SaveScreen(ctx, Buffer::Overlay);
  const int row = ctx.screen.row(), col = ctx.screen.col();
  const std::uint8_t attr = ctx.screen.attr();
  ShowHelp(ctx, ctx.job.colour_screen());
  RestoreScreen(ctx, Buffer::Overlay);
  ctx.screen.locate(row, col);
  ctx.screen.set_attr(attr);
}

void draw_menu_bar(Context& ctx) {
  ctx.ink(Ink::MenuBar);
  ctx.print_at(1, 1, ctx.bar.text());
  ctx.ink(Ink::Normal);
}

void draw_frame(Context& ctx) {
  Screen& s = ctx.screen;
  ctx.ink(Ink::Frame);
  s.put(1, 1, 201);
  s.put(20, 1, 200);
  for (int c = 2; c <= 79; ++c) {
    s.put(1, c, 205);
    s.put(20, c, 205);
  }
  s.put(1, 80, 187);
  s.put(20, 80, 188);
  for (int r = 2; r <= 19; ++r) {
    s.put(r, 1, 186);
    s.put(r, 80, 186);
  }
  ctx.ink(Ink::Normal);
  draw_menu_bar(ctx);
}

void redraw_menu(Context& ctx) {
  if (!ctx.menu) return;
  const Menu& menu = *ctx.menu;
  Screen& s = ctx.screen;
  draw_menu_bar(ctx);
  ctx.ink(Ink::Highlight);
  const BarMenu& place = ctx.bar.menu(menu.id);
  const int title_at = place.col;
  s.print_at(1, title_at, place.title);
  // Top line of the box across row 2, a line of the frame and in its colour; the part under
  // and right of the title highlighted.
  static constexpr auto kTopLine = [] {
    std::array<char, kCols> line{};
    for (int c = 1; c <= kCols; ++c)
      line[static_cast<std::size_t>(c - 1)] = static_cast<char>(c == 1    ? 201
                                                                : c == 58 ? 209
                                                                : c == 80 ? 187
                                                                          : 205);
    return line;
  }();
  const std::string_view top(kTopLine.data(), kTopLine.size());
  ctx.ink(Ink::Frame);
  s.print_at(2, 1, top.substr(0, static_cast<std::size_t>(title_at - 1)));
  ctx.ink(Ink::Highlight);
  s.print(top.substr(static_cast<std::size_t>(title_at - 1)));
  ctx.ink(Ink::Highlight);
  int row = 3;
  auto entry = [&](std::string_view text) {
    s.put(row, 58, 179);
    s.print_at(row, 59, text);
    s.put(row, 80, 186);
    ++row;
  };
  for (std::size_t k = 0; k < menu.rows.size(); ++k) {
    if (k == 5) entry(kBlankEntry);
    entry(menu.rows[k].label);
  }
  for (std::string_view e : kCommonEntries)
    entry(e);
  // The bottom line leaves the cursor where the last entry did.
  const int row_after = s.row(), col_after = s.col();
  static constexpr auto kBottomLine = [] {
    std::array<char, 23> line{};
    line.fill('\xC4');
    line.front() = '\xC0';
    line.back() = '\xBD';
    return line;
  }();
  s.print_at(18, 58, std::string_view(kBottomLine.data(), kBottomLine.size()));
  s.locate(row_after, col_after);
  ctx.ink(Ink::Normal);
}

bool holds_area_key(const Menu& menu) {
  for (const MenuRow& row : menu.rows)
    if (row.flags & kKeepsAreaKey) return true;
  return false;
}

void bind_function_keys(Context& ctx) {
  for (int n = 1; n <= 10; ++n) {
    // The menu current when the key arrives; menus live as long as their program, so the
    // function stays valid while it runs, whatever menu it makes current.
    ctx.keys.bind(n, [&ctx, n] {
      if (!ctx.menu) return;
      const MenuRow& row = ctx.menu->rows[static_cast<std::size_t>(n - 1)];
      const std::string_view label = row.label;
      // One step of the undo history, however the function ends.
      ctx.history.begin(ctx.job);
      try {
        row.function(ctx);
      } catch (...) {
        ctx.history.end(ctx.job, function_name(label));
        throw;
      }
      ctx.history.end(ctx.job, function_name(label));
    });
    ctx.keys.arm(n, false);
  }
}

void make_current(Context& ctx, const Menu& menu) {
  if (!ctx.keys.bound(1)) bind_function_keys(ctx);
  for (int n = 1; n <= 10; ++n)
    ctx.keys.arm(n, static_cast<bool>(menu.rows[static_cast<std::size_t>(n - 1)].function));
  ctx.menu = &menu;
  redraw_menu(ctx);
}

void status_line(Context& ctx) {
  const Job& job = ctx.job;
  Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  const std::uint8_t attr = s.attr();
  if (job.colour_screen()) ctx.ink(Ink::Status);
  // The number as integer_text gives it: a blank for the sign of one not negative, one after.
  char number[24];
  const auto end = std::to_chars(number, number + sizeof number, job.occupied).ptr;
  // The rows' constant parts are printed as they stand: text gathered first in a buffer costs
  // more than the calls saved (its small stores hold up the wide reads of it).
  s.print_at(kMessageRow, 60, job.occupied < 0 ? "OCCUPIED PT:" : "OCCUPIED PT: ");
  s.print(std::string_view(number, static_cast<std::size_t>(end - number)));
  s.print("   ");
  s.print_at(kPromptRow, 60, job.printer_on ? "PRINTER: ON          " : "PRINTER: OFF         ");
  s.print_at(kHintRow, 60, job.lines_on ? "LINES  : ON          " : "LINES  : OFF         ");
  s.print_at(kLastPromptRow, 60, job.zenith_on ? "ZENITH : ON          " : "ZENITH : OFF         ");
  s.print_at(kBottomRow, 60, "MODE: ");
  s.print(job.mode_name);
  s.set_attr(attr);
  s.locate(row, col);
}

void select_line(Context& ctx, bool keep_message) {
  ctx.clear_row(kHintRow);
  if (!keep_message) ctx.clear_row(kMessageRow);
  ctx.ink(Ink::Select);
  const std::string_view name = ctx.menu ? ctx.menu->name : "                     ";
  ctx.print_at(kPromptRow, 1, "Select ");
  ctx.screen.print(name);
  ctx.screen.print("                               ");
  ctx.ink(Ink::Normal);
}

void message_and_key(Context& ctx, std::string_view text) {
  ctx.message(text);
  ctx.dev.console.read_key(ctx.screen);
  ctx.clear_row(kMessageRow);
}

void set_mode(Context& ctx, std::string_view mode) {
  std::string m(mode);
  m.resize(14, ' ');
  ctx.job.mode_name = m;
  status_line(ctx);
}

void lines_toggle(Context& ctx) {
  Job& job = ctx.job;
  if (job.lines_on) {
    job.lines_on = false;
    end_line_run(job);
  } else {
    job.lines_on = true;
  }
  status_line(ctx);
}

void zenith_toggle(Context& ctx) {
  ctx.job.zenith_on = !ctx.job.zenith_on;
  status_line(ctx);
}

void description_toggle(Context& ctx) {
  Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  ctx.job.description_on = !ctx.job.description_on;
  s.print_at(kMessageRow, 1,
             std::string("DESCRIPTION TOGGLE IS ") + std::string(on_off(ctx.job.description_on)));
  ctx.dev.console.pause(s, 600);
  s.clear_row(kMessageRow);
  s.locate(row, col);
}

char menu_letter(const Key& key) {
  using K = Key::Kind;
  switch (key.kind) {
    case K::Char:
      // Either case: with the keyboard's own Caps Lock on, the held lock turns letters round.
      return key.ch >= 'a' && key.ch <= 'z' ? static_cast<char>(key.ch - 'a' + 'A') : key.ch;
    case K::Left:
      return '4';
    case K::Right:
      return '6';
    case K::Down:
      return '2';
    case K::Home:
      return '7';
    case K::End:
      return '1';
    case K::PgUp:
      return '9';
    default:
      return 0;
  }
}

Key main_loop_key(Context& ctx, bool keep_message) {
  ctx.keys.all(false);
  select_line(ctx, keep_message);
  status_line(ctx);
  ctx.keys.all(true);
  SetKeyToggles(ctx, kLockRequest);
  const Key key = ctx.keys.read_once();
  ctx.keys.function_keys(false);
  return key;
}

std::string function_name(std::string_view label) {
  if (const auto key = label.find('>'); key != std::string_view::npos) label.remove_prefix(key + 1);
  std::string name;
  for (const char c : label) {
    if (c == ' ') {
      if (!name.empty() && name.back() != ' ') name += ' ';
      continue;
    }
    name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  if (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

namespace {

void say_moved(Context& ctx, const std::optional<History::Moved>& moved, std::string_view done,
               std::string_view none) {
  ctx.clear_row(kMessageRow);
  if (!moved) {
    ctx.message(none);
    return;
  }
  std::string text = std::string(done) + ": " + moved->name + ", " +
                     (moved->points == 0   ? std::string("NO POINTS CHANGED")
                      : moved->points == 1 ? std::string("1 POINT CHANGED")
                                           : std::to_string(moved->points) + " POINTS CHANGED");
  // Row 21 ends before the status line at column 60.
  text.resize(std::min<std::size_t>(text.size(), 59));
  ctx.print_at(kMessageRow, 1, text);
}

}  // namespace

void undo_function(Context& ctx) {
  say_moved(ctx, ctx.history.undo(ctx.job), "UNDONE", "NOTHING TO UNDO");
}

void redo_function(Context& ctx) {
  say_moved(ctx, ctx.history.redo(ctx.job), "REDONE", "NOTHING TO REDO");
}

FunctionFrame::FunctionFrame(Context& ctx, std::string_view mode, unsigned flags) : ctx_(ctx) {
  ctx.keys.function_keys(false);
  if (flags & kKeepsAreaKey) ctx.keys.enable(4, true);
  RestoreScreen(ctx, Buffer::Frame);
  // The buffer is kept for its work area: a question the last function left on the prompt rows
  // is no prompt of this one.
  for (int row = kMessageRow; row <= kLastPromptRow; ++row)
    ctx.clear_row(row);
  set_mode(ctx, mode);
}

FunctionFrame::~FunctionFrame() {
  // Unwinding from an ended key script must not leave a half-drawn frame behind; the work is
  // the same either way.
  set_mode(ctx_, kIdleMode);
  SaveScreen(ctx_, Buffer::Frame);
  redraw_menu(ctx_);
}

}  // namespace qv::core
