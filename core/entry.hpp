// The small fields of the dialogue kit beside the point prompts: a number after its prompt and a
// one-character code after its prompt. Both clear row 21 after each answer, as every prompt does.
#pragma once

#include <optional>
#include <string_view>

#include "core/context.hpp"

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

struct CodeField {
  int row = 22;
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
