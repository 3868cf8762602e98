// A total station's raw file imported: a small closed traverse with side shots, written in each
// format from one table of observations, reduced by a computation of the test's own and
// compared with the coordinate file, the field file and Balance's compass rule on it. Then the
// readers' words and records, the reduction's rules and the refusals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/conversions.hpp"
#include "bal/courses.hpp"
#include "command.hpp"
#include "convert/field_raw.hpp"
#include "core/coordfile_format.hpp"
#include "folder_run.hpp"
#include "platform/headless.hpp"
#include "process.hpp"
#include "readme.hpp"
#include "session.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
constexpr double kPi = 3.14159265358979323846;
constexpr double kFeetPerMetre = 3937.0 / 1200.0;

// ---- The loop: 1 (known) to 2, 3, 4 and back to 1, the backsight 100 due north of 1 ----

struct Station {
  const char* at;
  double hi;
  const char* backsight;
};
const Station kStations[] = {
    {"1", 1.5, "100"}, {"2", 1.6, "1"}, {"3", 1.55, "2"}, {"4", 1.45, "3"}, {"1", 1.5, "4"}};

struct Shot {
  int setup;
  const char* kind;  // BD BR FD FR SS
  const char* target;
  const char* hz;  // D.MMSS as the raw file holds it
  const char* zenith;
  const char* slope;  // metres
  const char* description;
};
const Shot kShots[] = {
    {0, "BD", "100", "0.0000", "90.0000", "199.9990", ""},
    {0, "BR", "100", "180.0000", "270.0002", "199.9980", ""},
    {0, "FD", "2", "85.1409", "89.1545", "120.4279", ""},
    {0, "FR", "2", "265.1406", "270.4415", "120.4289", ""},
    {0, "SS", "10", "333.2604", "88.2747", "44.7395", "MANHOLE RIM NORTH SIDE"},
    {1, "BD", "1", "0.0000", "90.2959", "120.4185", ""},
    {1, "BR", "1", "179.5956", "269.3001", "120.4185", ""},
    {1, "FD", "3", "103.1738", "90.4230", "101.1255", ""},
    {1, "FR", "3", "283.1735", "269.1732", "101.1255", ""},
    {1, "SS", "11", "229.4547", "89.0720", "42.4334", "HYDRANT"},
    {2, "BD", "2", "0.0000", "89.0213", "101.1320", ""},
    {2, "BR", "2", "180.0001", "270.5749", "101.1330", ""},
    {2, "FD", "4", "86.0233", "89.3113", "125.4058", ""},
    {2, "FR", "4", "266.0236", "270.2847", "125.4048", ""},
    {3, "BD", "3", "0.0000", "90.1220", "125.3982", ""},
    {3, "BR", "3", "180.0002", "269.4738", "125.3982", ""},
    {3, "FD", "1", "90.1124", "90.0708", "120.4152", ""},
    {3, "FR", "1", "270.1127", "269.5250", "120.4162", ""},
    {3, "SS", "TREE", "231.4410", "90.0446", "36.0575", "OAK 24IN"},
    {4, "BD", "4", "0.0000", "89.3418", "120.4173", ""},
    {4, "BR", "4", "180.0002", "270.2544", "120.4183", ""},
    {4, "FD", "100", "355.1410", "90.0000", "200.0000", ""},
    {4, "FR", "100", "175.1407", "270.0002", "200.0010", ""},
};
constexpr double kTargetHeight = 1.8;
constexpr double kStartN = 5000.0, kStartE = 5000.0, kStartZ = 100.0;
constexpr double kMarkN = 5200.0, kMarkE = 5000.0;

double packed_degrees(const std::string& text) {
  const double v = std::stod(text);
  const double d = std::floor(v + 1e-9);
  const double mm = std::round((v - d) * 10000.0);  // MMSS
  return d + std::floor(mm / 100.0) / 60.0 + std::fmod(mm, 100.0) / 3600.0;
}

// A packed D.MMSS value (with its fraction of a second) in degrees.
double unpack(double v) {
  const double d = std::floor(v + 1e-9);
  const double m = std::floor((v - d) * 100.0 + 1e-7);
  return d + m / 60.0 + (v - d - m / 100.0) * 10000.0 / 3600.0;
}

// An observation as a file holds it, in degrees and metres.
struct Held {
  int setup;
  bool right;
  std::string target;
  double hz, zenith, slope;
};

// ---- The computation the import is checked against ----

struct Xyz {
  double n = 0, e = 0, z = 0;
};
struct LegSeen {
  double angle = 0;     // degrees
  double distance = 0;  // metres
};
struct Expected {
  std::map<std::string, Xyz> points;
  std::vector<LegSeen> legs;
  double closing_angle = 0;
};

double wrap(double a) {
  a = std::fmod(a, 360.0);
  return a < 0 ? a + 360.0 : a;
}

Expected compute(const std::vector<Held>& held) {
  Expected x;
  x.points["1"] = {kStartN, kStartE, kStartZ};
  x.points["100"] = {kMarkN, kMarkE, 0};
  std::map<std::pair<std::string, std::string>, std::vector<double>> leg_lengths;
  std::vector<std::map<std::string, double>> angle_at(std::size(kStations));
  for (int s = 0; s < static_cast<int>(std::size(kStations)); ++s) {
    const Station& st = kStations[s];
    const Xyz at = x.points.at(st.at);
    const Xyz bs = x.points.at(st.backsight);
    const double bs_az = std::atan2(bs.e - at.e, bs.n - at.n) * 180.0 / kPi;
    double zero = 0;
    int zeros = 0;
    for (const Held& h : held)
      if (h.setup == s && h.target == st.backsight) {
        zero += h.right ? h.hz - 180.0 : h.hz;
        ++zeros;
      }
    zero /= zeros;
    std::vector<std::string> order;
    for (const Held& h : held)
      if (h.setup == s && std::find(order.begin(), order.end(), h.target) == order.end())
        order.push_back(h.target);
    for (const std::string& t : order) {
      double angle = 0, hd = 0, v = 0;
      int n = 0;
      for (const Held& h : held) {
        if (h.setup != s || h.target != t) continue;
        const double z = (h.right ? 360.0 - h.zenith : h.zenith) * kPi / 180.0;
        angle += wrap(h.hz - (h.right ? 180.0 : 0.0) - zero);
        hd += h.slope * std::sin(z);
        v += h.slope * std::cos(z);
        ++n;
        if (t == st.backsight)
          leg_lengths[{t, st.at}].push_back(h.slope * std::sin(z));
        else
          leg_lengths[{st.at, t}].push_back(h.slope * std::sin(z));
      }
      angle /= n;
      hd /= n;
      v /= n;
      angle_at[static_cast<std::size_t>(s)][t] = angle;
      if (t == st.backsight || x.points.count(t)) continue;
      const double az = (bs_az + angle) * kPi / 180.0;
      x.points[t] = {at.n + hd * std::cos(az), at.e + hd * std::sin(az),
                     at.z + st.hi + v - kTargetHeight};
    }
  }
  for (std::size_t s = 0; s + 1 < std::size(kStations); ++s) {
    const auto& lengths = leg_lengths[{kStations[s].at, kStations[s + 1].at}];
    double sum = 0;
    for (double l : lengths)
      sum += l;
    x.legs.push_back({angle_at[s][kStations[s + 1].at], sum / static_cast<double>(lengths.size())});
  }
  x.closing_angle = angle_at[4]["100"];
  return x;
}

// ---- The loop in each format ----

std::string rw5_text() {
  std::string t =
      "JB,NMLOOP,DT01-04-2027,TM08:00:00\r\n"
      "MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0\r\n"
      "SP,PN100,N 5200.0000,E 5000.0000,--AZ MARK\r\n";
  for (int s = 0; s < static_cast<int>(std::size(kStations)); ++s) {
    const Station& st = kStations[s];
    t += std::string("OC,OP") + st.at + (s == 0 ? ",N 5000.0000,E 5000.0000,EL100.0000" : "") +
         "\r\n";
    t += std::string("BK,OP") + st.at + ",BP" + st.backsight + ",BC0.0000\r\n";
    char ls[64];
    std::snprintf(ls, sizeof ls, "LS,HI%.4f,HR%.4f\r\n", st.hi, kTargetHeight);
    t += ls;
    for (const Shot& h : kShots) {
      if (h.setup != s) continue;
      const bool back = h.kind[0] == 'B';
      t += std::string(h.kind) + ",OP" + st.at + (back ? ",BP" : ",FP") + h.target + ",AR" + h.hz +
           ",ZE" + h.zenith + ",SD" + h.slope + ",--" + h.description + "\r\n";
    }
  }
  return t;
}

std::vector<Held> rw5_held() {
  std::vector<Held> v;
  for (const Shot& h : kShots)
    v.push_back({h.setup, h.kind[1] == 'R', h.target, packed_degrees(h.hz),
                 packed_degrees(h.zenith), std::stod(h.slope)});
  return v;
}

