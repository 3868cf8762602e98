// Printer files drawn as paper: where the head puts each mark, and the PNG read back.
#include "convert/render.hpp"
#include "temp_folder.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversions.hpp"
#include "app/run.hpp"
#include "core/screen.hpp"
#include "topo/printer_plot.hpp"

namespace qv::convert {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

struct Where {
  const char* name;
  std::string bytes;
  int pins;
  double x, y;  // the last cell's top left, inches
  double width;
};

TEST(PaperLayout, TheHeadMovesAsThePrinterDoes) {
  const Where cases[] = {
      {"first byte at the top left", "A", 24, 0.0, 0.0, 0.1},
      {"pica cells", "AB", 24, 0.1, 0.0, 0.1},
      {"LF 1/6 inch at start, CR to the margin", "AB\r\nC", 24, 0.0, 1.0 / 6, 0.1},
      {"LF alone keeps the column", "A\nB", 24, 0.1, 1.0 / 6, 0.1},
      {"ESC 3 n is n/180 inch",
       "\x1b"
       "3\x24\n\rA",
       24, 0.0, 36.0 / 180, 0.1},
      {"ESC 3 n is n/216 inch on 9 pins",
       "\x1b"
       "3\x24\n\rA",
       9, 0.0, 36.0 / 216, 0.1},
      {"ESC 3 0 overprints",
       "\x1b"
       "3"s +
           '\0' + "\r\nA",
       24, 0.0, 0.0, 0.1},
      {"ESC 2 back to 1/6",
       "\x1b"
       "3\x01\x1b"
       "2\n\rA",
       24, 0.0, 1.0 / 6, 0.1},
      {"FF to the next form", "A\n\n\fB", 24, 0.0, 11.0, 0.1},
      {"FF twice", "\f\fB", 24, 0.0, 22.0, 0.1},
      {"ESC K columns of 1/60 inch", "\x1bK\x1e"s + '\0' + std::string(30, '\0') + "+", 24, 0.5,
       0.0, 0.1},
      {"ESC K high byte", "\x1bK\x00\x01"s + std::string(256, '\0') + "+", 24, 256.0 / 60, 0.0,
       0.1},
      {"condensed elite labels", "+\x0f\x1bMAB", 24, 0.1 + 1.0 / 20, 0.0, 1.0 / 20},
      {"back to pica", "\x0f\x1bMA\x12\x1bP\x1bTB", 24, 1.0 / 20, 0.0, 0.1},
      {"elite", "\x1bMAB", 24, 1.0 / 12, 0.0, 1.0 / 12},
      {"unknown codes skipped, with their parameter", "\x07\x1bx\x01\x1b~A", 24, 0.0, 0.0, 0.1},
  };
  for (const Where& c : cases) {
    const Paper paper = lay_out_paper(c.bytes, {c.pins});
    ASSERT_FALSE(paper.cells.empty()) << c.name;
    const Cell& last = paper.cells.back();
    EXPECT_NEAR(last.x, c.x, 1e-9) << c.name;
    EXPECT_NEAR(last.y, c.y, 1e-9) << c.name;
    EXPECT_NEAR(last.width, c.width, 1e-9) << c.name;
    EXPECT_NEAR(last.height, 1.0 / 6, 1e-9) << c.name;
  }
  // Superscript: the upper half of the cell.
  const Paper tiny = lay_out_paper("\x1bS"s + '\0' + "A");
  ASSERT_EQ(tiny.cells.size(), 1u);
  EXPECT_NEAR(tiny.cells[0].height, 1.0 / 12, 1e-9);
  // Graphics dots: the top bit on top, 1/60 inch apart down the column (1/72 on 9 pins).
  const Paper dots = lay_out_paper("\x1bK\x02"s + '\0' + "\x80\x01");
  ASSERT_EQ(dots.dots.size(), 2u);
  EXPECT_NEAR(dots.dots[0].x, 0.5 / 60, 1e-9);
  EXPECT_NEAR(dots.dots[0].y, 0.5 / 60, 1e-9);
  EXPECT_NEAR(dots.dots[1].x, 1.5 / 60, 1e-9);
  EXPECT_NEAR(dots.dots[1].y, 7.5 / 60, 1e-9);
  EXPECT_NEAR(lay_out_paper("\x1bK\x01"s + '\0' + "\x01", {9}).dots[0].y, 7.5 / 72, 1e-9);
}

TEST(PaperLayout, PaperSize) {
  EXPECT_DOUBLE_EQ(paper_width(lay_out_paper("")), 8.5);
  EXPECT_DOUBLE_EQ(paper_height(lay_out_paper("")), 11.0);
  EXPECT_DOUBLE_EQ(paper_height(lay_out_paper("A\f")), 11.0);  // nothing on the second form
  EXPECT_DOUBLE_EQ(paper_height(lay_out_paper("A\fB")), 22.0);
  // A plot row 10 inches across (600 columns) and a label: 10.5 inches wide.
  EXPECT_DOUBLE_EQ(paper_width(lay_out_paper("\x1bK\x58\x02"s + std::string(600, '\0') + "+")),
                   10.5);
}

// The PNG's pixels read back with cairo.
class Image {
 public:
  explicit Image(const std::string& png) : png_(png) {
    surface_ = cairo_image_surface_create_from_png_stream(&Image::read, this);
  }
  ~Image() { cairo_surface_destroy(surface_); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_); }
  int height() const { return cairo_image_surface_get_height(surface_); }
  // Ink at pixel (x, y): darker than mid grey.
  bool ink(int x, int y) const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const auto px = *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4);
    return (px & 0xff) < 128;
  }

 private:
  static cairo_status_t read(void* closure, unsigned char* data, unsigned int length) {
    Image* self = static_cast<Image*>(closure);
    if (self->at_ + length > self->png_.size()) return CAIRO_STATUS_READ_ERROR;
    std::copy_n(self->png_.data() + self->at_, length, data);
    self->at_ += length;
    return CAIRO_STATUS_SUCCESS;
  }
  std::string png_;
  std::size_t at_ = 0;
  cairo_surface_t* surface_ = nullptr;
};

