// Interpolate (F6), Load contours (F7) and Save contours (F8), and the contour file itself.
#include <gtest/gtest.h>

#include <string>

#include "core/files.hpp"
#include "session.hpp"
#include "topo/functions.hpp"
#include "topo/program.hpp"
#include "topo/tic_file.hpp"

namespace qv::test {
namespace {

// 1 (103) - 2 (127) - 3 (127) along the east, 240 and 100 apart; 4 without elevation.
Session with_chain(int maxpt = 100) {
  Session s(maxpt);
  const double e[] = {0, 1000.0, 1240.0, 1340.0, 1400.0};
  const float z[] = {0, 103.0f, 127.0f, 127.0f, 0.0f};
  for (int p = 1; p <= 4; ++p) {
    s.job.northing[p] = 1000.0;
    s.job.easting[p] = e[p];
    s.job.elevation[p] = z[p];
  }
  return s;
}

TEST(Interpolate, AChainOfLegsPlacesTicsByProportion) {
  Session s = with_chain();
  s.run("T{F6}10{Enter}{Screen}1{Enter}2{Enter}{Screen}+{Screen}{Esc}{Esc}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(19, 2, "CONTOUR INTERPOLATION - Contour Interval: 10.0"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Interpolate FROM Point #: "));
  const Shown leg = s.shot(1);
  EXPECT_TRUE(leg.shows(19, 5, "From Point # 1 , Elev.  103  To Point # 2 , Elev.  127 "));
  // The TO point is the next FROM point.
  EXPECT_TRUE(leg.shows(23, 1, "Interpolate FROM Point #: 2 "));
  EXPECT_TRUE(leg.shows(23, 33, "  TO Point #: "));
  EXPECT_TRUE(leg.shows(21, 60, "OCCUPIED PT: 2"));
  // "+" is the point after the occupied one: the level leg 2-3 gives no tic.
  EXPECT_TRUE(s.shot(2).shows(19, 5, "From Point # 2 , Elev.  127  To Point # 3 , Elev.  127 "));
  ASSERT_EQ(s.job.tic_count, 2);
  EXPECT_FLOAT_EQ(s.job.tic_easting[0], 1070.0f);  // level 110, 70 from FROM
  EXPECT_FLOAT_EQ(s.job.tic_easting[1], 1170.0f);  // level 120
  EXPECT_FLOAT_EQ(s.job.tic_northing[0], 1000.0f);
  EXPECT_EQ(s.job.occupied, 3);
  EXPECT_EQ(s.job.last_code, 1);  // the last leg's direction: NE 90
  EXPECT_DOUBLE_EQ(s.job.last_bearing, 90.0);
  EXPECT_TRUE(s.now().shows(22, 1, "Select TOPO function"));
}

TEST(Interpolate, AnIntervalOfZeroIsAskedAgain) {
  Session s = with_chain();
  s.run("T{F6}0{Enter}{Screen}10{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Contour Interval: ██ "));
  EXPECT_EQ(s.beeps, 1);
  EXPECT_TRUE(s.shot(1).shows(19, 2, "CONTOUR INTERPOLATION - Contour Interval: 10.0"));
}

TEST(Interpolate, AFallingLegFromTheToEndAndANegativeInterval) {
  Session s = with_chain();
  s.job.elevation[1] = 127.0f;
  s.job.elevation[2] = 103.0f;
  s.run("T{Alt-P} {F6}-5{Enter}1{Enter}2{Enter}{Esc}{Esc}{Esc}");
  // Levels 105 .. 125 from the TO end: 105 first.
  ASSERT_EQ(s.job.tic_count, 5);
  EXPECT_FLOAT_EQ(s.job.tic_easting[0], 1220.0f);
  EXPECT_FLOAT_EQ(s.job.tic_easting[4], 1020.0f);
  EXPECT_TRUE(s.prints({"", "   CONTOUR INTERPOLATION - Contour Interval:  5.0",
                        "      From Point # 1 , Elev.  127  To Point # 2 , Elev.  103 "}));
}

TEST(Interpolate, RefusedPointsAndTheirMessages) {
  struct Case {
    const char* keys;  // after "T{F6}10{Enter}"
    int row, col;
    const char* text;
  };
  const Case cases[] = {
      {"9{Enter}", 21, 1, "POINT DOES NOT EXIST,"},
      {"4{Enter}", 21, 1, "NO ELEVATION FOR THIS POINT,"},
      // "0" is tested like a typed point: the occupied point 4 has no elevation.
      {"0", 21, 1, "NO ELEVATION FOR THIS POINT,"},
      {"1{Enter}9{Enter}", 21, 35, "POINT DOES NOT EXIST,"},
      {"1{Enter}4{Enter}", 21, 1, "NO ELEVATION FOR THIS POINT,"},
      {"1{Enter}0", 23, 33, "  TO Point #: "},
  };
  for (const Case& c : cases) {
    Session s = with_chain();
    s.job.occupied = 4;
    s.run(std::string("T{F6}10{Enter}") + c.keys + "{Screen}");
    EXPECT_TRUE(s.shot(0).shows(c.row, c.col, c.text)) << c.keys;
    EXPECT_EQ(s.beeps, 1) << c.keys;
    EXPECT_EQ(s.job.tic_count, 0) << c.keys;
  }
  Session zero = with_chain();
  zero.run("T{F6}0{Enter}{Screen}");
  EXPECT_EQ(zero.beeps, 1);
  EXPECT_TRUE(zero.shot(0).shows(22, 1, "Contour Interval: "));
}

