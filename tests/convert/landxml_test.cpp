// The job as LandXML, read back by an independent XML parser (Python's xml.etree, run by
// tests/convert/read_landxml.py), which must find every point, line and curve in its place.
#include "convert/landxml.hpp"

#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "command.hpp"
#include "points.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The file as the independent parser reads it, one element a line; empty with a failure
// recorded when it cannot be read.
std::string read_back(const std::string& text) {
  const std::string python = QV_PYTHON3;
  if (python.empty() || python.find("NOTFOUND") != std::string::npos) {
    ADD_FAILURE() << "no python3 to read the LandXML file with";
    return "";
  }
  const TempFolder folder("qv-landxml");
  const fs::path file = folder.path() / "job.xml";
  std::ofstream(file, std::ios::binary) << text;
  const std::string script = std::string(QV_TESTS_DIR) + "/convert/read_landxml.py";
  const CommandRun r = run_command("'" + python + "' '" + script + "' '" + file.string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  return r.output;
}

// When the job changed, as the export takes it from the coordinate file.
convert::LandXmlOptions options(const std::string& changed, std::optional<int> epsg = {}) {
  convert::LandXmlOptions o;
  o.changed = changed;
  o.epsg = epsg;
  return o;
}
const char* const kChanged = "2019-04-05T06:07:08.000Z";

TEST(LandXml, AnIndependentParserFindsEveryPointLineAndCurve) {
  core::Job job(50);
  job.file_name = "SITE";
  place(job, 1, 5000, 4000, 100.5f, "IP");
  place(job, 2, 5100, 4000);
  place(job, 3, 5100, 4100, 0.0f, "FENCE & \"GATE\" <N>");
  place(job, 4, 5000, 4100, 101.25f);
  place(job, 5, 5000, 4200);
  place(job, 6, 4900, 4200);
  place(job, 7, 0, 4300.125);  // a point on the zero northing is still stored
  // Two runs, and a lone -1 between further runs that leaves no empty feature.
  const std::vector<std::int16_t> lines = {1, 2, 3, -1, -1, 5, 6, -1};
  for (std::size_t i = 0; i < lines.size(); ++i)
    job.lines[i + 1] = lines[i];
  job.next_line = static_cast<int>(lines.size()) + 1;
  // A quarter curve to the right about point 4, a deleted record, and a curve to the left.
  job.curve_pc[1] = 3, job.curve_rp[1] = 4, job.curve_ec[1] = 5;
  job.curve_pc[2] = -1, job.curve_rp[2] = -1, job.curve_ec[2] = -1;
  job.curve_pc[3] = 5, job.curve_rp[3] = 4, job.curve_ec[3] = 3;
  job.next_curve = 4;

  EXPECT_EQ(read_back(convert::landxml_text(job, options(kChanged))),
            "ROOT 1.2 2019-04-05 06:07:08\n"
            "UNITS Imperial USSurveyFoot squareFoot\n"
            "APPLICATION QV-SURV\n"
            "PROJECT SITE\n"
            "POINT 1 IP 5000.000 4000.000 100.500\n"
            "POINT 2 - 5100.000 4000.000\n"
            "POINT 3 FENCE & \"GATE\" <N> 5100.000 4100.000\n"
            "POINT 4 - 5000.000 4100.000 101.250\n"
            "POINT 5 - 5000.000 4200.000\n"
            "POINT 6 - 4900.000 4200.000\n"
            "POINT 7 - 0.000 4300.125\n"
            "FEATURE LINE 1\n"
            "LINE 1 2 5000.000 4000.000 5100.000 4000.000\n"
            "LINE 2 3 5100.000 4000.000 5100.000 4100.000\n"
            "FEATURE LINE 2\n"
            "LINE 5 6 5000.000 4200.000 4900.000 4200.000\n"
            "FEATURE CURVES\n"
            "CURVE cw 100.000 3 4 5 5100.000 4100.000 5000.000 4100.000 5000.000 4200.000\n"
            "CURVE ccw 100.000 5 4 3 5000.000 4200.000 5000.000 4100.000 5100.000 4100.000\n");
}

TEST(LandXml, ElevationsAreTheFiguresTheJobShows) {
  // As the point line and the coordinate file print them ("####.###", halves away from zero).
  struct Case {
    float elevation;
    const char* text;
  };
  const Case cases[] = {
      {102.1f, "102.100"},
      {-5.55f, "-5.550"},
      {1234.5678f, "1234.568"},
      {100.0625f, "100.063"},  // exactly halfway in binary: away from zero, as shown
  };
  core::Job job(10);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    place(job, i + 1, 10, 20, cases[i].elevation);
  const std::string xml = convert::landxml_text(job);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const std::string point = "<CgPoint name=\"" + std::to_string(i + 1) +
                              "\">10.00000000 20.00000000 " + cases[i].text + "</CgPoint>";
    EXPECT_NE(xml.find(point), std::string::npos) << point << "\n" << xml;
  }
}

