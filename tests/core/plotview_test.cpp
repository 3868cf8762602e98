// Alt-G: the plot view drawn over the screen, its keys, the window it leaves for the printer
// plot, the SVG it writes, and the screen it gives back.
#include <gtest/gtest.h>

#include <vector>

#include "core/plot.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

int count(const std::string& text, std::string_view what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// A started session on a display with graphics, and a job of four points, a line and a tic.
void plot_job(Session& s) {
  s.graphics = true;
  s.run("");
  core::Job& job = s.job;
  const double pts[][2] = {{5000, 4000}, {5100, 4000}, {5100, 4100}, {5000, 4100}};
  for (int p = 1; p <= 4; ++p)
    place(job, p, pts[p - 1][0], pts[p - 1][1]);
  job.lines[1] = 1;
  job.lines[2] = 2;
  job.tic_northing[0] = 5050;
  job.tic_easting[0] = 4050;
  job.tic_count = 1;
}

core::PlotWindow kept(const core::Job& job) {
  return {job.plot[core::kPlotMaxE], job.plot[core::kPlotMinE], job.plot[core::kPlotMinN],
          job.plot[core::kPlotMaxN]};
}

void expect_window(const core::PlotWindow& got, const core::PlotWindow& want) {
  EXPECT_NEAR(got.max_e, want.max_e, 1e-9);
  EXPECT_NEAR(got.min_e, want.min_e, 1e-9);
  EXPECT_NEAR(got.min_n, want.min_n, 1e-9);
  EXPECT_NEAR(got.max_n, want.max_n, 1e-9);
}

TEST(PlotKeys, ViewShowsTheJobAndGivesTheScreenBack) {
  Session s;
  plot_job(s);
  s.run("C");
  const std::string before = s.screen();
  s.run("C{Alt-G}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(1, 1, "\u2800"));  // braille cells
  EXPECT_TRUE(s.shot(0).shows(25, 7, "pan"));
  EXPECT_TRUE(s.shot(0).shows(25, 48, "Esc return"));
  EXPECT_EQ(s.screen(), before);
  EXPECT_TRUE(s.context().screen.cursor_visible());
  EXPECT_EQ(s.job.plot[core::kPlotKept], 1);
  expect_window(kept(s.job), core::window_of(core::fit_all(s.job)));
}

TEST(PlotKeys, WindowIsLeftInTheThirdToSixthOfTheFurtherSettings) {
  Session s;
  plot_job(s);
  s.run("F{Alt-G}+{Right}{Esc}");
  const core::PlotWindow w =
      core::window_of(core::panned(core::zoomed(core::fit_all(s.job), 0.5), 0.25, 0));
  // Four leading settings, then the eight further ones.
  const std::size_t further = 4;
  EXPECT_NEAR(s.job.plot[further + 2], w.max_e, 1e-9);
  EXPECT_NEAR(s.job.plot[further + 3], w.min_e, 1e-9);
  EXPECT_NEAR(s.job.plot[further + 4], w.min_n, 1e-9);
  EXPECT_NEAR(s.job.plot[further + 5], w.max_n, 1e-9);
  // A load or reset clears the first leading and the first further setting: the window the
  // printer plot takes stays whole.
  s.job.plot[0] = 0.0;
  s.job.plot[further] = 0.0;
  expect_window(kept(s.job), w);
}

TEST(PlotKeys, NothingWithoutGraphicsOrColour) {
  Session s;
  s.run("");
  s.job.northing[1] = 5000;
  s.run("F{Alt-G}{Screen}");
  EXPECT_EQ(s.screens().find("\u2800"), std::string::npos);
  EXPECT_EQ(s.job.plot[core::kPlotKept], 0);
  // Colour mode allows the plot on any display.
  Session c(100, "E");
  c.run("");
  c.job.northing[1] = 5000;
  c.run("F{Alt-G}{Esc}");
  EXPECT_EQ(c.job.plot[core::kPlotKept], 1);
}

TEST(PlotKeys, ZoomPanAndShowAll) {
  Session s;
  plot_job(s);
  const core::View all = core::fit_all(s.job);
  struct Case {
    const char* keys;
    core::View view;
  };
  const Case cases[] = {
      {"+", core::zoomed(all, 0.5)},
      {"{PgUp}{PgUp}", core::zoomed(all, 0.25)},
      {"-", core::zoomed(all, 2)},
      {"{PgDn}", core::zoomed(all, 2)},
      {"{Right}", core::panned(all, 0.25, 0)},
      {"4", core::panned(all, -0.25, 0)},
      {"{Up}8", core::panned(all, 0, 0.5)},
      {"{Down}", core::panned(all, 0, -0.25)},
      {"++{Left}{Home}", all},
      {"+A", all},
  };
  for (const Case& c : cases) {
    s.job.plot[core::kPlotKept] = 0;
    s.run(std::string("F{Alt-G}") + c.keys + "{Esc}");
    expect_window(kept(s.job), core::window_of(c.view));
  }
}

// A zoom or pan back to a view shown before shows it as it was drawn, and every other view is
// drawn for itself: each picture as the job drawn afresh for its view.
TEST(PlotKeys, AViewShownAgainIsThePictureOfThatView) {
  Session s(400);
  s.graphics = true;
  s.run("");
  for (int p = 1; p <= 400; ++p)
    place(s.job, p, 1000.0 + (p * 37 % 400) * 2.5, 2000.0 + (p * 91 % 400) * 1.5);
  s.job.plot[core::kPlotKept] = 0;
  const core::View all = core::fit_all(s.job);
  std::vector<core::View> views = {all};
  const auto then = [&views](core::View v) { views.push_back(v); };
  then(core::zoomed(views.back(), 0.5));       // +
  then(core::panned(views.back(), -0.25, 0));  // 4
  then(core::panned(views.back(), 0.25, 0));   // 6, back
  then(core::panned(views.back(), 0, 0.25));   // 8
  then(core::zoomed(views.back(), 0.5));       // +
  then(core::zoomed(views.back(), 2));         // -, back
  then(core::panned(views.back(), 0, -0.25));  // 2, back to the first zoom
  then(core::zoomed(views.back(), 2));         // -, the whole job again
  then(all);                                   // Home
  std::string keys =
      "F{Alt-G}{Screen}+{Screen}4{Screen}6{Screen}8{Screen}+{Screen}-{Screen}2{Screen}"
      "-{Screen}{Home}{Screen}";
  // More new views than are kept: the pictures kept longest give way to them.
  then(core::zoomed(views.back(), 0.25));
  keys += "++{Screen}";
  for (int i = 0; i < 10; ++i) {
    then(i % 2 == 0 ? core::panned(views.back(), 0, 0.25) : core::panned(views.back(), 0.25, 0));
    keys += i % 2 == 0 ? "8{Screen}" : "6{Screen}";
  }
  s.run(keys + "{Esc}");
  ASSERT_EQ(s.shot_count(), static_cast<int>(views.size()));
  for (std::size_t i = 0; i < views.size(); ++i) {
    core::DotCanvas canvas(core::kPlotCols, core::kPlotRows);
    core::draw_plot(s.job, views[i], canvas);
    core::Screen drawn;
    canvas.show(drawn);
    const Shown shown = s.shot(static_cast<int>(i));
    for (int row = 1; row <= core::kPlotRows; ++row)
      ASSERT_EQ(shown.row(row), drawn.text(row)) << "view " << i << ", row " << row;
  }
  // The views are pictures of their own: the pans and zooms show other parts of the job.
  for (int i = 1; i <= 2; ++i)
    EXPECT_NE(s.shot(i).text(), s.shot(i - 1).text()) << i;
  EXPECT_NE(s.shot(0).text().find("\u28ff"), std::string::npos);  // a cell full of dots
}

TEST(PlotKeys, NextViewStartsWhereTheLastOneEnded) {
  Session s;
  plot_job(s);
  s.run("F{Alt-G}+{Right}{Esc}");
  const core::PlotWindow first = kept(s.job);
  s.run("F{Alt-G}{Esc}");
  expect_window(kept(s.job), first);
  // A cleared marker (load, reset, rotation) starts again from the whole job.
  s.job.plot[core::kPlotKept] = 0;
  s.run("F{Alt-G}{Esc}");
  expect_window(kept(s.job), core::window_of(core::fit_all(s.job)));
}

TEST(PlotKeys, AreaKeyIsBackOnlyInTheCogoMenu) {
  Session s;
  plot_job(s);
  s.run("C{F1}{Alt-G}{Esc}{F4}");  // at the traverse's first prompt
  EXPECT_EQ(s.row(19, 12, 6), "AREA =");
  s.run("F{F5}{Alt-G}{Esc}{F4}{Screen}");  // at a File command's question
  EXPECT_EQ(s.screens().find("Enter CADD Text Size"), std::string::npos);
  EXPECT_EQ(s.row(22, 1, 36), "Send points, #'s, elev, desc (Y/N)? ");
}

TEST(PlotKeys, OtherKeysAreRefused) {
  Session s;
  plot_job(s);
  s.run("F{Alt-G}X{F1}{Esc}");
  EXPECT_EQ(s.tones, 2);
}

// A refused key or a save writes only the status row again: the picture stays as drawn, and
// the keys row is back after the save's note.
TEST(PlotKeys, KeysThatChangeNothingLeaveThePicture) {
  Session s;
  plot_job(s);
  s.run("F{Alt-G}{Screen}X{Screen}S{Screen}X{Screen}{Esc}");
  const Shown drawn = s.shot(0);
  for (int n = 1; n <= 3; ++n)
    for (int r = 1; r <= 24; ++r)
      EXPECT_EQ(s.shot(n).row(r), drawn.row(r)) << "screen " << n << " row " << r;
  EXPECT_EQ(s.shot(1).row(25), drawn.row(25));
  EXPECT_TRUE(s.shot(2).shows(25, 2, "PLOT SAVED AS PLOT.SVG"));
  EXPECT_EQ(s.shot(3).row(25), drawn.row(25));
}

TEST(PlotKeys, SvgOneMarkPerPoint) {
  Session s(100, "A");
  plot_job(s);
  s.run("F{Alt-G}++S{Screen}{Esc}");  // zoomed in: the SVG still holds every point
  ASSERT_EQ(s.files.files.count("A/PLOT.SVG"), 1u);
  const std::string& svg = s.files.files["A/PLOT.SVG"];
  EXPECT_EQ(count(svg, "class=\"mark\""), 4);
  EXPECT_EQ(count(svg, "<line "), 1);
  EXPECT_EQ(count(svg, "<circle "), 1);
  EXPECT_TRUE(s.shot(0).shows(25, 2, "PLOT SAVED AS PLOT.SVG"));
  // Named after the current file.
  s.job.file_name = "SITE";
  s.run("F{Alt-G}S{Esc}");
  EXPECT_EQ(s.files.files.count("A/SITE.SVG"), 1u);
}

TEST(PlotKeys, SvgAsksBeforeReplacingAFile) {
  Session s;
  plot_job(s);
  s.files.files["PLOT.SVG"] = "mine";
  s.run("F{Alt-G}S{Screen}N{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(25, 2, "PLOT.SVG: FILE EXISTS, OVERWRITE (Y/N)?"));
  EXPECT_TRUE(s.shot(1).shows(25, 2, "PLOT NOT SAVED"));
  EXPECT_EQ(s.files.files["PLOT.SVG"], "mine");
  s.run("F{Alt-G}SQY{Esc}");  // Q is no answer
  EXPECT_NE(s.files.files["PLOT.SVG"], "mine");
  EXPECT_EQ(s.tones, 1);
}

TEST(PlotKeys, SvgDiskFullIsShownAndTheViewGoesOn) {
  Session s;
  plot_job(s);
  s.files.fail_writes = core::FileError::DiskFull;
  s.run("F{Alt-G}S{Screen} +{Esc}");
  EXPECT_TRUE(s.shot(0).shows(25, 2, "DISK FULL, PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(s.files.files.count("PLOT.SVG"), 0u);
  EXPECT_EQ(s.beeps, 1);
  expect_window(kept(s.job), core::window_of(core::zoomed(core::fit_all(s.job), 0.5)));
}

TEST(PlotKeys, APromptGoesOnAfterThePlot) {
  Session s;
  plot_job(s);
  // The field keeps its place: the size typed after the plot lands in it.
  s.run("F{F4}1{Alt-G}{Esc}2{Enter}JOB{Enter}");
  EXPECT_EQ(s.files.files["JOB.TXT"].substr(0, 8), "TZ,12;\r\n");
}

}  // namespace
}  // namespace qv::test