TEST(Interpolate, TheListStopsFullAtItsCapacity) {
  Session s = with_chain();
  s.job.tic_count = 1999;
  s.run("T{F6}10{Enter}1{Enter}2{Enter}{Screen} ");
  EXPECT_EQ(s.job.tic_count, 2000);
  EXPECT_FLOAT_EQ(s.job.tic_easting[1999], 1070.0f);
  EXPECT_TRUE(s.shot(0).shows(21, 1, "NO MORE THAN 2000 INTERPOLATED POINTS ALLOWED"));
  EXPECT_TRUE(s.now().shows(22, 1, "Select TOPO function"));
  // A full list ends the function before the TO point is asked.
  Session full = with_chain();
  full.job.tic_count = 2000;
  full.run("T{F6}10{Enter}1{Enter}{Screen}");
  EXPECT_TRUE(full.shot(0).shows(21, 1, "NO MORE THAN 2000 INTERPOLATED POINTS ALLOWED"));
}

TEST(ContourFile, SavedByteForByteAndTheNameShared) {
  Session s = with_chain();
  s.job.tic_northing[0] = 5123.456f;
  s.job.tic_easting[0] = 4000.5f;
  s.job.tic_count = 1;
  s.run("T{Alt-P} {F8}{Screen}JOB1{Enter}{Esc}");
  EXPECT_TRUE(s.prints({"", "      SAVED CONTOUR FILE NAMED JOB1", ""}));
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter file name: "));
  ASSERT_EQ(s.files.files.count("JOB1.TIC"), 1u);
  EXPECT_EQ(s.files.files["JOB1.TIC"], "   4000.50,   5123.46, 0\r\n");
  EXPECT_EQ(s.job.file_name, "JOB1");
  // The next save offers the name, for the contour file and the coordinate file alike.
  s.run("T{F8}{Screen}Y");
  EXPECT_TRUE(s.shot(-1).shows(22, 1, "Save contour file named JOB1 (Y/N)? "));
  s.run("TS{Screen}");
  EXPECT_TRUE(s.shot(-1).shows(22, 1, "Save QVC file named JOB1"));
}

TEST(ContourFile, APrinterNotReadyAtTheSaveNoteHasSevenMarks) {
  // In QV-TOPO, where the coordinate file's note has six.
  Session s = with_chain();
  s.job.printer_on = true;
  s.printer.ready = false;
  s.call("JOB1{Enter}{Screen}{Esc}", [](core::Context& ctx) {
    ctx.dialect = topo::kTopoDialect;
    topo::save_contours(ctx);
  });
  EXPECT_TRUE(s.shot(0).shows(21, 1, "TURN ON PRINTER !!!!!!! "));
  EXPECT_EQ(s.files.files.count("JOB1.TIC"), 1u);
}

TEST(ContourFile, AnExistingFileIsAskedAboutAndAnEmptyListWritesNothing) {
  Session s = with_chain();
  s.files.files["OLD.TIC"] = "old";
  s.run("T{F8}OLD{Enter}{Screen}N{Esc}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "FILE EXISTS, OVERWRITE (Y/N)? "));
  EXPECT_EQ(s.files.files["OLD.TIC"], "old");
  s.run("T{F8}OLD{Enter}Y");
  EXPECT_EQ(s.files.files["OLD.TIC"], "");
}

TEST(ContourFile, AFailedSaveKeepsTheOldFile) {
  Session s = with_chain();
  s.job.tic_count = 1;
  s.files.files["OLD.TIC"] = "old";
  s.files.fail_writes = core::FileError::DiskFull;
  s.run("T{F8}OLD{Enter}Y{Screen} {Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "DISK FULL, PRESS A KEY TO CONTINUE"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Enter file name: "));
  EXPECT_EQ(s.files.files["OLD.TIC"], "old");
}

