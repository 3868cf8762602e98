#include "core/dotcanvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::core {

DotCanvas::DotCanvas(int cols, int rows)
    : cols_(cols),
      rows_(rows),
      width_(cols * 2),
      height_(rows * 4),
      dots_(static_cast<std::size_t>(cols * 2 * rows * 4)) {}

void DotCanvas::clear() {
  dots_.assign(dots_.size(), 0);
}

bool DotCanvas::dot(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  return dots_[static_cast<std::size_t>(y * width_ + x)] != 0;
}

void DotCanvas::set(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  dots_[static_cast<std::size_t>(y * width_ + x)] = 1;
}

void DotCanvas::line(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  // The strokes of point glyphs: whole dots, level, upright or at 45 degrees, on the canvas.
  // Every dot of such a line is a whole step from the last, so it needs no rounding.
  const auto on = [&](double x, double y) {
    return x == std::floor(x) && y == std::floor(y) && x >= 0 && y >= 0 && x < width_ &&
           y < height_;
  };
  if (on(x0, y0) && on(x1, y1)) {
    const int ax = static_cast<int>(x0), ay = static_cast<int>(y0);
    const int ddx = static_cast<int>(x1) - ax, ddy = static_cast<int>(y1) - ay;
    if (ddx == 0 || ddy == 0 || ddx == ddy || ddx == -ddy) {
      const int n = std::max(std::abs(ddx), std::abs(ddy));
      const int sx = (ddx > 0) - (ddx < 0), sy = (ddy > 0) - (ddy < 0);
      for (int i = 0; i <= n; ++i)
        dots_[static_cast<std::size_t>((ay + i * sy) * width_ + ax + i * sx)] = 1;
      return;
    }
  }
  // Liang-Barsky against the dot area, borders just inside the half dot around the edge dots
  // so that an end on a border rounds to an edge dot.
  const double lo_x = -0.499, hi_x = width_ - 0.501, lo_y = -0.499, hi_y = height_ - 0.501;
  double t0 = 0.0, t1 = 1.0;
  int from0 = -1, from1 = -1;  // the border that cut each end, -1 for none
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - lo_x, hi_x - x0, y0 - lo_y, hi_y - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return;
      if (t > t0) t0 = t, from0 = i;
    } else {
      if (t < t0) return;
      if (t < t1) t1 = t, from1 = i;
    }
  }
  // A cut end lies on its border; the other coordinate follows from the border rather than
  // from t, which would lose every digit for a line thousands of screens long.
  const double border[4] = {lo_x, hi_x, lo_y, hi_y};
  const auto cut = [&](int from, double t, double& x, double& y) {
    if (from < 0) {
      x = t == 0.0 ? x0 : x1;
      y = t == 0.0 ? y0 : y1;
    } else if (from < 2) {
      x = border[from];
      y = y0 + (x - x0) * (dy / dx);
    } else {
      y = border[from];
      x = x0 + (y - y0) * (dx / dy);
    }
  };
  double ax = 0, ay = 0, bx = 0, by = 0;
  cut(from0, 0.0, ax, ay);
  cut(from1, 1.0, bx, by);
  const int steps = static_cast<int>(std::ceil(std::max(std::fabs(bx - ax), std::fabs(by - ay))));
  for (int i = 0; i <= steps; ++i) {
    const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
    set(static_cast<int>(std::lround(ax + t * (bx - ax))),
        static_cast<int>(std::lround(ay + t * (by - ay))));
  }
}

std::uint8_t DotCanvas::pattern(int col, int row) const {
  // Braille dots 1-3 and 7 are the left column from the top, 4-6 and 8 the right one.
  static constexpr std::uint8_t kBit[4][2] = {
      {0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
  std::uint8_t bits = 0;
  for (int dy = 0; dy < 4; ++dy)
    for (int dx = 0; dx < 2; ++dx)
      if (dot(col * 2 + dx, row * 4 + dy)) bits |= kBit[dy][dx];
  return bits;
}

void DotCanvas::show(Screen& screen) const {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c)
      screen.put_dots(r + 1, c + 1, pattern(c, r));
}

}  // namespace qv::core
