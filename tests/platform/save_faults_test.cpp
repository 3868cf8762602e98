// Every file the suite writes, saved through the real dialogues onto a real folder while one
// system call of the save fails: for each kind of fault the failing call walks from the first
// until the save goes through. Each time the user is told why, the old file stands byte for
// byte, no temporary file is left, the job is as it was and the dialogue goes where it goes
// after that error.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "app/conversions.hpp"
#include "app/run.hpp"
#include "core/autosave.hpp"
#include "core/coordfile_format.hpp"
#include "core/recovery.hpp"
#include "core/text.hpp"
#include "failing_file_ops.hpp"
#include "platform/devices.hpp"
#include "platform/headless.hpp"
#include "points.hpp"
#include "session.hpp"
#include "temp_folder.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, std::string_view bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Every name in a folder, hidden ones included: a temporary file left behind shows here.
std::vector<std::string> names(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// What the job holds, to see that a failed save left it as it was.
struct Tables {
  std::vector<double> northing, easting;
  std::vector<float> elevation;
  std::vector<std::string> description;
  std::vector<float> tic_northing, tic_easting;
  int tic_count;
  std::vector<std::int16_t> lines;
  int next_line;
  std::vector<std::int16_t> curve_pc, curve_rp, curve_ec;
  int next_curve;
  std::string file_name, coord_dir, cad_dir;
  bool operator==(const Tables&) const = default;
};

Tables tables(const core::Job& j) {
  return {j.northing,   j.easting,   j.elevation, j.description, j.tic_northing, j.tic_easting,
          j.tic_count,  j.lines,     j.next_line, j.curve_pc,    j.curve_rp,     j.curve_ec,
          j.next_curve, j.file_name, j.coord_dir, j.cad_dir};
}

constexpr Fault kFaults[] = {Fault::NoSpace, Fault::IoError, Fault::Denied,
                             Fault::Short,   Fault::Partial, Fault::Nothing};

// The system's message for a fault, or "" when the save goes through all the same (a write
// that takes part of the bytes is followed by one for the rest).
std::string message_for(Fault f) {
  switch (f) {
    case Fault::NoSpace:
    case Fault::Short:
      return "DISK FULL, PRESS A KEY TO CONTINUE";
    case Fault::IoError:
    case Fault::Nothing:
      return "DISK NOT READY, PRESS A KEY TO CONTINUE";
    case Fault::Denied:
      return "ACCESS DENIED, PRESS A KEY TO CONTINUE";
    case Fault::Partial:
      break;
  }
  return "";
}

// A fault met after the rename, while the folder is synced: the new file is whole and in place.
bool after_the_rename(const std::string& hit) {
  return hit.rfind("folder ", 0) == 0;
}

// A fresh folder, drive A: of the runs (the "A" switch puts the job's files there).
class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("QV_DRIVE_A", root_.c_str(), 1); }
  void TearDown() override { ::unsetenv("QV_DRIVE_A"); }
  void empty_folder() {
    for (const auto& e : fs::directory_iterator(root_))
      fs::remove_all(e.path());
  }
  const TempFolder folder_{"qv-faults"};
  const fs::path root_ = folder_.path();
};

// One file the suite writes, saved through its dialogue.
struct Writer {
  const char* what;
  const char* file;  // the file the save replaces, in the job's folder
  std::function<void(Session&)> setup;
  // From the start of a run to the key that makes the save.
  std::string keys;
  int message_row, message_col;
  // Where the dialogue stands after the key that ends the message.
  int back_row, back_col;
  const char* back;
  // The keys when there is no file to replace, where they differ.
  std::string new_file_keys = {};
};

void points_and_lines(Session& s) {
  s.run("");
  place(s.job, 1, 5000, 4000);
  place(s.job, 2, 5100, 4000, 0.0f, "IP");
  place(s.job, 3, 5100, 4100, 101.25f, "CORNER");
  const std::int16_t lines[] = {0, 1, 2, 3, -1};
  std::copy(std::begin(lines), std::end(lines), s.job.lines.begin());
  s.job.next_line = 5;
  s.job.tic_northing[0] = 5050;
  s.job.tic_easting[0] = 4050;
  s.job.tic_count = 1;
  s.job.file_name = "JOB";
}

