// Jobs in: a source numbered, converted and checked as one step, and LandXML read into one.
#include "convert/import.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "convert/features.hpp"

namespace qv::test {
namespace {

using convert::Source;
using convert::SourceCurve;
using convert::SourceLine;
using convert::SourcePoint;
using convert::SourceUnit;

constexpr int kMaxPt = 50;

SourcePoint pt(std::optional<long> number, double n, double e, std::string name = {}) {
  SourcePoint p;
  p.number = number;
  p.name = name.empty() && number ? std::to_string(*number) : name;
  p.northing = n;
  p.easting = e;
  p.place = "line " + std::to_string(static_cast<int>(n) % 100);
  return p;
}

std::string all_notes(const convert::Imported& r) {
  std::string s;
  for (const std::string& n : r.notes)
    s += n + "\n";
  return s;
}

bool empty_job(const core::Job& job) {
  for (int p = 1; p <= job.maxpt; ++p)
    if (job.stored(p)) return false;
  return job.next_line == 1 && job.next_curve == 1;
}

TEST(MakeJob, KeepsTheFilesNumbersAndGivesTheRestTheNextFreeOnesSayingWhich) {
  Source s;
  s.unit = SourceUnit::SurveyFoot;
  s.points = {pt(3, 1001, 2001),     pt(std::nullopt, 1002, 2002, "CP12"), pt(1, 1003, 2003),
              pt(3, 1004, 2004),  // 3 named twice
              pt(12345, 1005, 2005), pt(std::nullopt, 1006, 2006),         pt(kMaxPt, 1007, 2007)};
  const convert::Imported r = convert::make_job(s, {}, "IN.xml", kMaxPt);
  ASSERT_EQ(r.error, "");
  const core::Job& job = r.job;
  EXPECT_EQ(job.northing[3], 1001);
  EXPECT_EQ(job.northing[1], 1003);
  EXPECT_EQ(job.northing[kMaxPt], 1007);
  // The rest in the file's order from the lowest free number.
  EXPECT_EQ(job.northing[2], 1002);
  EXPECT_EQ(job.northing[4], 1004);
  EXPECT_EQ(job.northing[5], 1005);
  EXPECT_EQ(job.northing[6], 1006);
  const std::string notes = all_notes(r);
  EXPECT_NE(notes.find("IN.xml: 4 points took the next free number:\n"
                       "  CP12 (line 2) -> 2: not a number\n"
                       "  3 (line 4) -> 4: named twice\n"
                       "  12345 (line 5) -> 5: outside 1 to 50\n"
                       "  (no name) (line 6) -> 6: no name\n"),
            std::string::npos)
      << notes;
}

TEST(MakeJob, MergedIntoAJobTheRestTakeNumbersItDoesNotHoldUntilNoneIsLeft) {
  core::Job into(kMaxPt);
  for (int p = 1; p <= kMaxPt - 1; ++p)
    if (p != 3) into.northing[p] = 100 + p;  // free: 3 and 50
  Source s;
  s.points = {pt(1, 1001, 2001), pt(std::nullopt, 1002, 2002, "A")};
  convert::ImportOptions options;
  options.into = &into;
  convert::Imported r = convert::make_job(s, options, "IN", kMaxPt);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.job.northing[1], 1001);  // its own number, which the merge writes over
  EXPECT_EQ(r.job.northing[3], 1002);
  s.points.push_back(pt(std::nullopt, 1003, 2003, "B"));
  s.points.push_back(pt(std::nullopt, 1004, 2004, "C"));
  r = convert::make_job(s, options, "IN", kMaxPt);
  EXPECT_EQ(r.error,
            "IN: no free number left for point C (line 4): the job holds 48 points already");
  EXPECT_TRUE(empty_job(r.job));
}

TEST(MakeJob, RefusesWhatAJobCannotHoldAndMakesNothingOfIt) {
  struct Case {
    const char* what;
    Source source;
    const char* error;
  };
  auto with = [](auto change) {
    Source s;
    s.points = {pt(1, 5000, 4000), pt(2, 5100, 4000), pt(3, 5000, 4100)};
    change(s);
    return s;
  };
  Source too_many;
  for (int i = 0; i <= kMaxPt; ++i)
    too_many.points.push_back(pt(i + 1, 100 + i, 200));
  Source long_lines = with([](Source& s) {
    for (int i = 0; i < 600; ++i)
      s.lines.push_back({{0, 1}, ""});
  });
  Source many_curves = with([](Source& s) {
    for (int i = 0; i < 200; ++i)
      s.curves.push_back({1, 0, 2, std::nullopt, ""});
  });
  const std::vector<Case> cases = {
      {"no points", Source{}, "IN: holds no point"},
      {"more points than the table", too_many, "IN: 51 points; a job holds at most 50"},
      {"a line through a point not there", with([](Source& s) {
         s.lines.push_back({{0, 1, 7}, "line 9"});
       }),
       "IN: a line (line 9) goes through a point that is not in the file"},
      {"a line through a pntRef naming nothing", with([](Source& s) {
         s.lines.push_back({{-1, 1}, ""});
       }),
       "IN: a line goes through a point that is not in the file"},
      {"a curve through a point not there", with([](Source& s) {
         s.curves.push_back({0, 1, 9, true, "line 4"});
       }),
       "IN: a curve (line 4) goes through a point that is not in the file"},
      {"a curve the long way round", with([](Source& s) {
         // About point 1 from point 2 (north) to point 3 (east): the short way is to the right.
         s.curves.push_back({1, 0, 2, true, "line 4"});
       }),
       "IN: the curve at line 4 turns the long way, 270.0000 degrees, more than a half circle; a "
       "job's curve is the shorter arc between its ends"},
      {"a curve of unequal radii", with([](Source& s) {
         s.points[2].easting = 4150;
         s.curves.push_back({1, 0, 2, false, "line 4"});
       }),
       "IN: the curve at line 4: its two radii differ; it is not a circular arc"},
      {"a curve naming one point twice", with([](Source& s) {
         s.curves.push_back({1, 1, 2, false, ""});
       }),
       "IN: a curve names one point twice"},
      {"a point at 0,0", with([](Source& s) { s.points.push_back(pt(9, 0, 0)); }),
       "IN: point 9 (line 0): at northing 0 and easting 0, where a job holds no point"},
      {"an endless coordinate", with([](Source& s) { s.points[0].easting = 1e300; }),
       "IN: point 1 (line 0): the coordinates are not numbers a job holds"},
      {"the line list overfull", long_lines,
       "IN: the lines need more than the 1000 entries of a job's line list"},
      {"the curve table overfull", many_curves,
       "IN: more curves than the 199 a job's curve table holds"},
  };
  for (const Case& c : cases) {
    const convert::Imported r = convert::make_job(c.source, {}, "IN", kMaxPt);
    EXPECT_EQ(r.error, c.error) << c.what;
    EXPECT_TRUE(empty_job(r.job)) << c.what;
  }
}

TEST(MakeJob, ConvertsTheStatedUnitToTheJobsAndSaysSo) {
  struct Case {
    SourceUnit unit;
    core::Unit job_unit;
    bool keep;
    double factor;
    const char* note;
  };
  const std::vector<Case> cases = {
      {SourceUnit::Metre, core::Unit::Feet, false, 3937.0 / 1200.0,
       "IN: converted from metres to US survey feet (x 3.28083333)"},
      {SourceUnit::InternationalFoot, core::Unit::Feet, false, 0.3048 * 3937.0 / 1200.0,
       "IN: converted from international feet to US survey feet (x 0.999998)"},
      {SourceUnit::SurveyFoot, core::Unit::Feet, false, 1.0, "IN: in US survey feet, as the job"},
      {SourceUnit::Metre, core::Unit::Feet, true, 1.0,
       "IN: in metres, kept as they are (--keep-units)"},
      {SourceUnit::Unknown, core::Unit::Feet, false, 1.0,
       "IN: states no unit; the numbers are taken as US survey feet"},
      {SourceUnit::Metre, core::Unit::Metre, false, 1.0, "IN: in metres, as the job"},
      {SourceUnit::SurveyFoot, core::Unit::Metre, false, 1200.0 / 3937.0,
       "IN: converted from US survey feet to metres (x 0.30480061)"},
  };
  for (const Case& c : cases) {
    Source s;
    s.unit = c.unit;
    s.points = {pt(1, 1000, 2000)};
    s.points[0].elevation = 100.0;
    const convert::Imported r = convert::make_job(s, {c.job_unit, c.keep}, "IN", kMaxPt);
    ASSERT_EQ(r.error, "");
    EXPECT_DOUBLE_EQ(r.job.northing[1], 1000 * c.factor) << c.note;
    EXPECT_DOUBLE_EQ(r.job.easting[1], 2000 * c.factor) << c.note;
    EXPECT_FLOAT_EQ(r.job.elevation[1], static_cast<float>(100 * c.factor)) << c.note;
    ASSERT_FALSE(r.notes.empty());
    EXPECT_EQ(r.notes[0], c.note);
  }
}

TEST(MakeJob, DescriptionsComeInTheJobsCharactersCutToWhatAFileKeeps) {
  Source s;
  s.points = {pt(1, 1000, 2000), pt(2, 1001, 2000), pt(3, 1002, 2000)};
  s.points[0].description = "Caf\xc3\xa9";
  s.points[1].description = "A DESCRIPTION TOO LONG";
  s.points[2].description = "bad \xff\x01 utf";
  const convert::Imported r = convert::make_job(s, {}, "IN", kMaxPt);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.job.description[1], "Caf\x82");  // é in CP437
  EXPECT_EQ(r.job.description[2], "A DESCRIPTIO");
  EXPECT_EQ(r.job.description[3], "bad ?  utf");
  EXPECT_NE(all_notes(r).find("IN: descriptions cut to 12 characters at points 2"),
            std::string::npos);
}

