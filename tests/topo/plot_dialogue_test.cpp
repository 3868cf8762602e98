// Utility F10, the printer plot, as the user types it: the printer gets exactly the plot bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "convert/escp.hpp"
#include "core/plot.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

using namespace std::string_literals;

const std::string kHeader =
    "\r\n"
    "      QV-SURV output, date: 12-22-2026, time:  1:05:09 PM  FILE NOT YET CREATED\r\n"
    "      PLOT SCALE: 1 inch = 50 feet\r\n"
    "      NORTH IS UP THE PAGE\r\n"
    "\r\n"
    "\r\n";
const std::string kAdvance =
    "\x1b"
    "3\x03\r\n";
const std::string kZeroSpacing =
    "\x1b"
    "3"s +
    '\0';
const std::string kLabelsOn = "\x0f\x1bM";
const std::string kLabelsOff = "\x12\x1bP\x1bT\r\n";
const std::string kEnd =
    "\x1b"
    "2\r\n\r\n";

std::string columns(int n1, int n2) {
  return "\x1bK"s + static_cast<char>(n1) + static_cast<char>(n2) +
         std::string(static_cast<std::size_t>(n1 + 256 * n2), '\0');
}

// Width 8, scale 50, every label: 6.5 inches; point 2 at the edge, point 3 off paper.
Session edge_job() {
  Session s;
  s.job.northing[1] = 1000.0;
  s.job.easting[1] = 5000.0;
  s.job.northing[2] = 1000.0;
  s.job.easting[2] = 5325.0;
  s.job.elevation[2] = 12.5f;
  s.job.description[2] = "IP";
  s.job.northing[3] = 1000.0;
  s.job.easting[3] = 5330.0;
  return s;
}

constexpr const char* kEdgeSettings = "U{F10} 8{Enter}50{Enter}YYYN";

TEST(PrinterPlotDialogue, RangesPlotByteForByteAndListOffPaper) {
  Session s = edge_job();
  s.run(kEdgeSettings + "N{Screen}1{Enter}{Screen}3{Enter}0{Screen}N"s);
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Plot points from: "));
  EXPECT_TRUE(s.shot(0).shows(25, 1, "(Enter 0 when done)"));
  EXPECT_TRUE(s.shot(0).shows(23, 30, "Tiny Print (Y/N)? N"));
  EXPECT_TRUE(s.shot(1).shows(24, 30, "To ( 1 ): "));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "Do you wish to plot points off page (Y/N)?"));
  EXPECT_TRUE(s.shot(2).shows(25, 60, "MODE: PRINTER PLOT"));
  const std::string row1 = kZeroSpacing + columns(0, 0) + "+" + kLabelsOn + "1 " + kLabelsOff +
                           columns(134, 1) + "+" + kLabelsOn + "2 12.50 IP" + kLabelsOff + kAdvance;
  EXPECT_EQ(s.printed(), kHeader + row1 + kEnd + "POINTS OFF PAPER:  3 \r\n\f\r\n");
  EXPECT_EQ(s.job.printer_lines, 63);
  EXPECT_TRUE(s.now().shows(25, 66, "SELECT        "));
  EXPECT_TRUE(s.now().shows(22, 1, "Select UTILITY function"));
}

