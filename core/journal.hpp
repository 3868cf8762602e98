// The journal of the crash-safe copy: one line for each change a pass made to the kept tables
// (points, elevations, descriptions, the line list, the curve table and the contour tics),
// appended beside the copy before the next key is read. A change holds the new value of every
// entry it touched, so the lines replayed in order over any copy written since the journal
// began give the job as the last line left it, whichever copy that is.
//
// A line is "<seq> <entries> #<check>": the entries are P (a point: northing, easting,
// elevation, description), L (a line-list entry), NL (the next free entry), C (a curve), NC, T
// (a tic) and NT (the tic count), numbers as std::to_chars writes them, so they read back to
// the bit; the check is over the text before it. A line cut short by a kill, or one whose check
// fails, is passed over whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"

namespace qv::core {

// What a pass changed: the new values of the entries that differ. Kept as a value, so that the
// same diff the other way (changes(after, before)) is what would take it back.
struct Change {
  struct Point {
    int p = 0;
    double northing = 0.0, easting = 0.0;
    float elevation = 0.0f;
    std::string description;
    bool operator==(const Point&) const = default;
  };
  struct Entry {
    int index = 0;
    std::int16_t value = 0;
    bool operator==(const Entry&) const = default;
  };
  struct Curve {
    int index = 0;
    std::int16_t pc = 0, rp = 0, ec = 0;
    bool operator==(const Curve&) const = default;
  };
  struct Tic {
    int index = 0;
    float northing = 0.0f, easting = 0.0f;
    bool operator==(const Tic&) const = default;
  };
  std::vector<Point> points;
  std::vector<Entry> lines;
  std::optional<int> next_line;
  std::vector<Curve> curves;
  std::optional<int> next_curve;
  std::vector<Tic> tics;
  std::optional<int> tic_count;

  bool empty() const {
    return points.empty() && lines.empty() && !next_line && curves.empty() && !next_curve &&
           tics.empty() && !tic_count;
  }
  bool operator==(const Change&) const = default;
};

// What `after` holds in the kept tables that `before` does not (tables of the same sizes).
// A table unchanged costs one comparison of its bytes.
Change changes(const Job& before, const Job& after);
// Every tic of the job, as a change: what a new journal begins with, since the copy (a
// coordinate file) does not keep them.
Change all_tics(const Job& job);
// Sets the entries the change holds; those outside the job's tables are passed over.
void apply(const Change& change, Job& job);

// The journal line of change `seq`, line end included.
std::string journal_line(long seq, const Change& change);
// A line's text with its check and line end after it.
std::string sealed_line(std::string body);

struct Replayed {
  int applied = 0;  // lines replayed
  int passed = 0;   // lines cut short or damaged, passed over
};
// Replays a journal's lines over the job, in order.
Replayed replay_journal(std::string_view text, Job& job);

}  // namespace qv::core
