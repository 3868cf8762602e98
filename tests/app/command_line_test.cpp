// The command line as a user types it: switch words, the job's word, options with their values
// after a blank or an "=", each value's range, and the job named opened and saved back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "command.hpp"
#include "platform/devices.hpp"
#include "process.hpp"
#include "surv/program.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using app::parse_command_line;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_all(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(CommandLineWords, SwitchWordsAndTheJobsWord) {
  struct Case {
    std::vector<std::string> args;
    std::string tail;
    std::string job;  // "" for none
    std::string error;
  };
  const Case cases[] = {
      // Words made only of switch characters, in either case, are switches as they always were.
      {{"A9E"}, "A9E ", "", ""},
      {{"2e"}, "2e ", "", ""},
      {{"z", "D", "p1"}, "z D p1 ", "", ""},
      // Any other word is the job: its letters are no switches.
      {{"myjob.qvc"}, "", "myjob.qvc", ""},
      {{"LOT-12.Q.QVC", "E"}, "E ", "LOT-12.Q.QVC", ""},
      {{"jobs/lot12.QvC"}, "", "jobs/lot12.QvC", ""},
      {{"help"}, "", "help", ""},  // refused once it is looked for (below)
      {{""}, "", "", ""},          // the empty word too
      {{"a.qvc", "b.qvc"}, "", "", "one job at a time: \"a.qvc\" and \"b.qvc\""},
      {{"--export", "a.qvc", "b.xml", "c.qvc"}, "", "", "--export takes no other word: \"c.qvc\""},
      {{"--adjust", "a.fld", "b.qvc", "help"}, "", "", "--adjust takes no other word: \"help\""},
  };
  for (const Case& c : cases) {
    const app::CommandLine cmd = parse_command_line(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(cmd.error, c.error);
    if (!c.error.empty()) continue;
    EXPECT_EQ(cmd.tail, c.tail);
    if (c.args == std::vector<std::string>{""}) {
      ASSERT_TRUE(cmd.job);
      EXPECT_EQ(*cmd.job, "");
    } else {
      EXPECT_EQ(cmd.job.value_or(""), c.job);
    }
  }
}

TEST(CommandLineOptions, ValuesAfterABlankOrAnEqualsSign) {
  // Both forms give the same command line.
  const std::vector<std::vector<std::string>> pairs[] = {
      {{"--keys", "-"}, {"--keys=-"}},
      {{"--printer", "|lpr -P x"}, {"--printer=|lpr -P x"}},
      {{"--autosave", "250"}, {"--autosave=250"}},
      {{"--clock", "2026-12-22 10:00:00"}, {"--clock=2026-12-22 10:00:00"}},
      {{"--plot-png", "a.prn", "b.png", "--dpi", "90"}, {"--plot-png=a.prn", "b.png", "--dpi=90"}},
      {{"--export", "a.qvc", "b.gpkg", "--epsg", "2227"},
       {"--export=a.qvc", "b.gpkg", "--epsg=2227"}},
      {{"--adjust", "a.fld", "b.qvc", "--sigma-dist", "0.02,3", "--report", "r=1.txt"},
       {"--adjust=a.fld", "b.qvc", "--sigma-dist=0.02,3", "--report=r=1.txt"}},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(testing::PrintToString(p[1]));
    const app::CommandLine blank = parse_command_line(p[0]);
    const app::CommandLine equals = parse_command_line(p[1]);
    ASSERT_EQ(blank.error, "");
    ASSERT_EQ(equals.error, "");
    EXPECT_EQ(equals.keys, blank.keys);
    EXPECT_EQ(equals.printer, blank.printer);
    EXPECT_EQ(equals.autosave_ms, blank.autosave_ms);
    EXPECT_EQ(equals.clock.has_value(), blank.clock.has_value());
    EXPECT_EQ(equals.plot_png, blank.plot_png);
    EXPECT_EQ(equals.dpi, blank.dpi);
    EXPECT_EQ(equals.export_job, blank.export_job);
    EXPECT_EQ(equals.epsg, blank.epsg);
    EXPECT_EQ(equals.adjust, blank.adjust);
    EXPECT_EQ(equals.sigma_feet, blank.sigma_feet);
    EXPECT_EQ(equals.sigma_ppm, blank.sigma_ppm);
    EXPECT_EQ(equals.report, blank.report);
  }
  // What was set, once, so that the comparison above compares something.
  const app::CommandLine cmd = parse_command_line(
      {"--adjust=a.fld", "b.qvc", "--sigma-dist=0.02,3", "--report=r=1.txt", "--keys=-"});
  ASSERT_EQ(cmd.error, "");
  EXPECT_EQ(cmd.adjust, std::make_pair(std::string("a.fld"), std::string("b.qvc")));
  EXPECT_EQ(cmd.sigma_feet, 0.02);
  EXPECT_EQ(cmd.sigma_ppm, 3.0);
  EXPECT_EQ(cmd.report, "r=1.txt");  // split at the first "=" only
  EXPECT_EQ(cmd.keys, "-");
  EXPECT_TRUE(parse_command_line({"--version"}).version);
  EXPECT_TRUE(parse_command_line({"--graphics"}).graphics);
}

