#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lines.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

std::vector<int> used_lines(const core::Job& job) {
  std::vector<int> out;
  for (int i = 1; i < job.next_line; ++i)
    out.push_back(job.lines[static_cast<std::size_t>(i)]);
  return out;
}

std::vector<core::CurveRecord> records(const core::Job& job) {
  std::vector<core::CurveRecord> out;
  for (int i = 1; i < job.next_curve; ++i)
    out.push_back({job.curve_pc[i], job.curve_rp[i], job.curve_ec[i]});
  return out;
}

// Points 1..count on a line northwards, 100 apart, in a suite already started (the first
// start empties the line list and the curve table).
void survey(Session& s, int count) {
  s.run("");
  for (int p = 1; p <= count; ++p)
    place(s.job, p, 5000.0 + 100.0 * p, 4000.0);
}

TEST(LinesCreate, TwoLinesShareTheSeparatorBetweenThem) {
  Session s;
  survey(s, 3);
  s.run("E{F1}1{Enter}2{Enter}{Screen}3{Enter}");
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1, 1, 2, -1, 2, 3, -1}));
  EXPECT_EQ(s.job.occupied, 3);
  // The TO point became the FROM point, shown where the FROM prompt ends.
  EXPECT_EQ(s.shot(0).row(22, 1, 28), "Line FROM Point #: 2        ");
  EXPECT_EQ(s.shot(0).row(22, 29, 23), "      TO Point #: █████");
  EXPECT_EQ(s.shot(0).row(24, 35, 21), "(-RAD PT.)=DRAW CURVE");
  EXPECT_EQ(s.shot(0).row(21, 60), "OCCUPIED PT: 2       ");
}

TEST(LinesCreate, EscAtTheToPromptEndsThePolylineAndAtTheFirstPromptEnds) {
  Session s;
  survey(s, 3);
  s.run("E{F1}1{Enter}2{Enter}{Esc}{Screen}{Esc}");
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1, 1, 2, -1, -1, -1}));
  EXPECT_EQ(s.shot(0).row(22, 1, 59), "Line FROM Point #: ████" + std::string(36, ' '));
  EXPECT_EQ(s.shot(0).row(22, 60, 12), "PRINTER: OFF");  // status line back over the hint
  EXPECT_EQ(s.shot(0).row(23), std::string(core::kEscHint) + " LINES  : OFF         ");
  // Leaving takes the position of the occupied point.
  EXPECT_EQ(s.job.current_n, 5200.0);
  EXPECT_EQ(s.job.current_e, 4000.0);
  EXPECT_EQ(s.job.mode_name, "SELECT        ");
  EXPECT_EQ(s.row(22, 1, 28), "Select EDIT function        ");
}

TEST(LinesCreate, FromPromptAnswers) {
  Session s;
  survey(s, 3);
  // "0" with no occupied point and "+" beep; a missing point is named on row 21.
  s.run("E{F1}0{Enter}+9{Enter}{Screen}");
  EXPECT_EQ(s.beeps, 3);
  EXPECT_EQ(s.shot(0).row(21, 1, 23), "POINT DOES NOT EXIST,  ");
  EXPECT_EQ(s.shot(0).row(22, 1, 23), "Line FROM Point #: ████");
  EXPECT_EQ(s.shot(0).row(23, 1, 18), "(or <ESC> to quit)");

  Session t;
  survey(t, 3);
  t.job.occupied = 2;
  t.run("E{F1}0{Screen}+{Enter}");
  EXPECT_EQ(t.shot(0).row(22, 1, 25), "Line FROM Point #: 2     ");
  EXPECT_EQ(used_lines(t.job), (std::vector<int>{-1, 2, 3, -1}));
  EXPECT_EQ(t.shot(0).row(23, 1, 59), std::string(59, ' '));  // hint gone after the answer
}

TEST(LinesCreate, ToPromptAnswers) {
  Session s(3);
  survey(s, 3);
  s.job.northing[3] = 0.0;  // 3 does not exist
  s.run("E{F1}2{Enter}0+{Screen}1{Enter}");
  EXPECT_EQ(s.beeps, 2);  // "0", then "+" to the missing 3
  EXPECT_EQ(s.shot(0).row(21, 35, 23), "POINT DOES NOT EXIST,  ");
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1, 2, 1, -1}));

  Session m(3);
  survey(m, 3);
  m.run("E{F1}3{Enter}+{Screen}");
  EXPECT_EQ(m.shot(0).row(21, 1, 23), "CANNOT USE POINT # > 3 ");
  // "+" takes the point after the occupied one.
  Session p;
  survey(p, 3);
  p.run("E{F1}1{Enter}++");
  EXPECT_EQ(used_lines(p.job), (std::vector<int>{-1, 1, 2, -1, 2, 3, -1}));
}

TEST(LinesCreate, OutOfMemoryForLinesYetACurveIsRecorded) {
  Session s;
  survey(s, 3);
  for (int i = 1; i <= 996; ++i)
    core::end_line_run(s.job);
  s.run("E{F1}1{Enter}2{Enter}{Screen}-2{Enter}3{Enter}");
  EXPECT_EQ(s.shot(0).row(21, 35, 23), "OUT OF MEMORY FOR LINES");
  EXPECT_EQ(s.job.next_line, 998);  // only the curve's separator
  EXPECT_EQ(records(s.job), (std::vector<core::CurveRecord>{{1, 2, 3}}));
  EXPECT_EQ(s.job.occupied, 3);
}

