// The job as a spreadsheet CSV, read back by Python's csv module (tests/convert/read_csv.py):
// a header row, UTF-8, an empty field for no elevation, RFC 4180 quoting.
#include "convert/spreadsheet.hpp"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "points.hpp"
#include "skip.hpp"
#include "surv/exchange_format.hpp"

namespace qv::test {
namespace {

TEST(SpreadsheetCsv, PythonsCsvReaderFindsEveryFieldAsTheJobHoldsIt) {
  core::Job job(20);
  place(job, 1, 5000, 4000, 100.5f, "IP");
  place(job, 2, 5100.125, -4000.5);                   // no elevation
  place(job, 3, 0, 4100, -5.55f, "CAF\x90 Caf\x82");  // CP437 accents
  place(job, 5, 1, 2, 102.1f, "FENCE, \"GATE\"");     // a comma and quotes
  // Control codes from a torn file are the glyphs the screen shows for them, as in every export.
  place(job, 7, 3, 4, 0.0f, std::string("LINE\r\nTWO", 9));
  place(job, 9, 5, 6, 0.0f, " =SUM(A1) ");  // blanks and a formula, as they are
  const TempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const auto file = folder.path() / "job.csv";
  const std::string text = convert::spreadsheet_csv(job);
  std::ofstream(file, std::ios::binary) << text;
  const CommandRun r = run_python_script("convert/read_csv.py", quoted(file.string()));
  if (r.status == 77) QV_SKIP_WITHOUT_TOOL(r.output);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output,
            "'point' | 'northing' | 'easting' | 'elevation' | 'description'\n"
            "'1' | '5000.00000000' | '4000.00000000' | '100.500' | 'IP'\n"
            "'2' | '5100.12500000' | '-4000.50000000' | '' | ''\n"
            "'3' | '0.00000000' | '4100.00000000' | '-5.550' | 'CAF\u00c9 Caf\u00e9'\n"
            "'5' | '1.00000000' | '2.00000000' | '102.100' | 'FENCE, \"GATE\"'\n"
            "'7' | '3.00000000' | '4.00000000' | '' | 'LINE\u266a\u25d9TWO'\n"
            "'9' | '5.00000000' | '6.00000000' | '' | ' =SUM(A1) '\n");
  // RFC 4180: every record ends CR LF, a quoted field's quotes doubled.
  EXPECT_NE(text.find("102.100,\"FENCE, \"\"GATE\"\"\"\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.substr(0, 46), "point,northing,easting,elevation,description\r\n");
}

TEST(SpreadsheetCsv, AnEmptyJobIsTheHeaderAlone) {
  EXPECT_EQ(convert::spreadsheet_csv(core::Job(5)),
            "point,northing,easting,elevation,description\r\n");
}

// The menu's exchange file keeps its own bytes: CP437, no header, -999999 for no elevation.
TEST(SpreadsheetCsv, TheMenusExchangeFileKeepsItsBytes) {
  core::Job job(5);
  place(job, 1, 10, 20, 0.0f, "CAF\x90");
  EXPECT_EQ(surv::export_text(job), "1,     10.00000000,     20.00000000,-999999,CAF\x90\r\n");
}

}  // namespace
}  // namespace qv::test
