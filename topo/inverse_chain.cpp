// Lot summary (Utility F1) and Radial inverse (Utility F2): one inverse chain from point to
// point. The lot walks its corners, curves allowed, and reports its area on closing; the radial
// inverse keeps one FROM point and may draw each line.
#include <cmath>
#include <optional>
#include <string>

#include "core/angles.hpp"
#include "core/frame.hpp"
#include "core/library.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/lot.hpp"
#include "topo/parcel_prompts.hpp"
#include "topo/utility.hpp"

namespace qv::topo {

namespace {

using core::Context;

enum class Chain { Lot, Radial };
enum class Step { From, To, EndCurve, Done };

const core::Template kRadialBearing(" ##.####");
const core::Template kCurve("DELTA=###.#### ");
const core::Template kRadius(", RADIUS=#####.###");
const core::Template kArcs("ARC=#####.###, TAN=#####.###, CHORD=#####.###");

constexpr std::string_view kCurveHint = "(-RAD PT.)=INV. CURVE";
constexpr int kLineEntries = 4;  // -1, FROM, TO, -1

class InverseChain {
 public:
  InverseChain(Context& ctx, Chain chain) : ctx_(ctx), job_(ctx.job), chain_(chain) {}

  // Walks until the lot closes (true) or the user leaves at the FROM prompt (false).
  bool run() {
    return core::run_steps(Step::From, [&](Step step) {
      switch (step) {
        case Step::From:
          return from();
        case Step::To:
          return to();
        case Step::EndCurve:
          return end_curve();
        case Step::Done:
          break;
      }
      return core::leave();
    });
  }

  int lot_start() const { return start_; }
  bool walked() const { return courses_ > 0; }

 private:
  bool lot() const { return chain_ == Chain::Lot; }

  core::Go from() {
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    core::PointPrompt prompt{core::kPromptRow, 1, "Inverse FROM Point #: "};
    prompt.zero = lot() ? core::Zero::Refused : core::Zero::AnyOccupied;
    const core::PointReply r = core::existing_point(ctx_, prompt);
    ctx_.clear_row(core::kMessageRow);
    ctx_.clear_row(core::kHintRow);
    if (!r.ok()) {
      ctx_.clear_row(core::kPromptRow);
      core::SaveScreen(ctx_, core::Buffer::Frame);
      if (!lot() && from_ != 0) job_.occupied = from_;
      return core::leave();
    }
    from_ = r.point;
    if (r.occupied) {
      if (job_.start_line_pending) {
        job_.start_line_pending = false;
        core::point_line(ctx_, from_, core::kShownPoint);
      }
      show_from();
      return core::next();
    }
    start_ = from_;
    courses_ = 0;
    // A new first corner is a new lot: what was walked before it holds no part of its area.
    if (lot()) job_.area = 0.0;
    job_.occupied = from_;
    job_.current_n = job_.northing[from_];
    job_.current_e = job_.easting[from_];
    core::point_line(ctx_, from_, core::kShownPoint);
    core::status_line(ctx_);
    return core::next();
  }

  core::Go to() {
    core::PointPrompt prompt = core::PointPrompt::chain_to(lot() ? kCurveHint : "");
    prompt.limit_col = 1;
    prompt.clears = core::Clears::FromMessage;
    const core::PointReply r = core::existing_point(ctx_, prompt, job_.occupied);
    if (r.kind == core::PointReply::Kind::Back) {
      core::blank_prompt(ctx_, core::kPromptRow, 29, 31);
      return core::back();
    }
    if (lot()) {
      job_.current_n = job_.northing[from_];
      job_.current_e = job_.easting[from_];
    }
    if (r.kind == core::PointReply::Kind::Radius) {
      rp_ = r.point;
      return core::next();
    }
    straight(r.point);
    return after_course();
  }

