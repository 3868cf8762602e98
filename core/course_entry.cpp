#include "core/course_entry.hpp"

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/entry.hpp"
#include "core/frame.hpp"
#include "core/numfmt.hpp"
#include "core/prompts.hpp"
#include "core/report.hpp"
#include "core/steps.hpp"

namespace qv::core {

namespace {

const Template kBearing2("##.####");

enum class Step { Code, Angle, Zenith, Distance, Rod, Description, Point, Done };

class CourseReader {
 public:
  CourseReader(Context& ctx, CourseStyle& style, int& last)
      : ctx_(ctx), job_(ctx.job), style_(style), last_(last), base_(last) {}

  CourseEntry read() {
    run_steps(Step::Code, [&](Step step) -> Go {
      switch (step) {
        case Step::Code:
          return code();
        case Step::Angle:
          return angle();
        case Step::Zenith:
          return zenith();
        case Step::Distance:
          return distance();
        case Step::Rod:
          return rod();
        case Step::Description:
          return description();
        case Step::Point:
          return point();
        case Step::Done:
          break;
      }
      return leave();
    });
    e_.zenith_used = zenith_asked_;
    return e_;
  }

 private:
  Go code();
  // Code "0": the last code and bearing again; "5": a bearing recalled from two points. Neither
  // asks an angle.
  Go same_as_before();
  Go recalled();
  Go angle();
  Go zenith();
  Go vertical_observation();
  Go distance();
  Go shot_distance();
  Go rod();
  Go description();
  Go shot_description();
  Go point();
  Go shot_point();
  // The point prompt with the style's "+".
  PointReply take_point(PointPrompt p);
  bool shot() const { return style_.rows == CourseStyle::Rows::Shot; }
  bool has_elevation() const {
    return style_.vertical != CourseStyle::Vertical::Elevation || zenith_asked_ ||
           e_.delta.has_value();
  }
  Go back_before_description() {
    return shot() && has_elevation() ? to(Step::Rod) : to(Step::Distance);
  }

  Go end(CourseEntry::Kind kind) {
    e_.kind = kind;
    return kind == CourseEntry::Kind::Leave ? leave() : finish();
  }
  // Esc goes to the prompt asked before; before the angle or zenith that is the code prompt.
  Go back_to_code() { return style_.fresh_shot ? end(CourseEntry::Kind::Abandon) : to(Step::Code); }
  Go back_before_zenith() { return angle_asked_ ? to(Step::Angle) : back_to_code(); }
  Go back_before_distance() { return zenith_asked_ ? to(Step::Zenith) : back_before_zenith(); }

