// Three-point circle (Utility F3): the centre of the circle through three existing points,
// stored as a new point, and its radius.
#include <string>

#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/circle.hpp"
#include "topo/utility.hpp"

namespace qv::topo {

namespace {

using core::Context;

enum class Step { First, Second, Third, Centre, Done };

const core::Template kCentre(", N #######.###, E #######.###, Radius:#####.###");

// One prompt for a point on the arc: "0" and "+" refused, the point must exist.
core::PointReply arc_point(Context& ctx, int row, int col, std::string_view text) {
  core::PointPrompt prompt{row, col, text};
  prompt.zero = core::Zero::Refused;
  return core::existing_point(ctx, prompt);
}

class ThreePointCircle {
 public:
  explicit ThreePointCircle(Context& ctx) : ctx_(ctx) {}

  core::Go first() {
    core::blank_prompt(ctx_, core::kPromptRow, 14, 46);
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    const core::PointReply r = arc_point(ctx_, core::kPromptRow, 1, "First Point #:");
    ctx_.clear_row(core::kHintRow);
    ctx_.clear_row(core::kMessageRow);
    if (!r.ok()) return core::leave();
    p_[0] = r.point;
    return core::next();
  }

  core::Go second() { return on_arc(1, core::kPromptRow, 31, "Second Point #:"); }
  core::Go third() { return on_arc(2, core::kHintRow, 1, "Third Point #:"); }

  core::Go centre() {
    core::PointPrompt prompt{core::kHintRow, 31, "Point # for Center:"};
    const core::PointReply r = core::new_point(ctx_, prompt);
    if (!r.ok()) {
      core::blank_prompt(ctx_, core::kHintRow, 31, 29);
      return core::back();
    }
    const Circle c = three_point_circle(ctx_.job.at(p_[0]), ctx_.job.at(p_[1]), ctx_.job.at(p_[2]));
    if (c.fault != CircleFault::none) {
      ctx_.message("THREE POINTS LINE UP.");
      return core::to(Step::First);
    }
    report(r.point, c);
    return core::next();
  }

 private:
  core::Go on_arc(int index, int row, int col, std::string_view text) {
    const core::PointReply r = arc_point(ctx_, row, col, text);
    if (!r.ok()) {
      core::blank_prompt(ctx_, row, col, 29);
      return core::back();
    }
    p_[index] = r.point;
    return core::next();
  }

  void report(int centre, const Circle& c) {
    core::Job& job = ctx_.job;
    job.put(centre, c.centre);
    job.occupied = centre;
    const std::string arc =
        core::integer_text(p_[0]) + core::integer_text(p_[1]) + core::integer_text(p_[2]);
    const std::string ctr =
        core::integer_text(centre) + kCentre.format({c.centre.n, c.centre.e, c.radius});
    core::result_line(ctx_, "3 POINT CIRCLE, Points on arc are: " + arc, 2);
    core::result_line(ctx_, "Ctr of circle: Pt #" + ctr, 5);
    core::print_block(
        ctx_, {"    3 POINT CIRCLE, Points on arc are: " + arc, "      Ctr of circle: Pt #" + ctr},
        61);
  }

  Context& ctx_;
  int p_[3] = {0, 0, 0};
};

}  // namespace

void three_point_circle_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "3 PT CIRCLE   ");
  ThreePointCircle circle(ctx);
  core::run_steps(Step::First, [&](Step step) {
    switch (step) {
      case Step::First:
        return circle.first();
      case Step::Second:
        return circle.second();
      case Step::Third:
        return circle.third();
      case Step::Centre:
        return circle.centre();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  // Leaving at the first prompt and after the report alike.
  core::blank_prompt(ctx, core::kPromptRow, 14, 46);
  ctx.job.start_line_pending = true;
}

}  // namespace qv::topo