  void straight(int to) {
    job_.occupied = to;
    const core::Course c = core::inverse(job_.northing[to] - job_.northing[from_],
                                         job_.easting[to] - job_.easting[from_]);
    job_.set_last(c);
    if (!lot() && job_.lines_on) draw_line(to);
    if (lot()) {
      job_.area += straight_course_area({job_.current_n, job_.current_e}, job_.at(to));
      job_.current_n = job_.northing[to];
      job_.current_e = job_.easting[to];
    }
    core::course_line(ctx_);
    core::point_line(ctx_, to, core::kShownPoint);
    ++courses_;
  }

  // Four entries or none: a line cut short by a full list would join the next run.
  void draw_line(int to) {
    if (core::kLineListSize + 1 - job_.next_line < kLineEntries) {
      ctx_.message("LINE LIST FULL, NO LINE STORED");
      return;
    }
    core::append_line_entries(job_, {core::kSeparator, from_, to, core::kSeparator});
  }

  core::Go after_course() {
    if (lot() && job_.occupied == start_) {
      core::SaveScreen(ctx_, core::Buffer::Frame);
      return core::finish();
    }
    if (lot()) {
      from_ = job_.occupied;
      core::status_line(ctx_);
    }
    show_from();
    return core::to(Step::To);
  }

  void show_from() { ctx_.print_at(core::kPromptRow, 22, core::integer_text(from_) + "  "); }

  core::Go end_curve() {
    ctx_.print_at(core::kHintRow, 1, "Radius Point #: " + core::integer_text(rp_));
    core::PointPrompt prompt = core::PointPrompt::chain_ec(core::Zero::Refused);
    prompt.limit_col = 1;
    const core::PointReply r = core::existing_point(ctx_, prompt, rp_);
    if (!r.ok()) {
      core::blank_prompt(ctx_, core::kPromptRow, 29, 30);
      ctx_.clear_row(core::kHintRow);
      return core::back();
    }
    const core::Position pc = job_.at(from_);
    const core::Position rp = job_.at(rp_);
    const core::Position ec = job_.at(r.point);
    LotCurve c = lot_curve(pc, rp, ec);
    if (c.fault == LotCurveFault::side_needed) {
      const std::optional<CurveSide> side = ask_side();
      if (!side) return core::again();
      c = lot_curve(pc, rp, ec, *side);
    }
    if (c.fault == LotCurveFault::radii_unequal) {
      ctx_.keys.beep();
      ctx_.print_at(core::kPromptRow, 29, "RADII ARE UNEQUAL,    ");
      return core::again();
    }
    curve(r.point, c);
    ctx_.clear_row(core::kHintRow);
    return after_course();
  }

  // Radials exactly opposite cannot tell the side of a half circle: the user does.
  std::optional<CurveSide> ask_side() {
    ctx_.clear_row(core::kHintRow);
    ctx_.print_at(core::kHintRow, 1, "Curve to the Right or Left (R/L)?  ");
    const core::Answer a = ctx_.in.read_left_right();
    ctx_.clear_row(core::kHintRow);
    if (a.esc) return std::nullopt;
    return a.is("L") ? CurveSide::left : CurveSide::right;
  }

  void curve(int ec, const LotCurve& c) {
    job_.area += c.area_change;
    if (c.sided) job_.last_curve_direction = std::string(core::direction_text(c.left));
    const std::string& direction = job_.last_curve_direction;
    const std::string radial = "RADIAL BEARING: " + std::string(core::code_name(c.radial.code)) +
                               kRadialBearing.format(core::shown_dms(c.radial.bearing));
    core::result_line(ctx_, radial, 6);
    core::print_line(ctx_, "        " + radial);
    const std::string fields = kCurve.format(core::shown_dms(core::degrees_to_dms(c.delta))) +
                               direction + kRadius.format(c.radius);
    core::result_line(ctx_, "    CURVE: " + fields, 2);
    core::print_line(ctx_, "        CURVE:  " + fields);
    const double tangent = c.delta == 180.0 ? 99999.999 : std::fabs(c.elements.tangent);
    const std::string arcs =
        kArcs.format({std::fabs(c.elements.arc), tangent, std::fabs(c.elements.chord)});
    core::result_line(ctx_, arcs, 13);
    core::print_line(ctx_, "                " + arcs);
    job_.occupied = ec;
    core::point_line(ctx_, rp_, core::labelled("Radius Point"));
    core::point_line(ctx_, ec, core::labelled("End Curve"));
    job_.set_last_direction(c.ahead_code, c.ahead_bearing, c.ahead_azimuth);
    job_.current_n = job_.northing[ec];
    job_.current_e = job_.easting[ec];
    ++courses_;
  }

