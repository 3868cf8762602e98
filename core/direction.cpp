#include "core/direction.hpp"

#include <optional>
#include <string>

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/numfmt.hpp"
#include "core/steps.hpp"

namespace qv::core {

namespace {

const Template kShownBearing("##.####");

using Kind = DirectionReply::Kind;
using Zero = DirectionPrompt::Zero;
using Range = DirectionPrompt::Range;

void leave_rows(Context& ctx, const DirectionPrompt& p) {
  ctx.clear_row(p.row);
  if (p.hint_row != 0) ctx.clear_row(p.hint_row);
}

Go ask_code(Context& ctx, const DirectionPrompt& p, DirectionReply& reply) {
  const Job& job = ctx.job;
  if (p.clear_first) ctx.clear_row(p.row);
  if (p.hint_row != 0) ctx.print_at(p.hint_row, 1, kEscHint);
  if (!p.lead.empty()) ctx.print_at(p.row, 1, p.lead);
  ctx.print_at(p.row, p.col, p.text);
  const Answer a = ctx.in.read_code();
  if (p.clear_messages) ctx.clear_row(kMessageRow);
  if (a.esc) {
    leave_rows(ctx, p);
    return leave();
  }
  if (p.hint_row != 0) ctx.clear_row(p.hint_row);
  const int code = static_cast<int>(a.number());
  // "-" is a curve to the course entry; here it would read an angle with no quadrant.
  if (a.text == "-" || code > p.highest || (code == 0 && p.zero == Zero::Refused)) {
    ctx.keys.beep();
    return again();
  }
  if (code == 0) {
    reply = {Kind::Last, job.last_code, job.last_bearing};
    if (p.zero == Zero::Shown) {
      const std::string bearing = kShownBearing.format(shown_dms(reply.bearing));
      if (p.zero_col != 0) ctx.print_at(p.row, p.zero_col, integer_text(reply.code));
      if (p.zero_col != 0 && !p.zero_angle_text.empty())
        ctx.screen.print(std::string(p.zero_angle_text) + bearing);
      else
        ctx.print_at(p.row, p.angle_col, std::string(p.angle_text) + bearing);
    }
    return finish();
  }
  if (code == 5) {
    const BearingReply r = recall_bearing(ctx, p.row, p.recall);
    if (r.back) {
      if (p.recall_back_text.empty())
        ctx.clear_row(p.row);
      else
        ctx.print_at(p.row, 1, p.recall_back_text);
      return p.recall_back_leaves ? leave() : again();
    }
    reply = {Kind::Recalled, r.code, r.bearing};
    return finish();
  }
  reply.code = code;
  return next();
}

Go ask_angle(Context& ctx, const DirectionPrompt& p, DirectionReply& reply) {
  const int code = reply.code;
  const std::optional<double> angle = checked_number(
      ctx,
      {.row = p.row,
       .col = p.angle_col,
       .prompt = p.angle_text,
       .width = p.angle_length,
       .messages = p.angle_messages},
      [&](double a) {
        return p.range == Range::Any ? Verdict::fine()
                                     : bearing_verdict(code, a, p.range == Range::Quadrant);
      });
  if (!angle) {
    if (p.angle_blank != 0) blank_prompt(ctx, p.row, p.angle_col, p.angle_blank);
    return back();
  }
  reply = {Kind::Typed, code, *angle};
  return finish();
}

}  // namespace

DirectionPrompt DirectionPrompt::bearing_entry(int from) {
  DirectionPrompt p;
  p.lead = "Bearing FROM Point #:" + integer_text(from);
  p.col = 28;
  p.text = "Angle Code: ";
  p.recall = Recall::Untested;
  p.angle_col = 43;
  return p;
}

DirectionPrompt DirectionPrompt::base_bearing() {
  DirectionPrompt p;
  p.clear_messages = true;
  p.zero = Zero::Shown;
  p.angle_length = 8;
  p.range = Range::Quadrant;
  p.angle_messages = Messages::Cleared;
  return p;
}

DirectionPrompt DirectionPrompt::backsight() {
  DirectionPrompt p;
  p.text = "BS Angle Code: ";
  p.clear_first = false;
  p.hint_row = 24;
  p.recall = Recall::ToTested;
  p.angle_text = "Bearing: ";
  p.angle_col = 20;
  p.range = Range::Under90;
  p.angle_messages = Messages::ClearedWhenTaken;
  p.angle_blank = 40;
  return p;
}

DirectionPrompt DirectionPrompt::parcel(int row, std::string_view text, int code_col,
                                        int angle_col) {
  DirectionPrompt p;
  p.row = row;
  p.text = text;
  p.clear_first = false;
  p.clear_messages = true;
  p.zero = Zero::Shown;
  p.zero_col = code_col;
  p.recall = Recall::ToTested;
  p.recall_back_leaves = true;
  p.angle_col = angle_col;
  p.angle_length = 8;
  p.angle_messages = Messages::Cleared;
  p.angle_blank = 7 + p.angle_length;  // the angle's prompt and field
  return p;
}

DirectionPrompt DirectionPrompt::rotation() {
  DirectionPrompt p;
  p.highest = 7;
  p.zero = Zero::Refused;
  p.angle_col = 30;
  p.angle_blank = 30;
  return p;
}

DirectionPrompt DirectionPrompt::base_line(int base) {
  DirectionPrompt p;
  p.row = kPromptRow;
  // The base point's prompt as "0" shows it, the number from column 13 over the colon.
  p.recall_back_text = "Base Point #" + integer_text(base) + "   ";
  p.col = 19;
  p.text = "Base Line Angle Code:";
  p.clear_first = false;
  p.clear_messages = true;
  p.highest = 9;
  p.zero = Zero::Shown;
  p.zero_col = 40;
  p.zero_angle_text = "  Angle: ";
  p.recall = Recall::ToTested;
  p.angle_text = "Angle:";
  p.angle_col = 44;
  p.angle_length = 8;
  p.angle_messages = Messages::Cleared;
  p.angle_blank = 16;
  return p;
}

DirectionReply direction_prompt(Context& ctx, const DirectionPrompt& prompt) {
  enum class Step { Code, Angle, Done };
  DirectionReply reply;
  const bool done = run_steps(Step::Code, [&](Step step) {
    switch (step) {
      case Step::Code:
        return ask_code(ctx, prompt, reply);
      case Step::Angle:
        return ask_angle(ctx, prompt, reply);
      case Step::Done:
        break;
    }
    return leave();
  });
  return done ? reply : DirectionReply{};
}

}  // namespace qv::core
