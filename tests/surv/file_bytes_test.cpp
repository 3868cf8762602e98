// The files of a job of edge values, byte for byte as the writers made them before they were
// made fast (tests/data/file_bytes).
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/coordfile_format.hpp"
#include "edge_job.hpp"
#include "surv/cadfile.hpp"
#include "surv/exchange_format.hpp"

namespace qv::surv {
namespace {

std::string kept(const std::string& name) {
  std::ifstream f(std::string(QV_TESTS_DIR) + "/data/file_bytes/" + name, std::ios::binary);
  EXPECT_TRUE(f) << name;
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// The first line where two texts part, for a readable failure.
std::string first_difference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i])
    ++i;
  const std::size_t start = a.rfind('\n', i == 0 ? 0 : i - 1);
  const std::size_t from = start == std::string::npos ? 0 : start + 1;
  return "at byte " + std::to_string(i) + ": \"" + a.substr(from, i - from + 20) + "\" / \"" +
         b.substr(from, i - from + 20) + "\"";
}

class FileBytes : public ::testing::Test {
 protected:
  void expect_same(const std::string& written, const std::string& name) {
    const std::string expected = kept(name);
    EXPECT_EQ(written.size(), expected.size()) << name;
    EXPECT_TRUE(written == expected) << name << " " << first_difference(written, expected);
  }
  const core::Job job = test::edge_job();
};

TEST_F(FileBytes, CoordinateFile) {
  expect_same(core::coordinate_file_text(job), "EDGE.QVC");
}

TEST_F(FileBytes, DxfWithPointsLinesAndTag) {
  expect_same(dxf_text(job, {true, 12, true, "-EDGE"}), "EDGE.DXF");
}

TEST_F(FileBytes, DxfWithPointsOnlyAndATagToClean) {
  expect_same(dxf_text(job, {true, 1.25, false, "/ X"}), "EDGE2.DXF");
}

TEST_F(FileBytes, ExportFile) {
  expect_same(export_text(job), "EDGE.CSV");
}

TEST_F(FileBytes, BatchFile) {
  expect_same(gcad_text(job, "12"), "EDGE.TXT");
}

// The load reads every number of the kept file as the C library reads its text.
TEST_F(FileBytes, CoordinateFileReadsEveryNumberAsWritten) {
  const std::string text = kept("EDGE.QVC");
  const core::CoordRecords records =
      core::parse_coordinate_file(text, job.maxpt, core::ReadMode::Load);
  EXPECT_EQ(records.skipped, 0);
  std::istringstream lines(text);
  std::string line;
  std::size_t points = 0, extras = 0;
  for (bool in_points = true; std::getline(lines, line);) {
    if (line == "0 0 0\r") in_points = false;
    if (line == "0 -1 0\r") break;
    std::istringstream fields(line);
    std::string p, a, b;
    fields >> p >> a >> b;
    if (p == "0") continue;
    if (in_points) {
      ASSERT_LT(points, records.points.size());
      const auto& r = records.points[points++];
      EXPECT_EQ(r.p, std::stoi(p));
      EXPECT_EQ(r.northing, std::strtod(a.c_str(), nullptr)) << line;
      EXPECT_EQ(r.easting, std::strtod(b.c_str(), nullptr)) << line;
    } else {
      ASSERT_LT(extras, records.extras.size());
      const auto& r = records.extras[extras++];
      EXPECT_EQ(r.p, std::stoi(p));
      EXPECT_EQ(r.elevation, static_cast<float>(std::strtod(a.c_str(), nullptr))) << line;
    }
  }
  EXPECT_EQ(points, records.points.size());
  EXPECT_EQ(extras, records.extras.size());
  EXPECT_GT(points, 80u);
}

}  // namespace
}  // namespace qv::surv
