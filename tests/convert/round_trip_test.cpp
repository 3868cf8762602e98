// A varied job exported in each format and imported again is the same job: its numbers,
// coordinates to the exported precision, elevations, descriptions, lines and curves.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command.hpp"
#include "convert/features.hpp"
#include "core/coordfile_format.hpp"
#include "core/lines.hpp"
#include "points.hpp"
#include "process.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// In California zone 3 (EPSG:2227, US survey feet), so that a format in longitude and
// latitude places it.
constexpr double kN = 2000000, kE = 6000000;

void at(core::Job& job, int p, double n, double e, float elev = 0.0f, std::string_view desc = "") {
  place(job, p, kN + n, kE + e, elev, desc);
}

core::Job varied_job() {
  core::Job job;
  at(job, 1, 5000, 4000, 100.5f, "IP");
  at(job, 2, 5100.1234, 4000.5678);              // no elevation, no description
  at(job, 3, 5100, 4100, 0.0f, "Caf\x82 \x84");  // Café ä in CP437
  at(job, 4, 5000, 4100, 98.25f,
     "\x8e"
     "BERG");  // Äberg
  at(job, 5, 5000, 4200, -3.125f, "PC");
  at(job, 6, 4900, 4200);
  at(job, 7, 4900, 4100, 0.0f, "EC");
  at(job, 12, 4800, 4300, 55.0f);
  at(job, 9999, 4700, 4300, 1.0f, "LAST");  // the highest number a job holds
  at(job, 20, 5000, 4300);
  at(job, 21, 5000, 4500);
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
  const char* file;                      // what --export writes and --import reads
  std::vector<std::string> export_args;  // after --export JOB.QVC FILE
  std::vector<std::string> import_args;  // after --import FILE BACK.QVC
  double precision;                      // of the coordinates as the format writes them
  // What the format carries; what it cannot must come back empty, never half.
  struct Carries {
    bool elevations = true, descriptions = true, lines = true, curves = true;
  } carries{};
};

// Every format --export writes and --import reads; a new one joins with a row.
const std::vector<Format> kFormats = {
    {"ROUND.xml", {}, {}, 1e-8},
    {"ROUND.gpkg", {}, {}, 1e-8},
    // Longitude and latitude to 9 places: a tenth of a millimetre.
    {"ROUND.geojson", {"--epsg", "2227"}, {"--epsg", "2227"}, 0.001},
    // A table of points.
    {"ROUND.csv", {}, {}, 1e-8, {.lines = false, .curves = false}},
    // The drawing: points by their number texts, LINEs end to end as runs, ARCs; the elevation
    // and description texts stand beside their points, naming none.
    {"ROUND.dxf", {}, {}, 1e-6, {.elevations = false, .descriptions = false}},
};

TEST(RoundTrip, EachFormatGivesBackTheJobItWasWrittenFrom) {
  for (const Format& f : kFormats) {
    SCOPED_TRACE(f.file);
    core::Job job = varied_job();
    TempFolder dir;
    auto run = [&](std::vector<std::string> args, const std::vector<std::string>& more) {
      args.insert(args.end(), more.begin(), more.end());
      return run_qv_surv({.args = args, .on_terminal = false, .dir = dir.path().string()});
    };
    auto round = [&] {
      std::ofstream(dir.path() / "ROUND.QVC", std::ios::binary) << core::coordinate_file_text(job);
      const ProcessRun out = run({"--export", "ROUND.QVC", f.file}, f.export_args);
      EXPECT_EQ(out.status, 0) << out.err;
      return run({"--import", f.file, "BACK.QVC"}, f.import_args);
    };
    const ProcessRun in = round();
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_EQ(in.err.find("took the next free number"), std::string::npos) << in.err;
    EXPECT_EQ(in.err.find("made for"), std::string::npos) << in.err;
    std::ifstream back_file(dir.path() / "BACK.QVC", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(back_file), {}};
    core::Job back;
    core::store_records(core::parse_coordinate_file(bytes, back.maxpt, core::ReadMode::Load), back,
                        core::ReadMode::Load);
    for (int p = 1; p <= job.maxpt; ++p) {
      ASSERT_EQ(back.stored(p), job.stored(p)) << "point " << p;
      if (!job.stored(p)) continue;
      EXPECT_NEAR(back.northing[p], job.northing[p], f.precision) << "point " << p;
      EXPECT_NEAR(back.easting[p], job.easting[p], f.precision) << "point " << p;
      EXPECT_EQ(convert::shown_elevation(back.elevation[p]),
                f.carries.elevations ? convert::shown_elevation(job.elevation[p]) : 0.0)
          << "point " << p;
      EXPECT_EQ(back.description[p], f.carries.descriptions ? job.description[p] : "")
          << "point " << p;
    }
    EXPECT_EQ(convert::line_runs(back),
              f.carries.lines ? convert::line_runs(job) : std::vector<std::vector<int>>{});
    const auto before = convert::stored_curves(job), after = convert::stored_curves(back);
    if (!f.carries.curves) {
      EXPECT_TRUE(after.empty());
      continue;
    }
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
      // The same arc: about the same centre, between the same ends, turning the same way
      // when run from the same end.
      EXPECT_EQ(after[k].rp, before[k].rp) << "curve " << k;
      const bool same = after[k].pc == before[k].pc && after[k].ec == before[k].ec;
      const bool reversed = after[k].pc == before[k].ec && after[k].ec == before[k].pc;
      EXPECT_TRUE(same || reversed) << "curve " << k;
      EXPECT_EQ(after[k].curve.left, same ? before[k].curve.left : !before[k].curve.left)
          << "curve " << k;
    }
  }
}

}  // namespace
}  // namespace qv::test
