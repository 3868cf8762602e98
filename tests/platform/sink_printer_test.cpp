// The printer sink on real pipes and files: a printer command that ends early, a file that
// fills. A failed write is the printer not being ready, never the end of the run.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/devices.hpp"
#include "temp_folder.hpp"

namespace qv::platform {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Sink : public ::testing::Test {
 protected:
  const test::TempFolder folder_{"qv-sink"};
  const fs::path root_ = folder_.path();
};

// More than a pipe holds: a command that stops reading makes this write fail, whenever it ends.
const std::string kMoreThanAPipe(1 << 20, 'x');

bool pipe_signal_pending() {
  sigset_t pending;
  sigpending(&pending);
  return sigismember(&pending, SIGPIPE) == 1;
}

TEST_F(Sink, AFileGetsEveryByteValue) {
  // A plot's graphics: zero bytes and every control code reach the file as they are.
  std::string bytes;
  for (int c = 0; c < 256; ++c)
    bytes += static_cast<char>(c);
  const fs::path file = root_ / "plot.prn";
  {
    SinkPrinter printer(file.string());
    EXPECT_TRUE(printer.write(bytes));
    EXPECT_TRUE(printer.write(std::string(600, '\0')));
  }
  EXPECT_EQ(slurp(file), bytes + std::string(600, '\0'));
}

TEST_F(Sink, ACommandThatEndsIsNotReady) {
  for (const char* command : {"|head -c 1 >/dev/null", "|false"}) {
    SinkPrinter printer(command);
    EXPECT_FALSE(printer.write(kMoreThanAPipe)) << command;
    EXPECT_EQ(printer.failure(), "printer command ended") << command;
    // The run goes on, and no signal is left waiting to end it later.
    EXPECT_FALSE(pipe_signal_pending()) << command;
    EXPECT_FALSE(printer.write(kMoreThanAPipe)) << command;
  }
}

TEST_F(Sink, ARetryRunsTheCommandAgain) {
  // The first run ends without reading (a printer switched off); the second one prints.
  const fs::path flag = root_ / "flag";
  const fs::path out = root_ / "out";
  {
    SinkPrinter printer("|if [ -e " + flag.string() + " ]; then cat >> " + out.string() +
                        "; else touch " + flag.string() + "; fi");
    EXPECT_FALSE(printer.write(kMoreThanAPipe));
    EXPECT_TRUE(printer.write("LINE\r\n"));
  }
  EXPECT_EQ(slurp(out), "LINE\r\n");
}

TEST_F(Sink, AFileIsAppendedTo) {
  const fs::path file = root_ / "QV-PRN.TXT";
  {
    std::ofstream(file, std::ios::binary) << "before\r\n";
    SinkPrinter printer(file.string());
    EXPECT_TRUE(printer.write("one\r\n"));
    EXPECT_TRUE(printer.write("\ftwo\r\n"));
  }
  EXPECT_EQ(slurp(file), "before\r\none\r\n\ftwo\r\n");
  // A printer file that cannot be made is not ready.
  SinkPrinter nowhere((root_ / "missing" / "QV-PRN.TXT").string());
  EXPECT_FALSE(nowhere.write("one\r\n"));
}

TEST_F(Sink, AFullFileKeepsItsWholeLinesAndSaysWhy) {
  // The file-size limit stops a write part way, as a full disk would.
  const fs::path file = root_ / "QV-PRN.TXT";
  struct sigaction ignore {
  }, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &previous);
  struct rlimit limit {
  }, kept{};
  ::getrlimit(RLIMIT_FSIZE, &kept);
  limit = kept;
  limit.rlim_cur = 100;
  const std::string line = std::string(58, 'x') + "\r\n";
  SinkPrinter printer(file.string());
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const bool first = printer.write(line);
  const bool second = printer.write(line);
  const std::string why = printer.failure();
  ::setrlimit(RLIMIT_FSIZE, &kept);
  ::sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(why, "File too large");
  EXPECT_EQ(slurp(file), line);  // not 100 bytes ending in half a line
  // With room again the line is tried once more, whole.
  EXPECT_TRUE(printer.write(line));
  EXPECT_EQ(slurp(file), line + line);
}

}  // namespace
}  // namespace qv::platform
