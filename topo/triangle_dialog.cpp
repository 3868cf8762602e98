// Triangles (Utility F4): a plane triangle solved from three known parts, angles typed packed.
#include <array>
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
#include "topo/number_form.hpp"
#include "topo/triangle.hpp"
#include "topo/utility.hpp"

namespace qv::topo {

namespace {

using core::Context;

enum class Step { AngleA, AngleB, AngleC, SideA, SideB, SideC, Done };

// In the order asked: three angles on row 22, the sides opposite them on row 23.
constexpr std::array<FormField, NumberForm::kFields> kFields = {{
    {core::kPromptRow, 1, "Enter Angle A:"},
    {core::kPromptRow, 24, "Angle B:"},
    {core::kPromptRow, 41, "Angle C:"},
    {core::kHintRow, 1, "Side a: "},
    {core::kHintRow, 24, "Side b: "},
    {core::kHintRow, 41, "Side c: "},
}};

const core::Template kAngles("Angle A=###.####, Angle B=###.####, Angle C=###.####");
const core::Template kSides("Side a=#####.###, Side b=#####.###, Side c=#####.###");

// An angle of the solution as the report shows it.
double shown(double degrees) {
  return core::shown_dms(core::degrees_to_dms(degrees));
}

std::string_view fault_text(TriangleFault fault) {
  switch (fault) {
    case TriangleFault::three_angles:
      return "NO SOLUTION FOR THREE KNOWN ANGLES";
    case TriangleFault::three_knowns_needed:
      return "THREE KNOWNS MUST BE ENTERED";
    case TriangleFault::angle_sum:
      return "SUM OF 2 ANGLES > 180\xF8";
    case TriangleFault::no_solution_sides_angle:
      return "NO SOLUTION FOR THESE 2 SIDES AND ANGLE";
    case TriangleFault::no_solution_three_sides:
      return "NO SOLUTION FOR THESE THREE SIDES";
    case TriangleFault::none:
      break;
  }
  return "";
}

class Triangles {
 public:
  explicit Triangles(Context& ctx) : ctx_(ctx), form_(ctx, kFields) {}

  core::Go ask(Step step) {
    const int i = static_cast<int>(step);
    if (step == Step::AngleA) start();
    const std::optional<double> typed = form_.ask(i);
    if (step == Step::AngleA) ctx_.clear_row(core::kHintRow);
    if (!typed) return escape(step);
    if (i < 3) form_.value(i) = core::dms_to_degrees(*typed);
    return after(step);
  }

 private:
  // Step 1: nothing known.
  void start() {
    form_.clear();
    core::blank_prompt(ctx_, core::kPromptRow, 13, 47);
    ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  }

  core::Go escape(Step step) {
    switch (step) {
      case Step::AngleA:
        ctx_.clear_row(core::kPromptRow);
        ctx_.clear_row(core::kHintRow);
        return core::leave();
      case Step::AngleB:
        return core::to(Step::AngleA);
      default:
        form_.blank(static_cast<int>(step));
        return core::back();
    }
  }

  core::Go after(Step step) {
    switch (step) {
      case Step::AngleC:
        if (form_.value(0) != 0.0 && form_.value(1) != 0.0 && form_.value(2) != 0.0)
          return refuse(TriangleFault::three_angles);
        return core::next();
      case Step::SideA:
      case Step::SideB:
        if (form_.known() == 3) return solve();
        return core::next();
      case Step::SideC:
        if (form_.value(5) == 0.0 || form_.known() < 3)
          return refuse(TriangleFault::three_knowns_needed);
        return solve();
      default:
        return core::next();
    }
  }

  core::Go refuse(TriangleFault fault) {
    ctx_.message(fault_text(fault));
    return core::to(Step::AngleA);
  }

  core::Go solve() {
    const Triangle known{form_.value(0), form_.value(1), form_.value(2),
                         form_.value(3), form_.value(4), form_.value(5)};
    const TriangleSolution s = solve_triangle(known);
    if (s.fault != TriangleFault::none) return refuse(s.fault);
    report("TRIANGLE SOLUTION:", s.t);
    if (s.second) report("SECOND SOLUTION:", *s.second);
    ctx_.clear_row(core::kPromptRow);
    ctx_.clear_row(core::kHintRow);
    return core::finish();
  }

  // The heading, the angles and the sides of one triangle, on the screen and the printer.
  void report(std::string_view heading, const Triangle& t) {
    const std::string angles = kAngles.format({shown(t.A), shown(t.B), shown(t.C)});
    const std::string sides = kSides.format({t.a, t.b, t.c});
    core::result_line(ctx_, heading, 2);
    core::result_line(ctx_, angles, 5);
    core::result_line(ctx_, sides, 5);
    core::print_line(ctx_, "    " + std::string(heading));
    core::print_line(ctx_, "        " + angles);
    core::print_line(ctx_, "        " + sides);
  }

  Context& ctx_;
  NumberForm form_;  // A, B, C in decimal degrees, a, b, c; 0 not given
};

}  // namespace

void triangles_dialogue(Context& ctx) {
  core::FunctionFrame frame(ctx, "TRIANGLES     ");
  Triangles triangles(ctx);
  core::run_steps(Step::AngleA, [&](Step step) {
    if (step == Step::Done) return core::leave();
    return triangles.ask(step);
  });
}

}  // namespace qv::topo