  Context& ctx_;
  Job& job_;
  CourseStyle& style_;
  int& last_;
  const int base_;
  CourseEntry e_;
  bool angle_asked_ = false;   // codes 0 and 5 read no angle
  bool zenith_asked_ = false;  // the distance typed is a slope distance
};

Go CourseReader::code() {
  status_line(ctx_);
  ctx_.clear_row(kLastPromptRow);
  ctx_.clear_row(kHintRow);
  ctx_.print_at(kHintRow, 1, style_.hint);
  ctx_.clear_row(kPromptRow);
  const std::string foresight = std::string("FS Angle Code (") + style_.default_code + "): ";
  CodeField field{kPromptRow, 1, style_.foresight ? std::string_view(foresight) : style_.code_text,
                  style_.code_keys};
  if (style_.foresight) {
    field.default_key = style_.default_code;
    field.rewrite_col = 14;
  }
  const CodeReply c = code_prompt(ctx_, field);
  if (!style_.hint_stays) ctx_.clear_row(kHintRow);
  if (!c.ok()) return end(CourseEntry::Kind::Leave);
  if (c.key == '-') {
    if (style_.curve_ok) return end(CourseEntry::Kind::Curve);
    ctx_.keys.beep();
    return end(CourseEntry::Kind::Abandon);
  }
  angle_asked_ = false;
  if (c.key == '0' && !style_.zero_ok) {
    ctx_.keys.beep();
    return end(CourseEntry::Kind::Abandon);
  }
  if (c.key == '0') return same_as_before();
  if (c.key == '5') return recalled();
  e_.code = c.code;
  if (style_.default_keys.empty() || style_.default_keys.find(c.key) != std::string_view::npos)
    style_.default_code = c.key;
  angle_asked_ = true;
  return next();
}

Go CourseReader::same_as_before() {
  ctx_.print_at(kPromptRow, 18, integer_text(job_.last_code));
  ctx_.print_at(kPromptRow, 22, "Angle: " + kBearing2.format(shown_dms(job_.last_bearing)));
  e_.code = job_.last_code;
  e_.angle = job_.last_bearing;
  return to(Step::Zenith);
}

Go CourseReader::recalled() {
  const BearingReply r =
      recall_bearing(ctx_, kPromptRow, shot() ? Recall::ToTested : Recall::BothTested);
  if (r.back) return style_.fresh_shot ? end(CourseEntry::Kind::Abandon) : to(Step::Code);
  e_.code = r.code;
  e_.angle = r.bearing;
  return to(Step::Zenith);
}

Go CourseReader::angle() {
  const std::optional<double> a = angle_prompt(ctx_, kPromptRow, 22, e_.code);
  if (!a) return back_to_code();
  e_.angle = *a;
  // Code and angle are taken together, so an abandoned angle never pairs a new quadrant with
  // the old bearing.
  if (style_.sets_last) {
    job_.last_code = e_.code;
    job_.last_bearing = e_.angle;
  }
  return next();
}

Go CourseReader::zenith() {
  if (style_.vertical != CourseStyle::Vertical::Zenith) return vertical_observation();
  zenith_asked_ = style_.zenith_ok && job_.zenith_on;
  if (!zenith_asked_) return next();
  const std::optional<double> z = number_prompt(ctx_, kPromptRow, 39, "Zen. Ang: ", 8);
  if (!z) {
    ctx_.screen.blank(kPromptRow, 39, 21);
    zenith_asked_ = false;
    return back_before_zenith();
  }
  e_.zenith = *z == 0.0 ? 90.0 : *z;
  return next();
}

Go CourseReader::vertical_observation() {
  const bool stadia = style_.vertical == CourseStyle::Vertical::Stadia;
  zenith_asked_ = job_.zenith_on && !stadia;
  e_.delta.reset();
  if (job_.zenith_on || stadia) {
    const std::optional<double> v =
        number_prompt(ctx_, kPromptRow, 39, job_.zenith_on ? "Zen. Ang: " : "Vert Ang: ", 8);
    if (!v) {
      ctx_.screen.blank(kPromptRow, 39, 21);
      zenith_asked_ = false;
      return back_before_zenith();
    }
    e_.zenith = *v == 0.0 && job_.zenith_on ? 90.0 : *v;
    e_.vertical_angle = e_.zenith;
    return next();
  }
  ctx_.print_at(kPromptRow, 39, "Delta Elev: ");
  const Answer d = ctx_.in.read_number(7, true);
  ctx_.clear_row(kMessageRow);
  if (d.esc) {
    ctx_.screen.blank(kPromptRow, 39, 21);
    return back_before_zenith();
  }
  if (d.text != " ") e_.delta = d.value();
  return next();
}

Go CourseReader::shot_distance() {
  ctx_.clear_row(kHintRow);
  Answer d;
  if (style_.vertical == CourseStyle::Vertical::Stadia) {
    ctx_.print_at(kHintRow, 1, "Stadia Interval: ");
    d = ctx_.in.read_whole_number(5);
  } else {
    ctx_.print_at(kHintRow, 1, zenith_asked_ ? "Slope Distance: " : "Horiz Distance: ");
    d = ctx_.in.read_number(9);
  }
  ctx_.clear_row(kMessageRow);
  if (d.esc) {
    ctx_.clear_row(kHintRow);
    return to(Step::Zenith);
  }
  if (style_.vertical == CourseStyle::Vertical::Stadia) {
    e_.stadia = d.value();
    e_.distance = 0.0;
  } else {
    e_.slope = zenith_asked_ ? d.value() : 0.0;
    e_.distance = zenith_asked_ ? horizontal_distance(d.value(), e_.zenith) : d.value();
  }
  if (style_.sets_last) job_.last_distance = e_.distance;
  return shot() && has_elevation() ? next() : to(Step::Description);
}

Go CourseReader::rod() {
  ctx_.print_at(kHintRow, 37, "Rod (" + Template("##.###").format(style_.rod) + "): ");
  const Answer r = ctx_.in.read_number(6, false, true);
  ctx_.clear_row(kMessageRow);
  if (r.esc) {
    ctx_.screen.blank(kHintRow, 37, 22);
    return to(Step::Distance);
  }
  if (r.empty) {
    ctx_.print_at(kHintRow, 51, Template("##.###").format(style_.rod));
  } else {
    const double v = r.value();
    if (v < 0.0 || v >= 100.0) {
      ctx_.keys.beep();
      return again();
    }
    style_.rod = static_cast<float>(v);
  }
  e_.rod = style_.rod;
  return next();
}

Go CourseReader::distance() {
  if (shot()) return shot_distance();
  ctx_.clear_row(kHintRow);
  const std::optional<double> d =
      number_prompt(ctx_, kHintRow, 1, zenith_asked_ ? "Slope Distance: " : "Horiz Distance: ", 9);
  if (!d) {
    ctx_.clear_row(kHintRow);
    if (style_.hint_stays) ctx_.print_at(kHintRow, 1, style_.hint);
    return back_before_distance();
  }
  e_.slope = zenith_asked_ ? *d : 0.0;
  e_.distance = zenith_asked_ ? horizontal_distance(*d, e_.zenith) : *d;
  if (style_.sets_last) job_.last_distance = e_.distance;
  e_.described = false;
  e_.description.clear();
  if (style_.zero_distance_turns && e_.distance == 0.0) {
    e_.point = 0;
    return end(CourseEntry::Kind::Course);
  }
  return job_.description_on ? to(Step::Description) : to(Step::Point);
}

Go CourseReader::description() {
  if (shot()) return shot_description();
  const Answer d = description_prompt(ctx_, kHintRow, 28);
  if (d.esc) {
    ctx_.screen.blank(kHintRow, 28, 32);
    return to(Step::Distance);
  }
  e_.described = true;
  e_.description = d.text;
  return next();
}

Go CourseReader::shot_description() {
  ctx_.clear_row(kLastPromptRow);
  ctx_.print_at(kLastPromptRow, 1, "Description (" + style_.description + "): ");
  const Answer d = ctx_.in.read_text(12, {.blank_first = true, .empty_ok = true});
  ctx_.clear_row(kMessageRow);
  if (d.esc) {
    ctx_.clear_row(kLastPromptRow);
    return back_before_description();
  }
  if (d.empty) {
    const std::string shown = style_.description.empty() ? ":" : ": " + style_.description;
    ctx_.print_at(kLastPromptRow, 12, shown + std::string(48 - shown.size(), ' '));
  }
  e_.described = true;
  e_.description = d.empty ? style_.description : d.text;
  return next();
}

Go CourseReader::shot_point() {
  PointPrompt p{.row = kLastPromptRow, .col = 42, .text = "Point #: ", .shown_at = 50};
  const PointReply r = take_point(p);
  if (!r.ok()) {
    ctx_.screen.blank(kLastPromptRow, 42, 17);
    return to(Step::Description);
  }
  e_.point = r.point;
  return end(CourseEntry::Kind::Course);
}

Go CourseReader::point() {
  if (shot()) return shot_point();
  const PointReply r =
      take_point({.row = kLastPromptRow, .col = 1, .text = "Next Point #: ", .shown_at = 14});
  if (!r.ok()) {
    ctx_.clear_row(kLastPromptRow);
    if (style_.plus == CourseStyle::Plus::CountsOnUntilBack) last_ = base_;
    return e_.described ? to(Step::Description) : to(Step::Distance);
  }
  e_.point = r.point;
  return end(CourseEntry::Kind::Course);
}

PointReply CourseReader::take_point(PointPrompt p) {
  using Plus = CourseStyle::Plus;
  if (style_.plus == Plus::Refused) return new_point(ctx_, p);
  if (style_.plus != Plus::AfterLast) p.counts_on = &last_;
  return new_point(ctx_, p, last_);
}

}  // namespace

CourseStyle CourseStyle::traverse() {
  CourseStyle s;
  s.curve_ok = true;
  s.sets_last = true;
  s.zero_distance_turns = true;
  s.plus = Plus::CountsOnUntilBack;
  return s;
}

CourseStyle CourseStyle::sideshot() {
  CourseStyle s;
  s.foresight = true;
  s.fresh_shot = true;
  s.sets_last = true;
  s.plus = Plus::CountsOn;
  return s;
}

CourseStyle CourseStyle::field_traverse() {
  CourseStyle s;
  s.default_keys = kForesightCodes;
  s.hint = "(or <Esc> to Close)";
  s.hint_stays = true;
  s.zero_distance_turns = true;
  return s;
}

CourseStyle CourseStyle::inserted_course() {
  CourseStyle s;
  s.code_text = "FS Angle Code: ";
  s.hint = {};
  s.zenith_ok = false;
  s.plus = Plus::Refused;
  return s;
}

CourseStyle CourseStyle::topo_shot(Vertical vertical) {
  CourseStyle s;
  s.foresight = true;
  s.default_keys = "12346789";
  s.sets_last = true;
  s.zero_ok = false;
  s.vertical = vertical;
  s.rows = Rows::Shot;
  s.plus = Plus::CountsOn;
  return s;
}

Offset take_direction(Context& ctx, const CourseEntry& e, int point) {
  Job& job = ctx.job;
  if (e.described) job.description[point] = e.description;
  if (e.zenith_used) zenith_line(ctx, e.zenith, e.slope);
  if (is_turn_code(job.last_code)) turn_line(ctx, job.last_code, job.last_bearing);
  const Direction d = course_direction(job.last_code, job.last_bearing, job.last_azimuth);
  job.set_last_direction(d.code, d.bearing, d.azimuth);
  return course_offset(d.azimuth, e.distance);
}

CourseEntry read_course(Context& ctx, CourseStyle& style, int& last) {
  return CourseReader(ctx, style, last).read();
}

}  // namespace qv::core
