#include "surv/exchange_format.hpp"

#include <gtest/gtest.h>

namespace qv::surv {
namespace {

using Stop = ImportResult::Stop;

TEST(ExportText, Layout) {
  core::Job job(20);
  job.northing[12] = 5000.0;
  job.easting[12] = 4000.0;
  job.elevation[12] = 100.0f;
  job.description[12] = "IPF";
  job.northing[3] = -12.5;  // no elevation, no description
  job.easting[5] = 7.0;     // northing 0: exported all the same
  job.elevation[5] = -3.25f;
  job.description[6] = "LOST";  // not a stored point
  EXPECT_EQ(export_text(job),
            "3,    -12.50000000,      0.00000000,-999999,\r\n"
            "5,      0.00000000,      7.00000000,  -3.250,\r\n"
            "12,   5000.00000000,   4000.00000000, 100.000,IPF\r\n");
}

TEST(ExportText, DescriptionsThatWouldNotReadBack) {
  core::Job job(20);
  job.northing[1] = 1.0;
  job.description[1] = "A,B C";
  EXPECT_EQ(export_text(job), "1,      1.00000000,      0.00000000,-999999,A;B_C\r\n");
}

TEST(ImportText, DescriptionsInUtf8BecomeTheSameLettersOfTheJobsCharacterSet) {
  struct Case {
    const char* name;
    std::string file;
    std::string description;  // of point 1, as the job holds it (CP437)
  };
  const Case cases[] = {
      {"accented capital", "1,1,2,3,CAF\u00c9\r\n", "CAF\x90"},
      {"degree sign, sharp s, half", "1,1,2,3,45\u00b0\u00df\u00bd\r\n", "45\xf8\xe1\xab"},
      {"byte order mark passed over",
       "\xEF\xBB\xBF"
       "1,1,2,3,SE\u00d1OR\r\n",
       "SE\xa5OR"},
      {"box drawing", "1,1,2,3,\u2554\u2550\u2557\r\n", "\xc9\xcd\xbb"},
      {"no CP437 letter", "1,1,2,3,\u20ac5\u0301\U0001F600\r\n", "?5??"},
      {"a control code's glyph is no letter", "1,1,2,3,\u263a\u2302\r\n", "??"},
      {"twelve letters in 24 bytes fit",
       "1,1,2,3,\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9\u00c9"
       "\u00c9\u00c9\u00c9\r\n",
       std::string(12, '\x90')},
      // Not UTF-8: every byte is the job's own, as before.
      {"CP437 as the export writes it", "1,1,2,3,CAF\x82\r\n", "CAF\x82"},
      // Each description on its own: a CP437 line and a UTF-8 line in one file.
      {"UTF-8 beside CP437", "1,1,2,3,CAF\u00c9\r\n2,1,2,3,CAF\x82\r\n", "CAF\x90"},
      {"CP437 beside UTF-8", "1,1,2,3,CAF\x82\r\n2,1,2,3,CAF\u00c9\r\n", "CAF\x82"},
      {"an overlong form is not UTF-8", "1,1,2,3,\xc0\xaf\r\n", "\xc0\xaf"},
      {"nor is a surrogate", "1,1,2,3,\xed\xa0\x80\r\n", "\xed\xa0\x80"},
      {"nor a sequence cut short", "1,1,2,3,A\xe2\x82\r\n", "A\xe2\x82"},
      // An export of "Γòö├ç", whose bytes are UTF-8 for a box corner and C cedilla (C9 80),
      // which are UTF-8 once more: CP437, as it was.
      {"CP437 that is UTF-8 by chance", "1,1,2,3,\xe2\x95\x94\xc3\x87\r\n", "\xe2\x95\x94\xc3\x87"},
      {"nor a code above U+10FFFF", "1,1,2,3,\xf4\x90\x80\x80\r\n", "\xf4\x90\x80\x80"},
  };
  for (const Case& c : cases) {
    core::Job job(20);
    const auto r = import_text(c.file, job);
    EXPECT_EQ(r.stop, Stop::None) << c.name;
    EXPECT_EQ(job.description[1], c.description) << c.name;
    EXPECT_EQ(job.elevation[1], 3.0f) << c.name;
  }
}

TEST(ImportText, ThirteenLettersInUtf8AreTooLongStill) {
  core::Job job(20);
  std::string file = "1,1,2,3,";
  for (int i = 0; i < 13; ++i)
    file += "\u00e9";
  const auto r = import_text(file + "\r\n", job);
  EXPECT_EQ(r.stop, Stop::WrongFormat);
  EXPECT_FALSE(job.stored(1));
}

TEST(ImportText, CtrlZAtTheEndIsTheEndOfTheFile) {
  core::Job job(20);
  const auto r = import_text("12,5000,4000,100,IPF\r\n\x1a", job);
  EXPECT_EQ(r.stop, Stop::None);
  EXPECT_EQ(r.records, 1);
  EXPECT_EQ(job.description[12], "IPF");
}

TEST(ImportText, ReadsRecords) {
  core::Job job(20);
  job.lines[1] = 7;
  job.next_line = 2;
  const auto r = import_text(
      "12,   5000.00000000,   4000.00000000, 100.000,IPF\r\n"
      "3,    -12.50000000,      0.00000000,-999999,\r\n"
      " 4 10 20 30   CP1  \r\n"
      "5,1,2,3,DESC,EXTRA,FIELDS\r\n"
      "\r\n",
      job);
  EXPECT_EQ(r.stop, Stop::None);
  EXPECT_EQ(r.records, 4);
  EXPECT_EQ(job.northing[12], 5000.0);
  EXPECT_EQ(job.elevation[12], 100.0f);
  EXPECT_EQ(job.description[12], "IPF");
  EXPECT_EQ(job.northing[3], -12.5);
  EXPECT_EQ(job.elevation[3], 0.0f);
  EXPECT_EQ(job.description[3], "");
  EXPECT_EQ(job.elevation[4], 30.0f);
  EXPECT_EQ(job.description[4], "CP1");
  EXPECT_EQ(job.description[5], "DESC");
  // The line list and the curve table are not an import's.
  EXPECT_EQ(job.lines[1], 7);
  EXPECT_EQ(job.next_line, 2);
}

TEST(ImportText, MarkersAndStops) {
  const struct {
    const char* text;
    Stop stop;
    int line;
    int records;
  } cases[] = {
      // A point number outside 1..MAXPT stops; the points before it stay.
      {"1,1,1,1,A\r\n0,2,2,2,B\r\n3,3,3,3,C\r\n", Stop::WrongFormat, 2, 1},
      {"1,1,1,1,A\r\n21,2,2,2,B\r\n", Stop::WrongFormat, 2, 1},
      {"1.5,1,1,1,A\r\n", Stop::WrongFormat, 1, 0},
      // A description with a blank or more than 12 characters stops after its record.
      {"1,1,1,1,A B\r\n3,3,3,3,C\r\n", Stop::WrongFormat, 1, 1},
      {"1,1,1,1,ABCDEFGHIJKLM\r\n", Stop::WrongFormat, 1, 1},
      // Text where a number stands.
      {"1,1,1,1,A\r\n2,X,2,2,B\r\n", Stop::BadNumber, 2, 1},
      {"PT,N,E,Z,DESC\r\n1,1,1,1,A\r\n", Stop::BadNumber, 1, 0},
      {"1,1,1,1e60,A\r\n", Stop::BadNumber, 1, 0},
      // A record cut short by the end of the file.
      {"1,1,1,1,A\r\n2,2", Stop::WrongFormat, 2, 1},
      {"", Stop::None, 0, 0},
  };
  for (const auto& c : cases) {
    core::Job job(20);
    const auto r = import_text(c.text, job);
    EXPECT_EQ(r.stop, c.stop) << c.text;
    EXPECT_EQ(r.line, c.line) << c.text;
    EXPECT_EQ(r.records, c.records) << c.text;
    // Point 1 stays unless its own description stopped the import.
    const bool own_description = c.line == 1 && c.records == 1;
    EXPECT_EQ(job.stored(1), c.records > 0 && !own_description) << c.text;
  }
}

TEST(ImportText, EmptyingMarkers) {
  core::Job job(20);
  job.northing[2] = 9.0;
  job.easting[2] = 9.0;
  job.description[2] = "OLD";
  job.northing[4] = 4.0;
  const auto r =
      import_text("2,-999999,5,5,X\r\n3,3,3,3,C\r\n4,1,1,1,TOO LONG\r\n5,5,5,5,E\r\n", job);
  // A northing of -999999 empties the point and reading goes on.
  EXPECT_FALSE(job.stored(2));
  EXPECT_EQ(job.description[2], "");
  EXPECT_TRUE(job.stored(3));
  // A bad description empties its point and stops the import.
  EXPECT_FALSE(job.stored(4));
  EXPECT_FALSE(job.stored(5));
  EXPECT_EQ(r.stop, Stop::WrongFormat);
  EXPECT_EQ(r.line, 3);
}

TEST(ImportText, StopMessages) {
  EXPECT_EQ(import_stop_text({Stop::None, 0, 0}), "");
  EXPECT_EQ(import_stop_text({Stop::WrongFormat, 3, 0}), "IMPORT ABORTED, WRONG FILE FORMAT");
  EXPECT_EQ(import_stop_text({Stop::BadNumber, 12, 0}), "IMPORT ABORTED, BAD NUMBER IN LINE 12");
}

TEST(Exchange, ExportedPointsImportBack) {
  core::Job job(100);
  for (int p = 1; p <= 100; p += 3) {
    job.northing[p] = 1000.0 + p * 0.25;
    job.easting[p] = -2000.0 - p * 0.5;
    job.elevation[p] = p % 2 ? static_cast<float>(p) + 0.5f : 0.0f;
    job.description[p] = p % 5 ? "P" + std::to_string(p) : "";
  }
  core::Job back(100);
  const auto r = import_text(export_text(job), back);
  EXPECT_EQ(r.stop, Stop::None);
  EXPECT_EQ(back.northing, job.northing);
  EXPECT_EQ(back.easting, job.easting);
  EXPECT_EQ(back.elevation, job.elevation);
  EXPECT_EQ(back.description, job.description);
}

}  // namespace
}  // namespace qv::surv
