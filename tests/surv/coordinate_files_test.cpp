#include <gtest/gtest.h>

#include "core/coordfile_format.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

constexpr const char* kBlock = "\xe2\x96\x88";

// Two points with elevation and description, a run of three lines and one curve.
const std::string kJob1 =
    " 1    1000.00000000    2000.00000000\r\n"
    " 2    1100.00000000    2000.00000000\r\n"
    " 3    1100.00000000    2100.00000000\r\n"
    "0 0 0\r\n"
    " 1   10.000 IPF\r\n"
    " 3   12.500 0\r\n"
    "0 -1 0\r\n"
    " 1 \r\n 2 \r\n 3 \r\n-1 \r\n-999\r\n"
    "    1    2    3\r\n";

TEST(SaveQvc, NewNameWritesTheFile) {
  Session s;
  place(s.job, 12, 5000.0, 4000.0);
  s.job.elevation[12] = 100.0f;
  s.job.description[12] = "IPF";
  s.run("S{Screen}JOB1{Enter}");
  EXPECT_EQ(s.files.files["JOB1.QVC"],
            " 12    5000.00000000    4000.00000000\r\n0 0 0\r\n"
            " 12  100.000 IPF\r\n0 -1 0\r\n-999\r\n");
  EXPECT_EQ(s.job.file_name, "JOB1");
  EXPECT_TRUE(s.shot(0).shows(22, 1, std::string("Enter file name: ") + kBlock));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: SAVE QVC FILE "));
  // Back in the main loop.
  EXPECT_EQ(s.row(22, 1, 28), "Select FILE function        ");
  EXPECT_EQ(s.row(25, 60, 20), "MODE: SELECT        ");
}

TEST(SaveQvc, CoordinateDirectoryFromTheSwitches) {
  Session s(100, "A");
  s.run("SJOB1{Enter}");
  EXPECT_EQ(s.files.files.count("A/JOB1.QVC"), 1u);
}

TEST(SaveQvc, YesToTheCurrentNameReplacesWithoutAsking) {
  Session s;
  s.job.file_name = "JOB1";
  s.files.files["JOB1.QVC"] = "old";
  place(s.job, 1, 1.0, 1.0);
  s.run("S{Screen}Y");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Save QVC file named JOB1 (Y/N)? "));
  EXPECT_EQ(s.files.files["JOB1.QVC"], core::coordinate_file_text(s.job));
  EXPECT_EQ(s.beeps, 0);
}

TEST(SaveQvc, ANameTypedAfreshThatExistsIsAskedAbout) {
  Session s;
  s.job.file_name = "JOB1";
  s.files.files["JOB2.QVC"] = "old";
  s.run("SNJOB2{Enter}{Screen}N{Screen}JOB2{Enter}Y");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "FILE EXISTS, OVERWRITE (Y/N)? "));
  EXPECT_EQ(s.files.files["JOB2.QVC"], core::coordinate_file_text(s.job));
  EXPECT_EQ(s.job.file_name, "JOB2");
  EXPECT_EQ(s.beeps, 2);
}

TEST(SaveQvc, PrinterNote) {
  Session s;
  s.run("");  // the first start sets the printer off
  s.job.printer_on = true;
  s.job.printer_lines = 20;
  s.run("SJOB1{Enter}");
  EXPECT_EQ(s.printed(), "\r\n      SAVED COORDINATE FILE NAMED JOB1.QVC\r\n\r\n");
  EXPECT_EQ(s.job.printer_lines, 23);
}

TEST(SaveQvc, AFailedSaveLeavesTheOldFileAndAsksTheNameAgain) {
  Session s;
  s.job.file_name = "JOB1";
  s.files.files["JOB1.QVC"] = "old";
  s.files.fail_writes = core::FileError::DiskFull;
  s.run("SY{Screen} {Screen}{Esc}");
  EXPECT_EQ(s.files.files["JOB1.QVC"], "old");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "DISK FULL, PRESS A KEY TO CONTINUE"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, std::string("Enter file name: ") + kBlock));
  EXPECT_EQ(s.row(21, 1, 59), std::string(59, ' '));
}

TEST(SaveQvc, QuitSavesThenEnds) {
  Session s;
  place(s.job, 1, 1.0, 2.0);
  s.run("QYYJOB9{Enter}");
  EXPECT_TRUE(s.ended);
  EXPECT_EQ(s.files.files["JOB9.QVC"], core::coordinate_file_text(s.job));
}

TEST(SaveQvc, QuitWithTheSaveLeftAtItsNamePromptAsksAgain) {
  Session s;
  s.run("QYY{Esc}{Screen}");
  EXPECT_FALSE(s.ended);
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Do you want to save QVC file (Y/N)? "));
}

