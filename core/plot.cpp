#include "core/plot.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "core/drawing.hpp"
#include "core/numfmt.hpp"

namespace qv::core {

namespace {

constexpr double kPi = 3.141592654;
constexpr int kMargin = 8;  // dots left free around the whole job
constexpr double kMinScale = 1e-6;
constexpr double kMaxScale = 1e9;

using Scene = PlotScene;

}  // namespace

PlotScene plot_scene(const Job& job) {
  Scene s;
  for (int p = 1; p <= job.maxpt; ++p)
    if (job.stored(p)) s.points.push_back({p, job.easting[p], job.northing[p]});
  // A segment or arc to a point that no longer exists would run to the origin: not drawn.
  for (const Segment& g : line_segments(job))
    if (job.stored(g.a) && job.stored(g.b))
      s.lines.push_back({job.easting[g.a], job.northing[g.a], job.easting[g.b], job.northing[g.b]});
  for (const CurveRecord& c : curve_records(job)) {
    if (!job.stored(c.pc) || !job.stored(c.rp) || !job.stored(c.ec)) continue;
    const ArcAngles a = arc_angles(job, c);
    double sweep = a.end - a.start;
    if (sweep < 0) sweep += 360.0;
    s.arcs.push_back({job.easting[c.rp], job.northing[c.rp], a.radius, a.start, sweep});
  }
  const int count = std::clamp(job.tic_count, 0, static_cast<int>(job.tic_northing.size()));
  for (int i = 0; i < count; ++i)
    if (job.tic_northing[i] != 0.0f) s.tics.push_back({job.tic_easting[i], job.tic_northing[i]});
  index_points(s);
  return s;
}

void index_points(PlotScene& s) {
  PlotScene::Index& x = s.index;
  x = {};
  s.labels = {};
  std::vector<double> es, ns;
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    const auto& p = s.points[i];
    if (std::isfinite(p.e) && std::isfinite(p.n)) {
      es.push_back(p.e);
      ns.push_back(p.n);
    } else {
      x.loose.push_back(p);
    }
  }
  const std::size_t placed = es.size();
  // The buckets span the points but for the farthest hundredth on each side, so that a point far
  // off does not squeeze the rest into one bucket; those beyond go into the buckets at the edge.
  const auto span_of = [placed](std::vector<double>& v) {
    if (placed == 0) return std::pair{0.0, 0.0};
    const std::size_t cut = placed / 100;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(cut), v.end());
    const double lo = v[cut];
    std::nth_element(v.begin(), v.end() - 1 - static_cast<std::ptrdiff_t>(cut), v.end());
    return std::pair{lo, v[placed - 1 - cut]};
  };
  const auto [min_e, max_e] = span_of(es);
  const auto [min_n, max_n] = span_of(ns);
  // About four points a bucket, at most 128 buckets a side.
  const int per_side =
      std::clamp(static_cast<int>(std::sqrt(static_cast<double>(placed) / 4.0)), 1, 128);
  const double span = std::max(max_e - min_e, max_n - min_n);
  x.side = span > 0 && std::isfinite(span) ? span / per_side : 1.0;
  x.min_e = min_e;
  x.min_n = min_n;
  x.cols = std::clamp(static_cast<int>((max_e - min_e) / x.side), 0, per_side) + 1;
  x.rows = std::clamp(static_cast<int>((max_n - min_n) / x.side), 0, per_side) + 1;
  const auto bucket_of = [&x](double v, double from, int count) {
    return static_cast<int>(std::clamp(std::floor((v - from) / x.side), 0.0, count - 1.0));
  };
  std::vector<int> bucket(s.points.size(), -1);
  x.first.assign(static_cast<std::size_t>(x.cols * x.rows) + 1, 0);
  for (std::size_t i = 0; i < s.points.size(); ++i) {
    const auto& p = s.points[i];
    if (!std::isfinite(p.e) || !std::isfinite(p.n)) continue;
    bucket[i] = bucket_of(p.n, x.min_n, x.rows) * x.cols + bucket_of(p.e, x.min_e, x.cols);
    ++x.first[static_cast<std::size_t>(bucket[i]) + 1];
  }
  for (std::size_t b = 1; b < x.first.size(); ++b)
    x.first[b] += x.first[b - 1];
  x.sorted.resize(placed);
  std::vector<int> next(x.first.begin(), x.first.end() - 1);
  for (std::size_t i = 0; i < s.points.size(); ++i)
    if (bucket[i] >= 0)
      x.sorted[static_cast<std::size_t>(next[static_cast<std::size_t>(bucket[i])]++)] = s.points[i];
}

