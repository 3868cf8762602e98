// Station line (F1): stakes along a straight base line given by a base point, its station and
// a base bearing, by autostationing or at a specified station and offset.
#include <string>

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/direction.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "stake/functions.hpp"
#include "stake/staking.hpp"
#include "stake/station_line.hpp"

namespace qv::stake {

using core::Go;
using core::Job;

namespace {

const core::Template kBearing(" ###.####");
// The report is logged after a blank line, a page first above 58 lines.
constexpr int kReportThreshold = 58;

enum class Step { Base, Station, Code, Done };

class StationLine {
 public:
  explicit StationLine(Context& ctx) : ctx_(ctx), job_(ctx.job) {}

  Go base_point();
  Go base_station();
  Go bearing();
  void report() const;
  StakeFigure figure() const;

 private:
  Context& ctx_;
  Job& job_;
  int base_ = 0;
  double station_ = 0.0;  // the station used last in this F1, the default
  int code_ = 0;
  double bearing_ = 0.0;  // packed
  double azimuth_ = 0.0;
};

Go StationLine::base_point() {
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  core::PointPrompt prompt{core::kPromptRow, 1, "Base Point #: "};
  prompt.shown_at = 15;  // its digits from column 16
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    return core::leave();
  }
  base_ = r.point;
  job_.occupied = base_;
  core::status_line(ctx_);
  return core::next();
}

Go StationLine::base_station() {
  const std::string shown = core::free_real(station_);
  const auto s = core::number_prompt(ctx_, core::kPromptRow, 22,
                                     "Base Pt Station (" + shown + "): ", 8, station_, shown, 37);
  if (!s) {
    ctx_.clear_row(core::kPromptRow);
    return core::back();
  }
  station_ = *s;
  return core::next();
}

Go StationLine::bearing() {
  const core::DirectionReply d =
      core::direction_prompt(ctx_, core::DirectionPrompt::base_bearing());
  if (d.back()) return core::back();
  // "0" keeps the bearing of the previous computation and "5" recalls one into the job; a
  // typed angle gives the job its direction here.
  if (d.kind == core::DirectionReply::Kind::Typed) {
    const core::Direction typed = core::course_direction(d.code, d.bearing, job_.last_azimuth);
    job_.set_last_direction(typed.code, typed.bearing, typed.azimuth);
  }
  code_ = job_.last_code;
  bearing_ = job_.last_bearing;
  azimuth_ = job_.last_azimuth;
  return core::next();
}

void StationLine::report() const {
  const std::string line =
      "   Base Point #:" + core::integer_text(base_) + ", Station: " + core::free_real(station_) +
      ", Base Bearing: " + core::code_name(code_) + kBearing.format(core::shown_dms(bearing_));
  core::result_line(ctx_, "STATION LINE");
  core::result_line(ctx_, line);
  core::print_block(ctx_, {"", "   STATION LINE", "   " + line}, kReportThreshold);
  core::point_line(ctx_, base_, core::kShownPoint);
}

StakeFigure StationLine::figure() const {
  const BaseLine line{{job_.northing[static_cast<std::size_t>(base_)],
                       job_.easting[static_cast<std::size_t>(base_)]},
                      station_,
                      azimuth_};
  StakeFigure f;
  f.place = [line](double station, float offset) { return line_point(line, station, offset); };
  f.station = station_;
  f.last_point = base_;
  return f;
}

}  // namespace

void station_line(Context& ctx) {
  core::FunctionFrame frame(ctx, "STATION LINE  ");
  StationLine line(ctx);
  const bool known = core::run_steps(Step::Base, [&](Step step) {
    switch (step) {
      case Step::Base:
        return line.base_point();
      case Step::Station:
        return line.base_station();
      case Step::Code:
        return line.bearing();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  if (known) {
    line.report();
    StakeFigure figure = line.figure();
    stake_points(ctx, figure);
  }
  end_staking(ctx);
}

}  // namespace qv::stake
