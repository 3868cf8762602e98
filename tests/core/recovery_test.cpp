#include "core/recovery.hpp"

#include <gtest/gtest.h>

#include "core/coordfile_format.hpp"
#include "core/journal.hpp"
#include "platform/headless.hpp"
#include "session.hpp"

namespace qv::core {
namespace {

// Files in memory where one folder refuses every write, as a drive that is not there.
class RefusingFolder : public platform::MemoryFileSystem {
 public:
  explicit RefusingFolder(std::string folder) : folder_(std::move(folder)) {}
  FileStatus write(const std::string& path, std::string_view bytes) override {
    if (path.rfind(folder_, 0) == 0) return {FileError::NotReady, "drive not ready"};
    return MemoryFileSystem::write(path, bytes);
  }

 private:
  std::string folder_;
};

TEST(Recovery, Names) {
  const struct {
    int n;
    const char* name;
  } cases[] = {{0, "QV-RECOV.QVC"},  {1, "QV-RECO1.QVC"},  {9, "QV-RECO9.QVC"},
               {10, "QV-REC10.QVC"}, {99, "QV-REC99.QVC"}, {100, "QV-RE100.QVC"},
               {999, "QV-RE999.QVC"}};
  for (const auto& c : cases) {
    EXPECT_EQ(recovery_name(c.n), c.name);
    EXPECT_EQ(recovery_number(c.name), c.n);
  }
  EXPECT_EQ(recovery_number("qv-reco1.qvc"), 1);
  for (const char* other : {"QV-RECX.QVC", "QV-REC01.QVC", "QV-RECO0.QVC", "QV-REXY1.QVC",
                            "QV-RECOV.TXT", "JOB.QVC", "QV-RECOVX.QVC", ""})
    EXPECT_EQ(recovery_number(other), std::nullopt) << other;
}

TEST(Recovery, OnlyAJobWithSomethingInIt) {
  Job job(20);
  EXPECT_FALSE(worth_recovering(job));
  platform::MemoryFileSystem files;
  const Recovery r = write_recovery_file(job, files);
  EXPECT_FALSE(r.written);
  EXPECT_TRUE(r.status.ok());
  EXPECT_TRUE(files.files.empty());
  job.next_line = 2;
  EXPECT_TRUE(worth_recovering(job));
  job.next_line = 1;
  job.easting[20] = 1.0;
  EXPECT_TRUE(worth_recovering(job));
}

TEST(Recovery, WrittenBesideTheJobFilesNeverOverAnother) {
  Job job(20);
  job.northing[3] = 30.0;
  job.coord_dir = "A:";
  platform::MemoryFileSystem files;
  Recovery r = write_recovery_file(job, files);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.path, "A/QV-RECOV.QVC");
  EXPECT_EQ(files.files["A/QV-RECOV.QVC"], coordinate_file_text(job));
  r = write_recovery_file(job, files);
  EXPECT_EQ(r.path, "A/QV-RECO1.QVC");
  // A file the user named so, in any case, is passed over; numbering goes on after the highest.
  files.files["A/qv-reco2.qvc"] = "mine";
  r = write_recovery_file(job, files);
  EXPECT_EQ(r.path, "A/QV-RECO3.QVC");
  EXPECT_EQ(files.files["A/qv-reco2.qvc"], "mine");
}

TEST(Recovery, WorkingDirectoryWhenTheJobFolderRefuses) {
  Job job(20);
  job.northing[3] = 30.0;
  job.coord_dir = "B:";
  RefusingFolder files("B/");
  const Recovery r = write_recovery_file(job, files);
  ASSERT_TRUE(r.written);
  EXPECT_EQ(r.path, "QV-RECOV.QVC");

  RefusingFolder nowhere("");
  const Recovery lost = write_recovery_file(job, nowhere);
  EXPECT_FALSE(lost.written);
  EXPECT_EQ(lost.status.error, FileError::NotReady);
}

TEST(Recovery, NoticeSaysWhereTheOneOfferedIs) {
  using F = RecoveryFile;
  const struct {
    std::vector<RecoveryFile> found;
    const char* notice;
  } cases[] = {
      {{}, ""},
      {{F{"", "QV-RECOV.QVC", false}}, "RECOVERY FILE QV-RECOV.QVC FOUND"},
      {{F{"", "QV-RECOV.QVC", true}}, "RECOVERY FILE QV-RECOV.QVC IN THE WORKING DIRECTORY"},
      {{F{"A:", "QV-RECOV.QVC", false}, F{"A:", "QV-RECO1.QVC", false},
        F{"A:", "QV-REC10.QVC", false}},
       "3 RECOVERY FILES, NEWEST QV-REC10.QVC"},
      // The coordinate directory's newest comes before the working directory's.
      {{F{"A:", "QV-RECOV.QVC", false}, F{"", "QV-RECO5.QVC", true}},
       "2 RECOVERY FILES, NEWEST QV-RECOV.QVC"},
      {{F{"", "QV-RECOV.QVC", true}, F{"", "QV-RE999.QVC", true}},
       "2 RECOVERY FILES, NEWEST QV-RE999.QVC (WORKING DIR.)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(recovery_notice(c.found), c.notice);
    EXPECT_LE(recovery_notice(c.found).size(), 59u);
  }
}

TEST(Recovery, FoundInTheCoordinateDirectoryThenTheWorkingOne) {
  platform::MemoryFileSystem files;
  files.files["A/QV-RECO1.QVC"] = "";
  files.files["A/QV-RECOV.QVC"] = "";
  files.files["QV-RECOV.QVC"] = "";
  files.files["B/QV-RECOV.QVC"] = "";
  EXPECT_EQ(find_recovery_files(files, "A:"),
            (std::vector<RecoveryFile>{{"A:", "QV-RECOV.QVC", false},
                                       {"A:", "QV-RECO1.QVC", false},
                                       {"", "QV-RECOV.QVC", true}}));
  // The working directory is the coordinate directory: found once.
  EXPECT_EQ(find_recovery_files(files, ""),
            (std::vector<RecoveryFile>{{"", "QV-RECOV.QVC", false}}));
}

TEST(Recovery, AsideNamesNeverOverAFile) {
  platform::MemoryFileSystem files;
  EXPECT_EQ(aside_name(files, "A:", "QV-RECO1.QVC"), "QV-RECO1.BAK");
  files.files["A/QV-RECO1.BAK"] = "";
  files.files["A/qv-reco1.b01"] = "";  // any case
  EXPECT_EQ(aside_name(files, "A:", "QV-RECO1.QVC"), "QV-RECO1.B02");
  for (int n = 2; n <= 99; ++n)
    files.files["A/QV-RECO1.B" + std::string(n < 10 ? "0" : "") + std::to_string(n)] = "";
  EXPECT_EQ(aside_name(files, "A:", "QV-RECO1.QVC"), std::nullopt);
}

TEST(Recovery, FilesInNumberOrder) {
  platform::MemoryFileSystem files;
  for (const char* name : {"QV-REC10.QVC", "QV-RECO2.QVC", "QV-RECOV.QVC", "QV-REST.QVC"})
    files.files[name] = "";
  EXPECT_EQ(recovery_files(files, ""),
            (std::vector<std::string>{"QV-RECOV.QVC", "QV-RECO2.QVC", "QV-REC10.QVC"}));
}

const std::string kRecovered =
    " 7     700.00000000      800.00000000\r\n0 0 0\r\n0 -1 0\r\n-999\r\n";

TEST(Recovery, AHeadlessStartSaysItOffTheScreenAndTakesNoKey) {
  test::Session s(100, "A");
  s.files.files["A/QV-RECOV.QVC"] = kRecovered;
  s.files.files["QV-RECO1.QVC"] = kRecovered;  // in the working directory
  s.run("{Screen}C");
  EXPECT_EQ(s.said(),
            "qv-surv: recovery file A/QV-RECOV.QVC is there from a run that was ended; it is not "
            "loaded\n"
            "qv-surv: recovery file QV-RECO1.QVC (in the working directory) is there from a run "
            "that was ended; it is not loaded\n");
  EXPECT_EQ(s.screens().find("RECOVERY"), std::string::npos);
  EXPECT_EQ(s.beeps, 0);
  // The script's first key is the script's: C opens the COGO menu.
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
  EXPECT_EQ(s.job.northing[7], 0.0);
  EXPECT_EQ(s.files.files.count("A/QV-RECOV.QVC"), 1u);
}

TEST(Recovery, AtATerminalYLoadsTheJobAndRenamesTheFile) {
  test::Session s(100, "A");
  s.interactive = true;
  s.files.files["A/QV-RECOV.QVC"] = kRecovered;
  s.run("{Screen}y{Screen} C");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "RECOVERY FILE QV-RECOV.QVC FOUND"));
  EXPECT_TRUE(s.shot(0).shows(22, 1, "LOAD THE RECOVERED JOB (Y/N)? \u2588   "));
  EXPECT_TRUE(s.shot(0).shows(21, 60, "OCCUPIED PT: 0"));
  EXPECT_TRUE(s.shot(1).shows(21, 1, "JOB LOADED, FILE RENAMED QV-RECOV.BAK, PRESS A KEY"));
  EXPECT_EQ(s.job.northing[7], 700.0);
  EXPECT_EQ(s.job.easting[7], 800.0);
  EXPECT_EQ(s.files.files.count("A/QV-RECOV.QVC"), 0u);
  EXPECT_EQ(s.files.files["A/QV-RECOV.BAK"], kRecovered);
  EXPECT_EQ(s.job.file_name, "");  // a save asks for the job's own name
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
  // The next first start finds nothing to offer.
  test::Session again(100, "A");
  again.interactive = true;
  again.files = s.files;
  again.run("C");
  EXPECT_EQ(again.row(22, 1, 28), "Select COGO function        ");
}

