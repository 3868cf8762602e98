#include "app/run.hpp"

#include <gtest/gtest.h>
#include <signal.h>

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

TEST(RecoveryOnSignal, AnEmptyJobLeavesNoFile) {
  Rig r("", SIGTERM);
  const Ending end = run_suite(r.ctx, "");
  EXPECT_EQ(end.status, 128 + SIGTERM);
  EXPECT_TRUE(r.files.files.empty());
  EXPECT_EQ(end.message, "qv-surv: ended by signal " + std::to_string(SIGTERM) + "\n");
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

}  // namespace
}  // namespace qv::app
