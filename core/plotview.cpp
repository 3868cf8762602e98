// PlotView, the routine behind Alt-G: the job drawn in braille dots over rows 1-24, a status
// row of keys below, keys read straight from the console (the traps are off while it runs).
#include <cctype>
#include <string>
#include <vector>

#include "core/filedialog.hpp"
#include "core/library.hpp"
#include "core/numfmt.hpp"
#include "core/plot.hpp"

namespace qv::core {

namespace {

constexpr double kZoom = 2.0;
constexpr double kPanStep = 0.25;  // of the view's width or height
constexpr std::string_view kPlotKeys =
    " \x1b\x1a\x18\x19 pan   + - zoom   Home all   S save SVG   Esc return";

enum class Action { Pan, Zoom, All, Save, Leave, Refused };

struct Command {
  Action action = Action::Refused;
  double east = 0.0, north = 0.0, factor = 1.0;
};

// Cursor keys and their keypad digits (Num Lock is held on) move the view.
Command command_of(const Key& k) {
  using K = Key::Kind;
  const char c =
      k.kind == K::Char ? static_cast<char>(std::toupper(static_cast<unsigned char>(k.ch))) : '\0';
  if (k.kind == K::Left || c == '4') return {Action::Pan, -kPanStep, 0, 1};
  if (k.kind == K::Right || c == '6') return {Action::Pan, kPanStep, 0, 1};
  if (k.kind == K::Up || c == '8') return {Action::Pan, 0, kPanStep, 1};
  if (k.kind == K::Down || c == '2') return {Action::Pan, 0, -kPanStep, 1};
  if (k.kind == K::PgUp || c == '+' || c == '=' || c == '9') return {Action::Zoom, 0, 0, 1 / kZoom};
  if (k.kind == K::PgDn || c == '-' || c == '3') return {Action::Zoom, 0, 0, kZoom};
  if (k.kind == K::Home || c == '7' || c == 'A') return {Action::All, 0, 0, 1};
  if (c == 'S') return {Action::Save};
  if (k.kind == K::Esc || k.kind == K::Enter || c == 'Q') return {Action::Leave};
  return {};
}

// The screen state the caller's prompt relies on: cursor, attribute, cursor shown.
class KeepCursor {
 public:
  explicit KeepCursor(Screen& s)
      : s_(s), row_(s.row()), col_(s.col()), attr_(s.attr()), shown_(s.cursor_visible()) {}
  ~KeepCursor() {
    s_.locate(row_, col_);
    s_.set_attr(attr_);
    s_.show_cursor(shown_);
  }
  KeepCursor(const KeepCursor&) = delete;
  KeepCursor& operator=(const KeepCursor&) = delete;

 private:
  Screen& s_;
  int row_, col_;
  std::uint8_t attr_;
  bool shown_;
};

void remember(Job& job, const View& v) {
  const PlotWindow w = window_of(v);
  job.plot[kPlotMaxE] = w.max_e;
  job.plot[kPlotMinE] = w.min_e;
  job.plot[kPlotMinN] = w.min_n;
  job.plot[kPlotMaxN] = w.max_n;
  job.plot[kPlotKept] = 1.0;
}

void status_row(Context& ctx, const View& v, std::string_view note) {
  Screen& s = ctx.screen;
  s.ink(Ink::Highlight, ctx.job.colour_screen());
  s.blank(kBottomRow, 1, kCols);
  if (!note.empty()) {
    s.print_at(kBottomRow, 1, " " + std::string(note.substr(0, kCols - 2)));
  } else {
    s.print_at(kBottomRow, 1, kPlotKeys);
    const std::string width = "width" + Template("##########.##").widen(v.scale * kPlotWidth) + " ";
    s.print_at(kBottomRow, kCols + 1 - static_cast<int>(width.size()), width);
  }
  s.ink(Ink::Normal, ctx.job.colour_screen());
}

// The pictures of the views shown last: a zoom or pan back to one of them (out again after a
// zoom in, back after a pan, Home) shows it as it was drawn, without drawing the job again.
class Pictures {
 public:
  const DotCanvas& of(const PlotScene& scene, const GlyphTable& glyphs, const View& v) {
    Entry* slot = nullptr;
    for (Entry& e : entries_) {
      if (e.view.centre_e == v.centre_e && e.view.centre_n == v.centre_n &&
          e.view.scale == v.scale) {
        e.used = ++clock_;
        return e.canvas;
      }
      if (slot == nullptr || e.used < slot->used) slot = &e;
    }
    if (entries_.size() < kKept) slot = &entries_.emplace_back();
    slot->view = v;
    slot->used = ++clock_;
    slot->canvas.clear();
    draw_plot(scene, glyphs, v, slot->canvas);
    return slot->canvas;
  }