TEST(Recovery, AtATerminalNOrEscLeavesTheFileForNextTime) {
  for (const char* answer : {"N", "{Esc}"}) {
    test::Session s(100, "A");
    s.interactive = true;
    s.files.files["QV-RECOV.QVC"] = kRecovered;  // where it had to go
    s.run(std::string("{Screen}{F1}") + answer + "C");
    // F1 is refused at the question, not a load started inside it.
    EXPECT_TRUE(s.shot(0).shows(21, 1, "RECOVERY FILE QV-RECOV.QVC IN THE WORKING DIRECTORY"))
        << answer;
    EXPECT_EQ(s.job.northing[7], 0.0) << answer;
    EXPECT_EQ(s.files.files["QV-RECOV.QVC"], kRecovered) << answer;
    EXPECT_EQ(s.row(21, 1, 59), std::string(59, ' ')) << answer;
    EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ") << answer;
    // A start from another program of the suite is no first start: no offer.
    s.run("{Screen}");
    EXPECT_EQ(s.shot(-1).where("RECOVERY"), std::make_pair(0, 0));
  }
}

TEST(Recovery, AFileThatCannotBeReadStaysWhereItIs) {
  test::Session s(100, "");
  s.interactive = true;
  s.files.files["QV-RECOV.QVC"] = "not a job\r\n";
  s.run("Y{Screen} C");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "NOT A COORDINATE FILE, PRESS A KEY TO CONTINUE"));
  EXPECT_EQ(s.files.files.count("QV-RECOV.QVC"), 1u);
  EXPECT_EQ(s.row(22, 1, 28), "Select COGO function        ");
}

