// The help pages Alt-H shows: how the menus, the function keys, the other letters, the prompts,
// the Alt keys, undo and the angle codes are used.
#include "core/help.hpp"

namespace qv::core {

namespace {

constexpr std::string_view kPage1[] = {
    "QV-SURV HELP                                                    page 1 of 2",
    "",
    "MENUS  Type the capital letter of a menu on the bar:",
    "       F File  E Edit  C COGO  B Balance  R Road  K staKing  T Topo",
    "       U Utility.  Left/Right go to the next menu, Home to File, End to",
    "       Utility, Down draws the menu again and scrolls the work area up.",
    "",
    "FUNCTIONS  F1 to F10 (or Alt-1 .. Alt-9, Alt-0) start the functions listed",
    "       in the pull-down box.  F4 prints the area measured so far, also",
    "       inside the COGO computations but Rotate.",
    "",
    "OTHER  Q  quit (asked to confirm, then whether to save the coordinate file)",
    "       S  save the coordinate file",
    "       N  a note into the printer report, PgUp a new page (printer on)",
    "",
    "PROMPTS  Type the value and press Enter; Esc steps back a prompt (out of",
    "       the function at the first).  A point asked for: 0 is the occupied",
    "       point.  A point to be stored: + is the number after the occupied",
    "       point; one that exists is overwritten only after a Y/N question.",
    "",
    "Press Esc to return, any other key for the other page.",
};

constexpr std::string_view kPage2[] = {
    "QV-SURV HELP                                                    page 2 of 2",
    "",
    "ALT KEYS  work in the menus and at any prompt:",
    "       Alt-H  this help",
    "       Alt-P  printer report on / off (status line PRINTER)",
    "       Alt-L  LINES on / off: stored points are joined by lines",
    "       Alt-Z  ZENITH on / off: zenith angle and slope distance",
    "       Alt-D  description entry for new points on / off",
    "       Alt-G  graphics plot of the job (where the display can draw it)",
    "       Alt-U  in a menu: undo the last function (20 back), Alt-R redo it",
    "KEYBOARD  Caps Lock and Num Lock are held on: letters arrive as capitals",
    "       (Shift: lower case); menu letters and Y/N, L/R take either case.",
    "",
    "ANGLES  are typed and shown as D.MMSS: 45.3015 is 45 deg 30' 15\".",
    "       Codes: 1 NE 2 SE 3 SW 4 NW, 0 same as before, 5 from two points,",
    "       6 angle left 7 angle right 8 deflection left 9 deflection right.",
    "",
    "Press Esc to return, any other key for the other page.",
};

constexpr HelpPage kPages[] = {kPage1, kPage2};

}  // namespace

std::span<const HelpPage> help_pages() {
  return kPages;
}

}  // namespace qv::core
