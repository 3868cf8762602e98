// The job as LandXML, read back by an independent XML parser (Python's xml.etree, run by
// tests/convert/read_landxml.py), which must find every point, line and curve in its place.
#include "convert/landxml.hpp"

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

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
  std::string tmpl = (fs::temp_directory_path() / "qv-landxml-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) {
    ADD_FAILURE() << "no temporary folder";
    return "";
  }
  const fs::path file = fs::path(tmpl) / "job.xml";
  std::ofstream(file, std::ios::binary) << text;
  const std::string script = std::string(QV_TESTS_DIR) + "/convert/read_landxml.py";
  const CommandRun r = run_command("'" + python + "' '" + script + "' '" + file.string() + "'");
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  EXPECT_EQ(r.status, 0) << r.output;
  return r.output;
}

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

  EXPECT_EQ(read_back(convert::landxml_text(job)),
            "ROOT 1.2\n"
            "UNITS Imperial foot squareFoot\n"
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
  EXPECT_EQ(read_back(convert::landxml_text(job)),
            "ROOT 1.2\n"
            "UNITS Imperial foot squareFoot\n"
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
  EXPECT_EQ(read_back(convert::landxml_text(job)),
            "ROOT 1.2\n"
            "UNITS Imperial foot squareFoot\n"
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
  const std::string text = convert::landxml_text(job);
  EXPECT_NE(text.find("<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\" "
                      "volumeUnit=\"cubicMeter\" temperatureUnit=\"celsius\" "
                      "pressureUnit=\"milliBars\" angularUnit=\"decimal degrees\" "
                      "directionUnit=\"decimal degrees\" />"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Imperial"), std::string::npos);
  EXPECT_EQ(read_back(text),
            "ROOT 1.2\n"
            "UNITS Metric meter squareMeter\n"
            "APPLICATION QV-SURV\n"
            "POINT 1 IP 5000.250 4000.500 100.500\n"
            "POINT 2 - 5100.000 4000.000\n"
            "FEATURE LINE 1\n"
            "LINE 1 2 5000.250 4000.500 5100.000 4000.000\n");
}

}  // namespace
}  // namespace qv::test
