#include "stake/station_run.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/prompts.hpp"
#include "points.hpp"

namespace qv::stake {
namespace {

TEST(StationRun, TypedIntervalsAndOffsets) {
  EXPECT_TRUE(interval_refused(0));  // would never advance the station
  EXPECT_FALSE(interval_refused(1));
  EXPECT_FALSE(interval_refused(32767));
  EXPECT_TRUE(interval_refused(32768));  // past the 16-bit item
  EXPECT_FALSE(interval_refused(-50));   // the stakeout table runs backwards by it
  EXPECT_TRUE(interval_refused(-32768));
  EXPECT_TRUE(interval_refused(std::numeric_limits<double>::quiet_NaN()));

  EXPECT_TRUE(offset_refused(-0.5f));  // would count in the block but make no point
  EXPECT_FALSE(offset_refused(0.0f));
  EXPECT_FALSE(offset_refused(10.0f));
}

TEST(StationRun, BlockOfNewPoints) {
  struct Case {
    const char* what;
    double first, last;
    int interval;
    float left, right;
    int first_point;
    int per_station;
    bool fits;
    int last_point;
  };
  const Case cases[] = {
      {"five stations of three", 0, 100, 25, 10, 10, 101, 3, true, 115},
      {"no right offset", 0, 100, 25, 15, 0, 1, 2, true, 10},
      {"centre line only", 0, 100, 25, 0, 0, 1, 1, true, 5},
      // The warning counts by the difference, though such a run makes no point.
      {"first above last", 100, 0, 25, 10, 10, 1, 3, true, 15},
      // 25 / 10 = 2.5 stations rounds away from zero: one station more than the run makes.
      {"half a step", 0, 25, 10, 0, 0, 1, 1, true, 4},
      {"just under half", 0, 24, 10, 0, 0, 1, 1, true, 3},
      {"up to MAXPT", 0, 100, 25, 10, 10, 9985, 3, true, 9999},
      {"past MAXPT", 0, 100, 25, 10, 10, 9990, 3, false, 0},
      // 65536 points: a 16-bit sum of the last number would wrap to 0 and pass the check.
      {"16-bit wrap", 0, 65535, 1, 0, 0, 1, 1, false, 0},
      {"far past any table", 0, 1e12, 1, 10, 10, 1, 3, false, 0},
      {"first point past MAXPT", 0, 0, 25, 0, 0, 10000, 1, false, 0},
      {"no first point", 0, 100, 25, 0, 0, 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    const RunBlock b = run_block(c.first, c.last, c.interval, c.left, c.right, c.first_point, 9999);
    EXPECT_EQ(b.per_station, c.per_station) << c.what;
    EXPECT_EQ(b.first, c.first_point) << c.what;
    EXPECT_EQ(b.fits, c.fits) << c.what;
    if (c.fits) {
      EXPECT_EQ(b.last, c.last_point) << c.what;
    }
  }
  // A last station that is not a number fits no table.
  EXPECT_FALSE(run_block(0, std::numeric_limits<double>::quiet_NaN(), 25, 0, 0, 1, 9999).fits);
}

TEST(StationRun, TheBlockAlwaysHoldsThePointsTheRunMakes) {
  const double lasts[] = {0, 24, 25, 28, 99.9999, 100, 100.0004, 149.5, 150.49};
  for (double last : lasts) {
    for (int interval : {1, 10, 25, 50}) {
      const RunBlock b = run_block(0, last, interval, 10, 10, 1, 9999);
      ASSERT_TRUE(b.fits);
      EXPECT_LE(run_station_count(0, last, interval) * b.per_station, b.last - b.first + 1)
          << last << " by " << interval;
    }
  }
}

TEST(StationRun, BlockHoldsPointsLooksOnlyInsideTheTable) {
  core::Job job(20);
  test::place(job, 5, 100, 100);
  test::place(job, 20, 100, 100);
  job.easting[9] = 50;  // northing 0: no point for a computation
  EXPECT_TRUE(core::block_holds(job, 3, 6, &core::Job::exists));
  EXPECT_FALSE(core::block_holds(job, 6, 19, &core::Job::exists));
  EXPECT_TRUE(core::block_holds(job, 18, 40, &core::Job::exists));
  EXPECT_FALSE(core::block_holds(job, 21, 40, &core::Job::exists));
  EXPECT_FALSE(core::block_holds(job, -5, 4, &core::Job::exists));
}

TEST(StationRun, StationsOfARun) {
  struct Case {
    const char* what;
    double first, last, interval;
    long count;
  };
  const Case cases[] = {
      {"0 to 100 by 25", 0, 100, 25, 5},
      {"single station", 40, 40, 25, 1},
      {"first above last", 100, 0, 25, 0},
      {"exchanged curve run", 1050, 1100, 50, 2},
      {"last between stations", 0, 99, 25, 4},
      // 2.24 + 2 x 10 is 22.240000000000002 in binary, above the typed 22.24.
      {"binary last stake", 2.24, 22.24, 10, 3},
      // Summed one interval at a time the third sum is 30.060000000000002, above 30.06.
      {"summed last stake", 0.06, 30.06, 10, 4},
      {"within the tolerance", 0, 99.9996, 25, 5},
      {"beyond the tolerance", 0, 99.999, 25, 4},
      {"no interval", 0, 100, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run_station_count(c.first, c.last, c.interval), c.count) << c.what;
  }
  EXPECT_DOUBLE_EQ(run_station(0.06, 10, 3), 30.06);
  EXPECT_EQ(run_station(1000, 25, 4), 1100);
}

}  // namespace
}  // namespace qv::stake
