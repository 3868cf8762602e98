#include "core/direction.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.hpp"

namespace qv::core {
namespace {

using Kind = DirectionReply::Kind;

// A text on the screen: on the n-th {Screen} of the keys, or with `shot` -1 on the screen the
// prompt leaves.
struct Seen {
  int shot;
  int row;
  int col;
  std::string text;
};

struct Case {
  const char* name;
  DirectionPrompt prompt;
  const char* keys;
  Kind kind;
  int code;
  double bearing;
  int beeps;
  std::vector<Seen> seen;
};

const std::string kBlocks7 = "███████";
const std::string kBlocks8 = "████████";
const std::string kHint = "(or <ESC> to quit)";
// Row 21 as the prompt starts, and blanked.
const std::string kEarlier = "AN EARLIER MESSAGE";
const std::string kNoMessage(kEarlier.size(), ' ');
// What stands on row 23 after the prompt's columns as it starts: cleared by the prompts that
// clear their row.
const std::string kRowBefore = "ROW 23 BEFORE";

std::vector<Case> cases() {
  const DirectionPrompt entry = DirectionPrompt::bearing_entry(1);
  const DirectionPrompt base = DirectionPrompt::base_bearing();
  const DirectionPrompt backsight = DirectionPrompt::backsight();
  const DirectionPrompt parcel = DirectionPrompt::parcel(23, "First Angle Code: ", 18, 22);
  const DirectionPrompt rotation = DirectionPrompt::rotation();
  const DirectionPrompt base_line = DirectionPrompt::base_line(1);
  return {
      // The bearing entry: the FROM point before the code, the angle at column 43 unchecked,
      // Esc at the angle or in the recall asks the code again.
      {"entry, a quadrant and its angle",
       entry,
       "1{Enter}{Screen}45{Enter}",
       Kind::Typed,
       1,
       45.0,
       0,
       {{0, 23, 1, "Bearing FROM Point #: 1    Angle Code: 1"},
        {0, 23, 43, "Angle: " + kBlocks7},
        {-1, 21, 1, kEarlier}}},
      {"entry, an angle above 90 taken",
       entry,
       "2{Enter}{Esc}{Screen}3{Enter}95{Enter}",
       Kind::Typed,
       3,
       95.0,
       0,
       {{0, 23, 1, "Bearing FROM Point #: 1    Angle Code: █      "}}},
      {"entry, 0",
       entry,
       "0",
       Kind::Last,
       2,
       30.1530,
       0,
       {{-1, 23, 1, "Bearing FROM Point #: 1    Angle Code: 0 "}}},
      {"entry, 5 untested", entry, "5{Enter}9{Enter}1{Enter}", Kind::Recalled, 1, 45.0, 0, {}},
      {"entry, Esc in the recall",
       entry,
       "5{Enter}{Esc}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       0,
       {{0, 23, 28, "Angle Code: █"}, {-1, 23, 1, std::string(59, ' ')}}},
      {"entry, -, 6 and 9 refused",
       entry,
       "6{Enter}{Screen}-{Enter}{Screen}9{Enter}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       3,
       {{2, 23, 28, "Angle Code: █ "}}},

      // The station line's base bearing: 2-4 above 90 and 1-4 below 0 refused, "0" shows the
      // bearing kept, the recall tests its points.
      {"base, above 90",
       base,
       "2{Enter}95{Enter}{Screen}45{Enter}",
       Kind::Typed,
       2,
       45.0,
       1,
       {{0, 21, 1, "ANGLE > 90, PLEASE RE-ENTER"},
        {0, 23, 1, "Enter Angle Code: 2  Angle: " + kBlocks8},
        {-1, 21, 1, std::string(27, ' ')}}},
      {"base, below 0",
       base,
       "1{Enter}-1{Enter}{Screen}1{Enter}",
       Kind::Typed,
       1,
       1.0,
       1,
       {{0, 21, 1, "ANGLE < 0, PLEASE RE-ENTER"}}},
      {"base, 0",
       base,
       "0",
       Kind::Last,
       2,
       30.1530,
       0,
       {{-1, 23, 1, "Enter Angle Code: 0  Angle: 30.1530" + std::string(24, ' ')}}},
      {"base, 5 tests FROM",
       base,
       "5{Enter}9{Enter}{Screen}1{Enter}5{Enter}",
       Kind::Recalled,
       1,
       90.0,
       1,
       {{0, 21, 1, "POINT DOES NOT EXIST,"}, {-1, 23, 1, "Enter Angle Code: 1  Angle: 90.0000"}}},
      {"base, Esc at the angle",
       base,
       "4{Enter}{Esc}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       0,
       {{0, 23, 1, "Enter Angle Code: █   "}}},
      {"base, a message cleared by the code",
       base,
       "1{Enter}{Screen}45{Enter}",
       Kind::Typed,
       1,
       45.0,
       0,
       {{0, 21, 1, kNoMessage}}},
      {"base, a code above 5",
       base,
       "6{Enter}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       1,
       {{0, 23, 1, "Enter Angle Code: █"}}},

      // QV-TOPO's backsight: the hint on row 24 while the code is asked, "Bearing: " at
      // column 20, a refusal's message kept past Esc, the recall that tests TO alone.
      {"backsight, a quadrant",
       backsight,
       "{Screen}3{Enter}{Screen}45{Enter}",
       Kind::Typed,
       3,
       45.0,
       0,
       {{0, 24, 1, kHint},
        {1, 23, 1, "BS Angle Code: 3   Bearing: " + kBlocks7},
        {1, 24, 1, std::string(20, ' ')},
        {1, 21, 1, kEarlier},
        {-1, 21, 1, kNoMessage}}},
      {"backsight, code 1 above 90", backsight, "1{Enter}135{Enter}", Kind::Typed, 1, 135.0, 0, {}},
      {"backsight, above 90 then Esc",
       backsight,
       "2{Enter}95{Enter}{Screen}{Esc}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       1,
       {{0, 23, 20, "Bearing: " + kBlocks7},
        {1, 21, 1, "ANGLE > 90, PLEASE RE-ENTER"},
        {1, 23, 1, "BS Angle Code: █" + std::string(43, ' ')},
        {1, 24, 1, kHint},
        {-1, 24, 1, std::string(20, ' ')}}},
      {"backsight, 0",
       backsight,
       "0",
       Kind::Last,
       2,
       30.1530,
       0,
       {{-1, 23, 1, "BS Angle Code: 0 "}, {-1, 23, 45, kRowBefore}}},
      {"backsight, 5 tests TO",
       backsight,
       "5{Enter}1{Enter}9{Enter}{Screen}5{Enter}",
       Kind::Recalled,
       1,
       90.0,
       1,
       {{0, 21, 35, "POINT DOES NOT EXIST,"}, {-1, 23, 1, "   Angle Code:  1  Bearing: 90.0000"}}},
      {"backsight, Esc in the recall",
       backsight,
       "5{Enter}{Esc}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       0,
       {{0, 23, 1, "BS Angle Code: █ "}, {0, 24, 1, kHint}}},
      {"backsight, -",
       backsight,
       "-{Enter}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       1,
       {{0, 23, 1, "BS Angle Code: █"}}},

      // A parcel's side: "0" shows the last code, Esc in the recall leaves, Esc at the angle
      // blanks it and asks the code again over the row.
      {"parcel, 0",
       parcel,
       "0",
       Kind::Last,
       2,
       30.1530,
       0,
       {{-1, 23, 1, "First Angle Code: 2  Angle: 30.1530"}, {-1, 23, 45, kRowBefore}}},
      {"parcel, Esc in the recall",
       parcel,
       "5{Enter}{Esc}",
       Kind::Back,
       0,
       0.0,
       0,
       {{-1, 23, 1, std::string(59, ' ')}}},
      {"parcel, Esc at the angle",
       parcel,
       "1{Enter}{Esc}{Screen}4{Enter}95{Enter}",
       Kind::Typed,
       4,
       95.0,
       0,
       {{0, 23, 1, "First Angle Code: █" + std::string(20, ' ')}, {0, 21, 1, kNoMessage}}},
      {"parcel, 5 recalled",
       parcel,
       "5{Enter}1{Enter}5{Enter}",
       Kind::Recalled,
       1,
       90.0,
       0,
       {{-1, 23, 1, "   Angle Code:  1  Bearing: 90.0000"}}},
      {"parcel, a code above 5",
       parcel,
       "7{Enter}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       1,
       {{0, 23, 1, "First Angle Code: █"}}},

      // Rotate/translate: 1-7, "0" refused, the angle at column 30.
      {"rotation, 0, 8 and - refused",
       rotation,
       "0{Screen}8{Enter}{Screen}-{Enter}{Screen}7{Enter}{Screen}90{Enter}",
       Kind::Typed,
       7,
       90.0,
       3,
       {{2, 23, 1, "Enter Angle Code: █ "}, {3, 23, 30, "Angle: " + kBlocks7}}},
      {"rotation, 6",
       rotation,
       "6{Enter}12.5{Enter}",
       Kind::Typed,
       6,
       12.5,
       0,
       {{-1, 21, 1, kEarlier}, {-1, 23, 45, std::string(kRowBefore.size(), ' ')}}},
      {"rotation, 5",
       rotation,
       "5{Enter}5{Enter}1{Enter}",
       Kind::Recalled,
       3,
       90.0,
       0,
       {{-1, 23, 1, "Enter Angle Code: 3  Angle: 90.0000"}}},
      {"rotation, Esc at the angle",
       rotation,
       "6{Enter}{Esc}{Screen}9{Enter}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       1,
       {{0, 23, 1, "Enter Angle Code: █" + std::string(20, ' ')}}},

      // The ninety offsets' base line on row 22 after the base point's prompt: 0-9, "0" shown
      // from column 40, Esc in the recall puts the base point's prompt back.
      {"base line, 0",
       base_line,
       "0",
       Kind::Last,
       2,
       30.1530,
       0,
       {{-1, 22, 19, "Base Line Angle Code: 2   Angle: 30.1530 "}, {-1, 21, 1, kNoMessage}}},
      {"base line, 9 and its angle",
       base_line,
       "9{Enter}{Screen}12.5{Enter}",
       Kind::Typed,
       9,
       12.5,
       0,
       {{0, 22, 19, "Base Line Angle Code:9   Angle:" + kBlocks8}}},
      {"base line, Esc in the recall",
       base_line,
       "5{Enter}{Esc}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       0,
       {{0, 22, 1, "Base Point # 1    Base Line Angle Code:█ "}}},
      {"base line, Esc at the angle and -",
       base_line,
       "6{Enter}{Esc}{Screen}-{Enter}{Screen}{Esc}",
       Kind::Back,
       0,
       0.0,
       1,
       {{0, 22, 19, "Base Line Angle Code:█" + std::string(19, ' ')},
        {1, 22, 19, "Base Line Angle Code:█"}}},
  };
}

TEST(DirectionPrompt, EachPresetsCodesZeroRecallAndEsc) {
  for (const Case& c : cases()) {
    // Points 1 (N 1000, E 1000) and 5 (N 1000, E 1100); the last direction SE 30.1530.
    test::Session s;
    s.job.northing[1] = 1000.0;
    s.job.easting[1] = 1000.0;
    s.job.northing[5] = 1000.0;
    s.job.easting[5] = 1100.0;
    s.job.last_code = 2;
    s.job.last_bearing = 30.1530;
    s.job.last_azimuth = 149.745;
    DirectionReply r;
    s.call(c.keys, [&](Context& ctx) {
      ctx.dialect.missing_point = "POINT DOES NOT EXIST,";
      ctx.print_at(21, 1, kEarlier);
      ctx.print_at(23, 45, kRowBefore);
      r = direction_prompt(ctx, c.prompt);
    });
    ASSERT_TRUE(s.ended) << c.name;  // the prompt answered before the keys ran out
    EXPECT_EQ(r.kind, c.kind) << c.name;
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_NEAR(r.bearing, c.bearing, 1e-6) << c.name;  // a recall packs its inverse
    EXPECT_EQ(s.beeps, c.beeps) << c.name;
    for (const Seen& seen : c.seen) {
      const test::Shown shown = seen.shot < 0 ? s.now() : s.shot(seen.shot);
      EXPECT_TRUE(shown.shows(seen.row, seen.col, seen.text)) << c.name;
    }
    // A recall leaves its inverse as the job's last direction; the other answers leave it.
    if (r.kind == Kind::Recalled) {
      EXPECT_EQ(s.job.last_code, r.code) << c.name;
      EXPECT_DOUBLE_EQ(s.job.last_bearing, r.bearing) << c.name;
    } else {
      EXPECT_EQ(s.job.last_code, 2) << c.name;
      EXPECT_DOUBLE_EQ(s.job.last_azimuth, 149.745) << c.name;
    }
  }
}

}  // namespace
}  // namespace qv::core