// One course from point 1 north 100 to point 2, closed on point 2.
constexpr const char* kTraverse =
    "{Alt-D}B{F1}1{Enter}1{Enter}0{Enter}100{Enter}IPF{Enter}+{Esc}2{Enter}{Enter}90{Enter}"
    "1{Enter}90{Enter}{Alt-D}";

const Writer kWriters[] = {
    {"coordinate file", "JOB.QVC", points_and_lines, "SY", 21, 1, 22, 1, "Enter file name: "},
    {"CSV export", "JOB.CSV",
     [](Session& s) {
       points_and_lines(s);
       s.job.file_name = "JOB.CSV";
     },
     "F{F7}Y", 21, 1, 22, 1, "Enter file name: "},
    {"field file", "JOB.FLD",
     [](Session& s) {
       s.run("");
       place(s.job, 1, 1000, 1000);
       s.job.file_name = "JOB";
     },
     std::string(kTraverse) + "{F3}Y", 21, 1, 22, 1, "Enter file name: "},
    {"CAD batch file", "JOB.TXT", points_and_lines, "F{F4}5{Enter}Y", 21, 1, 22, 1,
     "Enter file name: "},
    {"DXF file", "JOB.DXF", points_and_lines, "F{F5}NN{Enter}Y", 21, 1, 23, 1, "Enter file name: "},
    {"contour file", "JOB.TIC", points_and_lines, "T{F8}Y", 21, 1, 22, 1, "Enter file name: "},
    {"SVG plot", "JOB.SVG",
     [](Session& s) {
       s.graphics = true;
       points_and_lines(s);
     },
     "F{Alt-G}SY", 25, 2, 25, 2, "PLOT NOT SAVED", "F{Alt-G}S"},
};

constexpr std::string_view kOld = "the file as it was\r\n";

// Faults tried per writer and kind, for the figures.
struct Tried {
  int failed = 0;   // the save refused and said why
  int went_on = 0;  // the fault did not stop the save (a partial write, the folder sync)
};

TEST_F(SaveFaults, EverySaveSurvivesEveryFailingCall) {
  std::map<std::string, Tried> tried;
  for (const Writer& w : kWriters) {
    // Over a file that is there, and a new file.
    for (const bool replacing : {true, false}) {
      SCOPED_TRACE(std::string(w.what) + (replacing ? ", replacing a file" : ", a new file"));
      const std::string keys = replacing || w.new_file_keys.empty() ? w.keys : w.new_file_keys;
      const auto fresh_folder = [&] {
        empty_folder();
        if (replacing) spit(root_ / w.file, kOld);
      };
      const std::vector<std::string> before =
          replacing ? std::vector<std::string>{w.file} : std::vector<std::string>{};
      // The save without a fault: what the file becomes and the job after it.
      fresh_folder();
      Session clean(100, "A");
      FailingFileOps never(Fault::NoSpace, 0);
      platform::HostFileSystem clean_files(never);
      clean.file_system = &clean_files;
      w.setup(clean);
      clean.run(keys);
      const std::string saved = slurp(root_ / w.file);
      ASSERT_NE(saved, kOld) << "the save did not go through";
      ASSERT_FALSE(saved.empty());
      ASSERT_EQ(names(root_), std::vector<std::string>{w.file});
      const Tables after_save = tables(clean.job);
      const int calls = never.counted();
      ASSERT_GT(calls, 0);

      for (const Fault f : kFaults) {
        SCOPED_TRACE(fault_name(f));
        Tried& t = tried[std::string(w.what) + ", " + fault_name(f)];
        for (int n = 1;; ++n) {
          SCOPED_TRACE("fault at call " + std::to_string(n));
          ASSERT_LE(n, calls + 1) << "the save makes more calls than without a fault";
          fresh_folder();
          Session s(100, "A");
          FailingFileOps ops(f, n);
          platform::HostFileSystem files(ops);
          s.file_system = &files;
          w.setup(s);
          s.run(keys + "{Screen} {Screen}");
          EXPECT_TRUE(tables(s.job) == after_save) << "the job changed";
          if (ops.hit().empty()) {
            // Past the last call: the save went through.
            EXPECT_EQ(slurp(root_ / w.file), saved);
            EXPECT_EQ(names(root_), std::vector<std::string>{w.file});
            break;
          }
          SCOPED_TRACE("failed: " + ops.hit());
          const std::string message = message_for(f);
          if (message.empty() || after_the_rename(ops.hit())) {
            EXPECT_EQ(slurp(root_ / w.file), saved);
            EXPECT_EQ(names(root_), std::vector<std::string>{w.file});
            ++t.went_on;
            continue;
          }
          ++t.failed;
          EXPECT_EQ(names(root_), before);
          if (replacing) {
            EXPECT_EQ(slurp(root_ / w.file), kOld);
          }
          EXPECT_TRUE(s.shot(-2).shows(w.message_row, w.message_col, message));
          EXPECT_TRUE(s.shot(-1).shows(w.back_row, w.back_col, w.back));
          if (w.message_row == 21) {
            EXPECT_EQ(s.shot(-1).row(21, 1, 59), std::string(59, ' '));
          }
        }
      }
    }
  }
  for (const auto& [what, t] : tried)
    std::cout << "[ faults   ] " << what << ": " << t.failed << " refused, " << t.went_on
              << " went on\n";
}

