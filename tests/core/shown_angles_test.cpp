// Every result that shows a computed angle rounds it to the whole second first and carries 60
// seconds into the minutes and 60 minutes into the degrees, on the screen and on the printer.
// Each case is a geometry that puts 59.5 to 59.95 seconds into the angle it shows.
#include <gtest/gtest.h>

#include <string>

#include "bal/traverse_keys.hpp"
#include "points.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

// Point 2 lies N 77 29 59.92 E of point 1 (a direction that shows as 77.2960 unless rounded
// first). The curve about 30 runs from 21 at N 77 29 59.7 E through 90 00 59.7 to 31. Point 3
// is 45 00 59.7 to the right of the line 1-2. The curve about 42 has the radius 99.93508, on
// which a 50 arc deflects 14 19 59.7. Coordinates by the program's own pi (3.141592654).
void place_survey(Session& s) {
  place(s.job, 1, 5000, 5000, 100.0f);
  place(s.job, 2, 5054.110, 5244.074);
  place(s.job, 3, 4946.245662723573, 5084.3236101217935);
  place(s.job, 21, 5021.6441033730425, 5097.629569235847);
  place(s.job, 30, 5000, 5000);
  place(s.job, 31, 4902.364170314728, 5021.615845152769);
  place(s.job, 42, 1000, 1000);
  place(s.job, 51, 1000 + 99.93508015558413, 1000);
  place(s.job, 53, 1000, 1000 + 99.93508015558413);
}

// A square whose closing angle reads 1" large: balancing takes 0.25" from each angle right, so
// that each shows 89 59 59.75.
std::string square_one_second_out() {
  TypedTraverse t;
  t.courses = {{"1", "0", "100", "62"},
               {"7", "90", "100", "63"},
               {"", "90", "100", "64"},
               {"", "90", "100", "65"}};
  t.field_angle = "90.0001";
  return "B" + field_traverse_keys(t);
}

struct Case {
  const char* what;
  std::string keys;  // played with the printer on; the last {Screen} is read
  int row, col;
  const char* screen;
  const char* printed;  // the same line in the report, or nullptr when it is not printed
  const char* switches = "";
};

const std::string kInverse = "C{F2}1{Enter}2{Enter}";
const std::string kCurveInverse = "C{F2}21{Enter}-30{Enter}31{Enter}";
const std::string kTopoSetup = "T{F1}1{Enter}5{Enter}5{Enter}1{Enter}2{Enter}";
const std::string kTopoShot =
    kTopoSetup + "{Enter}180{Enter}2{Enter}100{Enter}5{Enter}SHOT{Enter}5{Enter}";
const std::string kLot = "U{F1}L{Enter}21{Enter}-30{Enter}31{Enter}";
const std::string kRotate = "C{F10}1{Enter}2{Enter}5{Enter}1{Enter}2{Enter}";

