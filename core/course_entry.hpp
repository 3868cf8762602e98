// The course entry of every function that enters courses one by one: the angle code, the angle,
// the zenith angle (ZENITH on), the distance, the description (description toggle on) and the
// number of the point to store, Esc stepping back to the prompt asked before. The functions
// differ only in their CourseStyle, each named by its preset: COGO's traverse and sideshot,
// Balance's field traverse and inserted course, QV-TOPO's shot.
//
//   code      row 22, col 1   "Enter Angle Code: ", or "FS Angle Code (7): " with a default
//   angle     row 22, col 22  "Angle: " (8); 2-4 above 90 and 1-4 below 0 are refused
//   zenith    row 22, col 39  "Zen. Ang: " (8); 0 is a level sight, 90
//   distance  row 23, col 1   "Slope Distance: " or "Horiz Distance: " (9)
//   desc.     row 23, col 28  "Enter Desc.: " (12)
//   point     row 24, col 1   "Next Point #: ", "+" the number after `last`
//
// The topography shot is one more style: its vertical observation in the zenith's place
// ("Zen. Ang: ", "Vert Ang: " or "Delta Elev: " at row 22, col 39), the stadia interval as the
// distance ("Stadia Interval: "), a rod after the distance ("Rod (d): " at row 23, col 37),
// and the rows of its own for the description ("Description (d): " at row 24, col 1) and the
// point ("Point #: " at row 24, col 42).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/context.hpp"
#include "core/course.hpp"
#include "core/prompts.hpp"

namespace qv::core {

// The codes of a field traverse's course: a first course has nothing to turn from and is a
// bearing; the others are foresights, an azimuth or an angle turned.
inline constexpr std::string_view kBearingCodes = "1234";
inline constexpr std::string_view kForesightCodes = "16789";

struct CourseStyle {
  // What the angle is followed by: a zenith angle under ZENITH (Zenith); the shot's vertical
  // observation, a zenith angle under ZENITH and else a difference of elevation, which a
  // blank as first key leaves out (Elevation); a zenith or a vertical angle by ZENITH and a
  // stadia interval in whole units as the distance (Stadia).
  enum class Vertical { Zenith, Elevation, Stadia };
  // What "+" at the point prompt takes: nothing (the beep); the number after `last`; that and
  // every number taken there after it, so that "+" after an overwrite answered "N" moves on
  // again; the same, with `last` put back when Esc leaves the point prompt.
  enum class Plus { Refused, AfterLast, CountsOn, CountsOnUntilBack };
  // Where the prompts after the angle stand. A course: the distance on row 23 with the
  // description at column 28, "Next Point #: " on row 24. A topography shot: the distance on
  // row 23 and a rod after it ("Rod (d): " at column 37, for a shot with an elevation), the
  // description on row 24 (Enter alone takes `description`, a blank first leaves it empty) and
  // "Point #: " at row 24, column 42; its recalled bearing tests the TO point only and shows
  // what it took as " Angle Code: " and "Bearing: ".
  enum class Rows { Course, Shot };

  // COGO's traverse: "-" is a curve, "+" counts on and Esc at the point puts it back, a course
  // of distance zero only turns.
  static CourseStyle traverse();
  // COGO's sideshot: the foresight code, every shot turned from the one reference direction.
  static CourseStyle sideshot();
  // Balance's field traverse: the foresight codes become the default, the close hint stays
  // while the angle is asked, a course of distance zero only turns, nothing goes to the job's
  // last direction before the course is stored.
  static CourseStyle field_traverse();
  // A course inserted into the field traverse's list: "FS Angle Code: " and no hint, no zenith,
  // no "+".
  static CourseStyle inserted_course();
  // QV-TOPO's foresight shot, with its elevation or stadia observation.
  static CourseStyle topo_shot(Vertical vertical);

  // The code prompt: `code_text`, or with `foresight` "FS Angle Code (" + default + "): ",
  // where Enter alone takes the default. A typed code becomes the default when it is one of
  // `default_keys` (empty: any code).
  std::string_view code_text = "Enter Angle Code: ";
  bool foresight = false;
  char default_code = '7';
  std::string_view code_keys{};  // the codes taken; empty: every code the field takes
  std::string_view default_keys{};
  // Row 23 while the code is asked; with `hint_stays` it stands while the angle and the
  // zenith are asked too, and comes back when Esc leaves the distance.
  std::string_view hint = kEscHint;
  bool hint_stays = false;
  // "-" is a curve course; otherwise it gets the beep and the course is dropped.
  bool curve_ok = false;
  // "0" repeats the last course; without `zero_ok` it gets the beep and the course is dropped.
  bool zero_ok = true;
  // Every return to the code prompt drops the course (Abandon), so that the caller can put
  // its reference direction back first: the sideshot's shots all turn from one direction.
  bool fresh_shot = false;
  // The code and angle typed become the job's last code and bearing at once, and the distance
  // its last distance, so that storing the course reads its direction from the job and a "0"
  // after an abandoned course takes what was typed.
  bool sets_last = false;
  // With ZENITH on a zenith angle and a slope distance are asked (not by a course that is
  // inserted into a list).
  bool zenith_ok = true;
  // A course of distance zero only turns: no description, no point.
  bool zero_distance_turns = false;
  Plus plus = Plus::AfterLast;
  Vertical vertical = Vertical::Zenith;
  Rows rows = Rows::Course;
  // A shot's rod reading: Enter alone keeps it, a value typed becomes it; 100 or more, or
  // negative, gets the beep.
  float rod = 0.0f;
  // A shot's default description.
  std::string description;
};

struct CourseEntry {
  enum class Kind {
    Leave,    // Esc at the code prompt
    Curve,    // "-" where it is a curve
    Abandon,  // the course was dropped
    Course,
  };
  Kind kind = Kind::Leave;
  int code = 0;              // as typed, or the last code for "0" and the recalled one for "5"
  double angle = 0.0;        // packed, likewise
  bool zenith_used = false;  // a zenith angle and slope distance were typed (ZENITH on)
  double zenith = 90.0;      // packed, as typed (0 read as 90)
  double slope = 0.0;
  double distance = 0.0;  // horizontal; a stadia shot leaves it to its reduction
  // The shot's vertical observation: the vertical or zenith angle of a stadia shot as typed
  // (a zenith of 0 read as 90), the difference of elevation (none when left blank), the stadia
  // interval and the rod taken.
  double vertical_angle = 0.0;
  std::optional<double> delta;
  double stadia = 0.0;
  float rod = 0.0f;
  bool described = false;   // a description was asked for this course
  std::string description;  // what was typed for it
  int point = 0;            // 0 for a course of distance zero that only turns
};

// One course. `style.default_code` follows the codes typed; `last` is the number "+" counts
// from.
CourseEntry read_course(Context& ctx, CourseStyle& style, int& last);

// A course entered under the job's last code and bearing, taken at `point`: its description,
// its zenith line, the own line of a turning angle, and the direction it leads in as the job's
// last code, bearing and azimuth. Returns how far the course goes north and east.
Offset take_direction(Context& ctx, const CourseEntry& e, int point);

}  // namespace qv::core
