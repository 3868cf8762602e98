#include "bal/street_dialogs.hpp"

#include <string>

#include "bal/road_lines.hpp"
#include "core/angles.hpp"
#include "core/curve_report.hpp"
#include "core/numfmt.hpp"
#include "core/report.hpp"

namespace qv::bal::road {

namespace {

constexpr std::string_view kNoDirection = "            ";  // twelve blanks

int number_of(int offset, int first, const LayoutReport& report) {
  return offset == kGivenPoint ? report.given_rp : first + offset;
}

}  // namespace

core::PointReply given_point(Context& ctx, int row, int col, std::string_view text, bool zero_ok) {
  core::PointPrompt prompt{row, col, text, col};
  prompt.clears = core::Clears::Row;
  if (!zero_ok) prompt.zero = core::Zero::Refused;
  const core::PointReply r = core::existing_point(ctx, prompt);
  if (!r.ok()) core::blank_prompt(ctx, row, col, static_cast<int>(text.size()) + 4);
  return r;
}

core::Go pot_point(Context& ctx, int row, int col, std::string_view text, int from, int& into) {
  const std::optional<int> p = core::point_until(
      ctx, [&] { return given_point(ctx, row, col, text, false); },
      [&](int pot) {
        return same_position(ctx.job.at(from), ctx.job.at(pot)) ? core::Verdict::beep()
                                                                : core::Verdict::fine();
      });
  if (!p) return core::back();
  into = *p;
  return core::next();
}

core::Go first_new_point(Context& ctx, int size, int& first, int keep) {
  const core::PointReply r = core::new_point(
      ctx, core::PointPrompt::block_start(core::kHintRow, 1, "First New Point #: "));
  if (!r.ok()) {
    core::blank_prompt(ctx, core::kHintRow, 1, 23);
    return core::back();
  }
  const core::Job& job = ctx.job;
  const int last = r.point + size - 1;
  if (last > job.maxpt) {
    core::cannot_use_point(ctx);
    return core::again();
  }
  if (!core::new_block_ok(ctx, r.point, last, &core::Job::stored)) return core::again();
  // Stored over, it would stand at one of the new positions in the report and the curve table.
  if (keep != 0 && keep >= r.point && keep <= last) {
    ctx.keys.beep();
    return core::again();
  }
  first = r.point;
  return core::next();
}

core::Go size_step(Context& ctx, int row, int col, std::string_view prompt, double& into) {
  const auto v = positive_field(ctx, row, col, prompt, kSizeWidth);
  if (!v) return core::back();
  into = *v;
  return core::next();
}

core::Go street_width(Context& ctx, double bulb_radius, float& into) {
  const auto w = checked_field(ctx, core::kLastPromptRow, 30, "Street (half) Width: ", kSizeWidth,
                               [bulb_radius](double v) {
                                 if (!(v > 0.0)) return core::Verdict::beep();
                                 if (!(static_cast<float>(v) < bulb_radius))
                                   return core::Verdict::say("CANNOT BE > = BULB RADIUS");
                                 return core::Verdict::fine();
                               });
  if (!w) return core::back();
  into = static_cast<float>(*w);
  return core::next();
}

void store_and_report(Context& ctx, const StreetLayout& layout, int first,
                      const LayoutReport& report) {
  core::Job& job = ctx.job;
  // Every position was computed before any is stored, so a block over a given point still
  // used the given one.
  for (std::size_t i = 0; i < layout.points.size(); ++i) {
    const int p = first + static_cast<int>(i);
    job.put(p, layout.points[i]);
  }
  if (job.description_on) {
    for (const StreetCurve& c : layout.curves) {
      job.description[first + c.pc] = "PC";
      job.description[first + c.pt] = "PC";
      if (c.rp != kGivenPoint)
        job.description[first + c.rp] = "RP";
      else if (report.describe_given)
        job.description[report.given_rp] = "RP";
    }
  }

  heading(ctx, report.heading, 61);
  std::size_t label = 0;
  int previous_end = -1;
  for (const StreetCurve& c : layout.curves) {
    const int pc = first + c.pc;
    if (pc != previous_end) {
      const std::string_view text = label < report.labels.size() ? report.labels[label] : "";
      ++label;
      core::point_line(ctx, pc, core::labelled(text));
    }
    const int rp = number_of(c.rp, first, report);
    const int pt = first + c.pt;
    core::curve_report(ctx, rp, pt, core::degrees_to_dms(c.delta), kNoDirection, c.radius,
                       c.elements);
    if (c.recorded()) core::record_curve(job, pc, rp, pt);
    previous_end = pt;
  }
}

}  // namespace qv::bal::road