// A "+" one inch in with line spacing zero, so its line end keeps the paper where it is; a row of
// graphics dots half an inch below (ESC 3 90); a "*" on the second form.
const std::string kPlot =
    "\x1b"
    "3"s +
    '\0' + "\x1bK\x3c"s + '\0' + std::string(60, '\0') +
    "+\r\n\x1b"
    "3\x5a\n\x1bK\x02"s +
    '\0' + "\x80\x01\r\f*\r\n";

TEST(PlotPng, MarksStandWhereTheHeadPutThem) {
  const PngResult r = png_of(kPlot, {});
  ASSERT_EQ(r.error, "");
  Image image(r.bytes);
  ASSERT_TRUE(image.ok());
  EXPECT_EQ(image.width(), 8.5 * 180);
  EXPECT_EQ(image.height(), 22 * 180);
  // "+": its cell from (1.0, 0) inch, 1/10 wide and 1/6 tall; the centre (1.05, 1/12) inch.
  EXPECT_TRUE(image.ink(189, 15));
  EXPECT_TRUE(image.ink(194, 15));
  EXPECT_TRUE(image.ink(189, 20));
  EXPECT_FALSE(image.ink(194, 20));  // no diagonal in a "+"
  EXPECT_FALSE(image.ink(180 - 10, 15));
  EXPECT_FALSE(image.ink(189, 40));
  // The dots: down 90/180 inch; column 0's top dot, column 1's bottom one.
  EXPECT_TRUE(image.ink(1, 91));
  EXPECT_FALSE(image.ink(1, 112));
  EXPECT_TRUE(image.ink(4, 112));
  EXPECT_FALSE(image.ink(4, 91));
  // "*" at the top of the second form, with its diagonals.
  EXPECT_TRUE(image.ink(9, 11 * 180 + 15));
  EXPECT_TRUE(image.ink(9 + 4, 11 * 180 + 15 + 4));
  EXPECT_FALSE(image.ink(9, 11 * 180 - 20));
}

TEST(PlotPng, LettersOfTheJobsCharacterSetAreDrawnAndSoIsAllAfterThem) {
  // CP437 E acute in a description, then a "+": neither may stop the drawing.
  const PngResult r = png_of("\x90+", {});
  ASSERT_EQ(r.error, "");
  Image image(r.bytes);
  ASSERT_TRUE(image.ok());
  bool letter = false;
  for (int x = 0; x < 18; ++x)
    for (int y = 0; y < 30; ++y)
      letter = letter || image.ink(x, y);
  EXPECT_TRUE(letter);
  EXPECT_TRUE(image.ink(27, 15));  // the "+" of the next cell, at its centre
}