// A target that is there and is no regular file (a named pipe, a link to one elsewhere) is
// refused by every save with the reason, and stays what it was: a save that renamed its file
// over it would put a file where the pipe or the device was.
TEST_F(SaveFaults, ATargetThatIsNoFileIsRefusedAndStays) {
  for (const Writer& w : kWriters) {
    for (const bool linked : {false, true}) {
      SCOPED_TRACE(std::string(w.what) + (linked ? ", a link to a named pipe" : ", a named pipe"));
      empty_folder();
      const fs::path target = root_ / w.file;
      fs::create_directory(root_ / "elsewhere");
      const fs::path pipe = linked ? root_ / "elsewhere" / "PIPE" : target;
      ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
      if (linked) fs::create_symlink(pipe, target);
      const std::vector<std::string> before = names(root_);
      Session s(100, "A");
      platform::HostFileSystem files;
      s.file_system = &files;
      w.setup(s);
      const std::string keys = w.new_file_keys.empty() ? w.keys : w.new_file_keys;
      s.run(keys + "{Screen} {Screen}");
      EXPECT_EQ(names(root_), before);
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status(pipe)));
      EXPECT_EQ(fs::is_symlink(fs::symlink_status(target)), linked);
      EXPECT_TRUE(s.shot(-2).shows(w.message_row, w.message_col,
                                   "FILE ERROR: NOT A FILE, PRESS A KEY TO CONTINUE"));
      EXPECT_TRUE(s.shot(-1).shows(w.back_row, w.back_col, w.back));
    }
  }
}

// What a failed command says after "cannot write PATH: ".
std::string reason_said(Fault f) {
  switch (f) {
    case Fault::NoSpace:
    case Fault::Short:
      return "No space left on device";
    case Fault::IoError:
    case Fault::Nothing:
      return "Input/output error";
    case Fault::Denied:
      return "Permission denied";
    case Fault::Partial:
      break;
  }
  return "";
}

// The reason a printer that refused a line gives, as row 21 shows it.
std::string reason_for(Fault f) {
  return core::upper(reason_said(f));
}

