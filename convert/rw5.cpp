// The comma-separated raw file of field software (.rw5). Each line is a record: a two-letter
// type, then fields of a two-character code and its value ("OP1", "N 5000.0", "AR90.3015"); a
// field "--" holds a note, the rest of the line. Angles are D.MMSS, or gons when the mode record
// says so; lengths in the unit the mode record names.
#include <cmath>
#include <cstdlib>
#include <map>

#include "convert/field_raw.hpp"
#include "convert/raw_text.hpp"
#include "core/angles.hpp"

namespace qv::convert::field {
namespace {

struct Record {
  std::string type;
  std::map<std::string, std::string> fields;  // by code; the note under "--"
};

// One record, or nullopt when the line is not one.
std::optional<Record> split_record(const std::string& line) {
  if (line.size() < 2 || line[0] < 'A' || line[0] > 'Z' || line[1] < 'A' || line[1] > 'Z')
    return std::nullopt;
  if (line.size() > 2 && line[2] != ',') return std::nullopt;
  Record r;
  r.type = line.substr(0, 2);
  std::size_t at = 3;
  while (at <= line.size() && line.size() > 2) {
    const std::size_t comma = line.find(',', at);
    std::string field =
        line.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    if (field.rfind("--", 0) == 0) {
      r.fields["--"] = trim(line.substr(at + 2));
      break;
    }
    field = trim(field);
    if (!field.empty()) {
      if (field.size() < 2) return std::nullopt;
      r.fields[field.substr(0, 2)] = field.substr(2);
    }
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return r;
}

}  // namespace

RawRead read_rw5(const std::string& bytes, const std::string& file) {
  RawRead out;
  Raw& raw = out.raw;
  raw.format = "RW5";
  int line_no = 0;
  auto fail = [&](const std::string& why) {
    out.error = file + ": line " + std::to_string(line_no) + ": " + why;
    out.raw = Raw{};
    return out;
  };
  bool mode_seen = false, gons = false;
  SourceUnit unit = SourceUnit::Unknown;
  double rod = 0.0;
  double pending_hi = 0.0;  // an LS record's HI before the first OC
  std::map<std::string, int> skipped;

  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::string line = next_line(bytes, pos);
    ++line_no;
    line = trim(line);
    if (line.empty() || line.rfind("--", 0) == 0) continue;
    const std::optional<Record> rec = split_record(line);
    if (!rec) return fail("not a record (a type of two letters and its fields)");
    const Record& r = *rec;
    auto has = [&](const char* code) { return r.fields.count(code) != 0; };
    auto field = [&](const char* code) {
      auto it = r.fields.find(code);
      return it == r.fields.end() ? std::string() : trim(it->second);
    };
    auto value = [&](const char* code, std::optional<double>& v) {
      v.reset();
      if (!has(code)) return true;
      v = number(field(code));
      return v.has_value();
    };
    auto angle = [&](const char* code, std::optional<double>& v) {
      if (!value(code, v)) return false;
      if (!v) return true;
      // An angle lies within one turn either way.
      if (std::fabs(*v) > (gons ? 400.0 : 360.0)) return false;
      if (gons) {
        *v *= 0.9;
        return true;
      }
      // D.MMSS: minutes and seconds below 60.
      const std::optional<double> degrees = packed_degrees(*v);
      if (!degrees) return false;
      *v = *degrees;
      return true;
    };
    auto bad = [&](const char* code) {
      return fail(r.type + " record: the " + code + " field is not a number it can hold");
    };

    if (r.type == "JB") continue;
    if (r.type == "MO") {
      SourceUnit u = SourceUnit::Unknown;
      const std::string un = field("UN");
      if (un == "0")
        u = SourceUnit::InternationalFoot;
      else if (un == "1")
        u = SourceUnit::Metre;
      else if (un == "2")
        u = SourceUnit::SurveyFoot;
      else if (!un.empty())
        return fail("MO record: distance unit UN" + un +
                    " is none of 0 (feet), 1 (metres), 2 (US feet)");
      const std::string au = field("AU");
      if (!au.empty() && au != "0" && au != "1")
        return fail("MO record: angle unit AU" + au + " is neither 0 (degrees) nor 1 (gons)");
      const bool g = au == "1";
      // Settings the reduction does not apply would give wrong points without a word.
      for (const char* code : {"AD", "EC", "EO"}) {
        std::optional<double> setting;
        if (!value(code, setting)) return bad(code);
        if (setting && *setting != 0.0)
          return fail(std::string("MO record: ") + code + field(code) +
                      " is not read (only 0: north azimuths, no curvature correction, no EDM "
                      "offset)");
      }
      std::optional<double> sf;
      if (!value("SF", sf) || (sf && !(*sf > 0.5 && *sf < 1.5))) return bad("SF");
      if (mode_seen && (u != unit || g != gons))
        return fail("mixed units: this MO record changes the units of the one before");
      if (mode_seen && sf && *sf != raw.scale_factor)
        return fail("mixed units: this MO record changes the scale factor of the one before");
      mode_seen = true;
      unit = u;
      gons = g;
      if (sf) raw.scale_factor = *sf;
      if (un.empty())
        raw.assumptions.push_back("line " + std::to_string(line_no) +
                                  ": the MO record names no distance unit");
      continue;
    }
    if (r.type == "SP" || r.type == "OC") {
      const std::string name = field(r.type == "SP" ? "PN" : "OP");
      if (name.empty()) return fail(r.type + " record without a point name");
      std::optional<double> n, e, z;
      if (!value("N ", n)) return bad("N");
      if (!value("E ", e)) return bad("E");
      if (!value("EL", z)) return bad("EL");
      if (n.has_value() != e.has_value()) return fail(r.type + " record with only one coordinate");
      if (r.type == "SP" && !n) return fail("SP record without coordinates");
      if (n) raw.known.push_back({name, *n, *e, z, field("--"), line_no});
      if (r.type == "OC") {
        Setup s;
        s.at = name;
        s.line = line_no;
        s.instrument_height = pending_hi;
        pending_hi = 0.0;
        raw.setups.push_back(s);
      }
      continue;
    }
    if (r.type == "BK") {
      if (raw.setups.empty()) return fail("BK record before any OC record");
      Setup& s = raw.setups.back();
      if (has("OP") && field("OP") != s.at)
        return fail("BK record at " + field("OP") + ", but the instrument is at " + s.at);
      s.backsight = field("BP");
      std::optional<double> bs, bc;
      if (!angle("BS", bs)) return bad("BS");
      if (!angle("BC", bc)) return bad("BC");
      if (bc && *bc != 0.0)
        return fail("BK record: a backsight circle BC" + field("BC") +
                    " is not read (only 0: angles turned from the backsight)");
      s.backsight_azimuth = bs;
      s.backsight_reading = bc;
      continue;
    }
    if (r.type == "LS") {
      std::optional<double> hi, hr;
      if (!value("HI", hi)) return bad("HI");
      if (!value("HR", hr)) return bad("HR");
      if (hi) {
        if (raw.setups.empty())
          pending_hi = *hi;
        else
          raw.setups.back().instrument_height = *hi;
      }
      if (hr) rod = *hr;
      continue;
    }
    const bool shot = r.type == "SS" || r.type == "TR";
    const bool sight = r.type == "BD" || r.type == "BR" || r.type == "FD" || r.type == "FR";
    if (shot || sight) {
      if (raw.setups.empty()) return fail(r.type + " record before any OC record");
      Setup& s = raw.setups.back();
      if (has("OP") && field("OP") != s.at)
        return fail(r.type + " record from " + field("OP") + ", but the instrument is at " + s.at);
      Observation o;
      o.line = line_no;
      o.backsight = r.type[0] == 'B';
      o.target = field(o.backsight ? "BP" : "FP");
      if (o.target.empty() && o.backsight) o.target = s.backsight;
      if (o.target.empty()) return fail(r.type + " record without the point it observes");
      if (sight) o.face_right = r.type[1] == 'R';
      std::optional<double> ar, az, dr, dl;
      if (!angle("AR", ar)) return bad("AR");
      if (!angle("AZ", az)) return bad("AZ");
      if (!angle("DR", dr)) return bad("DR");
      if (!angle("DL", dl)) return bad("DL");
      const double zero = s.backsight_reading.value_or(0.0);
      if (ar)
        o.direction = *ar;
      else if (dr)
        o.direction = zero + 180.0 + *dr;
      else if (dl)
        o.direction = zero + 180.0 - *dl;
      o.azimuth = az;
      if (!o.direction && !o.azimuth)
        return fail(r.type + " record without a horizontal angle (AR, AZ, DR or DL)");
      if (!angle("ZE", o.zenith)) return bad("ZE");
      if (!value("SD", o.slope)) return bad("SD");
      if (!value("HD", o.horizontal)) return bad("HD");
      if ((o.slope && *o.slope < 0.0) || (o.horizontal && *o.horizontal < 0.0))
        return fail(r.type + " record with a negative distance");
      o.target_height = rod;
      o.description = field("--");
      s.observations.push_back(o);
      continue;
    }
    ++skipped[r.type];
  }
  if (!mode_seen)
    raw.assumptions.push_back(
        "no MO record: angles taken as degrees (D.MMSS), lengths as the job's unit, scale factor "
        "1");
  raw.unit = unit;
  raw.assumptions.push_back(
      std::string("angles read as ") + (gons ? "gons" : "degrees, D.MMSS") +
      "; AR fields as horizontal circle readings, zero at the backsight's BC");
  for (const auto& [type, count] : skipped)
    raw.assumptions.push_back(std::to_string(count) + " " + type +
                              (count == 1 ? " record" : " records") + " not read");
  return out;
}

}  // namespace qv::convert::field
