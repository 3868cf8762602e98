// Inscribed curve (COGO F5): a curve of given radius fitted between the tangents that meet at a
// P.I., its B.C., radius point and E.C. stored, reported and recorded in the curve table.
#include <array>
#include <span>

#include "core/angles.hpp"
#include "core/curve.hpp"
#include "core/curve_report.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "surv/functions.hpp"
#include "surv/tangent_math.hpp"

namespace qv::surv {

namespace {

using core::Job;
using core::PointPrompt;

void store(Job& job, int p, Position at, std::string_view description) {
  job.put(p, at);
  if (job.description_on) job.description[p] = description;
}

enum class Step { Pi, Back, Fore, Bc, Rp, Ec, Radius, Done };

// The prompts of one inscribed curve: the P.I. and its two tangents, the numbers of the three
// new points and the radius.
class Inscribing {
 public:
  explicit Inscribing(Context& ctx) : ctx_(ctx), job_(ctx.job), entry_(ctx.job.occupied) {}

  core::Go pi_point();
  core::Go back_point();
  core::Go fore_point();
  core::Go bc_point();
  core::Go rp_point();
  core::Go ec_point();
  core::Go radius();

 private:
  core::Go tangent_point(const PointPrompt& prompt, int blank_count, core::Course& course);
  core::Go curve_point(PointPrompt prompt, std::span<const int> taken, int& point);
  void report(double radius);

