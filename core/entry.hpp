// The small fields of the dialogue kit beside the point prompts: a number after its prompt, a
// number asked until a rule takes it, and a one-character code after its prompt. Each clears
// row 21 after each answer, as every prompt does.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/context.hpp"
#include "core/screen.hpp"

namespace qv::core {

// A number field of `length` after `prompt` at (row, col); nothing for Esc. With `free_text` a
// blank as the first key answers at once, as 0: a value the user does not give.
std::optional<double> number_prompt(Context& ctx, int row, int col, std::string_view prompt,
                                    int length, bool free_text = false);
// The same field, answered as typed, for a prompt that gives a typed text a meaning of its own
// (a "0" that switches the prompt, where "0.0" is the number).
Answer number_answer(Context& ctx, int row, int col, std::string_view prompt, int length,
                     bool free_text = false);

// How a prompt with a default stands once a value is typed: as typed, or rewritten in the short
// form of a bare Enter with the value in free form (a double item), for a prompt that the next
// one follows on the same row and would otherwise cover ("First Sta. ( 1861.827 ): 2" under
// "Last Sta. (").
enum class Typed { AsTyped, ShortForm };

// A number field of `length` after `prompt` at (row, col) where Enter alone takes `fallback`:
// the prompt is then rewritten from `rewrite_col` as ": " and `fallback_text`, the rest of the
// field blanked. Nothing for Esc.
std::optional<double> number_prompt(Context& ctx, int row, int col, std::string_view prompt,
                                    int length, double fallback, std::string_view fallback_text,
                                    int rewrite_col, Typed typed = Typed::AsTyped);

// "Angle: " and an 8-character field at (row, col) for an angle of `code`: a bearing of codes
// 2-4 above 90 ("ANGLE > 90, PLEASE RE-ENTER") and a negative one of codes 1-4 ("ANGLE < 0,
// PLEASE RE-ENTER") are refused on row 21 with the beep and asked again. Nothing for Esc.
std::optional<double> angle_prompt(Context& ctx, int row, int col, int code);

// A refused answer's message and where it stands.
struct Message {
  std::string text;
  int row = kMessageRow;
  int col = 1;
};

// What an acceptance rule says of an answer: taken, refused with the standard beep, or refused
// with a message (and the beep). A refused answer is asked again.
class Verdict {
 public:
  static Verdict fine() { return Verdict(Kind::Fine); }
  static Verdict beep() { return Verdict(Kind::Beep); }
  static Verdict say(Message message) { return Verdict(Kind::Say, std::move(message)); }
  // At row 21, column `col`: where nearly every message stands.
  static Verdict say(std::string_view text, int col = 1) {
    return say(Message{std::string(text), kMessageRow, col});
  }

  bool taken() const { return kind_ == Kind::Fine; }
  // The message of a refusal that says one; null otherwise.
  const Message* message() const { return kind_ == Kind::Say ? &message_ : nullptr; }

 private:
  enum class Kind { Fine, Beep, Say };
  explicit Verdict(Kind kind, Message message = {}) : kind_(kind), message_(std::move(message)) {}
  Kind kind_;
  Message message_;
};

// Gives the beep of a refusal and shows its message, if any. Returns the row of the message
// when it stands elsewhere than row 21 (which every answer clears), 0 otherwise.
int refuse(Context& ctx, const Verdict& verdict);

// Asks `read` (an optional answer, nothing for Esc) until `rule` takes what it answers, and
// returns that answer or nothing for Esc. A refusal's message stays until the next answer: on
// row 21 the reading clears it, as every prompt does; on another row this does. After each
// refusal `after_refusal` runs before the next reading (a prompt that blanks the refused
// answer).
template <class Read, class Rule, class AfterRefusal>
auto ask_until(Context& ctx, Read&& read, Rule&& rule, AfterRefusal&& after_refusal)
    -> decltype(read()) {
  int message_row = 0;
  for (;;) {
    auto answer = read();
    if (message_row != 0) ctx.clear_row(message_row);
    if (!answer) return answer;
    const Verdict verdict = rule(std::as_const(*answer));
    if (verdict.taken()) return answer;
    message_row = refuse(ctx, verdict);
    after_refusal();
  }
}
template <class Read, class Rule>
auto ask_until(Context& ctx, Read&& read, Rule&& rule) -> decltype(read()) {
  return ask_until(ctx, std::forward<Read>(read), std::forward<Rule>(rule), [] {});
}

// An angle typed for `code`, as a bearing takes it: above 90 under the quadrant codes 2-4 is
// refused ("ANGLE > 90, PLEASE RE-ENTER") and, where `negative_refused`, below 0 under 1-4
// ("ANGLE < 0, PLEASE RE-ENTER").
Verdict bearing_verdict(int code, double angle, bool negative_refused = true);

// How a number field reads what is typed.
enum class Reading {
  Number,       // a decimal number of `width` characters
  FreeNumber,   // the same; a blank as the first key answers at once, as 0
  WholeNumber,  // digits only
  PointNumber,  // the point-number field: a number, "0" or "+"
};

// What a field does to row 21 after an answer.
enum class Messages {
  Cleared,           // cleared after each answer, as every prompt does
  Kept,              // left as it stands; a message of the field's own goes with the next answer
  ClearedWhenTaken,  // cleared once an answer is taken: a refusal's message stays past Esc
};

// A number field: `prompt` at (row, col) and the field after it.
struct NumberField {
  int row = kPromptRow;
  int col = 1;
  std::string_view prompt;
  int width = 0;  // unused by PointNumber, which is as wide as the job's point numbers
  Reading reading = Reading::Number;
  bool empty_ok = false;   // Enter alone answers empty
  bool fresh_row = false;  // the row is cleared before each asking
  // A refused answer is blanked, from the prompt's column to the status line, before the field
  // is asked again.
  bool blank_refused = false;
  Messages messages = Messages::Cleared;
};

// The field asked until `rule` takes the answer; the answer as typed, or Esc.
Answer checked_answer(Context& ctx, const NumberField& field,
                      const std::function<Verdict(const Answer&)>& rule);
// The field asked until `rule` takes the value; nothing for Esc.
std::optional<double> checked_number(Context& ctx, const NumberField& field,
                                     const std::function<Verdict(double)>& rule);

// A coordinate of a point line typed, Enter keeping `held`: 0 gets the beep, as no point lies
// there.
Verdict coordinate_verdict(const Answer& typed, double held);

// The easting of a point line at column 27 of the prompt row, beside its northing, the field
// after `prompt`; Enter keeps `held`. An easting of 0 gets the beep.
Answer point_easting(Context& ctx, const std::string& prompt, double held);

struct CodeField {
  int row = kPromptRow;
  int col = 1;
  std::string_view text;  // the prompt; the field follows it
  // The keys taken; another gives the key tone and the field is asked again. Empty: every key
  // the code field takes (a digit or "-").
  std::string_view allowed{};
  // Enter alone: `keep_ok` answers Keep; a `default_key` is taken instead, and the prompt is
  // rewritten from `rewrite_col` as ": " and the key, the rest of the field blanked.
  bool keep_ok = false;
  char default_key = 0;
  int rewrite_col = 1;
};

struct CodeReply {
  enum class Kind { Code, Back, Keep };
  Kind kind = Kind::Back;
  char key = 0;  // the key taken
  int code = 0;  // its digit; 0 for "-"
  bool ok() const { return kind == Kind::Code; }
};

CodeReply code_prompt(Context& ctx, const CodeField& field);

}  // namespace qv::core
