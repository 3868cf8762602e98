// The fixed-column records of a data collector (.sdr). A line is a record: its type in columns
// 1-2, how it was made in 3-4 (KI keyed in, MC measured, F1 and F2 the faces, ...), then its
// fields in fixed columns from column 5. The 00 header says the layout and the units: its
// version in 5-20 ("SDR2..." has point names of 4 characters and values of 10, anything else
// the SDR33 layout of 16 and 16), the angle unit in column 41 (1 degrees, 2 gons, 4 mils), the
// distance unit in 42 (1 metres, 2 feet) and the coordinate order in 45 (1 NEZ, 2 ENZ). The 01
// instrument record's column 51 says where vertical angles count from (1 the zenith, 2 the
// horizon). Then, field by field:
//   02 station: point, northing, easting, elevation, instrument height, description
//   03 target: target height
//   06 scale factor
//   07 backsight: station, backsight point, its azimuth, the circle reading on it
//   08 coordinates: point, northing, easting, elevation, description
//   09 observation: station, point, slope distance, vertical angle, horizontal circle, description
//   10 job: its name
//   13 note: text; one right after a 02, 08 or 09 record continues that point's description
#include <cmath>
#include <cstdlib>
#include <map>

#include "convert/field_raw.hpp"
#include "convert/raw_text.hpp"
#include "core/angles.hpp"

namespace qv::convert::field {
namespace {

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}
bool is_upper(char c) {
  return c >= 'A' && c <= 'Z';
}

// A record's first four columns: two digits of type, a letter and a letter or digit.
bool record_head(const std::string& line) {
  return line.size() >= 4 && is_digit(line[0]) && is_digit(line[1]) && is_upper(line[2]) &&
         (is_upper(line[3]) || is_digit(line[3]));
}

// A point's name; one of digits only loses its leading zeros, as the collector pads them.
std::string point_name(const std::string& field) {
  std::string s = trim(field);
  bool all_digits = !s.empty();
  for (char c : s)
    all_digits = all_digits && is_digit(c);
  if (all_digits)
    while (s.size() > 1 && s[0] == '0')
      s.erase(0, 1);
  return s;
}

struct Layout {
  std::size_t name = 16, value = 16;
};
constexpr std::size_t kDescription = 16;

// The fields of one record, cut in order from column 5.
class Columns {
 public:
  Columns(const std::string& line, const Layout& layout) : line_(line), layout_(layout) {}
  std::string name() { return take(layout_.name); }
  std::string value() { return take(layout_.value); }
  std::string description() { return trim(take(kDescription)); }

 private:
  std::string take(std::size_t width) {
    std::string s = at_ < line_.size() ? line_.substr(at_, width) : std::string();
    at_ += width;
    return s;
  }
  const std::string& line_;
  Layout layout_;
  std::size_t at_ = 4;
};

}  // namespace