 private:
  static constexpr std::size_t kKept = 8;
  struct Entry {
    View view;
    DotCanvas canvas{kPlotCols, kPlotRows};
    unsigned long used = 0;
  };
  std::vector<Entry> entries_;
  unsigned long clock_ = 0;
};

void draw(Context& ctx, const PlotScene& scene, Pictures& pictures, const View& v,
          std::string_view note) {
  Screen& s = ctx.screen;
  s.ink(Ink::Normal, ctx.job.colour_screen());
  s.clear();
  pictures.of(scene, plot_glyph_table(ctx.job), v).show(s);
  status_row(ctx, v, note);
  s.show_cursor(false);
}

// A question on the status row, answered Y or N (Esc is N).
bool ask_on_status_row(Context& ctx, const View& v, std::string_view question) {
  for (;;) {
    status_row(ctx, v, question);
    const Key k = ctx.dev.console.read_key(ctx.screen);
    if (k.kind == Key::Kind::Esc) return false;
    const char c = k.kind == Key::Kind::Char
                       ? static_cast<char>(std::toupper(static_cast<unsigned char>(k.ch)))
                       : '\0';
    if (c == 'Y') return true;
    if (c == 'N') return false;
    ctx.keys.tone();
  }
}

// Writes the picture as NAME.SVG (the current file name, else PLOT) in the coordinate
// directory; returns the note for the status row.
std::string save_svg(Context& ctx, const View& v) {
  Job& job = ctx.job;
  FileSystem& files = ctx.dev.files;
  const std::string name = (job.file_name.empty() ? std::string("PLOT") : job.file_name) + ".SVG";
  const std::string path = files.path(job.coord_dir, name);
  if (files.exists(path) && !ask_on_status_row(ctx, v, name + ": " + std::string(kFileExists)))
    return "PLOT NOT SAVED";
  const FileStatus st = files.write(path, plot_svg(job, v));
  if (st.ok()) return "PLOT SAVED AS " + name;
  ctx.keys.beep();
  status_row(ctx, v, file_error_text(st, name));
  ctx.dev.console.read_key(ctx.screen);
  return "PLOT NOT SAVED";
}

}  // namespace

void PlotView(Context& ctx) {
  const KeepCursor keep(ctx.screen);
  const PlotScene scene = [&ctx] {
    PlotScene s = plot_scene(ctx.job);
    label_points(s, plot_glyph_table(ctx.job));
    return s;
  }();
  View view = start_view(ctx.job, scene);
  Pictures pictures;
  std::string note;
  // A refused key or a save leaves the picture as it is: only the status row is written again,
  // so a full job is not drawn anew for every key that changes nothing.
  bool moved = true;
  for (;;) {
    remember(ctx.job, view);
    if (moved)
      draw(ctx, scene, pictures, view, note);
    else
      status_row(ctx, view, note);
    note.clear();
    const Command c = command_of(ctx.dev.console.read_key(ctx.screen));
    moved = c.action != Action::Refused && c.action != Action::Save;
    switch (c.action) {
      case Action::Pan:
        view = panned(view, c.east, c.north);
        break;
      case Action::Zoom:
        view = zoomed(view, c.factor);
        break;
      case Action::All:
        view = fit_all(scene);
        break;
      case Action::Save:
        note = save_svg(ctx, view);
        break;
      case Action::Leave:
        return;
      case Action::Refused:
        ctx.keys.tone();
        break;
    }
  }
}

}  // namespace qv::core
