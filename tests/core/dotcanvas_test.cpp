#include "core/dotcanvas.hpp"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(DotCanvas, BraillePatternBits) {
  struct Case {
    int x, y;
    std::uint8_t bits;
  };
  // Unicode braille: dots 1-3 down the left column, 4-6 down the right, 7 and 8 at the bottom.
  const Case cases[] = {{0, 0, 0x01}, {0, 1, 0x02}, {0, 2, 0x04}, {1, 0, 0x08},
                        {1, 1, 0x10}, {1, 2, 0x20}, {0, 3, 0x40}, {1, 3, 0x80}};
  for (const Case& c : cases) {
    DotCanvas canvas(2, 1);
    canvas.set(c.x + 2, c.y);  // the second cell
    EXPECT_EQ(canvas.pattern(0, 0), 0) << c.x << " " << c.y;
    EXPECT_EQ(canvas.pattern(1, 0), c.bits) << c.x << " " << c.y;
  }
}

TEST(DotCanvas, LinesAreClippedToTheCanvas) {
  DotCanvas canvas(10, 5);  // 20 x 20 dots
  canvas.line(-1000, 7, 1000, 7);
  for (int x = 0; x < canvas.width(); ++x)
    EXPECT_TRUE(canvas.dot(x, 7)) << x;
  EXPECT_FALSE(canvas.dot(5, 6));
  canvas.clear();
  canvas.line(0, 0, 19, 19);  // the diagonal, every dot of it
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(canvas.dot(i, i)) << i;
  canvas.clear();
  canvas.line(-5, -5, -1, 30);       // wholly outside
  canvas.line(1e300, 1, -1e300, 1);  // a huge line costs no more than its visible part
  canvas.line(std::numeric_limits<double>::infinity(), 2, 0, 2);
  canvas.line(std::numeric_limits<double>::quiet_NaN(), 0, 5, 5);
  canvas.set(-1, 3);
  canvas.set(20, 3);
  int lit = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      lit += canvas.dot(x, y) ? 1 : 0;
  EXPECT_EQ(lit, 20);  // the row y = 1 of the huge line, nothing else
  EXPECT_TRUE(canvas.dot(0, 1));
  EXPECT_TRUE(canvas.dot(19, 1));
}

// Whole-dot strokes (glyphs) take a path of their own; they set the dots the general one sets
// for the same line a hair away from whole dots.
TEST(DotCanvas, WholeDotStrokesSetTheDotsOfAnyOtherLine) {
  const int kEnds[][4] = {{5, 5, 5, 5}, {0, 0, 9, 0},     {9, 3, 0, 3},     {4, 0, 4, 7},
                          {4, 7, 4, 0}, {0, 0, 7, 7},     {7, 7, 0, 0},     {2, 9, 9, 2},
                          {9, 2, 2, 9}, {0, 95, 159, 95}, {159, 0, 64, 95}, {3, 1, 9, 4}};
  for (const auto& e : kEnds) {
    DotCanvas whole(80, 24), near(80, 24);
    whole.line(e[0], e[1], e[2], e[3]);
    near.line(e[0] + 1e-9, e[1] + 1e-9, e[2] + 1e-9, e[3] + 1e-9);
    int set = 0;
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x) {
        ASSERT_EQ(whole.dot(x, y), near.dot(x, y))
            << "line " << e[0] << "," << e[1] << " to " << e[2] << "," << e[3] << " dot " << x
            << "," << y;
        set += whole.dot(x, y) ? 1 : 0;
      }
    EXPECT_GE(set, 1);
  }
}

TEST(DotCanvas, ShownAsBrailleCellsThatScreenBuffersDoNotKeep) {
  Screen s;
  s.set_attr(0x02);
  DotCanvas canvas(80, 24);
  canvas.set(0, 0);
  canvas.set(159, 95);
  canvas.show(s);
  EXPECT_TRUE(s.cell(1, 1).dots);
  EXPECT_EQ(s.cell(1, 1).code, 0x01);
  EXPECT_EQ(s.cell(24, 80).code, 0x80);
  EXPECT_EQ(s.cell(1, 1).attr, 0x02);
  EXPECT_FALSE(s.cell(25, 1).dots);
  EXPECT_EQ(s.text(1, 1, 2), "\u2801\u2800");
  EXPECT_EQ(s.text(24, 80, 1), "\u2880");
  EXPECT_EQ(cell_unicode(s.cell(1, 1)), char32_t{0x2801});
  ScreenBuffer buffer{};
  s.save(buffer);
  EXPECT_EQ(buffer[0], ' ');  // a braille cell is saved as a blank
  s.restore(buffer);
  EXPECT_FALSE(s.cell(1, 1).dots);
  EXPECT_EQ(s.text(1, 1, 1), " ");
  // Text printed over a braille cell is text again.
  s.put_dots(2, 2, 0xFF);
  s.print_at(2, 2, "A");
  EXPECT_FALSE(s.cell(2, 2).dots);
  EXPECT_EQ(s.text(2, 2, 1), "A");
}

}  // namespace
}  // namespace qv::core
