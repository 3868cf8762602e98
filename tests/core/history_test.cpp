// The undo history: functions of every program undone and redone through Alt-U and Alt-R, the
// job compared field by field; the depth, a switch of program, a load, and the history itself.
#include "core/history.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "core/autosave.hpp"
#include "core/coordfile_format.hpp"
#include "core/frame.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// Every value an undo puts back, point by point and table by table.
void expect_same_job(const core::Job& got, const core::Job& want, const std::string& what) {
  for (int p = 0; p <= want.maxpt; ++p) {
    const auto i = static_cast<std::size_t>(p);
    EXPECT_EQ(got.northing[i], want.northing[i]) << what << ": northing of " << p;
    EXPECT_EQ(got.easting[i], want.easting[i]) << what << ": easting of " << p;
    EXPECT_EQ(got.elevation[i], want.elevation[i]) << what << ": elevation of " << p;
    EXPECT_EQ(got.description[i], want.description[i]) << what << ": description of " << p;
  }
  EXPECT_EQ(got.tic_count, want.tic_count) << what;
  EXPECT_EQ(got.tic_northing, want.tic_northing) << what << ": tics";
  EXPECT_EQ(got.tic_easting, want.tic_easting) << what << ": tics";
  EXPECT_EQ(got.lines, want.lines) << what << ": line list";
  EXPECT_EQ(got.next_line, want.next_line) << what;
  EXPECT_EQ(got.curve_pc, want.curve_pc) << what << ": curve table";
  EXPECT_EQ(got.curve_rp, want.curve_rp) << what << ": curve table";
  EXPECT_EQ(got.curve_ec, want.curve_ec) << what << ": curve table";
  EXPECT_EQ(got.next_curve, want.next_curve) << what;
  EXPECT_EQ(got.occupied, want.occupied) << what << ": occupied point";
  EXPECT_EQ(got.current_n, want.current_n) << what;
  EXPECT_EQ(got.current_e, want.current_e) << what;
  EXPECT_EQ(got.last_code, want.last_code) << what << ": direction";
  EXPECT_EQ(got.last_bearing, want.last_bearing) << what << ": direction";
  EXPECT_EQ(got.last_azimuth, want.last_azimuth) << what << ": direction";
  EXPECT_EQ(got.last_distance, want.last_distance) << what;
  EXPECT_EQ(got.last_curve_direction, want.last_curve_direction) << what;
  EXPECT_EQ(got.file_name, want.file_name) << what << ": file name";
}

// A small job of every kind of table: points with elevations and descriptions, a line, a curve
// record, tics, and values carried from a computation before.
void small_job(Session& s) {
  for (int p = 1; p <= 4; ++p)
    place_traceable(s.job, p);
  place(s.job, 10, 1000, 1000);
  place(s.job, 11, 900, 1000);
  place(s.job, 12, 1000, 1100);
  s.job.lines[1] = 1;
  s.job.lines[2] = 2;
  s.job.lines[3] = -1;
  s.job.next_line = 4;
  s.job.curve_pc[1] = 1;
  s.job.curve_rp[1] = 2;
  s.job.curve_ec[1] = 3;
  s.job.next_curve = 2;
  s.job.tic_northing[1] = 1001.5f;
  s.job.tic_easting[1] = 2001.5f;
  s.job.tic_count = 1;
  s.job.occupied = 2;
  s.job.last_code = 1;
  s.job.last_bearing = 45.0;
  s.job.last_azimuth = 45.0;
  s.job.last_distance = 10.0;
}

struct FunctionCase {
  const char* name;
  std::function<void(Session&)> setup;
  const char* keys;  // the function, run to its end and back at a menu
  const char* said;  // row 21 after Alt-U
};

void setup_small(Session& s) {
  small_job(s);
}

// The job of a file, to be loaded or merged.
std::string other_job_file() {
  core::Job other(100);
  place(other, 1, 5000, 5000, 50.0f, "LOADED");
  place(other, 20, 5100, 5000);
  other.lines[1] = 1;
  other.lines[2] = 20;
  other.next_line = 3;
  return core::coordinate_file_text(other);
}

