#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lines.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

const std::string kBlank59(59, ' ');

// Point p at (1000 + p, 2000 + p) with elevation p and description "P<p>", in a suite already
// started (the first start empties the line list and the curve table).
void survey(Session& s, std::initializer_list<int> points) {
  s.run("");
  for (int p : points)
    place_traceable(s.job, p);
}

// The old point whose values number p holds (0 for none).
int holder(const Session& s, int p) {
  return s.job.stored(p) ? static_cast<int>(s.job.northing[p] - 1000.0) : 0;
}

std::vector<int> used_lines(const core::Job& job) {
  std::vector<int> out;
  for (int i = 1; i < job.next_line; ++i)
    out.push_back(job.lines[static_cast<std::size_t>(i)]);
  return out;
}

TEST(PointsEdit, NewPointFieldByField) {
  Session s;
  s.run(
      "E{F10}7{Enter}{Screen}5000{Enter}{Screen}4000.5{Enter}{Screen}-12.5{Enter}{Screen}IRON{"
      "Enter}");
  EXPECT_EQ(s.shot(0).row(22, 1, 39), " 7    Northing(      0.000):███████████");
  EXPECT_EQ(s.shot(0).row(23, 1, 59), kBlank59);
  EXPECT_EQ(s.shot(1).row(22, 1, 59),
            " 7    Northing:   5000.000 Easting(      0.000):███████████");
  EXPECT_EQ(s.shot(2).row(22, 1, 59),
            " 7    Northing:   5000.000 Easting:   4000.500" + std::string(13, ' '));
  EXPECT_EQ(s.shot(2).row(23, 1, 25), "Elev.(   0.000): ████████");
  EXPECT_EQ(s.shot(3).row(23, 1, 59),
            "Elev.:  -12.500           Desc.():████████████" + std::string(13, ' '));
  EXPECT_EQ(s.job.northing[7], 5000.0);
  EXPECT_EQ(s.job.easting[7], 4000.5);
  EXPECT_EQ(s.job.elevation[7], -12.5f);
  EXPECT_EQ(s.job.description[7], "IRON");
  EXPECT_EQ(s.job.occupied, 7);
  EXPECT_EQ(s.row(19, 2, 78),
            "    7     Edited to . . .    N   5000.000, E   4000.500  -12.500 IRON" +
                std::string(9, ' '));
  EXPECT_EQ(s.row(21, 60, 16), "OCCUPIED PT: 7  ");
  // Back at the first prompt.
  EXPECT_EQ(s.row(22, 1, 12), "Point #:████");
  EXPECT_EQ(s.row(23, 1, 18), "(or <ESC> to quit)");
}

