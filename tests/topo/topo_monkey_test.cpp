// Long random key sequences into the Topo functions (each function key after "T", as the digits
// of the main loop move along the menu bar): nothing may crash, and the point table and
// the tic list must stay finite and within their bounds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "job_sanity.hpp"
#include "random_keys.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

const std::vector<std::string> kTopoKeys = {
    "0",     "1",     "2",       "3",       "4",       "5",     "6",     "7",       "8",
    "9",     "1",     "2",       "+",       "-",       ".",     " ",     "Y",       "N",
    "{Esc}", "{Esc}", "{Enter}", "{Enter}", "{Enter}", "{BS}",  "T{F1}", "T{F2}",   "T{F3}",
    "T{F4}", "T{F5}", "T{F6}",   "T{F7}",   "T{F8}",   "T{F9}", "A",     "{Alt-Z}", "{Alt-P}"};

TEST(TopoMonkey, RandomKeysNeverBreakTheJob) {
  std::mt19937 rng(20261224);
  for (int round = 0; round < 40; ++round) {
    Session s(60);
    for (int p = 1; p <= 5; ++p) {
      s.job.northing[p] = 1000.0 + 10.0 * p;
      s.job.easting[p] = 1000.0 + 7.0 * p;
      s.job.elevation[p] = 100.0f + 3.7f * static_cast<float>(p);
    }
    s.files.files["A.TIC"] = "1,2,0\r\n3,4,0\r\n";
    ASSERT_NO_THROW(s.run("T" + random_script(rng, kTopoKeys, 1500))) << "round " << round;
    ASSERT_EQ(broken_invariant(s.job), "") << "round " << round;
  }
}

}  // namespace
}  // namespace qv::test
