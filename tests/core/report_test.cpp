#include "core/report.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless.hpp"
#include "session.hpp"

namespace qv::core {
namespace {

// A context on headless devices with the printer switched on.
struct Log {
  Log() : console({}, nullptr), ctx(job, {console, printer, files, clock, shell}) {
    job.printer_on = true;
    job.header_pending = false;
  }
  Job job{100};
  platform::ScriptConsole console;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{2026, 3, 4, 9, 7, 5}};
  platform::NullShell shell;
  Context ctx;
};

constexpr const char* kHeader =
    "      QV-SURV output, date: 03-04-2026, time:  9:07:05 AM, FILENAME: LOT7\r\n";

TEST(PageBreaks, ThresholdsBeforeALine) {
  Log at62;
  at62.job.file_name = "LOT7";
  at62.job.printer_lines = 62;
  print_line(at62.ctx, "X");
  EXPECT_EQ(at62.printer.out, "X\r\n");
  EXPECT_EQ(at62.job.printer_lines, 63);

  Log at63;
  at63.job.file_name = "LOT7";
  at63.job.printer_lines = 63;
  print_line(at63.ctx, "X");
  EXPECT_EQ(at63.printer.out, std::string("\f\r\n") + kHeader + "\r\nX\r\n");
  EXPECT_EQ(at63.job.printer_lines, 4);
}

TEST(PageBreaks, BlockThresholdAndPrinterOff) {
  Log log;
  log.job.printer_lines = 61;
  print_block(log.ctx, {"A", "B", "C"}, kBlockThreshold);
  EXPECT_EQ(log.job.printer_lines, 6);  // new page (3), then the block
  Log off;
  off.job.printer_on = false;
  EXPECT_FALSE(print_line(off.ctx, "X"));
  EXPECT_EQ(off.printer.out, "");
}

// A printer file on a disk with room for `room` bytes; a write that does not fit is refused
// whole, as the file printer cuts off what it could not finish. The first `refusals` writes
// are refused whatever their size (a disk that is then cleared).
class FullDiskPrinter : public Printer {
 public:
  FullDiskPrinter(std::size_t room, int refusals) : room_(room), refusals_(refusals) {}
  bool write(std::string_view bytes) override {
    if (refusals_ > 0) {
      --refusals_;
      return false;
    }
    if (out.size() + bytes.size() > room_) return false;
    out.append(bytes);
    return true;
  }
  std::string failure() const override { return reason; }
  std::string out;
  std::string reason = "No space left on device";

 private:
  std::size_t room_;
  int refusals_;
};

// The printer on a disk that fills, with `keys` for the retry.
struct FullLog {
  FullLog(std::string_view keys, std::size_t room, int refusals = 0)
      : console(platform::parse_script(keys).items, &screens),
        printer(room, refusals),
        ctx(job, {console, printer, files, clock, shell}) {
    job.printer_on = true;
    job.header_pending = false;
  }
  std::ostringstream screens;
  Job job{100};
  platform::ScriptConsole console;
  FullDiskPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{2026, 3, 4, 9, 7, 5}};
  platform::NullShell shell;
  Context ctx;
};

TEST(PrinterFailure, ALostLineSwitchesThePrinterOffWithTheReason) {
  FullLog log("{Esc}", 15);
  EXPECT_TRUE(print_line(log.ctx, "LINE ONE"));
  print_line(log.ctx, "LINE TWO");
  print_line(log.ctx, "LINE THREE");
  // Only what was printed is in the report, and the report does not go on as if printed.
  EXPECT_EQ(log.printer.out, "LINE ONE\r\n");
  EXPECT_FALSE(log.job.printer_on);
  EXPECT_EQ(log.job.printer_lines, 1);
  EXPECT_EQ(log.ctx.screen.text(21, 1, 59),
            "PRINTER SWITCHED OFF, NO SPACE LEFT ON DEVICE              ");
  EXPECT_EQ(log.ctx.screen.text(22, 60, 12), "PRINTER: OFF");
  EXPECT_TRUE(log.console.finished());  // one Esc gave up the rest of the report
}

