#include "platform/headless.hpp"

#include <gtest/gtest.h>

namespace qv::platform {
namespace {

using core::Key;

TEST(KeyScript, Notation) {
  const ScriptParse p = parse_script("A{Enter}{{\n{F10}{Alt-h}{PgUp}{Screen}}");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 8u);
  EXPECT_EQ(p.items[0].key, Key::character('A'));
  EXPECT_EQ(p.items[1].key, Key::of(Key::Kind::Enter));
  EXPECT_EQ(p.items[2].key, Key::character('{'));
  EXPECT_EQ(p.items[3].key, Key::function(10));
  EXPECT_EQ(p.items[4].key, Key::alt('H'));
  EXPECT_EQ(p.items[5].key, Key::of(Key::Kind::PgUp));
  EXPECT_TRUE(p.items[6].screen);
  EXPECT_EQ(p.items[7].key, Key::character('}'));  // a lone closing brace is itself
}

TEST(KeyScript, PollFindsOnlyAKeyMarkedAsTypedAhead) {
  ScriptParse p = parse_script("A{Poll}{Screen}{Esc}B");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 4u);
  EXPECT_FALSE(p.items[0].ahead);
  EXPECT_TRUE(p.items[1].screen);
  EXPECT_TRUE(p.items[2].ahead);  // the mark passes over a screen request to its key
  EXPECT_FALSE(p.items[3].ahead);

  ScriptConsole console(parse_script("A{Poll}{Esc}{Poll}X").items, nullptr);
  const core::Screen screen;
  EXPECT_EQ(console.poll_key(screen), Key::of(Key::Kind::None));  // A waits for a read
  EXPECT_EQ(console.read_key(screen), Key::character('A'));
  EXPECT_EQ(console.poll_key(screen), Key::of(Key::Kind::Esc));
  EXPECT_EQ(console.read_key(screen), Key::character('X'));  // a read takes a marked key too
  EXPECT_EQ(console.poll_key(screen), Key::of(Key::Kind::None));
  EXPECT_TRUE(console.finished());
}

TEST(KeyScript, AltDigitsAreTheFunctionKeys) {
  const ScriptParse p = parse_script("{Alt-1}{alt-5}{Alt-9}{Alt-0}");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.items.size(), 4u);
  EXPECT_EQ(p.items[0].key, Key::function(1));
  EXPECT_EQ(p.items[1].key, Key::function(5));
  EXPECT_EQ(p.items[2].key, Key::function(9));
  EXPECT_EQ(p.items[3].key, Key::function(10));
}

TEST(KeyScript, UnknownNamesAreReported) {
  for (const char* bad : {"{F11}", "{Bogus}", "{Enter", "{Alt-12}", "{Alt-}", "{Alt-/}"})
    EXPECT_NE(parse_script(bad).error, "") << bad;
}

TEST(KeyScript, WrittenScriptsReadBackToTheSameItems) {
  // The script as written, in the names the writer uses.
  const struct {
    const char* script;
    const char* written;
  } kCases[] = {
      {"A{Enter}{{\n{F10}{Alt-h}{PgUp}{Screen}}", "A{Enter}{{{F10}{Alt-H}{PgUp}{Screen}}"},
      {"{esc}{bs}{tab}{left}{right}{up}{down}{home}{end}{pgdn}",
       "{Esc}{BS}{Tab}{Left}{Right}{Up}{Down}{Home}{End}{PgDn}"},
      {"{Alt-0}{alt-1}{F1}", "{F10}{F1}{F1}"},
      {"x{Poll}{Screen}{Esc}{Poll}q", "x{Screen}{Poll}{Esc}{Poll}q"},
      {"\t \x7f\xff}", "\t \x7f\xff}"},
  };
  for (const auto& c : kCases) {
    const ScriptParse first = parse_script(c.script);
    ASSERT_EQ(first.error, "") << c.script;
    const std::string written = script_text(first.items);
    EXPECT_EQ(written, c.written);
    const ScriptParse again = parse_script(written);
    ASSERT_EQ(again.error, "") << written;
    EXPECT_EQ(again.items, first.items) << written;
  }
}

TEST(KeyScript, KeysWithoutANameAreNotWritten) {
  for (const Key key : {Key::of(Key::Kind::None), Key::of(Key::Kind::Other), Key::alt('1'),
                        Key::function(11), Key::character('\n'), Key::character('\r')})
    EXPECT_EQ(key_notation(key), "");
}

TEST(DosFolder, Mapping) {
  EXPECT_EQ(dos_folder(""), "");
  EXPECT_EQ(dos_folder("A:"), "A/");
  EXPECT_EQ(dos_folder("C:\\LEVEL3\\"), "C/LEVEL3/");
}

}  // namespace
}  // namespace qv::platform
