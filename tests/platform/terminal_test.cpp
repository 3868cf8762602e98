#include "platform/terminal.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

// For the key codes and colour numbers only; without its macros it leaves Screen's names alone.
#define NCURSES_NOMACROS 1
#include <curses.h>

namespace qv::platform {
namespace {

using core::Key;
using Kind = Key::Kind;

std::string describe(const Key& k) {
  return "kind " + std::to_string(static_cast<int>(k.kind)) + " ch " + std::to_string(k.ch) +
         " n " + std::to_string(k.n);
}

RawKey ch(std::uint32_t c) {
  return {false, c};
}
RawKey code(int c) {
  return {true, static_cast<std::uint32_t>(c)};
}

constexpr KeyModes kPlain{false, false, false};
constexpr KeyModes kLocks{true, true, false};  // what the main loop asks for: Caps and Num on
constexpr KeyModes kMeta{false, false, true};

TEST(TerminalKeys, DecodeTable) {
  struct Case {
    RawKey raw;
    KeyModes modes;
    Key want;
    const char* what;
  };
  const Case cases[] = {
      {ch('a'), kPlain, Key::character('a'), "letter as typed"},
      {ch('a'), kLocks, Key::character('A'), "Caps Lock: unshifted letter upper case"},
      {ch('A'), kLocks, Key::character('a'), "Caps Lock: shifted letter lower case"},
      {ch('7'), kLocks, Key::character('7'), "digit unchanged"},
      {ch(' '), kPlain, Key::character(' '), "lowest printable"},
      {ch('~'), kPlain, Key::character('~'), "highest printable"},
      {ch('\r'), kPlain, Key::of(Kind::Enter), "Enter without nl translation"},
      {ch('\n'), kPlain, Key::of(Kind::Enter), "Ctrl-J"},
      {code(KEY_ENTER), kPlain, Key::of(Kind::Enter), "keypad Enter"},
      {ch(127), kPlain, Key::of(Kind::Backspace), "DEL from Backspace"},
      {ch(8), kPlain, Key::of(Kind::Backspace), "Ctrl-H"},
      {code(KEY_BACKSPACE), kPlain, Key::of(Kind::Backspace), "curses Backspace"},
      {ch('\t'), kPlain, Key::of(Kind::Tab), "Tab"},
      {ch(27), kPlain, Key::of(Kind::Esc), "Esc"},
      {code(KEY_F(1)), kPlain, Key::function(1), "F1"},
      {code(KEY_F(5)), kLocks, Key::function(5), "F5"},
      {code(KEY_F(10)), kPlain, Key::function(10), "F10"},
      {code(KEY_F(11)), kPlain, Key::of(Kind::Other), "F11 is no key of the suite"},
      {code(KEY_F(13)), kPlain, Key::of(Kind::Other), "Shift-F1"},
      {code(KEY_F0), kPlain, Key::of(Kind::Other), "F0"},
      {code(KEY_LEFT), kLocks, Key::of(Kind::Left), "Left"},
      {code(KEY_RIGHT), kLocks, Key::of(Kind::Right), "Right"},
      {code(KEY_UP), kLocks, Key::of(Kind::Up), "Up"},
      {code(KEY_DOWN), kLocks, Key::of(Kind::Down), "Down"},
      {code(KEY_HOME), kLocks, Key::of(Kind::Home), "Home"},
      {code(KEY_END), kLocks, Key::of(Kind::End), "End"},
      {code(KEY_PPAGE), kLocks, Key::of(Kind::PgUp), "PgUp"},
      {code(KEY_NPAGE), kLocks, Key::of(Kind::PgDn), "PgDn"},
      {code(KEY_A1), kLocks, Key::character('7'), "keypad 7 with Num Lock"},
      {code(KEY_A3), kLocks, Key::character('9'), "keypad 9 with Num Lock"},
      {code(KEY_B2), kLocks, Key::character('5'), "keypad 5 with Num Lock"},
      {code(KEY_C1), kLocks, Key::character('1'), "keypad 1 with Num Lock"},
      {code(KEY_C3), kLocks, Key::character('3'), "keypad 3 with Num Lock"},
      {code(KEY_A1), kPlain, Key::of(Kind::Home), "keypad 7 without Num Lock"},
      {code(KEY_A3), kPlain, Key::of(Kind::PgUp), "keypad 9 without Num Lock"},
      {code(KEY_B2), kPlain, Key::of(Kind::Other), "keypad 5 without Num Lock"},
      {code(KEY_C1), kPlain, Key::of(Kind::End), "keypad 1 without Num Lock"},
      {code(KEY_C3), kPlain, Key::of(Kind::PgDn), "keypad 3 without Num Lock"},
      {code(KEY_RESIZE), kPlain, Key::of(Kind::None), "resize"},
      {code(KEY_DC), kPlain, Key::of(Kind::Other), "Delete"},
      {code(KEY_IC), kPlain, Key::of(Kind::Other), "Insert"},
      {code(KEY_BTAB), kPlain, Key::of(Kind::Other), "Shift-Tab"},
      {ch(1), kPlain, Key::of(Kind::Other), "Ctrl-A"},
      {ch(0), kPlain, Key::of(Kind::Other), "NUL"},
      {ch(0xE9), kPlain, Key::of(Kind::Other), "accented letter in UTF-8 is not Alt-I"},
      {ch(0x263A), kLocks, Key::of(Kind::Other), "other Unicode"},
      {ch(0xE8), kMeta, Key::alt('H'), "8-bit Alt-h"},
      {ch(0xC8), kMeta, Key::alt('H'), "8-bit Alt-Shift-h"},
      {ch(0xFA), kMeta, Key::alt('Z'), "8-bit Alt-z"},
      {ch(0xB1), kMeta, Key::function(1), "8-bit Alt-1 is F1"},
      {ch(0xB9), kMeta, Key::function(9), "8-bit Alt-9 is F9"},
      {ch(0xB0), kMeta, Key::function(10), "8-bit Alt-0 is F10"},
      {ch(0xB1), kPlain, Key::of(Kind::Other), "the same code in UTF-8 is a character"},
      {ch(0xAF), kMeta, Key::of(Kind::Other), "8-bit Alt-/"},
      {ch(0x80), kMeta, Key::of(Kind::Other), "8-bit NUL"},
      {ch(0x1E8), kMeta, Key::of(Kind::Other), "above a byte"},
  };
  for (const Case& c : cases) {
    const Key got = decode_key(c.raw, c.modes);
    EXPECT_EQ(got, c.want) << c.what << ": got " << describe(got) << ", want " << describe(c.want);
  }
}

TEST(TerminalKeys, CapsLockSwapsOnlyAsciiLetters) {
  struct Case {
    char in;
    bool caps;
    char want;
  };
  const Case cases[] = {
      {'a', true, 'A'}, {'z', true, 'Z'}, {'A', true, 'a'},  {'Z', true, 'z'},
      {'@', true, '@'}, {'[', true, '['}, {'`', true, '`'},  {'{', true, '{'},  // the neighbours
      {'5', true, '5'}, {' ', true, ' '}, {'a', false, 'a'}, {'Z', false, 'Z'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(apply_caps(c.in, c.caps), c.want) << c.in << c.caps;
}

TEST(TerminalKeys, EscThenLetterIsAlt) {
  const std::pair<RawKey, std::optional<Key>> cases[] = {
      {ch('h'), Key::alt('H')},       {ch('H'), Key::alt('H')},  // Alt-Shift-h is Alt-H too
      {ch('a'), Key::alt('A')},       {ch('z'), Key::alt('Z')},
      {ch('1'), Key::function(1)},    {ch('9'), Key::function(9)},  // Alt-digit: F-key
      {ch('0'), Key::function(10)},   {ch('/'), std::nullopt},
      {code(KEY_F(1)), std::nullopt}, {ch(27), std::nullopt},  // Esc Esc: two Escs
      {ch('['), std::nullopt},        {ch(0xE9), std::nullopt},
      {code('1'), std::nullopt},      {code('a'), std::nullopt},  // a key code, not a letter
  };
  for (const auto& [next, want] : cases) {
    EXPECT_EQ(alt_after_esc(next), want) << next.keycode << " " << next.value;
  }
}

TEST(TerminalRefusal, OnlyATerminalThatPlacesTheCursor) {
  EXPECT_EQ(refusal({"xterm-256color", true, true, false, false}), "");
  EXPECT_EQ(refusal({"vt100", true, true, false, false}), "");
  const std::string no_cursor = "cannot place the cursor";
  EXPECT_NE(refusal({"dumb", true, false, false, false}).find(no_cursor), std::string::npos);
  EXPECT_NE(refusal({"tty33", true, false, true, false}).find(no_cursor), std::string::npos);
  // A printing or generic type is refused even where its entry names a cursor motion.
  EXPECT_NE(refusal({"la120", true, true, true, false}).find(no_cursor), std::string::npos);
  EXPECT_NE(refusal({"unknown", true, true, false, true}).find(no_cursor), std::string::npos);
  EXPECT_NE(refusal({"nonesuch", false, false, false, false}).find("is unknown"),
            std::string::npos);
  EXPECT_NE(refusal({nullptr}).find("TERM is not set"), std::string::npos);
  EXPECT_NE(refusal({""}).find("TERM is not set"), std::string::npos);
}

TEST(TerminalColours, DosOrderToCursesOrder) {
  const short want[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                         COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  for (int dos = 0; dos < 8; ++dos)
    EXPECT_EQ(curses_colour(dos), want[dos]) << dos;
}

TEST(TerminalColours, WhatTheTerminalAllows) {
  struct Case {
    bool has;
    int colours, pairs;
    int want;
  };
  const Case cases[] = {
      {false, 8, 64, 0},  {true, 256, 65536, 16}, {true, 16, 256, 16}, {true, 16, 128, 16},
      {true, 16, 127, 8}, {true, 8, 64, 8},       {true, 8, 63, 0},    {true, 2, 64, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colour_caps(c.has, c.colours, c.pairs).colours, c.want)
        << c.has << " " << c.colours << " " << c.pairs;
  }
}

TEST(TerminalColours, AttributesOfTheFrame) {
  const ColourCaps full{16, 256};
  const ColourCaps eight{8, 64};
  const ColourCaps mono{};
  struct Case {
    std::uint8_t attr;
    ColourCaps caps;
    short fg, bg;
    bool bold, reverse;
  };
  const Case cases[] = {
      {0x02, full, COLOR_GREEN, COLOR_BLACK, false, false},       // normal text in colour
      {0x03, full, COLOR_CYAN, COLOR_BLACK, false, false},        // frame
      {0x04, full, COLOR_RED, COLOR_BLACK, false, false},         // menu bar
      {0x30, full, COLOR_BLACK, COLOR_CYAN, false, false},        // pull-down
      {0x09, full, COLOR_BLUE + 8, COLOR_BLACK, false, false},    // status line: light blue
      {0x0E, full, COLOR_YELLOW + 8, COLOR_BLACK, false, false},  // yellow is bright brown
      {0x70, full, COLOR_BLACK, COLOR_WHITE, false, false},
      {0xF0, full, COLOR_BLACK, COLOR_WHITE, false, false},  // the blink bit is not shown
      {0x09, eight, COLOR_BLUE, COLOR_BLACK, true, false},   // bright by bold
      {0x0F, eight, COLOR_WHITE, COLOR_BLACK, true, false},
      {0x06, eight, COLOR_YELLOW, COLOR_BLACK, false, false},
      {0x70, mono, 0, 0, false, true},  // reverse
      {0x0F, mono, 0, 0, true, false},  // bright
      {0x07, mono, 0, 0, false, false},
      {0x02, mono, 0, 0, false, false},  // colour-mode text on a monochrome terminal
      {0x30, mono, 0, 0, false, true},   // a coloured background stays visible as reverse
  };
  for (const Case& c : cases) {
    const CellStyle s = cell_style(c.attr, c.caps);
    EXPECT_EQ(s.fg, c.fg) << int(c.attr) << " colours " << c.caps.colours;
    EXPECT_EQ(s.bg, c.bg) << int(c.attr) << " colours " << c.caps.colours;
    EXPECT_EQ(s.bold, c.bold) << int(c.attr) << " colours " << c.caps.colours;
    EXPECT_EQ(s.reverse, c.reverse) << int(c.attr) << " colours " << c.caps.colours;
    if (c.caps.colours == 0) {
      EXPECT_EQ(s.pair, 0);
    }
  }
}

// Every attribute gets a pair the terminal has, and two different colour combinations never
// share one; pair 0 (fixed by the terminal) only ever stands for grey on black.
TEST(TerminalColours, PairsAreDistinctAndInRange) {
  for (const ColourCaps caps :
       {ColourCaps{16, 256}, ColourCaps{16, 128}, ColourCaps{8, 256}, ColourCaps{8, 64}}) {
    std::set<std::pair<short, short>> colours_of_pair[256];
    for (int attr = 0; attr < 256; ++attr) {
      const CellStyle s = cell_style(static_cast<std::uint8_t>(attr), caps);
      ASSERT_GE(s.pair, 0);
      ASSERT_LT(s.pair, caps.pairs) << attr;
      colours_of_pair[s.pair].insert({s.fg, s.bg});
    }
    for (int pair = 0; pair < caps.pairs && pair < 256; ++pair) {
      EXPECT_LE(colours_of_pair[pair].size(), 1u) << "pair " << pair << " of " << caps.pairs;
      if (pair == 0 && !colours_of_pair[0].empty()) {
        EXPECT_EQ(*colours_of_pair[0].begin(), std::make_pair(short{COLOR_WHITE}, short{0}));
      }
    }
  }
}

// Pair 0 holds the plain text's colours: grey on black, or green on black on the colour screen;
// every other combination keeps a pair of its own below the terminal's number of pairs.
TEST(TerminalColours, ThePlainTextIsPairZero) {
  for (const ColourCaps caps : {ColourCaps{16, 256}, ColourCaps{16, 128}, ColourCaps{8, 64}}) {
    for (const std::uint8_t plain : {std::uint8_t{0x07}, std::uint8_t{0x02}}) {
      const CellStyle zero = cell_style(plain, caps, plain);
      EXPECT_EQ(zero.pair, 0);
      EXPECT_EQ(zero.fg, plain == 0x07 ? COLOR_WHITE : COLOR_GREEN);
      EXPECT_EQ(zero.bg, COLOR_BLACK);
      std::set<short> pairs;
      for (int attr = 0; attr < 128; ++attr) {
        const CellStyle s = cell_style(static_cast<std::uint8_t>(attr), caps, plain);
        ASSERT_LT(s.pair, caps.pairs);
        if (s.fg == zero.fg && s.bg == zero.bg)
          EXPECT_EQ(s.pair, 0) << attr;
        else
          EXPECT_GT(s.pair, 0) << attr;
        pairs.insert(s.pair);
      }
      EXPECT_EQ(pairs.size(), static_cast<std::size_t>(caps.colours * 8)) << int(plain);
    }
  }
}

TEST(TerminalGlyphs, Cp437InUtf8) {
  const std::pair<int, char32_t> cases[] = {
      {201, U'\u2554'}, {205, U'\u2550'}, {187, U'\u2557'}, {186, U'\u2551'}, {200, U'\u255A'},
      {188, U'\u255D'}, {209, U'\u2564'}, {179, U'\u2502'}, {192, U'\u2514'}, {196, U'\u2500'},
      {189, U'\u255C'}, {219, U'\u2588'}, {248, U'\u00B0'}, {1, U'\u263A'},   {29, U'\u2194'},
      {127, U'\u2302'}, {'A', U'A'},      {0, U' '},
  };
  for (const auto& [code, want] : cases) {
    const Glyph g = glyph(static_cast<std::uint8_t>(code), true);
    EXPECT_EQ(g.ch, want) << code;
    EXPECT_FALSE(g.line_drawing) << code;
  }
}

TEST(TerminalGlyphs, StandInsWithoutUtf8) {
  const std::pair<int, Glyph> cases[] = {
      {201, {'l', true}},  {205, {'q', true}},  {187, {'k', true}},  {186, {'x', true}},
      {200, {'m', true}},  {188, {'j', true}},  {209, {'w', true}},  {179, {'x', true}},
      {192, {'m', true}},  {196, {'q', true}},  {189, {'j', true}},  {197, {'n', true}},
      {204, {'t', true}},  {185, {'u', true}},  {202, {'v', true}},  {206, {'n', true}},
      {219, {'0', true}},  {177, {'a', true}},  {248, {'f', true}},  {241, {'g', true}},
      {27, {',', true}},   {'A', {'A', false}}, {'~', {'~', false}}, {130, {'e', false}},
      {165, {'N', false}}, {127, {'?', false}}, {255, {' ', false}}, {0, {' ', false}},
      {1, {'o', false}},
  };
  for (const auto& [code, want] : cases) {
    EXPECT_EQ(glyph(static_cast<std::uint8_t>(code), false), want) << code;
  }
}

// No byte of the data reaches the terminal as a control code, whatever the locale, and every
// line-drawing stand-in is a key curses has a glyph for.
TEST(TerminalGlyphs, EmptyFieldPositionsInReverseVideoWithoutUtf8) {
  EXPECT_EQ(glyph(219, false, true), (Glyph{' ', false, true}));
  EXPECT_EQ(glyph(219, false, false), (Glyph{'0', true, false}));       // no reverse video: curses'
  EXPECT_EQ(glyph(219, true, true), (Glyph{U'\u2588', false, false}));  // UTF-8 has the block
  for (int code : {220, 221, 222, 223, 178, 65, 205})                   // only the solid block
    EXPECT_FALSE(glyph(static_cast<std::uint8_t>(code), false, true).reverse) << code;
}

TEST(TerminalGlyphs, NeverAControlCode) {
  const std::u32string vt100_keys = U"`afgjklmnqtuvwxyz{|}~0+,-.";
  for (int code = 0; code < 256; ++code) {
    for (const bool utf8 : {true, false}) {
      const Glyph g = glyph(static_cast<std::uint8_t>(code), utf8);
      EXPECT_GE(g.ch, U' ') << code << " utf8 " << utf8;
      EXPECT_FALSE(g.ch >= 0x7F && g.ch < 0xA0) << code << " utf8 " << utf8;
      if (!utf8) {
        EXPECT_LT(g.ch, 0x7Fu) << code;
      }
      if (g.line_drawing) {
        EXPECT_NE(vt100_keys.find(g.ch), std::u32string::npos) << code;
      }
    }
  }
  // The box-drawing codes are lines in every locale.
  for (int code = 179; code <= 218; ++code) {
    EXPECT_TRUE(glyph(static_cast<std::uint8_t>(code), false).line_drawing) << code;
  }
}

// Braille cells of the plot view: the pattern itself in UTF-8, else a stand-in by how full the
// cell is.
TEST(TerminalGlyphs, BrailleCells) {
  EXPECT_EQ(dots_glyph(0x00, true), (Glyph{U'\u2800', false}));
  EXPECT_EQ(dots_glyph(0x47, true), (Glyph{U'\u2847', false}));
  EXPECT_EQ(dots_glyph(0xFF, true), (Glyph{U'\u28FF', false}));
  const struct {
    std::uint8_t pattern;
    char32_t ch;
  } ascii[] = {{0x00, U' '}, {0x01, U'.'}, {0x81, U'.'}, {0x07, U':'},
               {0x1F, U':'}, {0x3F, U'#'}, {0xFF, U'#'}};
  for (const auto& c : ascii)
    EXPECT_EQ(dots_glyph(c.pattern, false), (Glyph{c.ch, false})) << int{c.pattern};
}

TEST(TerminalLocale, WantsUtf8) {
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    bool want;
  };
  const Case cases[] = {
      {nullptr, nullptr, "en_US.UTF-8", true},
      {nullptr, "de_DE.utf8", "C", true},
      {"", "", "fr_FR.Utf-8", true},
      {"C", nullptr, "en_US.UTF-8", false},
      {nullptr, nullptr, "en_US.ISO-8859-1", false},
      {nullptr, nullptr, nullptr, false},
      {"", "", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wants_utf8(c.lc_all, c.lc_ctype, c.lang), c.want)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
  }
}

}  // namespace
}  // namespace qv::platform
