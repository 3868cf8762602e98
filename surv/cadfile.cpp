#include "surv/cadfile.hpp"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/drawing.hpp"
#include "core/numfmt.hpp"
#include "core/screen.hpp"

namespace qv::surv {

using core::Job;
using core::Template;

namespace {

constexpr std::string_view kEol = "\r\n";

// Files widen a field rather than print the overflow form, so every value reads back.
std::string fmt(const Template& t, double v) {
  return t.widen(v);
}

// A description is one line of text in both files; a control code from a damaged coordinate
// file would split the line, so it goes out as a blank.
std::string one_line(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return s;
}

// ---- Generic CADD batch file ----

const Template kCadd("#######.###");
const Template kCadd2("#######.##");
const Template kCaddElevation("####.##");

class Batch {
 public:
  void line(std::string_view text) {
    out_ += text;
    out_ += kEol;
  }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

std::string xy(double e, double n) {
  return fmt(kCadd, e) + "'," + fmt(kCadd, n) + "'";
}
std::string xy2(double e, double n) {
  return fmt(kCadd2, e) + "'," + fmt(kCadd2, n) + "'";
}

// ---- DXF ----

const Template kDxfPoint("#######.########");
const Template kDxfNumber("#######.#####");
const Template kDxfText("#####.##");
const Template kDxfElevation("####.##");

// Free-form reals as the free numeric form writes them, but with the exponent letter E: CAD
// readers take "8.333333333333333E-02" and refuse the "D" of a double-precision exponent.
std::string dxf_real(double v) {
  std::string s = core::free_real(v);
  for (char& c : s)
    if (c == 'D') c = 'E';
  return s;
}

// A layer name is a word and the tag. The tag is typed (or the file name); a character a DXF
// reader refuses in a layer name is written as "_".
std::string layer_name(std::string_view word, std::string_view tag) {
  std::string s = std::string(word) + std::string(tag);
  for (char& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 32 || u >= 127 ||
        std::string_view("<>/\\\":;?*|=`,").find(c) != std::string_view::npos)
      c = '_';
  }
  return s;
}

// The line of a group code, " 10 " and the line end, made once for the codes below 100.
struct GroupCodes {
  std::array<std::array<char, 8>, 100> text{};
  std::array<std::uint8_t, 100> size{};
  constexpr GroupCodes() {
    for (int code = 0; code < 100; ++code) {
      auto& t = text[static_cast<std::size_t>(code)];
      std::size_t n = 0;
      t[n++] = ' ';
      if (code >= 10) t[n++] = static_cast<char>('0' + code / 10);
      t[n++] = static_cast<char>('0' + code % 10);
      t[n++] = ' ';
      t[n++] = '\r';
      t[n++] = '\n';
      size[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(n);
    }
  }
};
constexpr GroupCodes kGroupCodes;

class Dxf {
 public:
  explicit Dxf(std::size_t size) { out_.reserve(size); }
  void group(int code, std::string_view value) {
    code_line(code);
    out_ += value;
    out_ += kEol;
  }
  // A group whose value is a number in a template, made in place.
  void group(int code, const Template& t, double value) {
    code_line(code);
    t.append_widened(out_, value);
    out_ += kEol;
  }
  void integer_group(int code, int value) {
    code_line(code);
    core::append_integer_text(out_, value);
    out_ += kEol;
  }
  // A group whose value is a description: one line, control codes as blanks. A letter beyond
  // ASCII (CP437 in the job) goes out as the \U+XXXX escape DXF readers decode, since a reader
  // takes the bytes in a code page of its own; ASCII keeps its bytes.
  void text_group(int code, std::string_view text) {
    code_line(code);
    for (const char c : text) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 32 || u == 127) {
        out_ += ' ';
      } else if (u < 128) {
        out_ += c;
      } else {
        char escape[12];
        std::snprintf(escape, sizeof escape, "\\U+%04X",
                      static_cast<unsigned>(core::cp437_to_unicode(u)));
        out_ += escape;
      }
    }
    out_ += kEol;
  }
  void entity(std::string_view type, std::string_view layer) {
    group(0, type);
    group(8, layer);
  }
  // Groups that stand the same in every entity of a kind (its type, its layer, the text
  // height), written once and appended whole.
  void raw(std::string_view groups) { out_ += groups; }
  std::string take() { return std::move(out_); }

