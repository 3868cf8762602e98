// The comma-separated raw format of one instrument maker (.raw, its records of version 2.00).
// Each line is a record: a two-character type, then fields in an order fixed by the type.
//   CO,text                                      a comment; "Key: value" ones carry the units
//   UP|MP|CC|RE,pt,(pt id),N,E,Z,code            a point's coordinates (uploaded, typed in,
//                                                computed, resected)
//   ST,stn,(stn id),bs,(bs id),hi,bs az,bs circle    a station setup
//   F1|F2,pt,ht,sd,ha,va,time                    a sight on face 1 or face 2
//   SS,pt,ht,sd,ha,va,time,code                  a side shot
//   CP,pt,(pt id),ht,sd,ha,va,time,code          a shot on a control point
//   SO,pt,(staked),ht,sd,ha,va,time              a staked point as shot
// ha is the horizontal circle, va the vertical circle, counted from the zenith or from the
// horizon; the angle unit, the distance unit, the zero of the azimuths and of the vertical
// angles, the coordinate order and the scale factor come in the header's comments. Types not
// listed are counted and said, not read.
#include <cmath>
#include <cstdlib>
#include <map>

#include "convert/field_raw.hpp"
#include "convert/raw_text.hpp"
#include "core/angles.hpp"

namespace qv::convert::field {
namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = line.find(',', at);
    fields.push_back(line.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return fields;
}

enum class AngleUnit { Dms, Degrees, Gons, Mils };

constexpr double turn_of(AngleUnit u) {
  return u == AngleUnit::Gons ? 400.0 : u == AngleUnit::Mils ? 6400.0 : 360.0;
}

const char* name_of(AngleUnit u) {
  switch (u) {
    case AngleUnit::Dms:
      return "degrees, D.MMSS";
    case AngleUnit::Degrees:
      return "decimal degrees";
    case AngleUnit::Gons:
      return "gons";
    case AngleUnit::Mils:
      return "mils (6400 to the turn)";
  }
  return "";
}

}  // namespace

