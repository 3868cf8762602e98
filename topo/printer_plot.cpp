#include "topo/printer_plot.hpp"

#include <algorithm>
#include <cmath>

#include "core/numfmt.hpp"
#include "core/plot.hpp"
#include "core/report.hpp"

namespace qv::topo {

namespace {

constexpr char kEsc = '\x1b';
constexpr double kDotsPerInch = 60.0;  // single-density graphics of ESC "K"
// A width typed in tenths, less the label allowances, is not exact in binary: a mark at the very
// edge stays on paper.
constexpr double kEdge = 1e-9;

// Line spacing n/216 (9 pins) or n/180 (24 pins) inch: ESC "3" n.
std::string spacing(int n) {
  return std::string{kEsc, '3', static_cast<char>(n)};
}

void append_blank_columns(std::string& s, double exact) {
  const Columns c = columns_of(exact);
  s += {kEsc, 'K', static_cast<char>(c.n1), static_cast<char>(c.n2)};
  s.append(static_cast<std::size_t>(c.count()), '\0');
}

const core::Template kElevation4(" ####.##");
const core::Template kElevation3(" ###.##");
const core::Template kElevation2(" ##.##");
const core::Template kElevation1(" #.##");

// An elevation in the narrowest template that holds it; nothing when it is 0 or below.
std::string elevation_label(float elevation) {
  if (elevation > 999.94f) return kElevation4.format(elevation);
  if (elevation > 99.94f) return kElevation3.format(elevation);
  if (elevation > 9.94f) return kElevation2.format(elevation);
  if (elevation > 0.0f) return kElevation1.format(elevation);
  return {};
}

void append_point_mark(std::string& s, const core::Job& job, const PlotLabels& labels, int p,
                       double column) {
  append_blank_columns(s, column);
  s += '+';
  s += {'\x0f', kEsc, 'M'};  // condensed elite for the labels
  if (labels.tiny) s += {kEsc, 'S', '\0'};
  if (labels.numbers) s += std::to_string(p);
  if (labels.elevations) s += elevation_label(job.elevation[static_cast<std::size_t>(p)]);
  if (labels.descriptions)
    s += " " + core::printer_data_text(job.description[static_cast<std::size_t>(p)]);
  s += {'\x12', kEsc, 'P', kEsc, 'T'};  // pica, superscript off
  s += "\r\n";
}

// A mark's row before rounding: any size for a northing far from the frame, so it is
// compared before it is rounded into an int.
double exact_row(const PlotSheet& sheet, const PlotSettings& settings, double northing) {
  return (sheet.nmax - northing) * settings.density / settings.scale + 1.0;
}

// The printer check and the header before the rows, the end and the off-paper list after them.
constexpr double kHeaderInches = 6.0 / 6.0;
constexpr double kEndInches = 3.0 / 6.0;

}  // namespace

double usable_width(double typed, const PlotLabels& labels) {
  double width = typed > 13.5 ? 13.2 : typed - 0.3;
  if (labels.numbers) width -= 0.2;
  if (labels.elevations) width -= 0.4;
  if (labels.descriptions) width -= 0.6;
  return width;
}

double plot_sheets(double rows, int density) {
  const double inches = kHeaderInches + rows / density + kEndInches;
  // A plot that ends exactly at the foot of a form takes that form only.
  return std::max(1.0, std::ceil(inches / kFormInches - 1e-9));
}

Columns columns_of(double exact) {
  const long dots = std::max(0L, std::lround(exact));
  Columns c{static_cast<int>(dots % 256), static_cast<int>(dots / 256)};
  if (c.n1 == 13) c.n1 = std::fmod(exact, 256.0) < 13.0 ? 12 : 14;
  return c;
}

void select_window(const core::Job& job, std::vector<Mark>& marks) {
  const double max_e = job.plot[core::kPlotMaxE] - 1.0, min_e = job.plot[core::kPlotMinE] + 1.0;
  const double min_n = job.plot[core::kPlotMinN] + 1.0, max_n = job.plot[core::kPlotMaxN] - 1.0;
  for (int p = 1; p <= job.maxpt; ++p) {
    const double n = job.northing[static_cast<std::size_t>(p)];
    const double e = job.easting[static_cast<std::size_t>(p)];
    if (n != 0.0 && min_e < e && e < max_e && min_n < n && n < max_n)
      marks[static_cast<std::size_t>(p)] = Mark::Selected;
  }
}

void select_range(const core::Job& job, int from, int to, std::vector<Mark>& marks) {
  for (int p = std::max(from, 1); p <= std::min(to, job.maxpt); ++p)
    if (job.northing[static_cast<std::size_t>(p)] != 0.0 &&
        job.easting[static_cast<std::size_t>(p)] != 0.0)
      marks[static_cast<std::size_t>(p)] = Mark::Selected;
}

PlotSheet lay_out(const core::Job& job, std::vector<Mark>& marks, const PlotSettings& settings) {
  PlotSheet sheet;
  const int maxpt = std::min(job.maxpt, static_cast<int>(marks.size()) - 1);
  // The frame comes from the selected points alone: a fixed start would leave blank paper above
  // points south of it, or put points east of it off paper. It keeps their full precision: in
  // single precision a state-plane northing moves by up to half a foot, which at large scales
  // puts the top point rows above the first.
  bool any = false;
  for (int p = 1; p <= maxpt; ++p) {
    if (marks[static_cast<std::size_t>(p)] != Mark::Selected) continue;
    const double n = job.northing[static_cast<std::size_t>(p)];
    const double e = job.easting[static_cast<std::size_t>(p)];
    sheet.nmax = any ? std::max(sheet.nmax, n) : n;
    sheet.emin = any ? std::min(sheet.emin, e) : e;
    any = true;
  }
  if (!any) return sheet;

  // How far down the paper the plot runs, before a row is rounded or a table made: a
  // northing far south of the frame once wrapped the row number and outgrew memory.
  double rows = 0.0;
  for (int p = 1; p <= maxpt; ++p) {
    Mark& mark = marks[static_cast<std::size_t>(p)];
    if (mark != Mark::Selected) continue;
    const double across = (job.easting[static_cast<std::size_t>(p)] - sheet.emin) / settings.scale;
    if (across > settings.usable_width + kEdge) {
      mark = Mark::OffPaper;
      sheet.off_paper.push_back(p);
      continue;
    }
    rows = std::max(rows, exact_row(sheet, settings, job.northing[static_cast<std::size_t>(p)]));
  }
  sheet.sheets = plot_sheets(std::round(rows), settings.density);
  if (!sheet.fits()) return sheet;

  double east_column = -1.0;
  for (int p = 1; p <= maxpt; ++p) {
    if (marks[static_cast<std::size_t>(p)] != Mark::Selected) continue;
    const double across = (job.easting[static_cast<std::size_t>(p)] - sheet.emin) / settings.scale;
    const double column = std::max(0.0, across * kDotsPerInch);
    const int row = static_cast<int>(
        std::lround(exact_row(sheet, settings, job.northing[static_cast<std::size_t>(p)])));
    if (std::lround(column) > std::lround(east_column)) {
      east_column = column;
      sheet.easternmost = p;
    }
    sheet.last_row = std::max(sheet.last_row, row);
    sheet.items.push_back({row, column, p});
  }
  if (settings.labels.elevations) {
    const int count = std::min(job.tic_count, static_cast<int>(job.tic_northing.size()));
    for (int t = 0; t < count; ++t) {
      const double e = job.tic_easting[static_cast<std::size_t>(t)];
      const double across = (e - sheet.emin) / settings.scale;
      if (across > settings.usable_width + kEdge || e < sheet.emin) continue;
      // Rounded to a row from 1 to the last; a tic far off rounds nowhere.
      const double row = exact_row(sheet, settings, job.tic_northing[static_cast<std::size_t>(t)]);
      if (!(row >= 0.5 && row < sheet.last_row + 0.5)) continue;
      sheet.items.push_back({static_cast<int>(std::lround(row)), across * kDotsPerInch, 0});
    }
  }
  // The marks by row, kept in the order they were laid out within a row (points by number,
  // then tic points): counted per row, then placed.
  std::vector<std::size_t>& begin = sheet.row_begin;
  begin.assign(static_cast<std::size_t>(sheet.last_row) + 2, 0);
  for (const PlotSheet::Item& item : sheet.items)
    ++begin[static_cast<std::size_t>(item.row) + 1];
  for (std::size_t r = 1; r < begin.size(); ++r)
    begin[r] += begin[r - 1];
  std::vector<PlotSheet::Item> sorted(sheet.items.size());
  std::vector<std::size_t> at(begin.begin(), begin.end() - 1);
  for (const PlotSheet::Item& item : sheet.items)
    sorted[at[static_cast<std::size_t>(item.row)]++] = item;
  sheet.items = std::move(sorted);
  return sheet;
}

void append_row(std::string& s, const core::Job& job, const PlotSheet& sheet,
                const PlotSettings& settings, int row) {
  const bool inside = row >= 1 && row <= sheet.last_row;
  const std::size_t first = inside ? sheet.row_begin[static_cast<std::size_t>(row)] : 0;
  const std::size_t end = inside ? sheet.row_begin[static_cast<std::size_t>(row) + 1] : 0;
  if (first < end) {
    s += spacing(0);  // each mark's line end returns the head without moving the paper
    for (auto it = sheet.items.begin() + static_cast<std::ptrdiff_t>(first),
              stop = sheet.items.begin() + static_cast<std::ptrdiff_t>(end);
         it != stop; ++it) {
      if (it->point != 0) {
        append_point_mark(s, job, settings.labels, it->point, it->column);
      } else {
        append_blank_columns(s, it->column);
        s += "*\r\n";
      }
    }
  }
  s += spacing(3);
  s += "\r\n";
}

std::string row_bytes(const core::Job& job, const PlotSheet& sheet, const PlotSettings& settings,
                      int row) {
  std::string s;
  append_row(s, job, sheet, settings, row);
  return s;
}

std::string plot_end_bytes() {
  return std::string{kEsc, '2'} + "\r\n\r\n";
}

std::string plot_bytes(const core::Job& job, const PlotSheet& sheet, const PlotSettings& settings) {
  std::string s;
  for (int row = 1; row <= sheet.last_row; ++row)
    s += row_bytes(job, sheet, settings, row);
  s += plot_end_bytes();
  return s;
}

std::string text_line(std::string_view text) {
  return core::printer_data_text(text) + "\r\n";
}

std::string header_bytes(std::string_view page_header, int scale, core::Unit unit) {
  return text_line(page_header) +
         text_line("      PLOT SCALE: 1 inch =" + core::integer_text(scale) +
                   std::string(core::length_unit_name(unit))) +
         text_line("      NORTH IS UP THE PAGE") + "\r\n\r\n";
}

std::string off_paper_line(const PlotSheet& sheet) {
  std::string s = "POINTS OFF PAPER: ";
  if (sheet.off_paper.empty()) return s + "NONE";
  for (int p : sheet.off_paper)
    s += core::integer_text(p);
  return s;
}

void next_sheet(const core::Job& job, const PlotSheet& sheet, const PlotSettings& settings,
                bool again, std::vector<Mark>& marks) {
  for (Mark& mark : marks)
    mark = mark == Mark::OffPaper ? Mark::Selected : Mark::None;
  if (!again || sheet.easternmost == 0) return;
  const double from = job.easting[static_cast<std::size_t>(sheet.easternmost)];
  const bool reaches = std::any_of(sheet.off_paper.begin(), sheet.off_paper.end(), [&](int p) {
    return (job.easting[static_cast<std::size_t>(p)] - from) / settings.scale <=
           settings.usable_width + kEdge;
  });
  if (reaches) marks[static_cast<std::size_t>(sheet.easternmost)] = Mark::Selected;
}

}  // namespace qv::topo
