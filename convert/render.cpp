#include "convert/render.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "convert/output_file.hpp"
#include "core/screen.hpp"

namespace qv::convert {

namespace {

// The largest side a cairo image surface takes.
constexpr int kMaxPixels = 32767;

std::uint32_t crc32(std::string_view bytes) {
  static constexpr std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (unsigned char b : bytes)
    c = table[(c ^ b) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void put32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    s += static_cast<char>((v >> shift) & 0xff);
}

// A pHYs chunk for `dpi` (pixels per metre, the unit being the metre).
std::string phys_chunk(int dpi) {
  const auto per_metre = static_cast<std::uint32_t>(std::lround(dpi / 0.0254));
  std::string body = "pHYs";
  put32(body, per_metre);
  put32(body, per_metre);
  body += '\x01';
  std::string chunk;
  put32(chunk, 9);
  chunk += body;
  put32(chunk, crc32(body));
  return chunk;
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// A character's mark. "+" and "*" are drawn as strokes through the cell's centre, so that a
// plot's marks stand exactly where the head put them whatever fonts the system has.
void add_strokes(cairo_t* cr, const Cell& c) {
  const double cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  const double arm = std::min(c.width, c.height) * 0.4;
  cairo_move_to(cr, cx - arm, cy);
  cairo_line_to(cr, cx + arm, cy);
  cairo_move_to(cr, cx, cy - arm);
  cairo_line_to(cr, cx, cy + arm);
  if (c.ch == '*') {
    const double d = arm * 0.7;
    cairo_move_to(cr, cx - d, cy - d);
    cairo_line_to(cr, cx + d, cy + d);
    cairo_move_to(cr, cx - d, cy + d);
    cairo_line_to(cr, cx + d, cy - d);
  }
}

// The characters of one pitch (cell width and height): the font measured once for each character
// of the job's set, and a scaled font for each squeeze they need, set up once.
class Pitch {
 public:
  struct Letter {
    std::string utf8;  // cairo takes UTF-8 only, and stops drawing at anything else
    std::vector<cairo_glyph_t> glyphs;       // from the cell's baseline at its left edge, in inches
    int font = 0;                            // the index of its squeezed font
    double ink_left = 0.0, ink_right = 0.0;  // across, from the cell's left edge, inches
  };

  Pitch(cairo_t* cr, double width, double height, Marks marks)
      : cr_(cr), width_(width), height_(height), marks_(marks) {
    cairo_set_font_size(cr, height * 0.8);
    plain_ = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
  }
  ~Pitch() {
    for (cairo_scaled_font_t* f : fonts_)
      cairo_scaled_font_destroy(f);
    cairo_scaled_font_destroy(plain_);
  }
  Pitch(const Pitch&) = delete;
  Pitch& operator=(const Pitch&) = delete;

  const Letter& letter(char ch) {
    std::optional<Letter>& l = letters_[static_cast<unsigned char>(ch)];
    if (!l) l = measure(ch);
    return *l;
  }
  cairo_scaled_font_t* font(int i) const { return fonts_[static_cast<std::size_t>(i)]; }
  double width() const { return width_; }
  double height() const { return height_; }

 private:
  Letter measure(char ch) {
    Letter l;
    l.utf8 = core::utf8_of_cp437(std::string_view(&ch, 1));
    cairo_text_extents_t te;
    cairo_scaled_font_text_extents(plain_, l.utf8.c_str(), &te);
    // Squeezed into the pitch, sitting on the cell's baseline; as text, filling it, so that a
    // reader of the text finds the characters of a line side by side.
    double squeeze = te.x_advance > width_ && te.x_advance > 0 ? width_ / te.x_advance : 1.0;
    if (marks_ == Marks::Glyphs && te.x_advance > 0) squeeze = width_ / te.x_advance;
    l.font = font_for(squeeze);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font(l.font), 0, 0, l.utf8.data(),
                                         static_cast<int>(l.utf8.size()), &glyphs, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS) {
      l.glyphs.assign(glyphs, glyphs + count);
      cairo_glyph_free(glyphs);
    }
    if (!l.glyphs.empty()) {
      cairo_text_extents_t ink;
      cairo_scaled_font_glyph_extents(font(l.font), l.glyphs.data(),
                                      static_cast<int>(l.glyphs.size()), &ink);
      l.ink_left = ink.x_bearing;
      l.ink_right = ink.x_bearing + ink.width;
    }
    return l;
  }
  int font_for(double squeeze) {
    for (std::size_t i = 0; i < squeezes_.size(); ++i)
      if (squeezes_[i] == squeeze) return static_cast<int>(i);
    const double size = height_ * 0.8;
    cairo_save(cr_);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, size * squeeze, size);
    cairo_set_font_matrix(cr_, &m);
    fonts_.push_back(cairo_scaled_font_reference(cairo_get_scaled_font(cr_)));
    cairo_restore(cr_);
    squeezes_.push_back(squeeze);
    return static_cast<int>(fonts_.size() - 1);
  }

  cairo_t* cr_;
  double width_, height_;
  Marks marks_;
  cairo_scaled_font_t* plain_;
  std::vector<cairo_scaled_font_t*> fonts_;
  std::vector<double> squeezes_;
  std::array<std::optional<Letter>, 256> letters_;
};

// What one call draws of a line: glyphs of one pitch and squeezed font, shown with their text,
// or marks of one kind stroked as one path. No two of its marks reach the same pixel, so that
// cairo lays each on the paper as it would alone.
struct Run {
  static constexpr int kPlus = -1, kStar = -2;  // `font` of the stroked marks
  int pitch = 0, font = 0;
  std::vector<cairo_glyph_t> glyphs;
  std::string utf8;
  std::vector<cairo_text_cluster_t> clusters;
  std::vector<const Cell*> marks;
  void clear() {
    glyphs.clear();
    utf8.clear();
    clusters.clear();
    marks.clear();
  }
};

// The runs of one line, in the order they are drawn. On an image, a mark goes into the first run
// of its kind after every run holding a mark whose ink may touch a pixel column of its own:
// where marks overlap, they are laid down in the order the head printed them, as one by one. A
// vector surface (a PDF) keeps the shapes as they are, so there a line needs one run a kind.
class Line {
 public:
  Line(cairo_t* cr, double width) {
    if (cairo_surface_get_type(cairo_get_target(cr)) != CAIRO_SURFACE_TYPE_IMAGE) return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    per_inch_ = m.xx;
    origin_ = m.x0;
    columns_.assign(static_cast<std::size_t>(std::max(0.0, std::ceil(width * m.xx))) + 2, -1);
  }
  bool empty() const { return open_ == 0; }
  // The run for a mark of `pitch` and `font` whose ink spans `left` to `right` inches across.
  Run& run_for(int pitch, int font, double left, double right) {
    const std::size_t from = columns_.empty() ? 0 : column(left, -1);
    const std::size_t to = columns_.empty() ? 0 : column(right, 2);
    int after = -1;
    for (std::size_t c = from; c < to; ++c)
      after = std::max(after, columns_[c]);
    int i = after + 1;
    while (i < open_ && (runs_[static_cast<std::size_t>(i)].pitch != pitch ||
                         runs_[static_cast<std::size_t>(i)].font != font))
      ++i;
    if (i == open_) {
      if (static_cast<std::size_t>(open_) == runs_.size()) runs_.emplace_back();
      Run& r = runs_[static_cast<std::size_t>(open_++)];
      r.clear();
      r.pitch = pitch;
      r.font = font;
    }
    for (std::size_t c = from; c < to; ++c)
      columns_[c] = i;
    touched_from_ = std::min(touched_from_, from);
    touched_to_ = std::max(touched_to_, to);
    return runs_[static_cast<std::size_t>(i)];
  }
  // Calls draw(run) for each run in order and starts the next line.
  template <typename Draw>
  void flush(Draw draw) {
    for (int i = 0; i < open_; ++i)
      draw(runs_[static_cast<std::size_t>(i)]);
    open_ = 0;
    if (touched_from_ < touched_to_)
      std::fill(columns_.begin() + static_cast<std::ptrdiff_t>(touched_from_),
                columns_.begin() + static_cast<std::ptrdiff_t>(touched_to_), -1);
    touched_from_ = columns_.size();
    touched_to_ = 0;
  }

