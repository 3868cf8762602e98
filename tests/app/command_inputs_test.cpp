// The files the commands take from the command line: only regular files of a sane size are
// read (a named pipe would hold the run for ever, a device never end, a huge file fill the
// memory), and an output that is its own input is refused before anything is read or written.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "command.hpp"
#include "process.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// A square loop of angles from point 1 back onto it.
const char* const kLoop =
    " 1      1000.00000000      1000.00000000\r\n 4 \r\n 1  1  0  100.02  2 0\r\n"
    " 2  9  90.0005  100  3 0\r\n 3  9  89.5958  99.98  4 0\r\n 4  9  90.0003  100.01  1 0\r\n"
    " 1      1000.00000000      1000.00000000\r\n 9  90.0004\r\n 1  0.0000\r\n";

// A report line and a form feed, as the printer file holds them.
const char* const kPrinterFile = "LOT 7\r\n\f\r\n";

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void spit(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file of `size` bytes that takes no room on the disk.
void sparse(const fs::path& p, std::uintmax_t size) {
  spit(p, "");
  fs::resize_file(p, size);
}

class CommandInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path d = dir_.path();
    ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", d / "zero");
    sparse(d / "big.prn", (std::uintmax_t{16} << 20) + 1);
    sparse(d / "big.fld", (std::uintmax_t{64} << 20) + 1);
    spit(d / "P.TXT", kPrinterFile);
    fs::create_symlink("P.TXT", d / "link.png");
    spit(d / "L.FLD", kLoop);
    spit(d / "site.xml", " 1 5000.0 4000.0\r\n0 0 0\r\n0 -1 0\r\n-999\r\n");
  }
  ProcessRun run(const std::vector<std::string>& args) {
    return run_qv_surv({.args = args, .on_terminal = false, .dir = dir_.path().string()});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_.path()))
      out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  TempFolder dir_;
};

TEST_F(CommandInputs, OnlyRegularFilesOfASaneSizeAreRead) {
  const std::vector<std::string> before = names();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--plot-png", "pipe", "out.png"}, "qv-surv: cannot read pipe: not a file\n"},
      {{"--plot-png", "zero", "out.png"}, "qv-surv: cannot read zero: not a file\n"},
      {{"--plot-png", "big.prn", "out.png"},
       "qv-surv: cannot read big.prn: file too large (more than 16 MB, larger than any printer "
       "file)\n"},
      {{"--print-pdf", "pipe", "out.pdf"}, "qv-surv: cannot read pipe: not a file\n"},
      {{"--print-pdf", "zero", "out.pdf"}, "qv-surv: cannot read zero: not a file\n"},
      {{"--print-pdf", "big.prn", "out.pdf"},
       "qv-surv: cannot read big.prn: file too large (more than 16 MB, larger than any printer "
       "file)\n"},
      {{"--keys", "pipe"}, "qv-surv: cannot read key script pipe: not a file\n"},
      // A device is read up to the bound: /dev/zero never ends.
      {{"--keys", "zero"},
       "qv-surv: cannot read key script zero: file too large (more than 16 MB of keys)\n"},
      {{"--keys", "big.prn"},
       "qv-surv: cannot read key script big.prn: file too large (more than 16 MB of keys)\n"},
      {{"--keys", "none"}, "qv-surv: cannot read key script none: No such file or directory\n"},
      {{"--adjust", "pipe", "out.qvc"}, "qv-surv: cannot read pipe: not a file\n"},
      {{"--adjust", "zero", "out.qvc"}, "qv-surv: cannot read zero: not a file\n"},
      {{"--adjust", "big.fld", "out.qvc"}, "qv-surv: cannot read big.fld: file too large\n"},
  };
  for (const Case& c : cases) {
    const ProcessRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(r.err, c.says);
    EXPECT_EQ(r.terminal, "");
  }
  EXPECT_EQ(names(), before);
  // /dev/null is a script of no keys, as ever.
  const ProcessRun none = run({"--keys", "/dev/null", "--printer", "/dev/null"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_NE(none.terminal.find("Select FILE function"), std::string::npos);
}

TEST_F(CommandInputs, AnOutputThatIsItsOwnInputIsRefused) {
  const std::vector<std::string> before = names();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--plot-png", "P.TXT", "P.TXT"},
       "qv-surv: cannot write P.TXT: it is the printer file "
       "itself\n"},
      {{"--plot-png", "P.TXT", "link.png"},
       "qv-surv: cannot write link.png: it is the printer "
       "file itself\n"},
      {{"--print-pdf", "P.TXT", "./P.TXT"},
       "qv-surv: cannot write ./P.TXT: it is the printer "
       "file itself\n"},
      {{"--adjust", "L.FLD", "L.FLD"},
       "qv-surv: L.FLD: the coordinate file is the field file; nothing is written\n"},
      {{"--adjust", "L.FLD", "OUT.QVC", "--report", "L.FLD"},
       "qv-surv: L.FLD: the report is the field file; nothing is written\n"},
      {{"--adjust", "L.FLD", "OUT.QVC", "--report", "OUT.QVC"},
       "qv-surv: OUT.QVC: the report is the coordinate file; nothing is written\n"},
      {{"--export", "site.xml", "site.xml"},
       "qv-surv: cannot write site.xml: it is the "
       "coordinate file itself\n"},
  };
  for (const Case& c : cases) {
    const ProcessRun r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0] << " " << c.args[1] << " " << c.args[2];
    EXPECT_EQ(r.err, c.says);
  }
  EXPECT_EQ(slurp(dir_.path() / "P.TXT"), kPrinterFile);
  EXPECT_EQ(slurp(dir_.path() / "L.FLD"), kLoop);
  EXPECT_EQ(names(), before);
  // The same names apart are files of their own, made as asked.
  EXPECT_EQ(run({"--adjust", "L.FLD", "OUT.QVC", "--report", "OUT.TXT"}).status, 0);
  EXPECT_EQ(run({"--print-pdf", "P.TXT", "P.PDF"}).status, 0);
}

}  // namespace
}  // namespace qv::test