TEST(PrinterFailure, TheRetrySaysWhyAndAKeyTriesAgain) {
  FullLog log("{Screen} {Screen} ", 1000, 2);
  EXPECT_TRUE(print_line(log.ctx, "LINE ONE"));
  const std::string retry = "TURN ON PRINTER !!!!!!! NO SPACE LEFT ON DEVICE            ";
  // Asked, and after the key asked again.
  EXPECT_TRUE(test::shot_of(log.screens.str(), 0).shows(21, 1, retry));
  EXPECT_TRUE(test::shot_of(log.screens.str(), 1).shows(21, 1, retry));
  EXPECT_EQ(log.printer.out, "LINE ONE\r\n");  // printed once, when the printer took it
  EXPECT_TRUE(log.job.printer_on);
  EXPECT_EQ(log.job.printer_lines, 1);
  EXPECT_EQ(log.ctx.screen.text(21, 1, 59), std::string(59, ' '));
  EXPECT_TRUE(log.console.finished());
}

// A reason too long for the rest of row 21 ends after its last whole word, left of column 60.
TEST(PrinterFailure, ALongReasonIsCutAfterAWholeWord) {
  FullLog log("{Screen}{Esc}", 1000, 5);
  log.printer.reason = "Cannot send after transport endpoint shutdown";
  print_line(log.ctx, "LINE ONE");
  EXPECT_EQ(log.printer.out, "");
  EXPECT_FALSE(log.job.printer_on);
  EXPECT_TRUE(test::shot_of(log.screens.str(), 0)
                  .shows(21, 1, "TURN ON PRINTER !!!!!!! CANNOT SEND AFTER TRANSPORT      "));
  EXPECT_EQ(log.ctx.screen.text(21, 1, 59),
            "PRINTER SWITCHED OFF, CANNOT SEND AFTER TRANSPORT ENDPOINT ");
}

TEST(PointLine, ColumnsOnScreenAndPrinter) {
  Log log;
  log.job.northing[12] = 5100.0;
  log.job.easting[12] = 4899.9996;
  log.job.elevation[12] = -12.5f;
  log.job.description[12] = "IPF";
  point_line(log.ctx, 12, kLinePoint);
  // Number in columns 5-11, label 12-30, coordinates 31-56, elevation 57-65, description 67.
  EXPECT_EQ(log.ctx.screen.text(19, 1, 69),
            "     12    - - - - - - - - -  N   5100.000, E   4900.000  -12.500 IPF");
  EXPECT_EQ(log.printer.out,
            "      12   - - - - - - - - -  N   5100.000, E   4900.000  -12.500 IPF\r\n");
}

TEST(PointLine, AWiderElevationFieldOnScreenOnly) {
  // QV-STAKE's screen field has one more leading blank; its printed line is the usual one.
  Log log;
  log.ctx.dialect.point_elevation_width = 10;
  log.job.northing[12] = 5100.0;
  log.job.easting[12] = 4900.0;
  log.job.elevation[12] = -12.5f;
  log.job.description[12] = "IPF";
  point_line(log.ctx, 12, kLinePoint);
  EXPECT_EQ(log.ctx.screen.text(19, 57, 14), "   -12.500 IPF");
  EXPECT_EQ(log.printer.out,
            "      12   - - - - - - - - -  N   5100.000, E   4900.000  -12.500 IPF\r\n");
  log.job.elevation[12] = 0.0f;
  point_line(log.ctx, 12, kLinePoint);
  EXPECT_EQ(log.ctx.screen.text(19, 57, 14), std::string(11, ' ') + "IPF");
}

TEST(PointLine, OneDecimalUnderTheShortElevationMode) {
  // QV-TOPO's stadia elevations: " ####.#" and two blanks, on screen and printer, only while
  // its mode name stands.
  Log log;
  log.ctx.dialect.short_elevation_mode = "STADIA        ";
  log.job.northing[3] = 1.0;
  log.job.elevation[3] = 12.25f;
  log.job.mode_name = "STADIA        ";
  point_line(log.ctx, 3, kShownPoint);
  EXPECT_EQ(log.ctx.screen.text(19, 57, 10), "   12.3   ");
  log.job.mode_name = "TRAVERSE      ";
  point_line(log.ctx, 3, kShownPoint);
  EXPECT_EQ(log.ctx.screen.text(19, 57, 10), "   12.250 ");
  EXPECT_EQ(log.printer.out.substr(56, 9), "   12.3  ");
}

