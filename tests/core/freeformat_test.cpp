#include "core/freeformat.hpp"

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(FreeFormat, Numbers) {
  const struct {
    const char* item;
    std::optional<double> value;
  } cases[] = {
      {"12", 12.0},
      {"-1", -1.0},
      {"+5", 5.0},
      {".5", 0.5},
      {"5.", 5.0},
      {"-.5", -0.5},
      {"1E3", 1000.0},
      {"1.5D-05", 1.5e-05},
      {"2.5d+2", 250.0},
      {"1e-400", 0.0},
      {"000.125", 0.125},
      {"-999999", -999999.0},
      {"1e400", std::nullopt},
      {"abc", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1..2", std::nullopt},
      {"1e", std::nullopt},
      {"12a", std::nullopt},
      {"nan", std::nullopt},
      {"inf", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
      {"1e+", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_number(c.item), c.value) << c.item;
  // Hundreds of digits: too large is refused, too small is zero.
  EXPECT_EQ(parse_number("1" + std::string(400, '0')), std::nullopt);
  EXPECT_EQ(parse_number("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(parse_number("1e-99999999999999999999"), 0.0);
  EXPECT_EQ(parse_number("1e99999999999999999999"), std::nullopt);
}

// Exponents at the ends of a long, with mantissas of several digits and places: the place of
// the leading digit added to such an exponent would overflow. Too large stays refused, too
// small stays zero, whatever the mantissa.
TEST(FreeFormat, ExponentsAtTheEndsOfALong) {
  const struct {
    const char* item;
    std::optional<double> value;
  } cases[] = {
      {"11e9223372036854775807", std::nullopt},    {"1e9223372036854775807", std::nullopt},
      {"123.4D9223372036854775807", std::nullopt}, {"-99e+9223372036854775807", std::nullopt},
      {"11e9223372036854775806", std::nullopt},    {"0.0011e-9223372036854775808", 0.0},
      {"-0.00001e-9223372036854775807", 0.0},      {"11e-9223372036854775808", 0.0},
      {"11e9223372036854775808", std::nullopt},    {"0.0011e-9223372036854775809", 0.0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parse_number(c.item), c.value) << c.item;
  // As the items of a coordinate record the number is a bad item, never a northing of 0.
  ItemReader reader("1 11e9223372036854775807 5\r\n");
  EXPECT_TRUE(reader.number().ok());
  EXPECT_EQ(reader.number().status, ItemReader::Status::Bad);
  EXPECT_EQ(reader.number().value, 5.0);
}

TEST(FreeFormat, WholeNumbers) {
  EXPECT_EQ(whole(12.0), 12);
  EXPECT_EQ(whole(-999.0), -999);
  EXPECT_EQ(whole(12.5), std::nullopt);
  EXPECT_EQ(whole(3e9), std::nullopt);
}

TEST(FreeFormat, ItemsTextsAndLines) {
  ItemReader r("  12, 5000\r\n4000  IPF  , rest\r\nX 7\n\r\n  ");
  EXPECT_EQ(r.number().value, 12.0);
  EXPECT_EQ(r.number().value, 5000.0);
  EXPECT_EQ(r.line(), 1);
  EXPECT_EQ(r.number().value, 4000.0);
  EXPECT_EQ(r.line(), 2);
  EXPECT_EQ(r.rest_of_line(), "IPF");  // up to the comma, the rest of the line passed over
  EXPECT_EQ(r.line(), 3);
  EXPECT_EQ(r.number().status, ItemReader::Status::Bad);
  EXPECT_EQ(r.number().value, 7.0);
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(r.number().status, ItemReader::Status::End);
}

TEST(FreeFormat, CommasEndItems) {
  ItemReader r("1,2 , 3,,5,DESC\r\n6 7");
  for (double v : {1.0, 2.0, 3.0, 0.0, 5.0})
    EXPECT_EQ(r.number().value, v);
  EXPECT_EQ(r.rest_of_line(), "DESC");
  EXPECT_EQ(r.number().value, 6.0);
  EXPECT_EQ(r.number().value, 7.0);
  EXPECT_TRUE(r.at_end());
}

TEST(FreeFormat, LineEndsOfEveryKind) {
  ItemReader r("1\r2\n3\r\n4");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(r.number().value, i);
    EXPECT_EQ(r.line(), i);
  }
}

TEST(FreeFormat, TextAtTheEndOfItsLine) {
  ItemReader r("5   \r\n6");
  EXPECT_EQ(r.number().value, 5.0);
  EXPECT_EQ(r.rest_of_line(), "");  // an empty text never reaches into the next line
  EXPECT_EQ(r.number().value, 6.0);
  EXPECT_EQ(r.rest_of_line(), "");
  EXPECT_TRUE(r.at_end());
}

// DOS editors and programs end text files with Ctrl-Z; nothing after it belongs to the file.
TEST(FreeFormat, CtrlZEndsTheText) {
  ItemReader r("1 2 AB\x1a\r\n3");
  EXPECT_EQ(r.number().value, 1.0);
  EXPECT_EQ(r.number().value, 2.0);
  EXPECT_EQ(r.rest_of_line(), "AB");
  EXPECT_TRUE(r.at_end());
  EXPECT_EQ(r.number().status, ItemReader::Status::End);
  ItemReader only("\x1a");
  EXPECT_TRUE(only.at_end());
}

// Items of every length of digits and decimals, read where they stand and as items of a line,
// against the C library: the short way for plain numbers must give the same double.
TEST(FreeFormat, NumbersReadAsTheCLibraryReadsThem) {
  std::vector<std::string> items = {"9007199254740992",
                                    "9007199254740993",
                                    "-9007199254740993.5",
                                    "0.1",
                                    "-0",
                                    "-0.0",
                                    "+.5",
                                    "5.",
                                    "0000000000000000001.5",
                                    "1234567890123456789",
                                    "12345678901234567890",
                                    "0.0000000000000000000001",
                                    "0.00000000000000000000001",
                                    "123.45678901234567890123",
                                    "1.7976931348623157e308",
                                    "4.9e-324",
                                    "2.5D-3",
                                    "-7.25E+2"};
  std::mt19937_64 random(23);
  for (int i = 0; i < 3000; ++i) {
    std::string digits;
    const int n = 1 + static_cast<int>(random() % 21);
    for (int k = 0; k < n; ++k)
      digits += static_cast<char>('0' + random() % 10);
    const std::size_t point = random() % (digits.size() + 1);
    std::string item = (random() % 3 == 0 ? "-" : "") + digits.substr(0, point);
    if (point < digits.size() || random() % 2 == 0) item += "." + digits.substr(point);
    items.push_back(item);
  }
  for (const std::string& item : items) {
    std::string c = item;
    for (char& ch : c)
      if (ch == 'D') ch = 'E';
    const double expected = std::strtod(c.c_str(), nullptr);
    const auto v = parse_number(item);
    ASSERT_TRUE(v) << item;
    EXPECT_EQ(*v, expected) << item;
    EXPECT_EQ(std::signbit(*v), std::signbit(expected)) << item;
    const std::string line = " " + item + "  " + item + ",\r\n";
    ItemReader reader(line);
    for (int k = 0; k < 2; ++k) {
      const ItemReader::Number r = reader.number();
      ASSERT_TRUE(r.ok()) << item;
      EXPECT_EQ(r.value, expected) << item;
    }
    EXPECT_TRUE(reader.at_end()) << item;
  }
}

}  // namespace
}  // namespace qv::core