TEST(MakeJob, AHalfCircleAgainstTheTurnBeforeIsTheSameArcRunFromItsEnd) {
  // About point 2: from point 1 (west) to point 3 (east), a half circle over the north, turning
  // right; a job takes a half circle's turn from the curve before, left here.
  Source s;
  s.points = {pt(1, 5000, 4000), pt(2, 5000, 4100), pt(3, 5000, 4200), pt(4, 5100, 4100)};
  s.curves = {{2, 1, 3, true, "a"},    // point 3 about 2 to point 4: a quarter to the left
              {0, 1, 2, false, "b"}};  // the half circle to the right
  const convert::Imported r = convert::make_job(s, {}, "IN", kMaxPt);
  ASSERT_EQ(r.error, "");
  const std::vector<convert::StoredCurve> curves = convert::stored_curves(r.job);
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_TRUE(curves[0].curve.left);
  EXPECT_EQ(curves[1].pc, 3);
  EXPECT_EQ(curves[1].ec, 1);
  EXPECT_TRUE(curves[1].curve.left);  // from 3 round to 1 to the left: the arc over the north
}

// LandXML as another program writes it: a namespace prefix, metres, pntRefs and bare positions.
TEST(LandXmlRead, ReadsPointsLinesAndCurvesAsAnotherProgramWritesThem) {
  const std::string xml = R"(<?xml version="1.0"?>
<lx:LandXML xmlns:lx="http://www.landxml.org/schema/LandXML-1.1" version="1.1">
  <lx:Units><lx:Metric linearUnit="meter" areaUnit="squareMeter"/></lx:Units>
  <lx:CgPoints>
    <lx:CgPoint name="10" desc="IRON PIN">1000.5 2000.25 10.5</lx:CgPoint>
    <lx:CgPoint name="11" code="FENCE">1010 2000</lx:CgPoint>
    <lx:CgPoint name="A7">1010 2010</lx:CgPoint>
    <lx:CgPoint name="ref" pntRef="10"/>
  </lx:CgPoints>
  <lx:Alignments><lx:Alignment name="CL"><lx:CoordGeom>
    <lx:Line><lx:Start pntRef="10"/><lx:End pntRef="11"/></lx:Line>
    <lx:Line><lx:Start pntRef="11"/><lx:End>1010 2010</lx:End></lx:Line>
    <lx:Line><lx:Start>1020 2020</lx:Start><lx:End pntRef="10"/></lx:Line>
    <lx:Curve rot="cw"><lx:Start pntRef="11"/><lx:Center pntRef="A7"/><lx:End>1020 2010</lx:End></lx:Curve>
  </lx:CoordGeom></lx:Alignment></lx:Alignments>
</lx:LandXML>)";
  const convert::SourceRead read = convert::read_landxml(xml, "D.xml");
  ASSERT_EQ(read.error, "");
  const Source& s = read.source;
  EXPECT_EQ(s.unit, SourceUnit::Metre);
  ASSERT_EQ(s.points.size(), 5u);  // three CgPoints, two bare positions; the alias left out
  EXPECT_EQ(s.points[0].number, 10);
  EXPECT_EQ(s.points[0].description, "IRON PIN");
  EXPECT_EQ(s.points[0].elevation, 10.5);
  EXPECT_EQ(s.points[1].description, "FENCE");
  EXPECT_EQ(s.points[1].elevation, std::nullopt);
  EXPECT_EQ(s.points[2].number, std::nullopt);
  EXPECT_EQ(s.points[2].name, "A7");
  EXPECT_EQ(s.points[2].place, "line 7");
  // Lines that meet run on; the one that starts elsewhere is a run of its own. The bare
  // position 1010 2010 is the CgPoint standing there.
  ASSERT_EQ(s.lines.size(), 2u);
  EXPECT_EQ(s.lines[0].points, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(s.lines[1].points, (std::vector<int>{3, 0}));
  ASSERT_EQ(s.curves.size(), 1u);
  EXPECT_EQ(s.curves[0].pc, 1);
  EXPECT_EQ(s.curves[0].rp, 2);
  EXPECT_EQ(s.curves[0].ec, 4);
  EXPECT_EQ(s.curves[0].left, false);
}