// A width or scale of 0, a range starting at "+" and one ending at "+" or 0 are refused with
// the beep and asked afresh.
TEST(PrinterPlotDialogue, AWidthScaleOrRangeOfNothingIsAskedAgain) {
  Session plain = edge_job();
  plain.run(kEdgeSettings + "N1{Enter}3{Enter}0N"s);
  Session width;
  width.run("U{F10} 0{Enter}{Screen}8{Enter}{Screen}"s);
  EXPECT_TRUE(
      width.shot(0).shows(22, 1, "Enter Width of plot desired (inches): \u2588\u2588\u2588\u2588"));
  EXPECT_TRUE(width.shot(1).shows(23, 1, "Scale (1\" = ? '): "));
  EXPECT_EQ(width.beeps, plain.beeps + 1);
  Session from = edge_job();
  from.run(kEdgeSettings + "N+{Screen}1{Enter}3{Enter}0{Screen}N"s);
  EXPECT_TRUE(from.shot(0).shows(24, 1, "Plot points from: \u2588\u2588\u2588\u2588"));
  EXPECT_TRUE(from.shot(0).shows(25, 1, "(Enter 0 when done)"));
  EXPECT_EQ(from.beeps, plain.beeps + 1);
  EXPECT_EQ(from.printed(), plain.printed());
  Session scale;
  scale.run("U{F10} 8{Enter}0{Enter}{Screen}50{Enter}{Screen}"s);
  EXPECT_TRUE(scale.shot(0).shows(23, 1, "Scale (1\" = ? '): \u2588\u2588\u2588\u2588"));
  EXPECT_TRUE(scale.shot(1).shows(23, 30, "Print Pt.# (Y/N)?"));
  EXPECT_EQ(scale.beeps, plain.beeps + 1);
  for (const char* refused : {"+", "0"}) {
    Session s = edge_job();
    s.run(kEdgeSettings + "N1{Enter}"s + refused + "{Screen}3{Enter}0{Screen}N");
    EXPECT_TRUE(s.shot(0).shows(24, 30, "To ( 1 ): \u2588\u2588\u2588\u2588")) << refused;
    EXPECT_EQ(s.beeps, plain.beeps + 1) << refused;
    EXPECT_TRUE(s.shot(1).shows(22, 1, "Do you wish to plot points off page (Y/N)?")) << refused;
    EXPECT_EQ(s.printed(), plain.printed()) << refused;
  }
}

TEST(PrinterPlotDialogue, AFurtherSheetStartsAtTheCommonPoint) {
  Session s = edge_job();
  s.run(kEdgeSettings + "N1{Enter}3{Enter}0Y"s);
  // Second sheet: point 2 at the left edge, point 3 five feet east of it (6 columns).
  const std::string sheet2 = kHeader + kZeroSpacing + columns(0, 0) + "+" + kLabelsOn +
                             "2 12.50 IP" + kLabelsOff + columns(6, 0) + "+" + kLabelsOn + "3 " +
                             kLabelsOff + kAdvance + kEnd + "POINTS OFF PAPER: NONE\r\n\f\r\n";
  ASSERT_GT(s.printed().size(), sheet2.size());
  EXPECT_EQ(s.printed().substr(s.printed().size() - sheet2.size()), sheet2);
  const std::string sheet1_end = "POINTS OFF PAPER:  3 \r\n\f\r\n";
  EXPECT_EQ(s.printed().find(sheet1_end), s.printed().size() - sheet2.size() - sheet1_end.size());
}