const FunctionCase kFunctions[] = {
    {"traverse", setup_small,
     "C{F1}30{Enter}5000{Enter}5000{Enter}1{Enter}0{Enter}100{Enter}31{Enter}"
     "7{Enter}90{Enter}100{Enter}32{Enter}{Esc}{Esc}",
     "UNDONE: TRAVERSE, 3 POINTS CHANGED"},
    {"inverse: the direction only", setup_small, "C{F2}1{Enter}10{Enter}{Esc}{Esc}",
     "UNDONE: INVERSE, NO POINTS CHANGED"},
    {"inscribed curve: points, curve table", setup_small,
     "C{F5}10{Enter}11{Enter}12{Enter}40{Enter}41{Enter}42{Enter}100{Enter}{Esc}{Esc}{Esc}",
     "UNDONE: INSCR. CURVE, 3 POINTS CHANGED"},
    {"lines create", setup_small, "E{F1}3{Enter}4{Enter}{Esc}{Esc}",
     "UNDONE: LINES CREATE, NO POINTS CHANGED"},
    {"points edit", setup_small, "E{F10}4{Enter}77{Enter}88{Enter}{Enter}NEW{Enter}{Esc}",
     "UNDONE: PTS EDIT/ENTER, 1 POINT CHANGED"},
    {"reset", setup_small, "F{F9}Y", "UNDONE: RESET PROGRAM, 7 POINTS CHANGED"},
    {"load",
     [](Session& s) {
       small_job(s);
       s.files.files["OTHER.QVC"] = other_job_file();
     },
     "F{F1}YOTHER{Enter}", "UNDONE: LOAD QVC FILE, 8 POINTS CHANGED"},
    {"merge",
     [](Session& s) {
       small_job(s);
       s.files.files["OTHER.QVC"] = other_job_file();
     },
     "F{F2}YOTHER{Enter}", "UNDONE: MERGE QVC FILE, 2 POINTS CHANGED"},
    {"import",
     [](Session& s) {
       small_job(s);
       s.files.files["JOB.CSV"] =
           "1,   1000.00000000,   2000.00000000,  10.000,IPF\r\n"
           "20,   1100.00000000,   2000.00000000,-999999,\r\n";
     },
     "F{F6}YJOB.CSV{Enter}", "UNDONE: IMPORT COORDS, 2 POINTS CHANGED"},
    {"cul de sac (balance program)",
     [](Session& s) {
       place(s.job, 1, 1000.0, 1000.0, 0.0f, "CTR");
       place(s.job, 2, 1000.0, 900.0);
       s.job.occupied = 2;
     },
     "R{F8}1{Enter}2{Enter}10{Enter}25{Enter}50{Enter}20{Enter}C{Esc}{Esc}",
     "UNDONE: CUL DE SAC, 6 POINTS CHANGED"},
    {"station line (staking program)", [](Session& s) { place(s.job, 1, 1000, 1000); },
     "K{F1}1{Enter}{Enter}1{Enter}90{Enter}A{Enter}100{Enter}10{Enter}{Enter}25{Enter}10{Enter}"
     "{Esc}{Esc}{Esc}",
     "UNDONE: STATION LINE, 15 POINTS CHANGED"},
    {"traverse elevation shots (topo program)",
     [](Session& s) { place(s.job, 1, 1000, 1000, 100.0f); },
     "T{F1}1{Enter}5{Enter}3{Enter}45{Enter}{Enter}90{Enter}2{Enter}100{Enter}5{Enter}{Enter}+"
     "{Esc}{Esc}{Esc}",
     "UNDONE: TRAVERSE ELEV., 1 POINT CHANGED"},
    {"contour interpolation (topo program): tics",
     [](Session& s) {
       place(s.job, 1, 1000, 1000, 103.0f);
       place(s.job, 2, 1000, 1240, 127.0f);
     },
     "T{F6}10{Enter}1{Enter}2{Enter}{Esc}{Esc}{Esc}", "UNDONE: INTERPOLATE, NO POINTS CHANGED"},
};

TEST(History, EveryProgramsFunctionsUndoneAndRedone) {
  for (const FunctionCase& c : kFunctions) {
    SCOPED_TRACE(c.name);
    // Each run after the first start, which sets the job up as a run of the suite finds it.
    auto ready = [&c](Session& s) {
      s.run("");
      c.setup(s);
    };
    Session before_s;
    ready(before_s);
    const core::Job before = before_s.job;

    Session after_s;
    ready(after_s);
    after_s.run(c.keys);
    const core::Job after = after_s.job;
    // The case changes the job, so that the undo has something to show.
    EXPECT_NE(core::coordinate_file_text(after) + std::to_string(after.last_azimuth) +
                  std::to_string(after.tic_count),
              core::coordinate_file_text(before) + std::to_string(before.last_azimuth) +
                  std::to_string(before.tic_count));

    Session undone;
    ready(undone);
    undone.run(std::string(c.keys) + "{Screen}{Alt-U}{Screen}");
    EXPECT_TRUE(undone.shot(0).shows(22, 1, "Select ")) << "the function ended at a menu";
    EXPECT_TRUE(undone.shot(1).shows(21, 1, c.said));
    expect_same_job(undone.job, before, "undone");

    Session redone;
    ready(redone);
    redone.run(std::string(c.keys) + "{Alt-U}{Alt-R}{Screen}");
    EXPECT_TRUE(redone.shot(0).shows(21, 1, "REDONE: "));
    expect_same_job(redone.job, after, "redone");
  }
}

