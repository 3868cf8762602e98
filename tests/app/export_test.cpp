// qv-surv --export started as a process: a coordinate file's job written as LandXML, and every
// file it cannot read or write refused with status 2, a message and nothing written.
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "convert/landxml.hpp"
#include "core/coordfile_format.hpp"
#include "points.hpp"
#include "process.hpp"
#include "session.hpp"
#include "skip.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The formats an unknown extension is told, as the message ends.
const std::string kFormats =
    "(.xml writes LandXML, .gpkg a GeoPackage, .geojson GeoJSON, .csv a spreadsheet CSV, .dxf a "
    "DXF drawing)\n";

class ExportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    place(job_, 1, 5000, 4000, 100.5f, "IP");
    place(job_, 2, 5100, 4000);
    place(job_, 3, 5100, 4100, 0.0f, "CORNER");
    job_.lines[1] = 1, job_.lines[2] = 2, job_.lines[3] = 3, job_.lines[4] = -1;
    job_.next_line = 5;
    job_.curve_pc[1] = 1, job_.curve_rp[1] = 2, job_.curve_ec[1] = 3;
    job_.next_curve = 2;
    write("SITE.QVC", core::coordinate_file_text(job_));
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ProcessRun run(std::vector<std::string> args) {
    return run_qv_surv({.args = std::move(args), .on_terminal = false, .dir = root_.string()});
  }
  // When SITE.QVC last changed, as the export gives it to the LandXML writer.
  std::string changed() const {
    const CommandRun r =
        run_command("date -u -r " + quoted((root_ / "SITE.QVC").string()) + " +%FT%T.000Z");
    return r.output.substr(0, r.output.find('\n'));
  }
  std::size_t files() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_), {}));
  }

  const TempFolder folder_{"qv-export"};
  const fs::path root_ = folder_.path();
  core::Job job_;
};

