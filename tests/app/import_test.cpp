// qv-surv --import started as a process on files other programs wrote (Python's csv, ezdxf,
// GDAL's own tools), and on hostile files: status 2, a message naming the file and the place,
// nothing written.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.hpp"
#include "core/coordfile_format.hpp"
#include "core/lines.hpp"
#include "folder_run.hpp"
#include "points.hpp"
#include "process.hpp"
#include "skip.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

class ImportFiles : public FolderRun {
 protected:
  // E N of a longitude and latitude in the EPSG system, by GDAL's own gdaltransform.
  std::pair<double, double> transformed(const std::string& lon_lat, int epsg) {
    const CommandRun r =
        run_command("echo " + quoted(lon_lat) +
                    " | gdaltransform -s_srs EPSG:4326 -t_srs EPSG:" + std::to_string(epsg));
    std::istringstream in(r.output);
    double e = 0, n = 0;
    in >> e >> n;
    EXPECT_EQ(r.status, 0) << r.output;
    return {e, n};
  }
};

TEST_F(ImportFiles, ACsvWithAHeaderFindsItsColumnsByName) {
  const CommandRun w = run_python_script("convert/write_sources.py",
                                         "csv " + quoted((dir_.path() / "pts.csv").string()));
  ASSERT_EQ(w.status, 0) << w.output;
  const ProcessRun r = run({"--import", "pts.csv", "JOB.QVC"});
  ASSERT_EQ(r.status, 0) << r.err;
  const core::Job job = job_of("JOB.QVC");
  EXPECT_DOUBLE_EQ(job.northing[101], 5000.5);
  EXPECT_DOUBLE_EQ(job.easting[101], 4000.125);
  EXPECT_FLOAT_EQ(job.elevation[101], 100.25f);
  EXPECT_EQ(job.description[101], "IP; FOUND");  // a comma ends a description in the file
  EXPECT_EQ(job.elevation[102], 0.0f);
  EXPECT_EQ(job.description[102], "Caf\x82");
  // CP1 names no number: the lowest free one, and the note says so.
  EXPECT_DOUBLE_EQ(job.northing[1], 5100);
  EXPECT_NE(r.err.find("qv-surv: pts.csv: 1 point took the next free number:\n"
                       "  CP1 (line 4) -> 1: not a number\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("qv-surv: pts.csv: states no unit; the numbers are taken as US survey "
                       "feet\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(
      r.err.find("qv-surv: pts.csv: 3 points, 0 line segments, 0 curves written to JOB.QVC\n"),
      std::string::npos)
      << r.err;
}

TEST_F(ImportFiles, ACsvWithoutAHeaderTakesPNEZDOrTheColumnsAskedFor) {
  write("pnezd.csv", "7,5000,4000,10.5,IP\n8,5100,4000,,\n");
  write("penzd.csv", "7;4000;5000;x;10.5;IP\n");
  ProcessRun r = run({"--import", "pnezd.csv", "A.QVC"});
  ASSERT_EQ(r.status, 0) << r.err;
  core::Job a = job_of("A.QVC");
  EXPECT_DOUBLE_EQ(a.northing[7], 5000);
  EXPECT_DOUBLE_EQ(a.easting[7], 4000);
  EXPECT_FLOAT_EQ(a.elevation[7], 10.5f);
  EXPECT_EQ(a.description[7], "IP");
  EXPECT_DOUBLE_EQ(a.northing[8], 5100);
  r = run({"--import", "penzd.csv", "B.QVC", "--columns", "P,E,N,-,Z,D"});
  ASSERT_EQ(r.status, 0) << r.err;
  core::Job b = job_of("B.QVC");
  EXPECT_DOUBLE_EQ(b.northing[7], 5000);
  EXPECT_DOUBLE_EQ(b.easting[7], 4000);
  EXPECT_FLOAT_EQ(b.elevation[7], 10.5f);
  EXPECT_EQ(b.description[7], "IP");
}

TEST_F(ImportFiles, ADxfGivesPointsNumberedByTheirTextsLinesAndArcs) {
  const CommandRun w = run_python_script("convert/write_sources.py",
                                         "dxf " + quoted((dir_.path() / "plan.dxf").string()));
  if (w.status == 77) QV_SKIP_WITHOUT_TOOL("ezdxf is not installed (python3-ezdxf)");
  ASSERT_EQ(w.status, 0) << w.output;
  const ProcessRun r = run({"--import", "plan.dxf", "PLAN.QVC"});
  ASSERT_EQ(r.status, 0) << r.err;
  const core::Job job = job_of("PLAN.QVC");
  EXPECT_DOUBLE_EQ(job.northing[1], 5000);
  EXPECT_DOUBLE_EQ(job.easting[1], 4000);
  EXPECT_FLOAT_EQ(job.elevation[1], 100.5f);
  EXPECT_DOUBLE_EQ(job.easting[2], 4100);
  // The point without a number text, then the arc's end where no point stood.
  EXPECT_DOUBLE_EQ(job.northing[3], 5100);
  EXPECT_DOUBLE_EQ(job.easting[3], 4100);
  EXPECT_NEAR(job.northing[4], 5100, 1e-9);
  EXPECT_NEAR(job.easting[4], 4000, 1e-9);
  EXPECT_EQ(core::line_segments(job), (std::vector<core::Segment>{{1, 2}, {1, 2}, {2, 3}}));
  // The arc about 1 between 2 and 4, whichever end it is run from.
  const std::vector<core::CurveRecord> curves = core::curve_records(job);
  ASSERT_EQ(curves.size(), 1u);
  EXPECT_TRUE(core::curve_matches(curves[0], 2, 1, 4));
  EXPECT_NE(r.err.find("qv-surv: plan.dxf: 1 text naming no point left out\n"), std::string::npos)
      << r.err;
}

TEST_F(ImportFiles, LatitudeAndLongitudeComeInOnlyThroughTheProjectedSystemNamed) {
  write("gnss.geojson",
        R"({"type":"FeatureCollection","features":[)"
        R"({"type":"Feature","properties":{"point":7,"elevation":12.5,"description":"GNSS"},)"
        R"("geometry":{"type":"Point","coordinates":[-122.0,37.5]}},)"
        R"({"type":"Feature","properties":{"point":8},)"
        R"("geometry":{"type":"Point","coordinates":[-122.001,37.501]}}]})");
  ProcessRun r = run({"--import", "gnss.geojson", "G.QVC"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "qv-surv: gnss.geojson: layer gnss: in the geographic system WGS 84 (latitude and "
            "longitude); --epsg N names the projected system to bring it into\n");
  EXPECT_FALSE(fs::exists(dir_.path() / "G.QVC"));

  // California zone 3 in US survey feet: no change of unit.
  r = run({"--import", "gnss.geojson", "G.QVC", "--epsg", "2227"});
  ASSERT_EQ(r.status, 0) << r.err;
  core::Job job = job_of("G.QVC");
  const auto [e, n] = transformed("-122.0 37.5", 2227);
  EXPECT_NEAR(job.northing[7], n, 1e-6);
  EXPECT_NEAR(job.easting[7], e, 1e-6);
  EXPECT_FLOAT_EQ(job.elevation[7], 12.5f);
  EXPECT_EQ(job.description[7], "GNSS");
  EXPECT_NE(r.err.find("qv-surv: gnss.geojson: transformed from WGS 84 to EPSG:2227 NAD83 / "
                       "California zone 3 (ftUS)\n"),
            std::string::npos)
      << r.err;

  // A shapefile in UTM zone 10N, in metres: to US survey feet, or kept as they are.
  const CommandRun w = run_command("cd " + quoted(dir_.path().string()) +
                                   " && ogr2ogr -t_srs EPSG:32610 utm.shp gnss.geojson");
  if (w.status == 127) QV_SKIP_WITHOUT_TOOL("ogr2ogr is not installed (gdal-bin)");
  ASSERT_EQ(w.status, 0) << w.output;
  const auto [ue, un] = transformed("-122.0 37.5", 32610);
  r = run({"--import", "utm.shp", "U.QVC"});
  ASSERT_EQ(r.status, 0) << r.err;
  job = job_of("U.QVC");
  EXPECT_NEAR(job.northing[7], un * 3937.0 / 1200.0, 1e-6);
  EXPECT_NEAR(job.easting[7], ue * 3937.0 / 1200.0, 1e-6);
  EXPECT_NE(r.err.find("qv-surv: utm.shp: converted from metres to US survey feet (x "
                       "3.28083333)\n"),
            std::string::npos)
      << r.err;
  r = run({"--import", "utm.shp", "K.QVC", "--keep-units"});
  ASSERT_EQ(r.status, 0) << r.err;
  job = job_of("K.QVC");
  EXPECT_NEAR(job.northing[7], un, 1e-6);
  EXPECT_NEAR(job.easting[7], ue, 1e-6);
}

TEST_F(ImportFiles, AnExistingJobIsTakenOnlyWithMergeOrReplaceAndKeptBesideIt) {
  core::Job old;
  place(old, 1, 1000, 2000, 10.0f, "OLD ONE");
  place(old, 2, 1100, 2000, 0.0f, "OLD TWO");
  old.lines[1] = 1, old.lines[2] = 2, old.lines[3] = -1;
  old.next_line = 4;
  const std::string before = core::coordinate_file_text(old);
  write("OLD.QVC", before);
  // Point 2 by its number; the unnamed one and the duplicate 2 take numbers OLD.QVC does not hold.
  write("new.csv", "P,N,E,Z\n2,5100,4100,12\n,5200,4200,\n2,5300,4300,\n");
  write("lines.xml",
        "<LandXML><CgPoints><CgPoint name='1'>7000 8000</CgPoint><CgPoint name='9'>7100 8000"
        "</CgPoint></CgPoints><CoordGeom><Line><Start pntRef='1'/><End pntRef='9'/></Line>"
        "</CoordGeom></LandXML>");

  ProcessRun r = run({"--import", "new.csv", "OLD.QVC"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err,
            "qv-surv: OLD.QVC is there already: --merge writes the imported points into it, "
            "--replace replaces it (either keeps it as a .BAK beside it)\n");
  EXPECT_EQ(read("OLD.QVC"), before);
  EXPECT_EQ(files(), 3u);

  r = run({"--import", "new.csv", "OLD.QVC", "--merge"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(read("OLD.BAK"), before);
  core::Job merged = job_of("OLD.QVC");
  EXPECT_DOUBLE_EQ(merged.northing[1], 1000);  // not in the file: as it was
  EXPECT_EQ(merged.description[1], "OLD ONE");
  EXPECT_DOUBLE_EQ(merged.northing[2], 5100);   // its position from the file
  EXPECT_EQ(merged.description[2], "OLD TWO");  // its description kept, as a merge keeps it
  EXPECT_DOUBLE_EQ(merged.northing[3], 5200);
  EXPECT_DOUBLE_EQ(merged.northing[4], 5300);
  EXPECT_EQ(core::line_segments(merged), (std::vector<core::Segment>{{1, 2}}));
  EXPECT_NE(r.err.find("qv-surv: new.csv: 3 points, 0 line segments, 0 curves merged into "
                       "OLD.QVC, the job that was there kept as "),
            std::string::npos)
      << r.err;

  // The lines of a merged file are not taken, and that is said.
  r = run({"--import", "lines.xml", "OLD.QVC", "--merge"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("qv-surv: a merge takes the points only: the lines and curves of "
                       "lines.xml are not in OLD.QVC\n"),
            std::string::npos)
      << r.err;
  merged = job_of("OLD.QVC");
  EXPECT_DOUBLE_EQ(merged.northing[1], 7000);
  EXPECT_DOUBLE_EQ(merged.northing[9], 7100);
  EXPECT_EQ(core::line_segments(merged), (std::vector<core::Segment>{{1, 2}}));

  r = run({"--import", "lines.xml", "OLD.QVC", "--replace"});
  ASSERT_EQ(r.status, 0) << r.err;
  const core::Job replaced = job_of("OLD.QVC");
  EXPECT_FALSE(replaced.stored(2));
  EXPECT_EQ(core::line_segments(replaced), (std::vector<core::Segment>{{1, 9}}));
  // Every job that was there is kept: the first one, the first merge and the second.
  EXPECT_TRUE(fs::exists(dir_.path() / "OLD.B01"));
  EXPECT_TRUE(fs::exists(dir_.path() / "OLD.B02"));
  EXPECT_EQ(files(), 6u);
}

// Every bad file: status 2, the file and the place named, and nothing written.
TEST_F(ImportFiles, HostileFilesAreRefusedNamingTheFileAndThePlace) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> extra;
    const char* message;  // the start of the standard error
  };
  std::string gpkg;
  {
    core::Job job;
    place(job, 1, 5000, 4000);
    write("whole.QVC", core::coordinate_file_text(job));
    ASSERT_EQ(run({"--export", "whole.QVC", "whole.gpkg"}).status, 0);
    gpkg = read("whole.gpkg");
    fs::remove(dir_.path() / "whole.QVC");
    fs::remove(dir_.path() / "whole.gpkg");
  }
  const std::vector<Case> cases = {
      {"text.csv",
       "P,N,E\n1,5000,4000\n2,north,4000\n",
       {},
       "qv-surv: text.csv: line 3: the northing \"north\" or the easting \"4000\" is not a "
       "number\n"},
      {"cols.csv",
       "name,where\nA,here\n",
       {},
       "qv-surv: cols.csv: line 1: no northing and easting columns"},
      {"elev.csv",
       "P,N,E,Z\n1,5000,4000,high\n",
       {},
       "qv-surv: elev.csv: line 2: the elevation \"high\" is not a number\n"},
      {"head.csv", "P,N,E,Z\n", {}, "qv-surv: head.csv: holds no point\n"},
      {"wide.csv",
       "1,5000,4000\n",
       {"--columns", "P,N,E,Z,D"},
       "qv-surv: wide.csv: --columns names 4 columns; the file has 3\n"},
      {"origin.csv",
       "1,0,0\n",
       {},
       "qv-surv: origin.csv: point 1 (line 1): at northing 0 and easting 0"},
      {"broken.geojson",
       "{\"type\":\"FeatureCollection\",\"features\":[{",
       {},
       "qv-surv: broken.geojson: not a file GDAL reads"},
      {"huge.geojson",
       R"({"type":"FeatureCollection","crs":{"type":"name","properties":{"name":)"
       R"("urn:ogc:def:crs:EPSG::2227"}},"features":[{"type":"Feature","properties":{},)"
       R"("geometry":{"type":"Point","coordinates":[1e999,5]}}]})",
       {},
       "qv-surv: huge.geojson: feature 1 of layer huge: its position is not a number\n"},
      {"lonlat.geojson",
       R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{},)"
       R"("geometry":{"type":"Point","coordinates":[-122,37]}}]})",
       {"--epsg", "4326"},
       "qv-surv: lonlat.geojson: layer lonlat: EPSG:4326 is not a projected system; a job "
       "holds northings and eastings\n"},
      {"cut.gpkg",
       gpkg.substr(0, gpkg.size() / 3),
       {},
       "qv-surv: cut.gpkg: not a file GDAL reads as GeoPackage, CSV, DXF, GeoJSON or a "
       "shapefile: "},
      {"empty.shp", "", {}, "qv-surv: empty.shp: not a file GDAL reads"},
      {"junk.dxf",
       "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nxx\n20\n\x01\x02\n",
       {},
       "qv-surv: junk.dxf: error at line 12 of junk.dxf\n"},
      {"none.gpx", "<gpx/>", {}, "qv-surv: unknown import format .gpx: none.gpx"},
  };
  for (const Case& c : cases) {
    write(c.name, c.bytes);
    std::vector<std::string> args = {"--import", c.name, "OUT.QVC"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.name << ": one line: " << r.err;
    EXPECT_FALSE(fs::exists(dir_.path() / "OUT.QVC")) << c.name;
    EXPECT_EQ(files(), 1u) << c.name << ": something written beside it";
    fs::remove(dir_.path() / c.name);
  }
}

}  // namespace
}  // namespace qv::test
