#include "core/journal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "points.hpp"

namespace qv::core {
namespace {

// Whether the kept tables of the two jobs are the same, byte for byte.
bool same_tables(const Job& a, const Job& b) {
  return changes(a, b).empty() && changes(b, a).empty();
}

TEST(Journal, EveryKeptTableGoesThroughALineAndBackToTheBit) {
  const struct {
    const char* what;
    std::function<void(Job&)> change;
  } cases[] = {
      {"point", [](Job& j) { test::place(j, 7, 5000.125, -4000.5); }},
      {"elevation and description",
       [](Job& j) {
         test::place(j, 3, 1.0, 2.0);
         j.elevation[3] = 101.37f;
         j.description[3] = "IPF";
       }},
      // Bytes that would split a line or an entry, and CP437 letters above 127.
      {"description of odd bytes", [](Job& j) { j.description[2] = "A B:C#D%E\r\n\x82\xff"; }},
      {"values that print long", [](Job& j) { test::place(j, 9, 0.1 + 0.2, 1e-300); }},
      {"not a number", [](Job& j) { j.northing[4] = std::nan(""); }},
      {"point cleared", [](Job& j) { j.clear_point(1); }},
      {"line list",
       [](Job& j) {
         j.lines[1] = 4;
         j.lines[2] = 5;
         j.lines[3] = -1;
         j.next_line = 4;
       }},
      {"curve",
       [](Job& j) {
         j.curve_pc[1] = 4;
         j.curve_rp[1] = 5;
         j.curve_ec[1] = -1;
         j.next_curve = 2;
       }},
      {"tics",
       [](Job& j) {
         j.tic_northing[1] = 10.5f;
         j.tic_easting[1] = -3.25f;
         j.tic_count = 1;
       }},
  };
  for (const auto& c : cases) {
    Job before(20);
    test::place(before, 1, 100.0, 200.0);
    Job after = before;
    c.change(after);
    const Change change = changes(before, after);
    ASSERT_FALSE(change.empty()) << c.what;
    const std::string line = journal_line(1, change);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << c.what << ": one line";
    Job replayed = before;
    const Replayed r = replay_journal(line, replayed);
    EXPECT_EQ(r.applied, 1) << c.what;
    EXPECT_EQ(r.passed, 0) << c.what;
    EXPECT_TRUE(same_tables(replayed, after)) << c.what << "\n" << line;
    // The change holds the changed entries only.
    EXPECT_EQ(changes(after, after), Change{}) << c.what;
  }
}

// Three passes, each one line: state k is the job after k of them.
struct ThreeChanges {
  ThreeChanges() : states(4, Job(20)) {
    test::place(states[0], 1, 100.0, 200.0);
    states[1] = states[0];
    test::place(states[1], 2, 300.0, 400.0);
    states[2] = states[1];
    test::place(states[2], 1, 150.0, 250.0);  // point 1 again, over its first value
    states[2].lines[1] = 1;
    states[2].next_line = 2;
    states[3] = states[2];
    states[3].clear_point(2);
    for (int k = 1; k <= 3; ++k)
      journal += journal_line(
          k, changes(states[static_cast<std::size_t>(k - 1)], states[static_cast<std::size_t>(k)]));
  }
  std::vector<Job> states;
  std::string journal;
};

TEST(Journal, ReplayedOverAnyCopySinceItBeganItGivesTheLastState) {
  // The copy may be as old as the journal or any state written since: the writer's copy
  // lags behind the journal.
  const ThreeChanges t;
  for (std::size_t copy = 0; copy < t.states.size(); ++copy) {
    Job job = t.states[copy];
    EXPECT_EQ(replay_journal(t.journal, job).applied, 3) << "copy " << copy;
    EXPECT_TRUE(same_tables(job, t.states[3])) << "copy " << copy;
  }
}

TEST(Journal, ALineCutShortOrDamagedIsPassedOverWhole) {
  const ThreeChanges t;
  const std::size_t third = t.journal.rfind('\n', t.journal.size() - 2) + 1;
  // Cut at every length of the last line: the job the first two lines give, never a part
  // of the third.
  for (std::size_t cut = third; cut < t.journal.size(); ++cut) {
    Job job = t.states[0];
    const Replayed r = replay_journal(std::string_view(t.journal).substr(0, cut), job);
    EXPECT_EQ(r.applied, 2) << "cut at " << cut;
    EXPECT_EQ(r.passed, cut > third ? 1 : 0) << "cut at " << cut;
    EXPECT_TRUE(same_tables(job, t.states[2])) << "cut at " << cut;
  }
  // A byte changed in the middle line: that line is passed over, the others replayed.
  const std::size_t second = t.journal.find('\n') + 1;
  for (std::size_t at = second; at + 1 < third; ++at) {
    std::string damaged = t.journal;
    damaged[at] = damaged[at] == '7' ? '8' : '7';
    Job job = t.states[0];
    const Replayed r = replay_journal(damaged, job);
    EXPECT_EQ(r.applied, 2) << "byte " << at;
    EXPECT_EQ(r.passed, 1) << "byte " << at;
  }
  // A failed append's part of a line, closed by the line end the next append begins with,
  // then the same line written whole.
  const std::string line3 = t.journal.substr(third);
  Job job = t.states[0];
  const std::string retried =
      t.journal.substr(0, third) + line3.substr(0, line3.size() / 2) + "\n" + line3;
  const Replayed r = replay_journal(retried, job);
  EXPECT_EQ(r.applied, 3);
  EXPECT_EQ(r.passed, 1);
  EXPECT_TRUE(same_tables(job, t.states[3]));
}

TEST(Journal, EntriesOutsideTheTablesArePassedOver) {
  // A journal of a build with more points, or one written by hand: nothing outside the
  // tables is written, the rest is replayed.
  Job big(50);
  Job changed = big;
  test::place(changed, 5, 1.0, 2.0);
  test::place(changed, 40, 3.0, 4.0);
  const std::string line = journal_line(1, changes(big, changed));
  Job small(20);
  EXPECT_EQ(replay_journal(line, small).applied, 1);
  EXPECT_EQ(small.northing[5], 1.0);
  EXPECT_EQ(small.northing.size(), 21u);
  // Point 0 is never a real point, whatever a line says.
  EXPECT_EQ(replay_journal(sealed_line("1 P0:1:2:3:"), small).applied, 1);
  EXPECT_EQ(small.northing[0], 0.0);
  // Lines whose check holds but whose entries are none the journal writes: none is applied,
  // not even the good entry beside the bad one.
  for (const char* body :
       {"1 P-5:1:2:3:", "1 P3:1:2:3", "1 P3:1:2:3:A%4", "1 P3:1:2:3:A%G0", "1 L1:70000", "1 L1",
        "1 C5:1:2", "1 T1:x:2", "1 Q1:2", "x P3:1:2:3:", "1 P3:1:2:3:A P4:nan:1e999:0:"}) {
    Job job(20);
    const Replayed r = replay_journal(sealed_line(body), job);
    EXPECT_EQ(r.applied, 0) << body;
    EXPECT_EQ(r.passed, 1) << body;
    EXPECT_TRUE(same_tables(job, Job(20))) << body;
  }
  // Sealed by the writer's own rule, a good body is replayed.
  Job job(20);
  EXPECT_EQ(replay_journal(sealed_line("1 P3:1:2:3:A"), job).applied, 1);
  EXPECT_EQ(job.description[3], "A");
}

}  // namespace
}  // namespace qv::core
