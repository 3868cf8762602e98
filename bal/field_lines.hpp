// QV-BAL's result lines: the field course line, which takes the place of the course line of
// the other programs, and the leads it is written with.
#pragma once

#include <string>
#include <string_view>

#include "core/context.hpp"

namespace qv::bal {

// Leads of the field course line, 7 characters each.
std::string course_lead(int course);  // the course number with "##" and five blanks
inline constexpr std::string_view kCloseLead = "Clsr:  ";
inline constexpr std::string_view kAngleLead = "       ";  // a relative angle as observed

// The field course line on screen and, with the printer on, in the log after four blanks: the
// lead, the code name, the angle with " ###.####" and, for codes 1..4 only, the distance with
// " ######.###".
std::string field_course_text(std::string_view lead, int code, double angle, double distance);
void field_course_line(core::Context& ctx, std::string_view lead, int code, double angle,
                       double distance = 0.0);

// A result line with its logged copy after `indent` blanks; a new page first when more than
// `threshold` lines are on the page.
void logged_line(core::Context& ctx, std::string_view text, int indent, int threshold);

}  // namespace qv::bal
