#include "core/job.hpp"

#include <gtest/gtest.h>

namespace qv::core {
namespace {

TEST(JobPoints, ExistsAndStoredAreTwoRules) {
  struct Case {
    const char* what;
    int p;
    double n;
    double e;
    bool exists;
    bool stored;
  };
  const Case cases[] = {
      {"northing and easting", 3, 100.0, 200.0, true, true},
      {"northing alone", 3, 100.0, 0.0, true, true},
      {"easting alone: listed and saved, not used", 3, 0.0, 200.0, false, true},
      {"neither", 3, 0.0, 0.0, false, false},
      {"the last number", 9, 1.0, 1.0, true, true},
  };
  for (const Case& c : cases) {
    Job job(9);
    job.put(c.p, {c.n, c.e});
    EXPECT_EQ(job.exists(c.p), c.exists) << c.what;
    EXPECT_EQ(job.stored(c.p), c.stored) << c.what;
  }
  const Job job(9);
  for (int p : {0, 10, -1}) {
    EXPECT_FALSE(job.exists(p)) << p;
    EXPECT_FALSE(job.stored(p)) << p;
  }
}

TEST(JobPoints, PutWritesThePositionAlone) {
  Job job(9);
  job.elevation[4] = 12.5f;
  job.description[4] = "IP";
  job.put(4, {1234.5, -678.25});
  EXPECT_EQ(job.northing[4], 1234.5);
  EXPECT_EQ(job.easting[4], -678.25);
  EXPECT_EQ(job.elevation[4], 12.5f);
  EXPECT_EQ(job.description[4], "IP");
  const Position at = job.at(4);
  EXPECT_EQ(at.n, 1234.5);
  EXPECT_EQ(at.e, -678.25);
  EXPECT_EQ(job.at(5).n, 0.0);  // the neighbours are untouched
  EXPECT_EQ(job.at(3).e, 0.0);
}

TEST(JobLast, CourseAndDirection) {
  Job job(9);
  job.set_last({3, 45.3015, 225.504166, 120.75});
  EXPECT_EQ(job.last_code, 3);
  EXPECT_EQ(job.last_bearing, 45.3015);
  EXPECT_EQ(job.last_azimuth, 225.504166);
  EXPECT_EQ(job.last_distance, 120.75);
  // A direction alone keeps the distance of the course before it.
  job.set_last_direction(1, 10.0, 10.0);
  EXPECT_EQ(job.last_code, 1);
  EXPECT_EQ(job.last_bearing, 10.0);
  EXPECT_EQ(job.last_azimuth, 10.0);
  EXPECT_EQ(job.last_distance, 120.75);
}

}  // namespace
}  // namespace qv::core