TEST_F(ExportFiles, TheJobOfTheCoordinateFileIsWrittenAsLandXml) {
  write("site.xml", "an older export\n");
  const ProcessRun r = run({"--export", "SITE.QVC", "site.xml"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.terminal, "");
  job_.file_name = "SITE";
  EXPECT_EQ(read(root_ / "site.xml"), convert::landxml_text(job_, {changed(), std::nullopt}));
  EXPECT_EQ(files(), 2u);  // the coordinate file and the export, no temporary left
}

TEST_F(ExportFiles, AnExtensionInCapitalsIsTheSameFormat) {
  const ProcessRun r = run({"--export", "SITE.QVC", "SITE.XML"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read(root_ / "SITE.XML").find("<CgPoint name=\"3\" desc=\"CORNER\">"),
            std::string::npos);
}

TEST_F(ExportFiles, RecordsSkippedAreToldAndTheRestExported) {
  write("TORN.QVC", " 1 5000.0 4000.0\r\n 2 5100.0 x\r\n0 0 0\r\n0 -1 0\r\n-999\r\n");
  const ProcessRun r = run({"--export", "TORN.QVC", "torn.xml"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "qv-surv: TORN.QVC: 1 records skipped, the first on line 2\n");
  const std::string xml = read(root_ / "torn.xml");
  EXPECT_NE(xml.find("<CgPoint name=\"1\">"), std::string::npos);
  EXPECT_EQ(xml.find("<CgPoint name=\"2\">"), std::string::npos);
}

TEST_F(ExportFiles, WhatItCannotReadOrWriteEndsWithStatus2AndNothingWritten) {
  write("NOISE.QVC",
        "\x7f"
        "ELF binary, not a job\n");
  fs::create_directory(root_ / "taken.xml");
  struct Case {
    std::string from, to, says;
  };
  const Case cases[] = {
      {"MISSING.QVC", "a.xml", "qv-surv: cannot read MISSING.QVC: No such file or directory\n"},
      {".", "a.xml", "qv-surv: cannot read .: Is a directory\n"},
      {"NOISE.QVC", "a.xml", "qv-surv: cannot read NOISE.QVC: not a coordinate file\n"},
      {"SITE.QVC", "no/a.xml", "qv-surv: cannot write no/a.xml: No such file or directory\n"},
      {"SITE.QVC", "taken.xml", "qv-surv: cannot write taken.xml: Is a directory\n"},
      {"SITE.QVC", "a.txt", "qv-surv: unknown export format .txt: a.txt " + kFormats},
      {"SITE.QVC", "a", "qv-surv: unknown export format (no extension): a " + kFormats},
      {"SITE.QVC", "no/a.gpkg", "qv-surv: cannot write no/a.gpkg: No such file or directory\n"},
      {"MISSING.QVC", "a.dwg", "qv-surv: unknown export format .dwg: a.dwg " + kFormats},
      {"SITE.QVC", "no/a.csv", "qv-surv: cannot write no/a.csv: No such file or directory\n"},
      {"SITE.QVC", "no/a.dxf", "qv-surv: cannot write no/a.dxf: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const ProcessRun r = run({"--export", c.from, c.to});
    EXPECT_EQ(r.status, 2) << c.from << " " << c.to;
    EXPECT_EQ(r.err, c.says);
  }
  EXPECT_EQ(files(), 3u);  // SITE.QVC, NOISE.QVC and the folder taken.xml
  EXPECT_TRUE(fs::is_empty(root_ / "taken.xml"));
}

TEST_F(ExportFiles, TheJobIsWrittenAsAGeoPackageInTheSystemAsked) {
  write("site.gpkg", "an older export\n");
  const ProcessRun r = run({"--export", "SITE.QVC", "site.gpkg", "--epsg", "2227"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(files(), 2u);  // the older export replaced, no temporary left
  const CommandRun read =
      run_python_script("convert/read_gpkg.py", quoted((root_ / "site.gpkg").string()));
  if (read.status == 77) QV_SKIP_WITHOUT_TOOL(read.output);
  EXPECT_EQ(read.status, 0) << read.output;
  EXPECT_NE(read.output.find("LAYER points Point 3\nSRS EPSG:2227\n"
                             "POINT 1 1 100.500 IP 4000.000 5000.000\n"),
            std::string::npos)
      << read.output;
}

TEST_F(ExportFiles, AGeoPackageItCannotWriteEndsWithStatus2AndNothingWritten) {
  fs::create_directory(root_ / "taken.gpkg");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const Case cases[] = {
      {{"--export", "SITE.QVC", "taken.gpkg"},
       "qv-surv: cannot write taken.gpkg: Is a directory\n"},
      {{"--export", "SITE.QVC", "a.gpkg", "--epsg", "32633"},
       "qv-surv: EPSG:32633 is in metre; the job's coordinates are in feet\n"},
      {{"--export", "SITE.QVC", "a.gpkg", "--epsg", "4326"},
       "qv-surv: EPSG:4326 is not a projected system; the job holds northings and eastings in "
       "feet\n"},
      {{"--export", "MISSING.QVC", "a.gpkg", "--epsg", "99999"},
       "qv-surv: EPSG:99999 is not a coordinate system GDAL knows\n"},
      {{"--export", "SITE.QVC", "a.csv", "--epsg", "2227"},
       "qv-surv: --epsg goes with LandXML (.xml), a GeoPackage (.gpkg) or GeoJSON (.geojson): "
       "a.csv\n"},
      {{"--export", "SITE.QVC", "a.dxf", "--epsg", "2227"},
       "qv-surv: --epsg goes with LandXML (.xml), a GeoPackage (.gpkg) or GeoJSON (.geojson): "
       "a.dxf\n"},
      {{"--export", "SITE.QVC", "a.xml", "--epsg", "32633"},
       "qv-surv: EPSG:32633 is in metre; the job's coordinates are in feet\n"},
      {{"--export", "SITE.QVC", "a.geojson"},
       "qv-surv: GeoJSON is in WGS 84 longitude and latitude: --epsg N names the system the "
       "job's coordinates are in: a.geojson\n"},
      {{"--export", "SITE.QVC", "a.geojson", "--epsg", "4326"},
       "qv-surv: EPSG:4326 is not a projected system; the job holds northings and eastings in "
       "feet\n"},
      {{"--export", "SITE.QVC", "a.xml", "--text-size", "12"},
       "qv-surv: --text-size goes with a DXF drawing (.dxf): a.xml\n"},
  };
  for (const Case& c : cases) {
    const ProcessRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[2];
    EXPECT_EQ(r.err, c.says);
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--epsg", "2227"},
        std::vector<std::string>{"--export", "SITE.QVC", "a.gpkg", "--epsg", "EPSG:2227"}}) {
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.find("qv-surv: --epsg goes with --export or --import\n") == 0 ||
                r.err.find("qv-surv: --epsg wants the whole number of an EPSG coordinate "
                           "system\n") == 0)
        << r.err;
  }
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--text-size", "12"},
        std::vector<std::string>{"--export", "SITE.QVC", "a.dxf", "--text-size", "0"},
        std::vector<std::string>{"--export", "SITE.QVC", "a.dxf", "--text-size", "12in"}}) {
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.find("qv-surv: --text-size goes with --export\n") == 0 ||
                r.err.find("qv-surv: --text-size wants a size above 0, up to 9999\n") == 0)
        << r.err;
  }
  EXPECT_EQ(files(), 2u);  // SITE.QVC and the folder taken.gpkg
  EXPECT_TRUE(fs::is_empty(root_ / "taken.gpkg"));
}

// A coordinate file of no bytes is no job: nothing is exported over what is there.
TEST_F(ExportFiles, AnEmptyCoordinateFileIsRefused) {
  write("EMPTY.QVC", "");
  write("BLANK.QVC", "\r\n\r\n");
  write("out.xml", "an older export\n");
  for (const char* from : {"EMPTY.QVC", "BLANK.QVC"}) {
    const ProcessRun r = run({"--export", from, "out.xml"});
    EXPECT_EQ(r.status, 2) << from;
    EXPECT_EQ(r.err, "qv-surv: cannot read " + std::string(from) + ": the file is empty\n");
  }
  EXPECT_EQ(read(root_ / "out.xml"), "an older export\n");
  EXPECT_EQ(files(), 4u);  // SITE.QVC, the two empty files and the old export
}

// An output that is there and is no file (a named pipe, a link to one) stays what it was.
TEST_F(ExportFiles, AnOutputThatIsNoFileIsRefusedAndStays) {
  fs::create_directory(root_ / "elsewhere");
  ASSERT_EQ(::mkfifo((root_ / "elsewhere" / "pipe").c_str(), 0600), 0);
  for (const char* name : {"pipe.xml", "pipe.gpkg"}) {
    ASSERT_EQ(::mkfifo((root_ / name).c_str(), 0600), 0);
    fs::create_symlink(root_ / "elsewhere" / "pipe", root_ / (std::string("link-") + name));
  }
  for (const char* to : {"pipe.xml", "pipe.gpkg", "link-pipe.xml", "link-pipe.gpkg"}) {
    const ProcessRun r = run({"--export", "SITE.QVC", to});
    EXPECT_EQ(r.status, 2) << to;
    EXPECT_EQ(r.err, "qv-surv: cannot write " + std::string(to) + ": not a file\n");
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(root_ / "pipe.xml")));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(root_ / "pipe.gpkg")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root_ / "link-pipe.xml")));
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root_ / "link-pipe.gpkg")));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(root_ / "elsewhere" / "pipe")));
  EXPECT_EQ(files(), 6u);  // SITE.QVC, the folder, two pipes and two links: no temporary
}

