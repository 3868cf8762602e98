#include <gtest/gtest.h>

#include <cctype>

#include "session.hpp"
#include "traverse_keys.hpp"

namespace qv::test {
namespace {

constexpr double kCoord = 0.0005;

// Five courses due north from point 1 at N 5000, E 5000: N 0 E 10 to point 2, then straight
// on (AR 180) for 20, 30, 40 and 50 to points 3, 4, 5 and 6, closing on point 6 with AR 180
// against N 0 E.
TypedTraverse line_of_five() {
  TypedTraverse t;
  t.courses = {{"1", "0", "10", "2"},
               {"7", "180", "20", "3"},
               {"", "180", "30", "4"},
               {"", "180", "40", "5"},
               {"", "180", "50", "6"}};
  t.closing = "6";
  t.field_angle = "180";
  return t;
}

std::string start_keys() {
  return "B" + field_traverse_keys(line_of_five());
}

// The course lines a printed run of the list shows (after "{Alt-P} {F4}").
std::vector<std::string> printed_courses(const Session& s) {
  std::vector<std::string> courses;
  for (const std::string& line : s.printed_lines()) {
    // Four blanks, the course number with "##", five blanks and the code name.
    const bool course = line.size() > 13 && line.compare(0, 4, "    ") == 0 &&
                        std::isdigit(static_cast<unsigned char>(line[5])) &&
                        line.compare(6, 5, "     ") == 0 &&
                        std::isalpha(static_cast<unsigned char>(line[11]));
    if (course) courses.push_back(line.substr(4));
  }
  return courses;
}

TEST(EditCourse, CodeTwoMakesTheCourseASouthEastBearing) {
  Session s;
  place_start(s);
  s.run(start_keys() +
        "{F7}N{Screen}2{Enter}{Screen}2{Enter}{Screen}45{Enter}{Screen}{Enter}{Screen}" +
        "{Enter}{Esc}NN{Alt-P} {F4}");
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Course # to be edited: 2"));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "(or <ESC> when done)"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "Angle code (7):█"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Angle code: 2, Angle (180.0000):████████"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Angle code: 2, Angle: 45.0000, Dist.(   20.000):█████████"));
  EXPECT_TRUE(s.shot(4).shows(23, 1, "Angle code: 2, Angle: 45.0000, Dist.:   20.000"));
  EXPECT_TRUE(s.shot(4).shows(24, 1, "Desc. of TO point ():████████████"));
  const std::vector<std::string> courses = printed_courses(s);
  ASSERT_EQ(courses.size(), 5u);
  EXPECT_EQ(courses[1], " 2     SE  45.0000     20.000");
  // Point 3: 20 from point 2 (N 5010) at azimuth 135: N 5010 - 14.142, E 5000 + 14.142.
  EXPECT_NEAR(s.job.northing[3], 4995.858, kCoord);
  EXPECT_NEAR(s.job.easting[3], 5014.142, kCoord);
}

TEST(EditCourse, PointOfBeginningReachesTheTableAtTheNextRun) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F7}Y{Enter}{Screen}0{Enter}6000{Enter}{Screen}{Enter}{Screen}" +
        "START{Enter}{Esc}NN");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter New P.O.B. Point #:  1 "));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "New Northing (   5000.000):███████████"));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "New Northing:   6000.000, Easting(   5000.000):███████████"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "New Northing:   6000.000, Easting:   5000.000"));
  EXPECT_TRUE(s.shot(2).shows(24, 1, "Description ():████████████"));
  // The typed 0 was refused with a beep and the northing asked again.
  EXPECT_GE(s.beeps, 1);
  EXPECT_EQ(s.job.description[1], "START");
  EXPECT_EQ(s.job.northing[1], 5000.0);

  Session t;
  place_start(t);
  t.run(start_keys() + "{F7}Y{Enter}6000{Enter}{Enter}{Enter}{Esc}NN{F4}");
  EXPECT_NEAR(t.job.northing[1], 6000.0, kCoord);
  EXPECT_NEAR(t.job.northing[6], 6150.0, kCoord);
}

// With no traverse entered there is no point of beginning for Enter alone to keep.
TEST(EditCourse, EnterAloneWithNoPointHeldIsRefused) {
  Session s;
  s.job.northing[3] = 100.0;
  s.job.easting[3] = 200.0;
  s.run("B{F7}Y{Enter}{Screen}3{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Enter New P.O.B. Point #: ████ "));
  EXPECT_EQ(s.beeps, 1);
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Enter New P.O.B. Point #: 3 "));
  EXPECT_TRUE(s.shot(1).shows(23, 1, "New Northing (      0.000):"));
}