// The printer as a file: the report of a save (a test line, the note, an empty line) appended
// while one call fails. The line is asked for again until it is taken, and the file ends up as
// a report without a fault leaves it: no line lost, none twice, no half line.
TEST_F(SaveFaults, ThePrinterFileLosesNoLine) {
  const fs::path prn = root_ / "REPORT.PRN";
  const std::string report = "\r\n      SAVED COORDINATE FILE NAMED JOB1.QVC\r\n\r\n";
  const std::string retry = "TURN ON PRINTER !!!!!!!";
  const auto run = [&](FailingFileOps& ops) {
    spit(prn, kOld);
    auto s = std::make_unique<Session>();
    s->run("");
    s->job.printer_on = true;
    s->job.printer_lines = 20;
    {
      platform::SinkPrinter printer(prn.string(), ops);
      s->printer_device = &printer;
      s->run("SJOB1{Enter}{Screen} {Screen}");
      s->printer_device = nullptr;
    }
    return s;
  };
  FailingFileOps never(Fault::NoSpace, 0);
  const std::string after_save = run(never)->shot(0).text();
  int refused = 0, went_on = 0;
  for (const Fault f : kFaults) {
    SCOPED_TRACE(fault_name(f));
    for (int n = 1;; ++n) {
      SCOPED_TRACE("fault at call " + std::to_string(n));
      ASSERT_LE(n, never.counted() + 1);
      FailingFileOps ops(f, n);
      const auto s = run(ops);
      EXPECT_EQ(slurp(prn), std::string(kOld) + report);
      EXPECT_EQ(names(root_), std::vector<std::string>{"REPORT.PRN"});
      EXPECT_EQ(s->files.files.count("JOB1.QVC"), 1u);
      EXPECT_TRUE(s->job.printer_on);
      EXPECT_EQ(s->job.printer_lines, 23);
      if (ops.hit().empty()) break;
      SCOPED_TRACE("failed: " + ops.hit());
      // The file is closed when the run ends, with nobody left to tell.
      if (f == Fault::Partial || ops.hit() == "close") {
        ++went_on;
        continue;
      }
      ++refused;
      // The test line before the note asks for the printer without a reason.
      const bool test_line = n <= (f == Fault::Short || f == Fault::Nothing ? 1 : 2);
      const std::string message = test_line ? retry : retry + " " + reason_for(f);
      EXPECT_TRUE(s->shot(-2).shows(21, 1, message + std::string(59 - message.size(), ' ')));
      EXPECT_EQ(s->shot(-1).text(), after_save);
    }
  }
  std::cout << "[ faults   ] printer file: " << refused << " refused, " << went_on
            << " went on, none lost\n";
}

// The recovery file, written when the run is ended by a signal: a fault in the coordinate
// directory puts it in the working directory instead and says why; the recovery file there
// before stays as it was.
TEST_F(SaveFaults, TheRecoveryFileGoesToTheWorkingDirectoryWhenItMustAndSaysWhy) {
  const fs::path work = root_ / "work";
  const fs::path coord = root_ / "coord";
  const fs::path was = fs::current_path();
  struct Back {
    fs::path to;
    ~Back() { fs::current_path(to); }
  } back{was};
  // A recovery file claims a name no file has: by a rename that never replaces, by a link
  // where the file system has no such rename, by a look and a rename where it has no links.
  struct Kind {
    const char* what;
    bool no_rename_flag, no_links;
  };
  const Kind kinds[] = {{"rename without replacing", false, false},
                        {"a link", true, false},
                        {"a look and a rename", true, true}};
  int refused = 0, went_on = 0;
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.what);
    for (const Fault f : kFaults) {
      SCOPED_TRACE(fault_name(f));
      for (int n = 1;; ++n) {
        SCOPED_TRACE("fault at call " + std::to_string(n));
        ASSERT_LE(n, 10);
        empty_folder();
        fs::create_directories(work);
        fs::create_directories(coord);
        fs::current_path(work);
        spit(coord / "QV-RECOV.QVC", kOld);
        core::Job job(100);
        place(job, 1, 5000, 4000, 10.0f, "MON");
        place(job, 2, 5100, 4000);
        job.coord_dir = "A:\\coord\\";
        const Tables before = tables(job);
        FailingFileOps ops(f, n);
        ops.no_rename_flag = kind.no_rename_flag;
        ops.no_links = kind.no_links;
        platform::HostFileSystem files(ops);
        std::ostringstream said;
        app::save_for_recovery(job, files, said);
        EXPECT_TRUE(tables(job) == before);
        EXPECT_EQ(slurp(coord / "QV-RECOV.QVC"), kOld);
        const std::string text = core::coordinate_file_text(job);
        if (ops.hit().empty()) {
          EXPECT_EQ(slurp(coord / "QV-RECO1.QVC"), text);
          break;
        }
        SCOPED_TRACE("failed: " + ops.hit());
        if (message_for(f).empty() || after_the_rename(ops.hit())) {
          ++went_on;
          EXPECT_EQ(names(coord), (std::vector<std::string>{"QV-RECO1.QVC", "QV-RECOV.QVC"}));
          EXPECT_EQ(slurp(coord / "QV-RECO1.QVC"), text);
          EXPECT_TRUE(fs::is_empty(work));
          EXPECT_EQ(said.str(), "qv-surv: the job in memory is saved in " +
                                    (root_ / "coord" / "QV-RECO1.QVC").string() + "\n");
          continue;
        }
        ++refused;
        EXPECT_EQ(names(coord), std::vector<std::string>{"QV-RECOV.QVC"});
        EXPECT_EQ(names(work), std::vector<std::string>{"QV-RECOV.QVC"});
        EXPECT_EQ(slurp(work / "QV-RECOV.QVC"), text);
        const std::string why = f == Fault::NoSpace || f == Fault::Short ? "No space left on device"
                                : f == Fault::Denied                     ? "Permission denied"
                                                                         : "Input/output error";
        EXPECT_EQ(said.str(), "qv-surv: the job in memory is saved in " +
                                  (work / "QV-RECOV.QVC").string() +
                                  " (the working directory: the coordinate directory A:\\coord\\ "
                                  "could not be written: " +
                                  why + ")\n");
      }
    }
  }
  std::cout << "[ faults   ] recovery file: " << refused << " refused, " << went_on
            << " went on, none lost\n";
}