TEST(LoadQvc, ListsThenLoads) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.files.files["OTHER.TXT"] = "";
  place(s.job, 50, 9.0, 9.0);  // replaced by the load
  s.job.tic_count = 5;
  s.job.plot[0] = 3.0;
  s.job.plot[4] = 4.0;
  s.job.area = 12.0;
  s.run("{F1}{Screen}JOB1{Enter}");
  const std::string shown = s.screens();
  EXPECT_TRUE(s.shot(0).shows(2, 1, "JOB1    .QVC"));
  EXPECT_EQ(shown.find("OTHER"), std::string::npos);
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: LOAD COOR FILE"));
  EXPECT_EQ(s.job.northing[2], 1100.0);
  EXPECT_EQ(s.job.elevation[1], 10.0f);
  EXPECT_EQ(s.job.description[1], "IPF");
  EXPECT_EQ(s.job.description[3], "");
  EXPECT_EQ(s.job.northing[50], 0.0);
  EXPECT_EQ(s.job.lines[3], 3);
  EXPECT_EQ(s.job.next_line, 5);
  EXPECT_EQ(s.job.next_curve, 2);
  EXPECT_EQ(s.job.tic_count, 0);
  EXPECT_EQ(s.job.plot[0], 0.0);
  EXPECT_EQ(s.job.plot[4], 0.0);
  EXPECT_EQ(s.job.area, 0.0);
  EXPECT_EQ(s.job.file_name, "JOB1");
  // A fresh frame with the File menu.
  EXPECT_EQ(s.row(3, 58, 23), "│ <F1> Load  QVC File ║");
  EXPECT_EQ(s.row(10, 2, 50), std::string(50, ' '));
  EXPECT_EQ(s.row(22, 1, 28), "Select FILE function        ");
  EXPECT_EQ(s.row(25, 60, 20), "MODE: SELECT        ");
}

TEST(LoadQvc, NoPlotWhileTheListingHoldsTheWorkArea) {
  // The plot keeps its own screen in the overlay buffer, where the listing keeps the work
  // area: Alt-G does nothing until the load is over, and the work area comes back.
  Session s(100, "E");
  s.files.files["JOB1.QVC"] = kJob1;
  s.run("");
  const std::string before = s.screen();
  s.run("F{F1}{Alt-G}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter file name: "));
  EXPECT_EQ(s.screen(), before);
}

TEST(LoadQvc, DirectoryHeadingWhenTheDirectoryIsNotEmpty) {
  Session s(100, "B");
  s.files.files["B/JOB1.QVC"] = kJob1;
  s.run("{F1}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(0).shows(1, 1, "Directory of B:"));
}

TEST(LoadQvc, AnOccupiedPointAsksFirst) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.job.occupied = 7;
  place(s.job, 7, 5.0, 5.0);
  s.run("{F1}{Screen}N");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "EXISTING COORDINATES WILL BE LOST, ARE YOU SURE (Y/N)? "));
  EXPECT_EQ(s.job.northing[7], 5.0);
  EXPECT_EQ(s.beeps, 1);
  s.run("F{F1}YJOB1{Enter}");
  EXPECT_EQ(s.job.northing[7], 0.0);
  EXPECT_EQ(s.job.occupied, 0);
}

TEST(LoadQvc, NoFileToLoad) {
  Session s;
  s.run("{F1}{Screen} ");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "NO COORDINATE FILES ARE PRESENT"));
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Press a key to continue"));
  EXPECT_EQ(s.row(3, 58, 23), "│ <F1> Load  QVC File ║");
}

TEST(LoadQvc, AMissingNameIsAskedAgain) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.run("{F1}NOPE{Enter}{Screen}JOB1{Enter}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "NOPE DOES NOT EXIST,        "));
  EXPECT_EQ(s.job.northing[1], 1000.0);
}

TEST(LoadQvc, EscAtTheNameBringsTheScreenBack) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.run("{Screen}{F1}{Esc}{Screen}");
  ASSERT_EQ(s.shot_count(), 2);
  EXPECT_EQ(s.shot(0).text(), s.shot(1).text());
  EXPECT_EQ(s.job.file_name, "");
}

TEST(LoadQvc, DriveNotReadyListsAgain) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.files.fail_reads = core::FileError::NotReady;
  s.run("");
  const int before = s.files.lists;
  s.run("F{F1}JOB1{Enter}{Screen} ");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "DISK NOT READY, PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(s.files.lists - before, 2);
}

TEST(LoadQvc, PrinterNotes) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.run("");
  s.job.printer_on = true;
  s.job.printer_lines = 10;
  s.run("F{F1}JOB1{Enter}");
  EXPECT_EQ(s.printed(), "\r\n      USING COORDINATE FILE NAMED JOB1.QVC\r\n\r\n");
  s.printer.out.clear();
  s.run("F{F2}JOB1{Enter}");
  EXPECT_EQ(s.printed(), "\r\n      MERGING COORDINATE FILE NAMED JOB1.QVC\r\n\r\n");
  EXPECT_EQ(s.job.printer_lines, 16);
}

