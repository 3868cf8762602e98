// A raster of dots drawn in braille cells of the text screen: each cell holds 2 x 4 dots, so
// the 80 x 24 cells above the plot's status row give 160 x 96 dots, square on a usual terminal
// font (a cell is about twice as high as it is wide).
#pragma once

#include <cstdint>
#include <vector>

#include "core/screen.hpp"

namespace qv::core {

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
  // Shows the canvas on the screen from row 1, column 1, in the screen's current attribute.
  void show(Screen& screen) const;
  // The braille pattern of one cell (bits as in Unicode U+2800..U+28FF).
  std::uint8_t pattern(int col, int row) const;

 private:
  int cols_;
  int rows_;
  int width_;
  int height_;
  std::vector<std::uint8_t> dots_;  // bytes, not bits: a plot of thousands of points sets many
};

}  // namespace qv::core
