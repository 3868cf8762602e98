#include "core/curve_report.hpp"

#include <cmath>
#include <string>

#include "core/angles.hpp"
#include "core/lines.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"

namespace qv::core {

namespace {

const Template kDelta("DELTA=###.#### ");
const Template kRadius(", RADIUS=#####.###");
const Template kArc("ARC=#####.###");
const Template kTangent(", TAN=#####.###");
const Template kChord(", CHORD=#####.###");

}  // namespace

void curve_lines(Context& ctx, double delta_packed_abs, std::string_view direction, double radius,
                 const CurveElements& elements) {
  const Job& job = ctx.job;
  const std::string letters =
      ctx.dialect.curve_report_mode_letters ? job.mode_name.substr(0, 3) : std::string(3, ' ');
  const std::string angle =
      kDelta.format(shown_dms(delta_packed_abs)) + std::string(direction) + kRadius.format(radius);
  result_line(ctx, letters + " CURVE: " + angle);
  print_line(ctx, "    " + letters + " CURVE:  " + angle);

  const std::string sizes = kArc.format(std::fabs(elements.arc)) +
                            kTangent.format(std::fabs(elements.tangent)) +
                            kChord.format(elements.chord);
  result_line(ctx, sizes, 13);
  print_line(ctx, std::string(16, ' ') + sizes);
}

void curve_report(Context& ctx, int rp, int ec, double delta_packed_abs, std::string_view direction,
                  double radius, const CurveElements& elements) {
  Job& job = ctx.job;
  curve_lines(ctx, delta_packed_abs, direction, radius, elements);

  point_line(ctx, rp, labelled("Radius Point"));
  point_line(ctx, ec, labelled("End Curve"));
  job.occupied = ec;
  job.last_curve_direction = std::string(direction);
}

bool record_curve(Job& job, int pc, int rp, int ec) {
  if (!job.lines_on || job.next_curve < 1 || job.next_curve >= kCurveTableSize) return false;
  const auto i = static_cast<std::size_t>(job.next_curve);
  job.curve_pc[i] = static_cast<std::int16_t>(pc);
  job.curve_rp[i] = static_cast<std::int16_t>(rp);
  job.curve_ec[i] = static_cast<std::int16_t>(ec);
  ++job.next_curve;
  return true;
}

}  // namespace qv::core
