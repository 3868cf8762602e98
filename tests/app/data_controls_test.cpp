// A job whose descriptions hold escape sequences, other control codes of both halves and bytes
// that are no UTF-8 is loaded, listed, plotted, printed and exported: the screen and the printer
// get no control code of the data, the files keep the data as stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/coordfile_format.hpp"
#include "process.hpp"
#include "session.hpp"
#include "surv/exchange_format.hpp"
#include "temp_folder.hpp"

namespace qv::test {
namespace {

using namespace std::string_literals;

// What each point's description holds; none of them may reach a device as a command.
const std::string kHostile[] = {
    "T\x1b]2;PWNED\x07",  // a window title (OSC)
    "C\x9b"
    "2J",  // clear screen, 8-bit CSI
    "R\x1b"
    "c",          // reset the terminal
    "B\x1b[5mX",  // blink
    "L\x01\x08\x0b\x0c\x0e\x0f\x12\x1b"
    "@",                          // C0: SO/SI, DC2, form feed, ESC @
    "U\x84\x85\x8d\x90\x9d\x9f",  // C1: IND NEL RI DCS OSC APC
    "X\xc3\x28\xff\xe2\x82",      // no UTF-8
    "P\x1bK\x05",                 // ESC/P graphics from data
};

core::Job hostile_job() {
  core::Job job(100);
  int p = 1;
  for (const std::string& d : kHostile) {
    job.northing[p] = 1000.0 + 10 * p;
    job.easting[p] = 5000.0 + 10 * p;
    job.elevation[p] = 100.0f + static_cast<float>(p);
    job.description[p] = d;
    ++p;
  }
  return job;
}

// Where a code the printer would obey stands that is not one of the program's own ESC/P codes
// (those of the printer plot, the line ends, the form feed); npos when none does.
std::size_t foreign_printer_code(const std::string& b) {
  for (std::size_t i = 0; i < b.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c == 0x1b) {
      if (i + 1 >= b.size()) return i;
      const char code = b[i + 1];
      if (code == 'K' && i + 3 < b.size()) {
        const auto n =
            static_cast<unsigned char>(b[i + 2]) + 256u * static_cast<unsigned char>(b[i + 3]);
        if (b.find_first_not_of('\0', i + 4) < i + 4 + n) return i;
        i += 3 + n;
      } else if (code == '3' || code == 'S') {
        i += 2;
      } else if (code == 'M' || code == 'P' || code == 'T' || code == '2') {
        i += 1;
      } else {
        return i;
      }
    } else if ((c < 0x20 && c != '\r' && c != '\n' && c != '\f' && c != 0x0f && c != 0x12) ||
               c == 0x7f || (c >= 0x80 && c < 0xa0)) {
      return i;
    }
  }
  return std::string::npos;
}

// A control code (C0 other than the line end, DEL, C1) among the characters of UTF-8 text, or
// text that is no UTF-8; "" when there is none.
std::string control_in_utf8(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80         ? 1
                      : (c >> 5) == 6  ? 2
                      : (c >> 4) == 14 ? 3
                      : (c >> 3) == 30 ? 4
                                       : 0;
    if (len == 0 || i + len > text.size()) return "no UTF-8 at " + std::to_string(i);
    char32_t u = len == 1 ? c : c & (0x7f >> len);
    for (std::size_t k = 1; k < len; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xc0) != 0x80) return "no UTF-8 at " + std::to_string(i);
      u = (u << 6) | (d & 0x3f);
    }
    if ((u < 0x20 && u != '\n') || (u >= 0x7f && u < 0xa0))
      return "control " + std::to_string(u) + " at " + std::to_string(i);
    i += len;
  }
  return "";
}

// The text a terminal shows of what curses sent: its control sequences (CSI, charset, keypad)
// and its line, backspace, shift and bell codes taken out; anything else stays.
std::string shown_text(const std::string& bytes) {
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r' || c == '\n' || c == '\b' || c == '\a' || c == '\x0e' || c == '\x0f') continue;
    if (c == '\x1b' && i + 1 < bytes.size()) {
      const char next = bytes[i + 1];
      if (next == '[') {
        std::size_t j = i + 2;
        while (j < bytes.size() && (bytes[j] < 0x40 || bytes[j] > 0x7e))
          ++j;
        i = j;
        continue;
      }
      if ((next == '(' || next == ')') && i + 2 < bytes.size()) {
        i += 2;
        continue;
      }
      if (next == '=' || next == '>' || next == '7' || next == '8' || next == 'M') {
        i += 1;
        continue;
      }
    }
    out += c;
  }
  return out;
}

TEST(DataControls, TheFindersSeeWhatTheyLookFor) {
  EXPECT_EQ(foreign_printer_code("\x1b"
                                 "3\x03\r\n\x1bK\x02\x00\x00\x00+\x0f\x1bM"
                                 "12\x12\x1bP\x1bT\f"s),
            std::string::npos);
  EXPECT_EQ(foreign_printer_code("A\x1b"
                                 "c"),
            1u);
  EXPECT_EQ(foreign_printer_code("\x1bK\x01\x00"
                                 "A"s),
            0u);  // graphics of data, not blanks
  EXPECT_EQ(foreign_printer_code("AB\x9b"), 2u);
  EXPECT_EQ(foreign_printer_code("\x07"), 0u);
  EXPECT_EQ(control_in_utf8("\xe2\x86\x90]2;X\n"), "");  // the glyph of ESC
  EXPECT_NE(control_in_utf8("\x1b]2;X"), "");
  EXPECT_NE(control_in_utf8("\xc2\x9b"), "");  // CSI as a character
  EXPECT_NE(control_in_utf8("\xc3\x28"), "");
  EXPECT_EQ(shown_text("\x1b[1;24H\x1b(B\x1b[mAB\r\n\x1b[?1h\x1b=C"), "ABC");
  EXPECT_NE(control_in_utf8(shown_text("A\x1b]2;X\a")), "");
}

