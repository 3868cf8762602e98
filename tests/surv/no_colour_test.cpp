// NO_COLOR: the colour mode's screens drawn in the monochrome attributes, its glyphs and plot kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screen.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// The attribute of every cell of the screen, row by row.
std::vector<std::uint8_t> attributes(Session& s) {
  std::vector<std::uint8_t> out;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      out.push_back(s.context().screen.cell(r, c).attr);
  return out;
}

std::vector<std::uint8_t> attributes_after(const std::string& tail, bool no_colour,
                                           const std::string& keys) {
  Session s(100, tail);
  s.job.no_colour = no_colour;
  s.run(keys);
  return attributes(s);
}

TEST(NoColour, TheColourModeIsDrawnInTheMonochromeAttributes) {
  // A menu of each program, a pull-down's highlight, the status line, a prompt, the help page.
  for (const char* keys : {"F", "C", "E", "B", "K", "T", "U", "C{F1}", "{Alt-H}", "{Alt-P}"}) {
    SCOPED_TRACE(keys);
    const std::vector<std::uint8_t> monochrome = attributes_after("", false, keys);
    const std::vector<std::uint8_t> colour = attributes_after("E", false, keys);
    const std::vector<std::uint8_t> without = attributes_after("E", true, keys);
    ASSERT_NE(colour, monochrome);  // there are colours to leave out
    EXPECT_EQ(without, monochrome);
  }
}

TEST(NoColour, TheColourModesGlyphsAndPlotStay) {
  Session s(100, "E");
  s.job.no_colour = true;
  s.run("F");
  EXPECT_TRUE(s.job.colour);
  EXPECT_TRUE(s.job.tall_glyphs);
  // The plot is allowed without a graphics probe, as in the colour mode.
  s.job.northing[1] = 5000.0;
  s.job.easting[1] = 5000.0;
  s.run("{Alt-G}{Screen}{Esc}");
  EXPECT_FALSE(s.shot(0).shows(22, 1, "Select FILE function")) << s.shot(0).text();
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) {
      const std::uint8_t a = s.context().screen.cell(r, c).attr;
      EXPECT_TRUE(a == 0x07 || a == 0x70 || a == 0x0F) << r << "," << c << ": " << int(a);
    }
}

}  // namespace
}  // namespace qv::test
