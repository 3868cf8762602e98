#include "topo/printer_plot.hpp"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/plot.hpp"

namespace qv::topo {
namespace {

using namespace std::string_literals;

const std::string kAdvance =
    "\x1b"
    "3\x03\r\n";
const std::string kZeroSpacing =
    "\x1b"
    "3"s +
    '\0';
const std::string kLabelsOn = "\x0f\x1bM";
const std::string kLabelsOff = "\x12\x1bP\x1bT\r\n";

std::string columns(int n1, int n2) {
  return "\x1bK"s + static_cast<char>(n1) + static_cast<char>(n2) +
         std::string(static_cast<std::size_t>(n1 + 256 * n2), '\0');
}

core::Job small_job() {
  return core::Job(20);
}

void put(core::Job& job, int p, double n, double e, float z = 0.0f, std::string d = {}) {
  job.northing[p] = n;
  job.easting[p] = e;
  job.elevation[p] = z;
  job.description[p] = std::move(d);
}

std::vector<Mark> all_of(const core::Job& job) {
  std::vector<Mark> marks(static_cast<std::size_t>(job.maxpt) + 1);
  select_range(job, 1, job.maxpt, marks);
  return marks;
}

TEST(PrinterPlotTest, UsableWidthByTypedWidthAndLabels) {
  struct Case {
    double typed;
    PlotLabels labels;
    double usable;
  };
  const Case cases[] = {
      {8.0, {}, 7.7},
      {8.0, {true, true, true, false}, 6.5},
      {8.0, {true, false, false, true}, 7.5},
      {13.5, {}, 13.2},
      {20.0, {}, 13.2},  // taken as 13.5 inches of paper
      {20.0, {false, false, true, false}, 12.6},
      {1.0, {true, true, true, false}, -0.5},  // no room: the dialogue refuses it
  };
  for (const Case& c : cases)
    EXPECT_NEAR(usable_width(c.typed, c.labels), c.usable, 1e-12) << c.typed;
}

TEST(PrinterPlotTest, ColumnsAvoidTheCarriageReturnCode) {
  struct Case {
    double exact;
    int n1, n2;
  };
  const Case cases[] = {
      {0.0, 0, 0},     {12.4, 12, 0},   {12.6, 12, 0}, {13.2, 14, 0},
      {390.0, 134, 1}, {268.6, 12, 1},  // 269 rounded, 12.6 past 256: below 13
      {269.0, 14, 1},  {269.4, 14, 1},  {255.5, 0, 1}, {525.0, 13 + 1, 2},  // 525 = 2 * 256 + 13
      {524.7, 12, 2},  {511.4, 255, 1},
  };
  for (const Case& c : cases) {
    const Columns got = columns_of(c.exact);
    EXPECT_EQ(got.n1, c.n1) << c.exact;
    EXPECT_EQ(got.n2, c.n2) << c.exact;
    EXPECT_EQ(got.count(), c.n1 + 256 * c.n2);
  }
}

TEST(PrinterPlotTest, PointAtTheEdgeIsOnPaperAndBeyondItOff) {
  // Width 8, scale 50, every label: 6.5 inches; 325 feet east is column 390, 330 feet is off.
  core::Job job = small_job();
  put(job, 1, 1000.0, 5000.0);
  put(job, 2, 1000.0, 5325.0);
  put(job, 3, 1000.0, 5330.0);
  PlotSettings settings{usable_width(8.0, {true, true, true, false}), 50, 60, {true, true, true}};
  std::vector<Mark> marks = all_of(job);
  const PlotSheet sheet = lay_out(job, marks, settings);
  EXPECT_EQ(sheet.off_paper, std::vector<int>{3});
  EXPECT_EQ(marks[3], Mark::OffPaper);
  EXPECT_EQ(sheet.easternmost, 2);
  ASSERT_EQ(sheet.last_row, 1);
  const std::string row = row_bytes(job, sheet, settings, 1);
  EXPECT_EQ(row, kZeroSpacing + columns(0, 0) + "+" + kLabelsOn + "1 " + kLabelsOff +
                     columns(134, 1) + "+" + kLabelsOn + "2 " + kLabelsOff + kAdvance);
  EXPECT_EQ(off_paper_line(sheet), "POINTS OFF PAPER:  3 ");
}

TEST(PrinterPlotTest, RowsFollowTheDensity) {
  struct Case {
    int density;
    double apart;
    int last_row;
  };
  const Case cases[] = {{72, 50.0, 73}, {60, 50.0, 61}, {60, 0.4, 1}, {60, 0.5, 2}};
  for (const Case& c : cases) {
    core::Job job = small_job();
    put(job, 1, 2000.0, 100.0);
    put(job, 2, 2000.0 - c.apart, 100.0);
    std::vector<Mark> marks = all_of(job);
    const PlotSheet sheet = lay_out(job, marks, {7.7, 50, c.density, {}});
    EXPECT_EQ(sheet.last_row, c.last_row) << c.density << " " << c.apart;
  }
}

TEST(PrinterPlotTest, ATallSelectionIsMeasuredBeforeItIsLaidOut) {
  // Scale 1, density 60: a foot apart is an inch of rows; 1.5 inches of header and end more.
  struct Case {
    double apart;
    double sheets;
    bool fits;
  };
  const Case cases[] = {
      {0.0, 1.0, true},           {9.0, 1.0, true},          {9.5, 2.0, true},
      {10'998.0, 1000.0, true},   {10'999.0, 1001.0, false}, {40'000'000.0, 3'636'364.0, false},
      {1e300, 9.0909e298, false},
  };
  for (const Case& c : cases) {
    core::Job job = small_job();
    put(job, 1, 5000.0 + c.apart, 100.0);
    put(job, 2, 5000.0, 100.0);
    // A tic far south and one far north of every row: neither is plotted.
    job.tic_northing[0] = -3e38f;
    job.tic_easting[0] = 100.0f;
    job.tic_northing[1] = 3e38f;
    job.tic_easting[1] = 100.0f;
    job.tic_count = 2;
    std::vector<Mark> marks = all_of(job);
    const PlotSheet sheet = lay_out(job, marks, {7.7, 1, 60, {false, true, false, false}});
    EXPECT_NEAR(sheet.sheets, c.sheets, c.sheets * 1e-4) << c.apart;
    EXPECT_EQ(sheet.fits(), c.fits) << c.apart;
    if (c.fits) {
      EXPECT_EQ(sheet.last_row, static_cast<int>(std::lround(c.apart * 60.0 + 1.0))) << c.apart;
      EXPECT_EQ(sheet.items.size(), 2u) << c.apart;
    } else {
      EXPECT_EQ(sheet.last_row, 0) << c.apart;
      EXPECT_TRUE(sheet.items.empty()) << c.apart;
      EXPECT_EQ(plot_bytes(job, sheet, {7.7, 1, 60, {}}), plot_end_bytes()) << c.apart;
    }
  }
}

TEST(PrinterPlotTest, WholePlotByteForByte) {
  // Two points a row apart at scale 10, density 60 (6 feet = 36 rows), tiny print and
  // elevations; one tic between them, one out of the rows, one west of the frame.
  core::Job job = small_job();
  put(job, 4, 106.0, 50.0, 5.25f);
  put(job, 7, 100.0, 52.0, 1234.5f);
  job.tic_northing[0] = 103.0f;
  job.tic_easting[0] = 51.0f;
  job.tic_northing[1] = 90.0f;  // below the last row
  job.tic_easting[1] = 51.0f;
  job.tic_northing[2] = 103.0f;  // west of the smallest easting
  job.tic_easting[2] = 49.0f;
  job.tic_count = 3;
  const PlotSettings settings{7.1, 10, 60, {false, true, false, true}};
  std::vector<Mark> marks = all_of(job);
  const PlotSheet sheet = lay_out(job, marks, settings);
  ASSERT_EQ(sheet.last_row, 37);
  std::string want = kZeroSpacing + columns(0, 0) + "+" + kLabelsOn + "\x1bS"s + '\0' + " 5.25" +
                     kLabelsOff + kAdvance;
  for (int row = 2; row < 19; ++row)
    want += kAdvance;
  want += kZeroSpacing + columns(6, 0) + "*\r\n" + kAdvance;
  for (int row = 20; row < 37; ++row)
    want += kAdvance;
  want += kZeroSpacing + columns(12, 0) + "+" + kLabelsOn + "\x1bS"s + '\0' + " 1234.50" +
          kLabelsOff + kAdvance;
  want +=
      "\x1b"
      "2\r\n\r\n";
  EXPECT_EQ(plot_bytes(job, sheet, settings), want);
}

TEST(PrinterPlotTest, LabelsByFlag) {
  struct Case {
    PlotLabels labels;
    float elevation;
    std::string description;
    std::string label;
  };
  const Case cases[] = {
      {{true, false, false, false}, 12.0f, "IP", "3"},
      {{true, true, false, false}, 0.0f, "", "3"},  // elevation 0 is not printed
      {{false, true, false, false}, 9.94f, "", " 9.94"},
      {{false, true, false, false}, 9.96f, "", "  9.96"},
      {{false, true, false, false}, 99.95f, "", "  99.95"},
      {{false, true, false, false}, -4.0f, "", ""},
      {{true, true, true, false}, 150.25f, "IP", "3 150.25 IP"},
      {{false, false, true, false},
       0.0f,
       "A\x1b"
       "B",
       " A B"},  // a code in data goes as a blank
      {{false, false, true, false}, 0.0f, "", " "},
  };
  for (const Case& c : cases) {
    core::Job job = small_job();
    put(job, 3, 10.0, 10.0, c.elevation, c.description);
    const PlotSettings settings{7.0, 10, 60, c.labels};
    std::vector<Mark> marks = all_of(job);
    const PlotSheet sheet = lay_out(job, marks, settings);
    EXPECT_EQ(row_bytes(job, sheet, settings, 1),
              kZeroSpacing + columns(0, 0) + "+" + kLabelsOn + c.label + kLabelsOff + kAdvance)
        << c.label;
  }
}

TEST(PrinterPlotTest, TicsOnlyWithElevations) {
  core::Job job = small_job();
  put(job, 1, 100.0, 100.0);
  put(job, 2, 90.0, 110.0);
  job.tic_northing[0] = 95.0f;
  job.tic_easting[0] = 105.0f;
  job.tic_count = 1;
  for (bool elevations : {false, true}) {
    const PlotSettings settings{7.0, 10, 60, {false, elevations, false, false}};
    std::vector<Mark> marks = all_of(job);
    const std::string bytes = plot_bytes(job, lay_out(job, marks, settings), settings);
    EXPECT_EQ(bytes.find('*') != std::string::npos, elevations);
  }
}

TEST(PrinterPlotTest, FrameComesFromTheSelectedPoints) {
  // All northings negative and eastings past 9999999: the top point is row 1, the west one
  // column 0, with no blank paper before them.
  core::Job job = small_job();
  put(job, 1, -500.0, 12000000.0);
  put(job, 2, -510.0, 12000010.0);
  std::vector<Mark> marks = all_of(job);
  const PlotSettings settings{7.0, 10, 60, {}};
  const PlotSheet sheet = lay_out(job, marks, settings);
  EXPECT_TRUE(sheet.off_paper.empty());
  EXPECT_EQ(sheet.last_row, 61);
  const std::string bytes = plot_bytes(job, sheet, settings);
  EXPECT_EQ(bytes.substr(0, 3 + 4 + 1), kZeroSpacing + columns(0, 0) + "+");
}

TEST(PrinterPlotTest, StatePlaneCoordinatesAtALargeScale) {
  // Northings past 2^23 feet: one foot apart at one foot to the inch is 60 rows, the top point
  // on row 1 (in single precision the frame would be up to half a foot off, 30 rows).
  core::Job job = small_job();
  put(job, 1, 12345678.9, 7654321.3);
  put(job, 2, 12345677.9, 7654321.8);
  std::vector<Mark> marks = all_of(job);
  const PlotSettings settings{7.0, 1, 60, {}};
  const PlotSheet sheet = lay_out(job, marks, settings);
  EXPECT_EQ(sheet.last_row, 61);
  ASSERT_EQ(sheet.items.size(), 2u);
  EXPECT_EQ(sheet.items[0].row, 1);
  EXPECT_NEAR(sheet.items[1].column, 30.0, 1e-6);
}

TEST(PrinterPlotTest, HeaderLines) {
  EXPECT_EQ(header_bytes("      QV-SURV output, FILENAME: A\x1b"
                         "B",
                         100),
            "      QV-SURV output, FILENAME: A B\r\n"
            "      PLOT SCALE: 1 inch = 100 feet\r\n"
            "      NORTH IS UP THE PAGE\r\n\r\n\r\n");
}

TEST(PrinterPlotTest, NothingSelectedIsAnEmptyPlot) {
  core::Job job = small_job();
  put(job, 1, 100.0, 100.0);
  std::vector<Mark> marks(static_cast<std::size_t>(job.maxpt) + 1);
  const PlotSettings settings{7.0, 10, 60, {}};
  const PlotSheet sheet = lay_out(job, marks, settings);
  EXPECT_EQ(sheet.last_row, 0);
  EXPECT_EQ(plot_bytes(job, sheet, settings),
            "\x1b"
            "2\r\n\r\n");
  EXPECT_EQ(off_paper_line(sheet), "POINTS OFF PAPER: NONE");
}

TEST(PrinterPlotTest, SelectionByWindowAndRange) {
  core::Job job = small_job();
  put(job, 1, 100.0, 100.0);
  put(job, 2, 150.0, 150.0);
  put(job, 3, 199.5, 150.0);  // within a foot of the window's north edge
  put(job, 4, 150.0, 0.0);    // easting 0: no range takes it
  put(job, 5, 150.0, 101.5);
  job.plot[core::kPlotMaxE] = 200.0;
  job.plot[core::kPlotMinE] = 100.0;
  job.plot[core::kPlotMinN] = 100.0;
  job.plot[core::kPlotMaxN] = 200.0;
  std::vector<Mark> marks(static_cast<std::size_t>(job.maxpt) + 1);
  select_window(job, marks);
  std::vector<int> got;
  for (int p = 1; p <= job.maxpt; ++p)
    if (marks[p] == Mark::Selected) got.push_back(p);
  EXPECT_EQ(got, (std::vector<int>{2, 5}));

  std::vector<Mark> ranged(static_cast<std::size_t>(job.maxpt) + 1);
  select_range(job, 3, 5, ranged);
  got.clear();
  for (int p = 1; p <= job.maxpt; ++p)
    if (ranged[p] == Mark::Selected) got.push_back(p);
  EXPECT_EQ(got, (std::vector<int>{3, 5}));

  // Before any view the window is all 0: nothing is inside.
  core::Job fresh = small_job();
  put(fresh, 1, 0.5, 0.5);
  std::vector<Mark> none(static_cast<std::size_t>(fresh.maxpt) + 1);
  select_window(fresh, none);
  EXPECT_EQ(none[1], Mark::None);
}

TEST(PrinterPlotTest, FurtherSheetStartsAtTheCommonPoint) {
  core::Job job = small_job();
  put(job, 1, 100.0, 0.5);
  put(job, 2, 100.0, 60.0);   // easternmost on the first sheet (7 inches at 10 feet)
  put(job, 3, 100.0, 100.0);  // off paper, 4 inches east of point 2
  const PlotSettings settings{7.0, 10, 60, {}};
  std::vector<Mark> marks = all_of(job);
  const PlotSheet first = lay_out(job, marks, settings);
  EXPECT_EQ(first.off_paper, std::vector<int>{3});
  next_sheet(job, first, settings, true, marks);
  EXPECT_EQ(marks[1], Mark::None);
  EXPECT_EQ(marks[2], Mark::Selected);
  EXPECT_EQ(marks[3], Mark::Selected);
  const PlotSheet second = lay_out(job, marks, settings);
  EXPECT_TRUE(second.off_paper.empty());
  EXPECT_DOUBLE_EQ(second.emin, 60.0);
}

TEST(PrinterPlotTest, FurtherSheetsEndWhenAGapIsWiderThanThePaper) {
  // Point 3 lies 9 inches east of point 2: a sheet from the common point would plot it alone
  // and leave point 3 off paper again on every further sheet.
  core::Job job = small_job();
  put(job, 1, 100.0, 0.5);
  put(job, 2, 100.0, 60.0);
  put(job, 3, 100.0, 150.0);
  const PlotSettings settings{7.0, 10, 60, {}};
  std::vector<Mark> marks = all_of(job);
  int sheets = 0;
  for (;;) {
    const PlotSheet sheet = lay_out(job, marks, settings);
    ++sheets;
    ASSERT_LT(sheets, 5);
    if (sheet.off_paper.empty()) break;
    next_sheet(job, sheet, settings, true, marks);
  }
  EXPECT_EQ(sheets, 2);
}

}  // namespace
}  // namespace qv::topo
