// Road F3: a symmetric parabolic vertical curve from its PVI or its BVC, its high or low point,
// and elevations on it at the full stations or at any station. The point table is not touched.
#include "bal/functions.hpp"
#include "bal/profile.hpp"
#include "bal/road_lines.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Go;

constexpr int kGradeWidth = 7;
constexpr int kLengthWidth = 6;
const core::Template kBvc("BVC Station: ######.###, Elevation:####.###");
const core::Template kPvi("PVI Station: ######.###, Elevation:####.###");
const core::Template kEvc("EVC Station: ######.###, Elevation:####.###");
const core::Template kTurning("PEAK/SAG Sta:######.###, Elevation:####.###");

class VerticalCurveDialog {
 public:
  explicit VerticalCurveDialog(Context& ctx) : ctx_(ctx) {}
  void run();

 private:
  enum class Step { Station, Elevation, Length, GradeIn, GradeOut, Question, Done };
  Go station();
  Go elevation();
  Go length();
  Go grade_out();
  Go question();
  void report();
  void autostationing();
  void elevations();

  Context& ctx_;
  bool from_bvc_ = false;  // the station and elevation given are the BVC's, not the PVI's
  ProfilePoint given_;
  double length_ = 0.0;
  double g1_ = 0.0;
  VerticalCurve curve_;
};

void VerticalCurveDialog::run() {
  core::run_steps(Step::Station, [&](Step step) -> Go {
    switch (step) {
      case Step::Station:
        return station();
      case Step::Elevation:
        return elevation();
      case Step::Length:
        return length();
      case Step::GradeIn: {
        const auto g =
            road::grade_field(ctx_, core::kHintRow, 1, "Grade into curve (ft/ft):", kGradeWidth);
        if (!g) return core::back();
        g1_ = *g;
        return core::next();
      }
      case Step::GradeOut:
        return grade_out();
      case Step::Question:
        return question();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

Go VerticalCurveDialog::station() {
  const std::string_view prompt = from_bvc_ ? "BVC Station: " : "PVI Station: ";
  const core::Answer a =
      core::number_answer(ctx_, core::kPromptRow, 1, prompt, road::kStationWidth);
  if (a.esc) return core::leave();
  // The text "0" switches between the two forms; "0.0" is station 0+00.
  if (a.is("0")) {
    from_bvc_ = !from_bvc_;
    return core::again();
  }
  given_.station = a.value();
  return core::next();
}

Go VerticalCurveDialog::elevation() {
  // Row 22 holds the station and the length; the elevation has row 24 to itself.
  const std::string_view prompt = from_bvc_ ? "BVC Elev: " : "PVI Elev: ";
  const auto e = road::number_field(ctx_, core::kLastPromptRow, 1, prompt, road::kElevationWidth);
  if (!e) return core::back();
  given_.elevation = *e;
  return core::next();
}

Go VerticalCurveDialog::length() {
  const auto l = road::positive_field(ctx_, core::kPromptRow, 30, "Curve Length: ", kLengthWidth);
  if (!l) return core::back();
  length_ = *l;
  return core::next();
}

Go VerticalCurveDialog::grade_out() {
  const auto g2 = road::grade_field(ctx_, core::kHintRow, 34, "Grade out (ft/ft):", kGradeWidth);
  if (!g2) return core::back();
  curve_ = from_bvc_ ? curve_from_bvc(given_, length_, g1_, *g2)
                     : curve_from_pvi(given_, length_, g1_, *g2);
  report();
  return core::next();
}

void VerticalCurveDialog::report() {
  const VerticalCurve& c = curve_;
  road::heading(ctx_, "VERTICAL CURVE", 61);
  road::line(ctx_, kBvc.format({c.bvc.station, c.bvc.elevation}), road::kStationCol);
  road::line(ctx_, road::kGradeLine.format(c.g1), road::kGradeCol);
  road::line(ctx_, kPvi.format({c.pvi.station, c.pvi.elevation}), road::kStationCol);
  road::line(ctx_, road::kGradeLine.format(c.g2), road::kGradeCol);
  road::line(ctx_, kEvc.format({c.evc.station, c.evc.elevation}), road::kStationCol);
  if (c.turning)
    road::line(ctx_, kTurning.format({c.turning->station, c.turning->elevation}),
               road::kStationCol);
  else
    road::line(ctx_, "There is no peak or sag point.", road::kStationCol);
}

Go VerticalCurveDialog::question() {
  for (int row = core::kPromptRow; row <= core::kLastPromptRow; ++row)
    ctx_.clear_row(row);
  const std::optional<char> key =
      road::autostationing_question(ctx_, core::kPromptRow, core::kHintRow);
  if (!key) return core::finish();
  ctx_.clear_row(core::kHintRow);
  if (*key == 'A')
    autostationing();
  else
    elevations();
  return core::again();
}

void VerticalCurveDialog::autostationing() {
  const std::optional<float> interval = road::interval_field(ctx_, core::kHintRow);
  if (!interval) return;
  // Neither the BVC nor the EVC itself: the report has them.
  const FullStations full = full_stations(curve_.bvc.station, curve_.evc.station, *interval);
  // A tiny interval gives millions of stations: Esc stops the list as it stops the others.
  for (std::int64_t k = 0; k < full.count; ++k) {
    if (ctx_.keys.poll().kind == core::Key::Kind::Esc) return;
    const double station = full.at(k);
    road::station_line(ctx_, station, curve_elevation(curve_, station));
  }
}

void VerticalCurveDialog::elevations() {
  for (;;) {
    const auto s = road::number_field(
        ctx_, core::kHintRow, 1, "Station for which you want an Elevation: ", road::kStationWidth);
    if (!s) return;
    road::station_line(ctx_, *s, curve_elevation(curve_, *s));
  }
}

}  // namespace

void vertical_curve(Context& ctx) {
  core::FunctionFrame frame(ctx, "VERTICAL CURVE");
  road::clear_prompts(ctx);
  VerticalCurveDialog(ctx).run();
  road::clear_prompts(ctx);
}

}  // namespace qv::bal