namespace {

double radians(double degrees) {
  return degrees * kPi / 180.0;
}

struct Box {
  double min_e = std::numeric_limits<double>::infinity();
  double max_e = -std::numeric_limits<double>::infinity();
  double min_n = std::numeric_limits<double>::infinity();
  double max_n = -std::numeric_limits<double>::infinity();
  void add(double e, double n) {
    if (!std::isfinite(e) || !std::isfinite(n)) return;
    min_e = std::min(min_e, e);
    max_e = std::max(max_e, e);
    min_n = std::min(min_n, n);
    max_n = std::max(max_n, n);
  }
  bool empty() const { return min_e > max_e; }
};

// Where a job position falls on a raster of `unit` per dot, dot centres at whole numbers.
struct Mapping {
  double min_e, max_n, scale, unit;
  double x(double e) const { return ((e - min_e) / scale - 0.5) * unit; }
  double y(double n) const { return ((max_n - n) / scale - 0.5) * unit; }
};

Mapping mapping(const View& v, int width, int height, double unit) {
  return {v.centre_e - v.scale * width / 2.0, v.centre_n + v.scale * height / 2.0, v.scale, unit};
}

// Points along an arc, close enough to look round at the given scale.
template <typename F>
void along_arc(const Scene::Arc& a, double scale, F&& at) {
  const double length = radians(a.sweep) * a.radius / scale;  // in dots
  const int steps = std::clamp(static_cast<int>(std::ceil(length)), 1, 720);
  for (int i = 0; i <= steps; ++i) {
    const double t = radians(a.start + a.sweep * i / steps);
    at(a.ce + a.radius * std::cos(t), a.cn + a.radius * std::sin(t));
  }
}

}  // namespace

View fit_all(const Job& job, int width, int height) {
  return fit_all(plot_scene(job), width, height);
}

View fit_all(const PlotScene& s, int width, int height) {
  Box box;
  for (const auto& p : s.points)
    box.add(p.e, p.n);
  for (const auto& t : s.tics)
    box.add(t.e, t.n);
  for (const auto& a : s.arcs)
    along_arc(a, a.radius / 16, [&box](double e, double n) { box.add(e, n); });
  if (box.empty()) return View{};
  View v{(box.min_e + box.max_e) / 2, (box.min_n + box.max_n) / 2, 1.0};
  const double span_e = box.max_e - box.min_e, span_n = box.max_n - box.min_n;
  const double scale = std::max(span_e / (width - 2 * kMargin), span_n / (height - 2 * kMargin));
  if (scale > 0 && std::isfinite(scale)) v.scale = std::clamp(scale, kMinScale, kMaxScale);
  return v;
}

PlotWindow window_of(const View& v, int width, int height) {
  const double half_w = v.scale * width / 2.0, half_h = v.scale * height / 2.0;
  return {v.centre_e + half_w, v.centre_e - half_w, v.centre_n - half_h, v.centre_n + half_h};
}

bool view_of(const PlotWindow& w, View& v, int width, int height) {
  const double span_e = w.max_e - w.min_e, span_n = w.max_n - w.min_n;
  if (!(span_e > 0) || !(span_n > 0) || !std::isfinite(span_e) || !std::isfinite(span_n))
    return false;
  const double scale = std::max(span_e / width, span_n / height);
  if (scale < kMinScale || scale > kMaxScale) return false;
  v = View{(w.min_e + w.max_e) / 2, (w.min_n + w.max_n) / 2, scale};
  return true;
}

View start_view(const Job& job) {
  return start_view(job, plot_scene(job));
}

View start_view(const Job& job, const PlotScene& scene) {
  View v;
  const PlotWindow w{job.plot[kPlotMaxE], job.plot[kPlotMinE], job.plot[kPlotMinN],
                     job.plot[kPlotMaxN]};
  if (job.plot[kPlotKept] != 0.0 && view_of(w, v)) return v;
  return fit_all(scene);
}