TEST(EditCourse, ClosingPointCoordinateOfZeroIsRefused) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F7}N{Esc}Y7{Enter}{Enter}{Screen}5150{Enter}5000{Enter}N{Alt-P} {F4}");
  const Shown shot = s.shot(-1);
  EXPECT_EQ(shot.row(21, 1, 25), "COORDINATE CANNOT BE ZERO");
  EXPECT_EQ(shot.row(23, 1, 38), "New Northing (      0.000):███████████");
  EXPECT_EQ(s.job.northing[7], 5150.0);
  EXPECT_EQ(s.job.easting[7], 5000.0);
  // The run closes on point 7 now.
  EXPECT_NE(printed_at(s.printed_lines(),
                       printed_point("7", "Closing Point", "N   5150.000, E   5000.000")),
            -1);
}

TEST(EditCourse, ClosingAngles) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F7}N{Esc}NY{Screen}9{Enter}{Screen}0{Enter}{Screen}{Enter}" +
        "{Screen}{Enter}{Alt-P} {F4}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Field Angle code (7):█"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "Field Angle code: 9, Angle (180.0000):████████"));
  EXPECT_TRUE(s.shot(2).shows(22, 1, "Field Angle code: 9, Angle:  0.0000"));
  EXPECT_TRUE(s.shot(2).shows(23, 1, "Record Angle code (1):█"));
  EXPECT_TRUE(s.shot(3).shows(23, 1, "Record Angle code: 1, Angle (  0.0000):████████"));
  const std::vector<std::string> log = s.printed_lines();
  EXPECT_NE(printed_at(log, "    Closing Field Angle:    DR   0.0000"), -1);
  EXPECT_NE(printed_at(log, "    Angular Misclosure:  0.0000"), -1);
}

TEST(EditCourse, EscapeStepsBack) {
  struct Case {
    const char* keys;  // after "{F7}"
    int row;
    const char* shown;
  };
  const Case cases[] = {
      // Esc at the code goes back to the course number.
      {"N1{Enter}{Esc}", 22, "Course # to be edited: "},
      // Esc at the angle goes back to the code.
      {"N1{Enter}{Enter}{Esc}", 23, "Angle code (1):"},
      // Esc at the course number goes to the closing point.
      {"N{Esc}", 22, "Edit Closing Point (Y/N)? █"},
      // Esc at the closing point question goes back to the courses.
      {"N{Esc}{Esc}", 22, "Course # to be edited: "},
      // Esc at the closing angles goes back to the closing point.
      {"N{Esc}N{Esc}", 22, "Edit Closing Point (Y/N)? █"},
      // Esc at the record code goes back to the closing angles question.
      {"N{Esc}NY{Enter}{Enter}{Esc}", 22, "Edit Closing Angles (Y/N)? █"},
      // Esc at the northing of the point of beginning goes back to its number.
      {"Y{Enter}{Esc}", 22, "Enter New P.O.B. Point #: "},
      {"Y{Enter}{Enter}{Esc}", 23, "New Northing (   5000.000):"},
  };
  for (const Case& c : cases) {
    Session s;
    place_start(s);
    s.run(start_keys() + "{F7}" + c.keys + "{Screen}");
    const std::string shown = c.shown;
    EXPECT_EQ(s.shot(-1).row(c.row, 1, columns(shown)), shown) << c.keys;
  }
  // Esc at the first question ends F7.
  Session s;
  place_start(s);
  s.run(start_keys() + "{F7}{Esc}");
  EXPECT_EQ(s.row(22, 1, 28), "Select BALANCE function     ");
}

TEST(EditCourse, CourseNumbersOutsideTheListDoNotExist) {
  for (const char* n : {"0", "6", "999"}) {
    Session s;
    place_start(s);
    s.run(start_keys() + "{F7}N" + n + "{Enter}{Screen}");
    const Shown shot = s.shot(-1);
    EXPECT_EQ(shot.row(21, 1, 21), "COURSE DOES NOT EXIST") << n;
    EXPECT_EQ(shot.row(22, 1, 23), "Course # to be edited: ") << n;
  }
}

