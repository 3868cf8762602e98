// The File menu's export read by GDAL's CSV driver, as a GIS reads it: every point with its
// number, northing, easting, elevation and description, and a point geometry from them.
#include <cstdio>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "points.hpp"
#include "session.hpp"
#include "skip.hpp"
#include "surv/exchange_format.hpp"

namespace qv::test {
namespace {

TEST(ExportByGdal, EveryPointsValuesAreFound) {
  Session s(1000);
  std::string expected = "FIELDS Integer Real Real Real String\n";
  auto point = [&](int p, double n, double e, float elev, const std::string& desc) {
    place(s.job, p, n, e, elev, desc);
    char line[160];
    std::snprintf(line, sizeof line, "POINT %d %.8f %.8f %.3f %s %.8f %.8f\n", p, n, e,
                  elev == 0.0f ? -999999.0 : static_cast<double>(elev),
                  desc.empty() ? "-" : desc.c_str(), e, n);
    expected += line;
  };
  point(1, 5000.0, 4000.0, 100.5f, "IPF");
  point(2, -12.5, 0.0, 0.0f, "");        // no elevation, no description
  point(3, 0.0, 7.125, -3.25f, "CP#3");  // on the zero northing
  point(17, 1234567.12345678, 987654.87654321, 9999.999f, "MAG-NAIL/W");
  for (int p = 20; p < 120; ++p)  // a run of ordinary points
    point(p, 5000.0 + p * 10.25, 4000.0 - p * 3.5, static_cast<float>(p) / 4,
          "P" + std::to_string(p));
  point(999, 0.00000001, -0.5, 0.001f, "A;B_C.D");
  s.run("F{F7}JOB.CSV{Enter}");
  const std::string bytes = s.files.files["JOB.CSV"];
  ASSERT_EQ(bytes, surv::export_text(s.job));  // the file as the export writes it

  TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const auto file = folder.path() / "JOB.CSV";
  std::ofstream(file, std::ios::binary) << bytes;
  const CommandRun r = run_python_script("surv/read_csv_gdal.py", quoted(file.string()));
  if (r.status == 77) QV_SKIP_WITHOUT_TOOL(r.output);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, expected);
}

}  // namespace
}  // namespace qv::test