TEST(CommandLineOptions, EachValueInItsRangeAndTheMessageOutsideIt) {
  struct Case {
    std::vector<std::string> args;
    std::string error;  // "" when taken
  };
  const std::string autosave = "--autosave wants milliseconds from 0 to 3600000";
  const std::string epsg = "--epsg wants the whole number of an EPSG coordinate system";
  const std::string dpi = "--dpi wants a whole number from 10 to 2400";
  const std::string kImportOnly =
      "--keep-units, --columns, --field, --station, --backsight-azimuth and --tolerance go with "
      "--import";
  const std::string columns =
      "--columns wants the CSV's columns in order as P N E Z D (- for one to pass over), each "
      "once, N and E among them: PNEZD, P,E,N,Z";
  const Case cases[] = {
      {{"--autosave", "0"}, ""},
      {{"--autosave", "3600000"}, ""},
      {{"--autosave", "3600001"}, autosave},
      {{"--autosave", "-1"}, autosave},
      {{"--autosave", "99999999999999999999"}, autosave},
      {{"--autosave="}, autosave},
      {{"--autosave", "1s"}, autosave},
      {{"--autosave"}, "--autosave needs a value"},
      {{"--export", "a", "b.gpkg", "--epsg", "1"}, ""},
      {{"--export", "a", "b.gpkg", "--epsg", "999999"}, ""},
      {{"--export", "a", "b.gpkg", "--epsg", "0"}, epsg},
      {{"--export", "a", "b.gpkg", "--epsg", "1000000"}, epsg},
      {{"--plot-png", "a", "b", "--dpi", "10"}, ""},
      {{"--plot-png", "a", "b", "--dpi", "2400"}, ""},
      {{"--plot-png", "a", "b", "--dpi", "9"}, dpi},
      {{"--plot-png", "a", "b", "--dpi=2401"}, dpi},
      {{"--plot-png", "a", "b", "--pins=9"}, ""},
      {{"--plot-png", "a", "b", "--pins=8"}, "--pins wants 9 or 24"},
      {{"--clock", "2026-12-22"}, "--clock wants \"YYYY-MM-DD HH:MM:SS\""},
      {{"--adjust", "a", "b", "--sigma-angle", "0"}, "--sigma-angle wants seconds above 0"},
      {{"--adjust", "a", "b", "--sigma-angle=0.5"}, ""},
      {{"--adjust", "a", "b", "--sigma-dist", "0.01"},
       "--sigma-dist wants FEET,PPM (feet above 0, ppm not below 0)"},
      {{"--plot-png=a"}, "--plot-png needs a printer file and a PNG file"},
      {{"--graphics=yes"}, "--graphics takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--colour=1"}, "unknown option --colour"},
      {{"--epsg=2227"}, "--epsg goes with --export or --import"},
      {{"--report=r.txt"}, "--report goes with --adjust or --import"},
      {{"--sigma-angle=3"}, "--sigma-angle and --sigma-dist go with --adjust"},
      {{"--import", "a.rw5", "b", "--report=r.txt", "--field", "T.FLD"}, ""},
      {{"--field", "T.FLD"}, kImportOnly},
      {{"--import", "a.rw5", "b", "--station", "5000,5000,100"}, ""},
      {{"--import", "a.rw5", "b", "--station", "5000"}, "--station wants N,E or N,E,Z"},
      {{"--import", "a.rw5", "b", "--station", "5000,5000,1,2"}, "--station wants N,E or N,E,Z"},
      {{"--import", "a.rw5", "b", "--backsight-azimuth", "45.6000"},
       "--backsight-azimuth wants an azimuth in D.MMSS from 0 to 360"},
      {{"--import", "a.rw5", "b", "--tolerance", "5,0.01"}, ""},
      {{"--import", "a.rw5", "b", "--tolerance", "0"},
       "--tolerance wants SECONDS or SECONDS,DISTANCE, each above 0"},
      {{"--merge"}, "--merge and --replace go with --adjust or --import"},
      {{"--import", "a.csv", "b", "--merge", "--epsg", "2227", "--keep-units"}, ""},
      {{"--keep-units"}, kImportOnly},
      {{"--import", "a.csv", "b", "--columns=p,e,n,-,z"}, ""},
      {{"--import", "a.csv", "b", "--columns", "P,N,E,N"}, columns},
      {{"--import", "a.csv", "b", "--columns", "P,N,Z"}, columns},
      {{"--import", "a.csv", "b", "--columns", "PNEX"}, columns},
      {{"--import", "a.csv"}, "--import needs a file to read and a coordinate file"},
      {{"--adjust", "a", "b", "--merge", "--merge"}, ""},
      {{"--adjust", "a", "b", "--merge", "--replace"}, "--merge and --replace exclude each other"},
      {{"--adjust", "a", "b", "--replace=1"}, "--replace takes no value"},
      {{"--export", "a", "b.dxf", "--text-size", "9999"}, ""},
      {{"--export", "a", "b.dxf", "--text-size=0"}, "--text-size wants a size above 0, up to 9999"},
      {{"--export", "a", "b.dxf", "--text-size", "1e9"},
       "--text-size wants a size above 0, up to 9999"},
      {{"--text-size", "12"}, "--text-size goes with --export"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(parse_command_line(c.args).error, c.error) << testing::PrintToString(c.args);
}

// ---- The word looked for on the host ----

class JobWordTest : public testing::Test {
 protected:
  JobWordTest() { fs::create_directories(root() / "jobs"); }
  fs::path root() const { return folder_.path(); }
  app::JobWord open(const std::string& word) {
    return app::open_job_word((root() / word).string(), files_, 100);
  }

  TempFolder folder_;
  platform::HostFileSystem files_;
};

TEST_F(JobWordTest, AnExistingFileIsReadANewQvcNameStartsEmpty) {
  write_all(root() / "jobs" / "lot12.qvc", " 1    5000.0    5000.0\r\n 2    5100.0    5000.0\r\n");
  write_all(root() / "jobs" / "TRAVERSE", " 1    5000.0    5000.0\r\n");
  struct Case {
    std::string word;
    std::string name;  // the base name the saves offer
    std::string file;  // the file opened and saved back to
    std::size_t points;
  };
  const Case cases[] = {
      {"jobs/lot12.qvc", "lot12", "jobs/lot12.qvc", 2},
      // Found whatever the case, as the programs find job files: no second file beside it.
      {"jobs/LOT12.QVC", "lot12", "jobs/lot12.qvc", 2},
      {"jobs/TRAVERSE", "TRAVERSE", "jobs/TRAVERSE", 1},  // any existing file that holds a job
      {"jobs/NEW.QVC", "NEW", "jobs/NEW.QVC", 0},         // a new name, in any case of .QVC
      {"jobs/new-lot.1.qvc", "new-lot.1", "jobs/new-lot.1.qvc", 0},
  };
  for (const Case& c : cases) {
    const app::JobWord job = open(c.word);
    SCOPED_TRACE(c.word);
    EXPECT_EQ(job.error, "");
    ASSERT_TRUE(job.file);
    EXPECT_EQ(job.file->name, c.name);
    EXPECT_EQ(job.file->path, (root() / c.file).string());
    EXPECT_EQ(job.records.points.size(), c.points);
  }
}

TEST_F(JobWordTest, WhatIsNoJobIsRefusedWithTheReason) {
  write_all(root() / "notes.txt", "Meet at the corner at nine.\n");
  fs::create_directories(root() / "folder.qvc");
  struct Case {
    std::string word;
    std::string says;
  };
  const std::string neither =
      " is neither switch letters (2 A B 1 9 E Z D P M, in either case) nor a coordinate file "
      "(an existing file, or a new name ending in .QVC)";
  const Case cases[] = {
      {"help", "\"" + (root() / "help").string() + "\"" + neither},
      {"LOT12.QVX", "\"" + (root() / "LOT12.QVX").string() + "\"" + neither},
      // Saving over a file that holds no job would lose it.
      {"notes.txt", "\"" + (root() / "notes.txt").string() +
                        "\" is not a coordinate file: nothing in it reads as a job"},
      {"folder.qvc", "\"" + (root() / "folder.qvc").string() +
                         "\" is not a coordinate file but a folder or a device"},
      // A new job that could never be saved where it is named.
      {"no-such/LOT12.QVC", "no folder " + (root() / "no-such").string() + " for the new job \"" +
                                (root() / "no-such/LOT12.QVC").string() + "\""},
  };
  for (const Case& c : cases) {
    const app::JobWord job = open(c.word);
    EXPECT_EQ(job.error, c.says);
    EXPECT_FALSE(job.file) << c.word;
  }
  EXPECT_EQ(read_all(root() / "notes.txt"), "Meet at the corner at nine.\n");
}

// ---- The program started with a word ----

TEST(CommandLineRun, ARefusedWordDrawsNothingAndEndsWithStatusTwo) {
  const struct {
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {{"help"}, "qv-surv: \"help\" is neither switch letters (2 A B 1 9 E Z D P M"},
      {{"A", "myjob"}, "qv-surv: \"myjob\" is neither switch letters"},
      {{"--graphics=on"}, "qv-surv: --graphics takes no value\n"},
      {{"one.qvc", "two.qvc"}, "qv-surv: one job at a time: \"one.qvc\" and \"two.qvc\"\n"},
  };
  for (const auto& c : cases) {
    const ProcessRun run = run_qv_surv({.args = c.args, .env = {"TERM=xterm-256color"}});
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.terminal, "");  // not one byte drawn
    EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
  }
}

