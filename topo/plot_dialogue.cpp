// Utility F10, the printer plot: width, scale, labels, the points by plot window or ranges, then
// one sheet after another while points are left off paper and the user wants them.
#include <optional>
#include <string>
#include <vector>

#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/plot.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/functions.hpp"
#include "topo/printer_plot.hpp"

namespace qv::topo {

namespace {

using core::Go;

constexpr std::string_view kMode = "PRINTER PLOT  ";
// The report's line counter after a plot: the next report line starts a new page, on the form
// the plot's form feed has brought up.
constexpr int kAfterPlot = 63;

class PrinterPlot {
 public:
  explicit PrinterPlot(Context& ctx)
      : ctx_(ctx), job_(ctx.job), marks_(static_cast<std::size_t>(ctx.job.maxpt) + 1) {}

  void run() {
    if (ready()) {
      // A sheet too long for the paper, or one the user would rather not have, goes back to
      // the scale with the width kept.
      for (bool rescale = false; settings(rescale); rescale = true) {
        Sheet next = Sheet::Another;
        while (next == Sheet::Another)
          next = sheet();
        if (next != Sheet::Rescale) break;
      }
    }
    for (int r = core::kMessageRow; r <= core::kLastPromptRow; ++r)
      ctx_.clear_row(r);
  }

 private:
  enum class Step { Width, Scale, Numbers, Elevations, Descriptions, Tiny, Window, From, To, Done };
  enum class Sheet { Another, Last, Rescale };

  bool ready();
  bool settings(bool rescale);
  Go width();
  Go scale();
  Go label(Step step);
  Go window();
  Go from();
  Go to();
  // One sheet, and whether another is to follow.
  Sheet sheet();
  // Whether the sheet is to be printed: refused when the paper cannot take it, asked when it
  // takes more than a few forms.
  bool printable(const PlotSheet& laid);
  // Every row, Esc polled before each; false when the plot was stopped.
  bool rows(const PlotSheet& sheet);
  void status(std::string_view text) {
    ctx_.clear_row(core::kMessageRow);
    ctx_.print_at(core::kMessageRow, 1, text);
  }
  bool send(std::string_view bytes) { return core::printer_write_raw(ctx_, bytes); }