 private:
  void code_line(int code) {
    if (code >= 0 && code < 100) {
      const auto i = static_cast<std::size_t>(code);
      out_.append(kGroupCodes.text[i].data(), kGroupCodes.size[i]);
      return;
    }
    core::append_integer_text(out_, code);
    out_ += kEol;
  }
  std::string out_;
};

// The groups an entity of a kind begins with, for Dxf::raw().
std::string entity_groups(std::string_view type, std::string_view layer,
                          std::string_view height = {}) {
  Dxf d(64);
  d.entity(type, layer);
  if (!height.empty()) d.group(40, height);
  return d.take();
}

// ---- Reading placements ----

std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

bool starts_with(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// The number held by the 11 characters that begin 7 before the decimal point at `dot`: leading
// blanks, a sign, digits with the point; after it only the apostrophe, commas, a semicolon or
// blanks. Anything else (a window that reaches into a neighbouring field, text) is no number.
std::optional<double> window_number(std::string_view line, std::size_t dot) {
  if (dot == std::string_view::npos || dot < 7) return std::nullopt;
  std::string_view w = line.substr(dot - 7, 11);
  std::size_t i = 0;
  while (i < w.size() && w[i] == ' ')
    ++i;
  const std::size_t start = i;
  if (i < w.size() && (w[i] == '-' || w[i] == '+')) ++i;
  int digits = 0;
  bool point = false;
  for (; i < w.size(); ++i) {
    const char c = w[i];
    if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      ++digits;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  for (std::size_t j = i; j < w.size(); ++j)
    if (w[j] != '\'' && w[j] != ',' && w[j] != ';' && w[j] != ' ') return std::nullopt;
  const std::string number(w.substr(start, i - start));
  const double v = std::strtod(number.c_str(), nullptr);
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

struct Position {
  double x = 0.0;
  double y = 0.0;
};

std::optional<Position> placement_position(std::string_view line) {
  const std::size_t first = line.find('.');
  const std::size_t second = line.size() >= 20 ? line.find('.', 19) : std::string_view::npos;
  const auto x = window_number(line, first);
  const auto y = window_number(line, second);
  if (!x || !y) return std::nullopt;
  return Position{*x, *y};
}

}  // namespace

bool elevation_case(const Job& job) {
  for (int p = 1; p <= job.maxpt; ++p)
    if (job.elevation[p] != 0.0f) return true;
  return false;
}

std::string gcad_text(const Job& job, std::string_view size_text) {
  const bool high = elevation_case(job);
  const auto layer = [high](int n) { return "YC," + std::to_string(high ? n + 10 : n) + ";"; };
  const double size = std::strtod(std::string(size_text).c_str(), nullptr);
  const std::vector<core::Segment> segments = core::line_segments(job);
  const std::vector<core::CurveRecord> curves = core::curve_records(job);

  Batch b;
  b.line("TZ," + std::string(size_text) + ";");
  b.line("RB;");
  b.line(layer(0));
  for (int p = 1; p <= job.maxpt; ++p)
    if (job.stored(p)) b.line("PO," + xy(job.easting[p], job.northing[p]) + ";");
  b.line("ZA;");
  b.line("PU;");
  b.line(layer(1));
  // The number turned into text: a leading blank and no trailing one.
  for (int p = 1; p <= job.maxpt; ++p)
    if (job.stored(p))
      b.line("TP," + xy(job.easting[p], job.northing[p]) + "," + core::number_text(p) + "#;");
  b.line("RB;");
  b.line(layer(2));
  for (const core::Segment& s : segments) {
    b.line(xy(job.easting[s.a], job.northing[s.a]) + ";");
    b.line(xy(job.easting[s.b], job.northing[s.b]) + ";");
    b.line("PU;");
  }
  b.line("RB;");
  for (const core::CurveRecord& c : curves) {
    const double me = (job.easting[c.pc] + job.easting[c.ec]) / 2;
    const double mn = (job.northing[c.pc] + job.northing[c.ec]) / 2;
    b.line("A4," + xy(job.easting[c.rp], job.northing[c.rp]) + "," +
           xy(job.easting[c.pc], job.northing[c.pc]) + ";");
    b.line(xy(me, mn) + "," + xy(job.easting[c.ec], job.northing[c.ec]) + ";");
  }
  if (high) {
    b.line("YC,13;");
    for (int p = 1; p <= job.maxpt; ++p) {
      if (job.elevation[p] == 0.0f) continue;
      const double x = job.easting[p] - size * 7 / 12 - size / 12;
      b.line("TP," + xy2(x, job.northing[p]) + "," + fmt(kCaddElevation, job.elevation[p]) + "#;");
    }
    if (job.tic_count > 0) {
      b.line("YC,15;");
      const int count = std::min(job.tic_count, static_cast<int>(job.tic_northing.size()));
      for (int i = 0; i < count; ++i)
        b.line("TP," + xy2(job.tic_easting[i], job.tic_northing[i]) + ",`#;");
    }
  }
  b.line(layer(4));
  for (int p = 1; p <= job.maxpt; ++p) {
    if (job.description[p].empty()) continue;
    const std::string desc = one_line(job.description[p]);
    const double x = job.easting[p] - (static_cast<double>(desc.size()) * size / 12) * 0.5;
    const double y = job.northing[p] - size / 6;
    b.line("TP," + xy2(x, y) + "," + desc + "#;");
  }
  b.line(layer(0));
  b.line("PU;");
  return b.take();
}

namespace {

// The four point layers: points, their numbers, elevations and descriptions.
void dxf_points(Dxf& d, const Job& job, const DxfOptions& o) {
  const std::string& tag = o.tag;
  const bool metres = o.unit == core::Unit::Metre;
  // The offsets below are in twelfths of a drawing unit (inches of a foot) per unit of size.
  const double size = metres ? o.size * 12 / 1000 : o.size;
  const std::string height = dxf_real(metres ? o.size / 1000 : o.size / 12);
  const std::string points = entity_groups("POINT", layer_name("PTS", tag));
  const std::string numbers = entity_groups("TEXT", layer_name("PTNO", tag), height);
  const std::string elevations = entity_groups("TEXT", layer_name("ELEV", tag), height);
  const std::string descriptions = entity_groups("TEXT", layer_name("DESC", tag), height);
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    d.raw(points);
    d.group(10, kDxfPoint, job.easting[p]);
    d.group(20, kDxfPoint, job.northing[p]);
  }
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    d.raw(numbers);
    d.group(10, kDxfNumber, job.easting[p]);
    d.group(20, kDxfNumber, job.northing[p]);
    d.integer_group(1, p);
  }
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.exists(p) || job.elevation[p] == 0.0f) continue;
    d.raw(elevations);
    d.group(10, kDxfText, job.easting[p] - size * 8 / 15);
    d.group(20, kDxfText, job.northing[p]);
    d.group(1, kDxfElevation, job.elevation[p]);
  }
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.exists(p) || job.description[p].empty()) continue;
    const std::string& desc = job.description[p];
    const double length = static_cast<double>(desc.size());
    d.raw(descriptions);
    d.group(10, kDxfText, job.easting[p] - (length * size / 12) * 5 / 12);
    d.group(20, kDxfText, job.northing[p] - size * 0.125);
    d.text_group(1, desc);
  }
}

