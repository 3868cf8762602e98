// The glyph strings of the graphics plot: the point mark and the digits of point numbers as
// small stroke programs, and the pen that runs them.
//
// Notation: "u", "d", "l", "r" move up, down, left, right by the count that follows (1 when none
// follows); "e", "f", "g", "h" move diagonally up-right, down-right, down-left, up-left; a prefix
// "b" moves without drawing, a prefix "n" draws and returns to where the move began. One unit is
// one dot of the plot; y grows downwards. Blanks separate moves; anything else is ignored.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/dotcanvas.hpp"

namespace qv::core {

struct GlyphSet {
  std::string_view mark;
  std::array<std::string_view, 10> digits;
};
// The normal set, and the tall set that replaces it in colour mode.
const GlyphSet& normal_glyphs();
const GlyphSet& tall_glyphs();

struct Stroke {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const Stroke&) const = default;
};

struct Pen {
  int x = 0;
  int y = 0;
};

// Runs a stroke program from the pen's position: appends what it draws, leaves the pen where
// the program ends.
void run_glyph(std::string_view program, Pen& pen, std::vector<Stroke>& out);

// The mark of a point and its number to the right of it, relative to the point.
std::vector<Stroke> point_glyph(const GlyphSet& set, int point);

// The strokes of point_glyph with the programs run once: a plot of thousands of points draws
// each one from the mark and the digits already run.
class GlyphStrokes {
 public:
  explicit GlyphStrokes(const GlyphSet& set);
  // The strokes of point_glyph(set, point), into `out` (emptied first).
  void point(int point, std::vector<Stroke>& out) const;
  // Calls `draw` with each stroke of point_glyph(set, point) in turn.
  template <typename Draw>
  void each(int point, Draw&& draw) const {
    for (const Stroke& k : mark_)
      draw(k);
    // The pen moves by whole units, so a digit run from elsewhere is the same strokes shifted.
    Pen pen;
    char digits[16];
    int n = 0;
    for (unsigned v = point < 0 ? 0u - static_cast<unsigned>(point) : static_cast<unsigned>(point);
         n == 0 || v != 0; v /= 10)
      digits[n++] = static_cast<char>(v % 10);
    while (n > 0) {
      const auto d = static_cast<std::size_t>(digits[--n]);
      for (const Stroke& k : digits_[d])
        draw(Stroke{k.x0 + pen.x, k.y0 + pen.y, k.x1 + pen.x, k.y1 + pen.y});
      pen.x += advance_[d].x;
      pen.y += advance_[d].y;
    }
  }

 private:
  std::vector<Stroke> mark_;
  std::array<std::vector<Stroke>, 10> digits_;  // each from the pen at 0, 0
  std::array<Pen, 10> advance_{};               // where each digit leaves the pen
};

struct Dot {
  int x = 0, y = 0;
};

// One stroke program run once from a pen at (0, 0): its strokes, the dots they light (each
// once), the box round those dots and where the pen is left.
struct GlyphPiece {
  std::vector<Stroke> strokes;
  std::vector<Dot> dots;
  DotStamp stamp;  // the dots as a canvas lights them
  Dot low, high;   // the box, when there are dots
  Pen end;
};

// The mark and the ten digits of a set, so that drawing a point parses nothing.
struct GlyphTable {
  GlyphPiece mark;
  std::array<GlyphPiece, 10> digits;
  // A box the mark and any number of n digits stay within (n up to 10, an int's digits), so a
  // point well inside the canvas is drawn without a look at each piece.
  std::array<Dot, 11> low_within{}, high_within{};
};
GlyphTable glyph_table(const GlyphSet& set);

}  // namespace qv::core
