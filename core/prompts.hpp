// Composite prompts that recur across functions: the two kinds of point prompt, the overwrite
// question, the description prompt, the bearing entry, the recalled bearing and the distance
// prompt. The caller prints nothing for them unless said; rows 21-24 are the caller's to clear.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/context.hpp"
#include "core/entry.hpp"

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

// What a point prompt blanks of row 21 after each answer, so that a message stays until the
// next one: from its message column to column 59, the whole row part (a message may stand at
// column 1 or 35), or nothing (the caller clears it).
enum class Clears { FromMessage, Row, Nothing };

// One point prompt. The defaults are the usual conventions; each option names a prompt that
// differs from them, and the presets name the kinds that recur.
struct PointPrompt {
  // A bound of a range of numbers: any number, whether a point stands there or not; "0" is
  // refused, row 21 is the caller's.
  static PointPrompt range_bound(int row, int col, std::string_view text);
  // The first number of a block of new points, which the caller asks about as a whole: an
  // existing point is taken without the overwrite question.
  static PointPrompt block_start(int row, int col, std::string_view text);
  // A point, or a number where none stands whose position the caller asks for next (a
  // starting point, a target position).
  static PointPrompt position(int row, int col, std::string_view text, Zero zero);
  // "      TO Point #: " at row 22, column 29 of an inverse chain, its message from column 35.
  // With a `hint` a negative number is a radius point, and the hint stands under the prompt.
  static PointPrompt chain_to(std::string_view hint);
  // "Enter EC Point #: " at row 23, column 29 of an inverse chain, after the radius point that
  // TO took: a missing point is told on row 22 under the TO prompt, and row 21 is cleared
  // whole. "0" as `zero` says.
  static PointPrompt chain_ec(Zero zero);

  int row = kPromptRow;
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
  // Printed at row 24, column 35 before each answer and blanked when the prompt returns, Esc
  // included: "(-RAD PT.)=INV. CURVE" under the TO prompt of the inverse chains, where the
  // status line's columns (60-80) stay its own.
  std::string_view hint{};
  Zero zero = Zero::Usual;
  // Existing point: the message for a missing point (empty: the program's own) and its row.
  std::string_view missing{};
  int message_row = kMessageRow;
  // Existing point: a number that does not exist is returned all the same (the caller asks for
  // its coordinates: a starting point, a target position).
  bool missing_ok = false;
  // New point: the column of the overwrite question, and of "CANNOT USE POINT # >" unless
  // `limit_col` names its own; with `ask_overwrite` false an existing point is taken as it is.
  int question_col = 1;
  int limit_col = 0;
  bool ask_overwrite = true;
  Clears clears = Clears::FromMessage;
  // Numbers that already play another part in the same figure, refused with the beep before
  // any question (one number for two parts would store one result over the other).
  std::span<const int> taken{};
  // When set, every number taken is written here at once and "+" counts on from it, so that
  // "+" after an overwrite question answered "N" moves on again (the traverse's next point).
  int* counts_on = nullptr;
};

// Asks `read`, a point prompt answering a PointReply, until `rule` takes the point it names
// (a Verdict on the number); that point, or nothing for any other answer (Esc).
template <class Read, class Rule>
std::optional<int> point_until(Context& ctx, Read&& read, Rule&& rule) {
  return ask_until(
      ctx,
      [&]() -> std::optional<int> {
        const PointReply r = read();
        if (!r.ok()) return std::nullopt;
        return r.point;
      },
      rule);
}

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

// Bearing entry on row 23 for point `from`: codes 0-5 (6-9 beep), 5 recalls from two points
// (the direction prompt of core/direction.hpp with its bearing_entry preset).
BearingReply bearing_entry(Context& ctx, int from);

// Recalled bearing from two points: "Recall Bearing FROM Point #: " at column 1 of `row` and
// "TO Point #: " at column 35, "0" the occupied point, "+" refused. All set the job's last
// code, bearing, azimuth and distance.
enum class Recall {
  // Both points must exist, Esc at TO asks FROM again; the result replaces the prompts as the
  // course's code and angle: "Enter Angle Code:" and the code, "Angle: " at column 22 (the
  // traverse, the sideshot, the rotation, the station line).
  BothTested,
  // Neither point is tested, Esc at either prompt returns and nothing is shown: the caller's
  // own prompt takes the result (the bearing entry, on row 23).
  Untested,
  // FROM is taken untested, TO must exist, Esc at TO asks FROM again; the result replaces the
  // prompts as " Angle Code: " and the code from column 3, "Bearing: " and the bearing at
  // column 20 (QV-TOPO's).
  ToTested,
};
BearingReply recall_bearing(Context& ctx, int row, Recall recall);

// "Distance FROM Point #" + `from` + ": " on row 23 and a 9-character number field.
Answer distance_prompt(Context& ctx, int from);

// Blanks part of a prompt or message row, never past column 59 (the status line starts at 60).
void blank_prompt(Context& ctx, int row, int col, int count);

// The point number a "0" or "+" took, printed as a number from `col`: one column before the
// field, so that its digits stand in the field.
void show_point(Context& ctx, int row, int col, int p);

}  // namespace qv::core