TEST(Recovery, TheJournalIsReplayedOverTheCopyAndGoesWithIt) {
  // What the run changed after its last copy: point 7 moved, point 8 stored, a line; the
  // last line cut short by the kill.
  Job copy(100);
  store_records(parse_coordinate_file(kRecovered, copy.maxpt, ReadMode::Load), copy,
                ReadMode::Load);
  Job later = copy;
  later.northing[7] = 710.0;
  later.northing[8] = 900.0;
  later.easting[8] = 1000.0;
  later.description[8] = "IPF";
  Job last = later;
  last.lines[1] = 7;
  last.lines[2] = 8;
  last.next_line = 3;
  const std::string whole = journal_line(1, changes(copy, later));
  const std::string torn = journal_line(2, changes(later, last));
  const struct {
    const char* what;
    std::string journal;
    const Job& expected;
  } cases[] = {
      {"whole", whole + torn, last},
      {"the last line cut short", whole + torn.substr(0, torn.size() / 2), later},
      {"nothing in it", "", copy},
  };
  for (const auto& c : cases) {
    test::Session s(100, "A");
    s.interactive = true;
    s.files.files["A/QV-RECOV.QVC"] = kRecovered;
    s.files.files["A/QV-RECOV.QVJ"] = c.journal;
    s.run("y{Screen} C");
    EXPECT_TRUE(s.shot(0).shows(21, 1, "JOB LOADED, FILE RENAMED QV-RECOV.BAK, PRESS A KEY"))
        << c.what;
    EXPECT_EQ(coordinate_file_text(s.job), coordinate_file_text(c.expected)) << c.what;
    // The file set aside holds the job as loaded; the journal is in it and gone.
    Job aside(100);
    store_records(
        parse_coordinate_file(s.files.files["A/QV-RECOV.BAK"], aside.maxpt, ReadMode::Load), aside,
        ReadMode::Load);
    EXPECT_EQ(coordinate_file_text(aside), coordinate_file_text(c.expected)) << c.what;
    EXPECT_EQ(s.files.files.count("A/QV-RECOV.QVJ"), 0u) << c.what;
    EXPECT_EQ(s.files.files.count("A/QV-RECOV.QVC"), 0u) << c.what;
  }
}

TEST(Recovery, AJournalThatCannotBeFoldedInStaysWithItsCopy) {
  // The merged copy cannot be written: both stay for the next start, nothing is lost.
  RefusingFolder files("A/");
  test::Session s(100, "A");
  s.interactive = true;
  s.file_system = &files;
  files.files["A/QV-RECOV.QVC"] = kRecovered;
  Job copy(100), later(100);
  later.northing[8] = 900.0;
  files.files["A/QV-RECOV.QVJ"] = journal_line(1, changes(copy, later));
  s.run("y{Screen} C");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "JOB LOADED, QV-RECOV.QVC NOT RENAMED, PRESS A KEY"));
  EXPECT_EQ(s.job.northing[8], 900.0);
  EXPECT_EQ(files.files["A/QV-RECOV.QVC"], kRecovered);
  EXPECT_EQ(files.files.count("A/QV-RECOV.QVJ"), 1u);
}

}  // namespace
}  // namespace qv::core