// Points edit of a new point p at (5000 + p, 4000 + p), back at the Edit menu.
std::string new_point(int p) {
  const std::string n = std::to_string(p);
  return "E{F10}" + n + "{Enter}" + std::to_string(5000 + p) + "{Enter}" +
         std::to_string(4000 + p) + "{Enter}{Enter}{Enter}{Esc}";
}

TEST(History, TwentyFunctionsDeepThenNothingToUndoAndAllRedone) {
  Session s;
  std::string keys;
  for (int p = 21; p <= 45; ++p)  // 25 functions
    keys += new_point(p);
  for (int k = 0; k < 20; ++k)
    keys += "{Alt-U}";
  keys += "{Screen}{Alt-U}{Screen}";
  s.run(keys);
  // The five oldest are past the depth and stay; the twenty newest are undone.
  for (int p = 21; p <= 25; ++p)
    EXPECT_EQ(s.job.northing[static_cast<std::size_t>(p)], 5000.0 + p) << p;
  for (int p = 26; p <= 45; ++p)
    EXPECT_FALSE(s.job.stored(p)) << p;
  EXPECT_TRUE(s.shot(0).shows(21, 1, "UNDONE: PTS EDIT/ENTER, 1 POINT CHANGED"));
  EXPECT_TRUE(s.shot(1).shows(21, 1, "NOTHING TO UNDO"));
  EXPECT_EQ(s.context().history.undo_depth(), 0u);
  EXPECT_EQ(s.context().history.redo_depth(), core::History::kDepth);

  Session r;
  std::string again;
  for (int p = 21; p <= 45; ++p)
    again += new_point(p);
  for (int k = 0; k < 22; ++k)
    again += "{Alt-U}";
  for (int k = 0; k < 20; ++k)
    again += "{Alt-R}";
  again += "{Screen}{Alt-R}{Screen}";
  r.run(again);
  for (int p = 21; p <= 45; ++p)
    EXPECT_EQ(r.job.easting[static_cast<std::size_t>(p)], 4000.0 + p) << p;
  EXPECT_TRUE(r.shot(0).shows(21, 1, "REDONE: PTS EDIT/ENTER, 1 POINT CHANGED"));
  EXPECT_TRUE(r.shot(1).shows(21, 1, "NOTHING TO REDO"));
}

