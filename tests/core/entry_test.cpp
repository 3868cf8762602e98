#include "core/entry.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "session.hpp"
#include "typed.hpp"

namespace qv::core {
namespace {

using Entered = test::Typed;

TEST(NumberPrompt, ValueEscAndRowTwentyOne) {
  Entered typed("12.5{Enter}");
  typed.ctx.print_at(21, 1, "A MESSAGE");
  EXPECT_EQ(number_prompt(typed.ctx, 23, 1, "Horiz Distance: ", 9), 12.5);
  EXPECT_EQ(typed.ctx.screen.text(23, 1, 20), "Horiz Distance: 12.5");
  EXPECT_EQ(typed.ctx.screen.text(21, 1, 9), std::string(9, ' '));
  Entered esc("{Esc}");
  EXPECT_EQ(number_prompt(esc.ctx, 22, 22, "Angle: ", 8), std::nullopt);
}

// A free-text field: a blank first answers 0 at once; without the flag the blank is refused.
TEST(NumberPrompt, BlankFirstIsNotGiven) {
  Entered blank(" ");
  EXPECT_EQ(number_prompt(blank.ctx, 22, 1, "Side a: ", 8, true), 0.0);
  EXPECT_EQ(blank.console.tones(), 0);
  Entered refused(" 7{Enter}");
  EXPECT_EQ(number_prompt(refused.ctx, 22, 1, "Side a: ", 8), 7.0);
  EXPECT_EQ(refused.console.tones(), 1);
}

TEST(NumberPrompt, EnterAloneTakesTheDefaultAndRewritesThePrompt) {
  Entered enter("{Enter}");
  EXPECT_EQ(number_prompt(enter.ctx, 23, 1, "First Sta. ( 25 ): ", 8, 25.0, " 25 ", 11), 25.0);
  // From the rewrite column to the end of the field: ": " and the default, then blanks.
  EXPECT_EQ(enter.ctx.screen.text(23, 1, 28), "First Sta.:  25             ");
  Entered typed("30{Enter}");
  EXPECT_EQ(number_prompt(typed.ctx, 23, 1, "First Sta. ( 25 ): ", 8, 25.0, " 25 ", 11), 30.0);
  EXPECT_EQ(typed.ctx.screen.text(23, 1, 21), "First Sta. ( 25 ): 30");
  Entered esc("{Esc}");
  EXPECT_EQ(number_prompt(esc.ctx, 23, 1, "First Sta. ( 25 ): ", 8, 25.0, " 25 ", 11),
            std::nullopt);
}

TEST(AnglePrompt, RefusesWhatNamesNoDirection) {
  Entered quadrant("95{Enter}-5{Enter}45{Enter}");
  EXPECT_EQ(angle_prompt(quadrant.ctx, 22, 22, 2), 45.0);
  EXPECT_EQ(quadrant.console.beeps(), 2);  // above 90, then below 0
  const struct {
    int code;
    const char* keys;
    double angle;
  } taken[] = {{1, "135{Enter}", 135.0}, {7, "-10.3{Enter}", -10.3}, {3, "90{Enter}", 90.0}};
  for (const auto& c : taken) {
    Entered e(c.keys);
    EXPECT_EQ(angle_prompt(e.ctx, 22, 22, c.code), c.angle) << c.code;
    EXPECT_EQ(e.console.beeps(), 0) << c.code;
  }
  Entered esc("{Esc}");
  EXPECT_EQ(angle_prompt(esc.ctx, 22, 22, 1), std::nullopt);
}

TEST(CodePrompt, AllowedKeysOnly) {
  Entered e("5{Enter}7{Enter}{Esc}");
  const CodeReply c = code_prompt(e.ctx, {22, 1, "Enter Angle Code: ", "1234"});
  EXPECT_EQ(c.kind, CodeReply::Kind::Back);  // 5 and 7 were refused, then Esc
  EXPECT_EQ(e.console.tones(), 2);
  Entered any("8{Enter}");
  const CodeReply d = code_prompt(any.ctx, {22, 1, "Enter Angle Code: "});
  EXPECT_TRUE(d.ok());
  EXPECT_EQ(d.key, '8');
  EXPECT_EQ(d.code, 8);
  Entered curve("-{Enter}");
  const CodeReply m = code_prompt(curve.ctx, {22, 1, "Enter Angle Code: ", "1234-"});
  EXPECT_EQ(m.key, '-');
  EXPECT_EQ(m.code, 0);
}

TEST(CodePrompt, EnterAloneKeepsOrTakesTheDefault) {
  Entered keep("{Enter}");
  EXPECT_EQ(code_prompt(keep.ctx, {23, 1, "Angle code (7):", "12346789", true}).kind,
            CodeReply::Kind::Keep);
  Entered none("{Enter}{Esc}");
  EXPECT_EQ(code_prompt(none.ctx, {22, 1, "Enter Angle Code: ", "1234"}).kind,
            CodeReply::Kind::Back);  // Enter on the empty field is no answer there: Esc is
  Entered taken("{Enter}");
  CodeField f{22, 1, "FS Angle Code (9): ", "16789"};
  f.default_key = '9';
  f.rewrite_col = 14;
  const CodeReply c = code_prompt(taken.ctx, f);
  EXPECT_TRUE(c.ok());
  EXPECT_EQ(c.code, 9);
  EXPECT_EQ(taken.ctx.screen.text(22, 1, 21), "FS Angle Code: 9     ");
}

// A rule of each answer: 0 beeps, a negative number says so on row 21, the rest is taken.
Verdict sign_rule(double v) {
  if (v == 0.0) return Verdict::beep();
  if (v < 0.0) return Verdict::say("NOT BELOW ZERO");
  return Verdict::fine();
}

TEST(CheckedNumber, AsksAgainUntilTheRuleTakesTheAnswer) {
  Entered e("0{Enter}-3{Enter}4.5{Enter}");
  std::vector<double> judged;
  const auto v =
      checked_number(e.ctx, {.row = 23, .col = 1, .prompt = "Radius: ", .width = 8}, [&](double a) {
        judged.push_back(a);
        return sign_rule(a);
      });
  EXPECT_EQ(v, 4.5);
  EXPECT_EQ(judged, (std::vector<double>{0.0, -3.0, 4.5}));
  EXPECT_EQ(e.console.beeps(), 2);  // one refused with the beep alone, one with its message
  EXPECT_EQ(e.console.tones(), 0);
  EXPECT_EQ(e.ctx.screen.text(23, 1, 12), "Radius: 4.5" + std::string(1, ' '));
  EXPECT_EQ(e.ctx.screen.text(21, 1, 14), std::string(14, ' '));
}

TEST(CheckedNumber, EscAnswersNothingWhereverItComes) {
  const char* const scripts[] = {"{Esc}", "0{Enter}{Esc}", "-1{Enter}{Esc}", "12{Esc}"};
  for (const char* keys : scripts) {
    Entered e(keys);
    int asked = 0;
    const auto v = checked_number(e.ctx, {.prompt = "Radius: ", .width = 8}, [&](double a) {
      ++asked;
      return sign_rule(a);
    });
    EXPECT_EQ(v, std::nullopt) << keys;
    EXPECT_TRUE(e.console.finished()) << keys;
    EXPECT_LE(asked, 1) << keys;  // Esc itself is never judged
  }
}

// The message stands while the next answer is typed and goes once it is answered, on row 21
// and on any other row the rule names.
TEST(CheckedNumber, AMessageStaysUntilTheNextAnswer) {
  const struct {
    Message message;
  } cases[] = {{{"NOT BELOW ZERO", 21, 1}}, {{"OUT OF MEMORY", 21, 35}}, {{"TOO FAR", 24, 10}}};
  for (const auto& c : cases) {
    std::ostringstream screens;
    Entered e("-3{Enter}{Screen}7{Enter}", 100, &screens);
    int judged = 0;
    const auto v = checked_number(
        e.ctx, {.row = 22, .col = 1, .prompt = "Offset: ", .width = 8}, [&](double a) {
          // By the second answer the message has gone.
          if (judged++ > 0) {
            EXPECT_EQ(e.ctx.screen.text(c.message.row, c.message.col, c.message.text.size()),
                      std::string(c.message.text.size(), ' '));
          }
          return a < 0 ? Verdict::say(c.message) : Verdict::fine();
        });
    EXPECT_EQ(v, 7.0);
    EXPECT_EQ(judged, 2);
    const test::Shown typing = test::shot_of(screens.str(), 0);
    EXPECT_TRUE(typing.shows(c.message.row, c.message.col, c.message.text)) << c.message.text;
    EXPECT_TRUE(typing.shows(22, 1, "Offset: \xe2\x96\x88")) << c.message.text;  // asked anew
    EXPECT_EQ(e.console.beeps(), 1);
  }
}

TEST(CheckedAnswer, ReadsAsTheFieldSays) {
  const struct {
    Reading reading;
    bool empty_ok;
    const char* keys;
    const char* text;
    bool empty;
  } cases[] = {
      {Reading::PointNumber, false, "+{Enter}", "+", false},
      {Reading::PointNumber, true, "{Enter}", "", true},
      {Reading::WholeNumber, false, "1.5{Enter}", "15", false},  // the point is refused
      {Reading::Number, true, "{Enter}", "", true},
      {Reading::FreeNumber, false, " ", " ", false},
  };
  for (const auto& c : cases) {
    Entered e(c.keys);
    const Answer a = checked_answer(
        e.ctx, {.prompt = "Course #: ", .width = 3, .reading = c.reading, .empty_ok = c.empty_ok},
        [](const Answer&) { return Verdict::fine(); });
    EXPECT_FALSE(a.esc) << c.keys;
    EXPECT_EQ(a.text, c.text) << c.keys;
    EXPECT_EQ(a.empty, c.empty) << c.keys;
  }
  Entered esc("{Esc}");
  const Answer a = checked_answer(esc.ctx, {.prompt = "Course #: ", .width = 3},
                                  [](const Answer&) { return Verdict::fine(); });
  EXPECT_TRUE(a.esc);
}

// A field that keeps row 21 leaves what stood there before, but not a message of its own.
TEST(CheckedAnswer, KeepingRowTwentyOne) {
  Entered kept("5{Enter}");
  kept.ctx.print_at(21, 1, "FROM BEFORE");
  checked_answer(kept.ctx,
                 {.prompt = "Size: ", .reading = Reading::PointNumber, .messages = Messages::Kept},
                 [](const Answer&) { return Verdict::fine(); });
  EXPECT_EQ(kept.ctx.screen.text(21, 1, 11), "FROM BEFORE");
  Entered own("0{Enter}5{Enter}");
  checked_answer(
      own.ctx, {.prompt = "Size: ", .reading = Reading::PointNumber, .messages = Messages::Kept},
      [](const Answer& a) { return a.is("0") ? Verdict::say("NO SIZE") : Verdict::fine(); });
  EXPECT_EQ(own.ctx.screen.text(21, 1, 7), std::string(7, ' '));
}

// Row 21 after the field returns, by what the field does to it: "FROM BEFORE" stood there, a
// "0" is refused with "NO SIZE".
TEST(CheckedAnswer, RowTwentyOneByMessages) {
  struct Case {
    Messages messages;
    const char* keys;
    std::string row21;
  };
  const std::string blank(11, ' ');
  const Case cases[] = {
      {Messages::Cleared, "5{Enter}", blank},
      {Messages::Cleared, "0{Enter}{Esc}", blank},
      {Messages::Kept, "5{Enter}", "FROM BEFORE"},
      {Messages::Kept, "0{Enter}5{Enter}", blank},
      {Messages::ClearedWhenTaken, "{Esc}", "FROM BEFORE"},
      // The message printed over what stood, and kept past Esc.
      {Messages::ClearedWhenTaken, "0{Enter}{Esc}", "NO SIZEFORE"},
      {Messages::ClearedWhenTaken, "0{Enter}5{Enter}", blank},
  };
  for (const Case& c : cases) {
    Entered e(c.keys);
    e.ctx.print_at(21, 1, "FROM BEFORE");
    checked_answer(
        e.ctx, {.prompt = "Size: ", .width = 3, .messages = c.messages},
        [](const Answer& a) { return a.is("0") ? Verdict::say("NO SIZE") : Verdict::fine(); });
    EXPECT_EQ(e.ctx.screen.text(21, 1, static_cast<int>(c.row21.size())), c.row21) << c.keys;
  }
}

// A refused answer blanked to the status line before the field is asked again, and only then:
// the row's text before the prompt stays.
TEST(CheckedAnswer, BlankRefused) {
  struct Case {
    bool blank_refused;
    const char* keys;
    const char* after_field;
  };
  const Case cases[] = {
      {true, "0{Enter}5{Enter}", "   "},
      {false, "0{Enter}5{Enter}", "XYZ"},
      {true, "5{Enter}", "XYZ"},
  };
  for (const Case& c : cases) {
    Entered e(c.keys);
    e.ctx.print_at(24, 1, "LEFT");
    e.ctx.print_at(24, 50, "XYZ");
    const Answer a = checked_answer(
        e.ctx,
        {.row = 24, .col = 27, .prompt = "Size: ", .width = 3, .blank_refused = c.blank_refused},
        [](const Answer& typed) { return typed.is("0") ? Verdict::beep() : Verdict::fine(); });
    EXPECT_EQ(a.text, "5") << c.keys;
    EXPECT_EQ(e.ctx.screen.text(24, 1, 4), "LEFT") << c.keys;
    EXPECT_EQ(e.ctx.screen.text(24, 27, 7), "Size: 5") << c.keys;
    EXPECT_EQ(e.ctx.screen.text(24, 50, 3), c.after_field) << c.keys;
  }
}

// Any prompt can be asked until taken: here one that answers a count of keys.
TEST(AskUntil, TakesAnyReader) {
  Entered e("ab{Enter}abc{Enter}");
  int read = 0;
  const std::optional<int> n = ask_until(
      e.ctx,
      [&]() -> std::optional<int> {
        ++read;
        const Answer a = e.ctx.in.read_text(5);
        if (a.esc) return std::nullopt;
        return static_cast<int>(a.text.size());
      },
      [](int size) { return size < 3 ? Verdict::beep() : Verdict::fine(); });
  EXPECT_EQ(n, 3);
  EXPECT_EQ(read, 2);
  EXPECT_EQ(e.console.beeps(), 1);
}

}  // namespace
}  // namespace qv::core
