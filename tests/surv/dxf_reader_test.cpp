// A DXF file written by the F5 dialogue, read by an independent DXF reader (ezdxf, run by
// tests/cad/check_dxf.py): it must load without errors and hold every entity on its layer and
// in its place.
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "command.hpp"
#include "points.hpp"
#include "session.hpp"
#include "skip.hpp"

namespace qv::test {
namespace {

using qv::test::place;

namespace fs = std::filesystem;

TEST(DxfReader, AnIndependentReaderFindsEveryEntityInPlace) {
  const std::string python = QV_PYTHON3;
  if (python.empty() || python.find("NOTFOUND") != std::string::npos)
    QV_SKIP_WITHOUT_TOOL("no python3 to run the DXF reader with");

  Session s(50);
  s.run("");
  core::Job& job = s.job;
  place(job, 1, 5000, 4000, 100.5f, "IP");
  place(job, 2, 5100, 4000);
  place(job, 3, 5100, 4100, 101.25f);
  place(job, 4, 5000, 4100);  // centre of the arcs
  place(job, 5, 5000, 4200);
  place(job, 6, 4900, 4200, 0.0f, "CORNER");
  const int lines[] = {1, 2, 3, -1, 4, -1, 5, 6, -1};  // two polylines and a lone point
  int i = 1;
  for (int v : lines)
    job.lines[i++] = static_cast<std::int16_t>(v);
  job.next_line = i;
  const int curves[][3] = {{3, 4, 5}, {5, 4, 1}, {1, 4, 5}, {-1, -1, -1}};
  int k = 1;
  for (const auto& c : curves) {
    job.curve_pc[k] = static_cast<std::int16_t>(c[0]);
    job.curve_rp[k] = static_cast<std::int16_t>(c[1]);
    job.curve_ec[k] = static_cast<std::int16_t>(c[2]);
    ++k;
  }
  job.next_curve = k;
  const float tics[][2] = {{5050.25f, 4050.5f}, {5060.75f, 4060.25f}, {5070.5f, 4070.75f}};
  for (const auto& t : tics) {
    job.tic_northing[job.tic_count] = t[0];
    job.tic_easting[job.tic_count] = t[1];
    ++job.tic_count;
  }
  job.file_name = "SITE";
  s.run("F{F5}Y12{Enter}Y{Enter}Y");
  ASSERT_EQ(s.files.files.count("SITE.DXF"), 1u) << s.screen();

  const TempFolder dir("qv-dxf");
  ASSERT_FALSE(dir.path().empty());
  const fs::path dxf = dir.path() / "SITE.DXF";
  const fs::path expected = dir.path() / "expected.txt";
  std::ofstream(dxf, std::ios::binary) << s.files.files["SITE.DXF"];
  // Every entity by hand: text positions are the point's less the offsets for a text size of 12
  // (height 1), rounded to hundredths as the file writes them.
  std::ofstream(expected) << "POINT PTS-SITE 4000 5000\n"
                             "POINT PTS-SITE 4000 5100\n"
                             "POINT PTS-SITE 4100 5100\n"
                             "POINT PTS-SITE 4100 5000\n"
                             "POINT PTS-SITE 4200 5000\n"
                             "POINT PTS-SITE 4200 4900\n"
                             "TEXT PTNO-SITE 4000 5000 1 1\n"
                             "TEXT PTNO-SITE 4000 5100 1 2\n"
                             "TEXT PTNO-SITE 4100 5100 1 3\n"
                             "TEXT PTNO-SITE 4100 5000 1 4\n"
                             "TEXT PTNO-SITE 4200 5000 1 5\n"
                             "TEXT PTNO-SITE 4200 4900 1 6\n"
                             "TEXT ELEV-SITE 3993.60 5000 1 100.50\n"
                             "TEXT ELEV-SITE 4093.60 5100 1 101.25\n"
                             "TEXT DESC-SITE 3999.17 4998.50 1 IP\n"
                             "TEXT DESC-SITE 4197.50 4898.50 1 CORNER\n"
                             "LINE LINES-SITE 4000 5000 4000 5100\n"
                             "LINE LINES-SITE 4000 5100 4100 5100\n"
                             "LINE LINES-SITE 4200 5000 4200 4900\n"
                             "ARC LINES-SITE 4100 5000 100 0 90\n"
                             "ARC LINES-SITE 4100 5000 100 0 180\n"
                             "ARC LINES-SITE 4100 5000 100 180 0\n"
                             "POINT CONTICS-SITE 4050.50 5050.25\n"
                             "POINT CONTICS-SITE 4060.25 5060.75\n"
                             "POINT CONTICS-SITE 4070.75 5070.50\n";
  const std::string script = std::string(QV_TESTS_DIR) + "/cad/check_dxf.py";
  const CommandRun r = run_command("'" + python + "' '" + script + "' '" + dxf.string() + "' '" +
                                   expected.string() + "'");
  if (r.status == 77) QV_SKIP_WITHOUT_TOOL(r.output);
  EXPECT_EQ(r.status, 0) << r.output;
}

// In a job in metres the text size is typed in millimetres: 25 is a height of 0.025 m, and the
// offsets of the elevations and descriptions are those of the same height in a job in feet.
// The header declares the drawing's unit, the metre. (A job of 50 points has a two-digit
// point-number field, the field the size is typed in.)
TEST(DxfReader, AJobInMetresHasItsTextInMillimetresAndSaysMetres) {
  const std::string python = QV_PYTHON3;
  if (python.empty() || python.find("NOTFOUND") != std::string::npos)
    QV_SKIP_WITHOUT_TOOL("no python3 to run the DXF reader with");

  Session s(50, "M");
  s.run("");
  place(s.job, 1, 5000, 4000, 100.5f, "IP");
  place(s.job, 6, 4900, 4200, 0.0f, "CORNER");
  s.job.file_name = "SITE";
  s.run("F{F5}Y{Screen}25{Enter}N{Enter}Y");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter Text Size (mm): \xe2\x96\x88"));
  ASSERT_EQ(s.files.files.count("SITE.DXF"), 1u) << s.screen();
  const std::string& bytes = s.files.files["SITE.DXF"];
  const std::string header =
      " 0 \r\nSECTION\r\n 2 \r\nHEADER\r\n 9 \r\n$INSUNITS\r\n 70 \r\n 6 \r\n 9 \r\n"
      "$MEASUREMENT\r\n 70 \r\n 1 \r\n 0 \r\nENDSEC\r\n";
  EXPECT_EQ(bytes.substr(0, header.size()), header);
  EXPECT_NE(bytes.find(" 40 \r\n .025 \r\n"), std::string::npos);

  const TempFolder dir("qv-dxf");
  ASSERT_FALSE(dir.path().empty());
  const fs::path dxf = dir.path() / "SITE.DXF";
  const fs::path expected = dir.path() / "expected.txt";
  std::ofstream(dxf, std::ios::binary) << bytes;
  // Height h = 0.025: elevations 6.4 h left, descriptions (length x h) x 5 / 12 left and 1.5 h
  // down, rounded to hundredths (half away from zero) as the file writes them.
  std::ofstream(expected) << "HEADER $INSUNITS 6\n"
                             "HEADER $MEASUREMENT 1\n"
                             "POINT PTS-SITE 4000 5000\n"
                             "POINT PTS-SITE 4200 4900\n"
                             "TEXT PTNO-SITE 4000 5000 0.025 1\n"
                             "TEXT PTNO-SITE 4200 4900 0.025 6\n"
                             "TEXT ELEV-SITE 3999.84 5000 0.025 100.50\n"
                             "TEXT DESC-SITE 3999.98 4999.96 0.025 IP\n"
                             "TEXT DESC-SITE 4199.94 4899.96 0.025 CORNER\n";
  const std::string script = std::string(QV_TESTS_DIR) + "/cad/check_dxf.py";
  const CommandRun r = run_command("'" + python + "' '" + script + "' '" + dxf.string() + "' '" +
                                   expected.string() + "'");
  if (r.status == 77) QV_SKIP_WITHOUT_TOOL(r.output);
  EXPECT_EQ(r.status, 0) << r.output;
}

// Letters beyond ASCII (the job holds them in CP437) are written as the \\U+XXXX escapes DXF
// readers decode, so the reader shows the letters typed; ASCII text keeps its bytes, a
// backslash and the DXF control codes with it.
TEST(DxfReader, TextBeyondAsciiIsReadAsTheLettersTyped) {
  const std::string python = QV_PYTHON3;
  if (python.empty() || python.find("NOTFOUND") != std::string::npos)
    QV_SKIP_WITHOUT_TOOL("no python3 to run the DXF reader with");

  Session s(50);
  s.run("");
  struct Case {
    const char* cp437;
    const char* in_file;  // the text group as written
    const char* read;     // the text as the reader gives it, in UTF-8
  };
  const Case cases[] = {
      {"CAF\x90", "CAF\\U+00C9", "CAF\u00c9"},
      {"Caf\x82", "Caf\\U+00E9", "Caf\u00e9"},
      {"\xa5O-5\xf8", "\\U+00D1O-5\\U+00B0", "\u00d1O-5\u00b0"},
      {"\xe3\xe4\xdb", "\\U+03C0\\U+03A3\\U+2588", "\u03c0\u03a3\u2588"},
      {"A/B-C_D", "A/B-C_D", "A/B-C_D"},
  };
  int p = 1;
  for (const Case& c : cases) {
    place(s.job, p, 5000 + 10 * p, 4000, 0.0f, c.cp437);
    ++p;
  }
  s.job.file_name = "SITE";
  s.run("F{F5}Y12{Enter}N{Enter}Y");
  ASSERT_EQ(s.files.files.count("SITE.DXF"), 1u) << s.screen();
  const std::string& bytes = s.files.files["SITE.DXF"];
  for (const Case& c : cases)
    EXPECT_NE(bytes.find(std::string(" 1 \r\n") + c.in_file + "\r\n"), std::string::npos)
        << c.in_file;
  for (unsigned char b : bytes)
    EXPECT_LT(b, 0x80) << "a byte beyond ASCII in the file";

  const TempFolder dir("qv-dxf");
  ASSERT_FALSE(dir.path().empty());
  const fs::path dxf = dir.path() / "SITE.DXF";
  const fs::path expected = dir.path() / "expected.txt";
  std::ofstream(dxf, std::ios::binary) << bytes;
  std::ofstream want(expected, std::ios::binary);
  p = 1;
  for (const Case& c : cases) {
    const std::string n = std::to_string(5000 + 10 * p);
    // Offsets of a text size of 12 (height 1): 5/12 of the description's length left, 1.5 down.
    const double length = static_cast<double>(std::string(c.cp437).size());
    char x[32];
    std::snprintf(x, sizeof x, "%.2f", 4000 - length * 5 / 12);
    want << "POINT PTS-SITE 4000 " << n << "\n"
         << "TEXT PTNO-SITE 4000 " << n << " 1 " << p << "\n"
         << "TEXT DESC-SITE " << x << " " << (5000 + 10 * p) - 1.5 << " 1 " << c.read << "\n";
    ++p;
  }
  want.close();
  const std::string script = std::string(QV_TESTS_DIR) + "/cad/check_dxf.py";
  const CommandRun r = run_command("'" + python + "' '" + script + "' '" + dxf.string() + "' '" +
                                   expected.string() + "'");
  if (r.status == 77) QV_SKIP_WITHOUT_TOOL(r.output);
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
}  // namespace qv::test