// The crash-safe copy written over as the job changes: a fault while the newer job goes over the
// copy in the coordinate directory puts it in the working directory instead, and the older copy
// goes; one copy is left, of the newer job, and no temporary file.
TEST_F(SaveFaults, TheCrashSafeCopyAlwaysHoldsTheNewerJob) {
  const fs::path work = root_ / "work";
  const fs::path coord = root_ / "coord";
  const fs::path was = fs::current_path();
  struct Back {
    fs::path to;
    ~Back() { fs::current_path(to); }
  } back{was};
  int moved = 0, went_on = 0;
  for (const Fault f : kFaults) {
    SCOPED_TRACE(fault_name(f));
    for (int n = 1;; ++n) {
      SCOPED_TRACE("fault at call " + std::to_string(n));
      ASSERT_LE(n, 10);
      empty_folder();
      fs::create_directories(work);
      fs::create_directories(coord);
      fs::current_path(work);
      core::Job job(100);
      job.coord_dir = "A:\\coord\\";
      place(job, 1, 5000, 4000, 10.0f, "MON");
      FailingFileOps ops(f, 0);
      platform::HostFileSystem files(ops);
      core::Autosave autosave(files, std::chrono::milliseconds(0), core::Autosave::Writer::Inline);
      autosave.check(job);
      ASSERT_EQ(names(coord), std::vector<std::string>{"QV-RECOV.QVC"});
      place(job, 2, 5100, 4050, 0.0f, "IRON");
      const std::string newer = core::coordinate_file_text(job);
      ops.fail_from_now(n);
      autosave.check(job);
      EXPECT_TRUE(autosave.last_status().ok()) << autosave.last_status().detail;
      if (ops.hit().empty()) {
        EXPECT_EQ(slurp(coord / "QV-RECOV.QVC"), newer);
        EXPECT_TRUE(fs::is_empty(work));
        break;
      }
      SCOPED_TRACE("failed: " + ops.hit());
      if (message_for(f).empty() || after_the_rename(ops.hit())) {
        ++went_on;
        EXPECT_EQ(names(coord), std::vector<std::string>{"QV-RECOV.QVC"});
        EXPECT_EQ(slurp(coord / "QV-RECOV.QVC"), newer);
        EXPECT_TRUE(fs::is_empty(work));
        continue;
      }
      ++moved;
      EXPECT_TRUE(fs::is_empty(coord));
      EXPECT_EQ(names(work), std::vector<std::string>{"QV-RECOV.QVC"});
      EXPECT_EQ(slurp(work / "QV-RECOV.QVC"), newer);
      ASSERT_TRUE(autosave.file());
      EXPECT_TRUE(autosave.file()->working_dir);
    }
  }
  std::cout << "[ faults   ] crash-safe copy: " << moved << " moved, " << went_on
            << " went on, none lost\n";
}