TEST(PointLine, NoElevationShowsBlanksAndLinesFollowTheToggle) {
  Log log;
  log.job.northing[3] = 1.0;
  log.job.lines_on = true;
  point_line(log.ctx, 3, kLinePoint);
  EXPECT_EQ(log.ctx.screen.text(19, 57, 10), std::string(10, ' '));
  EXPECT_EQ(log.job.lines[1], 3);
  point_line(log.ctx, 3, labelled("Radius Point"));
  EXPECT_EQ(log.ctx.screen.text(19, 12, 19), "Radius Point       ");
  point_line(log.ctx, 3, kShownPoint);
  EXPECT_EQ(log.job.next_line, 2);  // neither the radius point nor a shown point is joined
  // A labelled point may still join the list: the label and the list are told apart.
  point_line(log.ctx, 3, {"Pivot End", true});
  EXPECT_EQ(log.ctx.screen.text(19, 12, 19), "Pivot End          ");
  EXPECT_EQ(log.job.next_line, 3);
}

TEST(CourseLine, ModesWithoutLetters) {
  // QV-TOPO's area and lot functions print six blanks in place of the mode letters.
  static constexpr std::string_view kUnnamed[] = {"LOT SUMMARY   "};
  Log log;
  log.ctx.dialect.unnamed_course_modes = kUnnamed;
  log.job.last_code = 2;
  log.job.last_bearing = 45.0;
  log.job.last_distance = 10.0;
  log.job.mode_name = "LOT SUMMARY   ";
  course_line(log.ctx);
  EXPECT_EQ(log.ctx.screen.text(19, 1, 30), "       SE  45.0000     10.000 ");
  log.job.mode_name = "TRAVERSE      ";
  course_line(log.ctx);
  EXPECT_EQ(log.ctx.screen.text(19, 1, 30), " TRA   SE  45.0000     10.000 ");
}

TEST(CourseLine, ModeLettersCodeNameBearingDistance) {
  Log log;
  log.job.mode_name = "TRAVERSE      ";
  log.job.last_code = 3;
  log.job.last_bearing = 90.0;
  log.job.last_distance = 100.0;
  course_line(log.ctx);
  EXPECT_EQ(log.ctx.screen.text(19, 1, 30), " TRA   SW  90.0000    100.000 ");
  EXPECT_EQ(log.printer.out, "    TRA   SW  90.0000    100.000\r\n");
  turn_line(log.ctx, 7, 90.0);
  EXPECT_EQ(log.ctx.screen.text(19, 1, 20), "       AR  90.0000  ");
}

TEST(PrinterText, ControlCodesOfDataAreBlanks) {
  // A description from a file, holding ESC and BEL (a terminal's title sequence): on the
  // screen it is drawn as glyphs; on the printer it would be a command.
  Log log;
  log.job.northing[12] = 5100.0;
  log.job.description[12] =
      "A\x1b]0;X\x07"
      "B";
  point_line(log.ctx, 12, kShownPoint);
  EXPECT_EQ(log.printer.out.find_first_of("\x1b\x07"), std::string::npos);
  EXPECT_EQ(log.printer.out.substr(log.printer.out.size() - 10), "A ]0;X B\r\n");
  // The program's own codes stand: CR LF, and the form feed of a new page.
  log.printer.out.clear();
  new_page(log.ctx);
  EXPECT_EQ(log.printer.out.substr(0, 3), "\f\r\n");
  const std::string all_codes = [] {
    std::string t;
    for (int c = 1; c < 32; ++c)
      t += static_cast<char>(c);
    return t + '\x7f';
  }();
  log.printer.out.clear();
  print_line(log.ctx, "[" + all_codes + "]");
  EXPECT_EQ(log.printer.out, "[" + std::string(32, ' ') + "]\r\n");
}

