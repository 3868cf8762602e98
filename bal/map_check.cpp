// Balance F10: a map check of a deed or plat description. The user types its courses, straight
// and curved, one after another; the closure back to the start, the relative error of closure
// and the enclosed area follow. It works on its own coordinates from 5000, 5000 and never
// touches the point table or the current values of the job.
#include <cmath>
#include <string>

#include "bal/adjust.hpp"
#include "bal/field_lines.hpp"
#include "bal/run_dialog.hpp"
#include "core/course.hpp"
#include "core/curve.hpp"
#include "core/curve_report.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"
#include "core/units.hpp"

namespace qv::bal {

namespace {

using core::Answer;
using core::CodeReply;
using core::Go;
using core::number_prompt;

const core::Template kMapCoords("N######.###, E######.###");
const core::Template kRatio("#,###,###");

constexpr std::string_view kCloseHint = "(or <Esc> to Close)";

std::string pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

class MapCheckDialog {
 public:
  explicit MapCheckDialog(Context& ctx) : ctx_(ctx) {}
  void run();

 private:
  enum class Step { Heading, Code, Angle, Distance, Delta, Radius, Close, Done };
  Go heading();
  Go code();
  Go angle();
  Go distance();
  Go delta();
  Go radius();
  Go close();

  void point_line(int point, Position at, std::string_view label = core::kDefaultLabel);

  Context& ctx_;
  MapCheck m_;
  int code_ = 1;
  double angle_ = 0.0;
  double delta_ = 0.0;
};

void MapCheckDialog::point_line(int point, Position at, std::string_view label) {
  const std::string text = pad(core::integer_text(point), 7) + pad(std::string(label), 19) +
                           kMapCoords.format({at.n, at.e});
  core::result_line(ctx_, text, 7);
  core::print_line(ctx_, std::string(7, ' ') + text);
}

void MapCheckDialog::run() {
  core::run_steps(Step::Heading, [&](Step step) -> Go {
    switch (step) {
      case Step::Heading:
        return heading();
      case Step::Code:
        return code();
      case Step::Angle:
        return angle();
      case Step::Distance:
        return distance();
      case Step::Delta:
        return delta();
      case Step::Radius:
        return radius();
      case Step::Close:
        return close();
      case Step::Done:
        break;
    }
    return core::leave();
  });
  for (int row = core::kMessageRow; row <= core::kLastPromptRow; ++row)
    ctx_.clear_row(row);
}

Go MapCheckDialog::heading() {
  ctx_.print_at(core::kHintRow, 1, core::kEscHint);
  ctx_.clear_row(core::kPromptRow);
  ctx_.print_at(core::kPromptRow, 1, "Enter Page Heading: ");
  core::TextFlags flags;
  flags.free_text = true;
  const Answer a = ctx_.in.read_text(37, flags);
  if (a.esc) return core::leave();

  core::Job& job = ctx_.job;
  core::result_line(ctx_, a.text);
  core::result_line(ctx_, "");
  if (job.printer_on) {
    core::printer_form_feed(ctx_);
    core::printer_write_line(ctx_, "      " + a.text);
    core::printer_write_line(ctx_, "");
  }
  core::result_line(ctx_, "  POINT BEARING       DISTANCE    COORDINATES");
  core::result_line(ctx_, "  ----- -----------   -------- --------------------------");
  if (job.printer_on) {
    core::printer_write_line(ctx_, "     POINT BEARING       DISTANCE    COORDINATES");
    core::printer_write_line(ctx_, "     ----- -----------   -------- -----------------------");
    job.printer_lines = 4;
  }
  point_line(m_.point, m_.at);
  return core::next();
}

Go MapCheckDialog::code() {
  for (int row = core::kPromptRow; row <= core::kLastPromptRow; ++row)
    ctx_.clear_row(row);
  ctx_.print_at(core::kHintRow, 1, kCloseHint);
  const CodeReply c = core::code_prompt(ctx_, {core::kPromptRow, 1, "Enter Angle Code: ", "1234-"});
  if (c.kind == CodeReply::Kind::Back) return core::to(Step::Close);
  if (c.key != '-') {
    code_ = c.code;
    return core::next();
  }
  // A curve starts along the direction of the course before it; a curve first in the
  // description would otherwise start along whatever some earlier computation left.
  if (m_.has_tangent) return core::to(Step::Delta);
  ctx_.message("ENTER THE TANGENT BEARING FIRST, WITH A DISTANCE OF 0");
  return core::again();
}

Go MapCheckDialog::angle() {
  ctx_.screen.blank(core::kPromptRow, 22, 38);
  const std::optional<double> a = core::angle_prompt(ctx_, core::kPromptRow, 22, code_);
  if (!a) return core::back();
  angle_ = *a;
  return core::next();
}

Go MapCheckDialog::distance() {
  ctx_.clear_row(core::kHintRow);
  const std::optional<double> d = number_prompt(ctx_, core::kHintRow, 1, "Horiz Distance: ", 9);
  if (!d) {
    ctx_.clear_row(core::kHintRow);
    ctx_.print_at(core::kHintRow, 1, kCloseHint);
    return core::back();
  }
  map_straight(m_, code_, angle_, *d);
  field_course_line(ctx_, kAngleLead, code_, angle_, *d);
  point_line(m_.point, m_.at);
  return core::to(Step::Code);
}

Go MapCheckDialog::delta() {
  ctx_.screen.blank(core::kHintRow, 1, 59);
  ctx_.print_at(core::kHintRow, 22, "(- for curve left)");
  ctx_.screen.blank(core::kPromptRow, 22, 38);
  const std::optional<double> d = number_prompt(ctx_, core::kPromptRow, 22, "Delta: ", 9);
  if (!d) return core::to(Step::Code);
  delta_ = *d;
  return core::next();
}

Go MapCheckDialog::radius() {
  ctx_.screen.blank(core::kPromptRow, 40, 20);
  const std::optional<double> r = number_prompt(ctx_, core::kPromptRow, 40, "Radius: ", 8);
  if (!r) {
    ctx_.screen.blank(core::kPromptRow, 40, 20);
    return core::back();
  }
  const MapCurve c = map_curve(m_, delta_, *r);
  core::curve_lines(ctx_, std::fabs(delta_), core::direction_text(c.left), *r, c.elements);
  point_line(c.rp_point, c.rp, "Radius Point");
  point_line(m_.point, m_.at, "End Curve");
  return core::to(Step::Code);
}

Go MapCheckDialog::close() {
  const MapClosure k = map_close(m_);
  field_course_line(ctx_, kCloseLead, k.course.code, k.course.bearing, k.course.distance);
  point_line(1, {kMapOrigin, kMapOrigin}, "Closing Point");
  logged_line(ctx_, "Relative Error of Closure: 1 in " + kRatio.format(k.ratio), 4, 61);
  core::result_line(ctx_, "");
  core::result_line(ctx_, "");
  // The map check's acres keep their own factor; hectares are core's.
  const core::Unit unit = ctx_.job.unit;
  const std::string area = core::area_line(
      unit, k.area, unit == core::Unit::Feet ? k.acres : core::large_area(unit, k.area));
  core::result_line(ctx_, area, 12);
  core::print_block(ctx_, {"", std::string(17, ' ') + area, ""}, core::kBlockThreshold);
  return core::finish();
}

}  // namespace

void map_check(Context& ctx, BalState&) {
  core::FunctionFrame frame(ctx, "MAP CHECK     ");
  MapCheckDialog(ctx).run();
}

}  // namespace qv::bal