  Context& ctx_;
  core::Job& job_;
  std::vector<Mark> marks_;
  double typed_width_ = 0.0;
  PlotSettings settings_;
  int from_ = 0;
  bool rescale_ = false;  // the width is kept: the dialogue starts at the scale
};

bool PrinterPlot::ready() {
  ctx_.message("SET PRINTER TO TOP OF FORM, TURN IT ON,");
  ctx_.print_at(core::kPromptRow, 1, "AND PRESS A KEY TO CONTINUE");
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  const core::Key key = ctx_.keys.read();
  if (key.kind == core::Key::Kind::Esc) return false;
  ctx_.clear_row(core::kMessageRow);
  return true;
}

bool PrinterPlot::settings(bool rescale) {
  rescale_ = rescale;
  settings_.density = job_.plot_density;
  return core::run_steps(Step::Width, [&](Step step) -> Go {
    switch (step) {
      case Step::Width:
        return width();
      case Step::Scale:
        return scale();
      case Step::Numbers:
      case Step::Elevations:
      case Step::Descriptions:
      case Step::Tiny:
        return label(step);
      case Step::Window:
        return window();
      case Step::From:
        return from();
      case Step::To:
        return to();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

Go PrinterPlot::width() {
  if (rescale_) {
    rescale_ = false;
    return core::to(Step::Scale);
  }
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  const std::optional<double> w = core::checked_number(
      ctx_, {.prompt = "Enter Width of plot desired (inches): ", .width = 4},
      [](double inches) { return inches <= 0.0 ? core::Verdict::beep() : core::Verdict::fine(); });
  if (!w) return core::leave();
  typed_width_ = *w;
  return core::next();
}

Go PrinterPlot::scale() {
  // Feet to the inch ('), or metres (m) in a job in metres: the same width.
  const core::Answer a = core::checked_answer(
      ctx_,
      {.row = core::kHintRow,
       .prompt = job_.unit == core::Unit::Metre ? "Scale (1\" = ? m): " : "Scale (1\" = ? '): ",
       .width = 4,
       .reading = core::Reading::WholeNumber,
       .messages = core::Messages::Kept},
      [](const core::Answer& typed) {
        return typed.number() == 0 ? core::Verdict::beep() : core::Verdict::fine();
      });
  if (a.esc) {
    ctx_.clear_row(core::kHintRow);
    return core::back();
  }
  settings_.scale = static_cast<int>(a.number());
  return core::next();
}

Go PrinterPlot::label(Step step) {
  PlotLabels& l = settings_.labels;
  std::string_view text;
  bool* flag = nullptr;
  switch (step) {
    case Step::Numbers:
      text = "Print Pt.# (Y/N)?  ";
      flag = &l.numbers;
      break;
    case Step::Elevations:
      text = "Print Elev.(Y/N)?  ";
      flag = &l.elevations;
      break;
    case Step::Descriptions:
      text = "Print Desc.(Y/N)?  ";
      flag = &l.descriptions;
      break;
    default:
      text = "Tiny Print (Y/N)?  ";
      flag = &l.tiny;
      break;
  }
  ctx_.print_at(core::kHintRow, 30, text);
  const core::Answer a = ctx_.in.read_yes_no();
  if (a.esc) {
    if (step == Step::Numbers) core::blank_prompt(ctx_, core::kHintRow, 30, 30);
    return core::back();
  }
  *flag = a.is("Y");
  if (step != Step::Tiny) return core::next();
  settings_.usable_width = usable_width(typed_width_, l);
  // Labels wider than the paper leave no room for a mark: every point would be off paper,
  // sheet after sheet.
  if (settings_.usable_width <= 0.0) {
    ctx_.keys.beep();
    core::blank_prompt(ctx_, core::kHintRow, 30, 30);
    return core::to(Step::Width);
  }
  return core::next();
}

Go PrinterPlot::window() {
  std::fill(marks_.begin(), marks_.end(), Mark::None);
  ctx_.print_at(core::kLastPromptRow, 1, "Plot Window (Y/N)?  ");
  const core::Answer a = ctx_.in.read_yes_no();
  ctx_.clear_row(core::kMessageRow);
  if (a.esc) {
    ctx_.clear_row(core::kLastPromptRow);
    return core::back();
  }
  if (!a.is("Y")) return core::next();
  const auto& p = job_.plot;
  // Before any graphics view there is no window: it would select nothing.
  if (p[core::kPlotMaxE] <= p[core::kPlotMinE] || p[core::kPlotMaxN] <= p[core::kPlotMinN]) {
    ctx_.message("NO PLOT WINDOW YET, SHOW THE PLOT (Alt-G) FIRST");
    return core::again();
  }
  select_window(job_, marks_);
  return core::finish();
}

Go PrinterPlot::from() {
  // The hint under the field stands only while it is asked.
  const std::optional<core::Answer> typed = core::ask_until(
      ctx_,
      [&]() -> std::optional<core::Answer> {
        ctx_.print_at(core::kBottomRow, 1, "(Enter 0 when done)");
        ctx_.print_at(core::kLastPromptRow, 1, "Plot points from: ");
        core::Answer t = ctx_.in.read_point_number();
        ctx_.clear_row(core::kBottomRow);
        if (t.esc) return std::nullopt;
        return t;
      },
      [](const core::Answer& t) {
        return t.is("+") ? core::Verdict::beep() : core::Verdict::fine();
      });
  if (!typed) {
    ctx_.clear_row(core::kLastPromptRow);
    return core::back();
  }
  const core::Answer& a = *typed;
  if (a.number() == 0) {
    ctx_.clear_row(core::kLastPromptRow);
    return core::finish();
  }
  from_ = static_cast<int>(a.number());
  return core::next();
}

Go PrinterPlot::to() {
  const std::string prompt = "To (" + core::integer_text(from_) + "): ";
  const core::Answer a = core::checked_answer(
      ctx_,
      {.row = core::kLastPromptRow,
       .col = 30,
       .prompt = prompt,
       .reading = core::Reading::PointNumber,
       .empty_ok = true,
       .messages = core::Messages::Kept},
      [](const core::Answer& typed) {
        return typed.is("+") || (!typed.empty && typed.number() == 0) ? core::Verdict::beep()
                                                                      : core::Verdict::fine();
      });
  if (a.esc) {
    core::blank_prompt(ctx_, core::kLastPromptRow, 30, 30);
    return core::back();
  }
  const int last = a.empty ? from_ : static_cast<int>(a.number());
  select_range(job_, from_, last, marks_);
  core::blank_prompt(ctx_, core::kLastPromptRow, 30, 30);
  return core::to(Step::From);
}

PrinterPlot::Sheet PrinterPlot::sheet() {
  status("ANALYZING PLOT RANGE . . .");
  status("ANALYZING CONTOURS . . . . . .");
  const PlotSheet laid = lay_out(job_, marks_, settings_);
  if (!printable(laid)) {
    ctx_.clear_row(core::kHintRow);
    ctx_.clear_row(core::kLastPromptRow);
    ctx_.clear_row(core::kBottomRow);
    return Sheet::Rescale;
  }
  // The printer check: a key tries again, Esc gives the plot up.
  ctx_.clear_row(core::kMessageRow);
  if (!core::printer_write_raw(ctx_, "\r\n", "TURN ON PRINTER !!!!!!!")) return Sheet::Last;
  ctx_.clear_row(core::kMessageRow);
  if (!send(header_bytes(core::page_header_text(ctx_), settings_.scale, job_.unit)))
    return Sheet::Last;

  status("SORTING NORTHINGS . . . . . . . .");
  status("PLOTTING . . . . . . . . . . . . . . <Esc> to Quit");
  const bool whole = rows(laid);
  if (!send(plot_end_bytes())) return Sheet::Last;
  if (!whole) {
    job_.at_top_of_form = send("\f\r\n");
    job_.printer_lines = kAfterPlot;
    return Sheet::Last;
  }
  if (!send(text_line(off_paper_line(laid)) + "\f\r\n")) return Sheet::Last;
  job_.at_top_of_form = true;
  job_.printer_lines = kAfterPlot;
  ctx_.clear_row(core::kMessageRow);
  if (laid.off_paper.empty()) {
    next_sheet(job_, laid, settings_, false, marks_);
    return Sheet::Last;
  }
  for (int r = core::kPromptRow; r <= core::kLastPromptRow; ++r)
    ctx_.clear_row(r);
  ctx_.print_at(core::kPromptRow, 1, "Do you wish to plot points off page (Y/N)?  ");
  const core::Answer a = ctx_.in.read_yes_no();
  const bool again = a.is("Y");
  next_sheet(job_, laid, settings_, again, marks_);
  return again ? Sheet::Another : Sheet::Last;
}

bool PrinterPlot::printable(const PlotSheet& laid) {
  if (!laid.fits()) {
    // A count past nine digits is a scale mistyped by far; its digits would not help.
    const std::string count = laid.sheets < 1e9 ? std::to_string(static_cast<long>(laid.sheets))
                                                : std::string("OVER 999999999");
    ctx_.clear_row(core::kMessageRow);
    ctx_.message("PLOT TOO LONG: " + count + " SHEETS, AT MOST " + std::to_string(kMostSheets));
    return false;
  }
  if (laid.sheets <= kAskSheets) return true;
  ctx_.clear_row(core::kMessageRow);
  ctx_.message("PLOT IS " + std::to_string(static_cast<long>(laid.sheets)) +
               " SHEETS LONG, PRINT IT (Y/N)?  ");
  const core::Answer a = ctx_.in.read_yes_no();
  ctx_.clear_row(core::kMessageRow);
  return a.is("Y");
}

bool PrinterPlot::rows(const PlotSheet& laid) {
  for (int row = 1; row <= laid.last_row; ++row) {
    if (ctx_.keys.poll().kind == core::Key::Kind::Esc) return false;
    if (!send(row_bytes(job_, laid, settings_, row))) return false;
  }
  return true;
}

}  // namespace

void printer_plot(Context& ctx) {
  core::FunctionFrame frame(ctx, kMode);
  PrinterPlot(ctx).run();
}

}  // namespace qv::topo