TEST(LoadQvc, BadRecordsAreSkippedWithAMessage) {
  Session s;
  s.files.files["BAD.QVC"] = " 1 10 10\r\n 500 1 1\r\n 2 X 1\r\n 3 30 30\r\n0 0 0\r\n";
  s.run("{F1}BAD{Enter}{Screen} ");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "2 RECORDS SKIPPED, LINE 2, PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(s.job.northing[1], 10.0);
  EXPECT_EQ(s.job.northing[2], 0.0);
  EXPECT_EQ(s.job.northing[3], 30.0);
}

TEST(LoadQvc, AFileWithNothingReadableLeavesTheTables) {
  Session s;
  place(s.job, 5, 5.0, 5.0);
  s.files.files["JUNK.QVC"] = "this is not\r\na coordinate file\r\n";
  s.run("{F1}JUNK{Enter}{Screen} {Esc}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "NOT A COORDINATE FILE, PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(s.job.northing[5], 5.0);
}

// A file of no bytes, or of blank lines only, holds nothing to load: a load or a merge says so
// and the job stays as it was, lines, curves and file name with it.
TEST(LoadQvc, AnEmptyFileLeavesTheJobAsItWas) {
  for (const char* keys : {"F{F1}", "F{F2}"}) {
    for (const char* bytes : {"", "\r\n  \r\n\t\r\n", "\x1a"}) {
      SCOPED_TRACE(std::string(keys) + testing::PrintToString(std::string(bytes)));
      Session s;
      s.run("");
      place(s.job, 5, 5.0, 5.0);
      s.job.lines[1] = 5;
      s.job.next_line = 2;
      s.job.file_name = "MINE";
      s.job.occupied = 5;
      s.files.files["EMPTY.QVC"] = bytes;
      s.run(std::string(keys) + "{Screen}YEMPTY{Enter}{Screen} {Screen}{Esc}");
      EXPECT_TRUE(s.shot(1).shows(21, 1, "FILE IS EMPTY, PRESS A KEY TO CONTINUE"));
      EXPECT_TRUE(s.shot(2).shows(22, 1, "Enter file name: "));
      EXPECT_EQ(s.job.northing[5], 5.0);
      EXPECT_EQ(s.job.lines[1], 5);
      EXPECT_EQ(s.job.next_line, 2);
      EXPECT_EQ(s.job.occupied, 5);
    }
  }
}

TEST(LoadQvc, HelpIsSuspended) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.run("{F1}{Alt-H}{Screen}{Esc}");
  EXPECT_EQ(s.screens().find("QV-SURV HELP"), std::string::npos);
  EXPECT_GE(s.tones, 1);          // the Alt key reaches the field, which refuses it
  s.run("{Alt-H}{Screen}{Esc}");  // back on in the main loop
  EXPECT_TRUE(s.shot(1).shows(3, 4, "QV-SURV HELP"));
}

TEST(MergeQvc, AddsPointsAndKeepsLinesCurvesAndName) {
  Session s;
  s.run("");  // the first start empties the line list and the curve table
  s.files.files["JOB1.QVC"] = kJob1;
  s.job.file_name = "MINE";
  place(s.job, 2, 7.0, 7.0);
  place(s.job, 40, 4.0, 4.0);
  s.job.elevation[2] = 5.0f;
  s.job.lines[1] = 40;
  s.job.next_line = 2;
  s.job.curve_pc[1] = 40;
  s.job.next_curve = 2;
  s.job.occupied = 40;
  s.run("F{F2}{Screen}YJOB1{Enter}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)? "));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: MERGE COOR FIL"));
  EXPECT_EQ(s.job.northing[2], 1100.0);
  EXPECT_EQ(s.job.elevation[2], 5.0f);  // no elevation line for point 2 in the file
  EXPECT_EQ(s.job.northing[40], 4.0);
  EXPECT_EQ(s.job.lines[1], 40);
  EXPECT_EQ(s.job.next_line, 2);
  EXPECT_EQ(s.job.curve_pc[1], 40);
  EXPECT_EQ(s.job.next_curve, 2);
  EXPECT_EQ(s.job.file_name, "MINE");
  EXPECT_EQ(s.job.occupied, 40);
}

TEST(MergeQvc, NameKeptWhenLeftAtThePrompt) {
  Session s;
  s.files.files["JOB1.QVC"] = kJob1;
  s.job.file_name = "MINE";
  s.run("{F2}NOPE{Enter}{Esc}");
  EXPECT_EQ(s.job.file_name, "MINE");
}

}  // namespace
}  // namespace qv::test
