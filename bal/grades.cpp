// Road F1: elevations along a straight grade line, at every full station between two stations
// or at any station asked for. The point table is not touched.
#include "bal/functions.hpp"
#include "bal/profile.hpp"
#include "bal/road_lines.hpp"
#include "core/frame.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"

namespace qv::bal {

namespace {

using core::Go;

const core::Template kProfileGrade("Profile Grade:#.######");

class GradesDialog {
 public:
  explicit GradesDialog(Context& ctx) : ctx_(ctx) {}
  void run();

 private:
  enum class Step { Beginning, Ending, Elevation, Grade, Question, Done };
  Go ending();
  Go question();
  Go autostationing();
  void elevations();

  Context& ctx_;
  double beginning_ = 0.0;
  double ending_ = 0.0;
  GradeLine line_;
};

void GradesDialog::run() {
  core::run_steps(Step::Beginning, [&](Step step) -> Go {
    switch (step) {
      case Step::Beginning: {
        const auto s = road::number_field(ctx_, core::kPromptRow, 1,
                                          "Beginning Station: ", road::kStationWidth);
        if (!s) return core::back();
        beginning_ = *s;
        return core::next();
      }
      case Step::Ending:
        return ending();
      case Step::Elevation: {
        const auto e = road::number_field(ctx_, core::kHintRow, 1,
                                          "Beginning Elevation: ", road::kElevationWidth);
        if (!e) return core::back();
        line_.from = {beginning_, *e};
        return core::next();
      }
      case Step::Grade: {
        const auto g = road::grade_field(ctx_, core::kHintRow, 33, "Grade (ft/ft): ", 8);
        if (!g) return core::back();
        // Held in single precision; no typed grade below 1 rounds to 1 there.
        line_.grade = static_cast<float>(*g);
        return core::next();
      }
      case Step::Question:
        return question();
      case Step::Done:
        break;
    }
    return core::leave();
  });
}

Go GradesDialog::ending() {
  const auto s = road::checked_field(
      ctx_, core::kPromptRow, 33, "Ending Station: ", road::kStationWidth, [this](double station) {
        return check_stations(beginning_, station) == ProfileFault::None
                   ? core::Verdict::fine()
                   : core::Verdict::say("STATIONS OUT OF SEQUENCE");
      });
  if (!s) return core::back();
  ending_ = *s;
  return core::next();
}

Go GradesDialog::question() {
  const std::optional<char> key =
      road::autostationing_question(ctx_, core::kLastPromptRow, core::kBottomRow);
  if (!key) return core::leave();
  if (*key == 'A') return autostationing();
  elevations();
  return core::again();
}

Go GradesDialog::autostationing() {
  const std::optional<float> interval = road::interval_field(ctx_, core::kLastPromptRow);
  ctx_.clear_row(core::kLastPromptRow);
  if (!interval) {
    ctx_.clear_row(core::kBottomRow);
    return core::to(Step::Grade);
  }
  core::result_line(ctx_, "GRADES", road::kHeadingCol);
  const std::string grade = kProfileGrade.format(line_.grade) + " ft/ft";
  core::result_line(ctx_, grade, road::kStationCol);
  core::print_block(ctx_, {"", "   GRADES", "      " + grade}, core::kBlockThreshold);
  road::station_line(ctx_, beginning_, line_.from.elevation);
  const FullStations full = full_stations(beginning_, ending_, *interval);
  // A tiny interval gives millions of stations: Esc stops the list as it stops the others.
  for (std::int64_t k = 0; k < full.count; ++k) {
    if (ctx_.keys.poll().kind == core::Key::Kind::Esc) return core::again();
    const double station = full.at(k);
    road::station_line(ctx_, station, grade_elevation(line_, station));
  }
  road::station_line(ctx_, ending_, grade_elevation(line_, ending_));
  return core::again();
}

void GradesDialog::elevations() {
  for (;;) {
    const auto s =
        road::number_field(ctx_, core::kLastPromptRow, 1,
                           "Station for which you want an Elevation: ", road::kStationWidth);
    if (!s) return;
    road::station_line(ctx_, *s, grade_elevation(line_, *s));
  }
}

}  // namespace

void grades(Context& ctx) {
  core::FunctionFrame frame(ctx, "GRADES        ");
  road::clear_prompts(ctx);
  GradesDialog(ctx).run();
  road::clear_prompts(ctx);
}

}  // namespace qv::bal