TEST(ContourFile, LoadAppendsAndTwiceHoldsEveryTicTwice) {
  Session s = with_chain();
  s.files.files["HILL.TIC"] = "   1070.00,   1000.00, 0\r\n1170 1000.5 0\r\n";
  s.run("T{Alt-P} {F7}{Screen}HILL{Enter}{F7}HILL{Enter}");
  EXPECT_TRUE(s.shot(0).shows(2, 1, "HILL    .TIC"));
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter file name: "));
  ASSERT_EQ(s.job.tic_count, 4);
  EXPECT_FLOAT_EQ(s.job.tic_easting[1], 1170.0f);
  EXPECT_FLOAT_EQ(s.job.tic_northing[1], 1000.5f);
  EXPECT_FLOAT_EQ(s.job.tic_easting[2], 1070.0f);
  EXPECT_EQ(s.job.file_name, "HILL");
  EXPECT_TRUE(s.prints({"", "      LOADING CONTOUR FILE NAMED HILL", ""}));
  EXPECT_TRUE(s.now().shows(22, 1, "Select TOPO function"));
}

TEST(ContourFile, LoadFaults) {
  // No contour file at all.
  Session none = with_chain();
  none.run("T{F7}{Screen} ");
  EXPECT_TRUE(none.shot(0).shows(21, 1, "NO CONTOUR FILES ARE PRESENT"));
  EXPECT_TRUE(none.shot(0).shows(22, 1, "Press a key to continue"));
  EXPECT_TRUE(none.now().shows(22, 1, "Select TOPO function"));
  // A name that is not there: said, and the name asked again.
  Session missing = with_chain();
  missing.files.files["A.TIC"] = "";
  missing.run("T{F7}B{Enter}{Screen}");
  EXPECT_TRUE(missing.shot(0).shows(21, 1, "B DOES NOT EXIST,        "));
  EXPECT_TRUE(missing.shot(0).shows(22, 1, "Enter file name: "));
  // Text where a number stands: the tics before it are kept.
  Session bad = with_chain();
  bad.files.files["BAD.TIC"] = "1,2,0\r\n3,X,0\r\n";
  bad.run("T{F7}BAD{Enter}{Screen} {Screen}");
  EXPECT_TRUE(bad.shot(0).shows(21, 1, "NOT A NUMBER AT LINE 2, PRESS A KEY TO CONTINUE"));
  EXPECT_TRUE(bad.shot(1).shows(22, 1, "Enter file name: "));
  EXPECT_EQ(bad.job.tic_count, 1);
  // More than the list holds: the Full message, and what fits is kept.
  Session over = with_chain();
  over.job.tic_count = 1999;
  over.files.files["TWO.TIC"] = "1,2,0\r\n3,4,0\r\n";
  over.run("T{F7}TWO{Enter}{Screen} ");
  EXPECT_TRUE(over.shot(0).shows(21, 1, "NO MORE THAN 2000 INTERPOLATED POINTS ALLOWED"));
  EXPECT_EQ(over.job.tic_count, 2000);
  EXPECT_FLOAT_EQ(over.job.tic_easting[1999], 1.0f);
}

TEST(ContourFile, TicsSurviveASwitchToQvSurvAndBack) {
  Session s = with_chain();
  s.run("T{F6}10{Enter}1{Enter}2{Enter}{Esc}{Esc}{Esc}CT");
  EXPECT_EQ(s.job.tic_count, 2);
  s.run("T{F8}T{Enter}");
  EXPECT_EQ(s.files.files["T.TIC"], "   1070.00,   1000.00, 0\r\n   1170.00,   1000.00, 0\r\n");
}

TEST(TicFile, LinesAndTheirReading) {
  EXPECT_EQ(topo::tic_line(5123.456f, 4000.5f), "   4000.50,   5123.46, 0\r\n");
  EXPECT_EQ(topo::tic_line(-1.0f, 0.0f), "      0.00,     -1.00, 0\r\n");
  // Too wide for the template: written wider, and read back as written.
  const std::string wide = topo::tic_line(1.0f, 12345678.0f);
  EXPECT_EQ(wide, "12345678.00,      1.00, 0\r\n");
  const topo::TicFileRead r = topo::read_tic_file(wide + "5 6 7\n8,9", 10);
  ASSERT_EQ(r.tics.size(), 3u);
  EXPECT_FLOAT_EQ(r.tics[0].e, 12345678.0f);
  EXPECT_FLOAT_EQ(r.tics[1].n, 6.0f);
  EXPECT_FLOAT_EQ(r.tics[2].e, 8.0f);  // a last line without its third value
  EXPECT_FALSE(r.damaged);
  const topo::TicFileRead room = topo::read_tic_file("1,2,0\n3,4,0\n", 1);
  EXPECT_EQ(room.tics.size(), 1u);
  EXPECT_TRUE(room.more);
  EXPECT_TRUE(topo::read_tic_file("", 5).tics.empty());
  const topo::TicFileRead nan = topo::read_tic_file("1,2,0\nnan,1,0\n", 5);
  EXPECT_TRUE(nan.damaged);
  EXPECT_EQ(nan.bad_line, 2);
}

}  // namespace
}  // namespace qv::test