RawRead read_sdr(const std::string& bytes, const std::string& file) {
  RawRead out;
  Raw& raw = out.raw;
  int line_no = 0;
  auto fail = [&](const std::string& why) {
    out.error = file + ": line " + std::to_string(line_no) + ": " + why;
    out.raw = Raw{};
    return out;
  };

  // What the header and the instrument record set, and whether a record was read under them.
  bool header_seen = false, values_read = false, sdr2x = false, enz = false;
  char angle_unit = '1', distance_unit = ' ';
  bool instrument_seen = false, horizon = false;
  bool scale_seen = false;
  double target_height = 0.0;
  std::map<std::string, int> skipped;
  // Where a note right after a record goes: that record's description.
  std::size_t remark_known = 0, remark_setup = 0, remark_obs = 0;
  enum class After { Nothing, Known, Observation } after = After::Nothing;

  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::string line = next_line(bytes, pos);
    ++line_no;
    // A download from a DOS program may end in its end-of-file mark, Ctrl-Z.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\x1a'))
      line.pop_back();
    if (line.empty()) continue;
    if (!record_head(line))
      return fail("not a record (two digits of type, then two letters or a letter and a digit)");
    const std::string type = line.substr(0, 2), how = line.substr(2, 2);
    const Layout layout = sdr2x ? Layout{4, 10} : Layout{16, 16};
    Columns cols(line, layout);

    auto number = [&](const std::string& field, std::optional<double>& v) {
      v.reset();
      const std::string t = trim(field);
      if (t.empty()) return true;
      char* end = nullptr;
      const double x = std::strtod(t.c_str(), &end);
      if (*end != '\0' || !std::isfinite(x) || std::fabs(x) >= 1e12) return false;
      v = x;
      return true;
    };
    // An angle in the header's unit, in degrees; within one turn either way.
    auto angle = [&](const std::string& field, std::optional<double>& v) {
      if (!number(field, v)) return false;
      if (!v) return true;
      const double a = std::fabs(*v);
      if (angle_unit == '2') {
        if (a > 400.0) return false;
        *v *= 0.9;
      } else if (angle_unit == '4') {
        if (a > 6400.0) return false;
        *v *= 360.0 / 6400.0;
      } else {
        if (a > 360.0) return false;
        // D.MMSS: minutes and seconds below 60.
        const std::optional<double> degrees = packed_degrees(*v);
        if (!degrees) return false;
        *v = *degrees;
      }
      return true;
    };
    auto bad = [&](const char* what) {
      return fail(type + " record: the " + what + " is not a number it can hold");
    };
    // Northing and easting in the header's order.
    auto coordinates = [&](std::optional<double>& n, std::optional<double>& e,
                           std::optional<double>& z) -> const char* {
      std::optional<double> first, second;
      if (!number(cols.value(), first)) return enz ? "easting" : "northing";
      if (!number(cols.value(), second)) return enz ? "northing" : "easting";
      if (!number(cols.value(), z)) return "elevation";
      n = enz ? second : first;
      e = enz ? first : second;
      return nullptr;
    };
    const After was = after;
    after = After::Nothing;

    if (type == "00") {
      const std::string version = trim(line.substr(4, 16));
      const bool layout_2x = version.rfind("SDR2", 0) == 0;
      const char ang = line.size() > 40 ? line[40] : ' ';
      const char dist = line.size() > 41 ? line[41] : ' ';
      const char order = line.size() > 44 ? line[44] : ' ';
      if (ang != '1' && ang != '2' && ang != '4' && ang != ' ')
        return fail(std::string("00 record: angle unit ") + ang +
                    " (column 41) is none of 1 (degrees), 2 (gons), 4 (mils)");
      if (dist != '1' && dist != '2' && dist != ' ')
        return fail(std::string("00 record: distance unit ") + dist +
                    " (column 42) is neither 1 (metres) nor 2 (feet)");
      if (order != '1' && order != '2' && order != ' ')
        return fail(std::string("00 record: coordinate order ") + order +
                    " (column 45) is neither 1 (NEZ) nor 2 (ENZ)");
      const char new_angle = ang == ' ' ? '1' : ang;
      const bool new_enz = order == '2';
      if ((header_seen || values_read) &&
          (new_angle != angle_unit || dist != distance_unit || new_enz != enz))
        return fail("mixed units: this 00 record changes the units of the records before it");
      if ((header_seen || values_read) && layout_2x != sdr2x)
        return fail("mixed layouts: this 00 record changes the columns of the records before it");
      if (!header_seen) {
        raw.assumptions.push_back(
            "line " + std::to_string(line_no) + ": " +
            (layout_2x ? "SDR2x columns (point names of 4 characters, values of 10)"
                       : "SDR33 columns (point names and values of 16 characters)") +
            (layout_2x || version.rfind("SDR33", 0) == 0 ? "" : ", the header naming " + version));
        if (ang == ' ') raw.assumptions.push_back("the 00 record names no angle unit: degrees");
        if (dist == ' ')
          raw.assumptions.push_back("the 00 record names no distance unit: the job's unit");
      }
      header_seen = true;
      sdr2x = layout_2x;
      angle_unit = new_angle;
      distance_unit = dist;
      enz = new_enz;
      continue;
    }
    if (type == "01") {
      const char zero = line.size() > 50 ? line[50] : ' ';
      if (zero != '1' && zero != '2' && zero != ' ')
        return fail(std::string("01 record: the vertical angle's zero ") + zero +
                    " (column 51) is neither 1 (zenith) nor 2 (horizon)");
      const bool h = zero == '2';
      if (instrument_seen && h != horizon)
        return fail("mixed units: this 01 record counts vertical angles from the " +
                    std::string(h ? "horizon" : "zenith") + ", the one before from the " +
                    (horizon ? "horizon" : "zenith"));
      instrument_seen = true;
      horizon = h;
      continue;
    }
    if (type == "10") {
      const std::string job = trim(cols.name());
      raw.assumptions.push_back("line " + std::to_string(line_no) + ": job " +
                                (job.empty() ? std::string("without a name") : job));
      continue;
    }
    if (type == "13") {
      const std::string text = trim(line.substr(4));
      // A time stamp is no part of a point's description.
      if (how != "TS" && !text.empty() && was != After::Nothing) {
        std::string& d = was == After::Known
                             ? raw.known[remark_known].description
                             : raw.setups[remark_setup].observations[remark_obs].description;
        d += (d.empty() ? "" : " ") + text;
        after = was;
      } else if (!text.empty()) {
        raw.assumptions.push_back("line " + std::to_string(line_no) + ": note " + how + " " + text);
      }
      continue;
    }
    values_read = true;
    if (type == "03") {
      std::optional<double> ht;
      if (!number(cols.value(), ht)) return bad("target height");
      target_height = ht.value_or(0.0);
      continue;
    }
    if (type == "06") {
      std::optional<double> sf;
      if (!number(cols.value(), sf) || !sf || !(*sf > 0.5 && *sf < 1.5)) return bad("scale factor");
      if (scale_seen && *sf != raw.scale_factor)
        return fail("mixed units: this 06 record changes the scale factor of the one before");
      scale_seen = true;
      raw.scale_factor = *sf;
      continue;
    }
    if (type == "02" || type == "08") {
      const std::string name = point_name(cols.name());
      if (name.empty()) return fail(type + " record without a point name");
      std::optional<double> n, e, z;
      if (const char* which = coordinates(n, e, z)) return bad(which);
      std::optional<double> hi;
      if (type == "02" && !number(cols.value(), hi)) return bad("instrument height");
      const std::string description = cols.description();
      if (n.has_value() != e.has_value()) return fail(type + " record with only one coordinate");
      if (type == "08" && !n) return fail("08 record without coordinates");
      if (n) {
        raw.known.push_back({name, *n, *e, z, description, line_no});
        remark_known = raw.known.size() - 1;
        after = After::Known;
      }
      if (type == "02") {
        Setup s;
        s.at = name;
        s.instrument_height = hi.value_or(0.0);
        s.line = line_no;
        raw.setups.push_back(s);
      }
      continue;
    }
    if (type == "07") {
      if (raw.setups.empty()) return fail("07 record before any 02 station record");
      Setup& s = raw.setups.back();
      const std::string at = point_name(cols.name());
      if (!at.empty() && at != s.at)
        return fail("07 record at " + at + ", but the instrument is at " + s.at);
      s.backsight = point_name(cols.name());
      std::optional<double> az, hz;
      if (!angle(cols.value(), az)) return bad("backsight azimuth");
      if (!angle(cols.value(), hz)) return bad("horizontal circle reading");
      s.backsight_azimuth = az;
      s.backsight_reading = hz;
      continue;
    }
    if (type == "09") {
      if (raw.setups.empty()) return fail("09 record before any 02 station record");
      Setup& s = raw.setups.back();
      const std::string at = point_name(cols.name());
      if (!at.empty() && at != s.at)
        return fail("09 record from " + at + ", but the instrument is at " + s.at);
      Observation o;
      o.line = line_no;
      o.target = point_name(cols.name());
      if (o.target.empty()) return fail("09 record without the point it observes");
      std::optional<double> sd, va;
      if (!number(cols.value(), sd)) return bad("slope distance");
      const std::string va_text = cols.value();
      if (!angle(va_text, va)) return bad("vertical angle");
      if (!angle(cols.value(), o.direction)) return bad("horizontal angle");
      if (!o.direction) return fail("09 record without a horizontal angle");
      if (sd && *sd < 0.0) return fail("09 record with a negative distance");
      // An angle-only sight records its distance as 0.
      if (sd && *sd > 0.0) o.slope = sd;
      if (va) (horizon ? o.elevation_angle : o.zenith) = va;
      // Only the instrument record says where vertical angles count from; without one, a
      // zenith near the vertical is far more likely a level sight counted from the horizon.
      if (va && !instrument_seen) {
        const double z = std::fmod(std::fabs(*va), 180.0);
        if (z < 10.0 || z > 170.0)
          return fail("09 record: the vertical angle " + trim(va_text) +
                      " is within 10 degrees of the vertical as a zenith angle, and no 01 "
                      "instrument record says they count from the horizon (column 51: 2)");
      }
      if (how == "F1" || how == "F2") o.face_right = how == "F2";
      o.target_height = target_height;
      o.description = cols.description();
      o.backsight = !s.backsight.empty() && o.target == s.backsight;
      s.observations.push_back(o);
      remark_setup = raw.setups.size() - 1;
      remark_obs = s.observations.size() - 1;
      after = After::Observation;
      continue;
    }
    ++skipped[type];
  }

  raw.format = sdr2x ? "SDR2x" : "SDR33";
  if (!header_seen)
    raw.assumptions.push_back(
        "no 00 header record: SDR33 columns, angles in degrees (D.MMSS), lengths in the job's "
        "unit");
  raw.unit = distance_unit == '1'   ? SourceUnit::Metre
             : distance_unit == '2' ? SourceUnit::SurveyFoot
                                    : SourceUnit::Unknown;
  if (distance_unit == '2') raw.assumptions.push_back("lengths in feet, taken as US survey feet");
  raw.assumptions.push_back(std::string("angles read as ") +
                            (angle_unit == '2'   ? "gons"
                             : angle_unit == '4' ? "mils (6400 to the turn)"
                                                 : "degrees, D.MMSS") +
                            "; 09 horizontal angles as circle readings, zero at the backsight");
  raw.assumptions.push_back(std::string("09 vertical angles read as ") +
                            (horizon           ? "angles from the horizon, as the 01 record says"
                             : instrument_seen ? "zenith angles, as the 01 record says"
                                               : "zenith angles (no 01 record says otherwise)"));
  if (!scale_seen) raw.assumptions.push_back("no 06 record: scale factor 1");
  for (const auto& [type, count] : skipped)
    raw.assumptions.push_back(std::to_string(count) + " record" + (count == 1 ? "" : "s") +
                              " of type " + type + " not read");
  return out;
}

}  // namespace qv::convert::field