TEST(ResultLines, AWideLineStopsAtTheFrame) {
  // Coordinates too wide for their template and a long description from a file widen the point
  // line past column 79; the frame keeps its right side, before and after the line scrolls up.
  test::Session s(100, "P");  // the printer on
  s.job.northing[1] = 123456789.125;
  s.job.easting[1] = -98765432.5;
  s.job.elevation[1] = 12345.678f;
  s.job.description[1] = "VERYLONGDESCRIPTIONHERE";
  s.job.northing[2] = 1000.0;
  s.job.easting[2] = 1000.0;
  s.run("E{F8}1{Enter}1{Enter}{Screen}{Esc}C{F2}1{Enter}2{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(19, 63, " %12345.678 VERYL\xe2\x95\x91"));
  for (int n = 0; n < 2; ++n)
    for (int row = 2; row <= 19; ++row)
      EXPECT_TRUE(s.shot(n).shows(row, 80, "\xe2\x95\x91")) << "row " << row;
  EXPECT_TRUE(s.shot(1).shows(18, 2, "INV   SE  38.3937 %158101676.327"));
  // The printer line is the whole line.
  EXPECT_NE(s.printed().find("VERYLONGDESC"), std::string::npos);
}

TEST(PrinterText, DataBytesThatWouldCommandThePrinterAreStandIns) {
  const struct {
    std::string data;
    std::string printed;
  } cases[] = {
      {"IP 12", "IP 12"},
      {"A\x1b"
       "B",
       "A B"},
      {std::string("\x00\x07\x08\x0c\x0e\x0f\x12\x7f", 8), "        "},
      // The upper control codes: letters without their accents, 0x9B (CSI) a "c".
      {"\x80\x81\x82\x8d\x90\x9a\x9b\x9c\x9f", "CueiEUcLf"},
      // Glyphs of the upper half past them stay as they are: accented a, box drawing, degrees.
      {"\xa0\xb3\xc4\xf8\xff", "\xa0\xb3\xc4\xf8\xff"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(printer_data_text(c.data), c.printed) << testing::PrintToString(c.data);
}

TEST(PrinterText, RawBytesPassAsTheyAre) {
  // Every byte value, and a line far wider than 80: nothing blanked, no line end added.
  std::string bytes;
  for (int c = 0; c < 256; ++c)
    bytes += static_cast<char>(c);
  bytes += std::string(300, '\0') + "+";
  Log log;
  log.job.printer_lines = 12;
  EXPECT_TRUE(printer_write_raw(log.ctx, bytes));
  EXPECT_EQ(log.printer.out, bytes);
  EXPECT_EQ(log.job.printer_lines, 12);
  // Data text beside it is still blanked.
  print_line(log.ctx, "\x1bK");
  EXPECT_EQ(log.printer.out.substr(bytes.size()), " K\r\n");

  // A print job of its own: sent with the report off too.
  Log off;
  off.job.printer_on = false;
  EXPECT_TRUE(printer_write_raw(off.ctx, "\x0c"));
  EXPECT_EQ(off.printer.out, "\x0c");
  EXPECT_FALSE(off.job.printer_on);
}

TEST(PrinterFailure, RawBytesGetTheRetry) {
  FullLog log("{Screen} ", 1000, 1);
  log.job.printer_on = false;
  EXPECT_TRUE(printer_write_raw(log.ctx, std::string("\x1b"
                                                     "3\0",
                                                     3)));
  EXPECT_TRUE(test::shot_of(log.screens.str(), 0).shows(21, 1, "TURN ON PRINTER !!!!!!!"));
  EXPECT_EQ(log.printer.out, std::string("\x1b"
                                         "3\0",
                                         3));
  // Esc gives up: nothing sent, the toggle as it was.
  FullLog gone("{Esc}", 1000, 1);
  EXPECT_FALSE(printer_write_raw(gone.ctx, "+"));
  EXPECT_EQ(gone.printer.out, "");
  EXPECT_TRUE(gone.job.printer_on);
}

TEST(PrinterToggle, AnEmptyLineAfterTheFirstHeaderWhereTheProgramSaysSo) {
  for (const bool blank : {false, true}) {
    Log log;
    log.job.printer_on = false;
    log.job.header_pending = true;
    log.job.file_name = "LOT7";
    log.ctx.dialect.blank_after_toggle_header = blank;
    log.console = platform::ScriptConsole(platform::parse_script(" ").items, nullptr);
    printer_toggle(log.ctx);
    EXPECT_EQ(log.printer.out, std::string("\r\n") + kHeader + (blank ? "\r\n" : ""));
    EXPECT_EQ(log.job.printer_lines, 3);  // as many either way
  }
}

}  // namespace
}  // namespace qv::core
