#include "core/entry.hpp"

#include <string>

#include "core/course.hpp"
#include "core/numfmt.hpp"

namespace qv::core {

namespace {

CodeReply code_of(char key) {
  return {CodeReply::Kind::Code, key, key >= '0' && key <= '9' ? key - '0' : 0};
}

}  // namespace

std::optional<double> number_prompt(Context& ctx, int row, int col, std::string_view prompt,
                                    int length, bool free_text) {
  const Answer a = number_answer(ctx, row, col, prompt, length, free_text);
  if (a.esc) return std::nullopt;
  return a.value();
}

Answer number_answer(Context& ctx, int row, int col, std::string_view prompt, int length,
                     bool free_text) {
  ctx.print_at(row, col, prompt);
  Answer a = ctx.in.read_number(length, free_text);
  ctx.clear_row(kMessageRow);
  return a;
}

std::optional<double> number_prompt(Context& ctx, int row, int col, std::string_view prompt,
                                    int length, double fallback, std::string_view fallback_text,
                                    int rewrite_col, Typed typed) {
  ctx.print_at(row, col, prompt);
  const int field_col = ctx.screen.col();
  const Answer a = ctx.in.read_number(length, false, /*empty_ok=*/true);
  ctx.clear_row(kMessageRow);
  if (a.esc) return std::nullopt;
  if (!a.empty && typed == Typed::AsTyped) return a.value();
  const double value = a.empty ? fallback : a.value();
  const std::string shown = a.empty ? std::string(fallback_text) : free_real(value);
  ctx.screen.blank(row, rewrite_col, field_col + length - rewrite_col);
  ctx.print_at(row, rewrite_col, ": " + shown);
  return value;
}

std::optional<double> angle_prompt(Context& ctx, int row, int col, int code) {
  return checked_number(ctx, {.row = row, .col = col, .prompt = "Angle: ", .width = 8},
                        [code](double a) { return bearing_verdict(code, a); });
}

Verdict bearing_verdict(int code, double angle, bool negative_refused) {
  if (bearing_over_90(code, angle)) return Verdict::say("ANGLE > 90, PLEASE RE-ENTER");
  if (negative_refused && bearing_negative(code, angle))
    return Verdict::say("ANGLE < 0, PLEASE RE-ENTER");
  return Verdict::fine();
}

int refuse(Context& ctx, const Verdict& verdict) {
  const Message* m = verdict.message();
  if (!m) {
    ctx.keys.beep();
    return 0;
  }
  if (m->row == 21) {
    ctx.message(m->text, m->col);
    return 0;
  }
  ctx.keys.beep();
  ctx.print_at(m->row, m->col, m->text);
  return m->row;
}

Answer checked_answer(Context& ctx, const NumberField& f,
                      const std::function<Verdict(const Answer&)>& rule) {
  bool said = false;  // a message of the last refusal stands on row 21
  const std::optional<Answer> a = ask_until(
      ctx,
      [&]() -> std::optional<Answer> {
        if (f.fresh_row) ctx.clear_row(f.row);
        ctx.print_at(f.row, f.col, f.prompt);
        Answer typed;
        switch (f.reading) {
          case Reading::Number:
          case Reading::FreeNumber:
            typed = ctx.in.read_number(f.width, f.reading == Reading::FreeNumber, f.empty_ok);
            break;
          case Reading::WholeNumber:
            typed = ctx.in.read_whole_number(f.width, f.empty_ok);
            break;
          case Reading::PointNumber:
            typed = ctx.in.read_point_number(false, f.empty_ok);
            break;
        }
        if (f.messages == Messages::Cleared || (f.messages == Messages::Kept && said))
          ctx.clear_row(kMessageRow);
        if (typed.esc) return std::nullopt;
        return typed;
      },
      [&](const Answer& typed) {
        Verdict v = rule(typed);
        const Message* m = v.message();
        said = m && m->row == 21;
        if (v.taken() && f.messages == Messages::ClearedWhenTaken) ctx.clear_row(kMessageRow);
        return v;
      },
      [&] {
        if (f.blank_refused) ctx.screen.blank(f.row, f.col, 60 - f.col);
      });
  if (!a) return Answer{"Q", true};
  return *a;
}

std::optional<double> checked_number(Context& ctx, const NumberField& f,
                                     const std::function<Verdict(double)>& rule) {
  const Answer a = checked_answer(ctx, f, [&](const Answer& typed) { return rule(typed.value()); });
  if (a.esc) return std::nullopt;
  return a.value();
}

CodeReply code_prompt(Context& ctx, const CodeField& f) {
  const bool enter_ok = f.keep_ok || f.default_key != 0;
  for (;;) {
    ctx.print_at(f.row, f.col, f.text);
    const int field_col = ctx.screen.col();
    const Answer a = ctx.in.read_code(enter_ok);
    ctx.clear_row(kMessageRow);
    if (a.esc) return {};
    if (a.empty && f.default_key == 0) return {CodeReply::Kind::Keep};
    if (a.empty) {
      ctx.screen.blank(f.row, f.rewrite_col, field_col + 1 - f.rewrite_col);
      ctx.print_at(f.row, f.rewrite_col, std::string(": ") + f.default_key);
      return code_of(f.default_key);
    }
    const char key = a.text[0];
    if (a.text.size() == 1 && (f.allowed.empty() || f.allowed.find(key) != f.allowed.npos))
      return code_of(key);
    ctx.keys.tone();
  }
}

Answer point_easting(Context& ctx, const std::string& prompt, double held) {
  return checked_answer(ctx,
                        {.row = kPromptRow,
                         .col = 27,
                         .prompt = prompt,
                         .width = 11,
                         .empty_ok = true,
                         .messages = Messages::Kept},
                        [held](const Answer& typed) { return coordinate_verdict(typed, held); });
}

Verdict coordinate_verdict(const Answer& typed, double held) {
  return (typed.empty ? held : typed.value()) == 0.0 ? Verdict::beep() : Verdict::fine();
}

}  // namespace qv::core