// A failed save whose temporary file cannot be removed either (the drive failing as it goes):
// the old file stands, the listing does not show the temporary, and the next save takes it away.
TEST_F(SaveFaults, ATemporaryThatCannotBeRemovedGoesWithTheNextSave) {
  spit(root_ / "JOB.QVC", kOld);
  FailingFileOps failing(Fault::NoSpace, 2);
  failing.fail_cleanup = true;
  platform::HostFileSystem files(failing);
  const std::string path = files.path("A:", "JOB.QVC");
  EXPECT_EQ(files.write(path, "new").error, core::FileError::DiskFull);
  EXPECT_EQ(failing.hit(), "write");
  EXPECT_EQ(slurp(root_ / "JOB.QVC"), kOld);
  const std::vector<std::string> left = names(root_);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].rfind(".qv-save-", 0), 0u) << left[0];
  EXPECT_EQ(files.list("A:", "*.*"), std::vector<std::string>{"JOB.QVC"});
  platform::HostFileSystem host;
  EXPECT_TRUE(host.write(path, "new").ok());
  EXPECT_EQ(names(root_), std::vector<std::string>{"JOB.QVC"});
  EXPECT_EQ(slurp(root_ / "JOB.QVC"), "new");
}

// The files the command line writes: what a command reads, the files it replaces, its words.
struct Command {
  const char* what;
  std::map<std::string, std::string> inputs;
  std::vector<std::string> targets;
  std::vector<std::string> args;  // names in the folder stand for their paths
  std::function<int(const app::CommandLine&, core::FileSystem&, std::ostream&)> run;
  // The file holds the time it was made where no stamp can be cut out (a GeoPackage's
  // database): a whole one is known by its length and its first bytes.
  bool stamped = false;
  // New files a command that goes through leaves beside the targets, holding what they held.
  std::vector<std::string> backups = {};
};

std::string coordinate_file() {
  core::Job job(100);
  place(job, 1, 5000, 4000, 10.0f, "MON");
  place(job, 2, 5100, 4050);
  return core::coordinate_file_text(job);
}

// A square loop of angles from point 1 back onto it.
const char* const kLoop =
    " 1      1000.00000000      1000.00000000\r\n 4 \r\n 1  1  0  100.02  2 0\r\n"
    " 2  9  90.0005  100  3 0\r\n 3  9  89.5958  99.98  4 0\r\n 4  9  90.0003  100.01  1 0\r\n"
    " 1      1000.00000000      1000.00000000\r\n 9  90.0004\r\n 1  0.0000\r\n";

// Made when the test runs: the coordinate file's text needs the core's tables made first.
std::vector<Command> commands() {
  return {
      {"GeoPackage export",
       {{"SITE.QVC", coordinate_file()}},
       {"SITE.gpkg"},
       {"--export", "SITE.QVC", "SITE.gpkg"},
       [](const app::CommandLine& c, core::FileSystem& f, std::ostream& err) {
         return app::export_job(c, f, err);
       },
       true},
      {"LandXML export",
       {{"SITE.QVC", coordinate_file()}},
       {"SITE.xml"},
       {"--export", "SITE.QVC", "SITE.xml"},
       [](const app::CommandLine& c, core::FileSystem& f, std::ostream& err) {
         return app::export_job(c, f, err);
       }},
      {"least-squares adjustment",
       {{"LOOP.FLD", kLoop}},
       {"LOOP.TXT", "OUT.QVC"},
       {"--adjust", "LOOP.FLD", "OUT.QVC", "--replace", "--report", "LOOP.TXT"},
       [](const app::CommandLine& c, core::FileSystem& f, std::ostream& err) {
         std::ostringstream out;
         platform::FixedClock clock({2027, 1, 5, 9, 30, 0});
         return app::adjust_command(c, f, clock, out, err);
       },
       false,
       {"OUT.BAK"}},
      {"PNG of a printer plot",
       // Two columns of dots, as a printer plot sends them.
       {{"PLOT.PRN", std::string("\x1bK\x02\0\x80\x01\r\n\f", 9)}},
       {"PLOT.png"},
       {"--plot-png", "PLOT.PRN", "PLOT.png", "--dpi", "20"},
       [](const app::CommandLine& c, core::FileSystem& f, std::ostream& err) {
         return app::plot_png(c, f, err);
       }},
      {"PDF of a printer file",
       {{"PLOT.PRN", std::string("\x1bK\x02\0\x80\x01\r\n\f", 9)}},
       {"PLOT.pdf"},
       {"--print-pdf", "PLOT.PRN", "PLOT.pdf"},
       [](const app::CommandLine& c, core::FileSystem& f, std::ostream& err) {
         return app::print_pdf(c, f, err);
       }},
  };
}

