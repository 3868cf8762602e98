// The printer plot: the job drawn to scale on an ESC/P dot-matrix printer without a graphics
// screen. Each mark is reached by printing blank graphics columns (ESC "K"), each row of marks
// is overprinted with line spacing zero, and a row advance is ESC "3" 3 and a line end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"

namespace qv::topo {

// What a point's selection state is while a sheet is made.
enum class Mark : unsigned char { None, Selected, OffPaper };

struct PlotLabels {
  bool numbers = false;
  bool elevations = false;
  bool descriptions = false;
  bool tiny = false;
};

struct PlotSettings {
  double usable_width = 0.0;  // inches
  int scale = 1;              // feet (or metres) per inch
  int density = 60;           // row advances per inch
  PlotLabels labels;
};

// Inches of paper usable for the marks: a typed width above 13.5 is taken as 13.5; then the
// margins and the room each label takes. Not above 0 when the labels leave no room.
double usable_width(double typed, const PlotLabels& labels);

// The dot columns before a mark `east` inches (unrounded: `exact` dots) from the left edge, as
// ESC "K" gets them: n1 never 13, which the printer would take for a carriage return, but 12 or
// 14 by the unrounded position.
struct Columns {
  int n1 = 0;
  int n2 = 0;
  int count() const { return n1 + 256 * n2; }
};
Columns columns_of(double exact);

// The selection: every point strictly inside the window shrunk by one foot (smallest easting
// + 1 < E < largest easting - 1, the same for northings), northing not 0.
void select_window(const core::Job& job, std::vector<Mark>& marks);
// Every point from `from` to `to` whose northing and easting are both not 0.
void select_range(const core::Job& job, int from, int to, std::vector<Mark>& marks);

// The paper: continuous forms of 11 inches. A plot takes 1.5 inches besides its rows: the
// printer check and the header (six lines of 1/6 inch) and the end with the off-paper list
// (three). A plot longer than kAskSheets forms is made only once the user has seen how many it
// takes; one longer than kMostSheets is refused. A box of continuous paper holds some 2,500
// forms, so 1,000 is more than any drawing at a sensible scale and much less than a mistyped
// scale gives (forty miles at 1 inch = 1 foot is over 200,000 forms). At 1,000 forms a plot is
// at most 792,000 rows, about 4 MB for the printer: the row number stays far inside an int and
// the table of rows is a few megabytes.
inline constexpr double kFormInches = 11.0;
inline constexpr int kAskSheets = 5;
inline constexpr int kMostSheets = 1000;

// The forms a plot of `rows` row advances takes at `density`, from the top of the form it
// starts on. Any size of `rows`, infinite included: the answer is then as large.
double plot_sheets(double rows, int density);

// One sheet, laid out: each mark's row and column, the rows that hold marks in order.
struct PlotSheet {
  double nmax = 0.0;  // the frame: largest northing and smallest easting of the selection
  double emin = 0.0;
  int last_row = 0;  // 0 when nothing is plotted
  int easternmost = 0;
  std::vector<int> off_paper;  // point numbers, ascending
  struct Item {
    int row = 0;
    double column = 0.0;  // unrounded dots
    int point = 0;        // 0 for a tic point
  };
  std::vector<Item> items;  // by row; in a row the points by number, then the tic points
  // Row r's items are items[row_begin[r]] up to items[row_begin[r + 1]] (rows 1..last_row).
  std::vector<std::size_t> row_begin;
  // The forms of paper the sheet takes (plot_sheets). Above kMostSheets nothing is laid out:
  // no items, last_row 0, only the off-paper points listed.
  double sheets = 1.0;
  bool fits() const { return sheets <= kMostSheets; }
};

// Lays out a sheet from the marks; points that do not fit across become OffPaper.
PlotSheet lay_out(const core::Job& job, std::vector<Mark>& marks, const PlotSettings& settings);

// The bytes of row `row` (1..last_row): its marks, if any, then one row advance.
std::string row_bytes(const core::Job& job, const PlotSheet& sheet, const PlotSettings& settings,
                      int row);
void append_row(std::string& out, const core::Job& job, const PlotSheet& sheet,
                const PlotSettings& settings, int row);
// The end of the plot: line spacing 1/6 inch and an empty line.
std::string plot_end_bytes();
// Every row and the end: the plot as the printer gets it between header and off-paper list.
std::string plot_bytes(const core::Job& job, const PlotSheet& sheet, const PlotSettings& settings);

// A line of the plot's text as the printer gets it: control codes (from data such as the file
// name) as blanks, then CR LF.
std::string text_line(std::string_view text);
// Before the rows: the page header line, the scale (in feet, or metres, to the inch), north,
// two empty lines.
std::string header_bytes(std::string_view page_header, int scale,
                         core::Unit unit = core::Unit::Feet);
// "POINTS OFF PAPER: " and each off-paper point unformatted, or "NONE".
std::string off_paper_line(const PlotSheet& sheet);
// After a finished sheet: the plotted points deselected, the off-paper ones the selection. With
// `again`, the easternmost plotted point joins them as the common point of the two sheets, but
// only when an off-paper point lies within the usable width east of it: otherwise the next sheet
// would plot the common point alone and leave the same points off paper, sheet after sheet.
void next_sheet(const core::Job& job, const PlotSheet& sheet, const PlotSettings& settings,
                bool again, std::vector<Mark>& marks);

}  // namespace qv::topo