TEST(EditCourse, ACodeWithoutMeaningIsRefused) {
  // A field course is a bearing (1..4) or a turned angle (6..9); 0, 5 and "-" would be read
  // as an azimuth without saying so.
  Session s;
  place_start(s);
  s.run(start_keys() + "{F7}N2{Enter}5{Enter}{Screen}");
  EXPECT_EQ(s.shot(-1).row(23, 1, 16), "Angle code (7):█");
  EXPECT_GE(s.tones, 1);
}

TEST(EditCourse, BearingAboveNinetyIsAskedAgain) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F7}N2{Enter}3{Enter}{Enter}{Screen}");
  const Shown shot = s.shot(-1);
  EXPECT_EQ(shot.row(21, 1, 27), "ANGLE > 90, PLEASE RE-ENTER");
  EXPECT_EQ(shot.row(23, 1, 32), "Angle code: 3, Angle (180.0000):");
}

TEST(EditCourse, AChangeAsksForARunBeforeBalancing) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F7}N3{Enter}{Enter}{Enter}31{Enter}{Enter}{Esc}NN{F5}{Screen}");
  EXPECT_EQ(s.shot(-1).row(21, 1, 38), "RUN <F1> OR <F4> BEFORE BALANCE ANGLES");
  // Keeping every value changes nothing.
  Session t;
  place_start(t);
  t.run(start_keys() + "{F7}N3{Enter}{Enter}{Enter}{Enter}{Enter}{Esc}NN{F5}{Screen}");
  EXPECT_EQ(t.shot(-1).row(22, 1, 19), "Press <Esc> to exit");
}

TEST(EditCourse, DescriptionOfTheCoursePoint) {
  Session s;
  place_start(s);
  s.job.description[4] = "OLD";
  s.run(start_keys() + "{F7}N3{Enter}{Enter}{Enter}{Enter}{Screen}IPF{Enter}{Screen}");
  EXPECT_TRUE(s.shot(0).shows(24, 1, "Desc. of TO point (OLD):████████████"));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Desc. of TO point:IPF"));
  EXPECT_EQ(s.job.description[4], "IPF");
  // A blank as the first key empties it.
  Session t;
  place_start(t);
  t.job.description[4] = "OLD";
  t.run(start_keys() + "{F7}N3{Enter}{Enter}{Enter}{Enter} ");
  EXPECT_EQ(t.job.description[4], "");
}

TEST(InsertCourse, AsCourseThreeOfFive) {
  Session s;
  place_start(s);
  s.job.description[9] = "OLD";
  s.run(start_keys() + "{F8}{Screen}3{Enter}{Screen}7{Enter}180{Enter}5{Enter}9{Enter}{Screen}" +
        "{Alt-P} {F4}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Insert as course #: ███"));
  EXPECT_TRUE(s.shot(1).shows(22, 1, "FS Angle Code: █"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: INSERT COURSE "));
  const Shown shot = s.shot(-1);
  EXPECT_EQ(shot.row(19, 2, 57), "INSERT AR 180.0000      5.000 to Point # 9 as Course # 3 ");
  const std::vector<std::string> courses = printed_courses(s);
  const std::vector<std::string> want = {
      " 1     NE   0.0000     10.000", " 2     NE   0.0000     20.000",
      " 3     NE   0.0000      5.000", " 4     NE   0.0000     30.000",
      " 5     NE   0.0000     40.000", " 6     NE   0.0000     50.000",
  };
  EXPECT_EQ(courses, want);
  EXPECT_NEAR(s.job.northing[9], 5035.0, kCoord);
  EXPECT_NEAR(s.job.northing[4], 5065.0, kCoord);
  EXPECT_NEAR(s.job.northing[6], 5155.0, kCoord);
  // The description toggle was off: point 9 keeps its description.
  EXPECT_EQ(s.job.description[9], "OLD");
}

TEST(InsertCourse, AsksNoZenithAndNoPlus) {
  // The list holds horizontal distances: ZENITH on asks no zenith angle here. "+" names no
  // point of an inserted course and gets the beep.
  Session s;
  place_start(s);
  s.run(start_keys() + "{Alt-Z}{F8}3{Enter}7{Enter}180{Enter}{Screen}5{Enter}+{Screen}9{Enter}");
  EXPECT_TRUE(s.shot(0).shows(22, 22, "Angle: 180" + std::string(16, ' ')));
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Horiz Distance: █████████"));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Next Point #: ████"));
  EXPECT_EQ(s.beeps, 1);
  EXPECT_EQ(s.row(19, 2, 57), "INSERT AR 180.0000      5.000 to Point # 9 as Course # 3 ");
}