TEST(CommandLineRun, VersionIsTheTitleBoxsText) {
  const ProcessRun run = run_qv_surv({.args = {"--version"}, .on_terminal = false});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  // The title box as a terminal shows it: the version and the product between the frame.
  const ProcessRun shown =
      run_qv_surv({.env = {"TERM=vt100", "LANG=C.UTF-8"}, .typing = {{"Select", "qyn"}}});
  ASSERT_EQ(shown.status, 0) << shown.err;
  const std::string version(surv::kVersionText);
  EXPECT_EQ(run.terminal, "QV-SURV v. " + version + " QUALVEN SURVEYOR\n");
  EXPECT_NE(shown.terminal.find("QV-SURV v. " + version), std::string::npos);
  EXPECT_NE(shown.terminal.find("QUALVEN SURVEYOR"), std::string::npos);
}

class NamedJobRun : public testing::Test {
 protected:
  NamedJobRun() {
    fs::create_directories(root() / "jobs");
    fs::create_directories(root() / "work");
  }
  fs::path root() const { return folder_.path(); }
  // The program in the folder work/ with the job's word and a key script.
  ProcessRun run(const std::string& word, const std::string& keys) {
    write_all(root() / "keys.txt", keys);
    return run_qv_surv({.args = {word, "--keys", (root() / "keys.txt").string()},
                        .on_terminal = false,
                        .dir = (root() / "work").string()});
  }
  bool work_is_empty() const { return fs::is_empty(root() / "work"); }

