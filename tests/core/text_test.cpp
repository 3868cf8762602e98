#include "core/text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace qv::core {
namespace {

TEST(Text, EscapedNamesCarryNoControlToTheTerminal) {
  const struct {
    std::string name, shown;
  } cases[] = {
      {"JOB1.QVC", "JOB1.QVC"},
      {"C:\\QV-SURV\\FILES\\", "C:\\QV-SURV\\FILES\\"},
      // A folder named with an OSC title sequence, and one with a colour change.
      {"a\x1b]2;pwned\a/b", "a\\x1b]2;pwned\\x07/b"},
      {"\x1b[31mred", "\\x1b[31mred"},
      {"two\nlines\r\t", "two\\x0alines\\x0d\\x09"},
      {std::string("nul\0here", 8), "nul\\x00here"},
      {"del\x7f", "del\\x7f"},
      // Letters in UTF-8 stand; the C1 controls in UTF-8 (U+009B is CSI) do not.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x90", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x93\x90"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},
      // Bytes that are no UTF-8: a lone CSI of 8-bit terminals, overlong forms, a surrogate,
      // past U+10FFFF, cut off at the end.
      {"\x9b"
       "2J",
       "\\x9b2J"},
      {"\xc0\xaf", "\\xc0\\xaf"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"end\xe2\x82", "end\\xe2\\x82"},
      {"\xff\xfe", "\\xff\\xfe"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(escaped(c.name), c.shown) << testing::PrintToString(c.name);
}

TEST(Text, EscapedLinesKeepTheirLineBreaks) {
  EXPECT_EQ(escaped_lines("one \x1b[2J\n  two\t\n"), "one \\x1b[2J\n  two\\x09\n");
  EXPECT_EQ(escaped_lines("no break"), "no break");
  EXPECT_EQ(escaped_lines(""), "");
}

TEST(Text, CutAtWord) {
  const struct {
    const char* text;
    std::size_t width;
    const char* cut;
  } cases[] = {
      {"TOO MANY LEVELS", 20, "TOO MANY LEVELS"},
      {"TOO MANY LEVELS", 15, "TOO MANY LEVELS"},
      {"TOO MANY LEVELS", 14, "TOO MANY"},
      {"TOO MANY LEVELS", 9, "TOO MANY"},
      {"TOO MANY LEVELS", 8, "TOO MANY"},
      {"TOO MANY LEVELS", 7, "TOO"},
      {"NO SPACE, LEFT", 10, "NO SPACE"},
      {"XXXXXXXXXX", 4, "XXXX"},
      {"", 3, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cut_at_word(c.text, c.width), c.cut) << c.text << " " << c.width;
}

}  // namespace
}  // namespace qv::core
