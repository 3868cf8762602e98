#include "surv/point_blocks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lines.hpp"
#include "core/prompts.hpp"
#include "points.hpp"

namespace qv::surv {
namespace {

// Which old point each number 1..maxpt holds after the run (0 for none), read back from the
// traceable values.
std::vector<int> holders(const core::Job& job) {
  std::vector<int> out;
  for (int p = 1; p <= job.maxpt; ++p)
    out.push_back(job.stored(p) ? static_cast<int>(job.northing[p] - 1000.0) : 0);
  return out;
}

// Renumber and delete the old points as the dialogue does.
void renumber(core::Job& job, int first, int last, int new_first) {
  const BlockMove move{block_points(job, first, last), new_first - first};
  copy_block(job, move);
  for (int i : move.moved) {
    switch (old_number_fate(move, i)) {
      case OldNumber::Clear:
        delete_point(job, i);
        break;
      case OldNumber::KeepPoint:
        core::remove_point_from_drawing(job, i);
        break;
      case OldNumber::Untouched:
        break;
    }
  }
}

TEST(PointBlocks, RenumberEndsWithTheOldBlockAtItsNewNumbers) {
  struct Case {
    const char* what;
    std::vector<int> points;
    int first, last, new_first;
    std::vector<int> after;  // holder of numbers 1..16
  };
  const Case cases[] = {
      {"apart", {1, 2, 3}, 1, 3, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0}},
      {"overlap upwards (1-10 to 5)",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       1,
       10,
       5,
       {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0}},
      {"overlap downwards (5-14 to 1)",
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
       5,
       14,
       1,
       {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0, 0, 0, 0, 0, 0}},
      {"gap of the old block lands on an old number and is a gap again",
       {1, 2, 4, 5, 6, 7, 8},
       1,
       8,
       4,
       {0, 0, 0, 1, 2, 0, 4, 5, 6, 7, 8, 0, 0, 0, 0, 0}},
      {"shift by one", {3, 4, 5}, 3, 5, 4, {0, 0, 0, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"onto itself nothing moves",
       {3, 4},
       3,
       4,
       3,
       {0, 0, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"a point beside the new block stays",
       {1, 2, 16},
       1,
       2,
       14,
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 16}},
  };
  for (const Case& c : cases) {
    core::Job job(16);
    for (int p : c.points)
      test::place_traceable(job, p);
    renumber(job, c.first, c.last, c.new_first);
    EXPECT_EQ(holders(job), c.after) << c.what;
    // Every copied point is unchanged in all four values.
    for (int p = 1; p <= 16; ++p) {
      const int h = holders(job)[static_cast<std::size_t>(p - 1)];
      if (h == 0) continue;
      EXPECT_EQ(job.easting[p], 2000.0 + h) << c.what << " at " << p;
      EXPECT_EQ(job.elevation[p], static_cast<float>(h)) << c.what << " at " << p;
      EXPECT_EQ(job.description[p], "P" + std::to_string(h)) << c.what << " at " << p;
    }
  }
}

TEST(PointBlocks, OldNumbersLeaveTheDrawingUnlessNothingMoved) {
  core::Job job(20);
  for (int p = 1; p <= 4; ++p)
    test::place_traceable(job, p);
  core::append_line_entries(job, {1, 2, 3, 4, -1, 4, 10});
  renumber(job, 1, 4, 3);
  // 3 and 4 hold moved points now, yet the lines that named the old 3 and 4 are gone too.
  EXPECT_TRUE(core::line_segments(job).empty());

  core::Job same(20);
  test::place_traceable(same, 1);
  test::place_traceable(same, 2);
  core::append_line_entries(same, {1, 2});
  renumber(same, 1, 2, 1);
  EXPECT_EQ(core::line_segments(same), (std::vector<core::Segment>{{1, 2}}));
}

TEST(PointBlocks, BlockPointsAreWhatListingShows) {
  core::Job job(10);
  job.northing[2] = 5.0;
  job.easting[3] = 5.0;     // northing 0: listed, so it moves and goes with its block
  job.elevation[4] = 5.0f;  // elevation alone is no point
  EXPECT_EQ(block_points(job, 1, 10), (std::vector<int>{2, 3}));
  EXPECT_EQ(block_points(job, 10, 1), (std::vector<int>{2, 3}));
  EXPECT_EQ(block_points(job, 0, 200), (std::vector<int>{2, 3}));
  EXPECT_TRUE(core::block_holds(job, 3, 3, &core::Job::stored));
  EXPECT_FALSE(core::block_holds(job, 4, 10, &core::Job::stored));
}

}  // namespace
}  // namespace qv::surv