View zoomed(const View& v, double factor) {
  View z = v;
  z.scale = std::clamp(v.scale * factor, kMinScale, kMaxScale);
  return z;
}

View panned(const View& v, double east, double north, int width, int height) {
  View p = v;
  p.centre_e += east * v.scale * width;
  p.centre_n += north * v.scale * height;
  return p;
}

const GlyphSet& plot_glyphs(const Job& job) {
  return job.tall_glyphs ? tall_glyphs() : normal_glyphs();
}

const GlyphTable& plot_glyph_table(const Job& job) {
  static const GlyphTable normal = glyph_table(normal_glyphs());
  static const GlyphTable tall = glyph_table(tall_glyphs());
  return job.tall_glyphs ? tall : normal;
}

namespace {

// std::round for a value well inside the int range, without a library call: the part after
// the point is exact, and a half goes away from zero.
int round_near(double v) {
  const int whole = static_cast<int>(v);
  const double part = v - whole;
  return whole + (part >= 0.5 ? 1 : 0) - (part <= -0.5 ? 1 : 0);
}

// A piece of a glyph with its pen at (x, y): lit dot by dot when it lies inside the canvas,
// dot by dot when it crosses the edge, not at all when it lies outside.
void draw_piece(const GlyphPiece& g, int x, int y, DotCanvas& canvas) {
  if (g.dots.empty()) return;
  // All of it beyond one edge: line() would light none of it either.
  if (x + g.high.x < 0 || y + g.high.y < 0 || x + g.low.x >= canvas.width() ||
      y + g.low.y >= canvas.height())
    return;
  if (canvas.inside(x + g.low.x, y + g.low.y) && canvas.inside(x + g.high.x, y + g.high.y)) {
    canvas.stamp(g.stamp, x, y);
    return;
  }
  // Across the edge: the dots inside, which are those the clipped strokes would light (a
  // glyph stroke is short and runs level, upright or at 45 degrees).
  for (const Dot& d : g.dots)
    canvas.set(x + d.x, y + d.y);
}

}  // namespace

namespace {

// Labels (a point's mark and number) are drawn as rows of dots into a layer of bits with a
// margin round the canvas, and the layer goes into the canvas's cells once: a label costs a few
// shifts a row rather than an OR per cell of every piece, and one partly outside needs no
// clipping.
constexpr int kLabelRows = 16;  // the tallest label drawn so; taller ones go piece by piece
constexpr int kLayerMarginX = 64, kLayerMarginY = kLabelRows;

// A piece's dots, one row of bits a dot row, bit 0 at the piece's left; the rows of every
// piece start at the same dot row, the top of the highest piece.
struct PieceRows {
  int left = 0;
  std::array<std::uint64_t, kLabelRows> rows{};
};

struct LabelPieces {
  bool usable = true;  // no piece wider than a row word, all within kLabelRows, level digits
  int top = 0, height = 0;
  PieceRows mark;
  std::array<PieceRows, 10> digits;
};

LabelPieces label_pieces(const GlyphTable& glyphs) {
  LabelPieces p;
  std::array<const GlyphPiece*, 11> all{&glyphs.mark};
  for (std::size_t d = 0; d < 10; ++d) {
    all[d + 1] = &glyphs.digits[d];
    if (glyphs.digits[d].end.y != 0) p.usable = false;
  }
  bool any = false;
  int bottom = 0;
  for (const GlyphPiece* g : all) {
    if (g->dots.empty()) continue;
    if (g->high.x - g->low.x >= 64) p.usable = false;
    p.top = any ? std::min(p.top, g->low.y) : g->low.y;
    bottom = any ? std::max(bottom, g->high.y) : g->high.y;
    any = true;
  }
  p.height = any ? bottom - p.top + 1 : 0;
  if (p.height > kLabelRows) p.usable = false;
  if (!p.usable) return p;
  const auto rows_of = [&p](const GlyphPiece& g, PieceRows& r) {
    if (g.dots.empty()) return;
    r.left = g.low.x;
    for (const Dot& d : g.dots)
      r.rows[static_cast<std::size_t>(d.y - p.top)] |= std::uint64_t{1} << (d.x - r.left);
  };
  rows_of(glyphs.mark, p.mark);
  for (std::size_t d = 0; d < 10; ++d)
    rows_of(glyphs.digits[d], p.digits[d]);
  return p;
}

// A label's rows, from its box's left and the pieces' top, each made in a register from the
// pieces' rows shifted to their places; false when it is wider than a row word.
bool label_rows(const LabelPieces& pieces, const GlyphTable& glyphs, const char* first,
                const char* last, Dot low, Dot high, std::uint64_t* rows) {
  if (!pieces.usable || high.x - low.x >= 64) return false;
  std::array<const PieceRows*, 11> parts{&pieces.mark};
  std::array<int, 11> shifts{pieces.mark.left - low.x};
  std::size_t count = 1;
  int pen_x = 0;
  for (const char* d = first; d < last && count < parts.size(); ++d, ++count) {
    const auto digit = static_cast<std::size_t>(*d - '0');
    parts[count] = &pieces.digits[digit];
    shifts[count] = pen_x + pieces.digits[digit].left - low.x;
    pen_x += glyphs.digits[digit].end.x;
  }
  for (int i = 0; i < pieces.height; ++i) {
    std::uint64_t row = 0;
    for (std::size_t k = 0; k < count; ++k)
      row |= parts[k]->rows[static_cast<std::size_t>(i)] << shifts[k];
    rows[i] = row;
  }
  return true;
}

// A number's digits without its sign (which draws nothing), in `buffer`.
std::pair<const char*, const char*> digits_of(int number, char (&buffer)[16]) {
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, number);
  const char* first = buffer;
  if (first < r.ptr && *first == '-') ++first;
  return {first, r.ptr};
}

