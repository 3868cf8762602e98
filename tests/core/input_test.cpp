#include "core/input.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.hpp"

namespace qv::core {
namespace {

// An input routine fed with a key script, on a screen of its own.
struct Field {
  explicit Field(std::string_view keys, int maxpt = 9999)
      : console(platform::parse_script(keys).items, nullptr),
        keys_(console, screen),
        in(keys_, screen, maxpt) {
    screen.locate(22, 10);
  }
  platform::ScriptConsole console;
  Screen screen;
  Keyboard keys_;
  Input in;
};

struct TextCase {
  std::string keys;
  TextFlags flags;
  std::string answer;
  bool esc;
};

TEST(ReadText, Rules) {
  const TextFlags none{};
  const TextFlags free{true, false, false};
  const TextFlags blank_first{false, true, false};
  const TextFlags empty_ok{false, false, true};
  const TextCase cases[] = {
      {"AB{Enter}", none, "AB", false},
      {"A B,C{Enter}", none, "ABC", false},  // blank and comma refused
      {"A B,{Enter}", free, "A B,", false},  // both accepted with free text
      {"\"A{Enter}", none, "A", false},      // leading quote refused
      {"\"A{Enter}", free, "\"A", false},
      {"AB{BS}C{Enter}", none, "AC", false},
      {" ", blank_first, "", false},          // blank first answers at once
      {"{Enter}X{Enter}", none, "X", false},  // empty Enter refused
      {"{Enter}", empty_ok, "", false},
      {"AB{Esc}", none, "Q", true},
      {"ABCDEFG{Enter}", none, "ABCD", false},  // field of 4 is full
  };
  for (const TextCase& c : cases) {
    Field f(c.keys);
    const Answer a = f.in.read_text(4, c.flags);
    EXPECT_EQ(a.text, c.answer) << c.keys;
    EXPECT_EQ(a.esc, c.esc) << c.keys;
  }
}

TEST(ReadText, DrawsBlocksAndBlanksTheRestOnEnter) {
  Field f("AB{BS}");
  EXPECT_THROW(f.in.read_text(4), ScriptEnd);
  EXPECT_EQ(f.screen.text(22, 10, 5), "A███ ");
  Field g("AB{Enter}");
  g.in.read_text(4);
  EXPECT_EQ(g.screen.text(22, 10, 4), "AB  ");
}

struct PointCase {
  std::string keys;
  bool minus_ok;
  int maxpt;
  std::string answer;
};

TEST(ReadPointNumber, Rules) {
  const PointCase cases[] = {
      {"120{Enter}", false, 119, "12"},  // "0" would pass MAXPT
      {"0", false, 9999, "0"},           // returns at once
      {"+", false, 9999, "+"},
      {"10{Enter}", false, 9999, "10"},
      {"12345{Enter}", false, 9999, "1234"},
      {"-12{Enter}", false, 9999, "12"},      // minus refused without minus mode
      {"-1234{Enter}", true, 9999, "-1234"},  // four digits after the sign
      {"12345{Enter}", true, 9999, "1234"},   // the fifth place is the sign's
      {"A1{Enter}", false, 9999, "1"},
  };
  for (const PointCase& c : cases) {
    Field f(c.keys, c.maxpt);
    EXPECT_EQ(f.in.read_point_number(c.minus_ok).text, c.answer) << c.keys;
  }
  Field e("{Enter}", 99);
  const Answer a = e.in.read_point_number(false, true);
  EXPECT_TRUE(a.empty);
}

TEST(ReadNumber, Rules) {
  const std::pair<std::string, std::string> cases[] = {
      {"-.5{Enter}", "-.5"},  {"12.25{Enter}", "12.25"}, {".5{Enter}", ".5"},
      {"1..2{Enter}", "1.2"}, {"1-2{Enter}", "12"},      {"1A2{Enter}", "12"},
  };
  for (const auto& [keys, answer] : cases) {
    Field f(keys);
    EXPECT_EQ(f.in.read_number(9).text, answer) << keys;
  }
  Field blank(" ");
  EXPECT_EQ(blank.in.read_number(9, true).text, " ");
  Field refused("1A2{Enter}");
  refused.in.read_number(9);
  EXPECT_EQ(refused.console.tones(), 1);
}

TEST(ReadCode, Rules) {
  const std::pair<std::string, std::string> cases[] = {
      {"0", "0"},         {"7{Enter}", "7"},  {"-{Enter}", "-"},
      {"A3{Enter}", "3"}, {"34{Enter}", "3"}, {"3{BS}4{Enter}", "4"},
  };
  for (const auto& [keys, answer] : cases) {
    Field f(keys);
    EXPECT_EQ(f.in.read_code().text, answer) << keys;
  }
}

TEST(ReadYesNo, TakesEitherCaseAndAnswersInCapitals) {
  const struct {
    const char* keys;
    bool yes_no;
    const char* answer;
    int tones;
  } cases[] = {
      {"y", true, "Y", 0},  {"Y", true, "Y", 0},  {"n", true, "N", 0},   {"xn", true, "N", 1},
      {"l", false, "L", 0}, {"r", false, "R", 0}, {"yR", false, "R", 1}, {"{F1}l", false, "L", 1},
  };
  for (const auto& c : cases) {
    Field f(c.keys);
    const Answer a = c.yes_no ? f.in.read_yes_no() : f.in.read_left_right();
    EXPECT_EQ(a.text, c.answer) << c.keys;
    EXPECT_EQ(f.console.tones(), c.tones) << c.keys;
    EXPECT_EQ(f.screen.text(22, 9, 1), c.answer) << c.keys;  // the capital is echoed
  }
  Field esc("{Esc}");
  EXPECT_TRUE(esc.in.read_yes_no().esc);
}

TEST(ReadChoice, TakesAnyOfItsKeys) {
  const struct {
    const char* keys;
    const char* choice;
    const char* answer;
    int tones;
  } cases[] = {
      {"a", "AE", "A", 0},  {"E", "AE", "E", 0},   {"yxe", "AE", "E", 2},
      {"r", "CLR", "R", 0}, {"1c", "CLR", "C", 1}, {"{Enter}L", "CLR", "L", 1},
  };
  for (const auto& c : cases) {
    Field f(c.keys);
    const Answer a = f.in.read_choice(c.choice);
    EXPECT_EQ(a.text, c.answer) << c.keys;
    EXPECT_EQ(f.console.tones(), c.tones) << c.keys;
    EXPECT_EQ(f.screen.text(22, 9, 1), c.answer) << c.keys;
  }
  Field esc("x{Esc}");
  EXPECT_TRUE(esc.in.read_choice("AE").esc);
}

TEST(Keyboard, TrapRunsInsideAFieldAndReadingGoesOn) {
  Field f("1{Alt-D}2{F2}{Enter}");
  int alt = 0, f2 = 0;
  f.keys_.bind(kAltD, [&] { ++alt; });
  f.keys_.bind(2, [&] { ++f2; });
  f.keys_.enable(kAltD, true);  // F2's trap stays off: its key is refused by the field
  EXPECT_EQ(f.in.read_number(5).text, "12");
  EXPECT_EQ(alt, 1);
  EXPECT_EQ(f2, 0);
  EXPECT_EQ(f.console.tones(), 1);
}

TEST(Keyboard, TheLookBeforeAKeyIsSparedOnlyForKeysAFieldTook) {
  // The look before each key (the crash-safe copy's) sees what the key before changed: within
  // a field nothing but the field took it, unless a trap ran, whose handler may change the job.
  Field f("12{Alt-D}3{Enter}5{Enter}");
  int alt = 0;
  std::vector<int> looks;  // the traps run when each look came
  f.keys_.bind(kAltD, [&] { ++alt; });
  f.keys_.enable(kAltD, true);
  f.console.before_key([&](bool spared) {
    if (!spared) looks.push_back(alt);
  });
  EXPECT_EQ(f.in.read_number(5).text, "123");
  EXPECT_EQ(looks, (std::vector<int>{0, 1})) << "before 1, and before 3 after the trap";
  // A new field looks before its first key.
  EXPECT_EQ(f.in.read_number(5).text, "5");
  EXPECT_EQ(looks, (std::vector<int>{0, 1, 1}));
}

}  // namespace
}  // namespace qv::core