// GSI-16: angles in gons to 0.00001 (unit 2), lengths in metres to 0.1 mm (unit 6).
long long gons_of(double degrees) {
  return std::llround(degrees / 0.9 * 100000.0);
}
long long tenths_mm(double metres) {
  return std::llround(metres * 10000.0);
}

std::string gsi_word(const char* head, long long value) {
  char w[32];
  std::snprintf(w, sizeof w, "%s%c%016lld ", head, value < 0 ? '-' : '+', std::llabs(value));
  return w;
}
std::string gsi_name(const std::string& name) {
  return "11....+" + std::string(16 - name.size(), '0') + name + " ";
}

std::string gsi16_text() {
  std::string t = "*" + gsi_name("100") + gsi_word("81..16", tenths_mm(kMarkE)) +
                  gsi_word("82..16", tenths_mm(kMarkN)) + "\r\n";
  for (int s = 0; s < static_cast<int>(std::size(kStations)); ++s) {
    const Station& st = kStations[s];
    t += "*" + gsi_name(st.at);
    if (s == 0)
      t += gsi_word("84..16", tenths_mm(kStartE)) + gsi_word("85..16", tenths_mm(kStartN)) +
           gsi_word("86..16", tenths_mm(kStartZ));
    t += gsi_word("88..16", tenths_mm(st.hi)) + "\r\n";
    for (const Shot& h : kShots) {
      if (h.setup != s) continue;
      t += "*" + gsi_name(h.target) + gsi_word("21.022", gons_of(packed_degrees(h.hz))) +
           gsi_word("22.022", gons_of(packed_degrees(h.zenith))) +
           gsi_word("31..06", tenths_mm(std::stod(h.slope))) +
           gsi_word("87..16", tenths_mm(kTargetHeight));
      const std::string remark = std::string(h.description).substr(0, 16);
      if (!remark.empty()) t += "71....+" + std::string(16 - remark.size(), '0') + remark + " ";
      t.pop_back();
      t += "\r\n";
    }
  }
  return t;
}

std::vector<Held> gsi_held() {
  std::vector<Held> v;
  for (const Shot& h : kShots)
    v.push_back({h.setup, false, h.target,
                 static_cast<double>(gons_of(packed_degrees(h.hz))) * 0.9 / 100000.0,
                 static_cast<double>(gons_of(packed_degrees(h.zenith))) * 0.9 / 100000.0,
                 static_cast<double>(tenths_mm(std::stod(h.slope))) / 10000.0});
  // Face right shows in the zenith: above 180 degrees.
  for (Held& h : v)
    h.right = h.zenith > 180.0;
  return v;
}

// SDR33 records: names right-justified in 16 columns, values and descriptions left-justified
// in 16.
std::string sdr_name(const std::string& name) {
  return std::string(16 - name.size(), ' ') + name;
}
std::string sdr_value(const std::string& text) {
  return text + std::string(16 - text.size(), ' ');
}
std::string sdr_number(double v, int places = 4) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  return sdr_value(buf);
}

// Degrees as a packed D.MMSS text to the second.
std::string packed_text(double degrees) {
  const long long total = std::llabs(std::llround(degrees * 3600.0));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%lld.%02lld%02lld", degrees < 0 ? "-" : "", total / 3600,
                total % 3600 / 60, total % 60);
  return buf;
}

// A zenith reading as the same circle counted from the horizon.
double elevation_reading(double zenith) {
  const double v = wrap(90.0 - zenith);
  return v > 270.0 ? v - 360.0 : v;
}

// The header asks for metres, D.MMSS degrees and ENZ order, the instrument record for vertical
// angles from the horizon; face left and right are F1 and F2, side shots MC (measured).
std::string sdr_text() {
  std::string t =
      "00NM" + sdr_value("SDR33 V04-04.02") + "0000" + sdr_value("05-Jan-27 08:00") + "111121\r\n";
  t += "01KI1" + sdr_value("SET530R") + "123456" + sdr_value("SET530R") + "123456" + "12" + "\r\n";
  t += "10NM" + sdr_value("NMLOOP") + "121111\r\n";
  t += "06NM" + sdr_value("1.00000000") + "\r\n";
  t += "08KI" + sdr_name("100") + sdr_number(kMarkE) + sdr_number(kMarkN) + sdr_value("") +
       sdr_value("AZ MARK") + "\r\n";
  for (int s = 0; s < static_cast<int>(std::size(kStations)); ++s) {
    const Station& st = kStations[s];
    t += "02KI" + sdr_name(st.at) +
         (s == 0 ? sdr_number(kStartE) + sdr_number(kStartN) + sdr_number(kStartZ)
                 : std::string(48, ' ')) +
         sdr_number(st.hi) + "\r\n";
    t += "03NM" + sdr_number(kTargetHeight) + "\r\n";
    t += "07KI" + sdr_name(st.at) + sdr_name(st.backsight) + sdr_value("") + sdr_value("0.0000") +
         "\r\n";
    for (const Shot& h : kShots) {
      if (h.setup != s) continue;
      const std::string how = h.kind[0] == 'S' ? "MC" : h.kind[1] == 'R' ? "F2" : "F1";
      // The description field holds 16 characters; a note record carries the rest.
      std::string desc = h.description, rest;
      if (desc.size() > 16) {
        const std::size_t cut = desc.rfind(' ', 16);
        rest = desc.substr(cut + 1);
        desc.resize(cut);
      }
      t += "09" + how + sdr_name(st.at) + sdr_name(h.target) + sdr_value(h.slope) +
           sdr_value(packed_text(elevation_reading(packed_degrees(h.zenith)))) + sdr_value(h.hz) +
           desc + "\r\n";
      if (!rest.empty()) t += "13NM" + rest + "\r\n";
      if (std::string(h.target) == "TREE") t += "13TSTIME 08:41:07\r\n";
    }
  }
  return t;
}

// The comma-separated raw format of the third maker, in US feet and D.MMSS: the header's
// comments say so, the coordinates come as UP and MP records, each sight of a station on
// its face (F1, F2) and the side shots as SS with their codes.
std::string feet(double metres, int places) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", places, metres * kFeetPerMetre);
  return buf;
}

std::string raw_slope(const char* metres) {
  return feet(std::stod(metres), 4);
}

std::string nikon_text() {
  std::string t =
      "CO,Nikon RAW data format V2.00\r\n"
      "CO,NMLOOP\r\n"
      "CO,Dist Units: US Feet\r\n"
      "CO,Angle Units: DDDMMSS\r\n"
      "CO,Zero azimuth: North\r\n"
      "CO,Zero VA: Zenith\r\n"
      "CO,Coord Order: NEZ\r\n"
      "CO,HA Raw data: HA zero at Bs\r\n"
      "CO,Scale factor: 1.00000000\r\n"
      "UP,1,," +
      feet(kStartN, 8) + "," + feet(kStartE, 8) + "," + feet(kStartZ, 8) +
      ",CONTROL\r\n"
      "MP,100,," +
      feet(kMarkN, 8) + "," + feet(kMarkE, 8) + ",,AZ MARK\r\n";
  for (int s = 0; s < static_cast<int>(std::size(kStations)); ++s) {
    const Station& st = kStations[s];
    t += "CO,Temp:20C Press:1013hPa Prism:0 04-Jan-2027 08:00:00\r\n";
    // The first backsight is due north; the others the instrument worked out from coordinates.
    t += std::string("ST,") + st.at + ",," + st.backsight + ",," + feet(st.hi, 8) + "," +
         (s == 0 ? "0.0000" : "") + ",0.0000\r\n";
    for (const Shot& h : kShots) {
      if (h.setup != s) continue;
      const std::string kind = h.kind;
      const std::string type = kind == "SS" ? "SS" : kind[1] == 'R' ? "F2" : "F1";
      t += type + "," + h.target + "," + feet(kTargetHeight, 8) + "," + raw_slope(h.slope) + "," +
           h.hz + "," + h.zenith + ",08:01:00" +
           (type == "SS" ? std::string(",") + h.description : "") + "\r\n";
    }
  }
  return t;
}

std::vector<Held> sdr_held() {
  std::vector<Held> v;
  for (const Shot& h : kShots) {
    const double zenith = wrap(90.0 - elevation_reading(packed_degrees(h.zenith)));
    v.push_back(
        {h.setup, zenith > 180.0, h.target, packed_degrees(h.hz), zenith, std::stod(h.slope)});
  }
  return v;
}

std::vector<Held> nikon_held() {
  std::vector<Held> v;
  for (const Shot& h : kShots)
    v.push_back({h.setup, h.kind[1] == 'R', h.target, packed_degrees(h.hz),
                 packed_degrees(h.zenith), std::stod(raw_slope(h.slope)) / kFeetPerMetre});
  return v;
}