TEST(PlotPng, APrinterPlotIsToScaleOnBothPrinters) {
  // 50 feet south and 100 feet east at 50 feet to the inch: one inch down, two across, with
  // density 60 on 24 pins (rows of 3/180 inch) and 72 on 9 pins (3/216).
  core::Job job(10);
  job.northing[1] = 1000.0;
  job.easting[1] = 1000.0;
  job.northing[2] = 950.0;
  job.easting[2] = 1100.0;
  for (const auto& [pins, density] : {std::pair{24, 60}, std::pair{9, 72}}) {
    std::vector<topo::Mark> marks(11);
    topo::select_range(job, 1, 10, marks);
    const topo::PlotSettings settings{7.7, 50, density, {}};
    const topo::PlotSheet sheet = topo::lay_out(job, marks, settings);
    const PngResult r = png_of(topo::plot_bytes(job, sheet, settings), {180, {pins}});
    ASSERT_EQ(r.error, "");
    Image image(r.bytes);
    ASSERT_TRUE(image.ok());
    // Cell centres: (0.05, 1/12) and (2.05, 1 + 1/12) inch.
    EXPECT_TRUE(image.ink(9, 15)) << pins;
    EXPECT_TRUE(image.ink(369, 195)) << pins;
    EXPECT_FALSE(image.ink(369, 195 - 12)) << pins;
    EXPECT_FALSE(image.ink(369 - 12, 195)) << pins;
  }
}

TEST(PlotPng, ResolutionInPhysAndTheDpiOption) {
  for (const int dpi : {180, 72}) {
    const PngResult r = png_of(kPlot, {dpi, {}});
    ASSERT_EQ(r.error, "");
    const std::size_t at = r.bytes.find("pHYs");
    ASSERT_EQ(at, 8u + 25u + 4u);  // right after the header chunk
    const auto u32 = [&](std::size_t i) {
      return (static_cast<std::uint32_t>(static_cast<unsigned char>(r.bytes[i])) << 24) |
             (static_cast<unsigned char>(r.bytes[i + 1]) << 16) |
             (static_cast<unsigned char>(r.bytes[i + 2]) << 8) |
             static_cast<unsigned char>(r.bytes[i + 3]);
    };
    EXPECT_EQ(u32(at + 4), std::lround(dpi / 0.0254));
    EXPECT_EQ(u32(at + 8), std::lround(dpi / 0.0254));
    EXPECT_EQ(r.bytes[at + 12], '\x01');  // per metre
    Image image(r.bytes);                 // cairo checks the chunk's CRC
    ASSERT_TRUE(image.ok());
    EXPECT_EQ(image.height(), 22 * dpi);
  }
}

TEST(PlotPng, PaperTooLongForAnImageIsRefused) {
  // 200 forms: 2200 inches at 180 dpi is far past a cairo image's side.
  std::string bytes;
  for (int i = 0; i < 200; ++i)
    bytes += "+\f";
  const PngResult r = png_of(bytes, {});
  EXPECT_EQ(r.bytes, "");
  EXPECT_NE(r.error.find("smaller --dpi"), std::string::npos) << r.error;
}

// The paper drawn a character at a time, each with its own font and squeeze: what the runs of
// draw() must match pixel for pixel.
void draw_one_by_one(cairo_t* cr, const Paper& paper, Marks marks) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 0, 0, paper_width(paper), paper_height(paper));
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 1.0 / 72.0);
  cairo_select_font_face(cr, "monospace", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  for (const Cell& c : paper.cells) {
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
      continue;
    }
    const std::string text = core::utf8_of_cp437(std::string_view(&c.ch, 1));
    cairo_set_font_size(cr, c.height * 0.8);
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    double squeeze = te.x_advance > c.width && te.x_advance > 0 ? c.width / te.x_advance : 1.0;
    if (marks == Marks::Glyphs && te.x_advance > 0) squeeze = c.width / te.x_advance;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y + c.height * 0.8);
    cairo_scale(cr, squeeze, 1.0);
    cairo_move_to(cr, 0, 0);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
  }
  for (const Dot& d : paper.dots) {
    cairo_arc(cr, d.x, d.y, paper.dot_size / 2, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

template <typename Draw>
Surface image_of(const Paper& paper, int dpi, Draw draw_it) {
  Surface s(cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                       static_cast<int>(std::ceil(paper_width(paper) * dpi)),
                                       static_cast<int>(std::ceil(paper_height(paper) * dpi))),
            &cairo_surface_destroy);
  cairo_t* cr = cairo_create(s.get());
  cairo_scale(cr, dpi, dpi);
  draw_it(cr);
  cairo_destroy(cr);
  cairo_surface_flush(s.get());
  return s;
}

// How many pixels differ between two images of one size.
long differing_pixels(cairo_surface_t* a, cairo_surface_t* b) {
  const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
  const int stride = cairo_image_surface_get_stride(a);
  const unsigned char* pa = cairo_image_surface_get_data(a);
  const unsigned char* pb = cairo_image_surface_get_data(b);
  long n = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const auto at = static_cast<std::size_t>(y * stride + x * 4);
      n += (pa[at] != pb[at] || pa[at + 1] != pb[at + 1] || pa[at + 2] != pb[at + 2]) ? 1 : 0;
    }
  return n;
}

