// The shot engine of Traverse elevation, Stadia and Radial topo: a setup point with its ground
// elevation and HI, a backsight, then foresight shots read by the course entry in its
// topography style. Traverse elevation moves the setup onto each new point; the other two put
// the setup and the backsight direction back after every shot.
#include <optional>
#include <string>

#include "core/angles.hpp"
#include "core/course_entry.hpp"
#include "core/direction.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "topo/functions.hpp"
#include "topo/reduction.hpp"

namespace qv::topo {

namespace {

using core::Go;
using core::Job;

enum class Mode { Traverse, Radial, Stadia };

const core::Template kPoint(" ####");
const core::Template kPoint4("####");
const core::Template kElevation("####.###");
const core::Template kHeight("##.###");
const core::Template kAngle("###.####");
const core::Template kBearing(" ###.####");
const core::Template kBearing2(" ##.####");
const core::Template kSlope("#####.###");

// A height of the instrument from 0 up to 100; another is refused with the beep.
core::Verdict height_taken(double hi) {
  return hi >= 100.0 || hi < 0.0 ? core::Verdict::beep() : core::Verdict::fine();
}

// What the staying modes put back after each shot.
struct Saved {
  int occupied = 0;
  int code = 0;
  double bearing = 0.0;
  double azimuth = 0.0;
};

class Shots {
 public:
  Shots(Context& ctx, TopoState& topo, Mode mode)
      : ctx_(ctx), job_(ctx.job), topo_(topo), mode_(mode) {}

  void run() {
    next_point_ = job_.occupied;
    style_ = core::CourseStyle::topo_shot(mode_ == Mode::Stadia
                                              ? core::CourseStyle::Vertical::Stadia
                                              : core::CourseStyle::Vertical::Elevation);
    if (setup()) {
      saved_ = {job_.occupied, job_.last_code, job_.last_bearing, job_.last_azimuth};
      setup_report();
      foresights();
    }
    for (int r = core::kMessageRow; r <= core::kLastPromptRow; ++r)
      ctx_.clear_row(r);
  }

 private:
  enum class Step { Setup, Northing, Easting, Description, Chosen, Ground, Hi, Backsight, Done };

  bool setup();
  Go setup_point();
  Go new_setup(Step step);
  Go chosen();
  Go ground();
  Go hi();
  Go backsight();
  void setup_report();
  void foresights();
  void store(const core::CourseEntry& e);
  void observation_line(const core::CourseEntry& e, const Reduction& r);
  // Traverse elevation's new setup: from `moved` on the point just stored, else on the same
  // setup after Esc at the foresight code. False when the user leaves.
  bool advance(bool moved);
  void put_back() {
    job_.occupied = saved_.occupied;
    job_.set_last_direction(saved_.code, saved_.bearing, saved_.azimuth);
  }
  // A result line, and on the printer three blanks and the same text.
  void report(const std::string& text, int col = 2) {
    core::result_line(ctx_, text, col);
    core::print_line(ctx_, "   " + text);
  }