// A file's bytes without the time a PDF is stamped with, which differs from run to run.
std::string undated(std::string bytes) {
  const std::string stamp = "/CreationDate (D:";
  const std::size_t at = bytes.find(stamp);
  if (at != std::string::npos) {
    const std::size_t end = bytes.find(')', at);
    if (end != std::string::npos) bytes.erase(at + stamp.size(), end - at - stamp.size());
  }
  return bytes;
}

// A command that cannot write ends with status 2, says which file and why, and leaves every
// file it would replace as it was: none new beside an old one.
TEST_F(SaveFaults, EveryCommandWritesAllOrNothing) {
  std::map<std::string, Tried> tried;
  for (const Command& c : commands()) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> all;
    for (const auto& [name, bytes] : c.inputs)
      all.push_back(name);
    all.insert(all.end(), c.targets.begin(), c.targets.end());
    std::sort(all.begin(), all.end());
    std::vector<std::string> done = all;
    done.insert(done.end(), c.backups.begin(), c.backups.end());
    std::sort(done.begin(), done.end());
    std::vector<std::string> args;
    for (const std::string& a : c.args)
      args.push_back(std::find(all.begin(), all.end(), a) != all.end() ? (root_ / a).string() : a);
    const app::CommandLine cmd = app::parse_command_line(args);
    ASSERT_EQ(cmd.error, "");
    // The inputs are written anew for every run, always with the same time, as an export dates
    // its file by when the coordinate file last changed.
    const fs::file_time_type changed = fs::file_time_type::clock::now() - std::chrono::hours(24);
    const auto run = [&](FailingFileOps& ops, std::string& said) {
      empty_folder();
      for (const auto& [name, bytes] : c.inputs) {
        spit(root_ / name, bytes);
        fs::last_write_time(root_ / name, changed);
      }
      for (const std::string& t : c.targets)
        spit(root_ / t, kOld);
      platform::HostFileSystem files(ops);
      std::ostringstream err;
      const int status = c.run(cmd, files, err);
      said = err.str();
      return status;
    };
    FailingFileOps never(Fault::NoSpace, 0);
    std::string said;
    ASSERT_EQ(run(never, said), 0) << said;
    std::map<std::string, std::string> written;
    for (const std::string& t : c.targets) {
      written[t] = undated(slurp(root_ / t));
      ASSERT_NE(written[t], kOld) << t;
    }
    ASSERT_EQ(names(root_), done);
    for (const std::string& b : c.backups)
      ASSERT_EQ(slurp(root_ / b), kOld) << b;

    for (const Fault f : kFaults) {
      SCOPED_TRACE(fault_name(f));
      Tried& t = tried[std::string(c.what) + ", " + fault_name(f)];
      for (int n = 1;; ++n) {
        SCOPED_TRACE("fault at call " + std::to_string(n));
        ASSERT_LE(n, never.counted() + 1);
        FailingFileOps ops(f, n);
        const int status = run(ops, said);
        const bool refused =
            !ops.hit().empty() && !message_for(f).empty() && !after_the_rename(ops.hit());
        EXPECT_EQ(names(root_), refused ? all : done);
        if (!refused) {
          EXPECT_EQ(status, 0) << said;
          for (const std::string& b : c.backups)
            EXPECT_EQ(slurp(root_ / b), kOld) << b;
          for (const std::string& target : c.targets)
            if (c.stamped) {
              const std::string now = slurp(root_ / target);
              EXPECT_EQ(now.size(), written[target].size()) << target;
              EXPECT_EQ(now.substr(0, 100), written[target].substr(0, 100)) << target;
            } else {
              EXPECT_EQ(undated(slurp(root_ / target)), written[target]) << target;
            }
          if (ops.hit().empty()) break;
          ++t.went_on;
          continue;
        }
        SCOPED_TRACE("failed: " + ops.hit());
        ++t.failed;
        EXPECT_EQ(status, 2);
        for (const std::string& target : c.targets)
          EXPECT_EQ(slurp(root_ / target), kOld) << target;
        const std::string tail = ": " + reason_said(f) + "\n";
        EXPECT_EQ(said.rfind("qv-surv: cannot write " + root_.string() + "/", 0), 0u) << said;
        EXPECT_TRUE(said.size() > tail.size() &&
                    said.compare(said.size() - tail.size(), tail.size(), tail) == 0)
            << said;
      }
    }
  }
  for (const auto& [what, t] : tried)
    std::cout << "[ faults   ] " << what << ": " << t.failed << " refused, " << t.went_on
              << " went on\n";
}