// A printer plot of the program: marks and numbers on rows 1/60 inch apart.
std::string printer_plot_bytes() {
  core::Job job(400);
  for (int p = 1; p <= 400; ++p) {
    job.northing[p] = 1000.0 + (p * 37 % 400) * 1.5;
    job.easting[p] = 1000.0 + (p * 91 % 400) * 1.2;
  }
  std::vector<topo::Mark> marks(401);
  topo::select_range(job, 1, 400, marks);
  const topo::PlotSettings settings{7.7, 100, 60, {true, true, false, false}};
  const topo::PlotSheet sheet = topo::lay_out(job, marks, settings);
  return topo::plot_bytes(job, sheet, settings);
}

// A report and a printer plot on one paper: pica, condensed, elite and superscript text,
// letters of the job's character set, marks, numbers and graphics dots.
std::string sample_paper_bytes() {
  return "      QV-SURV output  CAF\x90 \xb0\xc4\xc4\xb3 50%\r\n"
         "\x0f  CONDENSED 1234.567\x12\x1bM  ELITE *+*\x1bP\r\n"
         "  H\x1bS\x01"
         "2\x1bT0 \x1b"
         "3"s +
         '\0' + "\x1bK\x04"s + '\0' + "\xff\x81\x81\xff\r\n\x1b" + "2"s + printer_plot_bytes();
}

TEST(PaperDrawing, RunsOfTextDrawTheSamePixelsAsCharactersOneByOne) {
  const Paper paper = lay_out_paper(sample_paper_bytes());
  ASSERT_GT(paper.cells.size(), 1000u);
  ASSERT_FALSE(paper.dots.empty());
  for (const Marks marks : {Marks::Strokes, Marks::Glyphs})
    for (const int dpi : {180, 72}) {
      const Surface runs = image_of(paper, dpi, [&](cairo_t* cr) { draw(cr, paper, marks); });
      const Surface cells =
          image_of(paper, dpi, [&](cairo_t* cr) { draw_one_by_one(cr, paper, marks); });
      ASSERT_EQ(cairo_surface_status(runs.get()), CAIRO_STATUS_SUCCESS);
      EXPECT_EQ(differing_pixels(runs.get(), cells.get()), 0)
          << dpi << " dpi, marks as " << (marks == Marks::Strokes ? "strokes" : "glyphs");
    }
}

// cairo's glyph operations while a paper is drawn, counted by an observer surface: onto a
// recording surface, as a PDF takes it, or onto an image of `dpi`.
int glyph_operations(const Paper& paper, Marks marks, int dpi = 0) {
  Surface target(
      dpi == 0 ? cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr)
               : cairo_image_surface_create(CAIRO_FORMAT_RGB24,
                                            static_cast<int>(std::ceil(paper_width(paper) * dpi)),
                                            static_cast<int>(std::ceil(paper_height(paper) * dpi))),
      &cairo_surface_destroy);
  Surface observer(cairo_surface_create_observer(target.get(), CAIRO_SURFACE_OBSERVER_NORMAL),
                   &cairo_surface_destroy);
  int count = 0;
  cairo_surface_observer_add_glyphs_callback(
      observer.get(), [](cairo_surface_t*, cairo_surface_t*, void* n) { ++*static_cast<int*>(n); },
      &count);
  cairo_t* cr = cairo_create(observer.get());
  cairo_scale(cr, dpi == 0 ? 72 : dpi, dpi == 0 ? 72 : dpi);
  draw(cr, paper, marks);
  cairo_destroy(cr);
  return count;
}