// The lines and the curves, on one layer.
void dxf_lines(Dxf& d, const Job& job, const std::string& layer,
               const std::vector<core::Segment>& segments,
               const std::vector<core::CurveRecord>& curves) {
  const std::string line = entity_groups("LINE", layer), arc_groups = entity_groups("ARC", layer);
  for (const core::Segment& s : segments) {
    d.raw(line);
    d.group(10, kDxfPoint, job.easting[s.a]);
    d.group(20, kDxfPoint, job.northing[s.a]);
    d.group(11, kDxfPoint, job.easting[s.b]);
    d.group(21, kDxfPoint, job.northing[s.b]);
  }
  for (const core::CurveRecord& c : curves) {
    const core::ArcAngles arc = core::arc_angles(job, c);
    d.raw(arc_groups);
    d.group(10, kDxfPoint, job.easting[c.rp]);
    d.group(20, kDxfPoint, job.northing[c.rp]);
    d.group(40, dxf_real(arc.radius));
    d.group(50, dxf_real(arc.start));
    d.group(51, dxf_real(arc.end));
  }
}

void dxf_tics(Dxf& d, const Job& job, const std::string& tag) {
  const std::string tic = entity_groups("POINT", layer_name("CONTICS", tag));
  const int count = std::min(job.tic_count, static_cast<int>(job.tic_northing.size()));
  for (int i = 0; i < count; ++i) {
    if (job.tic_northing[i] == 0.0f) continue;
    d.raw(tic);
    d.group(10, kDxfText, job.tic_easting[i]);
    d.group(20, kDxfText, job.tic_northing[i]);
  }
}

}  // namespace