  TempFolder folder_;
};

constexpr const char* kSevenFromOne = "C{F1}1{Enter}1{Enter}45{Enter}100{Enter}7{Enter}{Esc}{Esc}";

TEST_F(NamedJobRun, AnExistingJobIsLoadedAndSSavesItBackWhereItIs) {
  const std::string sample = read_all(fs::path(QV_TESTS_DIR) / ".." / "docs" / "SAMPLE.QVC");
  ASSERT_FALSE(sample.empty());
  write_all(root() / "jobs" / "Lot12.qvc", sample);
  // Point 1 is there to start from: the job was loaded before the first menu.
  const ProcessRun r = run("../jobs/Lot12.qvc", std::string(kSevenFromOne) + "S{Screen}Y");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.terminal.find("Save QVC file named Lot12 (Y/N)?"), std::string::npos);
  const std::string saved = read_all(root() / "jobs" / "Lot12.qvc");
  // The six points it had, then the new one.
  EXPECT_EQ(saved.rfind(sample.substr(0, sample.find("0 0 0")), 0), 0u) << saved;
  EXPECT_NE(saved.find("\n 7    5070.71067811    5070.71067813"), std::string::npos) << saved;
  EXPECT_TRUE(work_is_empty());
  EXPECT_EQ(std::distance(fs::directory_iterator(root() / "jobs"), {}), 1);
}

