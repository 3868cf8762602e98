/*
 * Checks, byte for byte, what a FrameWriter sends for successive screens, and how glyph bytes and
 * terminal strings are cleaned before they are sent. A hand-written set of ANSI strings feeds one
 * helper that builds the writer, so the results do not depend on the terminal the tests run in.
 * The drawing tests call cleared and draw a first frame, then empty the output string, so that the
 * next comparison sees just the bytes of the change.
 */
#include "platform/frame_writer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qv::platform {
namespace {

// The strings of an ANSI terminal with colours, as terminfo gives them for xterm, with the
// parameters put in by hand (rows and columns from 0, as tparm takes them).
TermStrings ansi() {
  TermStrings t;
  t.sgr0 = "\x1b(B\x1b[m";
  t.bold = "\x1b[1m";
  t.rev = "\x1b[7m";
  t.smacs = "\x1b(0";
  t.rmacs = "\x1b(B";
  t.civis = "\x1b[?25l";
  t.cnorm = "\x1b[?25h";
  t.cud1 = "\n";
  t.cr = "\r";
  // The capabilities with parameters hold their own names, which expand matches below.
  t.cup = "cup";
  t.hpa = "hpa";
  t.vpa = "vpa";
  t.cuf = "cuf";
  t.setaf = "setaf";
  t.setab = "setab";
  t.auto_margins = true;
  t.late_wrap = true;
  // Positions count from 0 here and from 1 on the wire, so cup with 4 and 9 gives row 5, column
  // 10. The count of cuf goes out as it is.
  t.expand = [](const std::string& cap, int p1, int p2) {
    if (cap == "cup") return "\x1b[" + std::to_string(p1 + 1) + ";" + std::to_string(p2 + 1) + "H";
    if (cap == "hpa") return "\x1b[" + std::to_string(p1 + 1) + "G";
    if (cap == "vpa") return "\x1b[" + std::to_string(p1 + 1) + "d";
    if (cap == "cuf") return "\x1b[" + std::to_string(p1) + "C";
    if (cap == "setaf") return "\x1b[3" + std::to_string(p1) + "m";
    if (cap == "setab") return "\x1b[4" + std::to_string(p1) + "m";
    return std::string();
  };
  return t;
}

FrameWriter writer(TermStrings strings = ansi()) {
  std::array<GlyphBytes, 256> codes{};
  for (int c = 0; c < 256; ++c) {
    const char ch = c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    codes[static_cast<std::size_t>(c)] = glyph_bytes(std::string_view(&ch, 1));
  }
  // A line-drawing glyph in the alternate set.
  codes[196] = glyph_bytes("q", true);
  // Bits 0 to 2 are the foreground, bit 3 is bold and bits 4 to 6 the background: 0x1E gives
  // foreground 6, bold, background 1, sent as 1;36;41.
  return FrameWriter(std::move(strings), codes, codes, [](std::uint8_t attr) {
    Pen pen;
    pen.fg = static_cast<short>(attr & 7);
    pen.bg = static_cast<short>((attr >> 4) & 7);
    pen.bold = (attr & 8) != 0;
    return pen;
  });
}

TEST(FrameWriter, AFrameUnchangedSendsNothingAndAChangeSendsItsCellsAlone) {
  FrameWriter w = writer();
  core::Screen screen;
  screen.show_cursor(false);
  std::string out;
  w.cleared(1, 1);
  w.frame(screen, out);
  // The screen has 25 rows of 80 cells, so more than 2000 bytes means every cell went out, with
  // sequences besides.
  EXPECT_GT(out.size(), 2000u);
  out.clear();
  w.frame(screen, out);
  EXPECT_EQ(out, "");
  // Two words in the plain attribute, one in another: the attribute goes out once per change,
  // in one sequence, and the cells between the words are written again rather than skipped.
  screen.print_at(5, 10, "AB");
  screen.print_at(5, 14, "CD");
  screen.set_attr(0x1E);
  screen.print_at(6, 10, "E");
  w.frame(screen, out);
  // From the end of row 5, a line feed and a column move take 6 bytes, where a full cup to row 6,
  // column 10 takes 7.
  EXPECT_EQ(out, "\x1b[5;10HAB  CD\n\x1b[10G\x1b[1;36;41mE");
}

TEST(FrameWriter, ABoldCellIsLeftThroughAResetThatSetsTheColoursAgain) {
  FrameWriter w = writer();
  core::Screen screen;
  screen.show_cursor(false);
  std::string out;
  w.cleared(1, 1);
  w.frame(screen, out);
  out.clear();
  screen.set_attr(0x0F);
  screen.put(3, 3, 'X');
  screen.set_attr(0x07);
  screen.put(3, 4, 'Y');
  w.frame(screen, out);
  // The reset that ends bold drops the colours too, so 37 and 40 follow it although neither
  // changed.
  EXPECT_EQ(out, "\x1b[3;3H\x1b[1mX\x1b(B\x1b[0;37;40mY");
}

TEST(FrameWriter, LineGlyphsGoInTheAlternateSetAndBackOut) {
  FrameWriter w = writer();
  core::Screen screen;
  screen.show_cursor(false);
  std::string out;
  w.cleared(1, 1);
  w.frame(screen, out);
  out.clear();
  screen.print_at(2, 1, "\xC4\xC4-");
  w.frame(screen, out);
  // Byte 0xC4 is code 196, and both glyphs share one switch into the alternate set.
  EXPECT_EQ(out, "\x1b[2;1H\x1b(0qq\x1b(B-");
}

TEST(FrameWriter, TheCursorIsHiddenBeforeTheCellsAndShownWhereTheScreenHasIt) {
  FrameWriter w = writer();
  core::Screen screen;
  std::string out;
  w.cleared(1, 1);
  screen.show_cursor(false);
  w.frame(screen, out);
  EXPECT_EQ(out.rfind("\x1b[?25l", 0), 0u);
  out.clear();
  screen.show_cursor(true);
  screen.locate(22, 30);
  w.frame(screen, out);
  // No cell changed, so only the move and the show sequence are expected.
  EXPECT_EQ(out, "\x1b[22;30H\x1b[?25h");
}

TEST(FrameWriter, TheLastCellDoesNotScrollATerminalThatWrapsAtOnce) {
  TermStrings t = ansi();
  t.late_wrap = false;
  t.rmam = "\x1b[?7l";
  t.smam = "\x1b[?7h";
  FrameWriter w = writer(t);
  core::Screen screen;
  screen.show_cursor(false);
  std::string out;
  w.cleared(1, 1);
  w.frame(screen, out);
  out.clear();
  screen.put(25, 80, 'Z');
  w.frame(screen, out);
  EXPECT_EQ(out, "\x1b[25;80H\x1b[?7lZ\x1b[?7h");
  // Without a way to stop the wrap the corner is not drawn at all.
  t.rmam.clear();
  // A new writer draws the whole screen, which still holds the Z, so its absence shows that the
  // corner was left out.
  FrameWriter plain = writer(t);
  out.clear();
  plain.cleared(1, 1);
  plain.frame(screen, out);
  EXPECT_EQ(out.find('Z'), std::string::npos);
}

TEST(FrameWriter, NoControlCodeOfAGlyphReachesTheTerminal) {
  struct Case {
    std::string bytes;
    std::string sent;
  };
  const Case cases[] = {
      {"A", "A"},
      {"\x1b", "?"},
      {"\x07", "?"},
      {"\x7f", "?"},
      {"\x9b", "?"},
      {"\xc2\x9b", "?"},  // U+009B, CSI as a character
      {"\xe2\x95\x90", "\xe2\x95\x90"},
      {"\xe2\x1b", "?"},
      {"", "?"},
  };
  for (const Case& c : cases) {
    const GlyphBytes g = glyph_bytes(c.bytes);
    EXPECT_EQ(std::string(g.bytes.data(), g.size), c.sent) << c.bytes.size();
  }
}

TEST(FrameWriter, PaddingIsTakenOutOfTheStrings) {
  EXPECT_EQ(without_padding("\x1b[1m$<2>"), "\x1b[1m");
  EXPECT_EQ(without_padding("\x1b[H\x1b[J$<50*/>x"), "\x1b[H\x1b[Jx");
  // Padding needs a number, so this one stays as text.
  EXPECT_EQ(without_padding("$<a>"), "$<a>");
}

}  // namespace
}  // namespace qv::platform