std::string dxf_text(const Job& job, const DxfOptions& o) {
  std::vector<core::Segment> segments;
  std::vector<core::CurveRecord> curves;
  if (o.lines) {
    segments = core::line_segments(job);
    curves = core::curve_records(job);
  }
  // What each entity takes, its layer name apart: a point about 60 bytes, a text about 110
  // (a description its own length more), a line 110, an arc 140.
  const std::size_t layer = 24 + o.tag.size();
  std::size_t size = 64;
  if (o.points) {
    for (int p = 1; p <= job.maxpt; ++p) {
      if (!job.stored(p)) continue;
      size += 60 + 110 + 3 * layer;
      if (job.exists(p) && job.elevation[p] != 0.0f) size += 110 + layer;
      if (job.exists(p)) size += 110 + layer + job.description[p].size();
    }
  }
  size += segments.size() * (110 + layer) + curves.size() * (140 + layer);
  size += static_cast<std::size_t>(std::max(job.tic_count, 0)) * (60 + layer);
  Dxf d(size);
  if (o.unit == core::Unit::Metre) {
    // Drawing units metres ($INSUNITS 6) and metric measurement, so a CAD program inserts the
    // drawing at its size; a job in feet has never said its unit.
    d.group(0, "SECTION");
    d.group(2, "HEADER");
    d.group(9, "$INSUNITS");
    d.integer_group(70, 6);
    d.group(9, "$MEASUREMENT");
    d.integer_group(70, 1);
    d.group(0, "ENDSEC");
  }
  d.group(0, "SECTION");
  d.group(2, "ENTITIES");
  if (o.points) dxf_points(d, job, o);
  if (o.lines) dxf_lines(d, job, layer_name("LINES", o.tag), segments, curves);
  dxf_tics(d, job, o.tag);
  d.group(0, "ENDSEC");
  d.group(0, "EOF");
  return d.take();
}

std::vector<PlacedPoint> read_placements(std::string_view text, int maxpt) {
  const std::vector<std::string_view> lines = split_lines(text);
  const std::size_t n = lines.size();
  std::vector<PlacedPoint> out;
  std::size_t i = 0;
  const auto store = [&](std::string_view anchor, const std::string& digits) {
    if (digits.empty()) return;
    const int p = std::stoi(digits);
    const auto at = placement_position(anchor);
    if (p < 1 || p > maxpt || !at) return;
    out.push_back({p, at->y / 12, at->x / 12});
  };
  while (i < n) {
    // An anchor: a placement line, then a text line of a blank and "#".
    if (!starts_with(lines[i], "TP")) {
      ++i;
      continue;
    }
    std::string_view anchor = lines[i++];
    if (i >= n) break;
    const std::string_view first = lines[i++];
    if (!starts_with(first, " #")) continue;
    // The digits that follow; a blank placement starts the next point at once.
    for (bool next_anchor = true; next_anchor;) {
      next_anchor = false;
      std::string digits;
      bool abandoned = false;
      for (int k = 0; k < 3; ++k) {
        if (i >= n || !starts_with(lines[i], "TP")) break;
        const std::string_view position = lines[i++];
        if (i >= n) break;
        const std::string_view t = lines[i++];
        if (t.size() < 2 || t[1] != '#') {
          abandoned = true;
          break;
        }
        if (t[0] == ' ') {
          store(anchor, digits);
          anchor = position;
          next_anchor = true;
          break;
        }
        if (std::isdigit(static_cast<unsigned char>(t[0])) == 0) break;
        digits += t[0];
      }
      if (!next_anchor && !abandoned) store(anchor, digits);
    }
  }
  return out;
}

}  // namespace qv::surv
