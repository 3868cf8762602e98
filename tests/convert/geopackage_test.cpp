// The job as a GeoPackage, read back by GDAL's own reader (the Python bindings, run by
// tests/convert/read_gpkg.py): every point, line and curve in its place, in the system asked.
#include "convert/geopackage.hpp"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "platform/devices.hpp"
#include "platform/headless.hpp"
#include "points.hpp"
#include "skip.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class GeoPackage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.path().empty());
    place(job_, 1, 5000, 4000, 100.5f, "IP");
    place(job_, 2, 5100, 4000);
    place(job_, 3, 5100, 4100, 0.0f, "CAF\x90 & \"GATE\"");  // CP437 E acute
    place(job_, 4, 5000, 4100, 101.25f);
    place(job_, 5, 5000, 4200);
    place(job_, 6, 4900, 4200);
    // One run broken by point 9, which is not stored, and a second run.
    const std::vector<std::int16_t> lines = {1, 2, 3, 9, 4, 5, 6, -1, -1, 6, 1, -1};
    for (std::size_t i = 0; i < lines.size(); ++i)
      job_.lines[i + 1] = lines[i];
    job_.next_line = static_cast<int>(lines.size()) + 1;
    // A quarter curve to the right about point 4, a deleted record, a curve to the left.
    job_.curve_pc[1] = 3, job_.curve_rp[1] = 4, job_.curve_ec[1] = 5;
    job_.curve_pc[2] = -1, job_.curve_rp[2] = -1, job_.curve_ec[2] = -1;
    job_.curve_pc[3] = 5, job_.curve_rp[3] = 4, job_.curve_ec[3] = 3;
    job_.next_curve = 4;
  }

  // What GDAL reads from the file; skips the test when the bindings are not installed.
  std::string read_back(const fs::path& file) {
    const CommandRun r = run_python_script("convert/read_gpkg.py", quoted(file.string()));
    if (r.status == 77) skipped_ = true;
    EXPECT_TRUE(r.status == 0 || r.status == 77) << r.output;
    return r.output;
  }

  TempFolder folder_;
  platform::HostFileSystem files_;
  core::Job job_{50};
  bool skipped_ = false;
};

TEST_F(GeoPackage, GdalFindsEveryPointLineAndCurveInTheLocalGrid) {
  const fs::path file = folder_.path() / "site.gpkg";
  ASSERT_EQ(convert::write_geopackage(job_, file.string(), std::nullopt, files_), "");
  const std::string got = read_back(file);
  if (skipped_) QV_SKIP_WITHOUT_TOOL(got);
  const std::string local =
      "SRS LOCAL QV-SURV local grid (US survey feet) Foot_US 0.304800609601\n";
  EXPECT_EQ(got, "LAYER points Point 6\n" + local +
                     "POINT 1 1 100.500 IP 4000.000 5000.000\n"
                     "POINT 2 2 - - 4000.000 5100.000\n"
                     "POINT 3 3 - CAF\u00c9 & \"GATE\" 4100.000 5100.000\n"
                     "POINT 4 4 101.250 - 4100.000 5000.000\n"
                     "POINT 5 5 - - 4200.000 5000.000\n"
                     "POINT 6 6 - - 4200.000 4900.000\n"
                     "LAYER lines Line String 3\n" +
                     local +
                     "LINE 1 4000.000 5000.000 4000.000 5100.000 4100.000 5100.000\n"
                     "LINE 1 4100.000 5000.000 4200.000 5000.000 4200.000 4900.000\n"
                     "LINE 2 4200.000 4900.000 4000.000 5000.000\n"
                     "LAYER curves Circular String 2\n" +
                     local +
                     "CURVE 1 100.000 cw CIRCULARSTRING 4100.000 5100.000 4170.711 5070.711 "
                     "4200.000 5000.000\n"
                     "CURVE 3 100.000 ccw CIRCULARSTRING 4200.000 5000.000 4170.711 5070.711 "
                     "4100.000 5100.000\n");
  EXPECT_FALSE(fs::exists(folder_.path() / "site.gpkg.part.gpkg"));
}