const Case kCases[] = {
    {"COGO inverse course line", kInverse + "{Screen}", 18, 2, "INV   NE  77.3000    250.000",
     "    INV   NE  77.3000    250.000"},
    {"traverse, the bearing of before", kInverse + "{Esc}{Esc}C{F1}2{Enter}0{Screen}", 22, 1,
     "Enter Angle Code: 1  Angle: 77.3000", nullptr},
    {"traverse course line", kInverse + "{Esc}{Esc}C{F1}2{Enter}0{Enter}100{Enter}4{Enter}{Screen}",
     18, 2, "TRA   NE  77.3000    100.000", "    TRA   NE  77.3000    100.000"},
    {"curve report delta", kCurveInverse + "{Screen}", 16, 2,
     "INV CURVE: DELTA= 90.0100 TO THE RIGHT, RADIUS=  100.000",
     "    INV CURVE:  DELTA= 90.0100 TO THE RIGHT, RADIUS=  100.000"},
    {"curve report radial bearing", kCurveInverse + "{Screen}", 15, 2,
     "    RADIAL BEARING: NE 77.3000", "        RADIAL BEARING: NE 77.3000"},
    {"rotation, the recalled angle", kRotate + "{Screen}", 22, 1,
     "Angle Code:  1 , Angle:  77.3000", nullptr},
    {"rotation report", kRotate + "1{Enter}1{Enter}2{Enter}2{Enter}{Screen}", 16, 2,
     "   Reference Bearing= NE 77.3000,  Rotation=   0.0000",
     "           Reference Bearing= NE 77.3000,  Rotation=   0.0000"},
    {"field traverse with angles balanced", square_one_second_out() + "{F5}{Screen}", 4, 2,
     "       AR  90.0000", "           AR  90.0000"},
    {"balanced course", square_one_second_out() + "{F5}{Screen}", 5, 2,
     " 2     SW  90.0000    100.000", "     2     SW  90.0000    100.000"},
    // Corner radius 10, bulb radius 36, half width 26: the corner turns acos(36 / 46), 38 29
    // 59.82.
    {"cul-de-sac corner", "R{F8}1{Enter}2{Enter}10{Enter}10{Enter}36{Enter}26{Enter}C{Screen}", 8,
     2, "    CURVE: DELTA= 38.3000             , RADIUS=   10.000",
     "        CURVE:  DELTA= 38.3000             , RADIUS=   10.000"},
    {"station line base bearing", "K{F1}1{Enter}{Enter}5{Enter}1{Enter}2{Enter}{Screen}", 18, 2,
     "   Base Point #: 1 , Station:  0 , Base Bearing: NE  77.3000",
     "      Base Point #: 1 , Station:  0 , Base Bearing: NE  77.3000"},
    {"radial stakeout backsight", "K{F4}1{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Screen}", 15, 2,
     "      NE  77.3000    250.000", "          NE  77.3000    250.000"},
    {"radial stakeout angle right", "K{F4}1{Enter}2{Enter}3{Enter}3{Enter}{Enter}{Screen}", 17, 2,
     "      AR  45.0100    100.000", "          AR  45.0100    100.000"},
    {"curve stakeout deflections", "K{F5}51{Enter}42{Enter}53{Enter}1000{Enter}50{Enter}D{Screen}",
     16, 2, "     1050.00    14.2000      49.48     50.00",
     "        1050.00    14.2000      49.48     50.00"},
    {"topo backsight bearing", kTopoSetup + "{Screen}", 19, 16, "BackSight Bearing: NE  77.3000",
     "                  BackSight Bearing: NE 77.3000"},
    {"topo shot course line", kTopoShot + "{Screen}", 18, 2, "TRA   SW  77.3000    100.000",
     "    TRA   SW  77.3000    100.000"},
    {"lot summary curve", kLot + "{Screen}", 16, 2,
     "    CURVE: DELTA= 90.0100 TO THE RIGHT, RADIUS=  100.000",
     "        CURVE:  DELTA= 90.0100 TO THE RIGHT, RADIUS=  100.000"},
    {"lot summary radial bearing", kLot + "{Screen}", 15, 2, "    RADIAL BEARING: NE 77.3000",
     "        RADIAL BEARING: NE 77.3000"},
    {"radial inverse", "U{F2}1{Enter}2{Enter}{Screen}", 18, 2, "RAD   NE  77.3000    250.000",
     "    RAD   NE  77.3000    250.000"},
    {"area by rotation, the bearing of before",
     "U{F2}1{Enter}2{Enter}{Esc}{Esc}U{F6}1{Enter}2{Enter}0{Screen}", 23, 1,
     "Enter Angle Code: 1          Angle: 77.3000", nullptr},
    {"ninety offsets base bearing", "U{F8}1{Enter}5{Enter}1{Enter}2{Enter}{Screen}", 19, 2,
     "   Base Point #: 1 , Base Bearing: NE  77.3000", nullptr},
    // 3, 17 and 19: A = 7 07 59.67.
    {"triangle", "U{F4}   3{Enter}17{Enter}19{Enter}{Screen}", 18, 5,
     "Angle A=  7.0800, Angle B= 44.4320, Angle C=128.0840",
     "        Angle A=  7.0800, Angle B= 44.4320, Angle C=128.0840"},
    // Radius 100 and arc 157.1086: 90 00 59.75.
    {"curve solution", "U{F5} 100{Enter}157.1086{Enter}{Screen}", 18, 2,
     "CURVE DATA: DELTA= 90.0100, RAD=  100.000, ARC=  157.109",
     "    CURVE DATA: DELTA= 90.0100, RAD=  100.000, ARC=  157.109"},
    // In metres, radius 100.373: a 20 m arc turns 11 24 59.66.
    {"degree of curve", "U{F5}30{Enter}100.373{Enter}{Screen}", 19, 9,
     "DEGREE OF CURVE= 11.2500 (ARC OF 20 M)", "            DEGREE OF CURVE= 11.2500 (ARC OF 20 M)",
     "M"},
};

TEST(ShownAngles, RoundToTheSecondAndCarryInEveryResult) {
  for (const Case& c : kCases) {
    Session s(100, c.switches);
    place_survey(s);
    s.run("{Alt-P} " + c.keys);
    EXPECT_TRUE(s.shot(-1).shows(c.row, c.col, c.screen)) << c.what;
    if (c.printed) {
      EXPECT_TRUE(s.prints({c.printed})) << c.what;
    }
  }
}

}  // namespace
}  // namespace qv::test
