// The stakes dialogue that the station line (F1) and the station curve (F2) share: what the
// prompts of its two rows leave standing once answered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session.hpp"

namespace qv::test {
namespace {

// Point 1 at N 1100, E 1000; for the curve, radius point 2 due south of it and EC 3 due east of
// that: a quarter circle to the right of radius 100, so from a BC at 18+61.827 the EC is at
// 20+18.907.
Session with_points() {
  Session s;
  s.job.northing[1] = 1100.0;
  s.job.easting[1] = 1000.0;
  s.job.northing[2] = 1000.0;
  s.job.easting[2] = 1000.0;
  s.job.northing[3] = 1000.0;
  s.job.easting[3] = 1100.0;
  return s;
}

// Screen cells a text takes: the solid block is three bytes of UTF-8 and one cell.
std::size_t glyphs(const std::string& text) {
  std::size_t n = 0;
  for (const unsigned char ch : text)
    n += (ch & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// Up to the A/S question with a default station of eight characters.
const char* const kFunctions[] = {
    "K{F1}1{Enter}1861.827{Enter}1{Enter}45{Enter}",  // base point 1, bearing NE 45
    "K{F2}1{Enter}1861.827{Enter}2{Enter}3{Enter}",   // BC 1, radius point 2, EC 3
};

TEST(Staking, EveryAnswerOnARowCanBeRead) {
  struct Shows {
    int row, col;
    std::string text;
  };
  struct Case {
    const char* keys;  // after the A/S question
    std::vector<Shows> shows;
  };
  const Case cases[] = {
      // A typed first station stands in the short form of a bare Enter, clear of the next prompt.
      {"A2000.55{Enter}", {{23, 1, "First Sta.:  2000.55      Last Sta. ( 2000.55 ): ████████"}}},
      {"A1900{Enter}2000.5{Enter}",
       {{23, 1, "First Sta.:  1900         Last Sta.:  2000.5 "}, {24, 1, "Left Offset: ███████"}}},
      // A bare Enter as before.
      {"A{Enter}2000{Enter}", {{23, 1, "First Sta.:  1861.827     Last Sta.:  2000 "}}},
      {"S1900.123{Enter}", {{23, 1, "FS Station:  1900.123        Offset (- if left): ███████"}}},
      {"S1900.123{Enter}-12.5{Enter}",
       {{23, 1, "FS Station:  1900.123        Offset (- if left): -12.5"},
        {24, 1, "Offset Point #: ████"}}},
  };
  for (const char* function : kFunctions) {
    for (const Case& c : cases) {
      Session s = with_points();
      s.run(std::string(function) + c.keys + "{Screen}");
      // Each row whole, up to the status line: no block of a field is left over.
      for (const Shows& w : c.shows) {
        std::string want = w.text;
        want.resize(want.size() + static_cast<std::size_t>(59 - w.col + 1) - glyphs(want), ' ');
        EXPECT_TRUE(s.shot(0).shows(w.row, w.col, want)) << function << c.keys;
      }
      EXPECT_EQ(s.beeps, 0) << function << c.keys;
    }
  }
}

TEST(Staking, ARefusedStationIsAskedAgainInFull) {
  // The curve refuses a station before the BC: the typed answer, rewritten short, gives way to
  // the whole prompt again.
  Session s = with_points();
  s.run(std::string(kFunctions[1]) + "A1800{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "STATION MUST BE >= 1861.827"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "First Sta. ( 1861.827 ): ████████" + std::string(26, ' ')));
}

}  // namespace
}  // namespace qv::test
