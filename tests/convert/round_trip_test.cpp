// A varied job exported in each format and imported again is the same job: its numbers,
// coordinates to the exported precision, elevations, descriptions, lines and curves.
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.hpp"
#include "convert/features.hpp"
#include "convert/geopackage.hpp"
#include "convert/import.hpp"
#include "convert/landxml.hpp"
#include "core/lines.hpp"
#include "points.hpp"

namespace qv::test {
namespace {

core::Job varied_job() {
  core::Job job;
  job.file_name = "ROUND";
  place(job, 1, 5000, 4000, 100.5f, "IP");
  place(job, 2, 5100.1234, 4000.5678);              // no elevation, no description
  place(job, 3, 5100, 4100, 0.0f, "Caf\x82 \x84");  // Café ä in CP437
  place(job, 4, 5000, 4100, 98.25f,
        "\x8e"
        "BERG");  // Äberg
  place(job, 5, 5000, 4200, -3.125f, "PC");
  place(job, 6, 4900, 4200);
  place(job, 7, 4900, 4100, 0.0f, "EC");
  place(job, 12, 4800, 4300, 55.0f);
  place(job, 9999, 4700, 4300, 1.0f, "LAST");  // the highest number a job holds
  place(job, 20, 5000, 4300);
  place(job, 21, 5000, 4500);
  // Three runs with breaks: 1-2-3, 5-6, 12-9999-1.
  const std::vector<std::int16_t> lines = {1, 2, 3, -1, 5, 6, -1, 12, 9999, 1, -1};
  for (std::size_t i = 0; i < lines.size(); ++i)
    job.lines[i + 1] = lines[i];
  job.next_line = static_cast<int>(lines.size()) + 1;
  // A quarter to the right about 4 (3 -> 5), one to the left about 6 (5 -> 7), and a half
  // circle about 20 from 4 to 21, which takes its turn from the curve before.
  core::add_curve_record(job, 3, 4, 5);
  core::add_curve_record(job, 5, 6, 7);
  core::add_curve_record(job, 4, 20, 21);
  return job;
}

struct Format {
  const char* name;
  const char* file;
  // Writes the job's file at the path; the error, or empty.
  std::function<std::string(const core::Job&, const std::string&)> write;
  std::function<convert::SourceRead(const std::string&)> read;
  double precision;  // of the coordinates as written
  // What the format carries; what it cannot must then come back empty, not half.
  struct Carries {
    bool lines = true, curves = true, descriptions = true;
  } carries{};
};

std::string write_bytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return out ? "" : "cannot write " + path;
}

std::string read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The formats read and written today; each new writer joins with a row of its own.
std::vector<Format> formats() {
  return {
      {"LandXML", "ROUND.xml",
       [](const core::Job& job, const std::string& path) {
         return write_bytes(path, convert::landxml_text(job));
       },
       [](const std::string& path) { return convert::read_landxml(read_bytes(path), path); }, 1e-8},
      {"GeoPackage", "ROUND.gpkg",
       [](const core::Job& job, const std::string& path) {
         const convert::GeoPackageResult r = convert::geopackage_of(job, std::nullopt);
         return r.error.empty() ? write_bytes(path, r.bytes) : r.error;
       },
       [](const std::string& path) { return convert::read_gdal(path, {}); }, 1e-9},
  };
}

TEST(RoundTrip, EachFormatGivesBackTheJobItWasWrittenFrom) {
  const core::Job job = varied_job();
  for (const Format& f : formats()) {
    SCOPED_TRACE(f.name);
    TempFolder dir;
    const std::string path = (dir.path() / f.file).string();
    ASSERT_EQ(f.write(job, path), "");
    const convert::SourceRead read = f.read(path);
    ASSERT_EQ(read.error, "");
    const convert::Imported back = convert::make_job(read.source, {}, path);
    ASSERT_EQ(back.error, "");
    for (const std::string& note : back.notes)
      EXPECT_EQ(note.find("took the next free number"), std::string::npos) << note;
    for (int p = 1; p <= job.maxpt; ++p) {
      ASSERT_EQ(back.job.stored(p), job.stored(p)) << "point " << p;
      if (!job.stored(p)) continue;
      EXPECT_NEAR(back.job.northing[p], job.northing[p], f.precision) << "point " << p;
      EXPECT_NEAR(back.job.easting[p], job.easting[p], f.precision) << "point " << p;
      EXPECT_EQ(convert::shown_elevation(back.job.elevation[p]),
                convert::shown_elevation(job.elevation[p]))
          << "point " << p;
      EXPECT_EQ(back.job.description[p], f.carries.descriptions ? job.description[p] : "")
          << "point " << p;
    }
    EXPECT_EQ(convert::line_runs(back.job),
              f.carries.lines ? convert::line_runs(job) : std::vector<std::vector<int>>{});
    const auto before = convert::stored_curves(job), after = convert::stored_curves(back.job);
    if (!f.carries.curves) {
      EXPECT_TRUE(after.empty());
      continue;
    }
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
      EXPECT_EQ(after[k].pc, before[k].pc) << "curve " << k;
      EXPECT_EQ(after[k].rp, before[k].rp) << "curve " << k;
      EXPECT_EQ(after[k].ec, before[k].ec) << "curve " << k;
      EXPECT_EQ(after[k].curve.left, before[k].curve.left) << "curve " << k;
    }
  }
}

}  // namespace
}  // namespace qv::test
