#include "core/numfmt.hpp"

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv::core {
namespace {

struct FormatCase {
  const char* pattern;
  double value;
  const char* expected;
};

const FormatCase kFormatCases[] = {
    // Right-aligned integer part, decimals always printed.
    {"##.####", 5.5, " 5.5000"},
    {"#######.###", 1234.5, "   1234.500"},
    {"#######.###", 0.0, "      0.000"},
    {" ###.####", 45.3015, "  45.3015"},
    {" ######.###", 100.0, "    100.000"},
    {" ####.###", -12.5, "  -12.500"},  // the sign takes an integer position
    {"###", 42.0, " 42"},
    {"###.", 12.3, " 12."},
    // Half away from zero, decided on the decimal the value was read as.
    {"###.##", 2.675, "  2.68"},
    {"###.##", -2.675, " -2.68"},
    {"###.##", 1.005, "  1.01"},
    {"###.##", 1.115, "  1.12"},
    {"###.##", 0.125, "  0.13"},
    {"###.##", -0.125, " -0.13"},
    {"###.##", 2.6749, "  2.67"},
    {"###", 2.5, "  3"},
    {"###", -2.5, " -3"},
    {"###.##", 999.994, "999.99"},
    {"#.####", 0.1 + 0.2, "0.3000"},
    // Zero before the point; signless negative zero.
    {"###.###", 0.5, "  0.500"},
    {"###.###", -0.5, " -0.500"},
    {"###.###", -0.0004, "  0.000"},
    {"###.###", -0.0, "  0.000"},
    {"###", -0.4, "  0"},
    {".###", 0.5, ".500"},
    {".###", 0.0, ".000"},
    {"#.##", -0.5, "-.50"},  // no room for both sign and zero: the zero goes
    // Grouping by three; the commas count as positions.
    {"#,###,###", 1234567.0, "1,234,567"},
    {"#,###,###", 1234.0, "    1,234"},
    {"#,###,###", 12.0, "       12"},
    {"#,###,###", -123456.0, " -123,456"},
    {"#,###,###.##", 1234567.891, "1,234,567.89"},
    {"##,###.#", 999.95, " 1,000.0"},
    // Overflow: "%" and the whole number.
    {"###.##", 12345.678, "%12345.68"},
    {"###.##", 999.996, "%1000.00"},
    {"###.##", -999.5, "%-999.50"},
    {".###", -0.5, "%-.500"},
    {".##", 1.5, "%1.50"},
    {"#,###", 1234567.0, "%1,234,567"},
    {"#.#", 1e20, "%100000000000000000000.0"},
    // Literal text around and between fields.
    {"No. ###", 7.0, "No.   7"},
    {"###,", 12.0, " 12,"},
    {",###", 12.0, ", 12"},
    {"(##.#) ft", 3.14159, "( 3.1) ft"},
};

TEST(Template, FormatsFields) {
  for (const auto& c : kFormatCases) {
    EXPECT_EQ(Template(c.pattern).format(c.value), c.expected) << c.pattern << " " << c.value;
  }
}

TEST(Template, WidthCountsLiteralsDigitsPointsAndCommas) {
  struct Case {
    const char* pattern;
    std::size_t width;
  };
  const Case cases[] = {
      {"N#######.###, E#######.###", 26},
      {" ###.####", 9},
      {"#,###,###", 9},
      {".###", 4},
      {"###.", 4},
      {"ABC", 3},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Template(c.pattern).width(), c.width) << c.pattern;
  }
}

TEST(Template, FieldsThatFitPrintExactlyTheTemplateWidth) {
  for (const auto& c : kFormatCases) {
    const std::string text = Template(c.pattern).format(c.value);
    if (text.find('%') == std::string::npos) {
      EXPECT_EQ(text.size(), Template(c.pattern).width()) << c.pattern << " " << c.value;
    }
  }
}

TEST(Template, SeveralFieldsTakeValuesInOrder) {
  const Template coords("N#######.###, E#######.###");
  EXPECT_EQ(coords.format({5100.0, 5000.0}), "N   5100.000, E   5000.000");
  EXPECT_EQ(coords.format({-12.3456, 1234567.8915}), "N    -12.346, E1234567.892");
  EXPECT_EQ(coords.format({12345678.0, 1.0}), "N%12345678.000, E      1.000");
  // Extra values are ignored; a missing value leaves its field blank.
  EXPECT_EQ(coords.format({1.0, 2.0, 3.0}), "N      1.000, E      2.000");
  EXPECT_EQ(coords.format({1.0}), "N      1.000, E           ");
}

TEST(Template, LiteralOnlyTemplatePrintsItsText) {
  EXPECT_EQ(Template("ABC. ,x").format(1.0), "ABC. ,x");
}

TEST(Template, WidenKeepsTheWholeNumberWithoutMarker) {
  struct Case {
    const char* pattern;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {"###.##", 12345.678, "12345.68"}, {"###.##", 1.5, "  1.50"},  // fits: same as format
      {".###", -0.5, "-.500"},           {"#,###", 1234567.0, "1,234,567"},
      {"####", -12345.0, "-12345"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Template(c.pattern).widen(c.value), c.expected) << c.pattern << " " << c.value;
  }
  EXPECT_EQ(Template("#.### #.###").widen({12.5, -3.25}), "12.500 -3.250");
}

TEST(Template, NonFiniteValuesShowAsOverflow) {
  const Template t("###.##");
  EXPECT_EQ(t.format(std::numeric_limits<double>::quiet_NaN()), "%NAN");
  EXPECT_EQ(t.format(std::numeric_limits<double>::infinity()), "%INF");
  EXPECT_EQ(t.widen(-std::numeric_limits<double>::infinity()), "%-INF");
}

TEST(Template, ExtremeValuesDoNotBreakTheField) {
  const Template t("#######.###");
  const std::string big = t.format(std::numeric_limits<double>::max());
  EXPECT_EQ(big.front(), '%');
  EXPECT_EQ(big.size(), 1 + 309 + 4u);
  EXPECT_EQ(t.format(std::numeric_limits<double>::denorm_min()), "      0.000");
  EXPECT_EQ(t.format(-std::numeric_limits<double>::denorm_min()), "      0.000");
}

TEST(IntegerText, SignOrBlankAndTrailingBlank) {
  struct Case {
    long value;
    const char* integer;
    const char* number;
  };
  const Case cases[] = {
      {12, " 12 ", " 12"}, {-1, "-1 ", "-1"}, {0, " 0 ", " 0"},
      {7, " 7 ", " 7"},    {-3, "-3 ", "-3"}, {9999, " 9999 ", " 9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(integer_text(c.value), c.integer) << c.value;
    EXPECT_EQ(number_text(c.value), c.number) << c.value;
  }
}

struct FreeCase {
  double value;
  const char* expected;
};

const FreeCase kFreeDoubleCases[] = {
    {12.0, " 12 "},
    {-0.5, "-.5 "},
    {0.1, " .1 "},
    {1234.5678, " 1234.5678 "},
    {0.0, " 0 "},
    {-0.0, " 0 "},
    {3.0, " 3 "},
    {-0.25, "-.25 "},
    {5000.125, " 5000.125 "},
    {0.1 + 0.2, " .3 "},  // 17 significant digits shortened to 16
    {1.0 / 3.0, " .3333333333333333 "},
    {2.0 / 3.0, " .6666666666666666 "},  // 0.666666666666666629659...
    {1.5e-5, " .000015 "},
    {0.1234567890123456, " .1234567890123456 "},       // 16 positions: still fixed
    {0.01234567890123456, " 1.234567890123456D-02 "},  // 17 positions
    {1e15, " 1000000000000000 "},
    {1e16, " 1D+16 "},
    {123456789012345678.0, " 1.234567890123457D+17 "},
    {1.5e-20, " 1.5D-20 "},
    {-1.25e-17, "-1.25D-17 "},
    {1e300, " 1D+300 "},
};

TEST(FreeReal, DoubleItems) {
  for (const auto& c : kFreeDoubleCases) {
    EXPECT_EQ(free_real(c.value), c.expected) << c.value;
  }
}

TEST(FreeReal, SingleItems) {
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0.1f, " .1 "},
      {12.345f, " 12.345 "},
      {-3.25f, "-3.25 "},
      {1.0f / 3.0f, " .3333333 "},  // the float's shortest form has 8 digits
      {1234567.0f, " 1234567 "},
      {1e7f, " 1E+07 "},
      {16777216.0f, " 1.677722E+07 "},
      {1.5e-6f, " .0000015 "},
      {1.5e-7f, " 1.5E-07 "},
      {0.0f, " 0 "},
      {-1e-30f, "-1E-30 "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(free_single(c.value), c.expected) << c.value;
  }
}

TEST(FreeReal, SevenDigitsOfADoubleRoundThroughFloat) {
  EXPECT_EQ(free_real(0.1, 7), " .1 ");
  EXPECT_EQ(free_real(2.0 / 3.0, 7), " .6666667 ");
  EXPECT_EQ(free_real(1e300, 7), " 1E+300 ");  // beyond float range: rounded as a double
  EXPECT_EQ(free_real(1e-300, 7), " 0 ");      // below it: zero, as a float would hold
}

TEST(FreeReal, NonFiniteValuesAreNotNumbers) {
  EXPECT_EQ(free_real(std::numeric_limits<double>::quiet_NaN()), " NAN ");
  EXPECT_EQ(free_real(-std::numeric_limits<double>::infinity()), "-INF ");
}

// The files' short way against the general renderer, over edges of rounding, sign, width and
// magnitude and a spread of values typed with every number of decimals.
TEST(Template, AppendWidenedWritesWhatWidenWrites) {
  const char* patterns[] = {"#######.########",
                            " #######.########",
                            "####.###",
                            " ####",
                            "#######.###",
                            "#######.##",
                            "####.##",
                            "#######.#####",
                            "#####.##",
                            ".###",
                            "###",
                            "N##.#x",
                            "#",
                            "#.",
                            "X#,###.##"};
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                0.05,
                                0.005,
                                -0.0049999,
                                0.0005,
                                -0.0005,
                                0.99999999,
                                0.999999995,
                                9.995,
                                -9.995,
                                2.675,
                                1.0000000050000001,
                                9999999.999999995,
                                -999999.999999995,
                                99999.995,
                                12345678.9,
                                1e15,
                                1.5e22,
                                1e-300,
                                5e-324,
                                std::numeric_limits<double>::max(),
                                -std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::quiet_NaN(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  std::mt19937_64 random(17);
  for (int i = 0; i < 4000; ++i) {
    // A number as typed: up to nine decimals, magnitudes from 1e-9 to 1e9, half of them on a
    // rounding edge of five in the next place.
    const int decimals = static_cast<int>(random() % 10);
    const double scale = std::pow(10.0, decimals);
    const double whole = static_cast<double>(random() % 2000000000) / scale;
    const double typed = i % 2 == 0 ? whole : whole + 5.0 / (scale * 10.0);
    values.push_back(i % 3 == 0 ? -typed : typed);
    values.push_back(
        std::ldexp(static_cast<double>(random() % 1000000), static_cast<int>(random() % 80) - 60));
  }
  // Next to a tie of every number of decimals, a unit in the last place at a time: where
  // rounding the value and rounding its shortest form could part.
  for (int i = 0; i < 600; ++i) {
    const int decimals = i % 10;
    const double tie = (static_cast<double>(random() % 100000000) + 0.5) / std::pow(10.0, decimals);
    double below = tie, above = tie;
    for (int step = 0; step < 24; ++step) {
      values.push_back(below = std::nextafter(below, 0.0));
      values.push_back(above = std::nextafter(above, 1e300));
    }
    values.push_back(tie);
  }
  std::uniform_real_distribution<double> spread(-2e7, 2e7);
  for (int i = 0; i < 4000; ++i)
    values.push_back(spread(random));
  for (const char* pattern : patterns) {
    const Template t(pattern);
    for (const double v : values) {
      std::string out = "ab";
      t.append_widened(out, v);
      ASSERT_EQ(out, "ab" + t.widen(v)) << pattern << " " << v;
    }
  }
}

TEST(IntegerText, AppendedAsWritten) {
  for (const long v : {0L, 1L, -1L, 7L, 12L, -999L, 9999L, 2147483647L, -2147483648L}) {
    std::string a = "x", b = "y";
    append_integer_text(a, v);
    append_number_text(b, v);
    EXPECT_EQ(a, "x" + integer_text(v));
    EXPECT_EQ(b, "y" + number_text(v));
  }
}
}  // namespace
}  // namespace qv::core
