// Road F2: the point of vertical intersection of two grade lines, each given by a station, its
// elevation and its grade. The point table is not touched.
#include "bal/functions.hpp"
#include "bal/profile.hpp"
#include "bal/road_lines.hpp"
#include "core/frame.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Go;

constexpr int kGradeWidth = 8;
const core::Template kStation("Station:######.###, Elevation:####.###");
const core::Template kPi("PI Station:######.###, Elevation:####.###");

class TangentDialog {
 public:
  explicit TangentDialog(Context& ctx) : ctx_(ctx) {}
  bool run();
  void report() const;

 private:
  enum class Step { First, FirstElevation, Second, SecondElevation, Grade1, Grade2, Done };
  Go number(int row, int col, std::string_view prompt, int width, double& into);
  Go second_grade();

  Context& ctx_;
  ProfilePoint first_;
  ProfilePoint second_;
  double g1_ = 0.0;
  double g2_ = 0.0;
  ProfilePoint pvi_;
};

bool TangentDialog::run() {
  return core::run_steps(Step::First, [&](Step step) -> Go {
    switch (step) {
      case Step::First:
        return number(core::kPromptRow, 1, "First Station: ", road::kStationWidth, first_.station);
      case Step::FirstElevation:
        return number(core::kPromptRow, 30, "Elevation: ", road::kElevationWidth, first_.elevation);
      case Step::Second:
        return number(core::kHintRow, 1, "Second Station: ", road::kStationWidth, second_.station);
      case Step::SecondElevation:
        return number(core::kHintRow, 30, "Elevation: ", road::kElevationWidth, second_.elevation);
      case Step::Grade1: {
        const auto g = road::grade_field(ctx_, core::kLastPromptRow, 1,
                                         "Grade from 1st Sta.(ft/ft):", kGradeWidth);
        if (!g) return core::back();
        g1_ = *g;
        return core::next();
      }
      case Step::Grade2:
        return second_grade();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

Go TangentDialog::number(int row, int col, std::string_view prompt, int width, double& into) {
  const auto v = road::number_field(ctx_, row, col, prompt, width);
  if (!v) return core::back();
  into = *v;
  return core::next();
}

Go TangentDialog::second_grade() {
  const auto g = road::grade_field(ctx_, core::kLastPromptRow, 36, ", to 2nd Sta.:", kGradeWidth);
  if (!g) return core::back();
  const TangentIntersection t = tangent_intersection(first_, g1_, second_, *g);
  if (t.fault == ProfileFault::Parallel) {
    ctx_.message("GRADES ARE PARALLEL, WILL NOT INTERSECT");
    return core::again();
  }
  g2_ = *g;
  pvi_ = t.pvi;
  return core::next();
}

void TangentDialog::report() const {
  road::heading(ctx_, "TANGENT INTERSECTION", 61);
  road::line(ctx_, kStation.format({first_.station, first_.elevation}), road::kStationCol);
  road::line(ctx_, road::kGradeLine.format(g1_), road::kGradeCol);
  road::line(ctx_, kPi.format({pvi_.station, pvi_.elevation}), road::kStationCol);
  road::line(ctx_, road::kGradeLine.format(g2_), road::kGradeCol);
  road::line(ctx_, kStation.format({second_.station, second_.elevation}), road::kStationCol);
}

}  // namespace

void tangent_intersection(Context& ctx) {
  core::FunctionFrame frame(ctx, "TAN INTERSECT ");
  road::clear_prompts(ctx);
  TangentDialog dialog(ctx);
  if (dialog.run()) dialog.report();
  road::clear_prompts(ctx);
}

}  // namespace qv::bal