TEST_F(GeoPackage, AnEpsgCodeInFeetIsTheSystemOfEveryLayerAndMovesNothing) {
  const fs::path file = folder_.path() / "site.gpkg";
  ASSERT_EQ(convert::write_geopackage(job_, file.string(), 2227, files_),
            "");  // California 3, ftUS
  const std::string got = read_back(file);
  if (skipped_) QV_SKIP_WITHOUT_TOOL(got);
  EXPECT_NE(
      got.find("LAYER points Point 6\nSRS EPSG:2227\nPOINT 1 1 100.500 IP 4000.000 5000.000\n"),
      std::string::npos)
      << got;
  EXPECT_NE(got.find("LAYER lines Line String 3\nSRS EPSG:2227\n"), std::string::npos) << got;
  EXPECT_NE(got.find("LAYER curves Circular String 2\nSRS EPSG:2227\n"), std::string::npos) << got;
}

TEST_F(GeoPackage, AnEmptyJobIsThreeEmptyLayers) {
  const fs::path file = folder_.path() / "empty.gpkg";
  ASSERT_EQ(convert::write_geopackage(core::Job(10), file.string(), std::nullopt, files_), "");
  const std::string got = read_back(file);
  if (skipped_) QV_SKIP_WITHOUT_TOOL(got);
  EXPECT_NE(got.find("LAYER points Point 0\n"), std::string::npos) << got;
  EXPECT_NE(got.find("LAYER lines Line String 0\n"), std::string::npos) << got;
  EXPECT_NE(got.find("LAYER curves Circular String 0\n"), std::string::npos) << got;
}

TEST_F(GeoPackage, ElevationsAreTheFiguresTheJobShows) {
  // The single-precision elevation as the point line and the coordinate file print it
  // ("####.###", halves away from zero), not the binary value held: 102.1f is 102.099998474.
  struct Case {
    float elevation;
    const char* held;  // as Python reads the double back
  };
  const Case cases[] = {
      {102.1f, "102.1"},       {0.3f, "0.3"},
      {-5.55f, "-5.55"},       {1234.5678f, "1234.568"},  // 1234.56774902
      {100.0625f, "100.063"},  // exactly halfway in binary: away from zero, as shown
      {9999.999f, "9999.999"},
  };
  core::Job job(10);
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
    place(job, i + 1, 5000 + i, 4000, cases[i].elevation);
  const fs::path file = folder_.path() / "elev.gpkg";
  ASSERT_EQ(convert::write_geopackage(job, file.string(), std::nullopt, files_), "");
  const CommandRun r =
      run_python_script("convert/read_gpkg.py", quoted(file.string()) + " --exact");
  if (r.status == 77) QV_SKIP_WITHOUT_TOOL(r.output);
  ASSERT_EQ(r.status, 0) << r.output;
  for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
    const std::string line = "POINT " + std::to_string(i + 1) + " " + std::to_string(i + 1) + " " +
                             cases[i].held + " - 4000.000 " + std::to_string(5000 + i) + ".000\n";
    EXPECT_NE(r.output.find(line), std::string::npos) << line << r.output;
  }
}