RawRead read_nikon_raw(const std::string& bytes, const std::string& file) {
  RawRead out;
  Raw& raw = out.raw;
  raw.format = "RAW";
  int line_no = 0;
  auto fail = [&](const std::string& why) {
    out.error = file + ": line " + std::to_string(line_no) + ": " + why;
    out.raw = Raw{};
    return out;
  };
  std::optional<AngleUnit> angle_unit;
  std::optional<SourceUnit> length_unit;
  std::optional<double> scale;
  bool feet_taken_as_us = false;
  bool east_first = false;
  bool angles_read = false;
  std::optional<bool> from_horizon;  // the vertical angles' zero, once a comment says it
  bool verticals_read = false;
  double target_height = 0.0;  // the last one given, for a sight that leaves it empty
  std::map<std::string, int> skipped;

  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::string line = next_line(bytes, pos);
    ++line_no;
    // A byte-order mark that an office editor put before the first record.
    if (line_no == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    line = trim(line);
    if (line.empty()) continue;
    auto letter_or_digit = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    if (line.size() < 2 || !letter_or_digit(line[0]) || !letter_or_digit(line[1]) ||
        (line.size() > 2 && line[2] != ','))
      return fail("not a record (a type of two characters, a comma and its fields)");
    const std::string type = line.substr(0, 2);
    const std::vector<std::string> f =
        line.size() > 3 ? split(line.substr(3)) : std::vector<std::string>{};
    auto text = [&](std::size_t i) { return i < f.size() ? trim(f[i]) : std::string(); };
    // What is left of the line from field i on: a code may hold commas.
    auto rest = [&](std::size_t i) {
      std::string s;
      for (std::size_t k = i; k < f.size(); ++k)
        s += (k == i ? "" : ",") + f[k];
      return trim(s);
    };
    auto value = [&](std::size_t i, std::optional<double>& v) {
      v.reset();
      if (text(i).empty()) return true;
      v = number(text(i));
      return v.has_value();
    };
    auto angle = [&](std::size_t i, std::optional<double>& v) {
      if (!value(i, v)) return false;
      if (!v) return true;
      const AngleUnit u = angle_unit.value_or(AngleUnit::Dms);
      angles_read = true;
      // An angle lies within one turn either way.
      if (std::fabs(*v) > turn_of(u)) return false;
      if (u == AngleUnit::Gons) {
        *v *= 0.9;
      } else if (u == AngleUnit::Mils) {
        *v *= 360.0 / 6400.0;
      } else if (u == AngleUnit::Dms) {
        // D.MMSS: minutes and seconds below 60.
        const std::optional<double> degrees = packed_degrees(*v);
        if (!degrees) return false;
        *v = *degrees;
      }
      return true;
    };
    auto bad = [&](const char* what) {
      return fail(type + " record: the " + what + " field is not a number it can hold");
    };

    if (type == "CO") {
      const std::string comment = rest(0);
      const std::size_t colon = comment.find(':');
      if (colon == std::string::npos) continue;
      const std::string key = upper(trim(comment.substr(0, colon)));
      const std::string said = trim(comment.substr(colon + 1));
      const std::string v = upper(said);
      if (key == "DIST UNITS") {
        SourceUnit u = SourceUnit::Unknown;
        bool as_us = false;
        if (v == "METRES" || v == "METERS" || v == "METRE" || v == "METER" || v == "M")
          u = SourceUnit::Metre;
        else if (v == "US FEET" || v == "US-FT" || v == "US FT" || v == "US SURVEY FEET")
          u = SourceUnit::SurveyFoot;
        else if (v == "I-FT" || v == "INTERNATIONAL FEET" || v == "INT FEET" || v == "INTL FEET")
          u = SourceUnit::InternationalFoot;
        else if (v == "FEET" || v == "FT") {
          u = SourceUnit::SurveyFoot;
          as_us = true;
        } else
          return fail("Dist Units \"" + said +
                      "\" is none of Metres, US Feet, I-Ft (international feet) or Feet");
        if (length_unit && *length_unit != u)
          return fail("mixed units: this comment changes the distance unit of the one before");
        length_unit = u;
        feet_taken_as_us = feet_taken_as_us || as_us;
      } else if (key == "ANGLE UNITS") {
        AngleUnit u = AngleUnit::Dms;
        if (v == "DDDMMSS" || v == "DDD.MMSS" || v == "DMS")
          u = AngleUnit::Dms;
        else if (v == "DEGREES" || v == "DECIMAL DEGREES" || v == "DDD.DDDD" || v == "DEG")
          u = AngleUnit::Degrees;
        else if (v == "GONS" || v == "GON" || v == "GRADS" || v == "GRADIANS")
          u = AngleUnit::Gons;
        else if (v == "MILS" || v == "MIL")
          u = AngleUnit::Mils;
        else
          return fail("Angle Units \"" + said + "\" is none of DDDMMSS, Degrees, Gons or Mils");
        // Angles read before it were read as D.MMSS.
        if ((angle_unit && *angle_unit != u) || (!angle_unit && angles_read && u != AngleUnit::Dms))
          return fail("mixed units: this comment changes the angle unit of the records before");
        angle_unit = u;
      } else if (key == "ZERO AZIMUTH") {
        if (v != "NORTH")
          return fail("Zero azimuth \"" + said +
                      "\" is not read (only North: azimuths from north)");
      } else if (key == "ZERO VA") {
        if (v != "ZENITH" && v != "HORIZON" && v != "HORIZONTAL")
          return fail("Zero VA \"" + said + "\" is neither Zenith nor Horizon");
        const bool h = v != "ZENITH";
        // Vertical angles read before it were read as zeniths.
        if ((from_horizon && *from_horizon != h) || (!from_horizon && verticals_read && h))
          return fail("mixed units: this comment changes the zero of the vertical angles");
        from_horizon = h;
      } else if (key == "COORD ORDER") {
        if (v != "NEZ" && v != "ENZ")
          return fail("Coord Order \"" + said + "\" is neither NEZ nor ENZ");
        east_first = v == "ENZ";
      } else if (key == "SCALE FACTOR" || (key == "SCALE" && number(said))) {
        // A bare "Scale:" that is not a number is some other scale, a comment like the rest.
        const std::optional<double> sf = number(said);
        if (!sf || !(*sf > 0.5 && *sf < 1.5))
          return fail("the scale factor \"" + said + "\" is not one it can hold");
        if (scale && *scale != *sf)
          return fail("mixed units: this comment changes the scale factor of the one before");
        scale = *sf;
      }
      continue;
    }
    if (type == "UP" || type == "MP" || type == "CC" || type == "RE") {
      std::string name = text(0);
      if (name.empty()) name = text(1);
      if (name.empty()) return fail(type + " record without a point name");
      std::optional<double> a, b, z;
      if (!value(2, a)) return bad(east_first ? "easting" : "northing");
      if (!value(3, b)) return bad(east_first ? "northing" : "easting");
      if (!value(4, z)) return bad("elevation");
      if (!a || !b) return fail(type + " record without both coordinates");
      raw.known.push_back({name, east_first ? *b : *a, east_first ? *a : *b, z, rest(5), line_no});
      continue;
    }
    if (type == "ST") {
      Setup s;
      s.at = text(0).empty() ? text(1) : text(0);
      if (s.at.empty()) return fail("ST record without the station's point name");
      s.backsight = text(2).empty() ? text(3) : text(2);
      std::optional<double> hi, az, circle;
      if (!value(4, hi)) return bad("instrument height");
      if (!angle(5, az)) return bad("backsight azimuth");
      if (!angle(6, circle)) return bad("backsight circle");
      s.instrument_height = hi.value_or(0.0);
      s.backsight_azimuth = az;
      s.backsight_reading = circle;
      s.line = line_no;
      raw.setups.push_back(s);
      continue;
    }
    const bool face = type == "F1" || type == "F2";
    if (face || type == "SS" || type == "CP" || type == "SO") {
      if (raw.setups.empty()) return fail(type + " record before any ST record");
      Setup& s = raw.setups.back();
      // Where the target height, the distance and the angles stand: CP and SO hold a second
      // name after the point's.
      const std::size_t at = (type == "CP" || type == "SO") ? 2 : 1;
      Observation o;
      o.line = line_no;
      o.target = text(0);
      if (type == "CP" && o.target.empty()) o.target = text(1);
      // A face sight with no point names the backsight.
      if (o.target.empty() && face) o.target = s.backsight;
      if (o.target.empty() && !face) return fail(type + " record without the point it observes");
      o.backsight = o.target == s.backsight;
      if (face) o.face_right = type == "F2";
      std::optional<double> ht;
      if (!value(at, ht)) return bad("target height");
      if (ht) target_height = *ht;
      o.target_height = target_height;
      if (!value(at + 1, o.slope)) return bad("slope distance");
      if (o.slope && *o.slope < 0.0) return fail(type + " record with a negative distance");
      if (!angle(at + 2, o.direction)) return bad("horizontal angle");
      if (!o.direction) return fail(type + " record without a horizontal angle");
      std::optional<double> va;
      if (!angle(at + 3, va)) return bad("vertical angle");
      if (va) {
        verticals_read = true;
        // The reading as a zenith circle would give it: from the horizon, 90 less it.
        const double reading = from_horizon.value_or(false)
                                   ? std::fmod(std::fmod(90.0 - *va, 360.0) + 360.0, 360.0)
                                   : *va;
        (from_horizon.value_or(false) ? o.elevation_angle : o.zenith) = va;
        // Unless a comment says the zero, a reading near the vertical is no zenith to trust:
        // it is how an instrument counting from the horizon writes a level sight.
        const double off = std::fmod(reading, 180.0);
        if (!from_horizon && (off < 10.0 || off > 170.0))
          return fail(type + " record: the vertical angle " + text(at + 3) +
                      " is within 10 degrees of the vertical as a zenith angle, and no Zero VA "
                      "comment says the file counts from the zenith");
        // A face the vertical circle contradicts: the angles are not as read on that face.
        if (face && (reading > 180.0) != (type == "F2"))
          return fail(type + " record whose vertical angle " + text(at + 3) + " reads on face " +
                      (type == "F2" ? "1" : "2"));
      }
      if (type == "SS" || type == "CP") o.description = rest(at + 5);
      s.observations.push_back(o);
      continue;
    }
    ++skipped[type];
  }
  raw.unit = length_unit.value_or(SourceUnit::Unknown);
  raw.scale_factor = scale.value_or(1.0);
  if (!length_unit)
    raw.assumptions.push_back("no Dist Units comment: lengths taken as the job's unit");
  if (feet_taken_as_us) raw.assumptions.push_back("Dist Units Feet taken as US survey feet");
  raw.assumptions.push_back(
      std::string("angles read as ") + name_of(angle_unit.value_or(AngleUnit::Dms)) +
      (angle_unit ? "" : " (no Angle Units comment)") +
      "; horizontal angles as circle readings, zero at the backsight's own sights, else at the "
      "ST record's backsight circle");
  if (!scale) raw.assumptions.push_back("no scale factor in the file, 1 taken");
  raw.assumptions.push_back(
      from_horizon.value_or(false) ? "vertical angles from the horizon, as the Zero VA comment says"
      : from_horizon               ? "vertical angles as zenith angles, as the Zero VA comment says"
                                   : "no Zero VA comment: vertical angles taken as zenith "
                                     "angles (none within 10 degrees of the vertical)");
  for (const auto& [type, count] : skipped)
    raw.assumptions.push_back(std::to_string(count) + " " + type +
                              (count == 1 ? " record" : " records") + " not read");
  return out;
}

}  // namespace qv::convert::field
