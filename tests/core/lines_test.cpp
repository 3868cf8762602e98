#include "core/lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace qv::core {
namespace {

// The used part of the line list, entries 1 .. next free - 1.
std::vector<int> used(const Job& job) {
  std::vector<int> out;
  for (int i = 1; i < job.next_line; ++i)
    out.push_back(job.lines[static_cast<std::size_t>(i)]);
  return out;
}

void set_lines(Job& job, const std::vector<int>& entries) {
  std::fill(job.lines.begin(), job.lines.end(), 0);
  job.next_line = 1;
  for (int v : entries)
    append_line_entry(job, v);
}

// Fills the list with -1 up to (not including) entry `next`.
void fill_to(Job& job, int next) {
  set_lines(job, {});
  while (job.next_line < next)
    append_line_entry(job, -1);
}

TEST(LineList, AppendStopsOnceEntry1000IsUsed) {
  Job job(100);
  fill_to(job, 1000);
  EXPECT_TRUE(append_line_point(job, 7));
  EXPECT_EQ(job.lines[1000], 7);
  EXPECT_EQ(job.next_line, 1001);
  EXPECT_FALSE(append_line_point(job, 8));
  EXPECT_FALSE(end_line_run(job));
  EXPECT_EQ(job.next_line, 1001);
  EXPECT_EQ(job.lines[1000], 7);
  EXPECT_EQ(job.lines.size(), 1001u);
}

TEST(LineList, AppendEntriesWritesWhatFits) {
  Job job(100);
  fill_to(job, 999);
  EXPECT_FALSE(append_line_entries(job, {-1, 4, 5, -1}));
  EXPECT_EQ(job.lines[999], -1);
  EXPECT_EQ(job.lines[1000], 4);
  EXPECT_EQ(job.next_line, 1001);
}

TEST(LineList, CreateLineSeparatorRule) {
  struct Case {
    const char* what;
    std::vector<int> before;
    int a, b;
    std::vector<int> after;
  };
  const Case cases[] = {
      {"empty list: entry 0 is not -1", {}, 1, 2, {-1, 1, 2, -1}},
      {"after a created line the -1 is not repeated",
       {-1, 1, 2, -1},
       2,
       3,
       {-1, 1, 2, -1, 2, 3, -1}},
      {"after a traverse run", {1, 2, 3}, 3, 4, {1, 2, 3, -1, 3, 4, -1}},
      {"after a loaded list ending in 0", {5, 6, 0}, 6, 7, {5, 6, 0, -1, 6, 7, -1}},
  };
  for (const Case& c : cases) {
    Job job(100);
    set_lines(job, c.before);
    EXPECT_TRUE(create_line(job, c.a, c.b)) << c.what;
    EXPECT_EQ(used(job), c.after) << c.what;
  }
}

TEST(LineList, CreateLineKeepsItsOwnLimit) {
  Job job(100);
  fill_to(job, 996);
  job.lines[995] = 4;  // a point before: the separator is written too
  EXPECT_TRUE(create_line(job, 4, 5));
  EXPECT_EQ(job.next_line, 1000);
  EXPECT_EQ(job.lines[996], -1);
  EXPECT_EQ(job.lines[999], -1);

  fill_to(job, 997);
  EXPECT_FALSE(create_line(job, 4, 5));
  EXPECT_EQ(job.next_line, 997);
  EXPECT_EQ(job.lines[997], 0);
}

TEST(LineList, DeleteLine) {
  struct Case {
    const char* what;
    std::vector<int> before;
    int a, b;
    std::vector<int> after;
    int found;
  };
  const Case cases[] = {
      {"the neighbour segment goes too", {1, 2, 3}, 2, 3, {1, -1, -1}, 1},
      {"given in reverse", {1, 2, 3}, 3, 2, {1, -1, -1}, 1},
      {"not neighbours", {1, 2, 3}, 1, 3, {1, 2, 3}, 0},
      {"every occurrence", {-1, 1, 2, -1, 2, 1, -1}, 1, 2, {-1, -1, -1, -1, -1, -1, -1}, 2},
      {"across a separator nothing", {1, -1, 2}, 1, 2, {1, -1, 2}, 0},
  };
  for (const Case& c : cases) {
    Job job(100);
    set_lines(job, c.before);
    EXPECT_EQ(delete_line(job, c.a, c.b), c.found) << c.what;
    EXPECT_EQ(used(job), c.after) << c.what;
  }
}

TEST(LineList, TheLastSegmentOfAFullListCanBeDeleted) {
  Job job(100);
  fill_to(job, 999);
  append_line_entries(job, {8, 9});
  ASSERT_EQ(line_segments(job), (std::vector<Segment>{{8, 9}}));
  EXPECT_EQ(delete_line(job, 9, 8), 1);
  EXPECT_TRUE(line_segments(job).empty());
}

TEST(LineList, SegmentsByTheReadersRule) {
  Job job(100);
  set_lines(job, {0, -1, 5, 6, -1, -1, 7, -1, 8, 9, 10, -1});
  EXPECT_EQ(line_segments(job), (std::vector<Segment>{{5, 6}, {8, 9}, {9, 10}}));
  // Entries past the next free one are read as well (a reader scans 2..1000).
  job.lines[500] = 3;
  job.lines[501] = 4;
  EXPECT_EQ(line_segments(job).back(), (Segment{3, 4}));
}

TEST(LineList, SegmentsLeaveOutNumbersBeyondMaxpt) {
  Job job(100);
  set_lines(job, {1, 2, 101, 3, 4});
  EXPECT_EQ(line_segments(job), (std::vector<Segment>{{1, 2}, {3, 4}}));
}

TEST(LineList, DeletedPointSplitsItsPolyline) {
  Job job(100);
  set_lines(job, {-1, 1, 2, 3, 4, -1, 2, 5});
  add_curve_record(job, 6, 2, 7);
  add_curve_record(job, 2, 8, 9);
  add_curve_record(job, 10, 11, 2);
  add_curve_record(job, 6, 8, 7);
  remove_point_from_drawing(job, 2);
  EXPECT_EQ(used(job), (std::vector<int>{-1, 1, -1, 3, 4, -1, -1, 5}));
  EXPECT_EQ(line_segments(job), (std::vector<Segment>{{3, 4}}));
  EXPECT_EQ(curve_records(job), (std::vector<CurveRecord>{{6, 8, 7}}));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(job.curve_pc[r], -1);
    EXPECT_EQ(job.curve_rp[r], -1);
    EXPECT_EQ(job.curve_ec[r], -1);
  }
}

