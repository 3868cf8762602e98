// The three intersections (COGO F6, F7, F8): a new point X from the known points A and B,
// reported as the traverse A - X - B. Nothing is stored before the last step.
#include <optional>
#include <string>

#include "core/angles.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "surv/figure_prompts.hpp"
#include "surv/functions.hpp"
#include "surv/intersect_math.hpp"

namespace qv::surv {

namespace {

using core::Job;

struct Figure {
  int a = 0;
  int x = 0;
  int b = 0;
  bool print_a = false;
};

void leave(Context& ctx) {
  ctx.clear_row(core::kMessageRow);
  ctx.clear_row(core::kPromptRow);
  ctx.clear_row(core::kHintRow);
}

// Stores X and adds the courses A-X and X-B to the area accumulator. The trapezoid of A-X
// starts from A itself: an intersection begun from a typed corner away from the current
// position still closes the parcel's area.
void store(Job& job, const Figure& f, Position x) {
  const Position a = job.at(f.a);
  const Position b = job.at(f.b);
  job.area +=
      core::trapezoid(x.n - a.n, x.e - a.e, a.e) + core::trapezoid(b.n - x.n, b.e - x.e, x.e);
  job.put(f.x, x);
}

// One course of the figure as the course line shows it; the azimuth is left as the last one
// only where the course has one of its own.
struct Leg {
  int code = 0;
  double bearing = 0.0;
  double distance = 0.0;
  std::optional<double> azimuth;
};

Leg inverse_leg(const Job& job, int from, int to) {
  const core::Course c =
      core::inverse(job.northing[to] - job.northing[from], job.easting[to] - job.easting[from]);
  return {c.code, c.bearing, c.distance, c.azimuth};
}

// The three point prompts every intersection begins with, and its report, the traverse
// A - X - B. Esc at A leaves the function and puts the occupied point back.
class Intersecting {
 public:
  explicit Intersecting(Context& ctx) : ctx_(ctx), job_(ctx.job), entry_(ctx.job.occupied) {}

  core::Go from_point() {
    const auto a = first_point(ctx_, "Inter. FROM Point: ", false);
    if (!a) {
      job_.occupied = entry_;
      leave(ctx_);
      return core::leave();
    }
    f_.a = a->point;
    f_.print_a = a->print;
    return core::next();
  }

  core::Go thru() {
    const auto x = thru_point(ctx_, "THRU Point: ", f_.a);
    if (!x) return core::back();
    f_.x = *x;
    return core::next();
  }

  core::Go to() {
    const auto b = to_point(ctx_, f_.x);
    if (!b) return core::back();
    f_.b = *b;
    return core::next();
  }

 protected:
  // The point lines of A (when its line is due), X and B with the courses between; B is
  // reached.
  void report(const Leg& ax, const Leg& xb) {
    if (f_.print_a) core::point_line(ctx_, f_.a, core::kShownPoint);
    set_last(ax);
    core::course_line(ctx_);
    core::point_line(ctx_, f_.x, core::kShownPoint);
    set_last(xb);
    core::course_line(ctx_);
    core::point_line(ctx_, f_.b, core::kShownPoint);
    job_.occupied = f_.b;
    job_.current_n = job_.northing[f_.b];
    job_.current_e = job_.easting[f_.b];
    leave(ctx_);
  }

  Context& ctx_;
  Job& job_;
  Figure f_;

 private:
  void set_last(const Leg& l) {
    job_.last_code = l.code;
    job_.last_bearing = l.bearing;
    job_.last_distance = l.distance;
    if (l.azimuth) job_.last_azimuth = *l.azimuth;
  }

  const int entry_;
};

// A bearing entry whose answer is accepted clears row 21.
std::optional<core::BearingReply> ask_bearing(Context& ctx, int from) {
  const core::BearingReply r = core::bearing_entry(ctx, from);
  if (r.back) return std::nullopt;
  ctx.clear_row(core::kMessageRow);
  return r;
}

std::optional<double> ask_distance(Context& ctx, int from) {
  const core::Answer a = core::distance_prompt(ctx, from);
  if (a.esc) {
    ctx.clear_row(core::kHintRow);
    return std::nullopt;
  }
  ctx.clear_row(core::kMessageRow);
  return a.value();
}

const core::Template kChoice1("Choose Dist.(1)=#####.###");
const core::Template kChoice2(" or Dist.(2)=#####.###");

// "Choose Dist.(1)=... or Dist.(2)=... : " and one key: 1 or 2, Esc for nullopt.
std::optional<double> choose_distance(Context& ctx, const BearingDistanceCut& cut) {
  ctx.clear_row(core::kHintRow);
  ctx.print_at(core::kHintRow, 1, kChoice1.format(cut.dist1) + kChoice2.format(cut.dist2) + " : ");
  ctx.screen.print("\xdb\x1d");
  for (;;) {
    const core::Key k = ctx.keys.read();
    if (k.kind == core::Key::Kind::Esc) return std::nullopt;
    if (k.is('1')) return cut.dist1;
    if (k.is('2')) return cut.dist2;
    ctx.keys.tone();
  }
}

// B-B: a bearing from A and one from X towards B.
class BearingBearing : public Intersecting {
 public:
  using Intersecting::Intersecting;
  enum class Step { From, Thru, To, First, Second, Done };

  core::Go first_bearing() {
    const auto r = ask_bearing(ctx_, f_.a);
    if (!r) return core::to(Step::From);
    first_ = *r;
    return core::next();
  }

