// A raster of dots drawn in braille cells of the text screen: each cell holds 2 x 4 dots, so
// the 80 x 24 cells above the plot's status row give 160 x 96 dots, square on a usual terminal
// font (a cell is about twice as high as it is wide).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/screen.hpp"

namespace qv::core {

// Dots lit together (a glyph), grouped by the cells they fall in, for each of the eight places
// in a cell its origin can have: lighting it is one OR per cell, not per dot.
class DotStamp {
 public:
  void add(int x, int y);
  struct CellBits {
    std::int16_t col = 0, row = 0;  // from the origin's cell
    std::uint8_t bits = 0;
  };
  // Origin x % 2 + 2 * (y % 4).
  const std::vector<CellBits>& at(int place) const {
    return cells_[static_cast<std::size_t>(place)];
  }

 private:
  std::array<std::vector<CellBits>, 8> cells_;
};

class DotCanvas {
 public:
  // A canvas of `cols` x `rows` cells.
  DotCanvas(int cols, int rows);

  int width() const { return width_; }
  int height() const { return height_; }
  void clear();
  bool dot(int x, int y) const;
  // Dots outside the canvas are dropped.
  void set(int x, int y);
  // A straight line between two dot positions (fractions allowed), clipped to the canvas, so
  // a line far outside costs nothing.
  void line(double x0, double y0, double x1, double y1);
  // A dot known to be inside the canvas.
  void set_inside(int x, int y) {
    patterns_[static_cast<std::size_t>((y >> 2) * cols_ + (x >> 1))] |= kBit[y & 3][x & 1];
  }
  // A stamp whose dots all lie inside the canvas, its origin at (x, y).
  void stamp(const DotStamp& stamp, int x, int y) {
    std::uint8_t* origin = patterns_.data() + (y >> 2) * cols_ + (x >> 1);
    for (const DotStamp::CellBits& c : stamp.at((x & 1) | (y & 3) << 1))
      origin[c.row * cols_ + c.col] |= c.bits;
  }
  // Dots added to one cell, given as its braille pattern.
  void add_cell(int col, int row, std::uint8_t bits) {
    patterns_[static_cast<std::size_t>(row * cols_ + col)] |= bits;
  }
  // The bit of a dot in its braille cell (bits as in Unicode U+2800..U+28FF).
  static std::uint8_t bit(int x, int y) { return kBit[y & 3][x & 1]; }
  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // Shows the canvas on the screen from row 1, column 1, in the screen's current attribute.
  void show(Screen& screen) const;
  // The braille pattern of one cell (bits as in Unicode U+2800..U+28FF).
  std::uint8_t pattern(int col, int row) const;

 private:
  int cols_;
  int rows_;
  int width_;
  int height_;
  // Braille dots 1-3 and 7 are the left column from the top, 4-6 and 8 the right one.
  static constexpr std::uint8_t kBit[4][2] = {
      {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  // The braille pattern of each cell, row by row: a dot is one bit.
  std::vector<std::uint8_t> patterns_;
};

}  // namespace qv::core
