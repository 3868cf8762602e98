// Offset intersection (Utility F9): the corner where two lines, offset from the legs of a
// broken line BS-PI-FS, meet; stored as a point.
#include <optional>
#include <string>

#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/offsets.hpp"
#include "topo/utility.hpp"

namespace qv::topo {

namespace {

using core::Context;

enum class Step { FirstOffset, SecondOffset, Backsight, Pi, Foresight, Intersection, Done };

constexpr int kOffsetLength = 7;

// A single-precision value as text: sign or blank and digits, no trailing blank.
std::string value_text(float v) {
  std::string t = core::free_single(v);
  if (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

class OffsetIntersection {
 public:
  explicit OffsetIntersection(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  core::Go first_offset() {
    core::blank_prompt(ctx_, core::kPromptRow, 13, 47);
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    ctx_.clear_row(core::kLastPromptRow);
    ctx_.print_at(core::kPromptRow, 1, "First Offset: ");
    const core::Answer a = ctx_.in.read_number(kOffsetLength);
    ctx_.clear_row(core::kHintRow);
    if (a.esc) return core::leave();
    first_ = static_cast<float>(a.value());
    return core::next();
  }

  core::Go second_offset() {
    ctx_.print_at(core::kPromptRow, 25, "Second Offset (" + core::free_single(first_) + "): ");
    const core::Answer a = ctx_.in.read_number(kOffsetLength, false, true);
    if (a.esc) return core::back();
    if (a.empty) {
      second_ = first_;
      std::string shown = ":" + value_text(first_);
      shown.resize(21, ' ');
      ctx_.print_at(core::kPromptRow, 38, shown);
    } else {
      second_ = static_cast<float>(a.value());
    }
    return core::next();
  }

  core::Go backsight() {
    const core::PointReply r = core::existing_point(ctx_, {core::kHintRow, 1, "BS Point #: "});
    if (!r.ok()) {
      ctx_.clear_row(core::kHintRow);
      return core::back();
    }
    bs_ = r.point;
    occupy(bs_);
    return core::next();
  }

  core::Go pi() {
    core::PointPrompt prompt{core::kHintRow, 20, "PI Point #: "};
    const core::PointReply r = core::existing_point(ctx_, prompt, job_.occupied);
    if (!r.ok()) {
      core::blank_prompt(ctx_, core::kHintRow, 20, 40);
      return core::back();
    }
    pi_ = r.point;
    return core::next();
  }

  core::Go foresight() {
    ctx_.clear_row(core::kMessageRow);
    ctx_.clear_row(core::kLastPromptRow);
    core::PointPrompt prompt{core::kHintRow, 40, "FS Point #: "};
    prompt.zero = core::Zero::Refused;
    const core::PointReply r = core::existing_point(ctx_, prompt, pi_);
    if (!r.ok()) {
      core::blank_prompt(ctx_, core::kHintRow, 40, 20);
      return core::back();
    }
    fs_ = r.point;
    occupy(fs_);
    return core::next();
  }

  core::Go intersection() {
    ctx_.clear_row(core::kLastPromptRow);
    // A point that holds a northing or an easting is asked about.
    const core::PointReply r = core::new_point(
        ctx_, core::PointPrompt::block_start(core::kLastPromptRow, 1, "Intersection Point #: "));
    if (!r.ok()) {
      ctx_.clear_row(core::kLastPromptRow);
      return core::back();
    }
    if (job_.stored(r.point) && !core::overwrite_ok(ctx_)) return core::again();
    return corner(r.point);
  }

  // The current position follows the occupied point on leaving.
  void end() {
    job_.current_n = job_.northing[job_.occupied];
    job_.current_e = job_.easting[job_.occupied];
    for (int row : {core::kMessageRow, core::kPromptRow, core::kHintRow, core::kLastPromptRow})
      ctx_.clear_row(row);
  }

 private:
  void occupy(int p) {
    job_.occupied = p;
    core::status_line(ctx_);
  }

  core::Go corner(int x) {
    const std::string offsets = "First Offset: " + core::free_single(first_) +
                                ",  Second Offset: " + core::free_single(second_);
    core::result_line(ctx_, "OFFSET INTERSECTION", 2);
    core::result_line(ctx_, "   " + offsets, 2);
    core::print_block(ctx_, {"   OFFSET INTERSECTION", "      " + offsets}, 61);
    core::point_line(ctx_, bs_, core::labelled("BackSight"));
    const OffsetCorner c =
        offset_intersection(first_, second_, job_.at(bs_), job_.at(pi_), job_.at(fs_));
    if (c.fault == OffsetFault::in_line) {
      ctx_.message("ERROR - THREE POINTS ARE ON STRAIGHT LINE");
      return core::to(Step::FirstOffset);
    }
    if (c.fault == OffsetFault::no_intersection) {
      ctx_.message("NO INTERSECTION");
      return core::to(Step::FirstOffset);
    }
    job_.put(x, c.at);
    if (job_.description_on) job_.description[x] = "OFFSET";
    core::point_line(ctx_, pi_, core::labelled("PI"));
    core::point_line(ctx_, x, core::labelled("Right Offset"));
    core::point_line(ctx_, fs_, core::labelled("Foresight"));
    job_.occupied = pi_;
    return core::finish();
  }

  Context& ctx_;
  core::Job& job_;
  float first_ = 0.0f;
  float second_ = 0.0f;
  int bs_ = 0;
  int pi_ = 0;
  int fs_ = 0;
};

}  // namespace

void offset_intersection_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "OFFSET INTERS.");
  OffsetIntersection offsets(ctx);
  core::run_steps(Step::FirstOffset, [&](Step step) {
    switch (step) {
      case Step::FirstOffset:
        return offsets.first_offset();
      case Step::SecondOffset:
        return offsets.second_offset();
      case Step::Backsight:
        return offsets.backsight();
      case Step::Pi:
        return offsets.pi();
      case Step::Foresight:
        return offsets.foresight();
      case Step::Intersection:
        return offsets.intersection();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  offsets.end();
  ctx.job.start_line_pending = true;
}

}  // namespace qv::topo