TEST(LandXml, DescriptionsBeyondAsciiAreTheSameLettersInUtf8) {
  core::Job job(5);
  place(job, 1, 10, 20, 0.0f, std::string("CAF\x90 \x01", 6));  // CP437 E acute, a smiley
  EXPECT_EQ(read_back(convert::landxml_text(job, options(kChanged))),
            "ROOT 1.2 2019-04-05 06:07:08\n"
            "UNITS Imperial USSurveyFoot squareFoot\n"
            "APPLICATION QV-SURV\n"
            "POINT 1 CAF\u00c9 \u263a 10.000 20.000\n");
}

TEST(LandXml, LinesAndCurvesThroughPointsNotStoredAreLeftOut) {
  core::Job job(10);
  place(job, 1, 10, 20);
  place(job, 2, 30, 20);
  job.lines[1] = 1, job.lines[2] = 9, job.lines[3] = 2, job.lines[4] = 1;
  job.next_line = 5;
  job.curve_pc[1] = 1, job.curve_rp[1] = 8, job.curve_ec[1] = 2;
  job.next_curve = 2;
  EXPECT_EQ(read_back(convert::landxml_text(job, options(kChanged))),
            "ROOT 1.2 2019-04-05 06:07:08\n"
            "UNITS Imperial USSurveyFoot squareFoot\n"
            "APPLICATION QV-SURV\n"
            "POINT 1 - 10.000 20.000\n"
            "POINT 2 - 30.000 20.000\n"
            "FEATURE LINE 1\n"
            "LINE 2 1 30.000 20.000 10.000 20.000\n");
}

