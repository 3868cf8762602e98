// Ninety offsets (Utility F8): the station along a base line and the perpendicular offset of
// any number of existing points.
#include <cmath>
#include <string>

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/direction.hpp"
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

enum class Step { BasePoint, BaseLine, OffsetPoint, Done };

const core::Template kBaseBearing(" ###.####");
const core::Template kOffsetLine("####, Dist. from Base:#####.###, Offset:####.###");

// The last direction as it stands, put back when the function ends.
struct LastDirection {
  int code = 0;
  double bearing = 0.0;
  double azimuth = 0.0;
};

class NinetyOffsets {
 public:
  explicit NinetyOffsets(Context& ctx)
      : ctx_(ctx),
        job_(ctx.job),
        kept_{ctx.job.last_code, ctx.job.last_bearing, ctx.job.last_azimuth} {}

  ~NinetyOffsets() { job_.set_last_direction(kept_.code, kept_.bearing, kept_.azimuth); }
  NinetyOffsets(const NinetyOffsets&) = delete;
  NinetyOffsets& operator=(const NinetyOffsets&) = delete;

  core::Go base_point() {
    core::blank_prompt(ctx_, core::kPromptRow, 14, 46);
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    core::PointPrompt prompt{core::kPromptRow, 1, "Base Point #:"};
    prompt.zero = core::Zero::AnyOccupied;
    const core::PointReply r = core::existing_point(ctx_, prompt);
    ctx_.clear_row(core::kHintRow);
    ctx_.clear_row(core::kMessageRow);
    if (!r.ok()) {
      ctx_.clear_row(core::kPromptRow);
      return core::leave();
    }
    base_ = r.point;
    if (r.occupied) {
      ctx_.print_at(core::kPromptRow, 13, core::integer_text(base_) + "  ");
    } else {
      job_.occupied = base_;
      job_.current_n = job_.northing[base_];
      job_.current_e = job_.easting[base_];
      core::point_line(ctx_, base_, core::kShownPoint);
    }
    return core::next();
  }

  core::Go base_line() {
    core::status_line(ctx_);
    const core::DirectionReply r =
        core::direction_prompt(ctx_, core::DirectionPrompt::base_line(base_));
    if (r.back()) return core::back();
    const core::Direction d = core::course_direction(r.code, r.bearing, job_.last_azimuth);
    code_ = d.turned ? d.code : r.code;
    bearing_ = d.bearing;
    azimuth_ = d.azimuth;
    kept_ = {code_, bearing_, azimuth_};
    report_base();
    return core::next();
  }

  core::Go offset_point() {
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
    ctx_.clear_row(core::kPromptRow);
    core::PointPrompt prompt{core::kPromptRow, 1, "Enter Offset Point #: "};
    prompt.zero = core::Zero::Refused;
    const core::PointReply r = core::existing_point(ctx_, prompt);
    if (!r.ok()) {
      ctx_.clear_row(core::kPromptRow);
      ctx_.clear_row(core::kHintRow);
      return core::leave();
    }
    const StationOffset s = station_offset(job_.at(base_), azimuth_, job_.at(r.point));
    job_.set_last(s.inverse);
    const std::string fields =
        kOffsetLine.format({static_cast<double>(r.point), s.station, std::abs(s.offset)}) +
        (s.right ? " R" : " L");
    core::result_line(ctx_, "Pt. #: " + fields, 2);
    core::print_line(ctx_, "      Point #: " + fields);
    return core::again();
  }

 private:
  void report_base() {
    const std::string text = "   Base Point #:" + core::integer_text(base_) +
                             ", Base Bearing: " + core::code_name(code_) +
                             kBaseBearing.format(core::shown_dms(bearing_));
    core::result_line(ctx_, "OFFSETS FROM A LINE", 2);
    core::result_line(ctx_, text, 2);
    // The block counts three lines, as the report log always has.
    if (core::print_block(ctx_, {"   OFFSETS FROM A LINE", "   " + text}, 58)) ++job_.printer_lines;
  }

  Context& ctx_;
  core::Job& job_;
  LastDirection kept_;
  int base_ = 0;
  int code_ = 1;
  double bearing_ = 0.0;
  double azimuth_ = 0.0;
};

}  // namespace

void ninety_offsets_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "NINETY OFFSET ");
  {
    NinetyOffsets offsets(ctx);
    core::run_steps(Step::BasePoint, [&](Step step) {
      switch (step) {
        case Step::BasePoint:
          return offsets.base_point();
        case Step::BaseLine:
          return offsets.base_line();
        case Step::OffsetPoint:
          return offsets.offset_point();
        case Step::Done:
          break;
      }
      return core::leave();
    });
  }
  ctx.job.start_line_pending = true;
}

}  // namespace qv::topo