TEST_F(NamedJobRun, ANewNameStartsAnEmptyJobThatTheQuitSavesUnderIt) {
  const ProcessRun r = run("../jobs/new.qvc",
                           "C{F1}1{Enter}5000{Enter}5000{Enter}1{Enter}0{Enter}100{Enter}2{Enter}"
                           "{Esc}{Esc}QYYY");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_TRUE(fs::exists(root() / "jobs" / "new.qvc"));
  const std::string saved = read_all(root() / "jobs" / "new.qvc");
  EXPECT_EQ(saved.rfind(" 1    5000.00000000    5000.00000000\r\n"
                        " 2    5100.00000000    5000.00000000\r\n",
                        0),
            0u)
      << saved;
  EXPECT_TRUE(work_is_empty());
}

TEST_F(NamedJobRun, ANameTypedAtTheSaveGoesToTheCoordinateDirectory) {
  write_all(root() / "jobs" / "LOT12.QVC", " 1    5000.0    5000.0\r\n");
  // N at "Save QVC file named LOT12": the name typed is a file of the working directory.
  const ProcessRun r = run("../jobs/LOT12.QVC", std::string(kSevenFromOne) + "SNOTHER{Enter}");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::exists(root() / "work" / "OTHER.QVC"));
  EXPECT_EQ(read_all(root() / "jobs" / "LOT12.QVC"), " 1    5000.0    5000.0\r\n");
}

TEST_F(NamedJobRun, SkippedRecordsAreCountedOnTheStandardError) {
  write_all(root() / "jobs" / "LOT12.QVC", " 1    5000.0    5000.0\r\n 99999  1.0  1.0\r\n");
  const ProcessRun r = run("../jobs/LOT12.QVC", "");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("LOT12.QVC: 1 records skipped, the first on line 2"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace qv::test
