// Printer output drawn with cairo: a PNG of what the paper would show, white paper, black ink.
// draw() works on any cairo surface, so a PDF of the same paper draws through it too.
#pragma once

#include <string>
#include <string_view>

#include <cairo.h>

#include "convert/escp.hpp"

#include "core/files.hpp"

namespace qv::convert {

struct ImageOptions {
  int dpi = 180;
  PrinterModel model;
};

// The paper's size in inches: the forms anything is printed on (one at least), as wide as the
// widest line, at least 8.5 inches.
double paper_width(const Paper& paper);
double paper_height(const Paper& paper);

// How "+" and "*" are drawn: as strokes through the cell's centre, so that a plot's marks stand
// exactly where the head put them whatever fonts the system has, or as glyphs like every other
// character, so that they are text (a PDF).
enum class Marks { Strokes, Glyphs };

// Draws the paper onto `cr`, whose user space is one unit per inch from the top left.
void draw(cairo_t* cr, const Paper& paper, Marks marks = Marks::Strokes);

struct PngResult {
  std::string bytes;  // the PNG file, with its resolution in pHYs
  std::string error;  // empty when made
};

// The PNG of a printer file's bytes.
PngResult png_of(std::string_view printer_bytes, const ImageOptions& options);

// Reads `prn`, writes the PNG to `png` as a save writes a file (a failure leaves the old file
// and nothing else behind); the error, or empty. The folder of `png` must be there.
std::string convert_file(const std::string& prn, const std::string& png,
                         const ImageOptions& options, core::FileSystem& files);

}  // namespace qv::convert