// The adjustment's report where there was none: a coordinate file that cannot be written takes
// the new report away again, and the backup of the file it was to replace.
TEST_F(SaveFaults, AnAdjustmentNotSavedLeavesNoNewReport) {
  spit(root_ / "LOOP.FLD", kLoop);
  spit(root_ / "OUT.QVC", kOld);
  const app::CommandLine cmd = app::parse_command_line({"--adjust", (root_ / "LOOP.FLD").string(),
                                                        (root_ / "OUT.QVC").string(), "--replace",
                                                        "--report", (root_ / "LOOP.TXT").string()});
  // The report's save makes 9 calls, the backup's 9 more; the 20th is the coordinate file's
  // write.
  FailingFileOps ops(Fault::NoSpace, 20);
  platform::HostFileSystem files(ops);
  platform::FixedClock clock({2027, 1, 5, 9, 30, 0});
  std::ostringstream out, err;
  EXPECT_EQ(app::adjust_command(cmd, files, clock, out, err), 2);
  EXPECT_EQ(ops.hit(), "write");
  EXPECT_EQ(err.str(), "qv-surv: cannot write " + (root_ / "OUT.QVC").string() +
                           ": No space left on device\n");
  EXPECT_EQ(names(root_), (std::vector<std::string>{"LOOP.FLD", "OUT.QVC"}));
  EXPECT_EQ(slurp(root_ / "OUT.QVC"), kOld);
}

// A disk that stays full once the report is written: the report cannot be put back, and the
// user is told that it stands for coordinates not saved.
TEST(AdjustSave, AReportThatCannotBePutBackIsNamed) {
  struct FullAfterOneWrite : platform::MemoryFileSystem {
    int left = 1;
    core::FileStatus write(const std::string& path, std::string_view bytes) override {
      if (left-- <= 0) return {core::FileError::DiskFull, "No space left on device"};
      return MemoryFileSystem::write(path, bytes);
    }
  } files;
  files.files["LOOP.FLD"] = kLoop;
  files.files["LOOP.TXT"] = "old report";
  const app::CommandLine cmd =
      app::parse_command_line({"--adjust", "LOOP.FLD", "OUT.QVC", "--report", "LOOP.TXT"});
  platform::FixedClock clock({2027, 1, 5, 9, 30, 0});
  std::ostringstream out, err;
  EXPECT_EQ(app::adjust_command(cmd, files, clock, out, err), 2);
  EXPECT_EQ(err.str(),
            "qv-surv: cannot write OUT.QVC: No space left on device\n"
            "qv-surv: LOOP.TXT holds the report of this adjustment all the same: No space left on "
            "device\n");
  EXPECT_EQ(files.files.count("OUT.QVC"), 0u);
  EXPECT_NE(files.files["LOOP.TXT"], "old report");
}

}  // namespace
}  // namespace qv::test
