#include "app/run.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/coordfile_format.hpp"
#include "platform/headless.hpp"
#include "platform/terminal.hpp"

namespace qv::app {
namespace {

// A key script that ends as the terminal does on a signal: the wait for the next key is ended
// with Interrupted instead of a key.
class SignalledConsole : public platform::ScriptConsole {
 public:
  SignalledConsole(std::string_view keys, int signal)
      : ScriptConsole(platform::parse_script(keys).items, nullptr), signal_(signal) {}
  core::Key read_key(const core::Screen& screen) override {
    try {
      return ScriptConsole::read_key(screen);
    } catch (const core::ScriptEnd&) {
      throw platform::Interrupted{signal_};
    }
  }

 private:
  int signal_;
};

struct Rig {
  Rig(std::string_view keys, int signal) : console(keys, signal) {}
  core::Job job{100};
  SignalledConsole console;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{core::DateTime{}};
  platform::NullShell shell;
  core::Context ctx{job, {console, printer, files, clock, shell}};
};

TEST(RecoveryOnSignal, TheJobInMemoryIsWrittenAndNamed) {
  for (int signal : {SIGTERM, SIGHUP}) {
    Rig r("{F6}JOB.CSV{Enter}", signal);
    r.files.files["JOB.CSV"] = "7,700,800,9,IPF\r\n";
    const Ending end = run_suite(r.ctx, "");
    EXPECT_EQ(end.status, 128 + signal);
    EXPECT_EQ(r.job.northing[7], 700.0);
    ASSERT_EQ(r.files.files.count("QV-RECOV.QVC"), 1u) << signal;
    EXPECT_EQ(r.files.files["QV-RECOV.QVC"], core::coordinate_file_text(r.job));
    EXPECT_EQ(end.message, "qv-surv: ended by signal " + std::to_string(signal) +
                               "\nqv-surv: the job in memory is saved in QV-RECOV.QVC\n");
  }
}

TEST(RecoveryOnSignal, TheRunsCrashSafeCopyIsTheFileWritten) {
  Rig r("{F6}JOB.CSV{Enter}E{F10}9{Enter}900{Enter}800{Enter}{Enter}{Enter}{Esc}", SIGTERM);
  core::Autosave autosave(r.files, std::chrono::milliseconds(0), core::Autosave::Writer::Inline);
  r.ctx.autosave = &autosave;
  r.files.files["JOB.CSV"] = "7,700,800,9,IPF\r\n";
  r.files.files["QV-RECOV.QVC"] = "an earlier run's";
  const Ending end = run_suite(r.ctx, "");
  EXPECT_EQ(autosave.written(), 3);  // the import, the edit, the signal
  // One file for the run, after the one there, holding the job as the signal found it.
  EXPECT_EQ(r.files.files["QV-RECOV.QVC"], "an earlier run's");
  EXPECT_EQ(r.files.files["QV-RECO1.QVC"], core::coordinate_file_text(r.job));
  EXPECT_EQ(r.files.files.count("QV-RECO2.QVC"), 0u);
  EXPECT_EQ(end.message, "qv-surv: ended by signal " + std::to_string(SIGTERM) +
                             "\nqv-surv: the job in memory is saved in QV-RECO1.QVC\n");
}

TEST(RecoveryOnSignal, AnEmptyJobLeavesNoFile) {
  Rig r("", SIGTERM);
  const Ending end = run_suite(r.ctx, "");
  EXPECT_EQ(end.status, 128 + SIGTERM);
  EXPECT_TRUE(r.files.files.empty());
  EXPECT_EQ(end.message, "qv-surv: ended by signal " + std::to_string(SIGTERM) + "\n");
}

// Files in memory whose folder "A/" refuses every write, as a drive that is not there.
class RefusingDriveA : public platform::MemoryFileSystem {
 public:
  core::FileStatus write(const std::string& path, std::string_view bytes) override {
    if (path.rfind("A/", 0) == 0) return {core::FileError::NotReady, "drive not ready"};
    return MemoryFileSystem::write(path, bytes);
  }
};

TEST(RecoveryOnSignal, InTheWorkingDirectoryTheMessageSaysWhereAndWhy) {
  core::Job job(100);
  job.coord_dir = "A:";
  job.northing[1] = 1.0;
  RefusingDriveA files;
  std::ostringstream err;
  save_for_recovery(job, files, err);
  ASSERT_EQ(files.files.count("QV-RECOV.QVC"), 1u);
  EXPECT_EQ(err.str(), "qv-surv: the job in memory is saved in " +
                           (std::filesystem::current_path() / "QV-RECOV.QVC").string() +
                           " (the working directory: the coordinate directory A: could not be "
                           "written: drive not ready)\n");
}

TEST(RecoveryOnSignal, AFailedRecoveryIsSaid) {
  Rig r("", SIGHUP);
  r.job.northing[1] = 1.0;
  r.files.fail_writes = core::FileError::DiskFull;
  const Ending end = run_suite(r.ctx, "");
  EXPECT_NE(end.message.find("the job in memory could not be saved: write refused"),
            std::string::npos);
}

TEST(RecoveryOnSignal, AQuitEndsQuietly) {
  Rig r("QYN", SIGTERM);
  r.job.northing[1] = 1.0;
  const Ending end = run_suite(r.ctx, "");
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.message, "");
  EXPECT_TRUE(r.files.files.empty());
}

// A run of `qv-surv --keys FILE` as main() makes it; what it prints on standard output.
std::string headless_output(std::string_view keys) {
  char name[] = "/tmp/qv-keys-XXXXXX";
  const int fd = mkstemp(name);
  EXPECT_GE(fd, 0);
  close(fd);
  std::ofstream(name, std::ios::binary) << keys;
  CommandLine cmd = parse_command_line({"--keys", name, "--printer", "/dev/null"});
  std::ostringstream out, err;
  EXPECT_EQ(run(cmd, out, err), 0);
  std::remove(name);
  return out.str();
}

std::string row_of(const std::string& screen, int row) {
  std::istringstream in(screen);
  std::string line;
  for (int r = 1; r <= row; ++r)
    std::getline(in, line);
  return line;
}

TEST(HeadlessRun, TheFinalScreenIsTheOneTheLastKeyLeft) {
  // The script ends at the traverse's first prompt: that screen, not the menu drawn while the
  // function is unwound.
  const std::string end = headless_output("C{F1}");
  const std::string asked = headless_output("C{F1}{Screen}");
  ASSERT_EQ(asked.size(), 2 * end.size());
  EXPECT_EQ(asked.substr(0, end.size()), end);
  EXPECT_EQ(row_of(end, 25).substr(59), "MODE: TRAVERSE       ");
  EXPECT_EQ(row_of(end, 22).substr(0, 16), "Starting Point: ");
  EXPECT_EQ(row_of(end, 3).find("Traverse"), std::string::npos);  // no pull-down
}

TEST(HeadlessRun, AQuitPrintsTheClearedScreen) {
  std::string blank;
  for (int r = 0; r < 25; ++r)
    blank += std::string(80, ' ') + "\n";
  EXPECT_EQ(headless_output("QYN"), blank);
}

}  // namespace
}  // namespace qv::app