TEST(DataControls, LoadedListedPlottedPrintedAndExported) {
  Session s(100, "P");  // the printer on
  s.graphics = true;
  const core::Job stored = hostile_job();
  const std::string file = core::coordinate_file_text(stored);
  s.files.files["JOB.QVC"] = file;
  s.run(
      "F{F1} JOB{Enter}{Screen}F{F8}1{Enter}{Enter}{Screen}C{Alt-G}{Screen}{Esc}"
      "U{F10} 8{Enter}50{Enter}YYYYN1{Enter}8{Enter}0{Screen}{Esc}"
      "F{F7}NJOB.CSV{Enter}{Screen}SY{Screen}");
  ASSERT_EQ(s.job.file_name, "JOB") << s.screen();
  for (int p = 1; p <= 8; ++p)
    EXPECT_EQ(s.job.description[p], kHostile[p - 1]) << p;  // loaded as stored

  // The screens show a glyph for every code.
  for (int n = 0; n < s.shot_count(); ++n)
    EXPECT_EQ(control_in_utf8(s.shot(n).text()), "") << s.shot(n).text();
  EXPECT_TRUE(s.shot(1).where("T\xe2\x86\x90]2;PWNED").first > 0) << s.shot(1).text();

  // The printer: the list's lines and the plot's labels, none of the data's codes.
  const std::string& printed = s.printed();
  EXPECT_EQ(foreign_printer_code(printed), std::string::npos)
      << testing::PrintToString(printed.substr(foreign_printer_code(printed), 40));
  EXPECT_NE(printed.find("T ]2;PWNED "), std::string::npos);  // the description, as blanks
  EXPECT_NE(printed.find("Cc2J"), std::string::npos);         // 0x9B as the letter of its glyph
  EXPECT_NE(printed.find("PLOT SCALE"), std::string::npos);   // the plot was made
  EXPECT_NE(printed.find("+\x0f\x1bM"), std::string::npos);

  // The files carry the data as stored.
  EXPECT_EQ(s.files.files["JOB.QVC"], file);
  EXPECT_EQ(s.files.files["JOB.CSV"], surv::export_text(stored));
  EXPECT_NE(s.files.files["JOB.CSV"].find(kHostile[0]), std::string::npos);
}

TEST(DataControls, OnATerminalTheDataSendsNoControlCode) {
  const TempFolder folder("qv-data");
  const std::string dir = folder.path().string();
  std::ofstream(dir + "/JOB.QVC", std::ios::binary) << core::coordinate_file_text(hostile_job());
  // A file name of the listing holds codes as well.
  std::ofstream(dir +
                    "/N\x1b]2;PWNED\x07\x9b"
                    "2J.QVC",
                std::ios::binary)
      << "0 0 0\r\n";
  for (const bool utf8 : {true, false}) {
    std::vector<ProcessSetup::Typing> typing = {{"Select",
                                                 "f\x1b"
                                                 "1"},
                                                {"Enter file name", "job\r"},
                                                {"Select",
                                                 "f\x1b"
                                                 "8"},
                                                {"First Point", "1\r"},
                                                {"Last Point", "8\r"},
                                                {"Press <Esc>", "\x1b"}};
    // The plot view draws in braille, which only UTF-8 has.
    if (utf8)
      typing.insert(typing.end(), {{"Select",
                                    "c\x1b"
                                    "g"},
                                   {"zoom", "\x1b"}});
    typing.push_back({"Select", "qyn"});
    const char* lang = utf8 ? "LANG=C.UTF-8" : "LANG=C";
    const ProcessRun run =
        run_qv_surv({.env = {"TERM=xterm-256color", lang, "LC_ALL"}, .typing = typing, .dir = dir});
    SCOPED_TRACE(lang);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.terminal.find("Press <Esc>"), std::string::npos);  // the list was shown
    if (utf8) {
      EXPECT_NE(run.terminal.find("zoom"), std::string::npos);  // and the plot
    }
    for (const char* payload : {"\x1b]2;PWNED",
                                "\x9b"
                                "2J",
                                "\x1b"
                                "c",
                                "\x1b[5mX", "\x1b@", "\x1bK\x05", "\x84\x85"})
      EXPECT_EQ(run.terminal.find(payload), std::string::npos) << testing::PrintToString(payload);
    const std::string shown = shown_text(run.terminal);
    if (!utf8) {
      // Without UTF-8 the glyphs are ASCII stand-ins: nothing above 127 goes out.
      EXPECT_EQ(shown.find_first_of(std::string("\x80\x9b\xc3\xff")), std::string::npos);
      EXPECT_NE(shown.find("]2;PWNED"), std::string::npos);
    } else {
      EXPECT_EQ(control_in_utf8(shown), "");
      EXPECT_NE(shown.find("T\xe2\x86\x90]2;PWNED"), std::string::npos);  // ESC as its glyph
    }
  }
}

}  // namespace
}  // namespace qv::test