TEST_F(ExportFiles, TheCommandLineAndHelpNameIt) {
  const ProcessRun missing = run({"--export", "SITE.QVC"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("qv-surv: --export needs a coordinate file and an output file\n"),
            std::string::npos)
      << missing.err;
  const ProcessRun help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.terminal.find("       qv-surv --export JOB.QVC OUT.xml\n"), std::string::npos)
      << help.terminal;
  EXPECT_NE(help.terminal.find("       qv-surv --export JOB.QVC OUT.gpkg [--epsg N]\n"),
            std::string::npos)
      << help.terminal;
}

// A job in metres (--metric or the switch M) is handed on in metres: LandXML's Metric units,
// a GeoPackage in a system in metres; the numbers are the file's, in either unit.
TEST_F(ExportFiles, AJobInMetresIsHandedOnInMetres) {
  for (const std::vector<std::string>& metric :
       {std::vector<std::string>{"--metric"}, std::vector<std::string>{"M"}}) {
    std::vector<std::string> args = {"--export", "SITE.QVC", "site.xml"};
    args.insert(args.end(), metric.begin(), metric.end());
    const ProcessRun xml = run(args);
    EXPECT_EQ(xml.status, 0) << xml.err;
    job_.file_name = "SITE";
    job_.unit = core::Unit::Metre;
    EXPECT_EQ(read(root_ / "site.xml"), convert::landxml_text(job_, {changed(), std::nullopt}));
    EXPECT_NE(
        read(root_ / "site.xml").find("<Metric areaUnit=\"squareMeter\" linearUnit=\"meter\""),
        std::string::npos);

    args = {"--export", "SITE.QVC", "site.gpkg", "--epsg", "32633"};
    args.insert(args.end(), metric.begin(), metric.end());
    const ProcessRun gpkg = run(args);
    EXPECT_EQ(gpkg.status, 0) << gpkg.err;
    EXPECT_EQ(gpkg.err, "");
    const CommandRun read_gpkg =
        run_python_script("convert/read_gpkg.py", quoted((root_ / "site.gpkg").string()));
    if (read_gpkg.status == 77) QV_SKIP_WITHOUT_TOOL(read_gpkg.output);
    EXPECT_NE(read_gpkg.output.find("LAYER points Point 3\nSRS EPSG:32633\n"
                                    "POINT 1 1 100.500 IP 4000.000 5000.000\n"),
              std::string::npos)
        << read_gpkg.output;

    args = {"--export", "SITE.QVC", "feet.gpkg", "--epsg", "2227"};
    args.insert(args.end(), metric.begin(), metric.end());
    const ProcessRun feet = run(args);
    EXPECT_EQ(feet.status, 2);
    EXPECT_EQ(feet.err,
              "qv-surv: EPSG:2227 is in US survey foot; the job's coordinates are in "
              "metres\n");
    EXPECT_FALSE(fs::exists(root_ / "feet.gpkg"));
  }
  const ProcessRun help = run({"--help"});
  EXPECT_NE(help.terminal.find("  --metric (or M) with --export: a job in metres"),
            std::string::npos)
      << help.terminal;
}