TEST(InsertCourse, LoggedAndDescribedWithTheToggleOn) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{Alt-P} {Alt-D}{F8}3{Enter}7{Enter}180{Enter}5{Enter}{Screen}NEWPT{Enter}" +
        "9{Enter}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Horiz Distance: 5          Enter Desc.: ████████████"));
  EXPECT_EQ(s.job.description[9], "NEWPT");
  const std::vector<std::string> log = s.printed_lines();
  EXPECT_EQ(log.back(), "    INSERT AR 180.0000      5.000 to Point # 9 as Course # 3 ");
}

TEST(InsertCourse, AppendingAfterTheLastCourse) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F8}6{Enter}7{Enter}90{Enter}25{Enter}7{Enter}{Alt-P} {F4}");
  const std::vector<std::string> courses = printed_courses(s);
  ASSERT_EQ(courses.size(), 6u);
  // AR 90 from due north turns west.
  EXPECT_EQ(courses[5], " 6     SW  90.0000     25.000");
  EXPECT_NEAR(s.job.northing[7], 5150.0, kCoord);
  EXPECT_NEAR(s.job.easting[7], 4975.0, kCoord);
  // One past the end is the limit.
  Session t;
  place_start(t);
  t.run(start_keys() + "{F8}7{Enter}{Screen}");
  EXPECT_EQ(t.shot(-1).row(21, 1, 21), "COURSE DOES NOT EXIST");
  Session u;
  place_start(u);
  u.run(start_keys() + "{F8}0{Enter}{Screen}");
  EXPECT_EQ(u.shot(-1).row(21, 1, 21), "COURSE DOES NOT EXIST");
}

TEST(InsertCourse, NextPointRefusesZeroAndPlusAndAsksBeforeOverwriting) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F8}3{Enter}7{Enter}180{Enter}5{Enter}0+4{Enter}{Screen}N{Screen}");
  EXPECT_TRUE(s.shot(0).shows(21, 1, "OVERWRITE EXISTING POINT (Y/N)? █"));
  EXPECT_EQ(s.shot(-1).row(24, 1, 18), "Next Point #: ████");
  EXPECT_GE(s.beeps, 3);  // "0", "+" and the overwrite question
  Session t;
  place_start(t);
  t.run(start_keys() + "{F8}3{Enter}7{Enter}180{Enter}5{Enter}4{Enter}Y{Alt-P} {F4}");
  EXPECT_EQ(printed_courses(t).size(), 6u);
}

TEST(InsertCourse, EscapeStepsBack) {
  struct Case {
    const char* keys;  // after "{F8}"
    int row;
    const char* shown;
  };
  const Case cases[] = {
      {"3{Enter}{Esc}", 22, "Insert as course #: "},
      {"3{Enter}7{Enter}{Esc}", 22, "FS Angle Code: "},
      {"3{Enter}7{Enter}180{Enter}{Esc}", 22, "FS Angle Code: 7     Angle: "},
      {"3{Enter}7{Enter}180{Enter}5{Enter}{Esc}", 23, "Horiz Distance: "},
  };
  for (const Case& c : cases) {
    Session s;
    place_start(s);
    s.run(start_keys() + "{F8}" + c.keys + "{Screen}");
    const std::string shown = c.shown;
    EXPECT_EQ(s.shot(-1).row(c.row, 1, columns(shown)), shown) << c.keys;
  }
  Session s;
  place_start(s);
  s.run(start_keys() + "{F8}{Esc}");
  EXPECT_EQ(s.row(22, 1, 28), "Select BALANCE function     ");
}

TEST(InsertCourse, AsFirstCourseABearing) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{F8}1{Enter}7{Enter}{Screen}2{Enter}45{Enter}10{Enter}9{Enter}" +
        "{Alt-P} {F4}");
  EXPECT_GE(s.tones, 1);  // 7 has nothing to turn from
  const std::vector<std::string> courses = printed_courses(s);
  ASSERT_EQ(courses.size(), 6u);
  EXPECT_EQ(courses[0], " 1     SE  45.0000     10.000");
}

