// The check every monkey runs on the job it leaves: a sound job passes, and each kind of damage
// is named.
#include "job_sanity.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "points.hpp"

namespace qv::test {
namespace {

TEST(JobSanity, NamesTheFirstDamage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* broken;
    std::function<void(core::Job&)> damage;
  };
  const Case cases[] = {
      {"", [](core::Job&) {}},
      {"point 0 is stored", [](core::Job& j) { j.northing[0] = 1.0; }},
      {"point 3 holds a value that is not a number", [&](core::Job& j) { j.easting[3] = nan; }},
      {"point 2 has a description over 12 characters",
       [](core::Job& j) { j.description[2] = "THIRTEEN-LONG"; }},
      {"the next free line entry 0 is out of bounds", [](core::Job& j) { j.next_line = 0; }},
      {"line entry 1 holds 11",
       [](core::Job& j) {
         j.lines[1] = 11;
         j.next_line = 2;
       }},
      {"the tic count -1 is out of bounds", [](core::Job& j) { j.tic_count = -1; }},
      {"the occupied point 11 is out of bounds", [](core::Job& j) { j.occupied = 11; }},
      {"a current value is not a number", [&](core::Job& j) { j.area = nan; }},
  };
  for (const Case& c : cases) {
    core::Job job(10);
    for (int p = 1; p <= 3; ++p)
      place_traceable(job, p);
    c.damage(job);
    EXPECT_EQ(broken_invariant(job), c.broken);
  }
}

}  // namespace
}  // namespace qv::test
