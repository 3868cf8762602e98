#include "convert/render.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>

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
void draw_cell(cairo_t* cr, const Cell& c, Marks marks) {
  const double cx = c.x + c.width / 2, cy = c.y + c.height / 2;
  const double arm = std::min(c.width, c.height) * 0.4;
  if (marks == Marks::Strokes && (c.ch == '+' || c.ch == '*')) {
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
    cairo_stroke(cr);
    return;
  }
  // The job's character set: cairo takes UTF-8 only, and stops drawing at anything else.
  const std::string text = core::utf8_of_cp437(std::string_view(&c.ch, 1));
  cairo_set_font_size(cr, c.height * 0.8);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, text.c_str(), &te);
  // Squeezed into the pitch, sitting on the cell's baseline; as text, filling it, so that a
  // reader of the text finds the characters of a line side by side.
  double squeeze = te.x_advance > c.width && te.x_advance > 0 ? c.width / te.x_advance : 1.0;
  if (marks == Marks::Glyphs && te.x_advance > 0) squeeze = c.width / te.x_advance;
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y + c.height * 0.8);
  cairo_scale(cr, squeeze, 1.0);
  cairo_move_to(cr, 0, 0);
  cairo_show_text(cr, text.c_str());
  cairo_restore(cr);
}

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
  for (const Cell& c : paper.cells)
    draw_cell(cr, c, marks);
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
  if (std::string error = read_whole_file(prn, bytes); !error.empty()) return error;
  const PngResult r = png_of(bytes, options);
  if (!r.error.empty()) return prn + ": " + r.error;
  return write_output(png, r.bytes, files);
}

}  // namespace qv::convert
