#include "core/prompts.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/angles.hpp"
#include "core/numfmt.hpp"

namespace qv::core {

namespace {

const Template kBearing2("##.####");

// Reads one answer of a point prompt; row 21 is cleared after each answer. `field_col` is
// where the field began; a number taken by "0" or "+" is shown one column before it, so that
// its leading blank falls on the prompt's last blank and its digits fill the field.
Answer read_point(Context& ctx, const PointPrompt& p, int& field_col) {
  ctx.print_at(p.row, p.col, p.text);
  field_col = ctx.screen.col();
  Answer a = ctx.in.read_point_number(p.minus_ok, p.empty_ok);
  ctx.screen.blank(21, p.message_col, 60 - p.message_col);
  return a;
}

bool taken(const PointPrompt& p, int n) {
  return std::find(p.taken.begin(), p.taken.end(), n) != p.taken.end();
}

}  // namespace

void show_point(Context& ctx, int row, int col, int p) {
  ctx.print_at(row, col, integer_text(p));
}

void cannot_use_point(Context& ctx, int col) {
  ctx.message("CANNOT USE POINT # >" + integer_text(ctx.job.maxpt), col);
}

bool overwrite_ok(Context& ctx, int col) {
  ctx.message(ctx.dialect.overwrite, col);
  const Answer yn = ctx.in.read_yes_no();
  ctx.clear_row(21);
  return yn.is("Y");
}

PointReply existing_point(Context& ctx, const PointPrompt& prompt) {
  for (;;) {
    int field = 1;
    const Answer a = read_point(ctx, prompt, field);
    if (a.esc) return {PointReply::Kind::Back, 0};
    if (a.empty) return {PointReply::Kind::Empty, 0};
    if (a.text == "+" || (a.text == "0" && prompt.zero_refused)) {
      ctx.keys.beep();
      continue;
    }
    if (a.text == "0") {
      const int p = ctx.job.occupied;
      if (!ctx.job.exists(p)) {
        ctx.keys.beep();
        continue;
      }
      show_point(ctx, prompt.row, prompt.shown_at ? prompt.shown_at : field - 1, p);
      return {PointReply::Kind::Point, p, true};
    }
    const long n = a.number();
    if (n < 0) return {PointReply::Kind::Radius, static_cast<int>(-n)};
    if (taken(prompt, static_cast<int>(n))) {
      ctx.keys.beep();
      continue;
    }
    if (!ctx.job.exists(static_cast<int>(n))) {
      ctx.message(prompt.missing.empty() ? ctx.dialect.missing_point : prompt.missing,
                  prompt.message_col);
      continue;
    }
    return {PointReply::Kind::Point, static_cast<int>(n)};
  }
}

PointReply new_point(Context& ctx, const PointPrompt& prompt, int last) {
  for (;;) {
    int field = 1;
    const Answer a = read_point(ctx, prompt, field);
    if (a.esc) return {PointReply::Kind::Back, 0};
    if (a.empty) return {PointReply::Kind::Empty, 0};
    if (a.text == "0") {
      ctx.keys.beep();
      continue;
    }
    int p = 0;
    if (a.text == "+") {
      if (last + 1 > ctx.job.maxpt) {
        cannot_use_point(ctx, prompt.limit_col ? prompt.limit_col : prompt.question_col);
        continue;
      }
      p = last + 1;
      show_point(ctx, prompt.row, prompt.shown_at ? prompt.shown_at : field - 1, p);
    } else {
      p = static_cast<int>(std::labs(a.number()));
    }
    if (taken(prompt, p)) {
      ctx.keys.beep();
      continue;
    }
    if (ctx.job.exists(p) && !overwrite_ok(ctx, prompt.question_col)) continue;
    return {PointReply::Kind::Point, p};
  }
}

Answer description_prompt(Context& ctx, int row, int col, bool end_curve) {
  ctx.print_at(row, col, end_curve ? "Enter Desc.(EC): " : "Enter Desc.: ");
  TextFlags flags;
  flags.blank_first = true;
  flags.empty_ok = end_curve;
  Answer a = ctx.in.read_text(12, flags);
  if (end_curve && a.empty) a.text = "EC";
  return a;
}

BearingReply recall_bearing(Context& ctx, int row, Recall variant) {
  Job& job = ctx.job;
  const bool test = variant == Recall::A;
  for (;;) {
    ctx.clear_row(row);
    ctx.print_at(row, 1, "Recall Bearing FROM Point #: ");
    Answer a = ctx.in.read_point_number();
    ctx.clear_row(21);
    if (a.esc) return {true};
    if (a.text == "+") {
      ctx.keys.beep();
      continue;
    }
    int from = static_cast<int>(a.number());
    if (a.text == "0") {
      from = job.occupied;
      show_point(ctx, row, 29, from);
    }
    if (test && !job.exists(from)) {
      ctx.message(ctx.dialect.missing_point);
      continue;
    }
    int to = 0;
    bool back = false;
    for (;;) {
      ctx.print_at(row, 35, "TO Point #: ");
      a = ctx.in.read_point_number();
      ctx.screen.blank(21, 35, 25);
      // Esc at TO asks FROM again in variant A; inside the bearing entry it goes back to the
      // code prompt, as Esc at FROM does.
      if (a.esc) {
        if (!test) return {true};
        back = true;
        break;
      }
      if (a.text == "+") {
        ctx.keys.beep();
        continue;
      }
      to = static_cast<int>(a.number());
      if (a.text == "0") {
        to = job.occupied;
        show_point(ctx, row, 46, to);
      }
      if (test && !job.exists(to)) {
        ctx.message(ctx.dialect.missing_point, 35);
        continue;
      }
      break;
    }
    if (back) continue;
    const Course c =
        inverse(job.northing[to] - job.northing[from], job.easting[to] - job.easting[from]);
    job.last_code = c.code;
    job.last_bearing = c.bearing;
    job.last_azimuth = c.azimuth;
    job.last_distance = c.distance;
    if (test) {
      ctx.clear_row(row);
      ctx.print_at(row, 1, "Enter Angle Code:" + integer_text(c.code));
      ctx.print_at(row, 22, "Angle: " + kBearing2.format(c.bearing));
    }
    return {false, c.code, c.bearing};
  }
}

BearingReply bearing_entry(Context& ctx, int from) {
  for (;;) {
    ctx.clear_row(23);
    ctx.print_at(23, 1, "Bearing FROM Point #:" + integer_text(from));
    ctx.print_at(23, 28, "Angle Code: ");
    const Answer code = ctx.in.read_code();
    if (code.esc) {
      ctx.clear_row(23);
      return {true};
    }
    // "-" belongs to the traverse; here it would read an angle with no quadrant.
    if (code.text == "-" || code.number() > 5) {
      ctx.keys.beep();
      continue;
    }
    const int c = static_cast<int>(code.number());
    if (c == 0) return {false, ctx.job.last_code, ctx.job.last_bearing};
    if (c == 5) {
      const BearingReply r = recall_bearing(ctx, 23, Recall::B);
      if (r.back) continue;
      return r;
    }
    ctx.print_at(23, 43, "Angle: ");
    const Answer angle = ctx.in.read_number(7);
    if (angle.esc) continue;
    return {false, c, angle.value()};
  }
}

Answer distance_prompt(Context& ctx, int from) {
  ctx.clear_row(23);
  ctx.print_at(23, 1, "Distance FROM Point #" + integer_text(from) + ": ");
  return ctx.in.read_number(9);
}

}  // namespace qv::core
