// Blocks of point numbers moved and cleared by Points renumber and Points delete.
//
// A point of a block is one that listing shows (northing or easting not 0), so whatever the
// user sees in the block moves or goes with it.
#pragma once

#include <vector>

#include "core/job.hpp"

namespace qv::surv {

// The numbers first..last (either order) that hold a point, ascending.
std::vector<int> block_points(const core::Job& job, int first, int last);

// A renumbering: each point of `moved` goes to its number + offset.
struct BlockMove {
  std::vector<int> moved;  // old numbers with a point, ascending
  int offset = 0;          // new first - old first
  // Whether a moved point lands on number n.
  bool lands_on(int n) const;
};

// Copies every moved point (northing, easting, elevation, description) to its new number. The
// whole block is read before anything is written, so a new block that overlaps the old one
// (1-10 to 5) gets every point unchanged; numbers of the new block without a source are left
// as they were.
void copy_block(core::Job& job, const BlockMove& move);

// What deleting the old points does to an old number after the copy.
enum class OldNumber {
  Clear,      // its point is cleared and leaves the lines and curves
  KeepPoint,  // a moved point landed on it: the point stays, only the lines and curves that
              // named the old point there go
  Untouched,  // renumbered onto itself: nothing moved
};
OldNumber old_number_fate(const BlockMove& move, int old_number);

// Clears point p and takes it out of the line list and the curve table.
void delete_point(core::Job& job, int p);

}  // namespace qv::surv