  Context& ctx_;
  core::Job& job_;
  Chain chain_;
  int from_ = 0;
  int start_ = 0;
  int rp_ = 0;
  int courses_ = 0;
};

void lot_area_lines(Context& ctx, const LotArea& a) {
  core::result_line(ctx, "");
  const std::string text = area_text(ctx.job.unit, a.square_feet);
  core::result_line(ctx, text, 12);
  core::print_block(ctx, {"", std::string(17, ' ') + text, ""}, core::kBlockThreshold);
}

// A lot left before it closed: the closing course back to the first corner and the area with
// it, when the user asks for them.
void offer_closing(Context& ctx, const InverseChain& chain) {
  core::Job& job = ctx.job;
  ctx.message("CLOSE THE LOT AND SHOW ITS AREA (Y/N)?  ");
  const core::Answer yn = ctx.in.read_yes_no();
  ctx.clear_row(core::kMessageRow);
  if (!yn.is("Y")) return;
  const int first = chain.lot_start();
  const LotClosing closing = close_lot({job.current_n, job.current_e}, job.at(first), job.area);
  job.set_last(closing.course);
  core::course_line(ctx);
  core::point_line(ctx, first, core::kShownPoint);
  job.occupied = first;
  lot_area_lines(ctx, closing.area);
}

}  // namespace

void lot_summary_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "LOT SUMMARY   ");
  core::Job& job = ctx.job;
  const int entry = job.occupied;
  ctx.clear_row(core::kPromptRow);
  ctx.print_at(core::kHintRow, 1, core::kEscHint);
  ctx.print_at(core::kPromptRow, 1, "Enter Page Heading: ");
  core::TextFlags flags;
  flags.free_text = true;
  const core::Answer heading = ctx.in.read_text(37, flags);
  if (!heading.esc) {
    job.area = 0.0;
    core::result_line(ctx, "");
    core::result_line(ctx, heading.text, 2);
    if (job.printer_on) {
      core::printer_form_feed(ctx);
      core::printer_write_line(ctx, "      " + heading.text);
      core::printer_write_line(ctx, "");
    }
    core::result_line(ctx, "POINT BEARING    DISTANCE    COORDINATES", 5);
    core::result_line(ctx, "----- ---------- -------- --------------------------", 5);
    if (job.printer_on) {
      core::printer_write_line(ctx,
                               "     POINT BEARING     DISTANCE  COORDINATES              ELEV");
      core::printer_write_line(
          ctx, "     ----- ----------  -------- ------------------------- --------");
    }
    job.printer_lines = 4;
    ctx.clear_row(core::kPromptRow);
    InverseChain chain(ctx, Chain::Lot);
    if (chain.run())
      lot_area_lines(ctx, lot_area(job.area));
    else if (chain.walked())
      offer_closing(ctx, chain);
    job.area = 0.0;
  }
  ctx.clear_row(core::kPromptRow);
  ctx.clear_row(core::kHintRow);
  job.occupied = entry;
}

void radial_inverse_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "RADIAL INVERSE");
  InverseChain chain(ctx, Chain::Radial);
  chain.run();
}

}  // namespace qv::topo
