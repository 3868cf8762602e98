// Printer files as PDF, read back by poppler's pdfinfo and pdftotext: one page a form, the
// report's text on its page, nothing of the control codes as text.
#include "convert/pdf.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversions.hpp"
#include "app/run.hpp"
#include "command.hpp"
#include "points.hpp"
#include "session.hpp"
#include "skip.hpp"
#include "topo/utility.hpp"
#include "topo/utility_session.hpp"

namespace qv::test {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

bool poppler_installed() {
  return run_command("command -v pdftotext && command -v pdfinfo").status == 0;
}

class PdfFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(folder_.path().empty()); }
  fs::path write_pdf(const std::string& printer_bytes, const std::string& name = "out.pdf") {
    const convert::PdfResult r = convert::pdf_of(printer_bytes);
    EXPECT_EQ(r.error, "");
    const fs::path file = folder_.path() / name;
    std::ofstream(file, std::ios::binary) << r.bytes;
    return file;
  }
  // pdfinfo's line for `field`, its value only.
  std::string info(const fs::path& pdf, const std::string& field) {
    const CommandRun r = run_command("pdfinfo " + quoted(pdf.string()));
    EXPECT_EQ(r.status, 0) << r.output;
    const std::string output = "\n" + r.output;
    const std::size_t at = output.find("\n" + field + ":");
    if (at == std::string::npos) return "(no " + field + ")";
    std::size_t from = output.find_first_not_of(' ', at + field.size() + 2);
    return output.substr(from, output.find('\n', from) - from);
  }
  // The text of one page as pdftotext reads it, its layout kept.
  std::string text(const fs::path& pdf, int page) {
    const std::string n = std::to_string(page);
    const CommandRun r =
        run_command("pdftotext -layout -f " + n + " -l " + n + " " + quoted(pdf.string()) + " -");
    EXPECT_EQ(r.status, 0) << r.output;
    return r.output;
  }
  // The page's lines rebuilt from where pdftotext finds each word: a word whose left edge is
  // n pitches in starts at column n, one at n sixths of an inch down on line n.
  std::vector<std::string> lines(const fs::path& pdf, int page, double pitch_points = 7.2) {
    const std::string n = std::to_string(page);
    const CommandRun r =
        run_command("pdftotext -bbox -f " + n + " -l " + n + " " + quoted(pdf.string()) + " -");
    EXPECT_EQ(r.status, 0) << r.output;
    std::vector<std::vector<std::string>> cells;  // a UTF-8 character a column
    std::size_t at = 0;
    while ((at = r.output.find("<word xMin=\"", at)) != std::string::npos) {
      const double x = std::stod(r.output.substr(at + 12));
      const std::size_t y_at = r.output.find("yMin=\"", at) + 6;
      const double y = std::stod(r.output.substr(y_at));
      const std::size_t from = r.output.find('>', at) + 1;
      at = r.output.find("</word>", from);
      std::string word = r.output.substr(from, at - from);
      for (const auto& [escaped, plain] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"},
                                           std::pair{"&quot;", "\""}, std::pair{"&amp;", "&"}})
        for (std::size_t e; (e = word.find(escaped)) != std::string::npos;)
          word.replace(e, std::string(escaped).size(), plain);
      const auto row = static_cast<std::size_t>(y / 12.0);
      auto col = static_cast<std::size_t>(std::lround(x / pitch_points));
      if (cells.size() <= row) cells.resize(row + 1);
      for (std::size_t i = 0; i < word.size(); ++col) {
        std::size_t n = 1;
        while (i + n < word.size() && (static_cast<unsigned char>(word[i + n]) & 0xC0) == 0x80)
          ++n;
        if (cells[row].size() <= col) cells[row].resize(col + 1, " ");
        cells[row][col] = word.substr(i, n);
        i += n;
      }
    }
    std::vector<std::string> out;
    for (const std::vector<std::string>& row : cells) {
      out.emplace_back();
      for (const std::string& c : row)
        out.back() += c;
    }
    return out;
  }
  TempFolder folder_;
};

