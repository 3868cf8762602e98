// The plot of a varied job, drawn in views that zoom, pan and cut marks at the edges, against
// the screens and SVG files it gave before the plot was made fast. QV_WRITE_GOLDEN=1 writes the
// files anew from the code under test (only ever on purpose, after checking the pictures).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include "core/plot.hpp"
#include "points.hpp"

namespace qv::core {
namespace {

using qv::test::place;

// Points on a sheared grid with numbers spread from 1 to 9999, runs of lines, arcs and tics.
Job varied_job(int points) {
  Job job(9999);
  for (int i = 0; i < points; ++i) {
    const int p = 1 + (i * 9998) / (points - 1);
    const double n = 5000.0 + (i / 20) * 37.5 + (i % 7) * 0.3;
    const double e = 2000.0 + (i % 20) * 41.25 + (i / 20) * 3.1;
    place(job, p, n, e);
  }
  std::size_t at = 1;
  for (int i = 0; i + 1 < points && at + 3 < job.lines.size(); i += 3) {
    job.lines[at++] = 1 + (i * 9998) / (points - 1);
    job.lines[at++] = 1 + ((i + 1) * 9998) / (points - 1);
    job.lines[at++] = 0;  // end of a run
  }
  // Arcs whose centres are points of the grid, radius to a neighbour.
  for (int k = 1; k <= 3; ++k) {
    const int i = 20 * k + 5;
    job.curve_pc[static_cast<std::size_t>(k)] = 1 + ((i + 1) * 9998) / (points - 1);
    job.curve_rp[static_cast<std::size_t>(k)] = 1 + (i * 9998) / (points - 1);
    job.curve_ec[static_cast<std::size_t>(k)] = 1 + ((i + 20) * 9998) / (points - 1);
  }
  for (int t = 0; t < 40; ++t) {
    job.tic_northing[static_cast<std::size_t>(t)] = static_cast<float>(5010.0 + t * 9.7);
    job.tic_easting[static_cast<std::size_t>(t)] = static_cast<float>(2015.0 + t * 13.3);
  }
  job.tic_count = 40;
  return job;
}

std::string screen_of(const Job& job, const View& v) {
  DotCanvas canvas(kPlotCols, kPlotRows);
  draw_plot(job, v, canvas);
  Screen screen;
  canvas.show(screen);
  std::string out;
  for (int r = 1; r <= kPlotRows; ++r)
    out += screen.text(r) + "\n";
  return out;
}

// The views a user reaches with the keys: all, zoomed in and out, panned past the edges.
std::string screens_of(const Job& job) {
  const View all = fit_all(job);
  const View views[] = {
      all,
      zoomed(all, 0.5),
      panned(zoomed(all, 0.25), 0.25, -0.25),
      panned(panned(zoomed(all, 0.125), -0.25, 0.25), -0.25, 0.0),
      zoomed(all, 2.0),
      zoomed(all, 1.0 / 1024),  // lines thousands of dots long, cut at both edges
      panned(all, 0.5, 0.5),
      View{2000.0 + 41.25 * 3, 5000.0 + 37.5 * 2, 0.3},  // a point on a dot centre
  };
  std::string out;
  for (const View& v : views)
    out += screen_of(job, v) + "--\n";
  return out;
}

std::string golden(const std::string& name, const std::string& now) {
  const std::string path = std::string(QV_TESTS_DIR) + "/data/plot/" + name;
  const char* write = std::getenv("QV_WRITE_GOLDEN");
  if (write != nullptr && std::string(write) == "1") std::ofstream(path, std::ios::binary) << now;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(PlotGolden, ScreensOfTheNormalGlyphs) {
  const Job job = varied_job(400);
  const std::string now = screens_of(job);
  EXPECT_EQ(now, golden("normal_screens.txt", now));
}

TEST(PlotGolden, ScreensOfTheTallGlyphs) {
  Job job = varied_job(400);
  job.tall_glyphs = true;
  const std::string now = screens_of(job);
  EXPECT_EQ(now, golden("tall_screens.txt", now));
}

TEST(PlotGolden, SvgOfAZoomedAndPannedView) {
  Job job = varied_job(60);
  job.file_name = "GRID";
  const std::string now = plot_svg(job, panned(zoomed(fit_all(job), 0.5), 0.25, 0.25));
  EXPECT_EQ(now, golden("grid.svg", now));
}

}  // namespace
}  // namespace qv::core