TEST(LandXmlRead, BadInputIsRefusedNamingTheFileAndTheLine) {
  struct Case {
    const char* xml;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"", "F.xml: line 1: the XML does not read: No document element found"},
      {"<LandXML>\n<CgPoints>\n<CgPoint name='1'>1 2</CgPoint>\n",
       "F.xml: line 3: the XML does not read: Start-end tags mismatch"},
      {"<?xml version='1.0'?>\n<gpx/>", "F.xml: not a LandXML file (its root is <gpx>)"},
      {"<LandXML>\n<CgPoints>\n<CgPoint name='1'>1 north</CgPoint></CgPoints></LandXML>",
       "F.xml: line 3: CgPoint 1: wants \"northing easting\" or \"northing easting elevation\""},
      {"<LandXML><CgPoints>\n<CgPoint name='1'>1 2 3 4</CgPoint></CgPoints></LandXML>",
       "F.xml: line 2: CgPoint 1: wants \"northing easting\" or \"northing easting elevation\""},
      {"<LandXML><CgPoints><CgPoint name='1'>nan 2</CgPoint></CgPoints></LandXML>",
       "F.xml: line 1: CgPoint 1: wants \"northing easting\" or \"northing easting elevation\""},
      {"<LandXML><CoordGeom>\n\n<Line><Start>1 2</Start></Line></CoordGeom></LandXML>",
       "F.xml: line 3: <Line> has no <End>"},
      {"<LandXML><CoordGeom><Curve>\n<Start>1 2</Start><Center>x</Center></Curve></CoordGeom>"
       "</LandXML>",
       "F.xml: line 2: <Center> wants a pntRef or \"northing easting\""},
      {"<LandXML><Units><Imperial linearUnit='inch'/></Units>\n<CgPoints/></LandXML>",
       "F.xml: line 2: the linear unit \"inch\" is not one read here (meter, foot or "
       "USSurveyFoot)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(convert::read_landxml(c.xml, "F.xml").error, c.error);
}

TEST(LandXmlRead, FootIsTheInternationalFootExceptInThisSuitesOwnEarlierFiles) {
  const std::string other =
      "<LandXML><Units><Imperial linearUnit='foot'/></Units><Application name='CAD'/>"
      "<CgPoints><CgPoint name='1'>1 2</CgPoint></CgPoints></LandXML>";
  const std::string ours =
      "<LandXML><Units><Imperial linearUnit='foot'/></Units><Application name='QV-SURV'/>"
      "<CgPoints><CgPoint name='1'>1 2</CgPoint></CgPoints></LandXML>";
  const std::string survey =
      "<LandXML><Units><Imperial linearUnit='USSurveyFoot'/></Units>"
      "<CgPoints><CgPoint name='1'>1 2</CgPoint></CgPoints></LandXML>";
  EXPECT_EQ(convert::read_landxml(other, "F").source.unit, SourceUnit::InternationalFoot);
  EXPECT_EQ(convert::read_landxml(ours, "F").source.unit, SourceUnit::SurveyFoot);
  EXPECT_EQ(convert::read_landxml(survey, "F").source.unit, SourceUnit::SurveyFoot);
}

}  // namespace
}  // namespace qv::test