// Three forms: a report page, a page of a note with control codes about it, and a plot row.
const std::string kReport =
    "\r\n      QV-SURV output, date: 12-22-2026, time:  1:05:09 PM  FILE SITE\r\n\r\n"
    "     POINT  NORTHING    EASTING  CAF\x90 + 50%\r\n"
    "\f\r\n"
    "      NOTE \x07\x1b@\x1b"
    "3\x18"
    "BELL\x7f"
    "S\r\n"
    "\f\r\n"
    "\x1b"
    "3"s +
    '\0' + "\x1bK\x03"s + '\0' + "\xff\x81\xff+\x0f\x1bM1 IP\x12\x1bP\r\n\f\r\n";

TEST_F(PdfFiles, EveryFormIsALetterPageWithItsText) {
  if (!poppler_installed()) QV_SKIP_WITHOUT_TOOL("poppler-utils is not installed");
  EXPECT_EQ(convert::pdf_of(kReport).pages, 3);
  const fs::path pdf = write_pdf(kReport);
  EXPECT_EQ(info(pdf, "Pages"), "3");
  EXPECT_EQ(info(pdf, "Page size"), "612 x 792 pts (letter)");
  EXPECT_EQ(info(pdf, "Creator"), "QV-SURV");
  // Every character in its column at 10 to the inch, every line 1/6 inch below the last; the
  // job's character set comes out as the letter, and "+" is text like any other.
  EXPECT_EQ(lines(pdf, 1),
            (std::vector<std::string>{
                "", "      QV-SURV output, date: 12-22-2026, time:  1:05:09 PM  FILE SITE", "",
                "     POINT  NORTHING    EASTING  CAF\u00c9 + 50%"}));
  const std::string first = text(pdf, 1);
  EXPECT_EQ(first.find("NOTE"), std::string::npos);
  const std::string second = text(pdf, 2);
  EXPECT_NE(second.find("NOTE BELLS"), std::string::npos) << second;
  const std::string third = text(pdf, 3);
  EXPECT_NE(third.find("+1 IP"), std::string::npos) << third;
  // Neither the codes nor the graphics bytes (as CP437 they would be y-umlaut, u-umlaut).
  for (const std::string& page : {first, second, third}) {
    for (unsigned char c : page)
      EXPECT_TRUE(c >= 0x20 || c == '\n' || c == '\f') << static_cast<int>(c);
    EXPECT_EQ(page.find("\u00ff"), std::string::npos) << page;
    EXPECT_EQ(page.find("\u00fc"), std::string::npos) << page;
    EXPECT_EQ(page.find("\u2302"), std::string::npos) << page;  // DEL's glyph
  }
}

TEST_F(PdfFiles, PaperWiderThanLetterWidensEveryPage) {
  if (!poppler_installed()) QV_SKIP_WITHOUT_TOOL("poppler-utils is not installed");
  // A plot row 10 inches across (600 columns) and a label on the first form, text on the next.
  const fs::path pdf = write_pdf("\x1bK\x58\x02"s + std::string(600, '\0') + "+\r\n\fNEXT\r\n");
  EXPECT_EQ(info(pdf, "Pages"), "2");
  EXPECT_EQ(info(pdf, "Page size"), "756 x 792 pts");  // 10.5 by 11 inches
  EXPECT_EQ(lines(pdf, 2), std::vector<std::string>{"NEXT"});
}

