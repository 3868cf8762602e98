// Long random key sequences into every menu: nothing may crash, and the job's tables must stay
// within their bounds whatever is typed.
#include <gtest/gtest.h>

#include <random>

#include "job_sanity.hpp"
#include "points.hpp"
#include "random_keys.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

const std::vector<std::string> kKeys = {
    // No "Q": a quit would end the run early; the quit dialogue has its own tests.
    "C",       "E",       "F",       "B",       "R",       "K",      "T",       "U",      "S",
    "N",       "Y",       "N",       "L",       "R",       "A",      "0",       "1",      "2",
    "3",       "4",       "5",       "6",       "7",       "8",      "9",       "+",      "-",
    ".",       " ",       ",",       "{Enter}", "{Enter}", "{Esc}",  "{BS}",    "{F1}",   "{F2}",
    "{F3}",    "{F4}",    "{F5}",    "{F6}",    "{F7}",    "{F8}",   "{F9}",    "{F10}",  "{Alt-H}",
    "{Alt-P}", "{Alt-L}", "{Alt-Z}", "{Alt-D}", "{Alt-G}", "{Left}", "{Right}", "{Down}", "{Home}",
    "{End}",   "{PgUp}",  "{Tab}",   "x"};

TEST(Monkey, RandomKeysNeverBreakTheJob) {
  std::mt19937 rng(20261222);
  for (int round = 0; round < 30; ++round) {
    Session s(60);
    // A few points to compute on.
    for (int p = 1; p <= 5; ++p)
      place(s.job, p, 1000.0 + 100.0 * p, 2000.0 + 37.5 * (p % 3));
    const std::string script = random_script(rng, kKeys, 1500);
    ASSERT_NO_THROW(s.run(script)) << "round " << round;
    ASSERT_EQ(broken_invariant(s.job), "") << "round " << round;
  }
}

}  // namespace
}  // namespace qv::test