TEST(PrinterPlotDialogue, LabelsWiderThanThePaperAreRefused) {
  // Width 1 less the margin and every label: no room, every point would be off paper.
  Session s = edge_job();
  s.run("U{F10} 1{Enter}50{Enter}YYY{Screen}N{Screen}{Esc}"s);
  EXPECT_TRUE(s.shot(0).shows(23, 30, "Tiny Print (Y/N)?"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Enter Width of plot desired (inches): "));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "(or <ESC> to quit)"));
  EXPECT_FALSE(s.shot(1).shows(23, 30, "Tiny"));
  EXPECT_EQ(s.printed(), "");
  // The ready beep, then the refusal.
  EXPECT_EQ(s.beeps, 2);
}

TEST(PrinterPlotDialogue, PlotWindowBeforeAnyViewSaysSo) {
  Session s = edge_job();
  s.run(kEdgeSettings + "Y{Screen}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}{Esc}"s);
  EXPECT_TRUE(s.shot(0).shows(21, 1, "NO PLOT WINDOW YET, SHOW THE PLOT (Alt-G) FIRST"));
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Plot Window (Y/N)?"));
  EXPECT_EQ(s.printed(), "");

  // After a view: the points inside the window less a foot on each side.
  Session v = edge_job();
  v.job.plot[core::kPlotMaxE] = 5326.5;
  v.job.plot[core::kPlotMinE] = 4900.0;
  v.job.plot[core::kPlotMinN] = 900.0;
  v.job.plot[core::kPlotMaxN] = 1100.0;
  v.run(kEdgeSettings + "Y"s);
  const std::string row1 = kZeroSpacing + columns(0, 0) + "+" + kLabelsOn + "1 " + kLabelsOff +
                           columns(134, 1) + "+" + kLabelsOn + "2 12.50 IP" + kLabelsOff + kAdvance;
  EXPECT_EQ(v.printed(), kHeader + row1 + kEnd + "POINTS OFF PAPER: NONE\r\n\f\r\n");
}

TEST(PrinterPlotDialogue, EscPolledPerRowStopsThePlot) {
  // Two points 50 feet apart: 61 rows. Esc typed while the plot runs stops it after the rows
  // sent so far, without the off-paper list.
  Session s;
  s.job.northing[1] = 1050.0;
  s.job.easting[1] = 1000.0;
  s.job.northing[2] = 1000.0;
  s.job.easting[2] = 1000.0;
  s.run("U{F10} 8{Enter}50{Enter}NNNNN1{Enter}2{Enter}0{Poll}{Esc}"s);
  EXPECT_EQ(s.printed(), kHeader + kEnd + "\f\r\n");
  EXPECT_EQ(s.job.printer_lines, 63);

  Session whole;
  whole.job = s.job;
  whole.run("U{F10} 8{Enter}50{Enter}NNNNN1{Enter}2{Enter}0"s);
  std::string rows = kZeroSpacing + columns(0, 0) + "+" + kLabelsOn + kLabelsOff + kAdvance;
  for (int row = 2; row < 61; ++row)
    rows += kAdvance;
  rows += kZeroSpacing + columns(0, 0) + "+" + kLabelsOn + kLabelsOff + kAdvance;
  EXPECT_EQ(whole.printed(), kHeader + rows + kEnd + "POINTS OFF PAPER: NONE\r\n\f\r\n");
}

// Two points `feet` apart north to south, at 1 inch = 1 foot: the rows take that many inches,
// and the header and the end 1.5 inches more.
Session tall_job(double feet, int density = 60) {
  Session s(100, density == 72 ? "9" : "");  // switch 9: density 72
  s.job.northing[1] = 5000.0 + feet;
  s.job.easting[1] = 1.0;
  s.job.northing[2] = 5000.0;
  s.job.easting[2] = 1.0;
  return s;
}

constexpr const char* kTallPlot = "U{F10} 8{Enter}1{Enter}NNNNN1{Enter}2{Enter}0{Screen}";

// The 11-inch forms the printed bytes cover, as the printer lays them out: each ESC "3" 3 row
// advance is 1/60 inch on 24 pins (density 60), 1/72 on 9 pins (density 72).
int forms_of(const std::string& printed, int density) {
  const convert::Paper paper = convert::lay_out_paper(printed, {density == 72 ? 9 : 24});
  return static_cast<int>(std::ceil(paper.height / convert::kFormInches - 1e-9));
}

TEST(PrinterPlotDialogue, APlotTooLongForThePaperIsRefusedBeforeAnythingIsPrinted) {
  struct Case {
    double feet;
    int density;
    const char* message;
  };
  const Case cases[] = {
      // The row index once wrapped past an int here and the plot wrote out of bounds.
      {40'000'000.0, 60, "PLOT TOO LONG: 3636364 SHEETS, AT MOST 1000"},
      // The table of rows once took more memory than there is.
      {20'000'000.0, 60, "PLOT TOO LONG: 1818182 SHEETS, AT MOST 1000"},
      {20'000'000.0, 72, "PLOT TOO LONG: 1818182 SHEETS, AT MOST 1000"},
      {1e300, 60, "PLOT TOO LONG: OVER 999999999 SHEETS, AT MOST 1000"},
      {10'999.0, 60, "PLOT TOO LONG: 1001 SHEETS, AT MOST 1000"},
  };
  for (const Case& c : cases) {
    Session s = tall_job(c.feet, c.density);
    const core::Job before = s.job;
    s.run(kTallPlot);
    EXPECT_TRUE(s.shot(0).shows(21, 1, c.message)) << c.feet;
    // Back at the scale, the width kept, to try a smaller one.
    EXPECT_TRUE(s.shot(0).shows(23, 1, "Scale (1\" = ? '): ")) << c.feet;
    EXPECT_FALSE(s.shot(0).shows(24, 1, "Plot")) << c.feet;
    EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter Width of plot desired (inches): 8")) << c.feet;
    EXPECT_TRUE(s.printed().empty()) << c.feet << ": " << s.printed().size() << " bytes";
    EXPECT_TRUE(s.job.northing == before.northing) << c.feet;
    EXPECT_EQ(s.job.printer_lines, before.printer_lines) << c.feet;
  }
}

TEST(PrinterPlotDialogue, APlotOfMoreThanFiveSheetsSaysHowManyAndAsks) {
  struct Case {
    double feet;
    int density;
    int sheets;  // as the printer's forms count them
  };
  const Case cases[] = {
      {53.0, 60, 5}, {53.0, 72, 5}, {54.0, 60, 6}, {54.0, 72, 6}, {10'998.0, 60, 1000},
  };
  for (const Case& c : cases) {
    const std::string question =
        "PLOT IS " + std::to_string(c.sheets) + " SHEETS LONG, PRINT IT (Y/N)?";
    // Declined: nothing printed, back at the scale.
    Session no = tall_job(c.feet, c.density);
    no.run(kTallPlot + "N{Screen}"s);
    if (c.sheets <= 5) {
      EXPECT_FALSE(no.shot(0).shows(21, 1, "PLOT IS")) << c.feet;
      EXPECT_EQ(forms_of(no.printed(), c.density), c.sheets) << c.feet;
      continue;
    }
    EXPECT_TRUE(no.shot(0).shows(21, 1, question)) << c.feet;
    EXPECT_TRUE(no.printed().empty()) << c.feet << ": " << no.printed().size() << " bytes";
    EXPECT_TRUE(no.shot(1).shows(23, 1, "Scale (1\" = ? '): ")) << c.feet;
    if (c.sheets > 100) continue;
    // Taken: the plot is printed, on as many forms as the question said.
    Session yes = tall_job(c.feet, c.density);
    yes.run(kTallPlot + "Y"s);
    EXPECT_EQ(forms_of(yes.printed(), c.density), c.sheets) << c.feet;
    EXPECT_NE(yes.printed().find("POINTS OFF PAPER: NONE\r\n\f"), std::string::npos) << c.feet;
  }
}

TEST(PrinterPlotDialogue, ASecondSheetTooLongIsRefusedAfterTheFirst) {
  // Point 1 alone on the first sheet; points 2 and 3, far east, forty million feet apart (the
  // frame's top is the northernmost selected point, on paper or not: 3 lies south).
  Session s = tall_job(0.0);
  s.job.easting[2] = 100'001.0;
  s.job.northing[3] = -39'995'000.0;
  s.job.easting[3] = 100'001.0;
  s.run("U{F10} 8{Enter}1{Enter}NNNNN1{Enter}3{Enter}0Y{Screen}"s);
  const std::string first = "POINTS OFF PAPER:  2  3 \r\n\f\r\n";
  ASSERT_GE(s.printed().size(), first.size());
  EXPECT_EQ(s.printed().substr(s.printed().size() - first.size()), first);
  EXPECT_TRUE(s.shot(0).shows(21, 1, "PLOT TOO LONG: 3636364 SHEETS, AT MOST 1000"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Scale (1\" = ? '): "));
}

TEST(PrinterPlotDialogue, TheReportAfterAPlotStartsItsPageOnce) {
  // The plot ends with a form feed: whatever the report prints next puts the header on that new
  // page, with no second form feed and no blank sheet between.
  struct Case {
    const char* keys;  // after the plot, in the Utility menu
    const char* shows;
    const char* starts = "";  // before the header
  };
  const Case cases[] = {
      {"C{F2}1{Enter}2{Enter}{Esc}", "INV"},         // a result line
      {"NAFTER THE PLOT{Enter}", "AFTER THE PLOT"},  // a note
      {"9", "QV-SURV output"},                       // a new page asked for
      // The report switched off and on again: its empty line leaves the form as good as fresh.
      {"{Alt-P}{Alt-P} C{F2}1{Enter}2{Enter}{Esc}", "INV", "\r\n"},
  };
  for (const Case& c : cases) {
    Session s = edge_job();
    s.run("U{Alt-P} {F10} 8{Enter}50{Enter}YYYNN1{Enter}2{Enter}0"s + c.keys);
    const std::string plot_end = "POINTS OFF PAPER: NONE\r\n\f\r\n";
    const std::size_t end = s.printed().find(plot_end);
    ASSERT_NE(end, std::string::npos) << c.keys;
    const std::string after = s.printed().substr(end + plot_end.size());
    EXPECT_EQ(after.find('\f'), std::string::npos) << c.keys << ": " << after;
    EXPECT_EQ(after.rfind(c.starts + "      QV-SURV output, date: 12-22-2026"s, 0), 0u)
        << c.keys << ": " << after;
    EXPECT_NE(after.find(c.shows), std::string::npos) << c.keys << ": " << after;
    // The plot on the first form, the report on the second, nothing on a third.
    EXPECT_EQ(forms_of(s.printed(), 60), 2) << c.keys;
  }
  // Anything printed after the plot uses up its fresh form: the next page feeds one again.
  Session s = edge_job();
  s.run("U{Alt-P} {F10} 8{Enter}50{Enter}YYYNN1{Enter}2{Enter}099"s);
  EXPECT_EQ(forms_of(s.printed(), 60), 3);
  const std::string tail = s.printed().substr(s.printed().find("POINTS OFF PAPER"));
  EXPECT_EQ(std::count(tail.begin(), tail.end(), '\f'), 2) << tail;
}

TEST(PrinterPlotDialogue, EscStepsBackThroughThePrompts) {
  Session s;
  s.run("U{F10} 8{Enter}50{Enter}Y{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}"s);
  EXPECT_TRUE(s.shot(0).shows(23, 30, "Print Pt.# (Y/N)?"));
  // Back from the first label to the scale: the labels' columns blanked.
  EXPECT_TRUE(s.shot(1).shows(23, 1, "Scale (1\" = ? '): "));
  EXPECT_FALSE(s.shot(1).shows(23, 30, "Print"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "Enter Width of plot desired (inches): "));
  EXPECT_TRUE(s.shot(3).shows(22, 1, "Select UTILITY function"));
  EXPECT_EQ(s.printed(), "");
}

TEST(PrinterPlotDialogue, APrinterNotReadyIsRetriedAndEscGivesUp) {
  Session s = edge_job();
  s.printer.ready = false;
  s.run(kEdgeSettings + "N0{Screen}{Esc}"s);
  EXPECT_TRUE(s.shot(0).shows(21, 1, "TURN ON PRINTER !!!!!!!"));
  EXPECT_EQ(s.printed(), "");
  EXPECT_TRUE(s.now().shows(22, 1, "Select UTILITY function"));
}

}  // namespace
}  // namespace qv::test
