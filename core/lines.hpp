// The line list and the curve table, the one place that writes them.
//
// The line list holds runs of point numbers separated by -1, each run a polyline, in entries
// 1..1000 with the next free entry in Job::next_line. Writers stop appending once entry 1000 is
// used, without failing, so a long session never writes past the table.
#pragma once

#include "core/job.hpp"

namespace qv::core {

// Appends a point number (or -1) at the next free entry; false when the list is full.
bool append_line_entry(Job& job, int value);
inline bool append_line_point(Job& job, int p) {
  return append_line_entry(job, p);
}
// Ends the current polyline (LINES switched off, a new run begins).
inline bool end_line_run(Job& job) {
  return append_line_entry(job, -1);
}

}  // namespace qv::core