// A job in metres says so in its Units; the coordinates are the job's numbers as they stand.
TEST(LandXml, AJobInMetresDeclaresMetricUnitsAndKeepsItsNumbers) {
  core::Job job(10);
  job.unit = core::Unit::Metre;
  place(job, 1, 5000.25, 4000.5, 100.5f, "IP");
  place(job, 2, 5100, 4000);
  job.lines[1] = 1, job.lines[2] = 2;
  job.next_line = 3;
  const std::string text = convert::landxml_text(job, options(kChanged));
  EXPECT_NE(text.find("<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" "
                      "volumeUnit=\"cubicMeter\" temperatureUnit=\"celsius\" "
                      "pressureUnit=\"milliBars\" angularUnit=\"decimal degrees\" "
                      "directionUnit=\"decimal degrees\" />"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Imperial"), std::string::npos);
  EXPECT_EQ(read_back(text),
            "ROOT 1.2 2019-04-05 06:07:08\n"
            "UNITS Metric meter squareMeter\n"
            "APPLICATION QV-SURV\n"
            "POINT 1 IP 5000.250 4000.500 100.500\n"
            "POINT 2 - 5100.000 4000.000\n"
            "FEATURE LINE 1\n"
            "LINE 1 2 5000.250 4000.500 5100.000 4000.000\n");
}

// What the LandXML 1.2 schema requires of each element this writer uses, from the schema's
// documentation: the parent it stands in, the attributes it must carry (with the values their
// enumerations allow; none listed: any text of the type's form), the children it must hold,
// and whether its text is a point ("northing easting [elevation]"). An element not in the table
// is not one the writer may write.
struct Required {
  std::vector<std::string> parents;
  std::map<std::string, std::set<std::string>> attributes;
  std::vector<std::vector<std::string>> children;  // each: one of these at least
  bool point_text = false;
};

const std::set<std::string> kAngular = {"radians", "grads", "decimal degrees", "decimal dd.mm.ss"};

const std::map<std::string, Required>& schema() {
  static const std::map<std::string, Required> table = {
      {"LandXML", {{""}, {{"version", {"1.2"}}, {"date", {}}, {"time", {}}}, {{"Units"}}}},
      {"Units", {{"LandXML"}, {}, {{"Metric", "Imperial"}}}},
      {"Imperial",
       {{"Units"},
        {{"areaUnit", {"squareFoot", "squareInch", "acre", "squareMiles"}},
         {"linearUnit", {"USSurveyFoot", "InternationalFoot", "inch", "mile"}},
         {"volumeUnit", {"cubicFeet", "cubicInch", "cubicYard", "acreFeet"}},
         {"temperatureUnit", {"fahrenheit", "kelvin"}},
         {"pressureUnit", {"inHG", "inchHG"}}},
        {}}},
      {"Metric",
       {{"Units"},
        {{"areaUnit", {"hectare", "squareMeter", "squareMillimeter", "squareCentimeter"}},
         {"linearUnit", {"millimeter", "centimeter", "meter", "kilometer"}},
         {"volumeUnit", {"cubicMeter", "liter", "hectareMeter"}},
         {"temperatureUnit", {"celsius", "kelvin"}},
         {"pressureUnit", {"HPA", "milliBars", "mmHG", "millimeterHG"}}},
        {}}},
      {"CoordinateSystem", {{"LandXML"}, {}, {}}},
      {"Application", {{"LandXML"}, {{"name", {}}}, {}}},
      {"Project", {{"LandXML"}, {{"name", {}}}, {}}},
      {"CgPoints", {{"LandXML"}, {}, {{"CgPoint"}}}},
      {"CgPoint", {{"CgPoints"}, {{"name", {}}}, {}, true}},
      {"PlanFeatures", {{"LandXML"}, {}, {{"PlanFeature"}}}},
      {"PlanFeature", {{"PlanFeatures"}, {{"name", {}}}, {{"CoordGeom"}}}},
      {"CoordGeom", {{"PlanFeature"}, {}, {{"Line", "Curve"}}}},
      {"Line", {{"CoordGeom"}, {}, {{"Start"}, {"End"}}}},
      {"Curve", {{"CoordGeom"}, {{"rot", {"cw", "ccw"}}}, {{"Start"}, {"Center"}, {"End"}}}},
      {"Start", {{"Line", "Curve"}, {}, {}, true}},
      {"Center", {{"Curve"}, {}, {}, true}},
      {"End", {{"Line", "Curve"}, {}, {}, true}},
  };
  return table;
}

bool is_point_text(const std::string& text) {
  std::istringstream in(text);
  std::vector<double> values;
  double v = 0.0;
  while (in >> v)
    values.push_back(v);
  return in.eof() && (values.size() == 2 || values.size() == 3);
}

// Every way the document falls short of the table, one a line.
std::string schema_faults(const std::string& text) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_string(text.c_str());
  if (!parsed) return std::string("not well-formed: ") + parsed.description() + "\n";
  std::string faults;
  const std::regex date("[0-9]{4}-(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])");
  const std::regex time("([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]");
  const std::set<std::string> optional_angular = {"angularUnit", "directionUnit"};
  auto check = [&](auto&& self, pugi::xml_node node, const std::string& parent) -> void {
    const std::string name = node.name();
    const auto rule = schema().find(name);
    if (rule == schema().end()) {
      faults += name + ": not an element the writer may write\n";
      return;
    }
    const Required& r = rule->second;
    if (std::find(r.parents.begin(), r.parents.end(), parent) == r.parents.end())
      faults += name + ": inside " + parent + "\n";
    for (const auto& [attribute, allowed] : r.attributes) {
      const pugi::xml_attribute a = node.attribute(attribute.c_str());
      if (!a)
        faults += name + ": no " + attribute + "\n";
      else if (!allowed.empty() && allowed.count(a.value()) == 0)
        faults += name + ": " + attribute + "=\"" + a.value() + "\" is not in its enumeration\n";
    }
    for (const std::string& attribute : optional_angular) {
      const pugi::xml_attribute a = node.attribute(attribute.c_str());
      if (a && kAngular.count(a.value()) == 0)
        faults += name + ": " + attribute + "=\"" + a.value() + "\" is not an angular unit\n";
    }
    if (name == "LandXML") {
      if (!std::regex_match(node.attribute("date").value(), date))
        faults += std::string("LandXML: date \"") + node.attribute("date").value() +
                  "\" is not an xs:date\n";
      if (!std::regex_match(node.attribute("time").value(), time))
        faults += std::string("LandXML: time \"") + node.attribute("time").value() +
                  "\" is not an xs:time\n";
      if (std::string(node.attribute("xmlns").value()) !=
          "http://www.landxml.org/schema/LandXML-1.2")
        faults += "LandXML: not in the LandXML 1.2 namespace\n";
    }
    if (name == "CoordinateSystem" && node.attribute("epsgCode") &&
        !std::regex_match(node.attribute("epsgCode").value(), std::regex("[0-9]+")))
      faults += "CoordinateSystem: epsgCode is not a number\n";
    for (const std::vector<std::string>& one_of : r.children) {
      bool found = false;
      for (const std::string& child : one_of)
        found = found || node.child(child.c_str());
      if (!found) faults += name + ": no " + one_of.front() + "\n";
    }
    if (r.point_text && !is_point_text(node.text().get()))
      faults += name + ": \"" + node.text().get() + "\" is not a point\n";
    for (pugi::xml_node child : node.children())
      if (child.type() == pugi::node_element) self(self, child, name);
  };
  for (pugi::xml_node top : doc.children())
    if (top.type() == pugi::node_element) check(check, top, "");
  return faults;
}

TEST(LandXml, EveryElementCarriesWhatTheSchemaRequires) {
  core::Job full(20);
  full.file_name = "SITE";
  place(full, 1, 5000, 4000, 100.5f, "IP");
  place(full, 2, 5100, 4000);
  place(full, 3, 5100, 4100, 0.0f, "CAF\x90");
  place(full, 4, 5000, 4100, 101.25f);
  place(full, 5, 5000, 4200);
  const std::vector<std::int16_t> lines = {1, 2, 3, -1, 4, 5};
  for (std::size_t i = 0; i < lines.size(); ++i)
    full.lines[i + 1] = lines[i];
  full.next_line = static_cast<int>(lines.size()) + 1;
  full.curve_pc[1] = 3, full.curve_rp[1] = 4, full.curve_ec[1] = 5;
  full.next_curve = 2;
  core::Job metric = full;
  metric.unit = core::Unit::Metre;
  core::Job points_only(5);
  place(points_only, 1, 10, 20);
  const core::Job empty(5);

  struct Case {
    const char* what;
    const core::Job& job;
    convert::LandXmlOptions options;
  };
  const Case cases[] = {
      {"a job in feet", full, options("2026-12-31T23:59:58.000Z")},
      {"a job in feet in EPSG:2227", full, options("2027-01-05T01:02:03.000Z", 2227)},
      {"a job in metres", metric, options("2026-02-28T00:00:00.000Z")},
      {"a job in metres in EPSG:32633", metric, options("2026-02-28T12:00:00Z", 32633)},
      {"points and no lines", points_only, options("2026-06-01T10:20:30.000Z")},
      {"an empty job", empty, options("2026-06-01T10:20:30.000Z")},
      {"a job changed at an unknown time", points_only, options("")},
      // A time not in its form is no date to copy: the file is dated now.
      {"a change time of single digits", points_only, options("2019-4-5T6:7:8")},
      {"a change time in month 13", points_only, options("2019-13-05T06:07:08Z")},
  };
  for (const Case& c : cases) {
    const std::string text = convert::landxml_text(c.job, c.options);
    EXPECT_EQ(schema_faults(text), "") << c.what << "\n" << text;
  }
}

// The root's date and time are when the job last changed, so the same job gives the same file.
TEST(LandXml, TheRootCarriesTheDateAndTimeTheJobLastChanged) {
  core::Job job(5);
  place(job, 1, 10, 20);
  const convert::LandXmlOptions stamp = options("2019-04-05T06:07:08.000Z");
  const std::string text = convert::landxml_text(job, stamp);
  EXPECT_NE(text.find("<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" "
                      "version=\"1.2\" date=\"2019-04-05\" time=\"06:07:08\">"),
            std::string::npos)
      << text;
  EXPECT_EQ(convert::landxml_text(job, stamp), text);
}

// A job in US survey feet says so in the unit the GeoPackage names (Foot_US), not a bare foot.
TEST(LandXml, AJobInFeetIsInUsSurveyFeet) {
  core::Job job(5);
  place(job, 1, 10, 20);
  const std::string text = convert::landxml_text(job, options("2019-04-05T06:07:08Z"));
  EXPECT_NE(text.find("<Imperial areaUnit=\"squareFoot\" linearUnit=\"USSurveyFoot\" "
                      "volumeUnit=\"cubicFeet\" temperatureUnit=\"fahrenheit\" "
                      "pressureUnit=\"inHG\" angularUnit=\"decimal degrees\" "
                      "directionUnit=\"decimal degrees\" />"),
            std::string::npos)
      << text;
}

// The coordinate system asked for is named by its EPSG code and GDAL's name for it.
TEST(LandXml, AnEpsgCodeIsTheCoordinateSystemElement) {
  core::Job job(5);
  place(job, 1, 10, 20);
  struct Case {
    int code;
    core::Unit unit;
    const char* element;
  };
  const Case cases[] = {
      {2227, core::Unit::Feet,
       "<CoordinateSystem epsgCode=\"2227\" name=\"NAD83 / California zone 3 (ftUS)\" />"},
      {32633, core::Unit::Metre,
       "<CoordinateSystem epsgCode=\"32633\" name=\"WGS 84 / UTM zone 33N\" />"},
  };
  for (const Case& c : cases) {
    job.unit = c.unit;
    const std::string with =
        convert::landxml_text(job, {.changed = "2019-04-05T06:07:08Z", .epsg = c.code});
    EXPECT_NE(with.find(c.element), std::string::npos) << with;
  }
  EXPECT_EQ(convert::landxml_text(job, options("2019-04-05T06:07:08Z")).find("CoordinateSystem"),
            std::string::npos);
}

}  // namespace
}  // namespace qv::test
