#include "core/prompts.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "platform/headless.hpp"
#include "session.hpp"

namespace qv::core {
namespace {

// A context whose console plays `keys`; points 1 and 5 exist, 7 is occupied but empty.
struct Prompted {
  explicit Prompted(std::string_view keys, int maxpt = 100)
      : job(maxpt),
        console(platform::parse_script(keys).items, nullptr),
        ctx(job, {console, printer, files, clock, shell}) {
    job.northing[1] = 1000.0;
    job.easting[1] = 1000.0;
    job.northing[5] = 1000.0;
    job.easting[5] = 1100.0;
  }
  Job job;
  platform::ScriptConsole console;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{}};
  platform::NullShell shell;
  Context ctx;
};

const PointPrompt kFrom{22, 1, "From Point #: ", 1, false, false};

TEST(ExistingPoint, ZeroPlusMissingAndEsc) {
  Prompted occupied_missing("0+3{Enter}{Screen}5{Enter}");
  occupied_missing.job.occupied = 7;
  const PointReply r = existing_point(occupied_missing.ctx, kFrom);
  EXPECT_EQ(r.kind, PointReply::Kind::Point);
  EXPECT_EQ(r.point, 5);
  EXPECT_EQ(occupied_missing.console.beeps(), 3);  // "0" with no point, "+", missing 3
  // Row 21 is cleared after the next answer.
  EXPECT_EQ(occupied_missing.ctx.screen.text(21, 1, 23), std::string(23, ' '));

  Prompted occupied("0");
  occupied.job.occupied = 1;
  EXPECT_EQ(existing_point(occupied.ctx, kFrom).point, 1);
  EXPECT_EQ(occupied.ctx.screen.text(22, 14, 3), " 1 ");

  Prompted esc("{Esc}");
  EXPECT_EQ(existing_point(esc.ctx, kFrom).kind, PointReply::Kind::Back);

  Prompted radius("-5{Enter}");
  PointPrompt minus = kFrom;
  minus.minus_ok = true;
  const PointReply rp = existing_point(radius.ctx, minus);
  EXPECT_EQ(rp.kind, PointReply::Kind::Radius);
  EXPECT_EQ(rp.point, 5);
}

TEST(ExistingPoint, MissingMessageStandsWhereThePromptSays) {
  Prompted p("3{Enter}");
  PointPrompt right = kFrom;
  right.col = 35;
  right.message_col = 35;
  EXPECT_THROW(existing_point(p.ctx, right), ScriptEnd);
  EXPECT_EQ(p.ctx.screen.text(21, 35, 23), "POINT DOES NOT EXIST,  ");
}

// A point refused by the rule is asked again; Esc, at once or after a refusal, answers nothing.
TEST(PointUntil, AsksUntilTheRuleTakesThePoint) {
  struct Case {
    const char* keys;
    std::optional<int> point;
    int beeps;
  };
  const Case cases[] = {
      {"5{Enter}", 5, 0},
      {"1{Enter}5{Enter}", 5, 1},
      {"1{Enter}1{Enter}{Esc}", std::nullopt, 2},
      {"{Esc}", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    Prompted p(c.keys);
    int asked = 0;
    const std::optional<int> r = point_until(
        p.ctx,
        [&] {
          ++asked;
          return existing_point(p.ctx, kFrom);
        },
        [](int n) { return n == 1 ? Verdict::beep() : Verdict::fine(); });
    EXPECT_EQ(r, c.point) << c.keys;
    EXPECT_EQ(p.console.beeps(), c.beeps) << c.keys;
    EXPECT_EQ(asked, c.beeps + 1) << c.keys;
  }
}

TEST(NewPoint, PlusOverwriteAndMaxpt) {
  Prompted plus("+");
  const PointReply r = new_point(plus.ctx, kFrom, 1);
  EXPECT_EQ(r.point, 2);
  EXPECT_EQ(plus.ctx.screen.text(22, 14, 3), " 2 ");

  Prompted over("5{Enter}N5{Enter}Y");
  EXPECT_EQ(new_point(over.ctx, kFrom, 0).point, 5);  // asked twice, taken on Y
  EXPECT_EQ(over.console.beeps(), 2);

  Prompted full("+{Screen}", 5);
  EXPECT_THROW(new_point(full.ctx, kFrom, 5), ScriptEnd);
  EXPECT_EQ(full.ctx.screen.text(21, 1, 23), "CANNOT USE POINT # > 5 ");

  Prompted zero("0{Esc}");
  EXPECT_EQ(new_point(zero.ctx, kFrom, 0).kind, PointReply::Kind::Back);
  EXPECT_EQ(zero.console.beeps(), 1);
}

TEST(RecallBearing, FromAPointToItselfIsNorthWithNoDistance) {
  Prompted p("5{Enter}5{Enter}");
  const BearingReply r = recall_bearing(p.ctx, 22, Recall::BothTested);
  EXPECT_FALSE(r.back);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.bearing, 0.0);
  EXPECT_EQ(p.job.last_distance, 0.0);
  EXPECT_EQ(p.ctx.screen.text(22, 1, 35), "Enter Angle Code: 1  Angle:  0.0000");
}

TEST(RecallBearing, BothTestedTestsExistenceUntestedDoesNot) {
  Prompted a("1{Enter}9{Enter}{Screen}5{Enter}");
  const BearingReply ra = recall_bearing(a.ctx, 22, Recall::BothTested);
  EXPECT_EQ(a.console.beeps(), 1);
  EXPECT_EQ(ra.code, 1);
  EXPECT_DOUBLE_EQ(a.job.last_azimuth, 90.0);
  EXPECT_DOUBLE_EQ(a.job.last_distance, 100.0);

  Prompted b("1{Enter}9{Enter}");
  const BearingReply rb = recall_bearing(b.ctx, 23, Recall::Untested);
  EXPECT_EQ(b.console.beeps(), 0);
  EXPECT_EQ(rb.code, 3);  // towards (0, 0) from N 1000, E 1000
}

// ToTested: FROM untested, a missing TO named at column 35 and asked again, Esc at TO asks
// FROM again; the result stands as code and bearing on the row.
TEST(RecallBearing, ToTestedTestsTheToPointOnly) {
  Prompted c("");
  std::ostringstream screens;
  platform::ScriptConsole console(
      platform::parse_script("9{Enter}8{Enter}{Screen}{Esc}1{Enter}5{Enter}").items, &screens);
  Context ctx(c.job, {console, c.printer, c.files, c.clock, c.shell});
  ctx.dialect.missing_point = "POINT DOES NOT EXIST,";
  const BearingReply r = recall_bearing(ctx, 24, Recall::ToTested);
  EXPECT_FALSE(r.back);
  EXPECT_EQ(console.beeps(), 1);  // 8 does not exist; 9 was taken untested
  const test::Shown missing = test::shot_of(screens.str(), 0);
  EXPECT_TRUE(missing.shows(21, 35, "POINT DOES NOT EXIST,"));
  EXPECT_TRUE(missing.shows(24, 35, "TO Point #: "));
  EXPECT_EQ(r.code, 1);
  EXPECT_DOUBLE_EQ(ctx.job.last_azimuth, 90.0);
  EXPECT_EQ(ctx.screen.text(24, 1, 35), "   Angle Code:  1  Bearing: 90.0000");
  EXPECT_EQ(ctx.screen.text(21, 35, 21), "                     ");
}

TEST(BearingEntry, CodesAndSteps) {
  Prompted over_five("7{Enter}2{Enter}45.3{Enter}");
  const BearingReply r = bearing_entry(over_five.ctx, 1);
  EXPECT_EQ(over_five.console.beeps(), 1);
  EXPECT_EQ(r.code, 2);
  EXPECT_DOUBLE_EQ(r.bearing, 45.3);

  Prompted last("0");
  last.job.last_code = 3;
  last.job.last_bearing = 12.3456;
  const BearingReply l = bearing_entry(last.ctx, 1);
  EXPECT_EQ(l.code, 3);
  EXPECT_DOUBLE_EQ(l.bearing, 12.3456);

  Prompted back("1{Enter}{Esc}{Esc}");
  EXPECT_TRUE(bearing_entry(back.ctx, 1).back);
  EXPECT_EQ(back.ctx.screen.text(23, 1, 30), std::string(30, ' '));
}

TEST(DescriptionPrompt, EndOfCurveDefaultsToEC) {
  Prompted ec("{Enter}");
  EXPECT_EQ(description_prompt(ec.ctx, 24, 1, true).text, "EC");
  Prompted blank(" ");
  EXPECT_EQ(description_prompt(blank.ctx, 24, 1, true).text, "");
  Prompted plain("IPF{Enter}");
  EXPECT_EQ(description_prompt(plain.ctx, 23, 28).text, "IPF");
  EXPECT_EQ(plain.ctx.screen.text(23, 28, 13), "Enter Desc.: ");
}

TEST(ExistingPoint, OptionsOfAFigurePrompt) {
  // "0" refused like "+", a number taken by the figure refused before the existence test, the
  // prompt's own missing-point text, and the column where "0" shows the number.
  PointPrompt to{22, 42, "TO Point:", 41};
  to.zero = Zero::Refused;
  to.missing = "PT. DOESN'T EXIST";
  const int taken[] = {5};
  to.taken = taken;
  Prompted p("0+5{Enter}3{Enter}{Screen}1{Enter}");
  const PointReply r = existing_point(p.ctx, to);
  EXPECT_EQ(r.point, 1);
  EXPECT_FALSE(r.occupied);
  EXPECT_EQ(p.console.beeps(), 4);  // 0, +, the taken 5, the missing 3

  Prompted shown("{Screen}0");
  shown.job.occupied = 1;
  PointPrompt at19{22, 1, "Inter. FROM Point: ", 1};
  at19.shown_at = 19;
  const PointReply z = existing_point(shown.ctx, at19);
  EXPECT_TRUE(z.occupied);
  EXPECT_EQ(shown.ctx.screen.text(22, 1, 22), "Inter. FROM Point: 1  ");
}

TEST(ExistingPoint, OwnMissingTextStandsAtTheMessageColumn) {
  PointPrompt to{22, 42, "TO Point:", 41};
  to.missing = "PT. DOESN'T EXIST";
  Prompted p("3{Enter}");
  EXPECT_THROW(existing_point(p.ctx, to), ScriptEnd);
  EXPECT_EQ(p.ctx.screen.text(21, 41, 17), "PT. DOESN'T EXIST");
}

TEST(NewPoint, QuestionColumnShownColumnAndTakenNumbers) {
  PointPrompt thru{22, 25, "THRU Point: ", 25};
  thru.question_col = 25;
  thru.shown_at = 36;
  const int taken[] = {1};
  thru.taken = taken;
  // The taken 1 beeps with no question; 5 exists and is asked about at column 25.
  Prompted p("1{Enter}5{Enter}");
  EXPECT_THROW(new_point(p.ctx, thru, 0), ScriptEnd);
  EXPECT_EQ(p.console.beeps(), 2);
  EXPECT_EQ(p.ctx.screen.text(21, 25, 30), "OVERWRITE EXIST. POINT (Y/N)? ");
  EXPECT_EQ(p.ctx.screen.text(21, 1, 24), std::string(24, ' '));

  Prompted plus("+");
  EXPECT_EQ(new_point(plus.ctx, thru, 1).point, 2);
  EXPECT_EQ(plus.ctx.screen.text(22, 25, 15), "THRU Point: 2  ");

  Prompted full("+", 5);
  EXPECT_THROW(new_point(full.ctx, thru, 5), ScriptEnd);
  EXPECT_EQ(full.ctx.screen.text(21, 25, 23), "CANNOT USE POINT # > 5 ");
}

TEST(RecallBearing, EscAtToReturnsInsideTheBearingEntryAndAsksFromAgainOtherwise) {
  Prompted b("1{Enter}{Esc}");
  EXPECT_TRUE(recall_bearing(b.ctx, 23, Recall::Untested).back);

  Prompted a("1{Enter}{Esc}5{Enter}1{Enter}");
  const BearingReply r = recall_bearing(a.ctx, 22, Recall::BothTested);
  EXPECT_FALSE(r.back);
  EXPECT_EQ(r.code, 3);  // from 5 back to 1: due west
  EXPECT_DOUBLE_EQ(a.job.last_azimuth, 270.0);

  // In the bearing entry, Esc at TO goes back to the code prompt, where 1 45 is typed.
  Prompted e("5{Enter}1{Enter}{Esc}1{Enter}45{Enter}");
  const BearingReply r2 = bearing_entry(e.ctx, 1);
  EXPECT_EQ(r2.code, 1);
  EXPECT_DOUBLE_EQ(r2.bearing, 45.0);
}

TEST(PointPrompts, ANumberTakenByZeroOrPlusFillsTheField) {
  Prompted zero("0");
  zero.job.northing[12] = 1;
  zero.job.occupied = 12;
  const PointReply a = existing_point(zero.ctx, {22, 1, "Inverse FROM Point #: "});
  EXPECT_EQ(a.point, 12);
  // The field starts at column 23; the number's leading blank sits on the prompt's last one.
  EXPECT_EQ(zero.ctx.screen.text(22, 1, 26), "Inverse FROM Point #: 12  ");

  Prompted plus("+");
  const PointReply b = new_point(plus.ctx, {24, 1, "Next Point #: "}, 7);
  EXPECT_EQ(b.point, 8);
  EXPECT_EQ(plus.ctx.screen.text(24, 1, 18), "Next Point #: 8   ");
}

TEST(PointPrompts, OverwriteQuestionIsClearedAfterTheAnswer) {
  Prompted b("5{Enter}N6{Enter}");
  const PointReply r = new_point(b.ctx, {24, 1, "Next Point #: "}, 0);
  EXPECT_EQ(r.point, 6);
  EXPECT_EQ(b.console.beeps(), 1);
  EXPECT_EQ(b.ctx.screen.text(21, 1, 31), std::string(31, ' '));
}

TEST(PointPrompts, WhatZeroAnswers) {
  // Points 1 and 5 exist; the occupied point is 1, 7 (missing) or none. A refused "0" beeps and
  // the prompt takes the 5 typed after it.
  struct Case {
    Zero zero;
    bool existing;
    int occupied;
    int point;
    int beeps;
  };
  const Case cases[] = {
      {Zero::Usual, true, 1, 1, 0},       {Zero::Usual, true, 7, 5, 1},
      {Zero::Usual, false, 1, 5, 1},      {Zero::Occupied, false, 1, 1, 0},
      {Zero::Occupied, true, 7, 5, 1},    {Zero::AnyOccupied, true, 7, 7, 0},
      {Zero::AnyOccupied, true, 0, 5, 1}, {Zero::AsTyped, true, 1, 1, 0},
      {Zero::AsTyped, true, 7, 5, 1},     {Zero::Refused, true, 1, 5, 1},
      {Zero::Number, true, 1, 5, 1},
  };
  for (const Case& c : cases) {
    Prompted p("05{Enter}");
    p.job.occupied = c.occupied;
    PointPrompt prompt = kFrom;
    prompt.zero = c.zero;
    prompt.ask_overwrite = false;  // the 5 typed after a refused "0" exists
    const PointReply r = c.existing ? existing_point(p.ctx, prompt) : new_point(p.ctx, prompt, 0);
    EXPECT_EQ(r.point, c.point) << static_cast<int>(c.zero) << " " << c.occupied;
    EXPECT_EQ(p.console.beeps(), c.beeps) << static_cast<int>(c.zero) << " " << c.occupied;
  }
  // A "0" read as a typed number gives the missing-point message; a number 0 names no point.
  for (const Zero zero : {Zero::AsTyped, Zero::Number}) {
    Prompted p("0{Screen}");
    p.job.occupied = 7;
    PointPrompt prompt = kFrom;
    prompt.zero = zero;
    EXPECT_THROW(existing_point(p.ctx, prompt), ScriptEnd);
    EXPECT_EQ(p.ctx.screen.text(21, 1, 23), "POINT DOES NOT EXIST,  ");
  }
}

TEST(ExistingPoint, PlusFollowsTheLastPointGivenAndMustExist) {
  Prompted p("+", 100);
  EXPECT_EQ(existing_point(p.ctx, kFrom, 4).point, 5);
  EXPECT_EQ(p.ctx.screen.text(22, 1, 17), "From Point #: 5  ");
  Prompted missing("+{Screen}");
  EXPECT_THROW(existing_point(missing.ctx, kFrom, 1), ScriptEnd);
  EXPECT_EQ(missing.ctx.screen.text(21, 1, 23), "POINT DOES NOT EXIST,  ");
  Prompted full("+{Screen}", 5);
  EXPECT_THROW(existing_point(full.ctx, kFrom, 5), ScriptEnd);
  EXPECT_EQ(full.ctx.screen.text(21, 1, 23), "CANNOT USE POINT # > 5 ");
  // With no last point "+" is refused.
  Prompted refused("+5{Enter}");
  EXPECT_EQ(existing_point(refused.ctx, kFrom).point, 5);
  EXPECT_EQ(refused.console.beeps(), 1);
}

TEST(ExistingPoint, ARadiusPointMustExistAndAMissingNumberMayBeAllowed) {
  PointPrompt to{22, 29, "      TO Point #: ", 35};
  to.minus_ok = true;
  Prompted p("-3{Enter}{Screen}-5{Enter}");
  const PointReply r = existing_point(p.ctx, to);
  EXPECT_EQ(r.kind, PointReply::Kind::Radius);
  EXPECT_EQ(r.point, 5);
  EXPECT_EQ(p.console.beeps(), 1);

  Prompted start("3{Enter}");
  PointPrompt any = kFrom;
  any.missing_ok = true;
  EXPECT_EQ(existing_point(start.ctx, any).point, 3);
  EXPECT_EQ(start.console.beeps(), 0);
}

TEST(PointPrompts, MessageRowClearedColumnsAndShownRow) {
  // The missing-point message on the prompt's own row; row 21 blanked from column 1 although
  // the message stands further right.
  PointPrompt ec{23, 29, "Enter EC Point #: ", 29};
  ec.message_row = 22;
  ec.clears = Clears::Row;
  Prompted p("3{Enter}{Screen}");
  p.ctx.screen.print_at(21, 1, "OLD");
  EXPECT_THROW(existing_point(p.ctx, ec), ScriptEnd);
  EXPECT_EQ(p.ctx.screen.text(22, 29, 23), "POINT DOES NOT EXIST,  ");
  EXPECT_EQ(p.ctx.screen.text(21, 1, 3), "   ");

  // A prompt that keeps its messages: the refused "+" leaves "CANNOT USE" standing.
  Prompted keep("+0{Screen}", 5);
  keep.job.occupied = 5;
  keep.job.northing[5] = 0.0;
  PointPrompt edit = kFrom;
  edit.zero = Zero::Occupied;
  edit.clears = Clears::Nothing;
  EXPECT_THROW(new_point(keep.ctx, edit, keep.job.occupied), ScriptEnd);
  EXPECT_EQ(keep.ctx.screen.text(21, 1, 23), "CANNOT USE POINT # > 5 ");

  // The number "+" took shown on another row.
  PointPrompt shown{22, 29, "Enter EC Point #: ", 35};
  shown.shown_row = 23;
  shown.shown_at = 46;
  Prompted plus("+");
  EXPECT_EQ(existing_point(plus.ctx, shown, 4).point, 5);
  EXPECT_EQ(plus.ctx.screen.text(23, 46, 3), " 5 ");
}

// Each kind of point prompt on the same answers: point 1 exists and is occupied, 3 does not.
TEST(PointPrompts, WhatEachKindTakes) {
  enum class Ask { Existing, New };
  struct Case {
    const char* name;
    PointPrompt prompt;
    Ask ask;
    std::string_view keys;
    PointReply::Kind kind;
    int point;
    int beeps;
    std::string_view row21;  // columns 1-3 once answered: "OLD" stays where row 21 is the caller's
  };
  const Case cases[] = {
      {"range bound: a number with no point", PointPrompt::range_bound(22, 1, "First: "),
       Ask::Existing, "3{Enter}", PointReply::Kind::Point, 3, 0, "OLD"},
      {"range bound: 0 refused", PointPrompt::range_bound(22, 1, "First: "), Ask::Existing,
       "0{Enter}5{Enter}", PointReply::Kind::Point, 5, 1, "OLD"},
      {"block start: no overwrite question", PointPrompt::block_start(23, 1, "First New: "),
       Ask::New, "1{Enter}", PointReply::Kind::Point, 1, 0, "   "},
      {"position: a number with no point", PointPrompt::position(22, 1, "Setup: ", Zero::Number),
       Ask::Existing, "3{Enter}", PointReply::Kind::Point, 3, 0, "   "},
      {"position: 0 as its zero says", PointPrompt::position(22, 1, "Setup: ", Zero::Number),
       Ask::Existing, "0{Enter}", PointReply::Kind::Point, 0, 0, "   "},
      {"chain TO with a hint: a radius point", PointPrompt::chain_to("(-RAD PT.)=INV. CURVE"),
       Ask::Existing, "-5{Enter}", PointReply::Kind::Radius, 5, 0, "   "},
      {"chain TO: 0 refused, a missing point told", PointPrompt::chain_to(""), Ask::Existing,
       "0{Enter}3{Enter}5{Enter}", PointReply::Kind::Point, 5, 2, "   "},
      // "0" names no point, which is missing.
      {"chain EC: 0 as its zero says", PointPrompt::chain_ec(Zero::Number), Ask::Existing,
       "0{Enter}5{Enter}", PointReply::Kind::Point, 5, 1, "   "},
  };
  for (const Case& c : cases) {
    Prompted p(c.keys);
    p.job.occupied = 1;
    p.ctx.screen.print_at(21, 1, "OLD");
    const PointReply r =
        c.ask == Ask::New ? new_point(p.ctx, c.prompt) : existing_point(p.ctx, c.prompt);
    EXPECT_EQ(r.kind, c.kind) << c.name;
    EXPECT_EQ(r.point, c.point) << c.name;
    EXPECT_EQ(p.console.beeps(), c.beeps) << c.name;
    EXPECT_EQ(p.ctx.screen.text(21, 1, 3), c.row21) << c.name;
  }
}

TEST(PointPrompts, TheChainsToPromptStandsOnTheRightHalf) {
  // Its missing-point message from column 35, the hint under it while it is asked.
  Prompted p("");
  std::ostringstream screens;
  platform::ScriptConsole console(platform::parse_script("3{Enter}{Screen}5{Enter}").items,
                                  &screens);
  Context ctx(p.job, {console, p.printer, p.files, p.clock, p.shell});
  EXPECT_EQ(existing_point(ctx, PointPrompt::chain_to("(-RAD PT.)=INV. CURVE")).point, 5);
  const test::Shown missing = test::shot_of(screens.str(), 0);
  EXPECT_TRUE(missing.shows(21, 35, ctx.dialect.missing_point));
  EXPECT_TRUE(missing.shows(22, 29, "      TO Point #: "));
  EXPECT_TRUE(missing.shows(24, 35, "(-RAD PT.)=INV. CURVE"));
}

TEST(PointPrompts, TheChainsEcPromptTellsAMissingPointUnderTheToPrompt) {
  Prompted p("3{Enter}{Screen}5{Enter}");
  EXPECT_EQ(existing_point(p.ctx, PointPrompt::chain_ec(Zero::Refused)).point, 5);
  EXPECT_EQ(p.ctx.screen.text(23, 29, 18), "Enter EC Point #: ");
  // The message stays on row 22 once the point is taken: row 21 is what the prompt clears.
  EXPECT_EQ(p.ctx.screen.text(22, 29, 20), "POINT DOES NOT EXIST");
}

TEST(NewPoint, WithoutTheQuestionOrALastPoint) {
  PointPrompt edit = kFrom;
  edit.ask_overwrite = false;
  Prompted p("5{Enter}");
  EXPECT_EQ(new_point(p.ctx, edit, 0).point, 5);
  EXPECT_EQ(p.console.beeps(), 0);
  Prompted plus("+6{Enter}");
  EXPECT_EQ(new_point(plus.ctx, kFrom).point, 6);
  EXPECT_EQ(plus.console.beeps(), 1);
}

// The hint stands under the TO prompt while the point is asked (a missing point asks again, and
// the hint with it), leaves the status line's columns as they are, and is gone once the prompt
// returns, whether with a point or with Esc.
TEST(PointPrompts, AHintStandsUnderThePromptWhileThePointIsAsked) {
  PointPrompt to{22, 29, "      TO Point #: ", 35};
  to.hint = "(-RAD PT.)=INV. CURVE";
  for (const std::string_view answer : {"5{Enter}", "{Esc}"}) {
    Prompted c("");
    std::ostringstream screens;
    platform::ScriptConsole console(
        platform::parse_script(std::string("{Screen}9{Enter}{Screen}") + std::string(answer)).items,
        &screens);
    Context ctx(c.job, {console, c.printer, c.files, c.clock, c.shell});
    ctx.screen.print_at(22, 60, "OCCUPIED PT: 1       ");
    ctx.screen.print_at(23, 60, "PRINTER: OFF        ");
    const PointReply r = existing_point(ctx, to);
    EXPECT_EQ(r.kind, answer == "{Esc}" ? PointReply::Kind::Back : PointReply::Kind::Point);
    for (int n : {0, 1}) {
      const test::Shown asked = test::shot_of(screens.str(), n);
      EXPECT_TRUE(asked.shows(24, 35, "(-RAD PT.)=INV. CURVE")) << answer << n;
      EXPECT_TRUE(asked.shows(22, 60, "OCCUPIED PT: 1       ")) << answer << n;
      EXPECT_TRUE(asked.shows(23, 60, "PRINTER: OFF        ")) << answer << n;
    }
    EXPECT_EQ(ctx.screen.text(24, 35, 21), std::string(21, ' ')) << answer;
    EXPECT_EQ(ctx.screen.text(22, 60, 21), "OCCUPIED PT: 1       ") << answer;
    EXPECT_EQ(ctx.screen.text(23, 60, 20), "PRINTER: OFF        ") << answer;
  }
}

TEST(NewBlock, AsksOnlyWhenTheRuleFindsAPointAndTakesYAlone) {
  struct Case {
    const char* what;
    int first;
    int last;
    PointRule held;
    const char* keys;
    bool ok;
    const char* question;  // row 21 (the cursor at its end) as the answer is read; empty: none
  };
  const PointRule exists = &Job::exists, stored = &Job::stored;
  const Case cases[] = {
      {"an empty block", 10, 20, stored, "{Screen}N", true, ""},
      {"Y writes over", 4, 6, exists, "{Screen}Y", true,
       "PTS BETWEEN 4 AND 6 WILL BE LOST, CONTINUE (Y/N)?█"},
      {"N keeps", 4, 6, exists, "{Screen}N", false,
       "PTS BETWEEN 4 AND 6 WILL BE LOST, CONTINUE (Y/N)?█"},
      {"Esc keeps", 5, 5, stored, "{Screen}{Esc}", false,
       "PTS BETWEEN 5 AND 5 WILL BE LOST, CONTINUE (Y/N)?█"},
      {"an easting alone is stored", 8, 9, stored, "{Screen}N", false,
       "PTS BETWEEN 8 AND 9 WILL BE LOST, CONTINUE (Y/N)?█"},
      {"an easting alone is no point for a computation", 8, 9, exists, "{Screen}N", true, ""},
      {"numbers below 1 hold none", -5, 0, stored, "{Screen}N", true, ""},
      {"numbers past maxpt hold none", 101, 300, stored, "{Screen}N", true, ""},
      {"a block running past maxpt is looked at inside", 100, 300, stored, "{Screen}N", false,
       "PTS BETWEEN 100 AND 300 WILL BE LOST, CONTINUE (Y/N)?█"},
  };
  for (const Case& c : cases) {
    std::ostringstream shots;
    Job job(100);
    job.put(5, {1000.0, 1100.0});
    job.easting[9] = 50.0;
    job.northing[100] = 1.0;
    platform::ScriptConsole console(platform::parse_script(c.keys).items, &shots);
    platform::StringPrinter printer;
    platform::MemoryFileSystem files;
    platform::FixedClock clock{{}};
    platform::NullShell shell;
    Context ctx(job, {console, printer, files, clock, shell});
    EXPECT_EQ(new_block_ok(ctx, c.first, c.last, c.held), c.ok) << c.what;
    if (*c.question == '\0') {
      EXPECT_EQ(shots.str(), "") << c.what << ": asked";
    } else {
      EXPECT_NE(shots.str().find(c.question), std::string::npos) << c.what << "\n" << shots.str();
    }
    EXPECT_EQ(ctx.screen.text(21, 1, 59), std::string(59, ' ')) << c.what;
    EXPECT_EQ(block_holds(job, c.first, c.last, c.held), *c.question != '\0') << c.what;
  }
}

}  // namespace
}  // namespace qv::core
