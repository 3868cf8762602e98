// The fixed-width word format (.gsi). A line is a block of words; a GSI-8 word is 16 characters
// (word index 2 digits, 4 characters of information, the last of them the unit, the sign, 8
// characters of data, a blank), a GSI-16 word 24 (16 characters of data) and its line starts
// with "*". Word 11 names the point; 21 horizontal circle, 22 zenith, 31 slope and 32
// horizontal distance, 71 a remark, 81/82/83 a point's easting, northing and elevation, 84/85/86
// the station's, 87 the reflector and 88 the instrument height.
#include <cmath>
#include <map>

#include "convert/field_raw.hpp"
#include "convert/raw_text.hpp"

namespace qv::convert::field {
namespace {

struct Word {
  int index = 0;
  char index_info = '.', input_mode = '.';  // information positions 4 and 5
  char unit = '.';
  bool negative = false;
  std::string data;
};

bool digits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

std::string name_of(std::string data) {
  while (data.size() > 1 && data[0] == '0')
    data.erase(0, 1);
  while (!data.empty() && data.back() == ' ')
    data.pop_back();
  std::size_t i = 0;
  while (i < data.size() && data[i] == ' ')
    ++i;
  return data.substr(i);
}

// How near the vertical a word 22 may read as a zenith angle, degrees.
constexpr double kNearVertical = 10.0;

}  // namespace

RawRead read_gsi(const std::string& bytes, const std::string& file) {
  RawRead out;
  Raw& raw = out.raw;
  int line_no = 0;
  auto fail = [&](const std::string& why) {
    out.error = file + ": line " + std::to_string(line_no) + ": " + why;
    out.raw = Raw{};
    return out;
  };
  std::optional<char> angle_unit, length_unit;
  int angle_line = 0, length_line = 0;
  double reflector = 0.0;
  bool wide_seen = false, narrow_seen = false;

  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::string line = next_line(bytes, pos);
    ++line_no;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (line.empty()) continue;
    const bool wide = line[0] == '*';
    (wide ? wide_seen : narrow_seen) = true;
    const std::size_t width = wide ? 16 : 8, step = width + 8;
    std::size_t at = wide ? 1 : 0;
    std::vector<Word> words;
    while (at < line.size()) {
      const std::string w = line.substr(at, step - 1);
      if (w.size() != step - 1)
        return fail("a word of " + std::to_string(w.size()) + " characters; GSI-" +
                    std::to_string(width) + " words have " + std::to_string(step - 1));
      if (!digits(w.substr(0, 2)) || (w[6] != '+' && w[6] != '-'))
        return fail("\"" + w +
                    "\" is not a word (two digits of index, four of information, a sign, data)");
      Word word;
      word.index = std::stoi(w.substr(0, 2));
      word.index_info = w[3];
      word.input_mode = w[4];
      word.unit = w[5];
      word.negative = w[6] == '-';
      word.data = w.substr(7);
      words.push_back(word);
      at += step;
      if (at - 1 < line.size() && line[at - 1] != ' ')
        return fail("the words are not separated by a blank");
    }
    // The words by index; a number from the data and the unit its word states.
    std::map<int, Word> by;
    for (const Word& w : words)
      by[w.index] = w;
    auto has = [&](int i) { return by.count(i) != 0; };
    auto length = [&](int i, std::optional<double>& v) -> bool {
      v.reset();
      if (!has(i)) return true;
      const Word& w = by[i];
      if (!digits(w.data)) return false;
      double div = 0.0;
      switch (w.unit) {
        case '0':
        case '1':
          div = 1000.0;
          break;
        case '6':
        case '7':
          div = 10000.0;
          break;
        case '8':
          div = 100000.0;
          break;
        default:
          return false;
      }
      const char kind = (w.unit == '1' || w.unit == '7') ? 'f' : 'm';
      if (length_unit && *length_unit != kind) {
        out.error = "mixed";
        return false;
      }
      if (!length_unit) length_line = line_no;
      length_unit = kind;
      v = std::stod(w.data) / div * (w.negative ? -1.0 : 1.0);
      return true;
    };
    auto angle = [&](int i, std::optional<double>& v) -> bool {
      v.reset();
      if (!has(i)) return true;
      const Word& w = by[i];
      if (!digits(w.data)) return false;
      if (angle_unit && *angle_unit != w.unit) {
        out.error = "mixed";
        return false;
      }
      const double n = std::stod(w.data);
      double deg = 0.0;
      if (w.unit == '2') {
        deg = n / 100000.0 * 0.9;
      } else if (w.unit == '3') {
        deg = n / 100000.0;
      } else if (w.unit == '4') {
        // DDDMMSSs: tenths of a second last.
        const double tenths = std::fmod(n, 10.0), s = std::fmod(std::floor(n / 10.0), 100.0),
                     m = std::fmod(std::floor(n / 1000.0), 100.0), d = std::floor(n / 100000.0);
        if (m >= 60.0 || s >= 60.0) return false;
        deg = d + m / 60.0 + (s + tenths / 10.0) / 3600.0;
      } else {
        return false;
      }
      // A circle reading or a zenith lies within one turn.
      if (deg > 360.0) return false;
      if (!angle_unit) angle_line = line_no;
      angle_unit = w.unit;
      v = w.negative ? -deg : deg;
      return true;
    };
    auto bad = [&](int i) {
      if (out.error == "mixed") {
        const bool a = i == 21 || i == 22;
        return fail(std::string("mixed units: word ") + std::to_string(i) + " is in another " +
                    (a ? "angle" : "length") + " unit than line " +
                    std::to_string(a ? angle_line : length_line));
      }
      return fail("word " + std::to_string(i) + " (\"" + by[i].data + "\", unit " + by[i].unit +
                  ") is not a value it can read");
    };
    if (!has(11)) return fail("a block without its point number (word 11)");
    const std::string name = name_of(by[11].data);
    if (name.empty()) return fail("an empty point number");
    std::string remark;
    if (has(71)) remark = name_of(by[71].data);
    std::optional<double> v87, v88;
    if (!length(87, v87)) return bad(87);
    if (!length(88, v88)) return bad(88);
    if (v87) reflector = *v87;

    if (has(21)) {
      if (raw.setups.empty())
        return fail("an observation before any station block (words 84, 85, 86 or 88)");
      Setup& s = raw.setups.back();
      Observation o;
      o.line = line_no;
      o.target = name;
      o.description = remark;
      o.target_height = reflector;
      // An angle's information says how it was taken: the automatic index off (0) or on (1,
      // 3), and the value measured (0, 2, 3), keyed in (1) or computed (4). Any other says
      // something this reader does not know, so the angle is not taken on trust.
      for (int i : {21, 22}) {
        if (!has(i)) continue;
        const Word& w = by[i];
        if (std::string(".013").find(w.index_info) == std::string::npos ||
            std::string(".01234").find(w.input_mode) == std::string::npos)
          return fail("word " + std::to_string(i) + "'s information \"" + w.index_info +
                      w.input_mode +
                      "\" (positions 4 and 5) is none this reader knows: 0, 1 or 3, then 0 to 4");
      }
      if (!angle(21, o.direction)) return bad(21);
      if (!angle(22, o.zenith)) return bad(22);
      // Word 22 is what the instrument's vertical setting makes it; read as a zenith, a
      // reading near the vertical is an angle from the horizon far more likely than a sight
      // straight up or down, and its face could not be told either: refused, not guessed.
      if (o.zenith) {
        const double z = std::fmod(std::fabs(*o.zenith), 180.0);
        if (z < kNearVertical || z > 180.0 - kNearVertical)
          return fail("word 22 reads " + by[22].data + " (unit " + by[22].unit +
                      "), within 10 degrees of the vertical as a zenith angle: an instrument "
                      "set to vertical angles from the horizon records them so; set it to "
                      "zenith angles");
      }
      if (!length(31, o.slope)) return bad(31);
      if (!length(32, o.horizontal)) return bad(32);
      if ((o.slope && *o.slope < 0.0) || (o.horizontal && *o.horizontal < 0.0))
        return fail("a negative distance");
      // The first target a setup observes is its backsight.
      if (s.backsight.empty()) s.backsight = name;
      o.backsight = name == s.backsight;
      s.observations.push_back(o);
      continue;
    }
    std::optional<double> e, n, z;
    if (has(84) || has(85) || has(86) || has(88)) {
      if (!length(84, e)) return bad(84);
      if (!length(85, n)) return bad(85);
      if (!length(86, z)) return bad(86);
      if (e.has_value() != n.has_value()) return fail("a station block with one coordinate only");
      if (e) raw.known.push_back({name, *n, *e, z, remark, line_no});
      Setup s;
      s.at = name;
      s.instrument_height = v88.value_or(0.0);
      s.line = line_no;
      raw.setups.push_back(s);
      continue;
    }
    if (has(81) || has(82)) {
      if (!length(81, e)) return bad(81);
      if (!length(82, n)) return bad(82);
      if (!length(83, z)) return bad(83);
      if (!e || !n) return fail("a point block with one coordinate only");
      raw.known.push_back({name, *n, *e, z, remark, line_no});
      continue;
    }
    raw.assumptions.push_back("line " + std::to_string(line_no) +
                              ": a block without an observation or coordinates, not read");
  }
  raw.format = wide_seen && !narrow_seen   ? "GSI-16"
               : narrow_seen && !wide_seen ? "GSI-8"
                                           : "GSI-8 and GSI-16";
  if (length_unit) raw.unit = *length_unit == 'm' ? SourceUnit::Metre : SourceUnit::SurveyFoot;
  if (length_unit && *length_unit == 'f')
    raw.assumptions.push_back("lengths in feet, taken as US survey feet");
  if (angle_unit)
    raw.assumptions.push_back(std::string("angles in ") +
                              (*angle_unit == '2'   ? "gons"
                               : *angle_unit == '3' ? "decimal degrees"
                                                    : "degrees, minutes and seconds") +
                              " as the words state");
  raw.assumptions.push_back(
      "word 22 read as a zenith angle (one within 10 degrees of the vertical refused), the face "
      "by it; the first target of each station is its backsight; no scale factor in the file, "
      "1 taken");
  return out;
}

std::string raw_kind(const std::string& bytes) {
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::string line = next_line(bytes, pos);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
      line.pop_back();
    if (line.empty() || line.rfind("--", 0) == 0) continue;
    if (line.size() >= 4 && digits(line.substr(0, 2)) && line[2] >= 'A' && line[2] <= 'Z')
      return "SDR";
    const std::string w = line[0] == '*' ? line.substr(1) : line;
    if (w.size() >= 15 && digits(w.substr(0, 2)) && (w[6] == '+' || w[6] == '-')) return "GSI";
    for (const char* r : {"CO,", "ST,", "F1,", "F2,", "UP,", "MP,", "CC,", "RE,", "CP,", "SO,"})
      if (line.rfind(r, 0) == 0) return "RAW";
    static const char* const kRecords[] = {"JB,", "MO,", "OC,", "BK,", "LS,", "SP,",
                                           "SS,", "BD,", "BR,", "FD,", "FR,", "TR,"};
    for (const char* r : kRecords)
      if (line.rfind(r, 0) == 0) return "RW5";
    return "";
  }
  return "";
}

}  // namespace qv::convert::field