// The label layer: canvas dot (x, y) is bit x + kLayerMarginX of row y + kLayerMarginY.
class LabelLayer {
 public:
  LabelLayer(int width, int height)
      : stride_((width + 2 * kLayerMarginX) / 64 + 2),
        bits_(static_cast<std::size_t>(stride_ * (height + 2 * kLayerMarginY))) {}

  // A row of up to 64 dots from (x, y), within the margin.
  void add(std::uint64_t row, int x, int y) {
    const int bx = x + kLayerMarginX;
    const int shift = bx & 63;
    std::uint64_t* at =
        bits_.data() + static_cast<std::ptrdiff_t>((y + kLayerMarginY) * stride_ + (bx >> 6));
    at[0] |= row << shift;
    if (shift != 0) at[1] |= row >> (64 - shift);
  }

  // The dots inside the canvas into its cells; a word of four rows with no dot is 32 cells
  // passed over at once.
  void show(DotCanvas& canvas) const {
    // The cell bits of a row's two dots, for each of a cell's four rows.
    std::array<std::array<std::uint8_t, 4>, 4> bits{};
    for (int k = 0; k < 4; ++k)
      for (unsigned two = 0; two < 4; ++two)
        bits[static_cast<std::size_t>(k)][two] =
            static_cast<std::uint8_t>(((two & 1u) != 0 ? DotCanvas::bit(0, k) : 0) |
                                      ((two & 2u) != 0 ? DotCanvas::bit(1, k) : 0));
    const int cols = canvas.width() / 2, cell_rows = canvas.height() / 4;
    constexpr int kFirstWord = kLayerMarginX / 64, kCellsAWord = 32;
    for (int r = 0; r < cell_rows; ++r) {
      const std::uint64_t* row[4];
      for (int k = 0; k < 4; ++k)
        row[k] = bits_.data() + static_cast<std::ptrdiff_t>((r * 4 + k + kLayerMarginY) * stride_);
      for (int from = 0; from < cols; from += kCellsAWord) {
        const auto w = static_cast<std::size_t>(kFirstWord + from / kCellsAWord);
        const std::uint64_t w0 = row[0][w], w1 = row[1][w], w2 = row[2][w], w3 = row[3][w];
        if ((w0 | w1 | w2 | w3) == 0) continue;
        for (int c = from; c < std::min(cols, from + kCellsAWord); ++c) {
          const int shift = 2 * (c - from);
          const std::uint8_t pattern = bits[0][(w0 >> shift) & 3u] | bits[1][(w1 >> shift) & 3u] |
                                       bits[2][(w2 >> shift) & 3u] | bits[3][(w3 >> shift) & 3u];
          if (pattern != 0) canvas.add_cell(c, r, pattern);
        }
      }
    }
  }

