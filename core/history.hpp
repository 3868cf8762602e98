// The undo history of whole functions. The history keeps one copy of the job as the last
// function left it; before a function starts, whatever changed since (a toggle, a save under a
// new name) is taken into that copy, which costs a compare and no copy when nothing did. When the
// function ends, the step kept is the way back: the entries it changed, as the crash-safe copy's
// journal finds them (core/journal.hpp), with the values they had before, and the current values
// (the occupied point, the current direction, the file name). An undo takes the job back along
// the step, and the step then holds the way forward again: its redo.
//
// A function run from inside another (the area key at a COGO prompt) is part of it. A function
// that stores points as it goes is one step, as it was left. The history belongs to the run, not
// to a program: a switch keeps it. The crash-safe copy never sees it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"
#include "core/journal.hpp"

namespace qv::core {

class History {
 public:
  // How many functions can be undone; the oldest step goes when another would pass it.
  static constexpr std::size_t kDepth = 20;

  // Before a function runs.
  void begin(const Job& job);
  // After it, named by its menu row ("Traverse") for what row 21 says of it.
  void end(const Job& job, std::string_view name);

  // What an undo or a redo did: the function's name in upper case and how many points it changed.
  struct Moved {
    std::string name;
    int points = 0;
  };
  // The last function undone (the last undo redone); nullopt when there is none.
  std::optional<Moved> undo(Job& job);
  std::optional<Moved> redo(Job& job);

  std::size_t undo_depth() const { return undo_.size(); }
  std::size_t redo_depth() const { return redo_.size(); }
  // The heap the steps hold, in bytes (the copy of the job aside).
  std::size_t bytes() const;

 private:
  // The values that carry one computation into the next, and the file the job goes to.
  struct Currents {
    int occupied = 0;
    double current_n = 0.0, current_e = 0.0;
    int last_code = 0;
    double last_bearing = 0.0, last_azimuth = 0.0, last_distance = 0.0;
    double area = 0.0;
    std::string last_curve_direction;
    bool start_line_pending = false;
    std::string file_name;
    std::optional<Job::NamedFile> named_file;
    bool operator==(const Currents&) const = default;
  };
  struct Step {
    std::string name;
    int points = 0;     // the function changed, for row 21
    Change back;        // the tables' entries as they stand on the other side of the step
    Currents currents;  // and the current values there
  };

  static Currents currents_of(const Job& job);
  static void set_currents(Job& job, const Currents& c);
  // Brings the copy up to the job; into `step`, when given, what takes the job back to the
  // copy. Whether anything differed.
  bool take(const Job& job, Step* step);
  // Takes the job to the other side of the step; the step then holds the way back.
  void cross(Step& step, Job& job);
  std::optional<Moved> move(std::deque<Step>& from, std::deque<Step>& to, Job& job);

  std::optional<Job> base_;  // the job as the last function, undo or redo left it
  int depth_ = 0;            // functions running, one inside another
  std::deque<Step> undo_;    // the newest last
  std::deque<Step> redo_;
};

}  // namespace qv::core
