#include "core/glyphs.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace qv::core {

namespace {

constexpr GlyphSet kNormal{
    "u1 l1 d2 r1 u1 nr2 nl3",
    {
        "br5 u1 e1 r2 f1 d2 g1 l2 h1 u1 br3",
        "br6 u2 nl1 d4 nl1 nr1 u2",
        "br5 bu1 e1 r2 f1 g3 nl1 r3 bu2 bl2",
        "br5 bu1 e1 r2 f1 g1 f1 g1 l2 h1 br3 bu1",
        "br8 bd1 l4 e3 d4 bu2",
        "br5 u2 nr3 d2 r3 f1 g1 l3 br3 bu2",
        "br5 ne2 d1 f1 r2 e1 h1 l2 r1",
        "br5 bu2 r3 d1 g2 d1 bu2 br1",
        "br5 h1 e1 r2 f1 g1 f1 g1 l2 h1 e1 r1",
        "br8 l2 h1 e1 r2 f1 d1 g2 bu2 br1",
    },
};

constexpr GlyphSet kTall{
    "nu2 nd2 nr2 nl2",
    {
        "br5 u2 e1 r2 f1 d3 g1 l2 h1 u1 br3",
        "br6 u3 nl1 d5 nl1 nr1 u2",
        "br5 bu2 e1 r2 f1 g4 r4 bu2 bl2",
        "br5 bu2 e1 r2 f1 g1 f1 d1 g1 l2 h1 br3 bu1",
        "br8 l4 e3 d5 bu2",
        "br5 bu1 u2 nr3 d2 r3 f1 d1 g1 l3 br3 bu2",
        "br5 bu1 ne2 d2 f1 r2 e1 u1 h1 l2 r1 bd1",
        "br5 bu3 r3 d1 g2 d2 bu2 br1",
        "br5 bu1 h1 e1 r2 f1 g1 f1 d1 g1 l2 h1 u1 e1 r1 bd1",
        "br8 l2 h1 u1 e1 r2 f1 d2 g2 bu2 br1",
    },
};

bool direction(char c, int& dx, int& dy) {
  switch (c) {
    case 'u':
      dx = 0, dy = -1;
      return true;
    case 'd':
      dx = 0, dy = 1;
      return true;
    case 'l':
      dx = -1, dy = 0;
      return true;
    case 'r':
      dx = 1, dy = 0;
      return true;
    case 'e':
      dx = 1, dy = -1;
      return true;
    case 'f':
      dx = 1, dy = 1;
      return true;
    case 'g':
      dx = -1, dy = 1;
      return true;
    case 'h':
      dx = -1, dy = -1;
      return true;
    default:
      return false;
  }
}

}  // namespace

const GlyphSet& normal_glyphs() {
  return kNormal;
}
const GlyphSet& tall_glyphs() {
  return kTall;
}

void run_glyph(std::string_view program, Pen& pen, std::vector<Stroke>& out) {
  bool blind = false;      // "b": move only
  bool come_back = false;  // "n": draw, then return
  std::size_t i = 0;
  while (i < program.size()) {
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(program[i++])));
    if (c == 'b') {
      blind = true;
      continue;
    }
    if (c == 'n') {
      come_back = true;
      continue;
    }
    int dx = 0, dy = 0;
    if (!direction(c, dx, dy)) continue;
    int count = 0;
    bool any = false;
    // Glyph counts are one digit; more would only draw off the plot, so they are capped.
    while (i < program.size() && std::isdigit(static_cast<unsigned char>(program[i])) != 0) {
      if (count < 1000) count = count * 10 + (program[i] - '0');
      any = true;
      ++i;
    }
    if (!any) count = 1;
    const Pen to{pen.x + dx * count, pen.y + dy * count};
    if (!blind) out.push_back({pen.x, pen.y, to.x, to.y});
    if (!come_back) pen = to;
    blind = come_back = false;
  }
}

std::vector<Stroke> point_glyph(const GlyphSet& set, int point) {
  std::vector<Stroke> out;
  Pen pen;
  run_glyph(set.mark, pen, out);
  pen = Pen{};
  for (char d : std::to_string(point))
    if (d >= '0' && d <= '9') run_glyph(set.digits[static_cast<std::size_t>(d - '0')], pen, out);
  return out;
}

namespace {

GlyphPiece piece_of(std::string_view program) {
  GlyphPiece g;
  run_glyph(program, g.end, g.strokes);
  for (const Stroke& k : g.strokes) {
    // Glyph strokes run level, upright or at 45 degrees: one dot per step.
    const int steps = std::max(std::abs(k.x1 - k.x0), std::abs(k.y1 - k.y0));
    const int sx = steps == 0 ? 0 : (k.x1 - k.x0) / steps,
              sy = steps == 0 ? 0 : (k.y1 - k.y0) / steps;
    for (int i = 0; i <= steps; ++i) {
      const Dot d{k.x0 + i * sx, k.y0 + i * sy};
      const bool seen = std::any_of(g.dots.begin(), g.dots.end(),
                                    [&d](const Dot& o) { return o.x == d.x && o.y == d.y; });
      if (!seen) {
        g.dots.push_back(d);
        g.stamp.add(d.x, d.y);
      }
    }
  }
  if (!g.dots.empty()) {
    g.low = g.high = g.dots.front();
    for (const Dot& d : g.dots) {
      g.low = {std::min(g.low.x, d.x), std::min(g.low.y, d.y)};
      g.high = {std::max(g.high.x, d.x), std::max(g.high.y, d.y)};
    }
  }
  return g;
}

}  // namespace

GlyphTable glyph_table(const GlyphSet& set) {
  GlyphTable t;
  t.mark = piece_of(set.mark);
  for (std::size_t d = 0; d < t.digits.size(); ++d)
    t.digits[d] = piece_of(set.digits[d]);
  // After k digits the pen has moved between k times the least and k times the most a digit
  // moves it; a digit's dots lie within the box of all digits' boxes from there.
  Dot least{t.digits[0].end.x, t.digits[0].end.y};
  Dot most = least;
  bool inked = false;
  Dot low, high;
  for (const GlyphPiece& g : t.digits) {
    least = {std::min(least.x, g.end.x), std::min(least.y, g.end.y)};
    most = {std::max(most.x, g.end.x), std::max(most.y, g.end.y)};
    if (g.dots.empty()) continue;
    low = inked ? Dot{std::min(low.x, g.low.x), std::min(low.y, g.low.y)} : g.low;
    high = inked ? Dot{std::max(high.x, g.high.x), std::max(high.y, g.high.y)} : g.high;
    inked = true;
  }
  for (std::size_t n = 0; n < t.low_within.size(); ++n) {
    Dot lo = t.mark.low, hi = t.mark.high;
    bool any = !t.mark.dots.empty();
    for (int k = 0; inked && k < static_cast<int>(n); ++k) {
      const Dot a{k * least.x + low.x, k * least.y + low.y};
      const Dot b{k * most.x + high.x, k * most.y + high.y};
      lo = any ? Dot{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
      hi = any ? Dot{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
      any = true;
    }
    t.low_within[n] = lo;
    t.high_within[n] = hi;
  }
  return t;
}

GlyphStrokes::GlyphStrokes(const GlyphSet& set) {
  Pen pen;
  run_glyph(set.mark, pen, mark_);
  for (std::size_t d = 0; d < 10; ++d)
    run_glyph(set.digits[d], advance_[d], digits_[d]);
}

void GlyphStrokes::point(int point, std::vector<Stroke>& out) const {
  out.clear();
  each(point, [&](const Stroke& k) { out.push_back(k); });
}

}  // namespace qv::core
