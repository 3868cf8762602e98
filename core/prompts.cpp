#include "core/prompts.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/angles.hpp"
#include "core/direction.hpp"
#include "core/numfmt.hpp"
#include "core/steps.hpp"

namespace qv::core {

namespace {

const Template kBearing2("##.####");

// Where a point prompt's hint stands: under the TO prompt of row 22, column 29.
constexpr struct { int row, col; } kHintAt{kLastPromptRow, 35};

// Reads one answer of a point prompt and blanks the messages of row 21. `field_col` is where
// the field began; a number taken by "0" or "+" is shown one column before it, so that its
// leading blank falls on the prompt's last blank and its digits fill the field.
Answer read_point(Context& ctx, const PointPrompt& p, int& field_col) {
  if (!p.hint.empty()) ctx.print_at(kHintAt.row, kHintAt.col, p.hint);
  ctx.print_at(p.row, p.col, p.text);
  field_col = ctx.screen.col();
  Answer a = ctx.in.read_point_number(p.minus_ok, p.empty_ok);
  if (p.clears != Clears::Nothing) {
    const int from = p.clears == Clears::Row ? 1 : p.message_col;
    ctx.screen.blank(kMessageRow, from, 60 - from);
  }
  return a;
}

bool taken(const PointPrompt& p, int n) {
  return std::find(p.taken.begin(), p.taken.end(), n) != p.taken.end();
}

void show_taken(Context& ctx, const PointPrompt& p, int field_col, int n) {
  if (p.show_taken)
    show_point(ctx, p.shown_row ? p.shown_row : p.row, p.shown_at ? p.shown_at : field_col - 1, n);
}

enum class Wanted { Existing, New };

// One answer turned into a point number, or nullopt when the prompt is asked again.
struct Typed {
  int point = 0;
  bool negative = false;
  bool occupied = false;
};

// "+", "0" or a typed number, before the tests of the prompt's kind.
std::optional<Typed> typed_point(Context& ctx, const PointPrompt& p, Wanted wanted,
                                 std::optional<int> last, const Answer& a, int field_col) {
  const Job& job = ctx.job;
  if (a.text == "+") {
    if (!last) {
      ctx.keys.beep();
      return std::nullopt;
    }
    if (*last + 1 > job.maxpt) {
      cannot_use_point(ctx, p.limit_col ? p.limit_col : p.question_col);
      return std::nullopt;
    }
    show_taken(ctx, p, field_col, *last + 1);
    return Typed{*last + 1};
  }
  if (a.text != "0") {
    const long n = a.number();
    return Typed{static_cast<int>(std::labs(n)), n < 0};
  }
  Zero zero = p.zero;
  if (zero == Zero::Usual) zero = wanted == Wanted::Existing ? Zero::Occupied : Zero::Refused;
  switch (zero) {
    case Zero::Usual:
    case Zero::Refused:
      ctx.keys.beep();
      return std::nullopt;
    case Zero::Number:
      return Typed{0};
    case Zero::AsTyped:
      return Typed{job.occupied, false, true};
    case Zero::Occupied:
    case Zero::AnyOccupied:
      if (zero == Zero::Occupied ? !job.exists(job.occupied) : job.occupied == 0) {
        ctx.keys.beep();
        return std::nullopt;
      }
      show_taken(ctx, p, field_col, job.occupied);
      return Typed{job.occupied, false, true};
  }
  return std::nullopt;
}

PointReply ask_until_taken(Context& ctx, const PointPrompt& p, Wanted wanted,
                           std::optional<int> last) {
  for (;;) {
    int field = 1;
    const Answer a = read_point(ctx, p, field);
    if (a.esc) return {PointReply::Kind::Back, 0};
    if (a.empty) return {PointReply::Kind::Empty, 0};
    const std::optional<Typed> t = typed_point(ctx, p, wanted, last, a, field);
    if (!t) continue;
    if (p.counts_on) {
      last = t->point;
      *p.counts_on = t->point;
    }
    // The occupied point taken by "0" is the answer as it stands.
    if (t->occupied && p.zero != Zero::AsTyped) return {PointReply::Kind::Point, t->point, true};
    if (taken(p, t->point)) {
      ctx.keys.beep();
      continue;
    }
    if (wanted == Wanted::New) {
      if (p.ask_overwrite && ctx.job.exists(t->point) && !overwrite_ok(ctx, p.question_col))
        continue;
      return {PointReply::Kind::Point, t->point};
    }
    if (!p.missing_ok && !ctx.job.exists(t->point)) {
      ctx.keys.beep();
      ctx.print_at(p.message_row, p.message_col,
                   p.missing.empty() ? ctx.dialect.missing_point : p.missing);
      continue;
    }
    if (t->occupied) show_taken(ctx, p, field, t->point);
    if (t->negative) return {PointReply::Kind::Radius, t->point};
    return {PointReply::Kind::Point, t->point, t->occupied};
  }
}

PointReply ask_point(Context& ctx, const PointPrompt& p, Wanted wanted, std::optional<int> last) {
  const PointReply r = ask_until_taken(ctx, p, wanted, last);
  // The hint is for the question only: what comes next (an EC prompt on the same rows) or the
  // step back must not find it standing.
  if (!p.hint.empty()) blank_prompt(ctx, kHintAt.row, kHintAt.col, static_cast<int>(p.hint.size()));
  return r;
}

// The inverse from `from` to `to` sets the last code, bearing, azimuth and distance; `shown`:
// the code and bearing replace the prompts on `row`.
BearingReply recalled(Context& ctx, int row, int from, int to, Recall recall) {
  Job& job = ctx.job;
  const Course c =
      inverse(job.northing[to] - job.northing[from], job.easting[to] - job.easting[from]);
  job.set_last(c);
  if (recall == Recall::BothTested) {
    ctx.clear_row(row);
    ctx.print_at(row, 1, "Enter Angle Code:" + integer_text(c.code));
    ctx.print_at(row, 22, "Angle: " + kBearing2.format(shown_dms(c.bearing)));
  } else if (recall == Recall::ToTested) {
    ctx.clear_row(row);
    ctx.print_at(row, 3, " Angle Code: " + integer_text(c.code));
    ctx.print_at(row, 20, "Bearing: " + kBearing2.format(shown_dms(c.bearing)));
  }
  return {false, c.code, c.bearing};
}

}  // namespace

void blank_prompt(Context& ctx, int row, int col, int count) {
  ctx.screen.blank(row, col, std::min(count, 60 - col));
}

void show_point(Context& ctx, int row, int col, int p) {
  ctx.print_at(row, col, integer_text(p));
}

void cannot_use_point(Context& ctx, int col) {
  ctx.message("CANNOT USE POINT # >" + integer_text(ctx.job.maxpt), col);
}

bool overwrite_ok(Context& ctx, int col) {
  ctx.message(ctx.dialect.overwrite, col);
  const Answer yn = ctx.in.read_yes_no();
  ctx.clear_row(kMessageRow);
  return yn.is("Y");
}

bool block_holds(const Job& job, int first, int last, PointRule held) {
  for (int p = std::max(first, 1), end = std::min(last, job.maxpt); p <= end; ++p)
    if ((job.*held)(p)) return true;
  return false;
}

bool new_block_ok(Context& ctx, int first, int last, PointRule held) {
  if (!block_holds(ctx.job, first, last, held)) return true;
  ctx.message("PTS BETWEEN" + integer_text(first) + "AND" + integer_text(last) +
              "WILL BE LOST, CONTINUE (Y/N)? ");
  const Answer yn = ctx.in.read_yes_no();
  ctx.clear_row(kMessageRow);
  return yn.is("Y");
}

PointPrompt PointPrompt::range_bound(int row, int col, std::string_view text) {
  PointPrompt p{row, col, text};
  p.zero = Zero::Refused;
  p.missing_ok = true;
  p.clears = Clears::Nothing;
  return p;
}

PointPrompt PointPrompt::block_start(int row, int col, std::string_view text) {
  PointPrompt p{row, col, text};
  p.ask_overwrite = false;
  return p;
}

PointPrompt PointPrompt::position(int row, int col, std::string_view text, Zero zero) {
  PointPrompt p{row, col, text};
  p.zero = zero;
  p.missing_ok = true;
  return p;
}

PointPrompt PointPrompt::chain_to(std::string_view hint) {
  PointPrompt p{kPromptRow, 29, "      TO Point #: ", 35};
  p.zero = Zero::Refused;
  p.clears = Clears::Row;
  p.hint = hint;
  p.minus_ok = !hint.empty();
  return p;
}

PointPrompt PointPrompt::chain_ec(Zero zero) {
  PointPrompt p{kHintRow, 29, "Enter EC Point #: ", 29};
  p.zero = zero;
  p.message_row = kPromptRow;
  p.clears = Clears::Row;
  return p;
}

PointReply existing_point(Context& ctx, const PointPrompt& prompt) {
  return ask_point(ctx, prompt, Wanted::Existing, std::nullopt);
}

PointReply existing_point(Context& ctx, const PointPrompt& prompt, int last) {
  return ask_point(ctx, prompt, Wanted::Existing, last);
}

PointReply new_point(Context& ctx, const PointPrompt& prompt, int last) {
  return ask_point(ctx, prompt, Wanted::New, last);
}

PointReply new_point(Context& ctx, const PointPrompt& prompt) {
  return ask_point(ctx, prompt, Wanted::New, std::nullopt);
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

BearingReply recall_bearing(Context& ctx, int row, Recall recall) {
  // BothTested tests that the points exist, ToTested the TO point only; "0" is the occupied
  // point either way, shown in the field.
  const bool test = recall != Recall::Untested;
  PointPrompt from_prompt{row, 1, "Recall Bearing FROM Point #: ", 1};
  PointPrompt to_prompt{row, 35, "TO Point #: ", 35};
  for (PointPrompt* p : {&from_prompt, &to_prompt})
    p->zero = Zero::AsTyped;
  from_prompt.missing_ok = recall != Recall::BothTested;
  to_prompt.missing_ok = !test;
  enum class Step { From, To, Done };
  int from = 0;
  BearingReply reply;
  const bool done = run_steps(Step::From, [&](Step step) {
    switch (step) {
      case Step::From: {
        ctx.clear_row(row);
        const PointReply r = existing_point(ctx, from_prompt);
        if (!r.ok()) return leave();
        from = r.point;
        return next();
      }
      case Step::To: {
        const PointReply r = existing_point(ctx, to_prompt);
        // Esc at TO asks FROM again where a point is tested; inside the bearing entry it goes back
        // to the code prompt, as Esc at FROM does.
        if (!r.ok()) return test ? back() : leave();
        reply = recalled(ctx, row, from, r.point, recall);
        return finish();
      }
      case Step::Done:
        break;
    }
    return leave();
  });
  return done ? reply : BearingReply{true};
}

BearingReply bearing_entry(Context& ctx, int from) {
  const DirectionReply r = direction_prompt(ctx, DirectionPrompt::bearing_entry(from));
  return {r.back(), r.code, r.bearing};
}

Answer distance_prompt(Context& ctx, int from) {
  ctx.clear_row(kHintRow);
  ctx.print_at(kHintRow, 1, "Distance FROM Point #" + integer_text(from) + ": ");
  return ctx.in.read_number(9);
}

}  // namespace qv::core
