#include "core/plot.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include "points.hpp"

namespace qv::core {
namespace {

using qv::test::place;

int count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// A dot position of a job position in a view (dot centres at whole numbers).
int dot_x(const View& v, double e) {
  return static_cast<int>(std::lround((e - v.centre_e) / v.scale + kPlotWidth / 2.0 - 0.5));
}
const GlyphTable& glyph_table_for(bool tall) {
  Job job(1);
  job.tall_glyphs = tall;
  return plot_glyph_table(job);
}
int dot_y(const View& v, double n) {
  return static_cast<int>(std::lround((v.centre_n - n) / v.scale + kPlotHeight / 2.0 - 0.5));
}

TEST(Plot, FitAllTakesInEveryThingDrawn) {
  Job job(20);
  place(job, 1, 5000, 4000);
  place(job, 2, 5100, 4300);
  place(job, 3, 5000, 4100);  // centre of a half circle to the south, reaching N 4900
  place(job, 4, 5000, 4050);
  place(job, 5, 5000, 4150);
  job.curve_pc[1] = 5;  // east (0) to west (180) counter-clockwise: over the north
  job.curve_rp[1] = 3;
  job.curve_ec[1] = 4;
  job.curve_pc[2] = 4;  // west (180) to east (0): over the south, down to N 4950
  job.curve_rp[2] = 3;
  job.curve_ec[2] = 5;
  job.tic_northing[0] = 5200;  // a tic above everything
  job.tic_easting[0] = 4100;
  job.tic_count = 1;
  const View v = fit_all(job);
  const PlotWindow w = window_of(v);
  EXPECT_LE(w.min_e, 4000);
  EXPECT_GE(w.max_e, 4300);
  EXPECT_LE(w.min_n, 4950);
  EXPECT_GE(w.max_n, 5200);
  // Dots are square and the view is as tight as the margin allows in one direction.
  EXPECT_NEAR((w.max_e - w.min_e) / kPlotWidth, (w.max_n - w.min_n) / kPlotHeight, 1e-9);
  EXPECT_NEAR(v.scale, std::max(300.0 / (kPlotWidth - 16), 250.0 / (kPlotHeight - 16)), 0.01);
}

TEST(Plot, FitAllOfOnePointAndOfNothing) {
  Job job(5);
  View v = fit_all(job);
  EXPECT_EQ(v.centre_e, 0);
  EXPECT_EQ(v.centre_n, 0);
  EXPECT_EQ(v.scale, 1);
  place(job, 3, 5000, 4000);
  v = fit_all(job);
  EXPECT_EQ(v.centre_e, 4000);
  EXPECT_EQ(v.centre_n, 5000);
  EXPECT_EQ(v.scale, 1);
}

TEST(Plot, WindowsAndViews) {
  const View v{4000, 5000, 2};
  const PlotWindow w = window_of(v);
  EXPECT_EQ(w.max_e, 4000 + kPlotWidth);
  EXPECT_EQ(w.min_e, 4000 - kPlotWidth);
  EXPECT_EQ(w.min_n, 5000 - kPlotHeight);
  EXPECT_EQ(w.max_n, 5000 + kPlotHeight);
  View back;
  ASSERT_TRUE(view_of(w, back));
  EXPECT_EQ(back.centre_e, 4000);
  EXPECT_EQ(back.centre_n, 5000);
  EXPECT_EQ(back.scale, 2);
  EXPECT_FALSE(view_of(PlotWindow{0, 0, 0, 0}, back));
  EXPECT_FALSE(view_of(PlotWindow{100, 200, 0, 10}, back));  // largest below smallest
  const View z = zoomed(v, 0.5);
  EXPECT_EQ(z.scale, 1);
  EXPECT_EQ(z.centre_e, 4000);
  const View p = panned(v, 0.25, -0.25);
  EXPECT_EQ(p.centre_e, 4000 + 0.25 * 2 * kPlotWidth);
  EXPECT_EQ(p.centre_n, 5000 - 0.25 * 2 * kPlotHeight);
  EXPECT_GT(zoomed(v, 1e-30).scale, 0);  // zooming stops somewhere
}

TEST(Plot, StartsFromTheWindowKeptUnlessTheTablesChanged) {
  Job job(5);
  place(job, 1, 5000, 4000);
  place(job, 2, 5100, 4100);
  job.plot[kPlotMaxE] = 4200;
  job.plot[kPlotMinE] = 3880;
  job.plot[kPlotMinN] = 4900;
  job.plot[kPlotMaxN] = 5092;
  job.plot[kPlotKept] = 1;
  View v = start_view(job);
  EXPECT_EQ(v.centre_e, 4040);
  EXPECT_EQ(v.centre_n, 4996);
  EXPECT_EQ(v.scale, 2);
  job.plot[kPlotKept] = 0;  // a load, reset or rotation since
  v = start_view(job);
  EXPECT_EQ(v.centre_e, fit_all(job).centre_e);
  job.plot[kPlotKept] = 1;
  job.plot[kPlotMaxE] = 0;  // a window cleared by a load that did not know the marker
  EXPECT_EQ(start_view(job).scale, fit_all(job).scale);
}

TEST(Plot, DrawsMarksSegmentsArcsAndTics) {
  Job job(20);
  place(job, 1, 5000, 4000);
  place(job, 2, 5000, 4100);
  place(job, 3, 5000, 4050);  // centre of a half circle from 2 (east) to 1 (west)
  job.lines[1] = 1;
  job.lines[2] = 2;
  job.curve_pc[1] = 2;
  job.curve_rp[1] = 3;
  job.curve_ec[1] = 1;
  job.tic_northing[0] = 4980;
  job.tic_easting[0] = 4050;
  job.tic_count = 1;
  const View v{4050, 5000, 2};  // N 4904 to 5096
  DotCanvas canvas(kPlotCols, kPlotRows);
  draw_plot(job, v, canvas);
  // The segment 1-2 along N 5000.
  for (double e = 4001; e < 4049; e += 7)
    EXPECT_TRUE(canvas.dot(dot_x(v, e), dot_y(v, 5000))) << e;
  // The half circle runs counter-clockwise from the PC: over the north, not the south.
  EXPECT_TRUE(canvas.dot(dot_x(v, 4050), dot_y(v, 5050)));
  EXPECT_FALSE(canvas.dot(dot_x(v, 4050), dot_y(v, 4950)));
  // The tic, and the normal mark's strokes up and down from point 1.
  EXPECT_TRUE(canvas.dot(dot_x(v, 4050), dot_y(v, 4980)));
  EXPECT_TRUE(canvas.dot(dot_x(v, 4000), dot_y(v, 5000) - 1));
  EXPECT_TRUE(canvas.dot(dot_x(v, 4000) - 1, dot_y(v, 5000) + 1));
  // The number "1" beside point 1: its stem from 6 dots right, 2 up to 2 down.
  for (int dy = -2; dy <= 2; ++dy)
    EXPECT_TRUE(canvas.dot(dot_x(v, 4000) + 6, dot_y(v, 5000) + dy)) << dy;
}

TEST(Plot, TallGlyphsInColourMode) {
  Job job(5);
  place(job, 1, 5000, 4000);
  const View v{4000, 5000, 1};
  DotCanvas normal(kPlotCols, kPlotRows), tall(kPlotCols, kPlotRows);
  draw_plot(job, v, normal);
  job.tall_glyphs = true;
  draw_plot(job, v, tall);
  const int x = dot_x(v, 4000) + 6, y = dot_y(v, 5000);
  EXPECT_FALSE(normal.dot(x, y - 3));
  EXPECT_TRUE(tall.dot(x, y - 3));               // the tall "1" is a dot higher
  EXPECT_TRUE(tall.dot(dot_x(v, 4000), y - 2));  // the tall mark is a cross of two
}

TEST(Plot, PointsFarOutsideAndBadEntriesDrawNothing) {
  Job job(10);
  place(job, 1, 5000, 4000);
  place(job, 2, 1e12, -1e12);
  job.lines[1] = 1;
  job.lines[2] = 2;
  job.lines[3] = 7;   // a point that does not exist: no segment to the origin
  job.lines[4] = 11;  // above MAXPT
  job.curve_pc[1] = 1;
  job.curve_rp[1] = 9;  // does not exist
  job.curve_ec[1] = 2;
  DotCanvas canvas(kPlotCols, kPlotRows);
  draw_plot(job, View{0, 0, 1}, canvas);
  int lit = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      lit += canvas.dot(x, y) ? 1 : 0;
  EXPECT_EQ(lit, 0);
}

// The index of the points: every view draws what the whole list of points would, whether the
// view takes in all of them, a corner, an edge of the index's buckets or nothing at all.
TEST(Plot, TheIndexOfThePointsFindsEveryPointAViewDraws) {
  Job job(2000);
  for (int p = 1; p <= 1999; ++p)
    place(job, p, 10000.0 + (p * 7919 % 1999) * 0.37, 20000.0 + (p * 104729 % 1999) * 0.61);
  const View all = fit_all(job);
  place(job, 2000, 1e12, -1e12);  // far off, in a bucket of its own
  PlotScene indexed = plot_scene(job);
  indexed.points.push_back({3000, std::nan(""), 10100.0});  // no position: looked at always
  indexed.points.push_back({3001, 20500.0, std::numeric_limits<double>::infinity()});
  index_points(indexed);
  ASSERT_EQ(indexed.index.loose.size(), 2u);
  ASSERT_GT(indexed.index.cols * indexed.index.rows, 100);
  PlotScene every = indexed;
  every.index = {};
  const GlyphTable& glyphs = plot_glyph_table(job);
  struct Case {
    const char* what;
    View view;
  };
  std::vector<Case> cases = {{"all", all},
                             {"the whole job", fit_all(job)},
                             {"nothing near", View{0.0, 0.0, 0.01}},
                             {"the far point", View{1e12, -1e12, 0.5}}};
  for (const double zoom : {0.5, 0.125, 0.02})
    for (const double east : {-0.5, -0.23, 0.0, 0.31, 0.5})
      for (const double north : {-0.5, 0.0, 0.47})
        cases.push_back(
            {"zoomed and panned", panned(zoomed(all, zoom), east / zoom, north / zoom)});
  int lit_views = 0;
  for (const Case& c : cases) {
    DotCanvas fast(kPlotCols, kPlotRows), slow(kPlotCols, kPlotRows);
    draw_plot(indexed, glyphs, c.view, fast);
    draw_plot(every, glyphs, c.view, slow);
    int lit = 0, differ = 0;
    for (int y = 0; y < fast.height(); ++y)
      for (int x = 0; x < fast.width(); ++x) {
        lit += slow.dot(x, y) ? 1 : 0;
        differ += fast.dot(x, y) != slow.dot(x, y) ? 1 : 0;
      }
    EXPECT_EQ(differ, 0) << c.what << " at " << c.view.centre_e << ", " << c.view.centre_n
                         << " scale " << c.view.scale;
    lit_views += lit > 0 ? 1 : 0;
  }
  EXPECT_GE(lit_views, 20);  // the cases draw something
}

// Each label is the dots of its mark and digits, wherever it stands: inside, across each edge of
// the canvas or just beyond it, with from one to ten digits, drawn from the rows made for the
// scene, made as it is drawn, or for another glyph table than the one drawn with.
TEST(Plot, ALabelIsTheDotsOfItsMarkAndDigitsWhereverItStands) {
  const std::vector<int> numbers = {
      7, 42, 905, 1234, 99999, 123456, 8765432, 2147483647, -31, std::numeric_limits<int>::min()};
  // The point's dot position: the whole canvas and a margin wider than the widest label.
  std::vector<std::pair<int, int>> spots;
  for (const int x : {-90, -40, -20, -3, 0, 1, 37, 80, 141, 157, 159, 160, 162, 163})
    for (const int y : {-4, -3, -2, 0, 1, 3, 50, 94, 95, 97, 98, 99})
      spots.push_back({x, y});
  const View view{1000.0, 2000.0, 0.5};
  for (const bool tall : {false, true}) {
    SCOPED_TRACE(tall ? "tall glyphs" : "normal glyphs");
    const GlyphTable& glyphs = glyph_table_for(tall);
    const GlyphTable& other = glyph_table_for(!tall);
    PlotScene scene;
    std::size_t k = 0;
    for (const auto& [x, y] : spots) {
      // Dot x of easting e is (e - min_e) / scale - 0.5: a point at a dot centre.
      const double e = view.centre_e - view.scale * kPlotWidth / 2.0 + (x + 0.5) * view.scale;
      const double n = view.centre_n + view.scale * kPlotHeight / 2.0 - (y + 0.5) * view.scale;
      scene.points.push_back({numbers[k++ % numbers.size()], e, n});
    }
    index_points(scene);
    // What each point lights, dot by dot.
    DotCanvas expected(kPlotCols, kPlotRows);
    for (std::size_t i = 0; i < spots.size(); ++i) {
      const auto [x, y] = spots[i];
      for (const Dot& d : glyphs.mark.dots)
        expected.set(x + d.x, y + d.y);
      Pen pen;
      for (const char c : std::to_string(scene.points[i].number)) {
        if (c == '-') continue;
        const GlyphPiece& g = glyphs.digits[static_cast<std::size_t>(c - '0')];
        for (const Dot& d : g.dots)
          expected.set(x + pen.x + d.x, y + pen.y + d.y);
        pen.x += g.end.x;
        pen.y += g.end.y;
      }
    }
    PlotScene labelled = scene, mislabelled = scene;
    label_points(labelled, glyphs);
    label_points(mislabelled, other);
    ASSERT_EQ(labelled.labels.digits.size(), spots.size());
    for (const auto& [what, s] : {std::pair<const char*, const PlotScene*>{"labelled", &labelled},
                                  {"made as drawn", &scene},
                                  {"labelled for the other glyphs", &mislabelled}}) {
      DotCanvas canvas(kPlotCols, kPlotRows);
      draw_plot(*s, glyphs, view, canvas);
      int lit = 0, differ = 0;
      for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
          lit += expected.dot(x, y) ? 1 : 0;
          if (canvas.dot(x, y) != expected.dot(x, y)) {
            ++differ;
            ADD_FAILURE() << what << ": dot " << x << ", " << y;
            if (differ > 5) break;
          }
        }
      EXPECT_EQ(differ, 0) << what;
      EXPECT_GT(lit, 1000) << what;
    }
  }
}

TEST(PlotSvg, OneMarkPerPointEvenOutsideTheView) {
  Job job(30);
  place(job, 1, 5000, 4000);
  place(job, 2, 5100, 4000);
  place(job, 25, 0, 4100);       // stored by its easting alone
  place(job, 26, 90000, 90000);  // far outside the view
  job.lines[1] = 1;
  job.lines[2] = 2;
  job.lines[3] = 25;
  job.curve_pc[1] = 2;
  job.curve_rp[1] = 1;
  job.curve_ec[1] = 25;
  job.tic_northing[0] = 5050;
  job.tic_easting[0] = 4050;
  job.tic_northing[1] = 5060;
  job.tic_easting[1] = 4060;
  job.tic_count = 2;
  job.file_name = "A&B";
  const std::string svg = plot_svg(job, View{4000, 5000, 2});
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_EQ(count(svg, "class=\"mark\""), 4);
  EXPECT_EQ(count(svg, "class=\"number\""), 4);
  EXPECT_NE(svg.find("id=\"p26\""), std::string::npos);
  EXPECT_EQ(count(svg, "<line "), 2);
  EXPECT_EQ(count(svg, "class=\"arc\""), 1);
  EXPECT_EQ(count(svg, "<circle "), 2);
  EXPECT_NE(svg.find("<title>A&amp;B</title>"), std::string::npos);
  EXPECT_NE(svg.find("</svg>\n"), std::string::npos);
}

TEST(PlotSvg, ArcsTurnCounterClockwiseWithNorthUp) {
  Job job(5);
  place(job, 1, 5000, 4000);  // centre
  place(job, 2, 5000, 4100);  // east
  place(job, 3, 5000, 3900);  // west
  job.curve_pc[1] = 2;
  job.curve_rp[1] = 1;
  job.curve_ec[1] = 3;
  // View of 1 unit per dot, centre at the radius point: the PC is 100 dots right of the middle.
  const std::string svg = plot_svg(job, View{4000, 5000, 1});
  // From the PC (x 640 + 800) to the EC (x 640 - 800), radius 800, small arc, sweep 0.
  EXPECT_NE(svg.find("d=\"M 1440.00 384.00 A 800.00 800.00 0 0 0 -160.00 384.00\""),
            std::string::npos)
      << svg;
}

}  // namespace
}  // namespace qv::core