TEST(GeoPackageSystem, OnlyProjectedSystemsInFeetPlaceTheJob) {
  struct Case {
    int code;
    std::string says;
  };
  const Case cases[] = {
      {2227, ""},  // US survey feet
      {2263, ""},  // New York Long Island, US survey feet
      {2252, ""},  // Michigan Central, international feet
      {32633, "EPSG:32633 is in metre; the job's coordinates are in feet"},
      {4326, "EPSG:4326 is not a projected system; the job holds northings and eastings in feet"},
      {99999, "EPSG:99999 is not a coordinate system GDAL knows"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(convert::epsg_refusal(c.code), c.says) << c.code;
}

// A job in metres is placed by a projected system in metres, or a local grid in metres; a
// system in feet would move every point by a factor of 0.3048, so it is refused.
TEST(GeoPackageSystem, InAJobInMetresOnlyProjectedSystemsInMetresPlaceIt) {
  struct Case {
    int code;
    std::string says;
  };
  const Case cases[] = {
      {32633, ""},  // WGS 84 / UTM zone 33N
      {25832, ""},  // ETRS89 / UTM zone 32N
      {2227, "EPSG:2227 is in US survey foot; the job's coordinates are in metres"},
      {2252, "EPSG:2252 is in foot; the job's coordinates are in metres"},
      {4326, "EPSG:4326 is not a projected system; the job holds northings and eastings in metres"},
      {99999, "EPSG:99999 is not a coordinate system GDAL knows"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(convert::epsg_refusal(c.code, core::Unit::Metre), c.says) << c.code;
}

TEST_F(GeoPackage, AJobInMetresIsInALocalGridInMetresOrTheSystemAsked) {
  job_.unit = core::Unit::Metre;
  const fs::path local = folder_.path() / "local.gpkg";
  ASSERT_EQ(convert::write_geopackage(job_, local.string(), std::nullopt, files_), "");
  const fs::path utm = folder_.path() / "utm.gpkg";
  ASSERT_EQ(convert::write_geopackage(job_, utm.string(), 32633, files_), "");
  const fs::path feet = folder_.path() / "feet.gpkg";
  EXPECT_EQ(convert::write_geopackage(job_, feet.string(), 2227, files_),
            "EPSG:2227 is in US survey foot; the job's coordinates are in metres");
  EXPECT_FALSE(fs::exists(feet));
  const std::string got_local = read_back(local);
  if (skipped_) QV_SKIP_WITHOUT_TOOL(got_local);
  EXPECT_NE(got_local.find("LAYER points Point 6\n"
                           "SRS LOCAL QV-SURV local grid (metres) Meter 1.000000000000\n"
                           "POINT 1 1 100.500 IP 4000.000 5000.000\n"),
            std::string::npos)
      << got_local;
  const std::string got_utm = read_back(utm);
  EXPECT_NE(got_utm.find(
                "LAYER points Point 6\nSRS EPSG:32633\nPOINT 1 1 100.500 IP 4000.000 5000.000\n"),
            std::string::npos)
      << got_utm;
  EXPECT_NE(got_utm.find("LAYER curves Circular String 2\nSRS EPSG:32633\n"), std::string::npos)
      << got_utm;
}

TEST_F(GeoPackage, AHalfCircleBulgesToTheSideItsDirectionTells) {
  core::Job job(10);
  place(job, 1, 5100, 4100);
  place(job, 2, 5000, 4100);
  place(job, 3, 4900, 4100);
  // Radials opposite: the direction is the previous curve's, to the right for the first.
  job.curve_pc[1] = 1, job.curve_rp[1] = 2, job.curve_ec[1] = 3;
  job.next_curve = 2;
  const fs::path file = folder_.path() / "half.gpkg";
  ASSERT_EQ(convert::write_geopackage(job, file.string(), std::nullopt, files_), "");
  const std::string got = read_back(file);
  if (skipped_) QV_SKIP_WITHOUT_TOOL(got);
  EXPECT_NE(got.find("CURVE 1 100.000 cw CIRCULARSTRING 4100.000 5100.000 4200.000 5000.000 "
                     "4100.000 4900.000\n"),
            std::string::npos)
      << got;
}

TEST_F(GeoPackage, AFailedWriteLeavesNothing) {
  // A disk that refuses the write, a folder that is not there, a system that cannot place the
  // job: nothing is written.
  platform::MemoryFileSystem full;
  full.fail_writes = core::FileError::DiskFull;
  const std::string error = convert::write_geopackage(job_, "site.gpkg", std::nullopt, full);
  EXPECT_EQ(error.rfind("cannot write site.gpkg: ", 0), 0u) << error;
  EXPECT_TRUE(full.files.empty());
  const fs::path lost = folder_.path() / "no" / "site.gpkg";
  EXPECT_EQ(convert::write_geopackage(job_, lost.string(), std::nullopt, files_),
            "cannot write " + lost.string() + ": No such file or directory");
  const fs::path file = folder_.path() / "site.gpkg";
  EXPECT_EQ(convert::write_geopackage(job_, file.string(), 4326, files_),
            "EPSG:4326 is not a projected system; the job holds northings and eastings in feet");
  EXPECT_TRUE(fs::is_empty(folder_.path()));
}

TEST(GeoPackageBytes, TheFileIsAGeoPackageMadeInMemory) {
  const convert::GeoPackageResult r = convert::geopackage_of(core::Job(10), std::nullopt);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
  // The application id of a GeoPackage, "GPKG", at byte 68.
  EXPECT_EQ(r.bytes.substr(68, 4), "GPKG");
}

TEST_F(GeoPackage, TheLayersChangedWhenTheJobDidSoTheSameJobIsTheSameFile) {
  const std::string when = "2019-04-05T06:07:08.000Z";
  const convert::GeoPackageResult a = convert::geopackage_of(job_, std::nullopt, when);
  ASSERT_EQ(a.error, "");
  EXPECT_NE(a.bytes.find(when), std::string::npos);
  EXPECT_EQ(convert::geopackage_of(job_, std::nullopt, when).bytes, a.bytes);
  // Unset again after the call: without a time the layers changed now.
  EXPECT_EQ(convert::geopackage_of(job_, std::nullopt).bytes.find(when), std::string::npos);
}

}  // namespace
}  // namespace qv::test