  Context& ctx_;
  Job& job_;
  const int entry_;  // the occupied point, put back when the user leaves at the first prompt
  int pi_ = 0, bc_ = 0, rp_ = 0, ec_ = 0;
  double back_azimuth_ = 0.0;
  core::Course fore_;  // P.I. to the fore point on tangent
};

core::Go Inscribing::pi_point() {
  PointPrompt prompt{core::kPromptRow, 1, "P.I. Point: ", 1};
  prompt.shown_at = 12;
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kMessageRow);
  if (!r.ok()) {
    job_.occupied = entry_;
    ctx_.clear_row(core::kMessageRow);
    ctx_.clear_row(core::kPromptRow);
    ctx_.clear_row(core::kHintRow);
    return core::leave();
  }
  pi_ = r.point;
  job_.occupied = pi_;
  core::status_line(ctx_);
  core::show_point(ctx_, core::kPromptRow, 12, pi_);
  return core::next();
}

// A point on a tangent, and its `course` from the P.I.; Esc blanks `blank_count` columns from
// the prompt. A point on the P.I. itself gives the tangent no direction and is asked again.
core::Go Inscribing::tangent_point(const PointPrompt& prompt, int blank_count,
                                   core::Course& course) {
  const core::PointReply r = core::existing_point(ctx_, prompt);
  ctx_.clear_row(core::kMessageRow);
  if (!r.ok()) {
    core::blank_prompt(ctx_, core::kPromptRow, prompt.col, blank_count);
    return core::back();
  }
  course = core::inverse(job_.northing[r.point] - job_.northing[pi_],
                         job_.easting[r.point] - job_.easting[pi_]);
  if (course.distance < 0.0001) {
    ctx_.message("SAME AS P.I., PLEASE RE-ENTER");
    return core::again();
  }
  return core::next();
}

core::Go Inscribing::back_point() {
  PointPrompt prompt{core::kPromptRow, 17, ", P.O.T. Back: ", 17};
  prompt.zero = core::Zero::Refused;
  core::Course back;
  const core::Go go = tangent_point(prompt, 43, back);
  if (go.kind() == core::Go::Kind::Next) back_azimuth_ = back.azimuth;
  return go;
}

core::Go Inscribing::fore_point() {
  PointPrompt prompt{core::kPromptRow, 36, ", P.O.T. Fore: ", 36};
  prompt.zero = core::Zero::Refused;
  core::Course fore;
  const core::Go go = tangent_point(prompt, 20, fore);
  if (go.kind() != core::Go::Kind::Next) return go;
  // Both tangents the same way from the P.I.: a delta of 180 degrees, whose tangent length has
  // no finite value. Asked again before any point is named.
  if (tangents_coincide(inscribed_delta(back_azimuth_, fore.azimuth))) {
    ctx_.message("DELTA = 180, PLEASE RE-ENTER");
    return core::again();
  }
  fore_ = fore;
  ctx_.clear_row(core::kHintRow);
  return core::next();
}

// A number for one of the three new points; "+" follows the occupied point, which each of them
// becomes in turn. `taken` are the numbers the curve already uses. Esc blanks row 23 from the
// prompt on.
core::Go Inscribing::curve_point(PointPrompt prompt, std::span<const int> taken, int& point) {
  prompt.taken = taken;
  const core::PointReply r = core::new_point(ctx_, prompt, job_.occupied);
  ctx_.clear_row(core::kMessageRow);
  if (!r.ok()) {
    core::blank_prompt(ctx_, core::kHintRow, prompt.col, 60 - prompt.col);
    return core::back();
  }
  job_.occupied = point = r.point;
  return core::next();
}

core::Go Inscribing::bc_point() {
  PointPrompt prompt{core::kHintRow, 1, "B.C. Point: ", 1};
  prompt.shown_at = 12;
  const std::array<int, 1> taken{pi_};
  return curve_point(prompt, taken, bc_);
}

core::Go Inscribing::rp_point() {
  PointPrompt prompt{core::kHintRow, 17, ", Radius Point: ", 17};
  prompt.shown_at = 32;
  prompt.question_col = 17;
  prompt.limit_col = 1;
  const std::array<int, 2> taken{pi_, bc_};
  return curve_point(prompt, taken, rp_);
}

core::Go Inscribing::ec_point() {
  PointPrompt prompt{core::kHintRow, 37, ", E.C. Point: ", 37};
  prompt.shown_at = 50;
  prompt.question_col = 26;
  prompt.limit_col = 1;
  const std::array<int, 3> taken{pi_, bc_, rp_};
  return curve_point(prompt, taken, ec_);
}

core::Go Inscribing::radius() {
  job_.occupied = pi_;
  const std::optional<double> radius = core::checked_number(
      ctx_,
      {.row = core::kHintRow, .col = 1, .prompt = "Curve Radius: ", .width = 8, .fresh_row = true},
      [](double r) {
        // No circle, and a negative one would put the B.C. behind.
        return r > 0.0 ? core::Verdict::fine() : core::Verdict::say("INPUT ERROR");
      });
  if (!radius) {
    ctx_.clear_row(core::kHintRow);
    return core::to(Step::Bc);
  }
  report(*radius);
  ctx_.clear_row(core::kMessageRow);
  ctx_.clear_row(core::kPromptRow);
  ctx_.clear_row(core::kHintRow);
  return core::finish();
}

// The three points stored, the P.I. and B.C. lines, the curve recorded and reported; the last
// values are left at the fore tangent and the E.C. is the occupied point.
void Inscribing::report(double radius) {
  job_.set_last(fore_);
  const core::PiCurve curve =
      core::curve_from_pi(job_.at(pi_), back_azimuth_, fore_.azimuth, radius);
  store(job_, bc_, curve.bc, "BC");
  store(job_, ec_, curve.ec, "EC");
  store(job_, rp_, curve.rp, "RP");
  core::point_line(ctx_, pi_, core::labelled("P.I."));
  core::point_line(ctx_, bc_, core::labelled("Begin Curve"));
  core::record_curve(job_, bc_, rp_, ec_);
  core::curve_report(ctx_, rp_, ec_, core::degrees_to_dms(curve.delta), core::kNoDirection, radius,
                     curve.elements);
  job_.occupied = ec_;
  job_.current_n = job_.northing[ec_];
  job_.current_e = job_.easting[ec_];
}

}  // namespace

void inscribed_curve(Context& ctx) {
  core::FunctionFrame frame(ctx, "INSCRIBE CURVE", core::kKeepsAreaKey);
  Inscribing curve(ctx);
  ctx.print_at(core::kHintRow, 1, core::kEscHint);
  core::run_steps(Step::Pi, [&](Step step) {
    switch (step) {
      case Step::Pi:
        return curve.pi_point();
      case Step::Back:
        return curve.back_point();
      case Step::Fore:
        return curve.fore_point();
      case Step::Bc:
        return curve.bc_point();
      case Step::Rp:
        return curve.rp_point();
      case Step::Ec:
        return curve.ec_point();
      case Step::Radius:
        return curve.radius();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace qv::surv