TEST(History, NothingToUndoAtTheStartAndANewFunctionDropsTheRedo) {
  Session s;
  s.run("{Alt-U}{Screen}" + new_point(30) + "{Alt-U}" + new_point(31) + "{Alt-R}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "NOTHING TO UNDO"));
  // 30 was undone, and 31 came after: there is no redo of 30 any more.
  EXPECT_TRUE(s.shot(1).shows(21, 1, "NOTHING TO REDO"));
  EXPECT_FALSE(s.job.stored(30));
  EXPECT_TRUE(s.job.stored(31));
  // The message stands until the next key, then the menu's rows come back.
  s.run("{Alt-U}{Screen}{Down}{Screen}");
  EXPECT_TRUE(s.shot(2).shows(21, 1, "NOTHING TO UNDO"));  // a new run has no history
  EXPECT_TRUE(s.shot(3).shows(21, 1, std::string(59, ' ')));
}

TEST(History, AProgramSwitchKeepsTheHistory) {
  Session s;
  s.run("");
  place(s.job, 1, 1000, 1000, 100.0f);
  const core::Job start = s.job;
  // A point of QV-SURV's, then a shot of QV-TOPO's; undone from QV-STAKE's and QV-BAL's menus.
  s.run(new_point(30) +
        "T{F1}1{Enter}5{Enter}3{Enter}45{Enter}{Enter}90{Enter}2{Enter}100{Enter}5{Enter}"
        "{Enter}+{Esc}{Esc}{Esc}"
        "K{Alt-U}{Screen}R{Alt-U}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "UNDONE: TRAVERSE ELEV., 1 POINT CHANGED"));
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Select STAKING"));
  EXPECT_TRUE(s.shot(1).shows(21, 1, "UNDONE: PTS EDIT/ENTER, 1 POINT CHANGED"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Select ROAD"));
  expect_same_job(s.job, start, "both undone");
}

TEST(History, AtAPromptTheUndoKeyIsRefusedAndUndoesNothing) {
  Session s;
  s.run(new_point(30) + "C{F1}{Alt-U}{Alt-R}{Screen}{Esc}");
  EXPECT_TRUE(s.job.stored(30));
  EXPECT_GE(s.tones, 2);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Starting Point: "));
}

TEST(History, AnUndoOfALoadBringsBackTheJobAndItsName) {
  Session s;
  s.files.files["OTHER.QVC"] = other_job_file();
  s.run("");
  small_job(s);
  s.job.file_name = "MINE";
  const core::Job mine = s.job;
  // S after the undo saves the job that was there under its own name, not over the loaded file.
  s.run("F{F1}YOTHER{Enter}{Alt-U}{Screen}SY");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "UNDONE: LOAD QVC FILE, 8 POINTS CHANGED"));
  expect_same_job(s.job, mine, "load undone");
  EXPECT_EQ(s.files.files["OTHER.QVC"], other_job_file());
  EXPECT_EQ(s.files.files["MINE.QVC"], core::coordinate_file_text(mine));
}

TEST(History, TheCrashSafeCopyHoldsTheJobAsUndone) {
  Session s;
  core::Autosave autosave{s.files, std::chrono::milliseconds(0), core::Autosave::Writer::Inline};
  s.autosave = &autosave;
  s.run(new_point(30) + new_point(31) + "{Alt-U}{Screen}");
  ASSERT_EQ(s.files.files.count("QV-RECOV.QVC"), 1u);
  EXPECT_TRUE(s.job.stored(30));
  EXPECT_FALSE(s.job.stored(31));
  EXPECT_EQ(s.files.files["QV-RECOV.QVC"], core::coordinate_file_text(s.job));
  EXPECT_EQ(autosave.written(), 3);
}

TEST(History, HelpNamesTheUndoAndTheRedoKey) {
  Session s;
  s.run("{Alt-H}{Enter}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(
      12, 4, "       Alt-U  in a menu: undo the last function (20 back), Alt-R redo it"));
}

// The history on its own: what changed between functions, and a function inside another.
TEST(HistorySteps, ChangesBetweenFunctionsStayWhereTheStepDoesNotReachThem) {
  core::Job job(50);
  core::History h;
  h.begin(job);
  place(job, 5, 100, 200, 1.0f, "A");
  job.occupied = 5;
  h.end(job, "ONE");
  // Between functions: a line run ended, another point put in.
  job.lines[1] = -1;
  job.next_line = 2;
  place(job, 6, 300, 400);
  const core::Job between = job;
  ASSERT_TRUE(h.undo(job).has_value());
  EXPECT_FALSE(job.stored(5));
  EXPECT_EQ(job.occupied, 0);
  EXPECT_TRUE(job.stored(6));
  EXPECT_EQ(job.lines[1], -1);
  const auto redone = h.redo(job);
  ASSERT_TRUE(redone.has_value());
  EXPECT_EQ(redone->name, "ONE");
  EXPECT_EQ(redone->points, 1);
  expect_same_job(job, between, "redone");
}

TEST(HistorySteps, AFunctionRunFromInsideAnotherIsPartOfIt) {
  core::Job job(50);
  core::History h;
  h.begin(job);
  place(job, 1, 1, 1);
  h.begin(job);  // the area key at a prompt
  job.area = 12.5;
  h.end(job, "AREA");
  place(job, 2, 2, 2);
  h.end(job, "TRAVERSE");
  EXPECT_EQ(h.undo_depth(), 1u);
  const auto undone = h.undo(job);
  ASSERT_TRUE(undone.has_value());
  EXPECT_EQ(undone->name, "TRAVERSE");
  EXPECT_EQ(undone->points, 2);
  EXPECT_FALSE(job.stored(1));
  EXPECT_EQ(job.area, 0.0);
  // A function that changed nothing is no step.
  h.begin(job);
  h.end(job, "LIST");
  EXPECT_EQ(h.undo_depth(), 0u);
  EXPECT_EQ(h.redo_depth(), 1u);
}

TEST(HistorySteps, FunctionNamesFromMenuRows) {
  EXPECT_EQ(core::function_name(" <F1> Load  QVC File "), "LOAD QVC FILE");
  EXPECT_EQ(core::function_name("<F10> Pts Edit/Enter "), "PTS EDIT/ENTER");
  EXPECT_EQ(core::function_name(" <F5> Inscr. Curve   "), "INSCR. CURVE");
  EXPECT_EQ(core::function_name("Plain"), "PLAIN");
}

}  // namespace
}  // namespace qv::test
