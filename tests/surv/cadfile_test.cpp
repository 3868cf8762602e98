#include "surv/cadfile.hpp"

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/drawing.hpp"
#include "points.hpp"

namespace qv::surv {
namespace {

using qv::test::place;

using core::Job;

std::string crlf(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) {
    s += l;
    s += "\r\n";
  }
  return s;
}

void line_list(Job& job, std::initializer_list<int> entries) {
  int i = 1;
  for (int v : entries)
    job.lines[i++] = static_cast<std::int16_t>(v);
  job.next_line = i;
}

void curve(Job& job, int k, int pc, int rp, int ec) {
  job.curve_pc[k] = static_cast<std::int16_t>(pc);
  job.curve_rp[k] = static_cast<std::int16_t>(rp);
  job.curve_ec[k] = static_cast<std::int16_t>(ec);
  job.next_curve = std::max(job.next_curve, k + 1);
}

// Five points, a polyline 1-2-3, a lone 5, a quarter circle 3-4-5 and a deleted record.
Job plain_job() {
  Job job(20);
  place(job, 1, 5000, 4000);
  place(job, 2, 5100, 4000, 0.0f, "IP");
  place(job, 3, 5100, 4100);
  place(job, 4, 5000, 4100);
  place(job, 5, 5000, 4200);
  line_list(job, {1, 2, 3, -1, 5, -1});
  curve(job, 1, 3, 4, 5);
  curve(job, 2, -1, -1, -1);
  return job;
}

TEST(GcadText, JobWithoutElevationsHandWrittenFixture) {
  const std::string expected = crlf({
      "TZ,12;",
      "RB;",
      "YC,0;",
      "PO,   4000.000',   5000.000';",
      "PO,   4000.000',   5100.000';",
      "PO,   4100.000',   5100.000';",
      "PO,   4100.000',   5000.000';",
      "PO,   4200.000',   5000.000';",
      "ZA;",
      "PU;",
      "YC,1;",
      // The number as text: its leading blank, no trailing one.
      "TP,   4000.000',   5000.000', 1#;",
      "TP,   4000.000',   5100.000', 2#;",
      "TP,   4100.000',   5100.000', 3#;",
      "TP,   4100.000',   5000.000', 4#;",
      "TP,   4200.000',   5000.000', 5#;",
      "RB;",
      "YC,2;",
      "   4000.000',   5000.000';",
      "   4000.000',   5100.000';",
      "PU;",
      "   4000.000',   5100.000';",
      "   4100.000',   5100.000';",
      "PU;",
      "RB;",
      "A4,   4100.000',   5000.000',   4100.000',   5100.000';",
      "   4150.000',   5050.000',   4200.000',   5000.000';",
      "YC,4;",
      "TP,   3999.00',   5098.00',IP#;",
      "YC,0;",
      "PU;",
  });
  EXPECT_EQ(gcad_text(plain_job(), "12"), expected);
}

TEST(GcadText, ElevationCaseRaisesEveryLayerAndAddsElevationsAndTics) {
  Job job = plain_job();
  job.elevation[1] = 100.5f;
  job.tic_northing[0] = 5050.25f;
  job.tic_easting[0] = 4050.5f;
  job.tic_count = 1;
  const std::string text = gcad_text(job, "12");
  std::vector<std::string> layers;
  for (std::size_t at = text.find("YC,"); at != std::string::npos; at = text.find("YC,", at + 1))
    layers.push_back(text.substr(at, text.find(';', at) - at));
  EXPECT_EQ(layers, (std::vector<std::string>{"YC,10", "YC,11", "YC,12", "YC,13", "YC,15", "YC,14",
                                              "YC,10"}));
  // x = 4000 - 12 * 7 / 12 - 12 / 12 = 3992.
  EXPECT_NE(text.find("\r\nYC,13;\r\nTP,   3992.00',   5000.00', 100.50#;\r\n"
                      "YC,15;\r\nTP,   4050.50',   5050.25',`#;\r\nYC,14;\r\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(elevation_case(job), true);
  EXPECT_EQ(elevation_case(plain_job()), false);
}

TEST(GcadText, TicsWithoutElevationsAreNotInTheBatchFile) {
  Job job = plain_job();
  job.tic_northing[0] = 5050.0f;
  job.tic_easting[0] = 4050.0f;
  job.tic_count = 1;
  const std::string text = gcad_text(job, "12");
  EXPECT_EQ(text.find("YC,15;"), std::string::npos);
  EXPECT_EQ(text.find('`'), std::string::npos);
}

TEST(GcadText, SizeIsWrittenAsTypedAndWideValuesWiden) {
  Job job(5);
  place(job, 1, 12345678.5, -4000.25);
  const std::string text = gcad_text(job, "7");
  EXPECT_EQ(text.substr(0, 6), "TZ,7;\r");
  EXPECT_NE(text.find("PO,  -4000.250',12345678.500';"), std::string::npos) << text;
}

TEST(DxfText, PointsLinesArcAndTicHandWrittenFixture) {
  Job job(10);
  place(job, 1, 5000, 4000, 100.5f);
  place(job, 2, 5100, 4000, 0.0f, "IP");
  place(job, 3, 5000, 4100);
  line_list(job, {1, 2, -1});
  curve(job, 1, 2, 1, 3);  // centre 1, PC north (90), EC east (0): written 0 to 90
  job.tic_northing[0] = 5050.25f;
  job.tic_easting[0] = 4050.5f;
  job.tic_count = 1;
  const std::string expected = crlf({
      " 0 ",  "SECTION",
      " 2 ",  "ENTITIES",
      " 0 ",  "POINT",
      " 8 ",  "PTS-JOB",
      " 10 ", "   4000.00000000",
      " 20 ", "   5000.00000000",
      " 0 ",  "POINT",
      " 8 ",  "PTS-JOB",
      " 10 ", "   4000.00000000",
      " 20 ", "   5100.00000000",
      " 0 ",  "POINT",
      " 8 ",  "PTS-JOB",
      " 10 ", "   4100.00000000",
      " 20 ", "   5000.00000000",
      " 0 ",  "TEXT",
      " 8 ",  "PTNO-JOB",
      " 40 ", " 1 ",
      " 10 ", "   4000.00000",
      " 20 ", "   5000.00000",
      " 1 ",  " 1 ",
      " 0 ",  "TEXT",
      " 8 ",  "PTNO-JOB",
      " 40 ", " 1 ",
      " 10 ", "   4000.00000",
      " 20 ", "   5100.00000",
      " 1 ",  " 2 ",
      " 0 ",  "TEXT",
      " 8 ",  "PTNO-JOB",
      " 40 ", " 1 ",
      " 10 ", "   4100.00000",
      " 20 ", "   5000.00000",
      " 1 ",  " 3 ",
      " 0 ",  "TEXT",
      " 8 ",  "ELEV-JOB",
      " 40 ", " 1 ",
      " 10 ", " 3993.60",  // 4000 - 12 * 8 / 15
      " 20 ", " 5000.00",
      " 1 ",  " 100.50",
      " 0 ",  "TEXT",
      " 8 ",  "DESC-JOB",
      " 40 ", " 1 ",
      " 10 ", " 3999.17",  // 4000 - (2 * 12 / 12) * 5 / 12
      " 20 ", " 5098.50",  // 5100 - 12 * .125
      " 1 ",  "IP",
      " 0 ",  "LINE",
      " 8 ",  "LINES-JOB",
      " 10 ", "   4000.00000000",
      " 20 ", "   5000.00000000",
      " 11 ", "   4000.00000000",
      " 21 ", "   5100.00000000",
      " 0 ",  "ARC",
      " 8 ",  "LINES-JOB",
      " 10 ", "   4000.00000000",
      " 20 ", "   5000.00000000",
      " 40 ", " 100 ",
      " 50 ", " 0 ",
      " 51 ", " 90 ",
      " 0 ",  "POINT",
      " 8 ",  "CONTICS-JOB",
      " 10 ", " 4050.50",
      " 20 ", " 5050.25",
      " 0 ",  "ENDSEC",
      " 0 ",  "EOF",
  });
  EXPECT_EQ(dxf_text(job, {true, 12, true, "-JOB"}), expected);
}

TEST(DxfText, BothQuestionsAnsweredNoStillSendTheContourTics) {
  Job job = plain_job();
  job.tic_northing[0] = 5050.0f;
  job.tic_easting[0] = 4050.0f;
  job.tic_northing[1] = 0.0f;  // a tic at northing 0 is not sent
  job.tic_easting[1] = 4060.0f;
  job.tic_count = 2;
  const std::string expected =
      crlf({" 0 ", "SECTION", " 2 ", "ENTITIES", " 0 ", "POINT", " 8 ", "CONTICS-", " 10 ",
            " 4050.00", " 20 ", " 5050.00", " 0 ", "ENDSEC", " 0 ", "EOF"});
  EXPECT_EQ(dxf_text(job, {false, 0, false, "-"}), expected);
}

TEST(DxfText, TextHeightIsAFreeRealWithAnExponentACadReaderTakes) {
  Job job(5);
  place(job, 1, 5000, 4000);
  const std::string text = dxf_text(job, {true, 1, false, ""});
  EXPECT_NE(text.find("\r\n 40 \r\n 8.333333333333333E-02 \r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("D-"), std::string::npos);
}

TEST(DxfText, PolylineGivesTwoLinesDeletedCurveAndLonePointNothing) {
  const std::string text = dxf_text(plain_job(), {false, 0, true, "-J"});
  auto count = [&](std::string_view what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  };
  EXPECT_EQ(count("\r\nLINE\r\n"), 2);
  EXPECT_EQ(count("\r\nARC\r\n"), 1);
  EXPECT_EQ(count("\r\nPOINT\r\n"), 0);
  EXPECT_EQ(count("\r\nTEXT\r\n"), 0);
}

TEST(DxfText, ElevationAndDescriptionNeedANorthing) {
  Job job(5);
  place(job, 1, 0.0, 4000, 12.0f, "E0");  // stored (easting), but no northing
  const std::string text = dxf_text(job, {true, 12, false, ""});
  EXPECT_NE(text.find("PTS\r\n"), std::string::npos);
  EXPECT_NE(text.find("PTNO\r\n"), std::string::npos);
  EXPECT_EQ(text.find("ELEV"), std::string::npos);
  EXPECT_EQ(text.find("DESC"), std::string::npos);
}

TEST(DxfText, LayerNamesTakeNoCharacterADxfReaderRefuses) {
  Job job(5);
  place(job, 1, 5000, 4000);
  const std::string text = dxf_text(job, {true, 12, false, "-A;B=C`"});
  EXPECT_NE(text.find("\r\nPTS-A_B_C_\r\n"), std::string::npos) << text;
}

TEST(Drawing, SegmentsOfTheLineList) {
  Job job(10);
  line_list(job, {0, -1, 5, 6, -1, -1, 7, -1, 8, 9, 10, -1, 11, 3});  // 11 is above MAXPT
  EXPECT_EQ(core::line_segments(job), (std::vector<core::Segment>{{5, 6}, {8, 9}, {9, 10}}));
}

TEST(Drawing, CurveRecordsSkipDeletedAndForeignPoints) {
  Job job(10);
  curve(job, 1, 1, 2, 3);
  curve(job, 2, -1, -1, -1);
  curve(job, 3, 4, 0, 5);
  curve(job, 4, 0, 6, 7);  // no PC: nothing to draw from
  curve(job, 5, 8, 9, 12);
  curve(job, 200, 4, 5, 6);
  EXPECT_EQ(core::curve_records(job), (std::vector<core::CurveRecord>{{1, 2, 3}, {4, 5, 6}}));
}

TEST(Drawing, EastAngles) {
  struct Case {
    double dn, de, angle;
  };
  const Case cases[] = {
      {0.00005, 10, 0},        {0.00005, -10, 180}, {10, 0.00005, 90},
      {0.00005, 0.00005, 90},  {-10, 0.00005, 270}, {10, 10, 45},
      {10, -10, 135},          {-10, -10, 225},     {-10, 10, 315},
      {1, std::sqrt(3.0), 30},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(core::east_angle(c.dn, c.de), c.angle, 1e-7) << c.dn << " " << c.de;
}

TEST(Drawing, ArcAnglesRunCounterClockwiseOverAtMostHalfACircle) {
  struct Case {
    double pc_n, pc_e, ec_n, ec_e;  // relative to the centre at (1000, 1000)
    double start, end;
  };
  const Case cases[] = {
      {100, 0, 0, 100, 0, 90},    // PC north, EC east: swapped, 0 to 90
      {0, 100, 100, 0, 0, 90},    // PC east, EC north: kept
      {0, 100, 0, -100, 0, 180},  // exactly 180: kept, from the PC
      {0, -100, 0, 100, 180, 0},  // exactly 180 the other way: still from the PC
      {-100, 0, 0, 100, 270, 0},  // PC south, EC east: 270 to 0 across east
      {0, 100, -100, 0, 270, 0},  // PC east, EC south: gap 270 > 180, e > s: swapped
      {100, 0, 100, 0, 90, 90},   // PC and EC alike
  };
  for (const Case& c : cases) {
    Job job(3);
    place(job, 1, 1000 + c.pc_n, 1000 + c.pc_e);
    place(job, 2, 1000, 1000);
    place(job, 3, 1000 + c.ec_n, 1000 + c.ec_e);
    const core::ArcAngles a = core::arc_angles(job, {1, 2, 3});
    EXPECT_NEAR(a.radius, 100, 1e-9);
    EXPECT_NEAR(a.start, c.start, 1e-9) << c.pc_n << " " << c.pc_e;
    EXPECT_NEAR(a.end, c.end, 1e-9) << c.pc_n << " " << c.pc_e;
  }
}

TEST(ReadPlacements, BlankOneTwoStoresPointTwelveAtTheBlanksPosition) {
  const std::string file = crlf({
      "TZ,12;",
      "TP,  48000.000',  60000.000',",
      " #;",
      "TP,  48010.000',  60000.000',",
      "1#;",
      "TP,  48020.000',  60000.000',",
      "2#;",
  });
  EXPECT_EQ(read_placements(file, 100), (std::vector<PlacedPoint>{{12, 5000, 4000}}));
}

TEST(ReadPlacements, RunsOfPlacements) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // text characters of successive placements
    std::vector<int> points;
  };
  const Case cases[] = {
      {"four digits keep three", {" ", "1", "2", "3", "4"}, {123}},
      {"a blank starts the next point", {" ", "7", " ", "8", "9"}, {7, 89}},
      {"a letter ends the point", {" ", "4", "A", "5"}, {4}},
      {"no digit stores nothing", {" ", " ", "3"}, {3}},
      {"zero is skipped", {" ", "0"}, {}},
      {"above MAXPT is skipped", {" ", "2", "0", "1"}, {}},
      {"leading zero", {" ", "0", "9"}, {9}},
      {"no anchor", {"1", "2"}, {}},
  };
  for (const Case& c : cases) {
    std::string file;
    double x = 48000;
    for (const std::string& ch : c.lines) {
      file += "TP,  " + std::to_string(static_cast<int>(x)) + ".000',  60000.000',\r\n";
      file += ch + "#;\r\n";
      x += 12;
    }
    std::vector<int> got;
    for (const PlacedPoint& p : read_placements(file, 200))
      got.push_back(p.point);
    EXPECT_EQ(got, c.points) << c.name;
  }
}

TEST(ReadPlacements, BadLinesAbandonOrEndThePoint) {
  // A text line without "#" abandons the point; a line that is no placement ends it.
  const std::string file = crlf({
      "TP,  48000.000',  60000.000',",
      " #;",  //
      "TP,  48012.000',  60000.000',",
      "5#;",  //
      "TP,  48024.000',  60000.000',",
      "6;",  // abandoned: 56 is not stored
      "TP,  12000.000',  24000.000',",
      " #;",  //
      "TP,  12012.000',  24000.000',",
      "3#;",  //
      "PU;",  // ends point 3
      "TP,    abc.000',  24000.000',",
      " #;",  // the position is no number: skipped
      "TP,  12012.000',  24000.000',",
      "4#;",  //
      "TP,  36000.000',  12000.000',",
      " #;",  //
      "TP,  36012.000',  12000.000',",
      "8#;",  // end of file ends point 8
  });
  EXPECT_EQ(read_placements(file, 100),
            (std::vector<PlacedPoint>{{3, 2000, 1000}, {8, 1000, 3000}}));
}

TEST(ReadPlacements, ShortAndOddFilesNeverFail) {
  for (const char* file : {"", "TP", "TP,\r\n", "TP,1.5',2.5',\r\n #;\r\nTP,\r\n1#;", "\r\n\r\n #;",
                           "TP,  48000.000',  60000.000',\r\n #;\r\nTP"}) {
    EXPECT_TRUE(read_placements(file, 100).empty()) << file;
  }
  // Line feeds alone are lines too.
  EXPECT_EQ(read_placements("TP,    120.000',    240.000',\n #;\nTP,\n2#;\n", 100),
            (std::vector<PlacedPoint>{{2, 20, 10}}));
}

// Random text made of the characters placements are made of, with real placements mixed in:
// never a failure, never a point outside the table or a position that is not a number.
TEST(ReadPlacements, RandomTextNamesOnlyPointsOfTheTable) {
  std::mt19937 rng(2026);
  const std::string alphabet = "TP, .'#0123456789-;\r\n ";
  const std::string pieces[] = {"TP,  48000.000',  60000.000',\r\n", " #;\r\n", "7#;\r\n",
                                "TP,   -12.5',    1e3.000'\r\n"};
  int stored = 0;
  for (int n = 0; n < 3000; ++n) {
    std::string text;
    const int parts = static_cast<int>(rng() % 40);
    for (int i = 0; i < parts; ++i) {
      if (rng() % 2 == 0)
        text += pieces[rng() % std::size(pieces)];
      else
        text += alphabet[rng() % alphabet.size()];
    }
    for (const PlacedPoint& p : read_placements(text, 50)) {
      EXPECT_GE(p.point, 1) << text;
      EXPECT_LE(p.point, 50) << text;
      EXPECT_TRUE(std::isfinite(p.northing) && std::isfinite(p.easting)) << text;
      ++stored;
    }
  }
  EXPECT_GT(stored, 0);  // the mix does hold real points
}

}  // namespace
}  // namespace qv::surv