// The legs run from 1 on the direction the traverse arrives at 1 on: where each station falls
// (the last one back at 1 but for the misclosure), in the job's unit.
std::vector<Xyz> run_legs(const Expected& x, double scale) {
  std::vector<Xyz> run = {{kStartN * scale, kStartE * scale, 0}};
  double az = 180.0;
  for (const LegSeen& l : x.legs) {
    az = wrap(az + l.angle - 180.0);
    const double d = l.distance * scale;
    run.push_back({run.back().n + d * std::cos(az * kPi / 180.0),
                   run.back().e + d * std::sin(az * kPi / 180.0), 0});
  }
  return run;
}

double closure(const Expected& x, double scale) {
  const std::vector<Xyz> run = run_legs(x, scale);
  return std::hypot(kStartN * scale - run.back().n, kStartE * scale - run.back().e);
}

// The compass rule on the legs: the stations 2, 3, 4 and the return to 1, each moved by the
// misclosure in proportion to the length run to it.
std::vector<Xyz> compass(const Expected& x, double scale) {
  const std::vector<Xyz> run = run_legs(x, scale);
  double total = 0;
  for (const LegSeen& l : x.legs)
    total += l.distance * scale;
  const double dn = kStartN * scale - run.back().n, de = kStartE * scale - run.back().e;
  std::vector<Xyz> out;
  double s_i = 0;
  for (std::size_t i = 0; i < x.legs.size(); ++i) {
    s_i += x.legs[i].distance * scale;
    out.push_back({run[i + 1].n + s_i / total * dn, run[i + 1].e + s_i / total * de, 0});
  }
  return out;
}

// ---- Files and runs ----

class RawImport : public FolderRun {
 protected:
  // The whole check of one imported loop, in the job's unit (`scale` job units per metre).
  void check_loop(const Expected& x, double scale, const std::string& raw_name,
                  const std::string& qvc = "OUT.QVC") {
    const core::Job job = job_of(qvc);
    const std::map<std::string, int> number = {{"1", 1},   {"2", 2},   {"3", 3},     {"4", 4},
                                               {"10", 10}, {"11", 11}, {"100", 100}, {"TREE", 5}};
    for (const auto& [name, p] : number) {
      SCOPED_TRACE(raw_name + " point " + name);
      const Xyz& e = x.points.at(name);
      ASSERT_TRUE(job.stored(p));
      EXPECT_NEAR(job.northing[p], e.n * scale, 0.001);
      EXPECT_NEAR(job.easting[p], e.e * scale, 0.001);
      if (name != "100") {
        EXPECT_NEAR(job.elevation[p], e.z * scale, 0.001);
      }
    }
    int stored = 0;
    for (int p = 1; p <= job.maxpt; ++p)
      stored += job.stored(p) ? 1 : 0;
    EXPECT_EQ(stored, 8);
    EXPECT_EQ(job.description[10], "MANHOLE RIM");
    EXPECT_EQ(job.description[5], "OAK 24IN");

    // The field file: the arriving direction, four legs, the return to 1 on a number of its own.
    const bal::FieldFileRead fr = bal::read_field_file(read("LOOP.FLD"), job.maxpt);
    ASSERT_TRUE(fr.file) << "bad line " << fr.bad_line;
    const bal::CourseList& c = fr.file->courses;
    EXPECT_EQ(c.start_point, 1);
    EXPECT_NEAR(c.start_n, kStartN * scale, 1e-6);
    ASSERT_EQ(c.count, 5);
    EXPECT_EQ(c.code[1], 1);
    EXPECT_NEAR(unpack(c.angle[1]), 180.0, 1e-6);
    EXPECT_EQ(c.distance[1], 0.0);
    const int points[] = {2, 3, 4, 6};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("course " + std::to_string(i + 2));
      const std::size_t k = static_cast<std::size_t>(i + 2);
      EXPECT_EQ(c.code[k], 7);
      EXPECT_NEAR(unpack(c.angle[k]), x.legs[static_cast<std::size_t>(i)].angle, 0.1 / 3600.0);
      EXPECT_NEAR(c.distance[k], x.legs[static_cast<std::size_t>(i)].distance * scale, 0.001);
      EXPECT_EQ(c.point[k], points[i]);
    }
    EXPECT_EQ(c.closing_point, 1);
    EXPECT_EQ(c.closing_code, 7);
    EXPECT_NEAR(unpack(c.closing_angle), x.closing_angle, 1.0 / 3600.0);
    EXPECT_EQ(c.record_code, 1);
    EXPECT_NEAR(c.record_bearing, 0.0, 1e-9);

    // Balance loads it (F2), runs it (F4) and adjusts it by the compass rule (F6): the points
    // land where the rule applied to the legs puts them.
    Session s(1000);
    s.job = job;
    s.files.files["LOOP.FLD"] = read("LOOP.FLD");
    s.run("B{F2}LOOP{Enter}{F4}{Esc}{F6}{Esc}");
    EXPECT_GT(closure(x, scale), 0.001) << "the loop should not close exactly";
    const std::vector<Xyz> adjusted = compass(x, scale);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("adjusted point " + std::to_string(points[i]));
      EXPECT_NEAR(s.job.northing[points[i]], adjusted[static_cast<std::size_t>(i)].n, 0.001);
      EXPECT_NEAR(s.job.easting[points[i]], adjusted[static_cast<std::size_t>(i)].e, 0.001);
    }
    EXPECT_NEAR(s.job.northing[6], kStartN * scale, 0.001);
    EXPECT_NEAR(s.job.easting[6], kStartE * scale, 0.001);
  }
};

