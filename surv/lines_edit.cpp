// Lines create and Lines delete: straight lines and curves drawn or erased by hand, one point
// after the other, each new point becoming the FROM point of the next line.
#include <cstdlib>
#include <string>

#include "core/frame.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "surv/functions.hpp"

namespace qv::surv {

namespace {

using core::Answer;
using core::Job;

struct LineDialogue {
  std::string_view mode;
  std::string_view from_prompt;  // row 22, column 1; the FROM point is shown where it ends
  std::string_view curve_hint;   // row 22, column 60, while the TO prompt takes a radius point
  bool create = true;
};

constexpr LineDialogue kCreate{"LINES CREATE  ", "Line FROM Point #: ", "(-RAD PT.)=DRAW CURVE",
                               true};
constexpr LineDialogue kDelete{"LINES DELETE  ", "Delete FROM Point #: ", "(-RAD PT)=ERASE CURVE",
                               false};

constexpr std::string_view kToPrompt = "      TO Point #: ";
constexpr std::string_view kEcPrompt = "Enter EC Point #: ";

void take_occupied_position(Job& job) {
  const int p = job.valid(job.occupied) ? job.occupied : 0;
  job.current_n = job.northing[static_cast<std::size_t>(p)];
  job.current_e = job.easting[static_cast<std::size_t>(p)];
}

void line_dialogue(Context& ctx, const LineDialogue& d) {
  core::FunctionFrame frame(ctx, d.mode);
  Job& job = ctx.job;
  const int from_col = static_cast<int>(d.from_prompt.size());
  int from = 0;
  int rp = 0;

  // The point reached becomes the FROM point of the next line.
  auto move_on = [&](int p) {
    job.occupied = p;
    from = p;
    core::status_line(ctx);
    ctx.print_at(22, from_col, core::integer_text(from) + "  ");
  };

  enum class Step { From, To, Curve, Done };
  for (Step step = Step::From; step != Step::Done;) {
    switch (step) {
      case Step::From: {
        ctx.print_at(23, 1, core::kEscHint);
        ctx.print_at(22, 1, d.from_prompt);
        const Answer a = ctx.in.read_point_number();
        ctx.clear_row(21);
        ctx.clear_row(23);
        if (a.esc) {
          ctx.clear_row(22);
          take_occupied_position(job);
          if (d.create) core::end_line_run(job);
          step = Step::Done;
          break;
        }
        if (a.is("+")) {
          ctx.keys.beep();
          break;
        }
        if (a.is("0")) {
          // A line from a point that no longer exists would be drawn from the origin.
          if (!job.exists(job.occupied)) {
            ctx.keys.beep();
            break;
          }
          move_on(job.occupied);
          step = Step::To;
          break;
        }
        const int p = static_cast<int>(a.number());
        if (!job.exists(p)) {
          ctx.message(ctx.dialect.missing_point);
          break;
        }
        job.occupied = from = p;
        core::status_line(ctx);
        step = Step::To;
        break;
      }
      case Step::To: {
        ctx.print_at(22, 60, d.curve_hint);
        ctx.print_at(22, 29, kToPrompt);
        const Answer a = ctx.in.read_point_number(/*minus_ok=*/true);
        ctx.clear_row(21);
        if (a.esc) {
          ctx.screen.blank(22, 29, 31);
          if (d.create) core::end_line_run(job);
          core::status_line(ctx);
          step = Step::From;
          break;
        }
        if (a.is("0")) {
          ctx.keys.beep();
          break;
        }
        int v = 0;
        if (a.is("+")) {
          if (job.occupied >= job.maxpt) {
            core::cannot_use_point(ctx);
            break;
          }
          v = job.occupied + 1;
          ctx.print_at(22, 43, core::integer_text(v));
        } else {
          v = static_cast<int>(a.number());
        }
        const int p = std::abs(v);
        if (!job.exists(p)) {
          ctx.message(ctx.dialect.missing_point, 35);
          break;
        }
        ctx.screen.blank(21, 35, 24);
        if (v < 0) {
          rp = p;
          step = Step::Curve;
          break;
        }
        job.occupied = v;
        if (d.create) {
          if (!core::create_line(job, from, v)) {
            // The FROM point stays; the status line follows the point taken.
            core::status_line(ctx);
            ctx.message("OUT OF MEMORY FOR LINES", 35);
            break;
          }
        } else {
          core::delete_line(job, from, v);
        }
        move_on(v);
        break;
      }
      case Step::Curve: {
        ctx.print_at(23, 1, "Radius Point #: " + core::integer_text(rp));
        ctx.print_at(22, 29, kEcPrompt);
        const Answer a = ctx.in.read_point_number();
        ctx.clear_row(21);
        if (a.esc) {
          ctx.screen.blank(22, 29, 31);
          ctx.clear_row(23);
          step = Step::To;
          break;
        }
        int ec = 0;
        if (a.is("+")) {
          if (rp >= job.maxpt) {
            core::cannot_use_point(ctx);
            break;
          }
          ec = rp + 1;
          ctx.print_at(23, 46, core::integer_text(ec));
        } else {
          ec = static_cast<int>(a.number());  // "0" names no point
        }
        if (!job.exists(ec)) {
          // Row 21 like every right-half prompt: on row 22 the prompt asked again covers it.
          ctx.message(ctx.dialect.missing_point, 35);
          break;
        }
        if (d.create) {
          if (core::add_curve_record(job, from, rp, ec)) core::end_line_run(job);
        } else {
          core::delete_curve(job, from, rp, ec);
        }
        ctx.clear_row(23);
        move_on(ec);
        step = Step::To;
        break;
      }
      case Step::Done:
        break;
    }
  }
}

}  // namespace

void lines_create(Context& ctx) {
  line_dialogue(ctx, kCreate);
}

void lines_delete(Context& ctx) {
  line_dialogue(ctx, kDelete);
}

}  // namespace qv::surv