TEST(CurveTable, At199RecordsTheTableIsFull) {
  Job job(300);
  for (int i = 1; i <= 199; ++i)
    EXPECT_TRUE(add_curve_record(job, i, i + 1, i + 2)) << i;
  EXPECT_EQ(job.next_curve, 200);
  EXPECT_FALSE(add_curve_record(job, 1, 2, 3));
  EXPECT_EQ(job.next_curve, 200);
  EXPECT_EQ(job.curve_pc[200], 0);
  EXPECT_EQ(curve_records(job).size(), 199u);
}

TEST(CurveTable, MatchingInEitherOrder) {
  struct Case {
    int a, rp, e;
    bool match;
  };
  const CurveRecord rec{1, 2, 3};
  const Case cases[] = {
      {1, 2, 3, true}, {3, 2, 1, true}, {1, 4, 3, false}, {2, 1, 3, false}, {1, 2, 1, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(curve_matches(rec, c.a, c.rp, c.e), c.match) << c.a << " " << c.rp << " " << c.e;
}

TEST(CurveTable, DeleteCurveErasesEveryMatch) {
  Job job(100);
  add_curve_record(job, 1, 2, 3);
  add_curve_record(job, 3, 2, 1);
  add_curve_record(job, 1, 5, 3);
  EXPECT_EQ(delete_curve(job, 3, 2, 1), 2);
  EXPECT_EQ(curve_records(job), (std::vector<CurveRecord>{{1, 5, 3}}));
  EXPECT_EQ(job.curve_rp[1], -1);
  EXPECT_EQ(job.curve_pc[2], -1);
  EXPECT_EQ(job.next_curve, 4);  // records are not given back
}

TEST(CurveTable, ReadersSkipDeletedAndDamagedRecords) {
  Job job(100);
  add_curve_record(job, 1, 2, 3);
  add_curve_record(job, -1, -1, -1);
  add_curve_record(job, 1, 0, 3);
  add_curve_record(job, 1, 2, 500);
  add_curve_record(job, 4, 5, 6);
  EXPECT_EQ(curve_records(job), (std::vector<CurveRecord>{{1, 2, 3}, {4, 5, 6}}));
}

}  // namespace
}  // namespace qv::core
