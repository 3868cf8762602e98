// The CAD dialogues of the File menu: F4 Generic CADD batch save, F5 DXF save, F3 batch merge.
#include <gtest/gtest.h>

#include "points.hpp"
#include "session.hpp"
#include "surv/cadfile.hpp"

namespace qv::test {
namespace {

const std::string kBlank(59, ' ');

// A Y/N question as shown while it waits: the block stands on its last blank.
std::string asking(std::string_view question) {
  return std::string(question.substr(0, question.size() - 1)) + "\u2588";
}
// The start of a screen row as long as the question it should show.
std::string question_row(const Session& s, int row, std::string_view question) {
  return s.row(row, 1, static_cast<int>(question.size()));
}

// A started session with three points, a polyline 1-2-3 and one contour tic.
void small_job(Session& s) {
  s.run("");
  core::Job& job = s.job;
  place(job, 1, 5000, 4000);
  place(job, 2, 5100, 4000, 0.0f, "IP");
  place(job, 3, 5100, 4100, 101.25f);
  job.lines[1] = 1;
  job.lines[2] = 2;
  job.lines[3] = 3;
  job.lines[4] = -1;
  job.next_line = 5;
  job.tic_northing[0] = 5050;
  job.tic_easting[0] = 4050;
  job.tic_count = 1;
}

// ---- F4: Generic CADD batch file ----

TEST(SaveGcad, NewNameWritesTheBatchFile) {
  Session s;
  small_job(s);
  s.run("F{F4}{Screen}");
  EXPECT_EQ(s.row(22, 1, 22), "Enter CADD Text Size: ");
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: SAVE CADD FILE"));
  s.run("F{F4}12{Enter}");
  EXPECT_EQ(s.row(22, 1, 17), "Enter file name: ");
  s.run("F{F4}12{Enter}JOB{Enter}");
  ASSERT_EQ(s.files.files.count("JOB.TXT"), 1u);
  EXPECT_EQ(s.files.files["JOB.TXT"], surv::gcad_text(s.job, "12"));
  EXPECT_EQ(s.job.file_name, "JOB");
  EXPECT_EQ(s.row(22, 1, 28), "Select FILE function        ");
  EXPECT_EQ(s.row(25, 60, 20), "MODE: SELECT        ");
}

TEST(SaveGcad, CurrentNameAnsweredYesWritesWithoutMoreQuestions) {
  Session s;
  small_job(s);
  s.job.file_name = "JOB";
  s.files.files["JOB.TXT"] = "old";
  s.run("F{F4}5{Enter}");
  EXPECT_EQ(question_row(s, 22, "Save CADD file named JOB (Y/N)?  "),
            asking("Save CADD file named JOB (Y/N)?  "));
  s.run("F{F4}5{Enter}Y");
  EXPECT_EQ(s.files.files["JOB.TXT"], surv::gcad_text(s.job, "5"));
  EXPECT_EQ(s.beeps, 0);
}

TEST(SaveGcad, EscStepsBack) {
  Session s;
  small_job(s);
  s.job.file_name = "JOB";
  s.run("F{F4}5{Enter}{Esc}");  // at the name question: back to the size
  EXPECT_EQ(s.row(22, 1, 22), "Enter CADD Text Size: ");
  s.run("F{F4}5{Enter}N{Esc}");  // at the file name: back to the size
  EXPECT_EQ(s.row(22, 1, 22), "Enter CADD Text Size: ");
  s.run("F{F4}{Esc}");  // at the size: the command ends
  EXPECT_EQ(s.row(22, 1, 28), "Select FILE function        ");
  EXPECT_TRUE(s.files.files.empty());
}

TEST(SaveGcad, SizeMustBeANumberFromOne) {
  Session s;
  small_job(s);
  s.run("F{F4}+0");
  EXPECT_EQ(s.beeps, 2);
  EXPECT_EQ(s.row(22, 1, 22), "Enter CADD Text Size: ");
  s.run("F{F4}+12{Enter}NEW{Enter}");
  EXPECT_EQ(s.files.files["NEW.TXT"].substr(0, 8), "TZ,12;\r\n");
}

TEST(SaveGcad, ExistingFileTypedAfreshIsAskedAbout) {
  {
    Session s;
    small_job(s);
    s.files.files["JOB.TXT"] = "old";
    s.run("F{F4}5{Enter}JOB{Enter}");
    EXPECT_EQ(question_row(s, 21, "FILE EXISTS, OVERWRITE (Y/N)?  "),
              asking("FILE EXISTS, OVERWRITE (Y/N)?  "));
    EXPECT_EQ(s.beeps, 1);
  }
  {
    Session s;
    small_job(s);
    s.files.files["JOB.TXT"] = "old";
    s.run("F{F4}5{Enter}JOB{Enter}N");
    EXPECT_EQ(s.row(21, 1, 59), kBlank);
    EXPECT_EQ(s.row(22, 1, 17), "Enter file name: ");
    EXPECT_EQ(s.files.files["JOB.TXT"], "old");
  }
  Session s;
  small_job(s);
  s.files.files["JOB.TXT"] = "old";
  s.run("F{F4}5{Enter}JOB{Enter}Y");
  EXPECT_EQ(s.files.files["JOB.TXT"], surv::gcad_text(s.job, "5"));
}

TEST(SaveGcad, GoesToTheCadDirectory) {
  Session s(100, "1");
  small_job(s);
  s.run("F{F4}5{Enter}JOB{Enter}");
  EXPECT_EQ(s.files.files.count("C/LEVEL3/JOB.TXT"), 1u);
}

TEST(SaveGcad, DiskFullGoesBackToTheNameAndKeepsTheOldFile) {
  Session s;
  small_job(s);
  s.job.file_name = "JOB";
  s.files.files["JOB.TXT"] = "old";
  s.files.fail_writes = core::FileError::DiskFull;
  s.run("F{F4}5{Enter}Y");
  EXPECT_EQ(s.row(21, 1, 34), "DISK FULL, PRESS A KEY TO CONTINUE");
  s.run("F{F4}5{Enter}Y ");
  EXPECT_EQ(s.row(21, 1, 59), kBlank);
  EXPECT_EQ(s.row(22, 1, 17), "Enter file name: ");
  EXPECT_EQ(s.files.files["JOB.TXT"], "old");
}

TEST(SaveGcad, PrinterNote) {
  Session s;
  small_job(s);
  s.run("{Alt-P} ");
  const std::string before = s.printed();
  s.run("F{F4}5{Enter}JOB{Enter}");
  EXPECT_EQ(s.printed().substr(before.size()),
            "\r\n      SAVED GENERIC CADD BATCH FILE NAMED JOB.TXT\r\n\r\n");
}

TEST(CadCommands, ModeNameIsShownAtTheStartOnly) {
  struct Case {
    const char* keys;  // the command started, then a status-line redraw by Alt-L
    const char* mode;
  };
  const Case cases[] = {
      {"F{F4}", "SAVE CADD FILE"},
      {"F{F5}", "SAVE DXF FILE "},
      {"F{F3}", "MERGE CAD FILE"},
  };
  for (const Case& c : cases) {
    Session s;
    small_job(s);
    s.job.occupied = 3;  // the merge asks its question first
    s.run(std::string(c.keys) + "{Screen}");
    EXPECT_EQ(s.shot(-1).row(25, 60, 20), "MODE: " + std::string(c.mode)) << c.keys;
    s.run(std::string(c.keys) + "{Alt-L}{Screen}");
    EXPECT_EQ(s.shot(-1).row(25, 60, 20), "MODE: SELECT        ") << c.keys;
    EXPECT_EQ(s.shot(-1).row(23, 60, 12), "LINES  : ON ") << c.keys;
  }
}

// ---- F5: DXF file ----

TEST(SaveDxf, AllQuestionsYesWritesPointsLinesAndTics) {
  Session s;
  small_job(s);
  s.run("F{F5}{Screen}");
  EXPECT_EQ(question_row(s, 22, "Send points, #'s, elev, desc (Y/N)?  "),
            asking("Send points, #'s, elev, desc (Y/N)?  "));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: SAVE DXF FILE "));
  s.run("F{F5}Y");
  EXPECT_EQ(s.row(22, 1, 17), "Enter Text Size: ");
  s.run("F{F5}Y12{Enter}");
  EXPECT_EQ(question_row(s, 22, "Send lines and curves (Y/N)?  "),
            asking("Send lines and curves (Y/N)?  "));
  s.run("F{F5}Y12{Enter}Y");
  EXPECT_EQ(s.row(22, 1, 19), "Layer name tag (-):");
  s.run("F{F5}Y12{Enter}Y{Enter}");
  EXPECT_EQ(s.row(22, 1, 40), "Layer name tag: -" + std::string(23, ' '));
  EXPECT_EQ(s.row(23, 1, 17), "Enter file name: ");
  s.run("F{F5}Y12{Enter}Y{Enter}JOB{Enter}");
  ASSERT_EQ(s.files.files.count("JOB.DXF"), 1u);
  EXPECT_EQ(s.files.files["JOB.DXF"], surv::dxf_text(s.job, {true, 12, true, "-"}));
  for (int row = 21; row <= 24; ++row)
    EXPECT_EQ(s.row(row, 1, 59).substr(0, 7), row == 22 ? "Select " : "       ") << row;
}

TEST(SaveDxf, BothAnsweredNoStillSendsTheTics) {
  Session s;
  small_job(s);
  s.run("F{F5}NN{Enter}JOB{Enter}");
  const std::string& text = s.files.files["JOB.DXF"];
  EXPECT_EQ(text, surv::dxf_text(s.job, {false, 0, false, "-"}));
  EXPECT_NE(text.find("CONTICS-"), std::string::npos);
  EXPECT_EQ(text.find("PTS-"), std::string::npos);
  EXPECT_EQ(text.find("LINE"), std::string::npos);
}

TEST(SaveDxf, LayerTagTypedKeptOrCleared) {
  struct Case {
    const char* keys;
    const char* layer;
  };
  const Case cases[] = {
      {"F{F5}NN{Enter}JOB{Enter}", "CONTICS-"},     // Enter keeps the tag
      {"F{F5}NNXY{Enter}JOB{Enter}", "CONTICSXY"},  // a new tag
      {"F{F5}NN JOB{Enter}", "CONTICS\r\n"},        // a blank first: no tag
  };
  for (const Case& c : cases) {
    Session s;
    small_job(s);
    s.run(c.keys);
    EXPECT_NE(s.files.files["JOB.DXF"].find(c.layer), std::string::npos) << c.keys;
  }
}

TEST(SaveDxf, TagStartsFromTheCurrentFileName) {
  Session s;
  small_job(s);
  s.job.file_name = "SITE";
  s.run("F{F5}NN");
  EXPECT_EQ(s.row(22, 1, 23), "Layer name tag (-SITE):");
  s.run("F{F5}NN{Enter}");
  EXPECT_EQ(question_row(s, 23, "Save DXF file named SITE (Y/N)?  "),
            asking("Save DXF file named SITE (Y/N)?  "));
  s.run("F{F5}NN{Enter}Y");
  EXPECT_NE(s.files.files["SITE.DXF"].find("CONTICS-SITE"), std::string::npos);
}

TEST(SaveDxf, EscStepsBack) {
  struct Case {
    const char* keys;
    int row;
    const char* shown;
  };
  const Case cases[] = {
      {"F{F5}Y{Esc}", 22, "Send points, #'s, elev, desc (Y/N)? \u2588"},
      {"F{F5}N{Esc}", 22, "Send points, #'s, elev, desc (Y/N)? \u2588"},
      {"F{F5}NN{Esc}", 22, "Send lines and curves (Y/N)? \u2588"},
      {"F{F5}NNQ{Enter}", 22, "Send lines and curves (Y/N)? \u2588"},
      {"F{F5}NN{Enter}{Esc}", 22, "Layer name tag (-):"},
      {"F{F5}{Esc}", 22, "Select FILE function        "},
  };
  for (const Case& c : cases) {
    Session s;
    small_job(s);
    s.run(c.keys);
    const std::string shown = s.row(c.row, 1, 59);
    EXPECT_EQ(shown.substr(0, std::string(c.shown).size()), c.shown) << c.keys;
    EXPECT_EQ(s.row(23, 1, 17), std::string(17, ' ')) << c.keys;
  }
  // Esc at the name question goes back to the tag as well, row 23 cleared.
  Session s;
  small_job(s);
  s.job.file_name = "SITE";
  s.run("F{F5}NN{Enter}{Esc}");
  EXPECT_EQ(s.row(22, 1, 23), "Layer name tag (-SITE):");
  EXPECT_EQ(s.row(23, 1, 34), std::string(34, ' '));
  EXPECT_TRUE(s.files.files.empty());
}

TEST(SaveDxf, DirectoryFollowsTheCadDirectory) {
  struct Case {
    const char* tail;
    const char* path;
  };
  const Case cases[] = {
      {"", "JOB.DXF"}, {"1", "C/ACAD/JOB.DXF"}, {"A", "A/JOB.DXF"}, {"A1", "C/ACAD/JOB.DXF"}};
  for (const Case& c : cases) {
    Session s(100, c.tail);
    small_job(s);
    s.run("F{F5}NN{Enter}JOB{Enter}");
    EXPECT_EQ(s.files.files.count(c.path), 1u) << c.tail;
  }
}

TEST(SaveDxf, ExistingFileTypedAfreshIsAskedAbout) {
  Session s;
  small_job(s);
  s.files.files["JOB.DXF"] = "old";
  s.run("F{F5}NN{Enter}JOB{Enter}N");
  EXPECT_EQ(s.files.files["JOB.DXF"], "old");
  EXPECT_EQ(s.row(23, 1, 17), "Enter file name: ");
  s.run("F{F5}NN{Enter}JOB{Enter}Y");
  EXPECT_NE(s.files.files["JOB.DXF"], "old");
}

TEST(SaveDxf, PrinterNoteAndDiskNotReady) {
  Session s;
  small_job(s);
  s.run("{Alt-P} ");
  const std::string before = s.printed();
  s.files.fail_writes = core::FileError::NotReady;
  s.run("F{F5}NN{Enter}JOB{Enter}");
  EXPECT_EQ(s.row(21, 1, 39), "DISK NOT READY, PRESS A KEY TO CONTINUE");
  s.run("F{F5}NN{Enter}Y ");
  EXPECT_EQ(s.row(21, 1, 59), kBlank);
  EXPECT_EQ(s.row(23, 1, 17), "Enter file name: ");
  EXPECT_EQ(s.row(24, 1, 15), std::string(15, ' '));
  EXPECT_EQ(s.printed(), before);
  s.files.fail_writes = core::FileError::None;
  s.run("F{F5}NN{Enter}Y");
  EXPECT_EQ(s.files.files.count("JOB.DXF"), 1u);
  EXPECT_EQ(s.printed().substr(before.size()), "\r\n      SAVED DXF FILE NAMED JOB.DXF\r\n\r\n");
}

// ---- F3: merge of a Generic CADD batch file ----

// Placements of one character each: blank, 1, 2 at (48000, 60000) make point 12 at N 5000,
// E 4000; blank, 7 make point 7.
const char* const kPlacements =
    "TP,  48000.000',  60000.000',\r\n #;\r\n"
    "TP,  48010.000',  60000.000',\r\n1#;\r\n"
    "TP,  48020.000',  60000.000',\r\n2#;\r\n"
    "TP,  12000.000',  24000.000',\r\n #;\r\n"
    "TP,  12010.000',  24000.000',\r\n7#;\r\n";

TEST(MergeGcad, ListsTheGFilesAndStoresThePlacedPoints) {
  Session s;
  s.run("");
  s.job.elevation[12] = 55.5f;
  s.job.description[12] = "KEEP";
  s.job.file_name = "OLD";
  s.files.files["GSITE.TXT"] = kPlacements;
  s.files.files["OTHER.TXT"] = "";
  const std::string before = s.screen();
  s.run("F{F3}{Screen}");
  EXPECT_EQ(s.shot(-1).row(2, 1, 12), "GSITE   .TXT");
  EXPECT_EQ(s.shot(-1).row(3, 1, 17), "        1 File(s)");
  EXPECT_EQ(s.shot(-1).row(22, 1, 17), "Enter file name: ");
  // The mode name was only shown at the start: the listing's status line is idle.
  EXPECT_TRUE(s.shot(-1).shows(25, 60, "MODE: SELECT        "));
  // Leaving at the name puts the screen back.
  s.run("F{F3}{Esc}");
  EXPECT_EQ(s.screen(), before);
  s.run("F{F3}GSITE{Enter}");
  EXPECT_EQ(s.job.northing[12], 5000);
  EXPECT_EQ(s.job.easting[12], 4000);
  EXPECT_EQ(s.job.elevation[12], 55.5f);
  EXPECT_EQ(s.job.description[12], "KEEP");
  EXPECT_EQ(s.job.northing[7], 2000);
  EXPECT_EQ(s.job.easting[7], 1000);
  EXPECT_EQ(s.job.file_name, "SITE");  // the G is dropped
  EXPECT_EQ(s.screen(), before);
}

// A batch file that gives no point says what it found, and the job keeps its points.
TEST(MergeGcad, AFileWithoutPointsSaysWhatItFound) {
  const struct {
    const char* bytes;
    const char* says;
  } cases[] = {
      {"", "FILE IS EMPTY, PRESS A KEY TO CONTINUE"},
      {"\r\n\r\n", "FILE IS EMPTY, PRESS A KEY TO CONTINUE"},
      {"\x7f"
       "ELF\x02\x01\x01\0\0\0\xff\xfe binary",
       "NO POINTS IN THIS CADD FILE, PRESS A KEY TO CONTINUE"},
      {"TP,  48000.000',  60000.000',\r\nX#;\r\n",
       "NO POINTS IN THIS CADD FILE, PRESS A KEY TO CONTINUE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    Session s;
    s.run("");
    place(s.job, 12, 7.0, 7.0);
    s.files.files["GSITE.TXT"] = c.bytes;
    const std::string before = s.screen();
    s.run("F{F3}GSITE{Enter}{Screen} ");
    EXPECT_TRUE(s.shot(0).shows(21, 1, c.says));
    EXPECT_EQ(s.job.northing[12], 7.0);
    EXPECT_EQ(s.screen(), before);
  }
}

TEST(MergeGcad, NameMustBeginWithG) {
  Session s;
  s.run("");
  s.files.files["GSITE.TXT"] = kPlacements;
  s.run("F{F3}SITE{Enter}{Screen}");
  EXPECT_EQ(s.beeps, 1);
  EXPECT_EQ(s.shot(-1).row(22, 1, 17), "Enter file name: ");
  EXPECT_EQ(s.job.northing[12], 0);
  s.run("F{F3}gsite{Enter}");  // the letter counts in either case, as DOS names do
  EXPECT_EQ(s.job.northing[12], 5000);
}

TEST(MergeGcad, MissingFileIsNamedAndTheNameAskedAgain) {
  Session s;
  s.run("");
  s.files.files["GSITE.TXT"] = kPlacements;
  s.run("F{F3}GNONE{Enter}{Screen}");
  EXPECT_EQ(s.shot(-1).row(21, 1, 29), "GNONE DOES NOT EXIST,        ");
  EXPECT_EQ(s.shot(-1).row(22, 1, 17), "Enter file name: ");
  EXPECT_EQ(s.shot(-1).row(2, 1, 12), "GSITE   .TXT");
  s.run("F{F3}GNONE{Enter}GSITE{Enter}");
  EXPECT_EQ(s.job.northing[12], 5000);
}

TEST(MergeGcad, NoGFiles) {
  Session s;
  s.run("");
  const std::string before = s.screen();
  s.files.files["SITE.TXT"] = kPlacements;
  s.run("F{F3}{Screen}");
  EXPECT_EQ(s.shot(-1).row(21, 1, 26), "NO GCADD FILES ARE PRESENT");
  EXPECT_EQ(s.shot(-1).row(22, 1, 23), "Press a key to continue");
  s.run("F{F3} ");
  EXPECT_EQ(s.screen(), before);
}

TEST(MergeGcad, OccupiedPointAsksFirst) {
  Session s;
  s.run("");
  s.job.occupied = 3;
  s.files.files["GSITE.TXT"] = kPlacements;
  s.run("F{F3}");
  EXPECT_EQ(question_row(s, 22, "EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)?  "),
            asking("EXISTING POINTS MAY BE OVERWRITTEN, ARE YOU SURE (Y/N)?  "));
  EXPECT_EQ(s.beeps, 1);
  s.run("F{F3}N");
  EXPECT_EQ(s.row(22, 1, 28), "Select FILE function        ");
  EXPECT_EQ(s.job.northing[12], 0);
  s.run("F{F3}YGSITE{Enter}");
  EXPECT_EQ(s.job.northing[12], 5000);
  EXPECT_EQ(s.job.occupied, 3);
}

TEST(MergeGcad, HelpAndPlotKeysAreOffWhileTheListingIsUp) {
  Session s(100, "E");
  s.run("");
  s.files.files["GSITE.TXT"] = kPlacements;
  s.run("F{F3}{Alt-H}{Alt-G}{Screen}");
  EXPECT_EQ(s.tones, 2);  // refused by the name field
  EXPECT_EQ(s.shot(-1).row(2, 1, 12), "GSITE   .TXT");
  // And back on once the merge is over.
  s.run("F{F3}{Esc}{Alt-H}{Screen}{Esc}");
  EXPECT_TRUE(s.shot(1).shows(3, 4, "QV-SURV HELP"));
}

TEST(MergeGcad, APlotAtTheQuestionLeavesHelpOff) {
  Session s(100, "E");
  s.run("");
  s.job.occupied = 3;
  s.files.files["GSITE.TXT"] = kPlacements;
  // Rows 1-20: the frame and the work area.
  const auto frame = [](const Session& s) {
    std::string rows;
    for (int r = 1; r <= 20; ++r)
      rows += s.row(r) + '\n';
    return rows;
  };
  const std::string before = frame(s);
  s.run("F{F3}{Alt-G}{Esc}Y{Alt-H}{Screen}");
  EXPECT_EQ(s.screens().find("QV-SURV HELP"), std::string::npos);
  EXPECT_EQ(s.shot(-1).row(22, 1, 17), "Enter file name: ");
  // Help asked for under the listing would have put the listing where the screen is kept.
  s.run("F{F3}{Alt-G}{Esc}Y{Alt-H}{Esc}{Esc}");
  EXPECT_EQ(frame(s), before);
}

TEST(MergeGcad, PrinterNote) {
  Session s;
  s.run("{Alt-P} ");
  s.files.files["GSITE.TXT"] = kPlacements;
  const std::string before = s.printed();
  s.run("F{F3}GSITE{Enter}");
  EXPECT_EQ(s.printed().substr(before.size()),
            "\r\n      LOADING CADD BATCH FILE NAMED GSITE.TXT\r\n\r\n");
}

TEST(MergeGcad, DiskNotReadyListsAgain) {
  Session s;
  s.run("");
  s.files.files["GSITE.TXT"] = kPlacements;
  s.files.fail_reads = core::FileError::NotReady;
  const int lists = s.files.lists;
  s.run("F{F3}GSITE{Enter}{Screen} {Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "DISK NOT READY, PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(s.files.lists, lists + 2);  // listed again after the key
  EXPECT_EQ(s.shot(-1).row(2, 1, 12), "GSITE   .TXT");
  EXPECT_EQ(s.shot(-1).row(21, 1, 39), std::string(39, ' '));
  EXPECT_EQ(s.shot(-1).row(22, 1, 17), "Enter file name: ");
  EXPECT_EQ(s.job.northing[12], 0);
}

TEST(MergeGcad, AnyOtherReadFailureListsAgain) {
  Session s;
  s.run("");
  s.files.files["GSITE.TXT"] = kPlacements;
  s.files.fail_reads = core::FileError::Denied;
  const int lists = s.files.lists;
  s.run("F{F3}GSITE{Enter}{Screen} {Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "ACCESS DENIED, PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(s.files.lists, lists + 2);
  EXPECT_EQ(s.shot(-1).row(22, 1, 17), "Enter file name: ");
  EXPECT_EQ(s.job.northing[12], 0);
}

}  // namespace
}  // namespace qv::test
