// Result lines and the printer report log.
//
// Every result line scrolls the work area up one line and is written on row 19; with the
// printer on, the same line goes to the report, which breaks into pages by the line counter.
#pragma once

#include <string>
#include <string_view>

#include "core/context.hpp"

namespace qv::core {

// Page checks before a block: above 62 before one line, 60 before three, 59 before the load
// message, 56 before a note.
inline constexpr int kLineThreshold = 62;
inline constexpr int kBlockThreshold = 60;
inline constexpr int kNoteThreshold = 56;

// Scrolls the work area and writes `text` on row 19 from `col`.
void result_line(Context& ctx, std::string_view text, int col = 2);
// Sends one line to the printer (CR LF added) when the printer is on: new page first when the
// counter is above `threshold`, counter + 1 after. Returns false when the printer is off.
bool print_line(Context& ctx, std::string_view text, int threshold = kLineThreshold);
// Sends the lines of a block after one page check; the counter rises by the block's size.
bool print_block(Context& ctx, std::initializer_list<std::string_view> lines, int threshold);
// Text from data (a description, a file name) as the printer gets it. C0 codes and DEL become
// blanks; 0x80-0x9F become their CP437 letters without the accent (C u e a ... c L Y P f), for an
// ESC/P printer with its italic table takes them as control codes (0x9B as ESC). Other bytes are
// CP437 glyphs and stay.
std::string printer_data_text(std::string_view text);
// One line of the report (CR LF added), no counting. The text is data: its control codes are
// sent as printer_data_text has them. A line the printer refuses gets the retry:
// beep, the retry message with the reason on row 21, a key tries again; Esc gives up, switches
// the printer off and says so. False when the line was not printed (the printer is off).
bool printer_write_line(Context& ctx, std::string_view text);
// Bytes the program composes for the printer itself, such as a plot's graphics and control
// codes: sent exactly as they are, nothing translated, no line end added, no line width, no
// counting, whether the report is on or not (a plot is a print job of its own). A refusal gets
// the retry of a report line, with `retry` for its message when given; false when Esc gave up,
// the printer toggle left as it was.
bool printer_write_raw(Context& ctx, std::string_view bytes, std::string_view retry = {});
// A form feed (in a line of its own) as a line of the report.
bool printer_form_feed(Context& ctx);
// One try at a line, no counting and no retry: the test lines of the printer toggle and of the
// file notes, which have a retry of their own. False when the printer refuses it.
bool printer_try_line(Context& ctx, std::string_view text);

// The label column of a point line when a function names none.
inline constexpr std::string_view kDefaultLabel = "- - - - - - - - -  ";

// How a point line stands: the text of its label column (padded to 19) and whether its point
// joins the line list while LINES is on (in a program whose point lines feed it at all).
struct PointStyle {
  std::string_view label = kDefaultLabel;
  bool feeds_lines = true;
};
// A point the figure runs through (traverse, sideshot): the dashes, and it joins the line list.
inline constexpr PointStyle kLinePoint{kDefaultLabel, true};
// A point shown only (inverse, intersections, lists): the dashes, never in the line list.
inline constexpr PointStyle kShownPoint{kDefaultLabel, false};
// A point shown under a label of its own ("Radius Point", "Edited to . . ."), never in the line
// list.
constexpr PointStyle labelled(std::string_view label) {
  return {label, false};
}

// Point line of point p (the occupied point for most callers).
void point_line(Context& ctx, int p, PointStyle style);
void course_line(Context& ctx);
void zenith_line(Context& ctx, double zenith, double slope);
// The own line of an angle-turning course: 6 blanks, the code name, the angle.
void turn_line(Context& ctx, int code, double angle);

void printer_toggle(Context& ctx);
std::string page_header_text(Context& ctx);
void page_header(Context& ctx);
void new_page(Context& ctx);
void note(Context& ctx);

}  // namespace qv::core