TEST(LinesCreate, ARefusedLineStillTakesItsPointAsTheOccupiedOne) {
  Session s;
  survey(s, 3);
  for (int i = 1; i <= 996; ++i)
    core::end_line_run(s.job);
  s.run("E{F1}1{Enter}2{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(21, 35, 23), "OUT OF MEMORY FOR LINES");
  EXPECT_EQ(s.job.occupied, 2);
  EXPECT_EQ(s.shot(0).row(21, 60, 15), "OCCUPIED PT: 2 ");
  // The FROM point stays for the next try.
  EXPECT_EQ(s.shot(0).row(22, 1, 22), "Line FROM Point #: 1  ");
  EXPECT_EQ(s.job.next_line, 997);
}

TEST(LinesCreate, CurveWithANegativeRadiusPoint) {
  Session s;
  survey(s, 4);
  s.run("E{F1}1{Enter}-2{Enter}{Screen}3{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(22, 29, 22), "Enter EC Point #: ████");
  EXPECT_EQ(s.shot(0).row(23, 1, 19), "Radius Point #:  2 ");
  EXPECT_EQ(records(s.job), (std::vector<core::CurveRecord>{{1, 2, 3}}));
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1}));
  EXPECT_EQ(s.job.occupied, 3);
  EXPECT_EQ(s.shot(1).row(22, 1, 21), "Line FROM Point #: 3 ");
  EXPECT_EQ(s.shot(1).row(23, 1, 59), std::string(59, ' '));
}

TEST(LinesCreate, EcPromptAnswersAndEsc) {
  Session s;
  survey(s, 4);
  s.job.northing[4] = 0.0;
  // "+" is the radius point + 1, shown on row 23; a missing EC is named on row 21.
  s.run("E{F1}1{Enter}-3{Enter}+{Screen}{Esc}{Screen}");
  EXPECT_EQ(s.shot(0).row(21, 35, 23), "POINT DOES NOT EXIST,  ");
  EXPECT_EQ(s.shot(0).row(23, 46, 3), " 4 ");
  // Esc goes back to the TO prompt with rows 22 (from 29) and 23 cleared.
  EXPECT_EQ(s.shot(1).row(22, 29, 23), "      TO Point #: █████");
  EXPECT_EQ(s.shot(1).row(23, 1, 59), std::string(59, ' '));
  EXPECT_TRUE(records(s.job).empty());
}

TEST(LinesCreate, The200thCurveIsNotRecordedAndNothingIsSaid) {
  Session s;
  survey(s, 4);
  s.job.next_curve = 199;
  s.run("E{F1}1{Enter}-2{Enter}3{Enter}-2{Enter}4{Enter}{Screen}");
  EXPECT_EQ(s.job.next_curve, 200);
  EXPECT_EQ(s.job.curve_pc[199], 1);
  EXPECT_EQ(s.job.curve_pc[200], 0);
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1}));  // no separator for the lost one
  EXPECT_EQ(s.job.occupied, 4);
  EXPECT_EQ(s.shot(0).row(21, 1, 59), std::string(59, ' '));
  EXPECT_EQ(s.beeps, 0);
}

TEST(LinesCreate, SeparatorOfTheLinesToggleIsNotRepeated) {
  // Alt-L inside the dialogue switches LINES off with its own separator.
  Session s;
  survey(s, 2);
  s.run("E{Alt-L}{F1}1{Enter}{Alt-L}2{Enter}");
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1, 1, 2, -1}));
}

TEST(LinesDelete, DeletingTheSecondSegmentOfARunLosesTheFirst) {
  Session s;
  survey(s, 3);
  core::append_line_entries(s.job, {1, 2, 3});  // as a traverse writes them
  s.run("E{F2}2{Enter}3{Enter}");
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{1, -1, -1}));
  EXPECT_TRUE(core::line_segments(s.job).empty());
}

TEST(LinesDelete, ReverseDirectionAndNoAppending) {
  Session s;
  survey(s, 3);
  core::append_line_entries(s.job, {-1, 1, 2, 3, -1});
  s.run("E{F2}3{Enter}{Screen}2{Enter}{Esc}{Esc}");
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1, 1, -1, -1, -1}));
  EXPECT_EQ(s.shot(0).row(24, 35, 21), "(-RAD PT)=ERASE CURVE");
  EXPECT_EQ(s.shot(0).row(22, 1, 21), "Delete FROM Point #: ");
  EXPECT_EQ(s.job.occupied, 2);
}

TEST(LinesDelete, FromPointShownAfterItsPrompt) {
  Session s;
  survey(s, 3);
  s.job.occupied = 1;
  s.run("E{F2}0{Screen}2{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(22, 1, 25), "Delete FROM Point #: 1   ");
  EXPECT_EQ(s.shot(1).row(22, 1, 25), "Delete FROM Point #: 2   ");
}

TEST(LinesDelete, CurveMatchesWithItsEndsInEitherOrder) {
  Session s;
  survey(s, 5);
  core::add_curve_record(s.job, 1, 2, 3);
  core::add_curve_record(s.job, 3, 2, 1);
  core::add_curve_record(s.job, 1, 4, 3);  // other radius point
  core::add_curve_record(s.job, 1, 2, 5);  // other end
  s.run("E{F2}3{Enter}-2{Enter}1{Enter}");
  EXPECT_EQ(records(s.job),
            (std::vector<core::CurveRecord>{{-1, -1, -1}, {-1, -1, -1}, {1, 4, 3}, {1, 2, 5}}));
  EXPECT_EQ(s.job.occupied, 1);
  EXPECT_EQ(s.job.next_line, 1);
}

}  // namespace
}  // namespace qv::test
