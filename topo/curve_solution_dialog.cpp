// Curve solutions (Utility F5): a circular curve completed from delta or radius and one more
// element. Nothing is stored.
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "core/angles.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "core/units.hpp"
#include "topo/curve_solution.hpp"
#include "topo/number_form.hpp"
#include "topo/utility.hpp"

namespace qv::topo {

namespace {

using core::Context;

enum class Step { Delta, Radius, Arc, Tangent, Chord, External, Done };

constexpr std::array<FormField, NumberForm::kFields> kFields = {{
    {core::kPromptRow, 1, "Enter Delta:"},
    {core::kPromptRow, 23, "Radius:"},
    {core::kPromptRow, 40, "Arc Length:"},
    {core::kHintRow, 1, "Tangent:"},
    {core::kHintRow, 23, "Chord:"},
    {core::kHintRow, 40, "Ext Dist:"},
}};

const core::Template kFirst("DELTA=###.####, RAD=#####.###, ARC=#####.###");
const core::Template kSecond("TAN=#####.###, CHORD=#####.###, EXT=#####.###, MID ORD=#####.###");
const core::Template kDegree("DEGREE OF CURVE=###.#### (ARC OF 20 M)");

// A job in metres states the curve by its degree for a 20 m arc as well, packed like delta.
std::string degree_line(double radius) {
  if (!core::has_degree_of_curve(radius)) return "DEGREE OF CURVE: NONE (CIRCLE UNDER 20 M)";
  return kDegree.format(core::shown_dms(core::degrees_to_dms(core::degree_of_curve(radius))));
}

class CurveSolutions {
 public:
  explicit CurveSolutions(Context& ctx) : ctx_(ctx), form_(ctx, kFields) {}

  core::Go ask(Step step) {
    const int i = static_cast<int>(step);
    if (step == Step::Delta) start();
    // The escape hint's row becomes the second row of fields.
    if (step == Step::Tangent) ctx_.clear_row(core::kHintRow);
    if (!form_.ask(i)) return escape(step);
    return after(step);
  }

 private:
  void start() {
    form_.clear();
    core::blank_prompt(ctx_, core::kPromptRow, 13, 47);
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  }

  core::Go escape(Step step) {
    switch (step) {
      case Step::Delta:
        end();
        return core::leave();
      case Step::Radius:
        return core::to(Step::Delta);
      case Step::Tangent:
        ctx_.clear_row(core::kHintRow);
        return core::back();
      default:
        form_.blank(static_cast<int>(step));
        return core::back();
    }
  }

  core::Go after(Step step) {
    switch (step) {
      case Step::Delta:
        return core::next();
      case Step::Radius:
        if (form_.value(0) == 0.0 && form_.value(1) == 0.0)
          return refuse("DELTA AND/OR RADIUS MUST BE ENTERED");
        if (form_.value(0) != 0.0 && form_.value(1) != 0.0) return solve();
        return core::next();
      case Step::External:
        if (form_.value(5) == 0.0) return refuse("TWO KNOWNS MUST BE ENTERED");
        return solve();
      default:
        // The first element given besides delta or radius settles the curve.
        if (form_.value(static_cast<int>(step)) != 0.0) return solve();
        return core::next();
    }
  }

  core::Go refuse(std::string_view text) {
    ctx_.message(text);
    return core::to(Step::Delta);
  }

  core::Go solve() {
    const CurveParts known{form_.value(0), form_.value(1), form_.value(2),
                           form_.value(3), form_.value(4), form_.value(5)};
    const CurveSolution s = solve_curve(known);
    switch (s.fault) {
      case CurveSolutionFault::none:
        break;
      case CurveSolutionFault::delta_or_radius_needed:
        return refuse("DELTA AND/OR RADIUS MUST BE ENTERED");
      case CurveSolutionFault::two_knowns_needed:
        return refuse("TWO KNOWNS MUST BE ENTERED");
      case CurveSolutionFault::chord_too_long:
        return refuse("CHORD IS LONGER THAN 2 X RADIUS");
      case CurveSolutionFault::delta_too_large:
        return refuse("DELTA IS 360\xF8 OR MORE");
      case CurveSolutionFault::arc_too_long:
        return refuse("ARC IS A FULL CIRCLE OR MORE");
      case CurveSolutionFault::no_solution:
        return refuse("NO SOLUTION");
    }
    report(s.parts);
    end();
    return core::finish();
  }

  void report(const CurveParts& p) {
    const std::string first =
        "CURVE DATA: " + kFirst.format({core::shown_dms(p.delta), p.radius, std::fabs(p.arc)});
    const std::string second =
        kSecond.format({std::fabs(p.tangent), std::fabs(p.chord), std::fabs(p.external),
                        std::fabs(p.middle_ordinate)});
    core::result_line(ctx_, first, 2);
    core::result_line(ctx_, second, 9);
    core::print_line(ctx_, "    " + first);
    core::print_line(ctx_, "            " + second);
    if (ctx_.job.unit == core::Unit::Metre) {
      const std::string degree = degree_line(p.radius);
      core::result_line(ctx_, degree, 9);
      core::print_line(ctx_, "            " + degree);
    }
  }

  void end() {
    ctx_.clear_row(core::kPromptRow);
    ctx_.clear_row(core::kHintRow);
  }

  Context& ctx_;
  NumberForm form_;  // delta packed, radius, arc, tangent, chord, external
};

}  // namespace

void curve_solutions_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "CURVE SOLUTION");
  CurveSolutions curve(ctx);
  core::run_steps(Step::Delta, [&](Step step) {
    if (step == Step::Done) return core::leave();
    return curve.ask(step);
  });
}

}  // namespace qv::topo
