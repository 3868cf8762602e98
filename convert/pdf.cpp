#include "convert/pdf.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <cairo-pdf.h>
#include <cairo.h>

#include "convert/output_file.hpp"
#include "convert/render.hpp"

namespace qv::convert {
namespace {

constexpr double kPointsPerInch = 72.0;

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

constexpr double kSame = 1e-9;  // inches: positions this close are the same

// Where the lines of text start that start above `end` and end below it, highest first; a line
// is the cells that start at one height, superscript ones included.
std::vector<double> lines_across(const Paper& paper, double end) {
  std::vector<double> tops;
  for (const Cell& c : paper.cells)
    if (c.y < end - kSame && c.y + c.height > end + kSame) tops.push_back(c.y);
  std::sort(tops.begin(), tops.end());
  tops.erase(
      std::unique(tops.begin(), tops.end(), [](double a, double b) { return b - a <= kSame; }),
      tops.end());
  return tops;
}

bool starts_at(const std::vector<double>& tops, double y) {
  return std::any_of(tops.begin(), tops.end(), [y](double t) { return std::fabs(t - y) <= kSame; });
}

}  // namespace

Paper form_of(const Paper& paper, int form) {
  const double top = form * kFormInches, bottom = top + kFormInches;
  Paper page;
  page.dot_size = paper.dot_size;
  page.width = paper.width;
  // A line of text that the end of a form would cut (after a plot's rows, at a spacing of their
  // own) is drawn whole at the top of the next page, the lines crossing with it kept apart as
  // they stand: no page cuts it, and a page that only it reached is not left blank.
  const std::vector<double> carried = form > 0 ? lines_across(paper, top) : std::vector<double>{};
  const std::vector<double> passing = lines_across(paper, bottom);
  for (Cell c : paper.cells) {
    if (starts_at(carried, c.y)) {
      c.y -= carried.front();
    } else if (c.y >= top - kSame && c.y < bottom - kSame && !starts_at(passing, c.y)) {
      c.y -= top;
    } else {
      continue;
    }
    page.cells.push_back(c);
    page.height = std::max(page.height, c.y + c.height);
  }
  for (Dot d : paper.dots) {
    if (d.y < top - kSame || d.y >= bottom - kSame) continue;
    d.y -= top;
    page.dots.push_back(d);
    page.height = std::max(page.height, d.y + paper.dot_size / 2);
  }
  page.height = std::min(page.height, kFormInches);
  return page;
}

PdfResult pdf_of(std::string_view printer_bytes, const PrinterModel& model) {
  PdfResult r;
  const Paper paper = lay_out_paper(printer_bytes, model);
  const double width = paper_width(paper);
  const int forms = static_cast<int>(std::lround(paper_height(paper) / kFormInches));
  std::string pdf;
  {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_pdf_surface_create_for_stream(append, &pdf, width * kPointsPerInch,
                                            kFormInches * kPointsPerInch),
        &cairo_surface_destroy);
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "QV-SURV");
    // A date cairo cannot read leaves the date out: the same printer file makes the same PDF.
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, "none");
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                          &cairo_destroy);
    cairo_scale(cr.get(), kPointsPerInch, kPointsPerInch);
    for (int form = 0; form < forms; ++form) {
      draw(cr.get(), form_of(paper, form), Marks::Glyphs);
      cairo_show_page(cr.get());
    }
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      r.error = cairo_status_to_string(cairo_status(cr.get()));
      return r;
    }
    cairo_surface_finish(surface.get());
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
      r.error = cairo_status_to_string(cairo_surface_status(surface.get()));
      return r;
    }
  }
  r.bytes = std::move(pdf);
  r.pages = forms;
  return r;
}

std::string convert_pdf_file(const std::string& prn, const std::string& pdf,
                             const PrinterModel& model, core::FileSystem& files) {
  std::string bytes;
  if (files.same_file(prn, pdf)) return "cannot write " + pdf + ": it is the printer file itself";
  if (std::string error = read_whole_file(prn, bytes, files); !error.empty()) return error;
  const PdfResult r = pdf_of(bytes, model);
  if (!r.error.empty()) return prn + ": " + r.error;
  return write_output(pdf, r.bytes, files);
}

}  // namespace qv::convert