TEST(PaperDrawing, TextIsShownALineAndAPitchAtATime) {
  // Three lines, the middle one in two pitches: four runs of text, whatever their length.
  const std::string bytes =
      "  POINT 1234 NORTHING 5000.000\r\n"
      "\x0f  1.000 2.000 3.000\x12 PICA TEXT AFTER\r\n"
      "LAST LINE \x90\x82\r\n";
  const Paper paper = lay_out_paper(bytes);
  ASSERT_GT(paper.cells.size(), 50u);
  EXPECT_EQ(glyph_operations(paper, Marks::Glyphs), 4);
  EXPECT_EQ(glyph_operations(paper, Marks::Strokes), 4);
  // On an image, letters whose soft edges may meet are laid down one after the other, as one by
  // one; the pica text of a report has room between its letters.
  EXPECT_LE(glyph_operations(paper, Marks::Strokes, 180), 6);
  // A printer plot as a PDF takes it: a call for each row and pitch at most.
  const Paper plot = lay_out_paper(printer_plot_bytes());
  std::vector<std::pair<double, double>> rows;
  for (const Cell& c : plot.cells)
    rows.emplace_back(c.y, c.width);
  std::sort(rows.begin(), rows.end());
  const auto row_pitches = std::unique(rows.begin(), rows.end()) - rows.begin();
  EXPECT_LE(glyph_operations(plot, Marks::Glyphs), row_pitches);
  EXPECT_LT(row_pitches * 2, static_cast<long>(plot.cells.size()));
}

class PlotPngFiles : public ::testing::Test {
 protected:
  void SetUp() override { std::ofstream(root_ / "plot.prn", std::ios::binary) << kPlot; }
  int run(const std::vector<std::string>& args, std::string& said) {
    const app::CommandLine cmd = app::parse_command_line(args);
    EXPECT_EQ(cmd.error, "");
    std::ostringstream err;
    const int status = app::run_conversion(cmd, err);
    said = err.str();
    return status;
  }
  const test::TempFolder folder_{"qv-png"};
  const fs::path root_ = folder_.path();
};

TEST_F(PlotPngFiles, CommandWritesThePng) {
  std::string said;
  const fs::path png = root_ / "plot.png";
  EXPECT_EQ(run({"--plot-png", (root_ / "plot.prn").string(), png.string(), "--pins", "9"}, said),
            0);
  EXPECT_EQ(said, "");
  std::ifstream in(png, std::ios::binary);
  Image image(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_TRUE(image.ok());
  EXPECT_TRUE(image.ink(189, 15));
  // 9 pins: the dots are 90/216 inch down.
  EXPECT_TRUE(image.ink(1, static_cast<int>((90.0 / 216 + 0.5 / 72) * 180)));
  EXPECT_FALSE(image.ink(1, 91));
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), {}), 2);  // no temporary left
}

TEST_F(PlotPngFiles, FilesItCannotReadOrWriteEndWithStatus2AndNothingWritten) {
  struct Case {
    std::string prn, png, says;
  };
  const Case cases[] = {
      {(root_ / "missing.prn").string(), (root_ / "a.png").string(),
       "qv-surv: cannot read " + (root_ / "missing.prn").string() +
           ": No such file or directory\n"},
      {root_.string(), (root_ / "b.png").string(),
       "qv-surv: cannot read " + root_.string() + ": Is a directory\n"},
      {(root_ / "plot.prn").string(), (root_ / "no" / "c.png").string(),
       "qv-surv: cannot write " + (root_ / "no" / "c.png").string() +
           ": No such file or directory\n"},
  };
  for (const Case& c : cases) {
    std::string said;
    EXPECT_EQ(run({"--plot-png", c.prn, c.png}, said), 2) << c.prn;
    EXPECT_EQ(said, c.says);
    EXPECT_FALSE(fs::exists(c.png)) << c.png;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(root_), {}), 1);  // only plot.prn
}

TEST(PlotPngCommandLine, OptionsAndTheirFaults) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--plot-png", "a.prn"}, "--plot-png needs a printer file and a PNG file"},
      {{"--plot-png", "a.prn", "a.png", "--dpi", "0"},
       "--dpi wants a whole number from 10 to 2400"},
      {{"--plot-png", "a.prn", "a.png", "--dpi", "90x"},
       "--dpi wants a whole number from 10 to 2400"},
      {{"--plot-png", "a.prn", "a.png", "--pins", "12"}, "--pins wants 9 or 24"},
      {{"--dpi", "90"}, "--dpi and --pins go with --plot-png"},
      {{"--plot-png", "a.prn", "a.png", "--dpi", "90", "--pins", "9"}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(app::parse_command_line(c.args).error, c.error);
  const app::CommandLine cmd =
      app::parse_command_line({"--dpi", "90", "--plot-png", "a.prn", "b.png", "--pins", "9"});
  ASSERT_TRUE(cmd.plot_png);
  EXPECT_EQ(cmd.plot_png->first, "a.prn");
  EXPECT_EQ(cmd.plot_png->second, "b.png");
  EXPECT_EQ(cmd.dpi, 90);
  EXPECT_EQ(cmd.pins, 9);
  EXPECT_NE(app::usage().find("--plot-png PRN PNG [--dpi N] [--pins 9]"), std::string::npos);
}

}  // namespace
}  // namespace qv::convert