  Context& ctx_;
  Job& job_;
  TopoState& topo_;
  Mode mode_;
  core::CourseStyle style_;
  int next_point_ = 0;
  double ground_ = 0.0;
  float hi_ = 0.0f;
  int quadrant_ = 1;
  double north_ = 0.0;
  double east_ = 0.0;
  int candidate_ = 0;  // the setup point typed, until it is chosen
  Saved saved_;
};

bool Shots::setup() {
  return core::run_steps(Step::Setup, [&](Step step) -> Go {
    switch (step) {
      case Step::Setup:
        return setup_point();
      case Step::Northing:
      case Step::Easting:
      case Step::Description:
        return new_setup(step);
      case Step::Chosen:
        return chosen();
      case Step::Ground:
        return ground();
      case Step::Hi:
        return hi();
      case Step::Backsight:
        return backsight();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

Go Shots::setup_point() {
  core::blank_prompt(ctx_, core::kPromptRow, 15, 45);
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  // "0" is answered here: the occupied point, which must exist, and no point line.
  const core::PointReply r = core::existing_point(
      ctx_, core::PointPrompt::position(core::kPromptRow, 1, "Setup Point #:", core::Zero::Number));
  ctx_.clear_row(core::kMessageRow);
  ctx_.clear_row(core::kHintRow);
  if (!r.ok()) {
    ctx_.clear_row(core::kPromptRow);
    return core::leave();
  }
  if (r.point == 0) {
    if (!job_.exists(job_.occupied)) {
      ctx_.message(ctx_.dialect.missing_point);
      return core::again();
    }
    ctx_.print_at(core::kPromptRow, 14, core::integer_text(job_.occupied) + "  ");
    return core::to(Step::Ground);
  }
  // Occupied only once chosen: Esc from its coordinates leaves the occupied point as it was.
  candidate_ = r.point;
  return !job_.exists(r.point) ? core::next() : core::to(Step::Chosen);
}

Go Shots::new_setup(Step step) {
  const int p = candidate_;
  switch (step) {
    case Step::Northing: {
      const std::optional<double> n =
          core::number_prompt(ctx_, core::kPromptRow, 20, "Northing:", 11);
      if (!n) return core::to(Step::Setup);
      north_ = *n;
      return core::next();
    }
    case Step::Easting: {
      const std::optional<double> e =
          core::number_prompt(ctx_, core::kPromptRow, 41, "Easting:", 11);
      core::blank_prompt(ctx_, core::kPromptRow, 41, 19);
      if (!e) return core::back();
      east_ = *e;
      return core::next();
    }
    default: {
      core::blank_prompt(ctx_, core::kPromptRow, 20, 40);
      ctx_.print_at(core::kPromptRow, 20, "Point Description: ");
      const core::Answer d = ctx_.in.read_text(12, {.blank_first = true});
      core::blank_prompt(ctx_, core::kPromptRow, 22, 38);
      // Back to the easting; the northing typed stands, though its field is blanked.
      if (d.esc) return core::back();
      // Stored only now: a setup left before its description leaves no half point behind.
      job_.put(p, {north_, east_});
      job_.description[p] = d.text;
      return core::next();
    }
  }
}

Go Shots::chosen() {
  const int p = candidate_;
  job_.occupied = p;
  next_point_ = p;
  job_.current_n = job_.northing[p];
  job_.current_e = job_.easting[p];
  core::point_line(ctx_, p, core::kShownPoint);
  core::status_line(ctx_);
  return core::next();
}

Go Shots::ground() {
  const int p = job_.occupied;
  ctx_.clear_row(core::kMessageRow);
  ctx_.clear_row(core::kHintRow);
  ctx_.print_at(core::kPromptRow, 20, "Ground Elev:");
  if (job_.elevation[p] == 0.0f) {
    const core::Answer g = ctx_.in.read_number(7);
    if (g.esc) {
      core::blank_prompt(ctx_, core::kPromptRow, 20, 38);
      return core::to(Step::Setup);
    }
    job_.elevation[p] = static_cast<float>(g.value());
  }
  ground_ = job_.elevation[p];
  ctx_.print_at(core::kPromptRow, 32, kElevation.format(ground_));
  return core::next();
}

Go Shots::hi() {
  const std::optional<double> h = core::checked_number(
      ctx_, {.row = core::kPromptRow, .col = 42, .prompt = "HI above gr:", .width = 5},
      height_taken);
  if (!h) {
    core::blank_prompt(ctx_, core::kPromptRow, 20, 39);
    return core::to(Step::Setup);
  }
  hi_ = static_cast<float>(*h);
  style_.rod = hi_;
  return core::next();
}

Go Shots::backsight() {
  const core::DirectionReply d = core::direction_prompt(ctx_, core::DirectionPrompt::backsight());
  switch (d.kind) {
    case core::DirectionReply::Kind::Back:
      return core::to(Step::Hi);
    case core::DirectionReply::Kind::Last:
      // The last direction is the foresight to the setup; the backsight looks the other way.
      quadrant_ = core::reverse_quadrant(job_.last_code);
      break;
    case core::DirectionReply::Kind::Recalled: {
      const Backsight b = backsight_from_recall(
          {job_.last_code, job_.last_bearing, job_.last_azimuth, job_.last_distance});
      quadrant_ = b.quadrant;
      job_.last_code = b.code;
      job_.last_azimuth = b.azimuth;
      break;
    }
    case core::DirectionReply::Kind::Typed: {
      const Backsight b = backsight_from_bearing(d.code, d.bearing);
      quadrant_ = b.quadrant;
      job_.set_last_direction(b.code, b.bearing, b.azimuth);
      break;
    }
  }
  return core::next();
}

void Shots::setup_report() {
  const int p = job_.occupied;
  const std::string fields =
      ", Ground Elev:" + kElevation.format(ground_) + ", HI Above Gr:" + kHeight.format(hi_);
  const std::string head = mode_ == Mode::Stadia
                               ? std::string("STADIA - Setup Point #:")
                               : job_.mode_name.substr(0, 13) + "- Setup Point #:";
  core::result_line(ctx_, head + (mode_ == Mode::Stadia ? kPoint4 : kPoint).format(p) + fields);
  core::print_line(ctx_, "   " + head + kPoint.format(p) + fields);
  const std::string bs = std::string("BackSight Bearing: ") + core::code_name(quadrant_);
  core::result_line(ctx_, bs + kBearing.format(core::shown_dms(job_.last_bearing)), 16);
  core::print_line(
      ctx_, std::string(18, ' ') + bs + kBearing2.format(core::shown_dms(job_.last_bearing)));
  // The empty line is left out when the page check before it starts a new page.
  if (job_.printer_on) {
    if (job_.printer_lines > core::kLineThreshold)
      core::new_page(ctx_);
    else
      core::print_line(ctx_, "");
  }
}

void Shots::foresights() {
  bool moved = false;
  for (;;) {
    style_.description = topo_.description;
    const core::CourseEntry e = core::read_course(ctx_, style_, next_point_);
    if (e.kind == core::CourseEntry::Kind::Leave) {
      if (mode_ != Mode::Traverse) {
        put_back();
        return;
      }
      moved = false;
    } else if (e.kind == core::CourseEntry::Kind::Course) {
      store(e);
      if (mode_ != Mode::Traverse) {
        put_back();
        continue;
      }
      moved = true;
    } else {
      continue;  // a code refused: asked again
    }
    if (!advance(moved)) return;
  }
}

void Shots::observation_line(const core::CourseEntry& e, const Reduction& r) {
  const std::string rod = ", Rod:" + kHeight.format(e.rod);
  std::string s;
  if (mode_ == Mode::Stadia) {
    s = std::string(job_.zenith_on ? "      Zen. Ang:" : "      Vert Ang:") +
        kAngle.format(e.vertical_angle) + ", Stadia Int:" + kSlope.format(e.stadia) + rod;
  } else if (e.zenith_used) {
    s = "      Zen. Ang:" + kAngle.format(e.zenith) + ", S/Dist:" + kSlope.format(e.slope) + rod;
  } else if (r.vertical) {
    s = "      Delta Elev:" + kElevation.format(*r.vertical) + rod;
  } else {
    return;  // no elevation, no line
  }
  core::result_line(ctx_, s);
  core::print_line(ctx_, "    " + s);
}

void Shots::store(const core::CourseEntry& e) {
  const int n = e.point;
  const int setup = job_.occupied;
  const Reduction r = mode_ == Mode::Stadia
                          ? reduce_stadia(e.vertical_angle, job_.zenith_on, e.stadia)
                      : e.zenith_used ? reduce_zenith(e.zenith, e.slope)
                                      : reduce_delta(e.delta, e.distance);
  observation_line(e, r);
  job_.description[n] = e.description;
  topo_.description = e.description;
  std::optional<float> elevation = shot_elevation(r.vertical, e.rod, hi_, ground_);
  if (elevation && mode_ == Mode::Stadia) elevation = stadia_rounded(*elevation);
  job_.elevation[n] = elevation.value_or(0.0f);
  if (core::is_turn_code(e.code)) core::turn_line(ctx_, e.code, e.angle);
  const core::CourseStep step = foresight(e.code, e.angle, job_.last_azimuth, job_.northing[setup],
                                          job_.easting[setup], r.horizontal);
  job_.set_last({step.code, step.bearing, step.azimuth, r.horizontal});
  job_.put(n, {step.n, step.e});
  core::course_line(ctx_);
  job_.occupied = n;
  next_point_ = n;
  core::point_line(ctx_, n, core::kShownPoint);
}

bool Shots::advance(bool moved) {
  const int p = job_.occupied;
  if (moved) {
    ctx_.clear_row(core::kPromptRow);
    ctx_.clear_row(core::kLastPromptRow);
    job_.current_n = job_.northing[p];
    job_.current_e = job_.easting[p];
    core::status_line(ctx_);
  }
  // A refused height asks the ground again while it is still 0.
  const std::optional<double> h = core::ask_until(
      ctx_,
      [&]() -> std::optional<double> {
        ctx_.print_at(core::kHintRow, 1, core::kEscHint);
        // A setup without an elevation is asked for it, as the first setup is, so that no
        // ground of 0 goes into the shots from it.
        if (job_.elevation[p] == 0.0f) {
          const std::optional<double> g =
              core::number_prompt(ctx_, core::kLastPromptRow, 1, "Ground Elev:", 7);
          if (!g) return std::nullopt;
          job_.elevation[p] = static_cast<float>(*g);
        }
        ground_ = job_.elevation[p];
        ctx_.clear_row(core::kPromptRow);
        return core::number_prompt(ctx_, core::kPromptRow, 1,
                                   "New Setup Point: " + kPoint4.format(p) + ", HI above gr:", 5);
      },
      height_taken);
  if (!h) return false;
  hi_ = static_cast<float>(*h);
  style_.rod = hi_;
  ctx_.clear_row(core::kLastPromptRow);
  report("New Setup Point:" + kPoint.format(p) + ", HI Above Gr:" + kHeight.format(hi_));
  return true;
}

void run_shots(Context& ctx, TopoState& topo, Mode mode, std::string_view name) {
  core::FunctionFrame frame(ctx, name);
  Shots(ctx, topo, mode).run();
}

}  // namespace

void traverse_elevation(Context& ctx, TopoState& topo) {
  run_shots(ctx, topo, Mode::Traverse, "TRAVERSE ELEV ");
}

void stadia(Context& ctx, TopoState& topo) {
  run_shots(ctx, topo, Mode::Stadia, "STADIA        ");
}

void radial_topo(Context& ctx, TopoState& topo) {
  run_shots(ctx, topo, Mode::Radial, "RADIAL TOPO   ");
}

}  // namespace qv::topo