TEST_F(RawImport, Rw5LoopInMetresIntoAJobInFeet) {
  write("LOOP.rw5", rw5_text());
  const ProcessRun r =
      run({"--import", "LOOP.rw5", "OUT.QVC", "--field", "LOOP.FLD", "--report", "LOOP.TXT"});
  ASSERT_EQ(r.status, 0) << r.err;
  check_loop(compute(rw5_held()), kFeetPerMetre, "rw5");
  EXPECT_NE(r.err.find("converted from metres to US survey feet"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("TREE (line "), std::string::npos) << r.err;  // renumbered, said
  const std::string report = read("LOOP.TXT");
  EXPECT_NE(report.find("MANHOLE RIM NORTH SIDE"), std::string::npos);
  EXPECT_NE(report.find("SETUP AT 4"), std::string::npos);
  EXPECT_NE(report.find("closing angle"), std::string::npos);

  // --adjust takes the field file with the coordinate file it came with.
  const ProcessRun a = run({"--adjust", "LOOP.FLD", "OUT.QVC", "--merge"});
  EXPECT_EQ(a.status, 0) << a.err;
}

TEST_F(RawImport, Gsi16LoopInGonsIntoAMetricJob) {
  write("LOOP.gsi", gsi16_text());
  const ProcessRun r = run({"--metric", "--import", "LOOP.gsi", "OUT.QVC", "--field", "LOOP.FLD"});
  ASSERT_EQ(r.status, 0) << r.err;
  check_loop(compute(gsi_held()), 1.0, "gsi");
  EXPECT_NE(r.err.find("(GSI-16)"), std::string::npos) << r.err;
}

TEST_F(RawImport, SdrLoopWithVerticalAnglesIntoAMetricJob) {
  write("LOOP.sdr", sdr_text());
  const ProcessRun r = run({"--metric", "--import", "LOOP.sdr", "OUT.QVC", "--field", "LOOP.FLD",
                            "--report", "LOOP.TXT"});
  ASSERT_EQ(r.status, 0) << r.err;
  check_loop(compute(sdr_held()), 1.0, "sdr");
  EXPECT_NE(r.err.find("(SDR33)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("LOOP.sdr: descriptions cut to 12 characters at points 10\n"),
            std::string::npos)
      << r.err;
  const std::string report = read("LOOP.TXT");
  // The description's rest came in a note record; a time stamp is none of it.
  EXPECT_NE(report.find("\"MANHOLE RIM NORTH SIDE\""), std::string::npos) << report;
  EXPECT_NE(report.find("\"OAK 24IN\""), std::string::npos) << report;
  EXPECT_NE(report.find("angles from the horizon, as the 01 record says"), std::string::npos);
  EXPECT_NE(report.find("job NMLOOP"), std::string::npos);
}

TEST_F(RawImport, NikonRawLoopInUsFeetIntoAJobInFeet) {
  write("LOOP.raw", nikon_text());
  const ProcessRun r =
      run({"--import", "LOOP.raw", "OUT.QVC", "--field", "LOOP.FLD", "--report", "LOOP.TXT"});
  ASSERT_EQ(r.status, 0) << r.err;
  check_loop(compute(nikon_held()), kFeetPerMetre, "raw");
  EXPECT_NE(r.err.find("(RAW)"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("converted from"), std::string::npos) << r.err;
  const std::string report = read("LOOP.TXT");
  EXPECT_NE(report.find("units: US survey feet, scale factor 1.00000000"), std::string::npos)
      << report;
  EXPECT_NE(report.find("MANHOLE RIM NORTH SIDE"), std::string::npos);
}

// The README's office day, block for block, on the loop as a .raw file: each shell block run in
// the folder with the built program on the PATH, each text block after it found in what it
// printed, and what each step leaves checked against the computation of the test's own.
TEST_F(RawImport, TheReadmesOfficeDayRunsAsWritten) {
  const std::vector<ReadmeBlock> blocks =
      readme_blocks("<!-- office-day -->", "<!-- /office-day -->");
  // Import, the report, Balance, the least-squares adjustment.
  ASSERT_EQ(std::count_if(blocks.begin(), blocks.end(),
                          [](const ReadmeBlock& b) { return b.kind == "sh"; }),
            4);
  write("LOOP.raw", nikon_text());
  const Expected x = compute(nikon_held());
  const std::vector<Xyz> balanced = compass(x, kFeetPerMetre);
  const std::string bin = fs::path(QV_SURV_BINARY).parent_path().string();
  std::string printed, after_balance;
  int step = 0;
  for (const ReadmeBlock& b : blocks) {
    if (b.kind != "sh") {
      ASSERT_EQ(b.kind, "text");
      std::istringstream lines(b.body);
      for (std::string line; std::getline(lines, line);)
        EXPECT_NE(printed.find(line), std::string::npos)
            << "step " << step << " does not show \"" << line << "\":\n"
            << printed;
      continue;
    }
    ++step;
    const CommandRun r =
        run_command("cd " + quoted(dir_.path().string()) + " && PATH=" + quoted(bin) +
                    ":\"$PATH\" sh -e -c " + quoted(b.body));
    ASSERT_EQ(r.status, 0) << "step " << step << ":\n" << b.body << r.output;
    printed = r.output;
    SCOPED_TRACE("step " + std::to_string(step) + ": " + b.body);
    if (step == 1) {
      check_loop(x, kFeetPerMetre, "office day", "LOOP.QVC");
    } else if (step == 2) {
      // The report, setup by setup, as it stands.
      std::size_t setups = 0;
      const std::string report = read("LOOP.TXT");
      for (std::size_t at = report.find("SETUP AT "); at != std::string::npos;
           at = report.find("SETUP AT ", at + 1))
        ++setups;
      EXPECT_EQ(setups, std::size(kStations));
    } else if (step == 3) {
      // Saved as Balance left it: the stations where the compass rule puts them, the side shots
      // where the import put them.
      const core::Job job = job_of("LOOP.QVC");
      const int points[] = {2, 3, 4};
      for (std::size_t i = 0; i < std::size(points); ++i) {
        EXPECT_NEAR(job.northing[points[i]], balanced[i].n, 0.001) << points[i];
        EXPECT_NEAR(job.easting[points[i]], balanced[i].e, 0.001) << points[i];
      }
      EXPECT_NEAR(job.northing[10], x.points.at("10").n * kFeetPerMetre, 0.001);
      EXPECT_EQ(job.description[10], "MANHOLE RIM");
      after_balance = read("LOOP.QVC");
    } else {
      // The job Balance saved is kept; the adjusted one differs from it by millimetres, not
      // more, and keeps its fixed start and its side shots.
      EXPECT_EQ(read("LOOP.BAK"), after_balance);
      const core::Job job = job_of("LOOP.QVC");
      double moved = 0;
      for (int p : {2, 3, 4}) {
        const std::size_t i = static_cast<std::size_t>(p - 2);
        const double d =
            std::hypot(job.northing[p] - balanced[i].n, job.easting[p] - balanced[i].e);
        EXPECT_LT(d, 0.02) << p;
        moved = std::max(moved, d);
      }
      EXPECT_GT(moved, 0.0005);
      EXPECT_NEAR(job.northing[1], kStartN * kFeetPerMetre, 1e-6);
      EXPECT_EQ(job.description[5], "OAK 24IN");
      EXPECT_TRUE(fs::is_regular_file(dir_.path() / "LOOP-LSQ.TXT"));
    }
  }
  EXPECT_EQ(step, 4);
}

// The reader is chosen by what the file holds before its name says.
TEST_F(RawImport, ContentChoosesTheReader) {
  write("LOOP.txt", rw5_text());
  write("WORDS.rw5", gsi16_text());
  EXPECT_EQ(run({"--import", "LOOP.txt", "A.QVC"}).status, 0);
  const ProcessRun g = run({"--metric", "--import", "WORDS.rw5", "B.QVC"});
  EXPECT_EQ(g.status, 0) << g.err;
  EXPECT_NE(g.err.find("(GSI-16)"), std::string::npos) << g.err;
  write("RECORDS.gsi", sdr_text());
  const ProcessRun d = run({"--metric", "--import", "RECORDS.gsi", "C.QVC"});
  EXPECT_EQ(d.status, 0) << d.err;
  EXPECT_NE(d.err.find("(SDR33)"), std::string::npos) << d.err;
  write("SIGHTS.gsi", nikon_text());
  const ProcessRun n = run({"--import", "SIGHTS.gsi", "D.QVC"});
  EXPECT_EQ(n.status, 0) << n.err;
  EXPECT_NE(n.err.find("(RAW)"), std::string::npos) << n.err;
}

// What cannot be taken: status 2, the file and the line named, nothing written.
TEST_F(RawImport, RefusalsNameTheFileAndLineAndWriteNothing) {
  const std::string mo = "MO,AD0,UN1,SF1.00000000,AU0\n";
  const std::string oc = "OC,OP1,N 5000,E 5000,EL100\n";
  auto header = [](const std::string& units) {
    return "00NM" + sdr_value("SDR33 V04-04.02") + "0000" + sdr_value("05-Jan-27 08:00") + units +
           "\n";
  };
  const std::string hdr = header("111111");
  const std::string stn = "02KI" + sdr_name("1") + sdr_number(5000) + sdr_number(5000) +
                          sdr_number(100) + sdr_number(1.5) + "\n";
  const std::string bk =
      "07KI" + sdr_name("1") + sdr_name("9") + sdr_value("0.0000") + sdr_value("0.0000") + "\n";
  auto sight = [](const char* from, const char* slope, const char* hz) {
    return "09F1" + sdr_name(from) + sdr_name("2") + sdr_value(slope) + sdr_value("90.0000") +
           sdr_value(hz) + "\n";
  };
  const std::string gsi_station = "110001+00000001 84..10+00005000 85..10+00005000 \n";
  const struct {
    std::string name, bytes, message;
    std::vector<std::string> extra = {};
  } cases[] = {
      {"junk.rw5", "hello, world\n", "qv-surv: junk.rw5: line 1: not a record"},
      {"junk.gsi", "110001+00000001 21.324+9\n", "qv-surv: junk.gsi: line 1: a word of"},
      {"num.rw5", mo + "OC,OP1,N 5000,E 50x0\n",
       "qv-surv: num.rw5: line 2: OC record: the E field"},
      {"nobs.rw5", mo + oc + "SS,OP1,FP2,AR10.0000,ZE90.0000,SD10\n",
       "qv-surv: nobs.rw5: line 2: the setup at 1 has no backsight"},
      {"nodist.rw5", mo + oc + "BK,OP1,BP9,BS0.0000,BC0\nSS,OP1,FP2,AR10.0000,ZE90.0000\n",
       "qv-surv: nodist.rw5: line 4: 2 observed from 1 without a distance"},
      {"nozen.rw5", mo + oc + "BK,OP1,BP9,BS0.0000,BC0\nSS,OP1,FP2,AR10.0000,SD10\n",
       "qv-surv: nozen.rw5: line 4: a slope distance to 2 without a zenith"},
      {"mixed.rw5", mo + oc + "MO,AD0,UN0,SF1.00000000,AU0\n",
       "qv-surv: mixed.rw5: line 3: mixed units"},
      {"south.rw5", "MO,AD1,UN1,SF1.00000000,AU0\n",
       "qv-surv: south.rw5: line 1: MO record: AD1 is not read"},
      {"curved.rw5", "MO,AD0,UN1,SF1.00000000,EC1,EO0.0,AU0\n",
       "qv-surv: curved.rw5: line 1: MO record: EC1 is not read"},
      {"offset.rw5", "MO,AD0,UN1,SF1.00000000,EC0,EO0.012,AU0\n",
       "qv-surv: offset.rw5: line 1: MO record: EO0.012 is not read"},
      {"circle.rw5", mo + oc + "BK,OP1,BP9,BS0.0000,BC45.0000\n",
       "qv-surv: circle.rw5: line 3: BK record: a backsight circle BC45.0000 is not read"},
      {"mixed.gsi",
       "110001+00000001 84..10+00005000 85..10+00005000 \n"
       "110002+00000002 21.022+00000000 22.022+10000000 31..00+00010000 \n"
       "110003+00000003 21.024+00100000 22.022+10000000 31..00+00010000 \n",
       "qv-surv: mixed.gsi: line 3: mixed units"},
      {"minutes.rw5", mo + oc + "BK,OP1,BP9,BS0.0000,BC0\nSS,OP1,FP2,AR10.6000,ZE90,SD1\n",
       "qv-surv: minutes.rw5: line 4: SS record: the AR field"},
      {"turns.gsi",
       "*11....+0000000000000001 84..16+0000000050000000 85..16+0000000050000000 \n"
       "*11....+0000000000000002 21.022+9999999999999999 22.022+0000000010000000 \n",
       "qv-surv: turns.gsi: line 2: word 21"},
      {"turns.rw5", mo + oc + "BK,OP1,BP9,BS0.0000,BC0\nSS,OP1,FP2,AR361.0000,ZE90,SD1\n",
       "qv-surv: turns.rw5: line 4: SS record: the AR field"},
      {"nostation.gsi", "110002+00000002 21.022+00000000 22.022+10000000 \n",
       "qv-surv: nostation.gsi: line 1: an observation before any station block"},
      {"unplaced.rw5", mo + "OC,OP1\nBK,OP1,BS0.0000\nSS,OP1,FP2,AR1.0000,ZE90,SD1\n",
       "qv-surv: unplaced.rw5: line 2: the setup at 1: its coordinates are not known"},
      {"junk.sdr", "hello world\n", "qv-surv: junk.sdr: line 1: not a record"},
      {"angle.sdr", header("311111"), "qv-surv: angle.sdr: line 1: 00 record: angle unit 3"},
      {"order.sdr", header("111131"), "qv-surv: order.sdr: line 1: 00 record: coordinate order 3"},
      {"zero.sdr",
       hdr + "01KI1" + sdr_value("SET") + "123456" + sdr_value("SET") + "1234561" + "3\n",
       "qv-surv: zero.sdr: line 2: 01 record: the vertical angle's zero 3"},
      {"num.sdr", hdr + "08KI" + sdr_name("5") + sdr_value("50x0") + sdr_value("10") + "\n",
       "qv-surv: num.sdr: line 2: 08 record: the northing is not a number"},
      {"mixed.sdr", hdr + stn + header("121111"), "qv-surv: mixed.sdr: line 3: mixed units"},
      {"early.sdr", hdr + sight("1", "10.000", "10.0000"),
       "qv-surv: early.sdr: line 2: 09 record before any 02 station record"},
      {"other.sdr", hdr + stn + bk + sight("7", "10.000", "10.0000"),
       "qv-surv: other.sdr: line 4: 09 record from 7, but the instrument is at 1"},
      {"minutes.sdr", hdr + stn + bk + sight("1", "10.000", "10.6000"),
       "qv-surv: minutes.sdr: line 4: 09 record: the horizontal angle is not a number"},
      {"nobs.sdr", hdr + stn + sight("1", "10.000", "10.0000"),
       "qv-surv: nobs.sdr: line 2: the setup at 1 has no backsight"},
      // Without an instrument record to say so, a reading near the vertical is no zenith to
      // trust: it is how an instrument counting from the horizon writes a level sight.
      {"level.sdr",
       hdr + stn + bk + "09F1" + sdr_name("1") + sdr_name("2") + sdr_value("10.000") +
           sdr_value("0.3000") + sdr_value("10.0000") + "\n",
       "qv-surv: level.sdr: line 4: 09 record: the vertical angle 0.3000 is within 10 degrees of "
       "the vertical as a zenith angle"},
      {"nodist.sdr", hdr + stn + bk + sight("1", "0.000", "10.0000"),
       "qv-surv: nodist.sdr: line 4: 2 observed from 1 without a distance"},
      // Word 22 near the vertical is an angle from the horizon, not a zenith to trust.
      {"horizon.gsi",
       gsi_station + "110002+00000002 21.022+00000000 22.022+00000350 31..00+00010000 \n",
       "qv-surv: horizon.gsi: line 2: word 22 reads 00000350 (unit 2), within 10 degrees",
       {"--backsight-azimuth", "0"}},
      {"info.gsi",
       gsi_station + "110002+00000002 21.022+00000000 22.922+10000000 31..00+00010000 \n",
       "qv-surv: info.gsi: line 2: word 22's information \"92\"",
       {"--backsight-azimuth", "0"}},
      // Nothing in it says the family: the extension does.
      {"junk.raw", "hello world\n", "qv-surv: junk.raw: line 1: not a record"},
      {"units.raw", "CO,Dist Units: Furlongs\n",
       "qv-surv: units.raw: line 1: Dist Units \"Furlongs\" is none of"},
      {"mixed.raw", "CO,Dist Units: Metres\nCO,Angle Units: DDDMMSS\nCO,Dist Units: US Feet\n",
       "qv-surv: mixed.raw: line 3: mixed units"},
      {"late.raw", "CO,x\nUP,1,,0,0,0,\nST,1,,,,1.5,10.0000,0\nCO,Angle Units: Gons\n",
       "qv-surv: late.raw: line 4: mixed units"},
      {"scale.raw", "CO,Scale factor: 2.5\n",
       "qv-surv: scale.raw: line 1: the scale factor \"2.5\" is not one it can hold"},
      {"south.raw", "CO,Zero azimuth: South\n",
       "qv-surv: south.raw: line 1: Zero azimuth \"South\" is not read"},
      {"nadir.raw", "CO,Zero VA: Nadir\n",
       "qv-surv: nadir.raw: line 1: Zero VA \"Nadir\" is neither Zenith nor Horizon"},
      // No comment says how the vertical circle counts: a level sight from the horizon would
      // pass for one straight up.
      {"level.raw", "CO,x\nUP,1,,0,0,0,\nST,1,,,,1.5,0,0\nF1,2,1.5,10,10.0000,0.3000,08:00:00\n",
       "qv-surv: level.raw: line 4: F1 record: the vertical angle 0.3000 is within 10 degrees"},
      {"num.raw", "CO,x\nUP,1,,5000,5000,100,\nST,1,,,,1.5x,0,0\n",
       "qv-surv: num.raw: line 3: ST record: the instrument height field"},
      {"before.raw", "CO,x\nSS,2,1.5,10,0.0000,90.0000,08:00:00,\n",
       "qv-surv: before.raw: line 2: SS record before any ST record"},
      {"face.raw", "CO,x\nUP,1,,0,0,0,\nST,1,,,,1.5,0,0\nF2,2,1.5,10,180.0000,90.0000,08:00:00\n",
       "qv-surv: face.raw: line 4: F2 record whose vertical angle 90.0000 reads on face 1"},
      {"minutes.raw", "CO,x\nUP,1,,0,0,0,\nST,1,,,,1.5,0,0\nSS,2,1.5,10,10.6000,90,08:00:00,\n",
       "qv-surv: minutes.raw: line 4: SS record: the horizontal angle field"},
      {"nobs.raw", "CO,x\nUP,1,,0,0,0,\nST,1,,,,1.5,,\nSS,2,1.5,10,10.0000,90,08:00:00,\n",
       "qv-surv: nobs.raw: line 3: the setup at 1 has no backsight"},
      {"nodist.raw", "CO,x\nUP,1,,0,0,0,\nST,1,,,,1.5,0,0\nSS,2,1.5,,10.0000,90,08:00:00,\n",
       "qv-surv: nodist.raw: line 4: 2 observed from 1 without a distance"},
      // A field file is asked for, but the setups do not close on a known point.
      {"open.rw5",
       mo + oc + "BK,OP1,BS0.0000,BC0\nFD,OP1,FP2,AR90.0000,ZE90,SD10\nOC,OP2\nBK,OP2,BP1\n",
       "qv-surv: open.rw5: no field file: the traverse ends at 2, not a known point",
       {"--field", "OUT.FLD", "--report", "OUT.TXT"}},
  };
  for (const auto& c : cases) {
    write(c.name, c.bytes);
    std::vector<std::string> args = {"--import", c.name, "OUT.QVC"};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ProcessRun r = run(args);
    EXPECT_EQ(r.status, 2) << c.name << ": " << r.err;
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.name << ": " << r.err;
    EXPECT_EQ(files(), 1u) << c.name << ": something written beside it";
    fs::remove(dir_.path() / c.name);
  }
}

// A field file or a coordinate file that is there is not written over unasked.
TEST_F(RawImport, ExistingFieldFileIsKeptUnlessReplaced) {
  write("LOOP.rw5", rw5_text());
  write("LOOP.FLD", "mine");
  const ProcessRun r = run({"--import", "LOOP.rw5", "OUT.QVC", "--field", "LOOP.FLD"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "qv-surv: LOOP.FLD is there already: --replace writes over it\n");
  EXPECT_EQ(read("LOOP.FLD"), "mine");
  EXPECT_FALSE(fs::exists(dir_.path() / "OUT.QVC"));
  const ProcessRun again =
      run({"--import", "LOOP.rw5", "OUT.QVC", "--field", "LOOP.FLD", "--replace"});
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_NE(read("LOOP.FLD"), "mine");
  const ProcessRun same = run({"--import", "LOOP.rw5", "LOOP.rw5"});
  EXPECT_EQ(same.status, 2);
  EXPECT_EQ(read("LOOP.rw5"), rw5_text());
}

// A disk that refuses one file: the import then leaves every file as it found it.
class RefusingOne : public platform::MemoryFileSystem {
 public:
  std::string refused;
  core::FileStatus write(const std::string& path, std::string_view bytes) override {
    if (path == refused) return {core::FileError::DiskFull, "disk full"};
    return MemoryFileSystem::write(path, bytes);
  }
};

TEST(RawImportWrites, AFileThatCannotBeWrittenLeavesTheOthersAsTheyWere) {
  for (const char* refused : {"OUT.QVC", "LOOP.TXT", "LOOP.FLD"}) {
    SCOPED_TRACE(refused);
    RefusingOne files;
    files.refused = refused;
    files.files["LOOP.rw5"] = rw5_text();
    files.files["LOOP.TXT"] = "the report of yesterday";
    const app::CommandLine cmd = app::parse_command_line(
        {"--import", "LOOP.rw5", "OUT.QVC", "--field", "LOOP.FLD", "--report", "LOOP.TXT"});
    ASSERT_EQ(cmd.error, "");
    std::ostringstream err;
    EXPECT_EQ(app::import_job(cmd, files, err), 2);
    EXPECT_NE(err.str().find(std::string("cannot write ") + refused), std::string::npos)
        << err.str();
    EXPECT_EQ(files.files.count("OUT.QVC"), 0u);
    EXPECT_EQ(files.files.count("LOOP.FLD"), 0u);
    EXPECT_EQ(files.files["LOOP.TXT"], "the report of yesterday");
    EXPECT_EQ(files.files.size(), 2u);
  }
}

// ---- The reduction's rules, on the model ----

convert::field::Raw one_setup(std::vector<convert::field::Observation> obs) {
  convert::field::Raw raw;
  raw.format = "test";
  raw.unit = convert::SourceUnit::Metre;
  raw.known.push_back({"1", 1000.0, 2000.0, 50.0, "", 1});
  raw.known.push_back({"9", 1100.0, 2000.0, std::nullopt, "", 2});
  convert::field::Setup s;
  s.at = "1";
  s.instrument_height = 1.5;
  s.backsight = "9";
  s.observations = std::move(obs);
  raw.setups.push_back(s);
  return raw;
}

convert::field::Observation shot(const char* target, double hz, double zenith, double slope,
                                 double ht = 0.0) {
  convert::field::Observation o;
  o.target = target;
  o.direction = hz;
  o.zenith = zenith;
  o.slope = slope;
  o.target_height = ht;
  o.line = 3;
  return o;
}

TEST(RawReduction, FacesMeanedTheSpreadKeptAndReportedBeyondTheTolerance) {
  // Face right reads 180 off and its zenith 360 less; the pair differs by 12 seconds.
  const double twelve = 12.0 / 3600.0;
  const convert::field::Raw raw =
      one_setup({shot("2", 90.0, 80.0, 100.0), shot("2", 270.0 + twelve, 280.0, 100.0)});
  const struct {
    double tolerance;
    bool beyond;
  } cases[] = {{10.0, true}, {15.0, false}};
  for (const auto& c : cases) {
    convert::field::Options o;
    o.angle_tolerance = c.tolerance;
    const convert::field::Reduced r = convert::field::reduce(raw, o, "T");
    ASSERT_EQ(r.error, "");
    ASSERT_EQ(r.setups.size(), 1u);
    ASSERT_EQ(r.setups[0].means.size(), 1u);
    const convert::field::Mean& m = r.setups[0].means[0];
    EXPECT_EQ(m.readings, 2);
    EXPECT_NEAR(*m.angle_right, 90.0 + twelve / 2, 1e-9);
    EXPECT_NEAR(m.angle_spread, 12.0, 1e-6);
    EXPECT_NEAR(*m.zenith, 80.0, 1e-9);
    EXPECT_EQ(m.beyond, c.beyond) << c.tolerance;
    bool noted = false;
    for (const std::string& n : r.notes)
      noted = noted || n.find("beyond the tolerance") != std::string::npos;
    EXPECT_EQ(noted, c.beyond) << c.tolerance;
  }
}

TEST(RawReduction, HorizontalDistanceAndTrigLevelling) {
  // From 1 (elevation 50, HI 1.5) at azimuth 90 (backsight due north): zenith 80, slope 100,
  // target height 2: HD 100 sin 80, elevation 50 + 1.5 + 100 cos 80 - 2.
  convert::field::Raw raw = one_setup({shot("2", 90.0, 80.0, 100.0, 2.0)});
  raw.scale_factor = 0.9996;
  const convert::field::Reduced r = convert::field::reduce(raw, {}, "T");
  ASSERT_EQ(r.error, "");
  const double hd = 100.0 * std::sin(80.0 * kPi / 180.0) * 0.9996;
  ASSERT_EQ(r.points.size(), 3u);
  const convert::field::Point& p = r.points[2];
  EXPECT_EQ(p.name, "2");
  EXPECT_NEAR(p.northing, 1000.0, 1e-9);
  EXPECT_NEAR(p.easting, 2000.0 + hd, 1e-9);
  EXPECT_NEAR(*p.elevation, 50.0 + 1.5 + 100.0 * std::cos(80.0 * kPi / 180.0) - 2.0, 1e-9);
}

// A vertical angle counts up from the horizontal; face right reads 180 less it. Both reduce as
// the zenith 90 less the face-left angle.
TEST(RawReduction, VerticalAnglesFromTheHorizonReduceAsTheirZeniths) {
  const struct {
    double left, right;  // the two faces' readings
    double zenith;
  } cases[] = {
      {5.0, 175.0, 85.0},
      {-3.0, 183.0, 93.0},
      {357.0, -177.0, 93.0},  // the same sight, read on the other side of the circle
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    auto sight = [&](double hz, double v) {
      convert::field::Observation o = shot("2", hz, 0.0, 100.0, 2.0);
      o.zenith.reset();
      o.elevation_angle = v;
      return o;
    };
    const convert::field::Raw raw = one_setup({sight(90.0, c.left), sight(270.0, c.right)});
    const convert::field::Reduced r = convert::field::reduce(raw, {}, "T");
    ASSERT_EQ(r.error, "");
    const convert::field::Mean& m = r.setups[0].means[0];
    EXPECT_NEAR(*m.zenith, c.zenith, 1e-9);
    EXPECT_NEAR(*m.angle_right, 90.0, 1e-9);
    EXPECT_NEAR(m.zenith_spread, 0.0, 1e-6);
    const double z = c.zenith * kPi / 180.0;
    EXPECT_NEAR(r.points.back().easting, 2000.0 + 100.0 * std::sin(z), 1e-9);
    EXPECT_NEAR(*r.points.back().elevation, 50.0 + 1.5 + 100.0 * std::cos(z) - 2.0, 1e-9);
  }
}

TEST(RawReduction, BacksightFromTheFileOrTheCommandLineOrRefused) {
  convert::field::Raw raw = one_setup({shot("2", 90.0, 90.0, 10.0)});
  raw.known.pop_back();  // 9 is not known now
  convert::field::Options o;
  EXPECT_NE(convert::field::reduce(raw, o, "T").error.find("is not a known point"),
            std::string::npos);
  o.backsight_azimuth = 180.0;  // 2 then lies west of 1
  const convert::field::Reduced r = convert::field::reduce(raw, o, "T");
  ASSERT_EQ(r.error, "");
  EXPECT_NEAR(r.points.back().easting, 1990.0, 1e-9);
  raw.setups[0].backsight_azimuth = 0.0;  // the file's own azimuth comes first
  EXPECT_NEAR(convert::field::reduce(raw, o, "T").points.back().easting, 2010.0, 1e-9);
}

// A backsight with coordinates sets the direction; an azimuth the file also gives is checked
// against them and a difference beyond the tolerance is said.
TEST(RawReduction, AFileAzimuthThatDisagreesWithTheBacksightsCoordinatesIsNoted) {
  const struct {
    double azimuth;  // the file's, for a backsight due north
    bool noted;
  } cases[] = {{0.0, false}, {359.0 + 59.0 / 60 + 55.0 / 3600, false}, {0.01, true}, {90.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.azimuth);
    convert::field::Raw raw = one_setup({shot("2", 90.0, 90.0, 10.0)});
    raw.setups[0].backsight_azimuth = c.azimuth;
    const convert::field::Reduced r = convert::field::reduce(raw, {}, "T");
    ASSERT_EQ(r.error, "");
    EXPECT_NEAR(r.points.back().easting, 2010.0, 1e-9);
    bool noted = false;
    for (const std::string& n : r.notes)
      noted = noted || n.find("the coordinates are used") != std::string::npos;
    EXPECT_EQ(noted, c.noted);
  }
}

// ---- The records of the comma-separated raw file ----

TEST(Rw5Records, TheModeRecordSetsUnitsAndScaleFactor) {
  const struct {
    const char* mode;
    convert::SourceUnit unit;
    double ar_degrees;  // what AR100.0000 reads as
    double scale;
  } cases[] = {
      {"MO,AD0,UN0,SF1.00000000,AU0", convert::SourceUnit::InternationalFoot, 100.0, 1.0},
      {"MO,AD0,UN1,SF0.99960000,AU0", convert::SourceUnit::Metre, 100.0, 0.9996},
      {"MO,AD0,UN2,SF1.00010000,AU1", convert::SourceUnit::SurveyFoot, 90.0, 1.0001},
  };
  for (const auto& c : cases) {
    const std::string text = std::string(c.mode) +
                             "\nOC,OP1,N 10,E 20\nBK,OP1,BP2,BS0,BC0\nLS,HI5.25,HR6.5\n"
                             "SS,OP1,FP3,AR100.0000,ZE100.0000,SD10,--CURB, EAST\n";
    const convert::field::RawRead r = convert::field::read_rw5(text, "R.rw5");
    ASSERT_EQ(r.error, "") << c.mode;
    EXPECT_EQ(r.raw.unit, c.unit) << c.mode;
    EXPECT_DOUBLE_EQ(r.raw.scale_factor, c.scale) << c.mode;
    ASSERT_EQ(r.raw.setups.size(), 1u);
    const convert::field::Setup& s = r.raw.setups[0];
    EXPECT_EQ(s.backsight, "2");
    EXPECT_DOUBLE_EQ(s.instrument_height, 5.25);
    ASSERT_EQ(s.observations.size(), 1u);
    const convert::field::Observation& o = s.observations[0];
    EXPECT_NEAR(*o.direction, c.ar_degrees, 1e-12) << c.mode;
    EXPECT_NEAR(*o.zenith, c.ar_degrees, 1e-12) << c.mode;
    EXPECT_DOUBLE_EQ(o.target_height, 6.5);
    EXPECT_EQ(o.description, "CURB, EAST");  // a note keeps its commas
  }
}

// ---- The records of the fixed-column format ----

TEST(SdrRecords, TheHeaderSetsLayoutUnitsAndOrderAndTheInstrumentTheVerticalZero) {
  const struct {
    const char* version;
    const char* units;          // columns 41-46
    char zero;                  // column 51 of the 01 record
    std::size_t names, values;  // their widths
    const char *ha, *va;
    const char* format;
    convert::SourceUnit unit;
    double degrees;  // what the horizontal angle reads as
    std::optional<double> zenith, elevation;
  } cases[] = {
      {"SDR33 V04-04.02", "111111", '1', 16, 16, "90.3000", "95.1500", "SDR33",
       convert::SourceUnit::Metre, 90.5, 95.25, std::nullopt},
      {"SDR20V03-05", "121121", '1', 4, 10, "90.3000", "95.1500", "SDR2x",
       convert::SourceUnit::SurveyFoot, 90.5, 95.25, std::nullopt},
      {"SDR33 V04-04.02", "211111", '2', 16, 16, "100.0000", "-2.0000", "SDR33",
       convert::SourceUnit::Metre, 90.0, std::nullopt, -1.8},
      {"SDR33 V04-04.02", "411111", '1', 16, 16, "1600.0000", "1700.0000", "SDR33",
       convert::SourceUnit::Metre, 90.0, 95.625, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.units);
    auto name = [&](const std::string& n) { return std::string(c.names - n.size(), ' ') + n; };
    auto value = [&](const std::string& v) { return v + std::string(c.values - v.size(), ' '); };
    const bool enz = c.units[4] == '2';
    const std::string text =
        "00NM" + sdr_value(c.version) + "0000" + sdr_value("05-Jan-27 08:00") + c.units + "\n" +
        "01KI1" + sdr_value("SET") + "123456" + sdr_value("SET") + "1234561" + c.zero + "\n" +
        "06NM" + value("0.9996") + "\n" + "08KI" + name("9") +
        (enz ? value("2000") + value("1100") : value("1100") + value("2000")) + value("") +
        "AZ MARK\n" + "02KI" + name("1") +
        (enz ? value("2000") + value("1000") : value("1000") + value("2000")) + value("50") +
        value("1.55") + "\n" + "03NM" + value("1.8") + "\n" + "07KI" + name("1") + name("9") +
        value("") + value("0") + "\n" + "09F2" + name("1") + name("3") + value("10.5") +
        value(c.va) + value(c.ha) + "CURB EAST SIDE A\n" + "13NMNEAR THE GATE\n" +
        "\x1a";  // a DOS download's end-of-file mark
    const convert::field::RawRead r = convert::field::read_sdr(text, "S.sdr");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.raw.format, c.format);
    EXPECT_EQ(r.raw.unit, c.unit);
    EXPECT_DOUBLE_EQ(r.raw.scale_factor, 0.9996);
    ASSERT_EQ(r.raw.known.size(), 2u);
    EXPECT_EQ(r.raw.known[0].name, "9");
    EXPECT_DOUBLE_EQ(r.raw.known[0].northing, 1100.0);
    EXPECT_DOUBLE_EQ(r.raw.known[0].easting, 2000.0);
    EXPECT_EQ(r.raw.known[0].description, "AZ MARK");
    EXPECT_DOUBLE_EQ(*r.raw.known[1].elevation, 50.0);
    ASSERT_EQ(r.raw.setups.size(), 1u);
    const convert::field::Setup& s = r.raw.setups[0];
    EXPECT_EQ(s.at, "1");
    EXPECT_EQ(s.backsight, "9");
    EXPECT_DOUBLE_EQ(s.instrument_height, 1.55);
    EXPECT_DOUBLE_EQ(*s.backsight_reading, 0.0);
    ASSERT_EQ(s.observations.size(), 1u);
    const convert::field::Observation& o = s.observations[0];
    EXPECT_EQ(o.target, "3");
    EXPECT_NEAR(*o.direction, c.degrees, 1e-9);
    EXPECT_EQ(o.zenith.has_value(), c.zenith.has_value());
    if (c.zenith) {
      EXPECT_NEAR(*o.zenith, *c.zenith, 1e-9);
    }
    EXPECT_EQ(o.elevation_angle.has_value(), c.elevation.has_value());
    if (c.elevation) {
      EXPECT_NEAR(*o.elevation_angle, *c.elevation, 1e-9);
    }
    EXPECT_EQ(o.face_right, std::optional<bool>(true));
    EXPECT_DOUBLE_EQ(*o.slope, 10.5);
    EXPECT_DOUBLE_EQ(o.target_height, 1.8);
    // The description field holds 16 characters; the note after it continues it.
    EXPECT_EQ(o.description, "CURB EAST SIDE A NEAR THE GATE");
  }
}

// ---- The words of the fixed-width format ----

TEST(GsiWords, Gsi8DegreesMinutesSecondsAndFeet) {
  // A station 1 at E 2000.000 N 1000.000 ft, its backsight 9, and point 2 at Hz 90-00-00.0,
  // V 90, horizontal distance 50.000 ft; GSI-8 words of 16 characters.
  const std::string text =
      "110001+00000001 84..11+02000000 85..11+01000000 88..11+00005000 \n"
      "110002+00000009 21.324+00000000 22.324+09000000 \n"
      "110003+00000002 21.324+09000000 22.324+09000000 32..11+00050000 71....+0000CURB\n";
  const convert::field::RawRead r = convert::field::read_gsi(text, "G.gsi");
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.raw.format, "GSI-8");
  EXPECT_EQ(r.raw.unit, convert::SourceUnit::SurveyFoot);
  ASSERT_EQ(r.raw.setups.size(), 1u);
  EXPECT_EQ(r.raw.setups[0].backsight, "9");
  EXPECT_DOUBLE_EQ(r.raw.setups[0].instrument_height, 5.0);
  ASSERT_EQ(r.raw.setups[0].observations.size(), 2u);
  const convert::field::Observation& o = r.raw.setups[0].observations[1];
  EXPECT_EQ(o.target, "2");
  EXPECT_DOUBLE_EQ(*o.direction, 90.0);
  EXPECT_DOUBLE_EQ(*o.horizontal, 50.0);
  EXPECT_EQ(o.description, "CURB");
  convert::field::Options opt;
  opt.backsight_azimuth = 0.0;
  const convert::field::Reduced red = convert::field::reduce(r.raw, opt, "G.gsi");
  ASSERT_EQ(red.error, "");
  EXPECT_NEAR(red.points.back().easting, 2050.0, 1e-9);
  EXPECT_NEAR(red.points.back().northing, 1000.0, 1e-9);
}

TEST(GsiWords, AngleUnitsAsTheWordsState) {
  const struct {
    const char* word;
    double degrees;
  } cases[] = {
      {"21.022+00050000", 0.45},                             // 0.5 gon
      {"21.023+12345678", 123.45678},                        // decimal degrees
      {"21.024+12345155", 123.0 + 45.0 / 60 + 15.5 / 3600},  // DDDMMSSs
  };
  for (const auto& c : cases) {
    const std::string text =
        "110001+00000001 84..10+00001000 85..10+00001000 \n"
        "110002+00000002 " +
        std::string(c.word) + " \n";
    const convert::field::RawRead r = convert::field::read_gsi(text, "A.gsi");
    ASSERT_EQ(r.error, "") << c.word;
    EXPECT_NEAR(*r.raw.setups[0].observations[0].direction, c.degrees, 1e-9) << c.word;
  }
}

// ---- The records of the third maker's comma-separated raw format ----

TEST(NikonRawRecords, TheHeaderSetsUnitsScaleFactorAndCoordinateOrder) {
  const struct {
    const char* header;
    convert::SourceUnit unit;
    double degrees;  // what the ST's circle, the F1's HA and its zenith "100.3000" read as
    double scale;
    const char* assumed;  // a note the header leaves, "" for none looked for
  } cases[] = {
      {"CO,Dist Units: Metres\nCO,Angle Units: Degrees\nCO,Scale factor: 0.99960000\n",
       convert::SourceUnit::Metre, 100.3, 0.9996, ""},
      {"CO,Dist Units: US Feet\nCO,Angle Units: Gons\n", convert::SourceUnit::SurveyFoot, 90.27,
       1.0, "no scale factor in the file, 1 taken"},
      {"CO,Dist Units: I-Ft\nCO,Angle Units: Mils\nCO,Zero VA: Zenith\n",
       convert::SourceUnit::InternationalFoot, 100.3 * 360.0 / 6400.0, 1.0, "angles read as mils"},
      {"CO,Dist Units: Feet\nCO,Angle Units: DDDMMSS\n", convert::SourceUnit::SurveyFoot, 100.5,
       1.0, "Dist Units Feet taken as US survey feet"},
      {"CO,Temp:20C Press:1013hPa Prism:0\nCO,Scale: 1:500\n", convert::SourceUnit::Unknown, 100.5,
       1.0, "no Dist Units comment: lengths taken as the job's unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.header);
    const std::string text = "\xEF\xBB\xBF" + std::string(c.header) +
                             "CO,Coord Order: ENZ\n"
                             "UP,1,,2000.5,1000.25,50,CP 1\n"
                             "ST,1,,2,,1.55,,100.3000\n"
                             "F1,,1.8,,100.3000,100.3000,08:00:00\n"
                             "F2,7,,12.5,280.3000,,08:00:05\n"
                             "SS,3,2.1,10,100.3000,90,08:01:00,CURB, EAST\n"
                             "CP,,CHK,1.7,30.25,100.3000,90,08:02:00,PIN\n"
                             "SO,8,5,1.6,9,100.3000,90,08:03:00,\n"
                             "XY,whatever\nXY,again\n";
    const convert::field::RawRead r = convert::field::read_nikon_raw(text, "N.raw");
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.raw.unit, c.unit);
    EXPECT_DOUBLE_EQ(r.raw.scale_factor, c.scale);
    // East first, as the header orders the coordinates.
    ASSERT_EQ(r.raw.known.size(), 1u);
    EXPECT_EQ(r.raw.known[0].northing, 1000.25);
    EXPECT_EQ(r.raw.known[0].easting, 2000.5);
    EXPECT_EQ(r.raw.known[0].description, "CP 1");
    ASSERT_EQ(r.raw.setups.size(), 1u);
    const convert::field::Setup& s = r.raw.setups[0];
    EXPECT_EQ(s.at, "1");
    EXPECT_EQ(s.backsight, "2");
    EXPECT_DOUBLE_EQ(s.instrument_height, 1.55);
    EXPECT_FALSE(s.backsight_azimuth.has_value());
    EXPECT_NEAR(*s.backsight_reading, c.degrees, 1e-9);
    ASSERT_EQ(s.observations.size(), 5u);
    const convert::field::Observation& bs = s.observations[0];
    EXPECT_EQ(bs.target, "2");  // a face sight without a point is on the backsight
    EXPECT_TRUE(bs.backsight);
    EXPECT_EQ(bs.face_right, false);
    EXPECT_NEAR(*bs.direction, c.degrees, 1e-9);
    EXPECT_NEAR(*bs.zenith, c.degrees, 1e-9);
    EXPECT_FALSE(bs.slope.has_value());
    const convert::field::Observation& f2 = s.observations[1];
    EXPECT_EQ(f2.face_right, true);
    EXPECT_FALSE(f2.backsight);
    EXPECT_DOUBLE_EQ(f2.target_height, 1.8);  // left empty: the height given before
    EXPECT_DOUBLE_EQ(*f2.slope, 12.5);
    const struct {
      const char* target;
      double height, slope;
      const char* description;
    } shots[] = {{"3", 2.1, 10.0, "CURB, EAST"}, {"CHK", 1.7, 30.25, "PIN"}, {"8", 1.6, 9.0, ""}};
    for (std::size_t i = 0; i < std::size(shots); ++i) {
      const convert::field::Observation& o = s.observations[i + 2];
      EXPECT_EQ(o.target, shots[i].target);
      EXPECT_FALSE(o.face_right.has_value());  // the zenith says the face
      EXPECT_DOUBLE_EQ(o.target_height, shots[i].height);
      EXPECT_DOUBLE_EQ(*o.slope, shots[i].slope);
      EXPECT_NEAR(*o.direction, c.degrees, 1e-9);
      EXPECT_EQ(o.description, shots[i].description);
    }
    auto noted = [&](const std::string& what) {
      for (const std::string& a : r.raw.assumptions)
        if (a.find(what) != std::string::npos) return true;
      return false;
    };
    EXPECT_TRUE(noted("2 XY records not read"));
    if (*c.assumed) {
      EXPECT_TRUE(noted(c.assumed));
    }
  }
}

// Counted from the horizon, as the comment says: face left reads the angle up, face right 180
// less it; both reduce to the zenith they stand for.
TEST(NikonRawRecords, VerticalAnglesFromTheHorizonReduceAsTheirZeniths) {
  const std::string head =
      "CO,Dist Units: Metres\nCO,Angle Units: DDDMMSS\nCO,Zero VA: Horizon\n"
      "UP,1,,1000,2000,50,\nUP,9,,1100,2000,,\nST,1,,9,,1.5,,0\n";
  const convert::field::RawRead r =
      convert::field::read_nikon_raw(head +
                                         "F1,2,1.5,100,90.0000,10.0000,08:00:00\n"
                                         "F2,2,1.5,100,270.0000,170.0000,08:00:09\n"
                                         "SS,3,1.5,50,180.0000,-5.0000,08:01:00,DITCH\n",
                                     "H.raw");
  ASSERT_EQ(r.error, "");
  const convert::field::Reduced red = convert::field::reduce(r.raw, {}, "H.raw");
  ASSERT_EQ(red.error, "");
  ASSERT_EQ(red.setups.size(), 1u);
  const convert::field::Mean& m = red.setups[0].means[0];
  EXPECT_EQ(m.readings, 2);
  EXPECT_NEAR(*m.zenith, 80.0, 1e-9);
  EXPECT_NEAR(*m.angle_right, 90.0, 1e-9);
  const double z80 = 80.0 * kPi / 180.0, z95 = 95.0 * kPi / 180.0;
  ASSERT_EQ(red.points.size(), 4u);
  EXPECT_NEAR(red.points[2].easting, 2000.0 + 100.0 * std::sin(z80), 1e-9);
  EXPECT_NEAR(*red.points[2].elevation, 50.0 + 100.0 * std::cos(z80), 1e-9);
  EXPECT_NEAR(red.points[3].northing, 1000.0 - 50.0 * std::sin(z95), 1e-9);
  EXPECT_NEAR(*red.points[3].elevation, 50.0 + 50.0 * std::cos(z95), 1e-9);

  const struct {
    std::string text, error;
  } refused[] = {
      {head + "F2,2,1.5,100,270.0000,10.0000,08:00:00\n",
       "H.raw: line 7: F2 record whose vertical angle 10.0000 reads on face 1"},
      {"CO,x\nUP,1,,0,0,0,\nST,1,,,,1.5,0,0\nSS,2,1.5,10,1.0000,90.0000,08:00:00,\n"
       "CO,Zero VA: Horizon\n",
       "H.raw: line 5: mixed units: this comment changes the zero of the vertical angles"},
  };
  for (const auto& c : refused)
    EXPECT_EQ(convert::field::read_nikon_raw(c.text, "H.raw").error, c.error);
}

}  // namespace
}  // namespace qv::test