// The same job gives the same LandXML: its date and time are when the coordinate file changed,
// and an EPSG code is its CoordinateSystem.
TEST_F(ExportFiles, TheLandXmlIsDatedWhenTheCoordinateFileChanged) {
  ASSERT_EQ(
      run_command("touch -d '2019-04-05 06:07:08 UTC' " + quoted((root_ / "SITE.QVC").string()))
          .status,
      0);
  const ProcessRun first = run({"--export", "SITE.QVC", "a.xml", "--epsg", "2227"});
  EXPECT_EQ(first.status, 0) << first.err;
  const ProcessRun second = run({"--export", "SITE.QVC", "b.xml", "--epsg", "2227"});
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(read(root_ / "a.xml"), read(root_ / "b.xml"));
  const CommandRun back =
      run_python_script("convert/read_landxml.py", quoted((root_ / "a.xml").string()));
  EXPECT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(back.output.substr(0, back.output.find("APPLICATION")),
            "ROOT 1.2 2019-04-05 06:07:08\n"
            "UNITS Imperial USSurveyFoot squareFoot\n"
            "CRS 2227 NAD83 / California zone 3 (ftUS)\n");
}

// A spreadsheet CSV: the header, the points in UTF-8, an empty field for no elevation.
TEST_F(ExportFiles, TheJobIsWrittenAsASpreadsheetCsv) {
  core::Job job;
  place(job, 1, 5000, 4000, 100.5f, "CAF\x90");
  place(job, 2, 5100.25, 4000);
  place(job, 4, 5200, 4100, -2.25f, "\"NE\"_COR");
  write("ACCENT.QVC", core::coordinate_file_text(job));
  const ProcessRun r = run({"--export", "ACCENT.QVC", "accent.csv"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const CommandRun back =
      run_python_script("convert/read_csv.py", quoted((root_ / "accent.csv").string()));
  if (back.status == 77) QV_SKIP_WITHOUT_TOOL(back.output);
  EXPECT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(back.output,
            "'point' | 'northing' | 'easting' | 'elevation' | 'description'\n"
            "'1' | '5000.00000000' | '4000.00000000' | '100.500' | 'CAF\u00c9'\n"
            "'2' | '5100.25000000' | '4000.00000000' | '' | ''\n"
            "'4' | '5200.00000000' | '4100.00000000' | '-2.250' | '\"NE\"_COR'\n");
}

// --export to .dxf writes the bytes the menu's F5 writes when it sends points and lines with
// the layer name tag it offers ("-" and the file's name), at the text size given (12 unless
// asked).
TEST_F(ExportFiles, TheDxfIsWhatTheMenuWrites) {
  for (const char* size : {"12", "25"}) {
    Session s(job_.maxpt);
    s.run("");
    s.job = job_;
    s.job.file_name = "SITE";
    s.run(std::string("F{F5}Y") + size + "{Enter}Y{Enter}Y");
    ASSERT_EQ(s.files.files.count("SITE.DXF"), 1u) << s.screen();
    std::vector<std::string> args = {"--export", "SITE.QVC", "site.dxf"};
    if (std::string(size) != "12") args.insert(args.end(), {"--text-size", size});
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(read(root_ / "site.dxf"), s.files.files["SITE.DXF"]) << size;
  }
}

// GeoJSON as RFC 7946 has it: WGS 84 longitude and latitude, each point where GDAL's own
// transformation from the job's system puts it; lines through the points, curves as line
// strings from their start to their end.
TEST_F(ExportFiles, TheJobIsWrittenAsGeoJsonInWgs84LongitudeAndLatitude) {
  // Points in Oakland on California zone 3 (US survey feet).
  core::Job job;
  place(job, 1, 2120000, 6060000, 12.5f, "CAF\x90");
  place(job, 2, 2120000, 6060100);
  place(job, 3, 2120100, 6060100);
  job.lines[1] = 1, job.lines[2] = 2, job.lines[3] = 3, job.lines[4] = -1;
  job.next_line = 5;
  // A quarter circle to the right about point 2, from point 1 (west of it) to point 3 (north),
  // and a half circle about point 3, from point 2 (south) to point 4 (north), which turns as
  // the curve before it does; each drawn the way its rot says.
  place(job, 4, 2120200, 6060100, 0.0f, "IP");
  job.curve_pc[1] = 1, job.curve_rp[1] = 2, job.curve_ec[1] = 3;
  job.curve_pc[2] = 2, job.curve_rp[2] = 3, job.curve_ec[2] = 4;
  job.next_curve = 3;
  write("BAY.QVC", core::coordinate_file_text(job));
  const ProcessRun r = run({"--export", "BAY.QVC", "bay.geojson", "--epsg", "2227"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  const std::string file = (root_ / "bay.geojson").string();
  const CommandRun back = run_python_script("convert/check_geojson.py",
                                            quoted(file) +
                                                " 2227 1,2120000,6060000 2,2120000,6060100 "
                                                "3,2120100,6060100 4,2120200,6060100 c1=2 c2=3");
  if (back.status == 77) QV_SKIP_WITHOUT_TOOL(back.output);
  EXPECT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(back.output,
            "TYPE FeatureCollection\n"
            "POINT 1 12.500 CAF\u00c9 in place\n"
            "POINT 2 - - in place\n"
            "POINT 3 - - in place\n"
            "POINT 4 - IP in place\n"
            "LINE 1 3 vertices on points 1 2 3\n"
            "CURVE 1 cw 100.000 many vertices from 1 to 3 on its circle, turning cw\n"
            "CURVE 2 cw 100.000 many vertices from 2 to 4 on its circle, turning cw\n");
  const CommandRun info = run_command("ogrinfo -ro -al -so " + quoted(file));
  if (info.status == 127) QV_SKIP_WITHOUT_TOOL("no ogrinfo (gdal-bin)");
  EXPECT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("Feature Count: 7"), std::string::npos) << info.output;
  EXPECT_NE(info.output.find("GEOGCRS[\"WGS 84\""), std::string::npos) << info.output;

  // A point the system cannot place (far off its zone) refuses the whole file.
  place(job, 9, 5000000, 99999999);
  write("FAR.QVC", core::coordinate_file_text(job));
  const ProcessRun far = run({"--export", "FAR.QVC", "far.geojson", "--epsg", "32633", "M"});
  EXPECT_EQ(far.status, 2);
  EXPECT_EQ(far.err, "qv-surv: point 9 cannot be placed in WGS 84 from EPSG:32633\n");
  EXPECT_FALSE(fs::exists(root_ / "far.geojson"));
}

}  // namespace
}  // namespace qv::test
