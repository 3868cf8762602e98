// The plot view of the job (Alt-G): points with their marks and numbers, the segments of the line
// list, the arcs of the curve table and the contour tics, drawn in braille dots on the text
// screen, and the same picture as an SVG file.
//
// A view is a centre and a scale in job units per dot; dots are square, north is up. job.plot
// holds the four leading settings (0-3) and the eight further ones (4-11). The window of the
// area last shown stays in the third to sixth further settings for the printer plot:
// job.plot[kPlotMaxE] largest easting, [kPlotMinE] smallest easting, [kPlotMinN] smallest
// northing, [kPlotMaxN] largest northing. job.plot[kPlotKept], the first further setting, is
// set once a view was shown; a command that replaces or moves the tables sets it to 0 so that
// the next view shows the whole job again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dotcanvas.hpp"
#include "core/glyphs.hpp"
#include "core/job.hpp"

namespace qv::core {

inline constexpr std::size_t kPlotKept = 4;
inline constexpr std::size_t kPlotMaxE = 6;
inline constexpr std::size_t kPlotMinE = 7;
inline constexpr std::size_t kPlotMinN = 8;
inline constexpr std::size_t kPlotMaxN = 9;

// The plot area: 80 x 24 braille cells above the status row.
inline constexpr int kPlotCols = 80;
inline constexpr int kPlotRows = 24;
inline constexpr int kPlotWidth = kPlotCols * 2;   // dots
inline constexpr int kPlotHeight = kPlotRows * 4;  // dots

struct PlotWindow {
  double max_e = 0.0;
  double min_e = 0.0;
  double min_n = 0.0;
  double max_n = 0.0;
};

struct View {
  double centre_e = 0.0;
  double centre_n = 0.0;
  double scale = 1.0;  // job units per dot
};

// What the job draws, in job units (E, N): taken once when the plot view opens and kept while
// it zooms and pans, since nothing there changes the tables.
struct PlotScene {
  struct Point {
    int number;
    double e, n;
  };
  struct Line {
    double e0, n0, e1, n1;
  };
  struct Arc {
    double ce, cn, radius, start, sweep;  // degrees counter-clockwise from east
  };
  struct Tic {
    double e, n;
  };
  std::vector<Point> points;
  std::vector<Line> lines;
  std::vector<Arc> arcs;
  std::vector<Tic> tics;
  // The points by where they stand, in square buckets over them, so that a view zoomed in looks
  // at the points near it only. Set by index_points; a scene without it draws every point.
  struct Index {
    double min_e = 0.0, min_n = 0.0, side = 0.0;  // the buckets' corner and side, job units
    int cols = 0, rows = 0;
    std::vector<int> first;     // each bucket's first place in `sorted` (row by row), then the end
    std::vector<Point> sorted;  // the points, bucket by bucket
    std::vector<Point> loose;   // points with no finite position: every view looks at them
  } index;
  // The labels (mark and number) of the indexed points as rows of dots for one glyph table, set
  // by label_points: a view then draws a label with a shift and an OR a row. A scene without
  // them makes each label as it draws it.
  struct Labels {
    const GlyphTable* glyphs = nullptr;
    int height = 0;                    // rows a label, from the top of the glyphs
    std::vector<std::uint64_t> rows;   // `height` rows for each point of index.sorted
    std::vector<std::uint8_t> digits;  // the digits of each one's number; kLabelUnfit: no rows
  } labels;
};
inline constexpr std::uint8_t kLabelUnfit = 0xFF;
PlotScene plot_scene(const Job& job);
// Sorts the scene's points into its index (and drops the labels, which follow it).
void index_points(PlotScene& scene);
// Makes the labels of the indexed points for the glyphs, which must outlive the scene's use.
void label_points(PlotScene& scene, const GlyphTable& glyphs);

// Everything the job draws, with a margin of dots around it; one unit per dot when it is a
// single point, and a view of the origin when there is nothing.
View fit_all(const Job& job, int width = kPlotWidth, int height = kPlotHeight);
View fit_all(const PlotScene& scene, int width = kPlotWidth, int height = kPlotHeight);
PlotWindow window_of(const View& view, int width = kPlotWidth, int height = kPlotHeight);
// The view that shows at least the window; false when the window holds no area.
bool view_of(const PlotWindow& window, View& view, int width = kPlotWidth,
             int height = kPlotHeight);
// The view a new plot starts from: the one last shown, unless the tables changed since.
View start_view(const Job& job);
View start_view(const Job& job, const PlotScene& scene);

// Zooms about the centre (factor below 1 zooms in), within sane scales.
View zoomed(const View& view, double factor);
// Moves the centre by a fraction of the view's width and height (east and north positive).
View panned(const View& view, double east, double north, int width = kPlotWidth,
            int height = kPlotHeight);

const GlyphSet& plot_glyphs(const Job& job);
// The stroke tables of plot_glyphs, built once.
const GlyphTable& plot_glyph_table(const Job& job);

void draw_plot(const Job& job, const View& view, DotCanvas& canvas);
void draw_plot(const PlotScene& scene, const GlyphTable& glyphs, const View& view,
               DotCanvas& canvas);

// The picture of the view as an SVG document, every point with one mark ("mark" class) and its
// number, whether inside the view or not (the view box frames the area shown).
std::string plot_svg(const Job& job, const View& view);

}  // namespace qv::core