 private:
  int stride_;
  std::vector<std::uint64_t> bits_;
};

}  // namespace

void label_points(PlotScene& s, const GlyphTable& glyphs) {
  PlotScene::Labels& l = s.labels;
  l = {};
  const LabelPieces pieces = label_pieces(glyphs);
  if (!pieces.usable) return;
  l.glyphs = &glyphs;
  l.height = pieces.height;
  l.digits.assign(s.index.sorted.size(), kLabelUnfit);
  l.rows.assign(s.index.sorted.size() * static_cast<std::size_t>(l.height), 0);
  for (std::size_t i = 0; i < s.index.sorted.size(); ++i) {
    char buffer[16];
    const auto [first, last] = digits_of(s.index.sorted[i].number, buffer);
    const auto n = static_cast<std::size_t>(last - first);
    if (n >= glyphs.low_within.size()) continue;
    if (label_rows(pieces, glyphs, first, last, glyphs.low_within[n], glyphs.high_within[n],
                   l.rows.data() + i * static_cast<std::size_t>(l.height)))
      l.digits[i] = static_cast<std::uint8_t>(n);
  }
}

void draw_plot(const Job& job, const View& view, DotCanvas& canvas) {
  PlotScene scene = plot_scene(job);
  label_points(scene, plot_glyph_table(job));
  draw_plot(scene, plot_glyph_table(job), view, canvas);
}

