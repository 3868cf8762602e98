// The direction prompt: an angle code and, for a quadrant or turning code, its angle on the same
// row. "0" takes the job's last direction, "5" recalls one from two points (core/prompts.hpp),
// "-" and the codes above the highest taken get the beep and the code is asked again. The
// functions that ask a direction differ in their rows and columns, the codes they take, what a
// step back clears and how the angle is checked: each asks with its own preset.
//
//   bearing_entry  row 23  "Bearing FROM Point #:" from, "Angle Code: " at 28, "Angle: " at 43
//   base_bearing   row 23  "Enter Angle Code: ", "Angle: " at 22 (8); refused: 2-4 above 90, 1-4
//                          below 0
//   backsight      row 23  "BS Angle Code: ", "Bearing: " at 20; refused: 2-4 above 90
//   parcel         its row "Enter Angle Code: " and the like, "Angle: " (8) at its column
//   rotation       row 23  "Enter Angle Code: " 1-7 ("0" refused), "Angle: " at 30
//   base_line      row 22  "Base Line Angle Code:" at 19 after the base point, 0-9, "Angle:" at 44
#pragma once

#include <string>
#include <string_view>

#include "core/context.hpp"
#include "core/entry.hpp"
#include "core/prompts.hpp"

namespace qv::core {

struct DirectionPrompt {
  int row = kHintRow;
  // Printed from column 1 before the code prompt, each time it is asked.
  std::string lead;
  int col = 1;
  std::string_view text = "Enter Angle Code: ";
  // Each time the code is asked the row is cleared first; otherwise the prompt is printed over
  // what stands there.
  bool clear_first = true;
  // The escape hint stands on this row while the code is asked (0: none).
  int hint_row = 0;
  // Row 21 is cleared after the code is typed.
  bool clear_messages = false;

  // The codes taken: 1 to `highest`; "-" never.
  int highest = 5;
  // What "0" answers.
  enum class Zero {
    Refused,  // the beep, the code asked again
    Last,     // the job's last code and bearing
    Shown,    // the same, shown: the angle's prompt and the bearing at its column, and the last
              // code at `zero_col` (0: the "0" typed stands)
  };
  Zero zero = Zero::Last;
  int zero_col = 0;
  // With a code at `zero_col`: the angle's prompt as "0" shows it, printed right after the code
  // (empty: `angle_text` at `angle_col`).
  std::string_view zero_angle_text{};
  // The recalled bearing of "5"; Esc in it asks the code again, or with `recall_back_leaves`
  // leaves the prompt as Esc at the code does.
  Recall recall = Recall::BothTested;
  bool recall_back_leaves = false;
  // Esc in the recall clears the row; given this, it is printed from column 1 instead (the
  // caller's prompt before the code put back).
  std::string recall_back_text;

  // The angle: `angle_text` at (row, angle_col) and a field of `angle_length`.
  std::string_view angle_text = "Angle: ";
  int angle_col = 22;
  int angle_length = 7;
  // The checks on the angle typed, each refused on row 21 with the beep and asked again.
  enum class Range {
    Any,
    Under90,   // 2-4 above 90: "ANGLE > 90, PLEASE RE-ENTER"
    Quadrant,  // as Under90, and 1-4 below 0: "ANGLE < 0, PLEASE RE-ENTER"
  };
  Range range = Range::Any;
  // Row 21 after the angle is typed: left as it stands, cleared after each answer, or cleared
  // once the angle is taken (a refusal's message then stays when Esc follows it).
  Messages angle_messages = Messages::Kept;
  // Esc at the angle blanks this many columns from `angle_col` and asks the code again.
  int angle_blank = 0;

  // The bearing entry of the intersections and the tangent, for a line from point `from`.
  static DirectionPrompt bearing_entry(int from);
  // The station line's base bearing.
  static DirectionPrompt base_bearing();
  // The backsight of QV-TOPO's shots.
  static DirectionPrompt backsight();
  // A side of a parcel whose area is set: `text` at column 1 of `row`; "0" shows the last code
  // at `code_col`, the angle stands at `angle_col`.
  static DirectionPrompt parcel(int row, std::string_view text, int code_col, int angle_col);
  // The rotation of Rotate/translate: the turning codes 6 and 7 too, and no "0".
  static DirectionPrompt rotation();
  // The base line of the ninety offsets from point `base`, whose prompt stands before the code:
  // the turning codes too, "0" shown from column 40.
  static DirectionPrompt base_line(int base);
};

struct DirectionReply {
  enum class Kind {
    Back,      // Esc: the row is cleared
    Last,      // "0": the job's last code and bearing
    Recalled,  // "5": recalled from two points, which set the job's last direction and distance
    Typed,     // a code and its angle as typed
  };
  Kind kind = Kind::Back;
  int code = 0;
  double bearing = 0.0;  // packed
  bool back() const { return kind == Kind::Back; }
};

DirectionReply direction_prompt(Context& ctx, const DirectionPrompt& prompt);

}  // namespace qv::core
