// The screen frame shared by the programs: menu bar, double-line frame, pull-down menus, the
// status line, the "Select" line, and the framing every menu function runs inside.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "core/context.hpp"

namespace qv::core {

using Function = std::function<void(Context&)>;

// Flags of a menu row.
enum MenuFlag : unsigned {
  // The function keeps the area key F4 on at its prompts (it says so to its FunctionFrame too:
  // it does so also when called directly); a menu holding one gets F4 back after the plot.
  kKeepsAreaKey = 1u << 0,
};

// One function key of a menu: its pull-down entry, its function and its flags.
struct MenuRow {
  std::string_view label;  // 21 characters
  Function function;       // empty for a key that does nothing
  unsigned flags = 0;
};

struct Menu {
  std::string_view name;  // 21 characters, shown after "Select "
  MenuId id;              // its place in the bar, whose title is highlighted
  // F1..F10. The pull-down shows F1-F5, a blank row and F6-F10 on rows 3-13; the four common
  // rows follow.
  std::array<MenuRow, 10> rows;
};

// Whether one of the menu's functions keeps the area key.
bool holds_area_key(const Menu& menu);

void draw_menu_bar(Context& ctx);
void draw_frame(Context& ctx);
// Binds F1..F10 to the functions of the menu current when they are pressed, all disarmed.
void bind_function_keys(Context& ctx);
// Arms F1..F10 for the menu's functions, makes it current and draws bar title and pull-down.
void make_current(Context& ctx, const Menu& menu);
// Draws the current menu again (after a function, or "2" in the main loop).
void redraw_menu(Context& ctx);
void status_line(Context& ctx);
// Row 22 between functions: "Select " and the menu name; rows 23 and (unless kept) 21 cleared.
void select_line(Context& ctx, bool keep_message = false);
// Shows a message on row 21 and waits for one key (messages that end "PRESS A KEY ...").
void message_and_key(Context& ctx, std::string_view text);

// The letter a key gives in a main loop: letters in upper case whichever case they arrive in,
// the cursor keys as the keypad digits they stand for under Num Lock, 0 for a key that gives
// none.
char menu_letter(const Key& key);
// One main-loop pass up to the key: keys off, rows 21-23 and the status line drawn (row 21 left
// as it is when `keep_message`), keys on, the lock request, one key read (a trapped key runs its
// handler and gives Kind::None). The function keys stay off afterwards, so that the letter's own
// dialogues run without them.
Key main_loop_key(Context& ctx, bool keep_message = false);

// The undo and redo keys of the menus: Alt-U and Alt-R. They are no traps, so that at a prompt,
// in help or in the plot they are refused like any other key a field does not take.
inline constexpr char kUndoKey = 'U';
inline constexpr char kRedoKey = 'R';
// Undoes (redoes) the last function and says so on row 21, left standing for the next pass.
void undo_function(Context& ctx);
void redo_function(Context& ctx);
// What row 21 calls a menu row's function: its label without the key, in upper case, with single
// blanks (" <F1> Load  QVC File " is "LOAD QVC FILE").
std::string function_name(std::string_view label);

// The Alt-key handlers of the frame (core/alt_keys.hpp binds them): the help pages and the plot
// view over the screen, the toggles on the status line.
void help(Context& ctx);
void plot_view(Context& ctx);
void lines_toggle(Context& ctx);
void zenith_toggle(Context& ctx);
void description_toggle(Context& ctx);

// Function framing: keys off (F4 kept on for a function that says kKeepsAreaKey, as its menu row
// does), work area restored, mode name shown; on leaving the mode goes back to "SELECT", the
// work area is saved and the menu redrawn.
class FunctionFrame {
 public:
  FunctionFrame(Context& ctx, std::string_view mode, unsigned flags = 0);
  ~FunctionFrame();
  FunctionFrame(const FunctionFrame&) = delete;
  FunctionFrame& operator=(const FunctionFrame&) = delete;

 private:
  Context& ctx_;
};

// Sets the 14-character mode name and redraws the status line.
void set_mode(Context& ctx, std::string_view mode);

}  // namespace qv::core