void draw_plot(const PlotScene& s, const GlyphTable& glyphs, const View& view, DotCanvas& canvas) {
  const Mapping m = mapping(view, canvas.width(), canvas.height(), 1.0);
  for (const auto& l : s.lines)
    canvas.line(m.x(l.e0), m.y(l.n0), m.x(l.e1), m.y(l.n1));
  for (const auto& a : s.arcs) {
    bool first = true;
    double px = 0, py = 0;
    along_arc(a, view.scale, [&](double e, double n) {
      if (!first) canvas.line(px, py, m.x(e), m.y(n));
      px = m.x(e);
      py = m.y(n);
      first = false;
    });
  }
  for (const auto& t : s.tics) {
    const double x = m.x(t.e), y = m.y(t.n);
    if (std::fabs(x) < 1e6 && std::fabs(y) < 1e6)
      canvas.set(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  }
  // A label stays within the box of its digit count; a point whose box misses the canvas
  // draws nothing. The widest box (an int's ten digits) bounds the points looked at.
  const std::size_t widest = glyphs.low_within.size() - 1;
  const Dot lo = glyphs.low_within[widest], hi = glyphs.high_within[widest];
  const int width = canvas.width(), height = canvas.height();
  const LabelPieces pieces = label_pieces(glyphs);
  LabelLayer layer(width, height);
  bool layered = false;
  const PlotScene::Labels& labels = s.labels;
  const bool labelled =
      labels.glyphs == &glyphs && labels.height == pieces.height &&
      labels.digits.size() == s.index.sorted.size() &&
      labels.rows.size() == labels.digits.size() * static_cast<std::size_t>(labels.height);
  // `from` is at place `place` of the index's sorted points when the labels are made (-1: not).
  const auto draw_points = [&](const PlotScene::Point* from, const PlotScene::Point* to,
                               std::ptrdiff_t place) {
    for (const PlotScene::Point* at = from; at < to; ++at) {
      const PlotScene::Point& p = *at;
      const double fx = m.x(p.e), fy = m.y(p.n);
      // The test before rounding keeps the rounding to points near the canvas.
      if (!(fx > -hi.x - 1.0 && fx < width - lo.x + 1.0 && fy > -hi.y - 1.0 &&
            fy < height - lo.y + 1.0))
        continue;
      const int px = round_near(fx), py = round_near(fy);
      if (labelled && place >= 0) {
        const auto i = static_cast<std::size_t>(place + (at - from));
        const std::uint8_t n = labels.digits[i];
        if (n != kLabelUnfit) {
          const Dot low = glyphs.low_within[n], high = glyphs.high_within[n];
          if (px + high.x < 0 || py + high.y < 0 || px + low.x >= width || py + low.y >= height)
            continue;
          const std::uint64_t* rows =
              labels.rows.data() + i * static_cast<std::size_t>(labels.height);
          for (int k = 0; k < labels.height; ++k)
            if (rows[k] != 0) layer.add(rows[k], px + low.x, py + pieces.top + k);
          layered = true;
          continue;
        }
      }
      char buffer[16];
      const auto [first, last] = digits_of(p.number, buffer);
      const auto n = static_cast<std::size_t>(last - first);
      if (n >= glyphs.low_within.size()) continue;  // no int has so many digits
      const Dot low = glyphs.low_within[n], high = glyphs.high_within[n];
      if (px + high.x < 0 || py + high.y < 0 || px + low.x >= width || py + low.y >= height)
        continue;
      std::array<std::uint64_t, kLabelRows> rows{};
      if (label_rows(pieces, glyphs, first, last, low, high, rows.data())) {
        for (int k = 0; k < pieces.height; ++k)
          if (rows[static_cast<std::size_t>(k)] != 0)
            layer.add(rows[static_cast<std::size_t>(k)], px + low.x, py + pieces.top + k);
        layered = true;
        continue;
      }
      if (canvas.inside(px + low.x, py + low.y) && canvas.inside(px + high.x, py + high.y)) {
        // All of it inside: every piece lit without a look at its own box.
        Pen pen;
        canvas.stamp(glyphs.mark.stamp, px, py);
        for (const char* d = first; d < last; ++d) {
          const GlyphPiece& g = glyphs.digits[static_cast<std::size_t>(*d - '0')];
          canvas.stamp(g.stamp, px + pen.x, py + pen.y);
          pen.x += g.end.x;
          pen.y += g.end.y;
        }
        continue;
      }
      Pen pen;
      draw_piece(glyphs.mark, px, py, canvas);
      for (const char* d = first; d < last; ++d) {
        const GlyphPiece& g = glyphs.digits[static_cast<std::size_t>(*d - '0')];
        draw_piece(g, px + pen.x, py + pen.y, canvas);
        pen.x += g.end.x;
        pen.y += g.end.y;
      }
    }
  };
  const auto finish = [&] {
    if (layered) layer.show(canvas);
  };
  const PlotScene::Index& x = s.index;
  const auto all = [&] {
    draw_points(s.points.data(), s.points.data() + s.points.size(), -1);
    finish();
  };
  if (x.sorted.size() + x.loose.size() != s.points.size() || x.cols < 1 || x.rows < 1 ||
      x.first.size() != static_cast<std::size_t>(x.cols * x.rows) + 1) {
    all();
    return;
  }
  // The buckets of the positions that can reach the canvas (a dot x is (e - min_e) / scale -
  // 0.5), with one more all round for the rounding of the edges.
  const double e_lo = m.min_e + (-hi.x - 0.5) * view.scale;
  const double e_hi = m.min_e + (width - lo.x + 1.5) * view.scale;
  const double n_lo = m.max_n - (height - lo.y + 1.5) * view.scale;
  const double n_hi = m.max_n - (-hi.y - 0.5) * view.scale;
  // A bucket outside the grid stands for the one at its edge, which holds the points beyond.
  const auto bucket = [&x](double v, double from, int count) {
    return static_cast<int>(std::clamp(std::floor((v - from) / x.side), -1.0, count + 0.0));
  };
  if (!std::isfinite(e_lo) || !std::isfinite(e_hi) || !std::isfinite(n_lo) ||
      !std::isfinite(n_hi)) {
    all();
    return;
  }
  const int c0 = std::max(0, bucket(e_lo, x.min_e, x.cols) - 1);
  const int c1 = std::min(x.cols - 1, bucket(e_hi, x.min_e, x.cols) + 1);
  const int r0 = std::max(0, bucket(n_lo, x.min_n, x.rows) - 1);
  const int r1 = std::min(x.rows - 1, bucket(n_hi, x.min_n, x.rows) + 1);
  for (int r = r0; r <= r1; ++r) {
    const auto from = static_cast<std::size_t>(x.first[static_cast<std::size_t>(r * x.cols + c0)]);
    const auto to =
        static_cast<std::size_t>(x.first[static_cast<std::size_t>(r * x.cols + c1 + 1)]);
    draw_points(x.sorted.data() + from, x.sorted.data() + to, static_cast<std::ptrdiff_t>(from));
  }
  draw_points(x.loose.data(), x.loose.data() + x.loose.size(), -1);
  finish();
}

namespace {

// SVG sizes: 8 pixels per plot dot, glyph strokes 3 pixels per unit.
constexpr double kSvgPerDot = 8.0;
constexpr double kSvgGlyphUnit = 3.0;

std::string num(double v) {
  char buf[64];
  if (!std::isfinite(v)) v = 0.0;
  v = std::clamp(v, -1e12, 1e12);
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
  std::string s(buf, r.ptr);
  if (s == "-0.00") s = "0.00";
  return s;
}

std::string xml_text(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127)
          out += c;
        else
          out += '?';
    }
  }
  return out;
}

}  // namespace

