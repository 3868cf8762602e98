#include "bal/field_lines.hpp"

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"

namespace qv::bal {

namespace {
const core::Template kCourseNumber("##");
const core::Template kAngle(" ###.####");
const core::Template kDistance(" ######.###");
}  // namespace

std::string course_lead(int course) {
  return kCourseNumber.format(course) + "     ";
}

std::string field_course_text(std::string_view lead, int code, double angle, double distance) {
  std::string s(lead);
  s += core::code_name(code);
  s += kAngle.format(core::shown_dms(angle));
  if (core::is_bearing_code(code)) s += kDistance.format(distance);
  return s;
}

void field_course_line(core::Context& ctx, std::string_view lead, int code, double angle,
                       double distance) {
  logged_line(ctx, field_course_text(lead, code, angle, distance), 4, core::kLineThreshold);
}

void logged_line(core::Context& ctx, std::string_view text, int indent, int threshold) {
  core::result_line(ctx, text);
  core::print_line(ctx, std::string(static_cast<std::size_t>(indent), ' ') + std::string(text),
                   threshold);
}

}  // namespace qv::bal