TEST(InsertCourse, AngleOnlyCourseStillAsksItsPoint) {
  // A course of distance 0 is asked for its description and point like any other; given the
  // point of the course before it, it turns there without moving.
  Session s;
  place_start(s);
  s.run(start_keys() + "{Alt-P} {Alt-D}{F8}3{Enter}9{Enter}90{Enter}0{Enter}{Screen}HUB{Enter}" +
        "{Screen}3{Enter}{Screen}Y{F4}");
  EXPECT_TRUE(s.shot(0).shows(23, 1, "Horiz Distance: 0          Enter Desc.: ████████████"));
  EXPECT_TRUE(s.shot(1).shows(24, 1, "Next Point #: ████"));
  EXPECT_TRUE(s.shot(2).shows(21, 1, "OVERWRITE EXISTING POINT (Y/N)? █"));
  const std::vector<std::string> log = s.printed_lines();
  // Course 3 turns east at point 3 without moving, and course 4 (AR 180) goes on east.
  EXPECT_NE(printed_at(log, "    INSERT DR  90.0000      0.000 to Point # 3 as Course # 3 "), -1);
  EXPECT_EQ(s.job.description[3], "HUB");
  EXPECT_NEAR(s.job.northing[3], 5030.0, kCoord);
  EXPECT_NEAR(s.job.northing[4], 5030.0, kCoord);
  EXPECT_NEAR(s.job.easting[4], 5030.0, kCoord);
}

TEST(InsertCourse, FullListIsRefused) {
  Session s(300);
  place_start(s);
  TypedTraverse t;
  t.courses.push_back({"1", "0", "1", "+"});
  for (int i = 2; i <= 100; ++i)
    t.courses.push_back({"7", "180", "1", "+"});
  s.run("B" + field_traverse_keys(t) + "{F8}{Screen}");
  const Shown shot = s.shot(-1);
  EXPECT_EQ(shot.row(21, 1, 40), "FIELD TRAVERSE CANNOT EXCEED 100 COURSES");
  EXPECT_EQ(shot.row(22, 1, 27), "(Press any key to continue)");
}

TEST(DeleteCourse, FirstCourseGoesAndTheStartStays) {
  Session s;
  place_start(s);
  s.job.description[2] = "IPF";
  s.run(start_keys() + "{F9}{Screen}1{Enter}{Screen}{Alt-P} {F4}");
  EXPECT_TRUE(s.shot(0).shows(22, 1, "Delete Course #: ███"));
  EXPECT_TRUE(s.shot(0).shows(25, 60, "MODE: DELETE COURSE "));
  const Shown shot = s.shot(-1);
  EXPECT_EQ(shot.row(19, 2, 25), "Deleted Field Course # 1 ");
  EXPECT_EQ(s.job.description[2], "");
  EXPECT_NEAR(s.job.northing[2], 5010.0, kCoord);  // its coordinates stay
  const std::vector<std::string> courses = printed_courses(s);
  ASSERT_EQ(courses.size(), 4u);
  EXPECT_EQ(courses[0], " 1     NE   0.0000     20.000");
  EXPECT_NEAR(s.job.northing[1], 5000.0, kCoord);
  EXPECT_NEAR(s.job.northing[3], 5020.0, kCoord);
  EXPECT_NEAR(s.job.northing[6], 5140.0, kCoord);
}

TEST(DeleteCourse, Logged) {
  Session s;
  place_start(s);
  s.run(start_keys() + "{Alt-P} {F9}2{Enter}");
  EXPECT_EQ(s.printed_lines().back(), "   DELETED Field Course # 2 ");
}

TEST(DeleteCourse, DescriptionOfAPointStillInUseStays) {
  // Point 6 ends course 5 and is the closing point.
  Session s;
  place_start(s);
  s.job.description[6] = "MON";
  s.run(start_keys() + "{F9}5{Enter}");
  EXPECT_EQ(s.job.description[6], "MON");
}

TEST(DeleteCourse, NumbersOutsideTheList) {
  for (const char* n : {"0", "6"}) {
    Session s;
    place_start(s);
    s.run(start_keys() + "{F9}" + n + "{Enter}{Screen}");
    EXPECT_EQ(s.shot(-1).row(21, 1, 21), "COURSE DOES NOT EXIST") << n;
  }
  Session s;
  s.run("B{F9}1{Enter}{Screen}");
  EXPECT_EQ(s.shot(-1).row(21, 1, 21), "COURSE DOES NOT EXIST");
}

}  // namespace
}  // namespace qv::test