std::string plot_svg(const Job& job, const View& view) {
  const Scene s = plot_scene(job);
  const Mapping m = mapping(view, kPlotWidth, kPlotHeight, kSvgPerDot);
  const std::string w = num(kPlotWidth * kSvgPerDot), h = num(kPlotHeight * kSvgPerDot);
  const double half = kSvgPerDot / 2;  // the mapping puts dot centres at whole dots
  std::string out;
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + w + "\" height=\"" + h +
         "\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out +=
      "<title>" + xml_text(job.file_name.empty() ? "QV-SURV plot" : job.file_name) + "</title>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  out += "<g fill=\"none\" stroke=\"black\" stroke-width=\"1.5\" stroke-linecap=\"round\">\n";
  out += "<g class=\"lines\">\n";
  for (const auto& l : s.lines)
    out += "<line x1=\"" + num(m.x(l.e0) + half) + "\" y1=\"" + num(m.y(l.n0) + half) + "\" x2=\"" +
           num(m.x(l.e1) + half) + "\" y2=\"" + num(m.y(l.n1) + half) + "\"/>\n";
  for (const auto& a : s.arcs) {
    if (a.sweep <= 0) continue;
    const double t0 = radians(a.start), t1 = radians(a.start + a.sweep);
    const double r = a.radius / view.scale * kSvgPerDot;
    // North is up, so counter-clockwise on the ground is counter-clockwise on the page: sweep 0.
    out += "<path class=\"arc\" d=\"M " + num(m.x(a.ce + a.radius * std::cos(t0)) + half) + " " +
           num(m.y(a.cn + a.radius * std::sin(t0)) + half) + " A " + num(r) + " " + num(r) +
           " 0 0 0 " + num(m.x(a.ce + a.radius * std::cos(t1)) + half) + " " +
           num(m.y(a.cn + a.radius * std::sin(t1)) + half) + "\"/>\n";
  }
  out += "</g>\n<g class=\"tics\" fill=\"black\" stroke=\"none\">\n";
  for (const auto& t : s.tics)
    out += "<circle cx=\"" + num(m.x(t.e) + half) + "\" cy=\"" + num(m.y(t.n) + half) +
           "\" r=\"2\"/>\n";
  out += "</g>\n<g class=\"points\">\n";
  const GlyphSet& glyphs = plot_glyphs(job);
  const std::vector<Stroke> mark = [&] {
    std::vector<Stroke> k;
    Pen pen;
    run_glyph(glyphs.mark, pen, k);
    return k;
  }();
  const GlyphStrokes strokes(glyphs);
  std::vector<Stroke> all;
  for (const auto& p : s.points) {
    const double x = m.x(p.e) + half, y = m.y(p.n) + half;
    const auto path = [&](const std::vector<Stroke>& strokes, std::size_t from) {
      std::string d;
      for (std::size_t i = from; i < strokes.size(); ++i) {
        const Stroke& k = strokes[i];
        if (!d.empty()) d += ' ';
        d += "M " + num(x + k.x0 * kSvgGlyphUnit) + " " + num(y + k.y0 * kSvgGlyphUnit) + " L " +
             num(x + k.x1 * kSvgGlyphUnit) + " " + num(y + k.y1 * kSvgGlyphUnit);
      }
      return d;
    };
    strokes.point(p.number, all);
    const std::string id = std::to_string(p.number);
    out += "<path class=\"mark\" id=\"p" + id + "\" d=\"" + path(mark, 0) + "\"/>\n";
    out += "<path class=\"number\" d=\"" + path(all, mark.size()) + "\"/>\n";
  }
  out += "</g>\n</g>\n</svg>\n";
  return out;
}

}  // namespace qv::core
