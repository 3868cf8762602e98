#include "surv/figure_prompts.hpp"

#include <array>

#include "core/frame.hpp"
#include "core/prompts.hpp"

namespace qv::surv {

std::optional<FirstPoint> first_point(Context& ctx, std::string_view text, bool clear_hint) {
  core::Job& job = ctx.job;
  core::blank_prompt(ctx, core::kPromptRow, 21, 39);
  ctx.print_at(core::kHintRow, 1, core::kEscHint);
  core::PointPrompt prompt{core::kPromptRow, 1, text, 1};
  prompt.shown_at = 19;
  const core::PointReply r = core::existing_point(ctx, prompt);
  if (clear_hint) ctx.clear_row(core::kHintRow);
  if (!r.ok()) return std::nullopt;
  FirstPoint first{r.point, true};
  if (r.occupied) {
    first.print = job.start_line_pending;
    job.start_line_pending = false;
  }
  job.occupied = r.point;
  core::status_line(ctx);
  core::show_point(ctx, core::kPromptRow, 19, r.point);
  return first;
}

std::optional<int> thru_point(Context& ctx, std::string_view text, int first) {
  const std::array<int, 1> taken{first};
  core::PointPrompt prompt{core::kPromptRow, 25, text, 25};
  prompt.shown_at = 36;
  prompt.question_col = 25;
  prompt.taken = taken;
  const core::PointReply r = core::new_point(ctx, prompt, ctx.job.occupied);
  if (!r.ok()) {
    core::blank_prompt(ctx, core::kMessageRow, 25, 36);
    return std::nullopt;
  }
  ctx.clear_row(core::kMessageRow);
  core::show_point(ctx, core::kPromptRow, 36, r.point);
  return r.point;
}

std::optional<int> to_point(Context& ctx, int thru) {
  const std::array<int, 1> taken{thru};
  core::PointPrompt prompt{core::kPromptRow, 42, "TO Point:", 41};
  prompt.zero = core::Zero::Refused;
  prompt.missing = "PT. DOESN'T EXIST";
  prompt.taken = taken;
  const core::PointReply r = core::existing_point(ctx, prompt);
  if (!r.ok()) {
    ctx.clear_row(core::kMessageRow);
    core::blank_prompt(ctx, core::kPromptRow, 41, 19);
    return std::nullopt;
  }
  ctx.clear_row(core::kMessageRow);
  core::show_point(ctx, core::kPromptRow, 51, r.point);
  return r.point;
}

}  // namespace qv::surv
