// A full job's printer plot made a PDF (--print-pdf), beside its floor: the same paper laid out
// and paged the same way, its text shown by cairo a line and a pitch at a time, each run one
// string from its first cell, in a font set up once for each pitch. Counter "cells": the
// characters on the paper.
#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/full_job.hpp"
#include "convert/pdf.hpp"
#include "convert/render.hpp"
#include "core/screen.hpp"
#include "topo/printer_plot.hpp"

namespace {

using namespace qv;

// The printer file the plot dialogue writes for 9,999 points, 2,000 tics, 100 feet to the inch.
const std::string& plot_file() {
  static const std::string bytes = [] {
    const core::Job job = bench::scattered_job(9999);
    const topo::PlotLabels labels{true, true, false, false};
    const topo::PlotSettings settings{topo::usable_width(13.5, labels), 100, 60, labels};
    std::vector<topo::Mark> marks(static_cast<std::size_t>(job.maxpt) + 1);
    topo::select_range(job, 1, job.maxpt, marks);
    return topo::plot_bytes(job, topo::lay_out(job, marks, settings), settings);
  }();
  return bytes;
}

cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// The floor's drawing of one form: each line's cells of one pitch as one string.
void show_runs(cairo_t* cr, const convert::Paper& page) {
  struct Font {
    double width, height;
    cairo_scaled_font_t* font;
  };
  std::vector<Font> fonts;
  const auto font_of = [&](const convert::Cell& c) {
    for (const Font& f : fonts)
      if (f.width == c.width && f.height == c.height) return f.font;
    cairo_set_font_size(cr, c.height * 0.8);
    fonts.push_back({c.width, c.height, cairo_scaled_font_reference(cairo_get_scaled_font(cr))});
    return fonts.back().font;
  };
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  std::string text;
  for (std::size_t i = 0; i < page.cells.size();) {
    const convert::Cell& first = page.cells[i];
    text.clear();
    std::size_t j = i;
    for (; j < page.cells.size() && page.cells[j].y == first.y &&
           page.cells[j].width == first.width && page.cells[j].height == first.height;
         ++j)
      core::append_utf8(text, core::cp437_to_unicode(static_cast<std::uint8_t>(page.cells[j].ch)));
    cairo_set_scaled_font(cr, font_of(first));
    cairo_move_to(cr, first.x, first.y + first.height * 0.8);
    cairo_show_text(cr, text.c_str());
    i = j;
  }
  for (const Font& f : fonts)
    cairo_scaled_font_destroy(f.font);
}

std::string floor_pdf(const std::string& bytes) {
  const convert::Paper paper = convert::lay_out_paper(bytes);
  const int forms = static_cast<int>(std::lround(convert::paper_height(paper) / 11.0));
  std::string pdf;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(append, &pdf, convert::paper_width(paper) * 72, 11 * 72);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, 72, 72);
  for (int form = 0; form < forms; ++form) {
    show_runs(cr, convert::form_of(paper, form));
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
  return pdf;
}

void BM_PrintPdf(benchmark::State& state) {
  const std::string& bytes = plot_file();
  for (auto _ : state) {
    const convert::PdfResult r = convert::pdf_of(bytes);
    benchmark::DoNotOptimize(r.bytes.data());
  }
  state.counters["cells"] = static_cast<double>(convert::lay_out_paper(bytes).cells.size());
}
BENCHMARK(BM_PrintPdf)->Unit(benchmark::kMillisecond);

void BM_PrintPdf_Floor(benchmark::State& state) {
  const std::string& bytes = plot_file();
  for (auto _ : state) {
    const std::string pdf = floor_pdf(bytes);
    benchmark::DoNotOptimize(pdf.data());
  }
}
BENCHMARK(BM_PrintPdf_Floor)->Unit(benchmark::kMillisecond);

}  // namespace