TEST(PointsEdit, EnterOnEveryFieldRewritesThePointUnchanged) {
  Session s;
  survey(s, {4});
  s.job.printer_on = true;
  s.run("E{F10}4{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(s.job.northing[4], 1004.0);
  EXPECT_EQ(s.job.easting[4], 2004.0);
  EXPECT_EQ(s.job.elevation[4], 4.0f);
  EXPECT_EQ(s.job.description[4], "P4");
  EXPECT_EQ(s.row(19, 5, 26), " 4     Edited to . . .    ");
  EXPECT_TRUE(s.prints({"      4    Edited to . . .    N   1004.000, E   2004.000    4.000 P4"}))
      << s.printed();
}

TEST(PointsEdit, NorthingAndEastingCannotBeZeroTheElevationCan) {
  Session s;
  survey(s, {4});
  // Northing 0 typed, then Enter on the field holding the point's northing; the easting the
  // same; the elevation 0 is taken; a blank first clears the description.
  s.run("E{F10}9{Enter}{Enter}0{Enter}5{Enter}{Enter}.{Enter}6{Enter}0{Enter} ");
  EXPECT_EQ(s.beeps, 4);
  EXPECT_EQ(s.job.northing[9], 5.0);
  EXPECT_EQ(s.job.easting[9], 6.0);
  EXPECT_EQ(s.job.elevation[9], 0.0f);
  Session t;
  survey(t, {4});
  t.run("E{F10}4{Enter}{Enter}{Enter}{Enter} ");
  EXPECT_EQ(t.job.description[4], "");
  EXPECT_EQ(t.job.elevation[4], 4.0f);
}

TEST(PointsEdit, ARefusedNorthingIsAskedAgainOnClearedRows) {
  Session s;
  s.run("E{F10}9{Enter}0{Enter}{Screen}");
  EXPECT_EQ(s.beeps, 1);
  EXPECT_EQ(s.shot(0).row(21, 1, 59), kBlank59);
  EXPECT_EQ(s.shot(0).row(22, 1, 59),
            " 9    Northing(      0.000):███████████" + std::string(20, ' '));
  EXPECT_EQ(s.shot(0).row(23, 1, 59), kBlank59);
}

TEST(PointsEdit, EscStepsBackOneFieldAtATime) {
  Session s;
  survey(s, {4});
  s.job.occupied = 4;
  s.run(
      "E{F10}5{Enter}1{Enter}2{Enter}3{Enter}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}{Screen}"
      "{Esc}");
  // Description back to the elevation: row 23 cleared from column 25.
  EXPECT_EQ(s.shot(0).row(23, 1, 59), "Elev.(   3.000): ████████" + std::string(34, ' '));
  // Elevation back to the easting, the typed easting offered again.
  EXPECT_EQ(s.shot(1).row(23, 1, 59), kBlank59);
  EXPECT_EQ(s.shot(1).row(22, 1, 59),
            " 5    Northing:      1.000 Easting(      2.000):███████████");
  // Easting back to the northing: row 22 cleared from column 26.
  EXPECT_EQ(s.shot(2).row(22, 1, 39), " 5    Northing(      1.000):███████████");
  EXPECT_EQ(s.shot(2).row(22, 40, 20), std::string(20, ' '));
  // Northing back to the point prompt: the occupied point is what it was.
  EXPECT_EQ(s.shot(3).row(22, 1, 12), "Point #:████");
  EXPECT_EQ(s.job.occupied, 4);
  EXPECT_FALSE(s.job.exists(5));
  // Esc at the point prompt ends with the position of the occupied point.
  EXPECT_EQ(s.job.current_n, 1004.0);
  EXPECT_EQ(s.job.current_e, 2004.0);
  EXPECT_EQ(s.row(22, 1, 28), "Select EDIT function        ");
}

TEST(PointsEdit, ZeroAndPlusAtThePointPrompt) {
  Session s(10);
  survey(s, {10});
  s.job.occupied = 10;
  s.run("E{F10}+{Screen}0{Enter}{Enter}{Enter}X{Enter}");
  EXPECT_EQ(s.shot(0).row(21, 1, 24), "CANNOT USE POINT # > 10 ");
  EXPECT_EQ(s.job.description[10], "X");
  Session t;
  survey(t, {3});
  t.job.occupied = 3;
  t.run("E{F10}+1{Enter}2{Enter}{Enter}{Enter}");
  EXPECT_EQ(t.job.northing[4], 1.0);
  EXPECT_EQ(t.job.occupied, 4);
  Session u;
  u.run("E{F10}0");  // no occupied point
  EXPECT_EQ(u.beeps, 1);
}

TEST(PointsEdit, PointLinesDoNotFeedTheLineList) {
  Session s;
  survey(s, {1});
  s.run("E{Alt-L}{F10}1{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}{F8}1{Enter}{Enter} ");
  EXPECT_EQ(s.job.next_line, 1);
  // The point lines of a traverse after them feed it again.
  s.run("{Esc}C{F1}5{Enter}100{Enter}100{Enter}");
  EXPECT_EQ(s.job.next_line, 3);
  EXPECT_EQ(s.job.lines[2], 5);
}

TEST(PointsList, ListsWhatExistsAndWaits) {
  Session s;
  survey(s, {2, 4});
  s.job.easting[3] = 7.0;  // northing 0: still listed
  s.job.occupied = 4;
  s.run("E{F8}1{Enter}{Screen}9{Enter}{Screen} ");
  EXPECT_EQ(s.shot(0).row(22, 1, 53), "First Point to List: 1       Last Point # ( 1 ): ████");
  EXPECT_EQ(s.shot(1).row(17, 5, 27), " 2     - - - - - - - - -  N");
  EXPECT_EQ(s.shot(1).row(18, 5, 3), " 3 ");
  EXPECT_EQ(s.shot(1).row(19, 5, 3), " 4 ");
  EXPECT_EQ(s.shot(1).row(22, 1, 59), "Press <Esc> to exit" + std::string(40, ' '));
  EXPECT_EQ(s.job.occupied, 4);
  EXPECT_EQ(s.row(22, 1, 28), "Select EDIT function        ");
}

TEST(PointsList, AnEmptyRangeStillWaits) {
  Session s;
  survey(s, {50});
  s.run("E{F8}1{Enter}{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(19, 2, 40), std::string(40, ' '));
  EXPECT_EQ(s.shot(0).row(22, 1, 19), "Press <Esc> to exit");
}

TEST(PointsList, EscStopsALongList) {
  Session s(9999);
  s.run("");
  for (int p = 1; p <= 9999; ++p)
    s.job.northing[p] = s.job.easting[p] = p;
  s.job.printer_on = true;
  s.run("E{F8}1{Enter}9999{Enter}{Poll}{Esc}{Screen} ");
  // The key typed meanwhile stopped the run at once, before the first point.
  EXPECT_EQ(s.printed(), "");
  EXPECT_EQ(s.shot(0).row(22, 1, 19), "Press <Esc> to exit");
  // Without it the whole range is listed, one printed line per point.
  Session t(50);
  t.run("");
  for (int p = 1; p <= 50; ++p)
    t.job.northing[p] = p;
  t.job.printer_on = true;
  t.run("E{F8}1{Enter}50{Enter}{Esc}");
  EXPECT_EQ(t.job.printer_lines, 50);
}

TEST(PointsList, OtherKeysTypedMeanwhileDoNotStopIt) {
  Session s(20);
  s.run("");
  for (int p = 1; p <= 20; ++p)
    s.job.northing[p] = p;
  s.run("E{F8}1{Enter}20{Enter}{Poll}X{Screen}");
  EXPECT_EQ(s.shot(0).row(19, 5, 4), " 20 ");
}

TEST(PointsList, PromptAnswers) {
  Session s;
  survey(s, {5, 6});
  // "0" and "+" beep at both prompts; Esc at the second clears it and asks the first again;
  // a range typed backwards lists all the same.
  s.run("E{F8}0+5{Enter}0+{Esc}{Screen}6{Enter}5{Enter}");
  EXPECT_EQ(s.beeps, 4);
  EXPECT_EQ(s.shot(0).row(22, 1, 59), "First Point to List: ████" + std::string(34, ' '));
  EXPECT_EQ(s.row(18, 5, 3), " 5 ");
  EXPECT_EQ(s.row(19, 5, 3), " 6 ");
}

TEST(PointsList, FromTheFileMenuReturnsToTheFileMenu) {
  Session s;
  survey(s, {1});
  s.run("F{F8}1{Enter}{Enter}{Screen} ");
  EXPECT_EQ(s.shot(0).row(25, 60, 20), "MODE: POINTS LIST   ");
  EXPECT_EQ(s.row(22, 1, 28), "Select FILE function        ");
  EXPECT_EQ(s.row(13, 59, 21), "<F10> DOS Command    ");
  EXPECT_EQ(s.row(19, 5, 3), " 1 ");
}

TEST(PointsAvail, ListsFreeNumbersAndEndsAtOnce) {
  Session s;
  survey(s, {2});
  s.job.easting[3] = 7.0;  // northing 0: a free number
  s.run("E{F9}1{Enter}4{Enter}");
  EXPECT_EQ(s.row(16, 5, 3), "   ");
  EXPECT_EQ(s.row(17, 5, 3), " 1 ");
  EXPECT_EQ(s.row(18, 5, 3), " 3 ");
  EXPECT_EQ(s.row(18, 31, 26), "N      0.000, E      7.000");
  EXPECT_EQ(s.row(19, 5, 3), " 4 ");
  EXPECT_EQ(s.row(22, 1, 28), "Select EDIT function        ");
  EXPECT_EQ(s.job.mode_name, "SELECT        ");
}

TEST(PointsRenumber, OverlappingBlockKeepsEveryPoint) {
  Session s(20);
  survey(s, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  s.run("E{F6}1{Enter}10{Enter}5{Enter}{Screen}Y{Screen}Y{Screen}");
  EXPECT_EQ(s.shot(0).row(21, 1, 52), "PTS BETWEEN 5 AND 14 WILL BE LOST, CONTINUE (Y/N)?█ ");
  // The point lines show the old points in ascending order before anything is written.
  EXPECT_EQ(s.shot(1).row(10, 5, 52), " 1     Renumbered to 5    N   1001.000, E   2001.000");
  EXPECT_EQ(s.shot(1).row(19, 5, 52), " 10    Renumbered to 14   N   1010.000, E   2010.000");
  EXPECT_EQ(s.shot(1).row(22, 1, 59),
            "Done ReNumbering, shall the old points be deleted (Y/N)?█  ");
  for (int p = 1; p <= 4; ++p)
    EXPECT_EQ(holder(s, p), 0) << p;
  for (int p = 5; p <= 14; ++p) {
    EXPECT_EQ(holder(s, p), p - 4) << p;
    EXPECT_EQ(s.job.elevation[p], static_cast<float>(p - 4)) << p;
    EXPECT_EQ(s.job.description[p], "P" + std::to_string(p - 4)) << p;
  }
  // Only the old numbers outside the new block are shown as deleted.
  EXPECT_EQ(s.shot(2).row(16, 5, 26), " 1     Deleted            ");
  EXPECT_EQ(s.shot(2).row(19, 5, 26), " 4     Deleted            ");
  EXPECT_EQ(s.shot(2).row(21, 1, 34), "RENUMBER ANOTHER GROUP OF POINTS? ");
  EXPECT_EQ(s.shot(2).row(22, 1, 59), "ReNumber FIRST Point #: ████" + std::string(31, ' '));
}

TEST(PointsRenumber, DownwardsAndWithGaps) {
  Session s(20);
  survey(s, {5, 6, 8, 9, 12});
  s.run("E{F6}5{Enter}12{Enter}3{Enter}YY");
  const int expect[21] = {0, 0, 0, 5, 6, 0, 8, 9, 0, 0, 12, 0, 0};
  for (int p = 1; p <= 20; ++p)
    EXPECT_EQ(holder(s, p), expect[p]) << p;
}

TEST(PointsRenumber, KeepingTheOldPoints) {
  Session s(20);
  survey(s, {1, 2});
  core::append_line_entries(s.job, {1, 2, -1});
  s.run("E{F6}1{Enter}2{Enter}11{Enter}N");
  EXPECT_EQ(holder(s, 1), 1);
  EXPECT_EQ(holder(s, 11), 1);
  EXPECT_EQ(holder(s, 12), 2);
  // Lines keep the old numbers.
  EXPECT_EQ(core::line_segments(s.job), (std::vector<core::Segment>{{1, 2}}));
}

TEST(PointsRenumber, DeletingTheOldPointsTakesTheirLinesAndCurves) {
  Session s(20);
  survey(s, {1, 2, 3, 15});
  core::append_line_entries(s.job, {1, 2, 15, -1});
  core::add_curve_record(s.job, 15, 3, 1);
  s.run("E{F6}1{Enter}3{Enter}11{Enter}Y");
  EXPECT_TRUE(core::line_segments(s.job).empty());
  EXPECT_TRUE(core::curve_records(s.job).empty());
  EXPECT_EQ(holder(s, 15), 15);
}

TEST(PointsRenumber, WarningNoAsksTheNewNumberAgain) {
  Session s(20);
  survey(s, {1, 12});
  s.run("E{F6}1{Enter}{Enter}{Screen}12{Enter}N{Screen}");
  EXPECT_EQ(s.shot(0).row(22, 30, 25), "LAST Point #: 1          ");
  EXPECT_EQ(s.shot(1).row(23, 1, 23), "NEW first Point #: ████");
  EXPECT_EQ(s.shot(1).row(21, 1, 59), kBlank59);
  EXPECT_EQ(holder(s, 12), 12);
  // Only a point in the new block brings the warning: 1 to 11 goes ahead (the Y answers the
  // deletion question).
  s.run("E{F6}1{Enter}{Enter}11{Enter}Y");
  EXPECT_EQ(holder(s, 11), 1);
  EXPECT_EQ(holder(s, 1), 0);
  EXPECT_EQ(holder(s, 12), 12);
}

TEST(PointsRenumber, NewBlockPastMaxptAndEscSteps) {
  Session s(20);
  survey(s, {1, 2});
  s.run("E{F6}1{Enter}2{Enter}20{Enter}{Screen}{Esc}{Screen}{Esc}{Screen}{Esc}");
  EXPECT_EQ(s.shot(0).row(21, 1, 24), "CANNOT USE POINT # > 20 ");
  // Esc at NEW clears rows 23 and 21 and asks LAST again.
  EXPECT_EQ(s.shot(1).row(21, 1, 59), kBlank59);
  EXPECT_EQ(s.shot(1).row(23, 1, 59), kBlank59);
  EXPECT_EQ(s.shot(1).row(22, 30, 24), "LAST Point # ( 1 ): ████");
  // Esc at LAST asks FIRST again, with the quit hint.
  EXPECT_EQ(s.shot(2).row(22, 1, 59), "ReNumber FIRST Point #: ████" + std::string(31, ' '));
  EXPECT_EQ(s.shot(2).row(23, 1, 18), "(or <ESC> to quit)");
  EXPECT_EQ(s.row(22, 1, 28), "Select EDIT function        ");
  EXPECT_EQ(holder(s, 19), 0);
}

TEST(PointsRenumber, TheNextAnswerClearsTheMessageOfTheNewNumber) {
  Session s(20);
  survey(s, {1, 2});
  s.run("E{F6}1{Enter}2{Enter}20{Enter}{Screen}11{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(21, 1, 24), "CANNOT USE POINT # > 20 ");
  // The question about the old points does not stand under the old message.
  EXPECT_EQ(s.shot(1).row(21, 1, 59), kBlank59);
  EXPECT_EQ(s.shot(1).row(22, 1, 56), "Done ReNumbering, shall the old points be deleted (Y/N)?");
}

TEST(PointsDelete, DeletesARangeWithoutAsking) {
  Session s;
  survey(s, {1, 2, 3, 4});
  s.job.printer_on = true;
  s.job.printer_lines = 10;
  core::append_line_entries(s.job, {-1, 1, 2, 3, 4, -1});
  core::add_curve_record(s.job, 1, 4, 2);
  s.run("E{F7}{Screen}3{Enter}{Screen}2{Enter}{Screen}");
  EXPECT_EQ(s.shot(0).row(22, 1, 25), "Delete FROM Point #: ████");
  EXPECT_EQ(s.shot(0).row(23, 1, 18), "(or <ESC> to quit)");
  EXPECT_EQ(s.shot(1).row(22, 30, 22), "  TO Point ( 3 ): ████");
  EXPECT_EQ(s.shot(1).row(23, 1, 59), kBlank59);
  // Swapped, reported, deleted.
  EXPECT_EQ(s.shot(2).row(19, 2, 24), "DELETING POINTS 2 TO 3  ");
  EXPECT_EQ(s.printed(), "   DELETING POINTS 2 TO 3 \r\n");
  EXPECT_EQ(s.job.printer_lines, 11);
  EXPECT_EQ(s.shot(2).row(21, 1, 32), "DELETE ANOTHER GROUP OF POINTS? ");
  EXPECT_EQ(s.shot(2).row(22, 1, 59), "Delete FROM Point #: ████" + std::string(34, ' '));
  EXPECT_FALSE(s.job.stored(2));
  EXPECT_FALSE(s.job.stored(3));
  EXPECT_EQ(s.job.description[2], "");
  EXPECT_EQ(s.job.elevation[3], 0.0f);
  EXPECT_TRUE(s.job.exists(1));
  EXPECT_TRUE(s.job.exists(4));
  // The polyline is split where its points went: no segment is left.
  EXPECT_EQ(used_lines(s.job), (std::vector<int>{-1, 1, -1, -1, 4, -1}));
  EXPECT_TRUE(core::curve_records(s.job).empty());
}

TEST(PointsDelete, MiddlePointSplitsThePolyline) {
  Session s;
  survey(s, {1, 2, 3, 4, 5});
  core::append_line_entries(s.job, {1, 2, 3, 4, 5});
  s.run("E{F7}3{Enter}{Screen}{Enter}");
  EXPECT_EQ(s.shot(0).row(22, 30, 22), "  TO Point ( 3 ): ████");
  EXPECT_EQ(core::line_segments(s.job), (std::vector<core::Segment>{{1, 2}, {4, 5}}));
  EXPECT_EQ(s.row(19, 2, 22), "DELETING POINTS 3 TO 3");
}

TEST(PointsDelete, EnterTakesTheFromPointAndEscSteps) {
  Session s;
  survey(s, {7});
  s.run("E{F7}0+7{Enter}0+{Esc}{Screen}7{Enter}{Enter}{Screen}");
  EXPECT_EQ(s.beeps, 4);
  EXPECT_EQ(s.shot(0).row(22, 1, 59), "Delete FROM Point #: ████" + std::string(34, ' '));
  EXPECT_FALSE(s.job.stored(7));
  // The empty answer shows the FROM point in place of the parenthesis, then the row from
  // column 29 is cleared for the next group.
  EXPECT_EQ(s.shot(1).row(22, 29, 31), std::string(31, ' '));
}

}  // namespace
}  // namespace qv::test
