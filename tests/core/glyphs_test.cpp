#include "core/glyphs.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace qv::core {
namespace {

struct PenRun {
  std::vector<Stroke> strokes;
  Pen pen;
};

PenRun run(std::string_view program) {
  PenRun r;
  run_glyph(program, r.pen, r.strokes);
  return r;
}

TEST(Glyphs, PenMoves) {
  struct Case {
    const char* program;
    std::vector<Stroke> strokes;
    int x, y;
  };
  const Case cases[] = {
      {"r2", {{0, 0, 2, 0}}, 2, 0},
      {"u", {{0, 0, 0, -1}}, 0, -1},  // no count is one
      {"d3", {{0, 0, 0, 3}}, 0, 3},
      {"l12", {{0, 0, -12, 0}}, -12, 0},
      {"e1 f1", {{0, 0, 1, -1}, {1, -1, 2, 0}}, 2, 0},
      {"g2 h1", {{0, 0, -2, 2}, {-2, 2, -3, 1}}, -3, 1},
      {"br3 u1", {{3, 0, 3, -1}}, 3, -1},                // b moves without drawing
      {"nr2 nl3", {{0, 0, 2, 0}, {0, 0, -3, 0}}, 0, 0},  // n draws and comes back
      {"bnu2", {}, 0, 0},
      {"x9 u1 ?", {{0, 0, 0, -1}}, 0, -1},  // anything else is ignored
      {"", {}, 0, 0},
  };
  for (const Case& c : cases) {
    const PenRun r = run(c.program);
    EXPECT_EQ(r.strokes, c.strokes) << c.program;
    EXPECT_EQ(r.pen.x, c.x) << c.program;
    EXPECT_EQ(r.pen.y, c.y) << c.program;
  }
}

TEST(Glyphs, TheTwoSets) {
  EXPECT_EQ(normal_glyphs().mark, "u1 l1 d2 r1 u1 nr2 nl3");
  EXPECT_EQ(normal_glyphs().digits[4], "br8 bd1 l4 e3 d4 bu2");
  EXPECT_EQ(tall_glyphs().mark, "nu2 nd2 nr2 nl2");
  EXPECT_EQ(tall_glyphs().digits[8], "br5 bu1 h1 e1 r2 f1 g1 f1 d1 g1 l2 h1 u1 e1 r1 bd1");
}

// Every digit stands on the baseline and hands the pen on to the right; the normal digits are
// five dots high, the tall ones six.
TEST(Glyphs, DigitsShareABaseline) {
  const struct {
    const GlyphSet* set;
    int top;
  } sets[] = {{&normal_glyphs(), -2}, {&tall_glyphs(), -3}};
  for (const auto& s : sets) {
    for (int d = 0; d < 10; ++d) {
      const PenRun r = run(s.set->digits[static_cast<std::size_t>(d)]);
      EXPECT_EQ(r.pen.y, 0) << d;
      EXPECT_GE(r.pen.x, 6) << d;
      EXPECT_LE(r.pen.x, 8) << d;
      int top = 0, bottom = 0, left = 99;
      for (const Stroke& k : r.strokes) {
        top = std::min({top, k.y0, k.y1});
        bottom = std::max({bottom, k.y0, k.y1});
        left = std::min({left, k.x0, k.x1});
      }
      EXPECT_EQ(top, s.top) << d;
      EXPECT_EQ(bottom, 2) << d;
      EXPECT_GE(left, 4) << d;  // clear of the mark
    }
  }
}

TEST(Glyphs, PointGlyphIsTheMarkAndTheDigitsInTurn) {
  const GlyphSet& g = normal_glyphs();
  std::vector<Stroke> expected;
  Pen pen;
  run_glyph(g.mark, pen, expected);
  EXPECT_EQ(pen.x, 0);
  EXPECT_EQ(pen.y, 0);
  run_glyph(g.digits[1], pen, expected);
  run_glyph(g.digits[2], pen, expected);
  EXPECT_EQ(point_glyph(g, 12), expected);
  // The tall mark has four strokes, the normal one seven.
  EXPECT_EQ(run(tall_glyphs().mark).strokes.size(), 4u);
  EXPECT_EQ(run(g.mark).strokes.size(), 7u);
}

TEST(Glyphs, StrokesRunOnceAreThePointGlyph) {
  for (const GlyphSet* set : {&normal_glyphs(), &tall_glyphs()}) {
    const GlyphStrokes strokes(*set);
    std::vector<Stroke> got = {{9, 9, 9, 9}};  // emptied first
    for (const int point : {0, 1, 7, 10, 12, 808, 1234, 5678, 9990, 9999, -3}) {
      strokes.point(point, got);
      EXPECT_EQ(got, point_glyph(*set, point)) << "point " << point;
    }
  }
}

}  // namespace
}  // namespace qv::core
