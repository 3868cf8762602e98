#include "core/dotcanvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::core {

void DotStamp::add(int x, int y) {
  for (int place = 0; place < 8; ++place) {
    const int px = (place & 1) + x, py = (place >> 1) + y;
    const int col = px >> 1, row = py >> 2;  // floor, also left of and above the origin
    const std::uint8_t bits = DotCanvas::bit(px, py);
    std::vector<CellBits>& cells = cells_[static_cast<std::size_t>(place)];
    auto it = cells.begin();
    while (it != cells.end() && (it->col != col || it->row != row))
      ++it;
    if (it == cells.end())
      cells.push_back({static_cast<std::int16_t>(col), static_cast<std::int16_t>(row), bits});
    else
      it->bits |= bits;
  }
}

DotCanvas::DotCanvas(int cols, int rows)
    : cols_(cols),
      rows_(rows),
      width_(cols * 2),
      height_(rows * 4),
      patterns_(static_cast<std::size_t>(cols * rows)) {}

void DotCanvas::clear() {
  patterns_.assign(patterns_.size(), 0);
}

bool DotCanvas::dot(int x, int y) const {
  if (!inside(x, y)) return false;
  return (patterns_[static_cast<std::size_t>((y >> 2) * cols_ + (x >> 1))] & kBit[y & 3][x & 1]) !=
         0;
}

void DotCanvas::set(int x, int y) {
  if (inside(x, y)) set_inside(x, y);
}

void DotCanvas::line(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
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
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return 0;
  return patterns_[static_cast<std::size_t>(row * cols_ + col)];
}

void DotCanvas::show(Screen& screen) const {
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < cols_; ++c)
      screen.put_dots(r + 1, c + 1, pattern(c, r));
}

}  // namespace qv::core
