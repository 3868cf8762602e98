// Long random key sequences into the Balance functions, on a traverse held and on none:
// nothing may crash, and the point table must stay finite and within its bounds.
#include <gtest/gtest.h>

#include <random>

#include "job_sanity.hpp"
#include "random_keys.hpp"
#include "session.hpp"
#include "traverse_keys.hpp"

namespace qv::test {
namespace {

const std::vector<std::string> kBalanceKeys = {
    "0",    "1",    "2",     "3",     "4",       "5",       "6",       "7",      "8",
    "9",    "9",    "0",     "+",     "-",       ".",       " ",       "Y",      "N",
    "Y",    "N",    "{Esc}", "{Esc}", "{Enter}", "{Enter}", "{Enter}", "{BS}",   "{F1}",
    "{F4}", "{F5}", "{F6}",  "{F7}",  "{F8}",    "{F9}",    "{F10}",   "{F4}",   "{F6}",
    "{F7}", "{F8}", "{F9}",  "{F10}", "{Alt-P}", "{Alt-D}", "{Alt-Z}", "{Down}", "x"};

TEST(BalanceMonkey, RandomKeysNeverBreakTheJob) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 40; ++round) {
    Session s(60);
    place_start(s);
    // Half the rounds start with a traverse held.
    const std::string held = round % 2 == 0 ? field_traverse_keys(rectangle()) : "";
    const std::string script = "B" + held + random_script(rng, kBalanceKeys, 1500);
    ASSERT_NO_THROW(s.run(script)) << "round " << round;
    ASSERT_EQ(broken_invariant(s.job), "") << "round " << round;
  }
}

}  // namespace
}  // namespace qv::test