TEST_F(PdfFiles, TheTextKeepsThePitchOfTheLine) {
  if (!poppler_installed()) QV_SKIP_WITHOUT_TOOL("poppler-utils is not installed");
  // Pica, then the same words condensed: pdftotext finds each in one piece.
  // Pica, then condensed (17.14 to the inch, 4.2 points): each word in one piece, in its column.
  const fs::path pdf = write_pdf("  ABCDEFGHIJ 1234.567\r\n\x0f  ABCDEFGHIJ 1234.567\x12\r\n");
  EXPECT_EQ(lines(pdf, 1)[0], "  ABCDEFGHIJ 1234.567");
  EXPECT_EQ(lines(pdf, 1, 72 / 17.14)[1], "  ABCDEFGHIJ 1234.567");
}

TEST_F(PdfFiles, AReportAndPlotOfTheProgramPrintPageByPage) {
  if (!poppler_installed()) QV_SKIP_WITHOUT_TOOL("poppler-utils is not installed");
  Session s;
  place(s.job, 1, 1000.0, 1000.0, 0.0f, "IP");
  place(s.job, 2, 1100.0, 1000.0);
  place(s.job, 3, 1100.0, 1100.0);
  place(s.job, 4, 1000.0, 1100.0);
  s.job.occupied = 3;
  printer_on(s, 30);
  play(s, "LOT 7{Enter}1{Enter}2{Enter}3{Enter}4{Enter}1{Enter}", topo::lot_summary_dialogue);
  s.run("U{F10} 8{Enter}50{Enter}NNNNN1{Enter}4{Enter}0");
  const std::string printed = s.printed();
  ASSERT_EQ(printed.substr(0, 3), "\f\r\n");  // the lot on a new sheet
  const fs::path pdf = write_pdf("      EARLIER REPORT LINES\r\n" + printed);
  // The earlier page, then the lot and the plot after it; each report line as printed.
  EXPECT_EQ(info(pdf, "Pages"), "2");
  EXPECT_EQ(lines(pdf, 1), std::vector<std::string>{"      EARLIER REPORT LINES"});
  const std::vector<std::string> page = lines(pdf, 2);
  std::vector<std::string> report = s.printed_lines();
  report.erase(report.begin());  // the form feed
  ASSERT_GT(page.size(), 20u);
  EXPECT_EQ(page[1], report[0]);  // "      LOT 7", a line below the top
  for (const char* line : {"                 AREA =    10000.0 S.F.,    0.230 ACRES",
                           "      PLOT SCALE: 1 inch = 50 feet", "POINTS OFF PAPER: NONE"})
    EXPECT_NE(std::find(page.begin(), page.end(), line), page.end()) << line;
  for (std::size_t i = 0; i < 12; ++i)
    EXPECT_EQ(page[i + 1], report[i].substr(0, report[i].find_last_not_of(' ') + 1)) << i;
}