  core::Go second_bearing() {
    const auto r = ask_bearing(ctx_, f_.x);
    if (!r) return core::back();
    const double az1 = core::bearing_to_azimuth(first_.code, core::dms_to_degrees(first_.bearing));
    const double az2 = core::bearing_to_azimuth(r->code, core::dms_to_degrees(r->bearing));
    const BearingCut cut = intersect_bearings(job_.at(f_.a), job_.at(f_.b), az1, az2);
    if (cut.fault != BearingCut::Fault::None) {
      ctx_.message(cut.fault == BearingCut::Fault::Parallel ? "ERROR - BEARINGS CANNOT BE PARALLEL"
                                                            : "BEARINGS DO NOT INTERSECT");
      return core::back();
    }
    job_.current_n = job_.northing[f_.a];
    job_.current_e = job_.easting[f_.a];
    store(job_, f_, cut.x);
    report({first_.code, first_.bearing, cut.ax, std::nullopt}, {r->code, r->bearing, cut.xb, az2});
    return core::finish();
  }

 private:
  core::BearingReply first_;
};

// B-D: a bearing from A and the distance X-B; of the two points on the bearing, one is chosen.
class BearingDistance : public Intersecting {
 public:
  using Intersecting::Intersecting;
  enum class Step { From, Thru, To, Bearing, Distance, Choose, Done };

  core::Go bearing() {
    const auto r = ask_bearing(ctx_, f_.a);
    if (!r) return core::to(Step::From);
    bearing_ = *r;
    return core::next();
  }

  core::Go distance() {
    const auto r = ask_distance(ctx_, f_.x);
    if (!r) return core::back();
    az1_ = core::bearing_to_azimuth(bearing_.code, core::dms_to_degrees(bearing_.bearing));
    const auto c = intersect_bearing_distance(job_.at(f_.a), job_.at(f_.b), az1_, *r);
    if (!c) {
      ctx_.message("INPUT ERROR");
      return core::back();
    }
    cut_ = *c;
    return core::next();
  }

  core::Go choose() {
    const auto length = choose_distance(ctx_, cut_);
    if (!length) return core::to(Step::Bearing);
    store(job_, f_, along(job_.at(f_.a), az1_, *length));
    report({bearing_.code, bearing_.bearing, *length, std::nullopt}, inverse_leg(job_, f_.x, f_.b));
    return core::finish();
  }

 private:
  core::BearingReply bearing_;
  BearingDistanceCut cut_;
  double az1_ = 0.0;
};

// D-D: the distances A-X and X-B, and the side of the line A-B X lies on.
class DistanceDistance : public Intersecting {
 public:
  using Intersecting::Intersecting;
  enum class Step { From, Thru, To, First, Second, Side, Done };

  core::Go first_distance() {
    const auto r = ask_distance(ctx_, f_.a);
    if (!r) return core::to(Step::From);
    r1_ = *r;
    return core::next();
  }

  core::Go second_distance() {
    const auto r2 = ask_distance(ctx_, f_.x);
    if (!r2) return core::back();
    const auto c = intersect_distances(job_.at(f_.a), job_.at(f_.b), r1_, *r2);
    if (!c) {
      ctx_.message("INPUT ERROR");
      return core::back();
    }
    cut_ = *c;
    return core::next();
  }

  core::Go side() {
    ctx_.clear_row(core::kHintRow);
    ctx_.print_at(core::kHintRow, 1,
                  "Defl. at point #:" + core::integer_text(f_.x) + " is right or left (R/L)?  ");
    const core::Answer side = ctx_.in.read_left_right();
    if (side.esc) return core::back();
    const double az1 = distance_cut_azimuth(cut_, side.is("R"));
    store(job_, f_, along(job_.at(f_.a), az1, r1_));
    report(inverse_leg(job_, f_.a, f_.x), inverse_leg(job_, f_.x, f_.b));
    return core::finish();
  }

 private:
  double r1_ = 0.0;
  DistanceCut cut_;
};

}  // namespace

void bearing_bearing(Context& ctx) {
  core::FunctionFrame frame(ctx, "B-B INTER.    ", core::kKeepsAreaKey);
  using Step = BearingBearing::Step;
  BearingBearing figure(ctx);
  core::run_steps(Step::From, [&](Step step) {
    switch (step) {
      case Step::From:
        return figure.from_point();
      case Step::Thru:
        return figure.thru();
      case Step::To:
        return figure.to();
      case Step::First:
        return figure.first_bearing();
      case Step::Second:
        return figure.second_bearing();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

void bearing_distance(Context& ctx) {
  core::FunctionFrame frame(ctx, "B-D INTER.    ", core::kKeepsAreaKey);
  using Step = BearingDistance::Step;
  BearingDistance figure(ctx);
  core::run_steps(Step::From, [&](Step step) {
    switch (step) {
      case Step::From:
        return figure.from_point();
      case Step::Thru:
        return figure.thru();
      case Step::To:
        return figure.to();
      case Step::Bearing:
        return figure.bearing();
      case Step::Distance:
        return figure.distance();
      case Step::Choose:
        return figure.choose();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

void distance_distance(Context& ctx) {
  core::FunctionFrame frame(ctx, "D-D INTER.    ", core::kKeepsAreaKey);
  using Step = DistanceDistance::Step;
  DistanceDistance figure(ctx);
  core::run_steps(Step::From, [&](Step step) {
    switch (step) {
      case Step::From:
        return figure.from_point();
      case Step::Thru:
        return figure.thru();
      case Step::To:
        return figure.to();
      case Step::First:
        return figure.first_distance();
      case Step::Second:
        return figure.second_distance();
      case Step::Side:
        return figure.side();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

}  // namespace qv::surv
