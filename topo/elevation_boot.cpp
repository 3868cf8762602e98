// Elevation boot (F4): a constant added to the elevations of a range of points, one range after
// another; points without an elevation and missing points are passed over.
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/functions.hpp"

namespace qv::topo {

namespace {

void boot_range(Context& ctx, int first, int last, float boot) {
  core::Job& job = ctx.job;
  for (int p = first; p <= last; ++p) {
    if (job.elevation[p] == 0.0f || !job.exists(p)) continue;
    job.elevation[p] += boot;
    job.occupied = p;
    core::point_line(ctx, p, core::labelled("Elev. booted "));
  }
}

}  // namespace

void elevation_boot(Context& ctx) {
  core::FunctionFrame frame(ctx, "ELEV. BOOT    ");
  core::Job& job = ctx.job;
  const int remembered = job.occupied;
  int first = 0;
  int last = 0;
  enum class Step { First, Last, Amount, Done };
  core::run_steps(Step::First, [&](Step step) -> core::Go {
    switch (step) {
      case Step::First: {
        core::blank_prompt(ctx, core::kPromptRow, 23, 37);
        ctx.print_at(core::kHintRow, 1, core::kEscHint);
        const core::PointReply r = core::existing_point(
            ctx,
            {.text = "FIRST Point # to boot: ", .zero = core::Zero::Refused, .missing_ok = true});
        if (!r.ok()) return core::leave();
        first = r.point;
        return core::next();
      }
      case Step::Last: {
        ctx.clear_row(core::kHintRow);
        const std::string text = "LAST Point # (" + core::integer_text(first) + "): ";
        const core::PointReply r = core::existing_point(ctx, {.col = 30,
                                                              .text = text,
                                                              .empty_ok = true,
                                                              .zero = core::Zero::Refused,
                                                              .missing_ok = true});
        if (r.kind == core::PointReply::Kind::Back) return core::back();
        if (r.kind == core::PointReply::Kind::Empty) {
          last = first;
          ctx.print_at(core::kPromptRow, 42, ":" + core::integer_text(first) + std::string(9, ' '));
        } else {
          last = r.point;
        }
        return core::next();
      }
      case Step::Amount: {
        const std::optional<double> boot =
            core::number_prompt(ctx, core::kHintRow, 1, "Amount of Elevation Boot: ", 8);
        if (!boot) {
          ctx.clear_row(core::kHintRow);
          ctx.clear_row(core::kMessageRow);
          return core::back();
        }
        boot_range(ctx, first, last, static_cast<float>(*boot));
        ctx.clear_row(core::kHintRow);
        job.occupied = remembered;
        // A notice, not a question: it stands until the next answer clears row 21.
        ctx.print_at(core::kMessageRow, 1, "BOOT ELEV. OF ANOTHER GROUP OF POINTS?");
        return core::to(Step::First);
      }
      case Step::Done:
        break;
    }
    return core::leave();
  });
  for (int r = core::kMessageRow; r <= core::kHintRow; ++r)
    ctx.clear_row(r);
  job.occupied = remembered;
}

}  // namespace qv::topo
