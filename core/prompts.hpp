// Composite prompts that recur across functions: the two kinds of point prompt, the overwrite
// question, the description prompt, the bearing entry, the recalled bearing and the distance
// prompt. The caller prints nothing for them unless said; rows 21-24 are the caller's to clear.
#pragma once

#include <span>
#include <string_view>

#include "core/context.hpp"

namespace qv::core {

struct PointReply {
  enum class Kind {
    Point,   // `point` holds the number
    Back,    // Esc
    Empty,   // Enter on the empty field, where allowed
    Radius,  // a negative number in minus-allowed mode; `point` holds its absolute value
  };
  Kind kind = Kind::Back;
  int point = 0;
  bool occupied = false;  // "0" took the occupied point (some functions print it only then)
  bool ok() const { return kind == Kind::Point; }
};

// What "0" answers at a point prompt.
enum class Zero {
  Usual,        // the occupied point at a prompt for an existing point; refused at a new one
  Occupied,     // the occupied point; beep when it does not exist
  AnyOccupied,  // the occupied point, not tested for existence; beep only when there is none
  AsTyped,      // the occupied point, tested like a typed number (the missing-point message)
  Refused,      // beep, ask again
  Number,       // the number 0, which names no point
};

// One point prompt. The defaults are the usual conventions; each option names a prompt that
// differs from them.
struct PointPrompt {
  int row = 22;
  int col = 1;
  std::string_view text;  // printed at (row, col); the field follows it
  int message_col = 1;    // where "POINT DOES NOT EXIST" goes on row 21 (35 for a right half)
  bool minus_ok = false;  // a negative number is a radius point (tested for existence)
  bool empty_ok = false;
  // Where "0" or "+" shows the number taken; 0: in the field. On `shown_row` (0: the prompt's
  // row); nothing is shown when `show_taken` is false.
  int shown_at = 0;
  int shown_row = 0;
  bool show_taken = true;
  // Printed before each answer and blanked when the prompt returns, Esc included:
  // "(-RAD PT.)=INV. CURVE". Under the TO prompt of the inverse chains, where the status line's
  // columns (60-80) stay its own.
  std::string_view hint{};
  int hint_row = 24;
  int hint_col = 35;
  Zero zero = Zero::Usual;
  // Existing point: the message for a missing point (empty: the program's own) and its row.
  std::string_view missing{};
  int message_row = 21;
  // Existing point: a number that does not exist is returned all the same (the caller asks for
  // its coordinates: a starting point, a target position).
  bool missing_ok = false;
  // New point: the column of the overwrite question, and of "CANNOT USE POINT # >" unless
  // `limit_col` names its own; with `ask_overwrite` false an existing point is taken as it is.
  int question_col = 1;
  int limit_col = 0;
  bool ask_overwrite = true;
  // Row 21 is blanked after each answer, so a message stays until the next one: from
  // `clear_col` (0: from the message column) to column 59; not at all when `clear_messages` is
  // false.
  int clear_col = 0;
  bool clear_messages = true;
  // Numbers that already play another part in the same figure, refused with the beep before
  // any question (one number for two parts would store one result over the other).
  std::span<const int> taken{};
  // When set, every number taken is written here at once and "+" counts on from it, so that
  // "+" after an overwrite question answered "N" moves on again (the traverse's next point).
  int* counts_on = nullptr;
};

// A prompt for an existing point: "0" is the occupied point (beep when there is none), a number
// must exist. "+" is refused; given `last`, it is `last` + 1 (refused past MAXPT with "CANNOT
// USE POINT # >"). The number "0" or "+" took is shown in the field.
PointReply existing_point(Context& ctx, const PointPrompt& prompt);
PointReply existing_point(Context& ctx, const PointPrompt& prompt, int last);

// A prompt for a point to be stored: "0" is refused, "+" is `last` + 1 (refused past MAXPT with
// "CANNOT USE POINT # >"; refused with the beep when no `last` is given), an existing number is
// asked about with the overwrite question. Both stand on row 21 at the prompt's question
// column.
PointReply new_point(Context& ctx, const PointPrompt& prompt, int last);
PointReply new_point(Context& ctx, const PointPrompt& prompt);

// "OVERWRITE EXIST. POINT (Y/N)?  " on row 21 with the standard beep; row 21 cleared after.
bool overwrite_ok(Context& ctx, int col = 1);

// What counts as a point in the way of a new block: Job::exists or Job::stored.
using PointRule = bool (Job::*)(int) const;
// Whether a point by `held` lies in first..last; numbers outside 1..maxpt hold none.
bool block_holds(const Job& job, int first, int last, PointRule held);
// The new-block question: when a point by `held` lies in first..last, "PTS BETWEEN first AND
// last WILL BE LOST, CONTINUE (Y/N)? " on row 21, cleared after the answer. True when the block
// may be written: it holds no such point, or the answer is Y (N and Esc give false).
bool new_block_ok(Context& ctx, int first, int last, PointRule held);

// "CANNOT USE POINT # >" and MAXPT on row 21, with the standard beep.
void cannot_use_point(Context& ctx, int col = 1);

// "Enter Desc.: " (or "Enter Desc.(EC): " when `end_curve`, where Enter on the empty field
// answers "EC") at (row, col) and a 12-character field; esc() for Esc.
Answer description_prompt(Context& ctx, int row, int col, bool end_curve = false);

struct BearingReply {
  bool back = false;
  int code = 0;
  double bearing = 0.0;  // packed
};

// Bearing entry on row 23 for point `from`: codes 0-5 (6-9 beep), 5 recalls from two points.
BearingReply bearing_entry(Context& ctx, int from);

// Recalled bearing from two points. Variant A (traverse, sideshot) tests that the points exist
// and shows the result on `row`, Esc at TO asks FROM again; variant B (inside the bearing entry,
// row 23) does not test, and Esc at either prompt returns. Variant C (QV-TOPO's) takes FROM
// untested and tests TO, Esc at TO asks FROM again, and shows the result on `row` as
// " Angle Code: " and the code from column 3 and "Bearing: " and the bearing at column 20.
// All set the job's last code, bearing, azimuth and distance.
enum class Recall { A, B, C };
BearingReply recall_bearing(Context& ctx, int row, Recall variant);

// "Distance FROM Point #" + `from` + ": " on row 23 and a 9-character number field.
Answer distance_prompt(Context& ctx, int from);

// Blanks part of a prompt or message row, never past column 59 (the status line starts at 60).
void blank_prompt(Context& ctx, int row, int col, int count);

// The point number a "0" or "+" took, printed as a number from `col`: one column before the
// field, so that its digits stand in the field.
void show_point(Context& ctx, int row, int col, int p);

}  // namespace qv::core