TEST_F(PdfFiles, ALineAcrossTheEndOfAFormIsDrawnWholeOnTheNextPage) {
  if (!poppler_installed()) QV_SKIP_WITHOUT_TOOL("poppler-utils is not installed");
  // A lot, then a plot 135 feet tall at 20 feet an inch: the plot's rows run at their own
  // spacing, and the line after them starts 10.93 inches down the form and ends below it.
  Session s;
  place(s.job, 1, 1000.0, 1000.0, 0.0f, "IP");
  place(s.job, 2, 1135.0, 1000.0);
  place(s.job, 3, 1135.0, 1100.0);
  place(s.job, 4, 1000.0, 1100.0);
  s.job.occupied = 3;
  printer_on(s, 30);
  play(s, "LOT 7{Enter}1{Enter}2{Enter}3{Enter}4{Enter}1{Enter}", topo::lot_summary_dialogue);
  s.run("U{F10} 8{Enter}20{Enter}NNNNN1{Enter}4{Enter}0");
  const std::string printed = "      EARLIER REPORT LINES\r\n" + s.printed();
  const convert::Paper paper = convert::lay_out_paper(printed);
  const auto off = std::find_if(paper.cells.begin(), paper.cells.end(),
                                [](const convert::Cell& c) { return c.ch == 'P' && c.x == 0.0; });
  ASSERT_NE(off, paper.cells.end());
  ASSERT_LT(off->y, 2 * convert::kFormInches);
  ASSERT_GT(off->y + off->height, 2 * convert::kFormInches);  // the case itself

  const fs::path pdf = write_pdf(printed);
  // The earlier page, the lot and the plot, then the line that did not fit, at the top: no
  // sheet without it, none empty after it.
  ASSERT_EQ(info(pdf, "Pages"), "3");
  EXPECT_EQ(lines(pdf, 3), std::vector<std::string>{"POINTS OFF PAPER: NONE"});
  // Every line of the log that is text is found on a page.
  std::vector<std::string> found;
  for (int page = 1; page <= 3; ++page)
    for (const std::string& line : lines(pdf, page))
      found.push_back(line);
  for (std::string line : s.printed_lines()) {
    if (std::any_of(line.begin(), line.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
      continue;  // graphics, or the form feed
    line.erase(line.find_last_not_of(' ') + 1);
    if (line.empty()) continue;
    EXPECT_TRUE(std::find(found.begin(), found.end(), line) != found.end()) << line;
  }
}

TEST(PdfPages, MarksGoToTheFormTheyStandOn) {
  const convert::Paper paper =
      convert::lay_out_paper("A\r\n\fB\r\n\x1bK\x01"s + '\0' + "\x80\r\f\fC");
  ASSERT_EQ(paper.cells.size(), 3u);
  const convert::Paper first = convert::form_of(paper, 0), second = convert::form_of(paper, 1);
  ASSERT_EQ(first.cells.size(), 1u);
  EXPECT_EQ(first.cells[0].ch, 'A');
  EXPECT_TRUE(first.dots.empty());
  ASSERT_EQ(second.cells.size(), 1u);
  EXPECT_EQ(second.cells[0].ch, 'B');
  EXPECT_DOUBLE_EQ(second.cells[0].y, 0.0);
  ASSERT_EQ(second.dots.size(), 1u);
  EXPECT_NEAR(second.dots[0].y, 1.0 / 6 + 0.5 / 60, 1e-9);
  EXPECT_TRUE(convert::form_of(paper, 2).cells.empty());  // a blank form between
  EXPECT_EQ(convert::form_of(paper, 3).cells.size(), 1u);
  EXPECT_EQ(convert::pdf_of("A\r\n\fB\r\n\x1bK\x01"s + '\0' + "\x80\r\f\fC").pages, 4);
  EXPECT_EQ(convert::pdf_of("").pages, 1);  // an empty file is a blank sheet
  // No date of its making: the same printer file makes the same PDF.
  const std::string made = convert::pdf_of("A\r\n").bytes;
  EXPECT_EQ(made.find("/CreationDate"), std::string::npos);
  EXPECT_NE(made.find("/Creator (QV-SURV)"), std::string::npos);
}

TEST(PdfPages, ALineTheFormEndWouldCutStartsTheNextPage) {
  // Lines 35/180 inch apart: line 56 starts at 10.889 inches and ends at 11.056. Its
  // superscript letter ends above the form's end, yet belongs to the line and goes with it.
  std::string bytes =
      "\x1b"
      "3\x23";
  for (int k = 0; k < 56; ++k)
    bytes += "L\r\n";
  bytes += "AB\x1bS"s + '\0' +
           "c\x1bT\r\n\x1b"
           "2\fNEXT\r\n";
  const convert::Paper paper = convert::lay_out_paper(bytes);
  const convert::Paper first = convert::form_of(paper, 0), second = convert::form_of(paper, 1);
  ASSERT_EQ(first.cells.size(), 56u);
  EXPECT_TRUE(std::all_of(first.cells.begin(), first.cells.end(),
                          [](const convert::Cell& c) { return c.ch == 'L'; }));
  EXPECT_LE(first.height, convert::kFormInches);
  ASSERT_EQ(second.cells.size(), 3u);
  for (const convert::Cell& c : second.cells)
    EXPECT_DOUBLE_EQ(c.y, 0.0) << c.ch;
  EXPECT_EQ(second.cells[2].ch, 'c');
  // The form feed after it goes on from where the paper stands, below the line: NEXT is on the
  // third form, the second holds the carried line alone.
  const convert::Paper third = convert::form_of(paper, 2);
  ASSERT_EQ(third.cells.size(), 4u);
  EXPECT_EQ(third.cells[0].ch, 'N');
  EXPECT_EQ(convert::pdf_of(bytes).pages, 3);
  // Lines that end on the form's end exactly stay: 66 lines of a sixth are one page.
  std::string full;
  for (int k = 0; k < 66; ++k)
    full += "L\r\n";
  EXPECT_EQ(convert::form_of(convert::lay_out_paper(full), 0).cells.size(), 66u);
  EXPECT_EQ(convert::pdf_of(full).pages, 1);
}

TEST_F(PdfFiles, TheCommandWritesThePdfOrNothing) {
  std::ofstream(folder_.path() / "QV-PRN.TXT", std::ios::binary) << kReport;
  std::ofstream(folder_.path() / "old.pdf") << "an older print";
  auto run = [](const std::vector<std::string>& args, std::string& said) {
    const app::CommandLine cmd = app::parse_command_line(args);
    EXPECT_EQ(cmd.error, "");
    std::ostringstream err;
    const int status = app::run_conversion(cmd, err);
    said = err.str();
    return status;
  };
  const std::string prn = (folder_.path() / "QV-PRN.TXT").string();
  const fs::path old = folder_.path() / "old.pdf";
  std::string said;
  EXPECT_EQ(run({"--print-pdf", prn, old.string(), "--pins", "9"}, said), 0);
  EXPECT_EQ(said, "");
  std::ifstream in(old, std::ios::binary);
  const std::string written(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(written.substr(0, 5), "%PDF-");  // the older file replaced
  EXPECT_NE(written.find("/Count 3"), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), {}), 2);  // no temporary
  struct Case {
    std::string prn, pdf, says;
  };
  const fs::path root = folder_.path();
  const Case cases[] = {
      {(root / "missing").string(), (root / "a.pdf").string(),
       "qv-surv: cannot read " + (root / "missing").string() + ": No such file or directory\n"},
      {root.string(), (root / "b.pdf").string(),
       "qv-surv: cannot read " + root.string() + ": Is a directory\n"},
      {prn, (root / "no" / "c.pdf").string(),
       "qv-surv: cannot write " + (root / "no" / "c.pdf").string() +
           ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run({"--print-pdf", c.prn, c.pdf}, said), 2) << c.prn;
    EXPECT_EQ(said, c.says);
    EXPECT_FALSE(fs::exists(c.pdf)) << c.pdf;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_.path()), {}), 2);
}

TEST(PdfCommandLine, OptionsAndTheirFaults) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--print-pdf", "a.prn"}, "--print-pdf needs a printer file and a PDF file"},
      {{"--print-pdf", "a.prn", "a.pdf", "--dpi", "90"},
       "--dpi goes with --plot-png; a PDF keeps its own resolution"},
      {{"--print-pdf", "a.prn", "a.pdf", "--pins", "9"}, ""},
      {{"--pins", "9"}, "--dpi and --pins go with --plot-png"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::parse_command_line(c.args).error, c.error);
  const app::CommandLine cmd = app::parse_command_line({"--print-pdf", "a.prn", "b.pdf"});
  ASSERT_TRUE(cmd.print_pdf);
  EXPECT_EQ(cmd.print_pdf->first, "a.prn");
  EXPECT_EQ(cmd.print_pdf->second, "b.pdf");
  EXPECT_NE(app::usage().find("       qv-surv --print-pdf PRN PDF [--pins 9]\n"),
            std::string::npos);
}

}  // namespace
}  // namespace qv::test
