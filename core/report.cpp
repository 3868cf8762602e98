#include "core/report.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/angles.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"
#include "core/text.hpp"

namespace qv::core {

namespace {

const Template kCoords("N#######.###, E#######.###");
const Template kElevation(" ####.###");
const Template kShortElevation(" ####.#");
constexpr std::size_t kPrintedElevationWidth = 9;
const Template kBearing(" ###.####");
const Template kDistance(" ######.###");

std::string pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Coordinates, elevation (or blanks) in a field of `width` (blanks before " ####.###" fill a
// wider one), a blank and the description of point p.
std::string point_fields(const Context& ctx, int p, std::size_t width) {
  const Job& job = ctx.job;
  std::string s = kCoords.format({job.northing[p], job.easting[p]});
  const std::string_view short_mode = ctx.dialect.short_elevation_mode;
  const bool short_elevation = !short_mode.empty() && job.mode_name == short_mode;
  std::string z;
  if (job.elevation[p] != 0.0f)
    z = short_elevation ? kShortElevation.format(job.elevation[p]) + "  "
                        : kElevation.format(job.elevation[p]);
  s += std::string(width > z.size() ? width - z.size() : 0, ' ') + z;
  s += ' ';
  s += job.description[p];
  return s;
}

}  // namespace

std::string printer_data_text(std::string_view text) {
  static constexpr std::string_view kUpperControls = "CueaaaaceeeiiiAAEaAooouuyOUcLYPf";
  std::string s(text);
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
      c = ' ';
    else if (u >= 0x80 && u < 0xA0)
      c = kUpperControls[u - 0x80];
  }
  return s;
}

namespace {

// The work area ends at column 79: a line widened by a value too wide for its template, or by a
// long description read from a file, must not write over the frame's right side.
std::string_view within_work_area(std::string_view text, int col) {
  constexpr int kLastColumn = kCols - 1;
  return text.substr(0, static_cast<std::size_t>(std::max(kLastColumn - col + 1, 0)));
}

}  // namespace

void result_line(Context& ctx, std::string_view text, int col) {
  ScrollWindow(ctx);
  ctx.screen.print_at(19, col, within_work_area(text, col));
}

namespace {

// A line of text as the printer gets it: control codes (ESC, BEL, ...) come from data such as a
// description read from a file and would command the printer, or a terminal showing the
// report. The program's own codes (CR LF, the form feed) are added here.
std::string printer_text(std::string_view text) {
  std::string line = printer_data_text(text);
  line += "\r\n";
  return line;
}

// Row 21 for a refused line: `lead`, then why, in capitals, cut at the message width.
std::string with_reason(std::string_view lead, const Printer& printer) {
  std::string text(lead);
  const std::string why = upper(printer.failure());
  if (why.empty() || text.size() + 1 >= kBlankLine.size()) return text;
  return text + " " + cut_at_word(why, kBlankLine.size() - text.size() - 1);
}

// Bytes that reached the printer: anything but line ends uses up the fresh form a printer plot
// left (an empty line, such as the printer toggle's, leaves it as good as fresh).
void printed(Job& job, std::string_view bytes) {
  if (bytes.find_first_not_of("\r\n") != std::string_view::npos) job.at_top_of_form = false;
}

// While the printer refuses the bytes: beep, the retry message with the reason on row 21, and a
// key tries again. False when Esc gave up.
bool retry_write(Context& ctx, std::string_view bytes, std::string_view retry) {
  Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  while (!ctx.dev.printer.write(bytes)) {
    s.clear_row(kMessageRow);
    ctx.message(with_reason(retry, ctx.dev.printer));
    const Key k = ctx.dev.console.read_key(s);
    s.clear_row(kMessageRow);
    s.locate(row, col);
    if (k.kind == Key::Kind::Esc) return false;
  }
  printed(ctx.job, bytes);
  return true;
}

// Sends bytes of the report; while the printer refuses them, the retry.
bool report_write(Context& ctx, std::string_view bytes) {
  Job& job = ctx.job;
  if (!job.printer_on) return false;
  if (retry_write(ctx, bytes, ctx.dialect.printer_retry)) return true;
  // A report that goes on while its lines are lost would pass for printed.
  Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  job.printer_on = false;
  s.print_at(kMessageRow, 1, with_reason("PRINTER SWITCHED OFF,", ctx.dev.printer));
  status_line(ctx);
  s.locate(row, col);
  return false;
}

}  // namespace

bool printer_try_line(Context& ctx, std::string_view text) {
  const std::string line = printer_text(text);
  if (!ctx.dev.printer.write(line)) return false;
  printed(ctx.job, line);
  return true;
}

bool printer_write_line(Context& ctx, std::string_view text) {
  return report_write(ctx, printer_text(text));
}

bool printer_write_raw(Context& ctx, std::string_view bytes, std::string_view retry) {
  return retry_write(ctx, bytes, retry.empty() ? ctx.dialect.printer_retry : retry);
}

bool printer_form_feed(Context& ctx) {
  return report_write(ctx, "\f\r\n");
}

bool print_line(Context& ctx, std::string_view text, int threshold) {
  return print_block(ctx, {text}, threshold);
}

bool print_block(Context& ctx, std::initializer_list<std::string_view> lines, int threshold) {
  Job& job = ctx.job;
  if (!job.printer_on) return false;
  if (job.printer_lines > threshold) new_page(ctx);
  for (std::string_view line : lines)
    if (printer_write_line(ctx, line)) ++job.printer_lines;
  return true;
}

void point_line(Context& ctx, int p, PointStyle style) {
  Job& job = ctx.job;
  ScrollWindow(ctx);
  if (ctx.dialect.point_line_feeds_lines) job.start_line_pending = false;
  const std::string shown = point_fields(ctx, p, ctx.dialect.point_elevation_width);
  ctx.screen.print_at(
      19, 5,
      within_work_area(pad(integer_text(p), 7) + pad(std::string(style.label), 19) + shown, 5));
  if (ctx.dialect.point_line_feeds_lines && style.feeds_lines && job.lines_on)
    append_line_point(job, p);
  const std::string fields = point_fields(ctx, p, kPrintedElevationWidth);
  print_line(ctx, "     " + pad(integer_text(p), 6) + pad(std::string(style.label), 19) + fields);
}

void course_line(Context& ctx) {
  const Job& job = ctx.job;
  const auto& unnamed = ctx.dialect.unnamed_course_modes;
  const bool named = job.last_code <= 4 &&
                     std::find(unnamed.begin(), unnamed.end(), job.mode_name) == unnamed.end();
  std::string s = named ? job.mode_name.substr(0, 3) + "   " : std::string(6, ' ');
  s += code_name(job.last_code);
  s += kBearing.format(shown_dms(job.last_bearing));
  if (job.last_code < 5) s += kDistance.format(job.last_distance);
  result_line(ctx, s);
  print_line(ctx, "    " + s);
}

void zenith_line(Context& ctx, double zenith, double slope) {
  const std::string s = "      ZA" + kBearing.format(zenith) + kDistance.format(slope);
  result_line(ctx, s);
  print_line(ctx, "    " + s);
}

void turn_line(Context& ctx, int code, double angle) {
  const std::string s = std::string(6, ' ') + code_name(code) + kBearing.format(angle);
  result_line(ctx, s);
  print_line(ctx, "    " + s);
}

std::string page_header_text(Context& ctx) {
  const DateTime t = ctx.dev.clock.now();
  char date[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  const int hour12 = t.hour > 12 ? t.hour - 12 : t.hour;
  char rest[16];
  std::snprintf(rest, sizeof rest, ":%02d:%02d", t.minute % 100, t.second % 100);
  // The report log is the suite's one log: every program's header names QV-SURV.
  std::string s = std::string("      QV-SURV output, date: ") + date +
                  ", time: " + number_text(hour12) + rest + (t.hour < 12 ? " AM" : " PM");
  s += ctx.dialect.header_separator;
  if (ctx.job.file_name.empty())
    s += "FILE NOT YET CREATED";
  else
    s += "FILENAME: " + ctx.job.file_name;
  return s;
}

void page_header(Context& ctx) {
  printer_write_line(ctx, page_header_text(ctx));
  ctx.job.header_pending = false;
  ctx.job.printer_lines = 2;
}

void new_page(Context& ctx) {
  // After a printer plot the paper is at the top of a form already: a second form feed would
  // leave a blank sheet.
  if (!ctx.job.at_top_of_form) printer_form_feed(ctx);
  page_header(ctx);
  printer_write_line(ctx, "");
  ctx.job.printer_lines = 3;
}

void printer_toggle(Context& ctx) {
  Job& job = ctx.job;
  Screen& s = ctx.screen;
  const int row = s.row(), col = s.col();
  if (!job.printer_on) {
    ctx.message("TURN ON PRINTER AND PRESS A KEY TO CONTINUE");
    Key k = ctx.dev.console.read_key(s);
    // Until the printer takes the empty line and the header, ask again; Esc gives up and
    // leaves the printer off, which a user with no printer attached needs.
    while (k.kind != Key::Kind::Esc) {
      bool ok = printer_try_line(ctx, "");
      if (ok && job.header_pending) {
        ok = printer_try_line(ctx, page_header_text(ctx));
        if (ok && ctx.dialect.blank_after_toggle_header) ok = printer_try_line(ctx, "");
        if (ok) {
          job.header_pending = false;
          job.printer_lines = 2;
        }
      }
      if (ok) {
        job.printer_on = true;
        job.printer_lines += 1;
        break;
      }
      s.clear_row(kMessageRow);
      ctx.message("TURN ON PRINTER !!!!!!!");
      k = ctx.dev.console.read_key(s);
    }
  } else {
    job.printer_on = false;
  }
  s.clear_row(kMessageRow);
  s.locate(row, col);
  status_line(ctx);
}

void note(Context& ctx) {
  ctx.keys.function_keys(false);
  ctx.print_at(kHintRow, 1, kEscHint);
  ctx.print_at(kPromptRow, 1, "Enter Note: ");
  TextFlags flags;
  flags.free_text = true;
  const Answer a = ctx.in.read_text(45, flags);
  if (a.esc) return;
  if (ctx.job.printer_lines > kNoteThreshold) new_page(ctx);
  printer_write_line(ctx, "");
  printer_write_line(ctx, "      " + a.text);
  printer_write_line(ctx, "");
  ctx.job.printer_lines += 3;
}

}  // namespace qv::core