 private:
  // The pixel column of `x` inches, widened by `pad` columns for the ink's soft edge.
  std::size_t column(double x, int pad) const {
    const double c = std::floor(x * per_inch_ + origin_) + pad;
    return static_cast<std::size_t>(std::clamp(c, 0.0, static_cast<double>(columns_.size())));
  }
  double per_inch_ = 1.0, origin_ = 0.0;
  std::vector<int> columns_;  // the last run whose ink may reach each pixel column
  std::vector<Run> runs_;
  int open_ = 0;
  std::size_t touched_from_ = SIZE_MAX, touched_to_ = 0;
};

}  // namespace

double paper_width(const Paper& paper) {
  return std::max(8.5, std::ceil(paper.width * 2.0) / 2.0);
}

double paper_height(const Paper& paper) {
  return std::max(1.0, std::ceil(paper.height / kFormInches - 1e-9)) * kFormInches;
}

void draw(cairo_t* cr, const Paper& paper, Marks marks) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, paper_width(paper), paper_height(paper));
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0 / 72.0);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  std::vector<std::unique_ptr<Pitch>> pitches;
  const auto pitch_of = [&](const Cell& c) {
    for (std::size_t i = 0; i < pitches.size(); ++i)
      if (pitches[i]->width() == c.width && pitches[i]->height() == c.height)
        return static_cast<int>(i);
    pitches.push_back(std::make_unique<Pitch>(cr, c.width, c.height, marks));
    return static_cast<int>(pitches.size() - 1);
  };
  const auto show = [&](const Run& r) {
    if (r.font < 0) {
      for (const Cell* c : r.marks)
        add_strokes(cr, *c);
      cairo_stroke(cr);
      return;
    }
    cairo_set_scaled_font(cr, pitches[static_cast<std::size_t>(r.pitch)]->font(r.font));
    cairo_show_text_glyphs(cr, r.utf8.data(), static_cast<int>(r.utf8.size()), r.glyphs.data(),
                           static_cast<int>(r.glyphs.size()), r.clusters.data(),
                           static_cast<int>(r.clusters.size()), cairo_text_cluster_flags_t{});
  };
  // The text a line at a time, a call for each pitch and squeeze on it, not one a character.
  Line line(cr, paper_width(paper));
  double line_y = 0.0;
  for (const Cell& c : paper.cells) {
    if (!line.empty() && c.y != line_y) line.flush(show);
    line_y = c.y;
    if (marks == Marks::Strokes && (c.ch == '+' || c.ch == '*')) {
      // A stroke's square end reaches half the line's width beyond the arm.
      const double reach = std::min(c.width, c.height) * 0.4 + 1.0 / 72.0;
      const double centre = c.x + c.width / 2;
      line.run_for(-1, c.ch == '+' ? Run::kPlus : Run::kStar, centre - reach, centre + reach)
          .marks.push_back(&c);
      continue;
    }
    const int p = pitch_of(c);
    const Pitch::Letter& l = pitches[static_cast<std::size_t>(p)]->letter(c.ch);
    if (l.glyphs.empty()) continue;
    Run& r = line.run_for(p, l.font, c.x + l.ink_left, c.x + l.ink_right);
    const double baseline = c.y + c.height * 0.8;
    for (cairo_glyph_t g : l.glyphs) {
      g.x += c.x;
      g.y += baseline;
      r.glyphs.push_back(g);
    }
    r.utf8 += l.utf8;
    r.clusters.push_back({static_cast<int>(l.utf8.size()), static_cast<int>(l.glyphs.size())});
  }
  line.flush(show);
  for (const Dot& d : paper.dots) {
    cairo_arc(cr, d.x, d.y, paper.dot_size / 2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

PngResult png_of(std::string_view printer_bytes, const ImageOptions& options) {
  PngResult r;
  const Paper paper = lay_out_paper(printer_bytes, options.model);
  const double w = std::ceil(paper_width(paper) * options.dpi);
  const double h = std::ceil(paper_height(paper) * options.dpi);
  if (w > kMaxPixels || h > kMaxPixels) {
    r.error = "the image would be " + std::to_string(static_cast<long>(w)) + " x " +
              std::to_string(static_cast<long>(h)) + " pixels, more than " +
              std::to_string(kMaxPixels) + " a side: take a smaller --dpi";
    return r;
  }
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w), static_cast<int>(h)),
      &cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    r.error = cairo_status_to_string(cairo_surface_status(surface.get()));
    return r;
  }
  {
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          &cairo_destroy);
    cairo_scale(cr.get(), options.dpi, options.dpi);
    draw(cr.get(), paper);
  }
  std::string png;
  const cairo_status_t st = cairo_surface_write_to_png_stream(surface.get(), append, &png);
  if (st != CAIRO_STATUS_SUCCESS) {
    r.error = cairo_status_to_string(st);
    return r;
  }
  // The resolution goes right after the header chunk (8 bytes of signature, IHDR 25).
  constexpr std::size_t kAfterHeader = 8 + 25;
  if (png.size() < kAfterHeader) {
    r.error = "cairo made no PNG";
    return r;
  }
  r.bytes = png.substr(0, kAfterHeader) + phys_chunk(options.dpi) + png.substr(kAfterHeader);
  return r;
}

std::string convert_file(const std::string& prn, const std::string& png,
                         const ImageOptions& options, core::FileSystem& files) {
  std::string bytes;
  if (files.same_file(prn, png)) return "cannot write " + png + ": it is the printer file itself";
  if (std::string error = read_whole_file(prn, bytes, files); !error.empty()) return error;
  const PngResult r = png_of(bytes, options);
  if (!r.error.empty()) return prn + ": " + r.error;
  return write_output(png, r.bytes, files);
}

}  // namespace qv::convert
