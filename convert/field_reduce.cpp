// Raw observations reduced the way the office checks field work: both faces and repeated sets
// of a target meaned with their spread kept, slope distances brought to the horizontal and to
// the grid, elevations by trigonometric levelling, every point from its setup, and the chain of
// setups as a traverse.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "convert/field_raw.hpp"

namespace qv::convert::field {
namespace {

constexpr double kPi = 3.14159265358979323846;

double wrap360(double a) {
  a = std::fmod(a, 360.0);
  return a < 0.0 ? a + 360.0 : a;
}
double wrap180(double a) {
  a = wrap360(a);
  return a > 180.0 ? a - 360.0 : a;
}
double rad(double d) {
  return d * kPi / 180.0;
}

double azimuth_between(const Point& a, const Point& b) {
  return wrap360(std::atan2(b.easting - a.easting, b.northing - a.northing) * 180.0 / kPi);
}

// The mean of angles about the first, and their spread in seconds.
std::pair<double, double> mean_angle(const std::vector<double>& a) {
  double sum = 0.0, lo = 0.0, hi = 0.0;
  for (double v : a) {
    const double d = wrap180(v - a[0]);
    sum += d;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  return {wrap360(a[0] + sum / static_cast<double>(a.size())), (hi - lo) * 3600.0};
}

std::pair<double, double> mean_of(const std::vector<double>& v) {
  double sum = 0.0;
  for (double x : v)
    sum += x;
  const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
  return {sum / static_cast<double>(v.size()), *hi - *lo};
}

// The reading as a zenith circle gives it: a vertical angle counts up from the horizontal, so
// 90 less it, face right included (180 - v becomes 270 + v).
std::optional<double> zenith_reading(const Observation& o) {
  if (o.zenith) return o.zenith;
  if (o.elevation_angle) return wrap360(90.0 - *o.elevation_angle);
  return std::nullopt;
}

std::string at_line(int line) {
  return "line " + std::to_string(line);
}

std::string fixed(double v, int places) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  return buf;
}

// Degrees as D-MM-SS.s.
std::string dms(double deg) {
  if (!std::isfinite(deg) || std::fabs(deg) > 1e6) return fixed(deg, 4);
  const bool neg = deg < 0.0;
  double a = std::fabs(deg);
  int d = static_cast<int>(std::floor(a));
  int m = static_cast<int>(std::floor((a - d) * 60.0));
  double s = ((a - d) * 60.0 - m) * 60.0;
  if (s >= 59.95) {
    s = 0.0;
    if (++m == 60) {
      m = 0;
      ++d;
    }
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%d-%02d-%04.1f", neg ? "-" : "", d, m, s);
  return buf;
}

}  // namespace

Reduced reduce(const Raw& raw, const Options& options, const std::string& file) {
  Reduced r;
  auto fail = [&](int line, const std::string& why) {
    Reduced bad;
    bad.error = file + ": " + at_line(line) + ": " + why;
    return bad;
  };
  std::map<std::string, std::size_t> where;  // point name -> index in r.points
  auto add_point = [&](Point p) {
    where[p.name] = r.points.size();
    r.points.push_back(std::move(p));
  };
  for (const Known& k : raw.known) {
    if (where.count(k.name)) {
      const Point& first = r.points[where[k.name]];
      if (first.northing != k.northing || first.easting != k.easting)
        r.notes.push_back(at_line(k.line) + ": " + k.name +
                          " given again with other coordinates; the first, " + at_line(first.line) +
                          ", kept");
      continue;
    }
    add_point({k.name, k.northing, k.easting, k.elevation, k.description, true, "known", k.line});
  }
  if (raw.setups.empty()) return fail(1, "no setup (an occupied point and its observations)");
  const Setup& first = raw.setups.front();
  if (options.start_n) {
    if (where.count(first.at)) {
      r.notes.push_back("--station not used: the file gives the coordinates of " + first.at);
    } else {
      add_point({first.at, *options.start_n, *options.start_e, options.start_z, "", true,
                 "--station", first.line});
      r.notes.push_back(first.at + " placed by --station");
    }
  }

  // Horizontal distances of each leg as measured, both ends: key "from>to".
  std::map<std::string, std::vector<double>> leg_lengths;
  for (std::size_t si = 0; si < raw.setups.size(); ++si) {
    const Setup& s = raw.setups[si];
    if (!where.count(s.at))
      return fail(s.line, "the setup at " + s.at +
                              ": its coordinates are not known (the file gives none, no setup "
                              "before it shot it" +
                              std::string(si == 0 ? "; --station N,E[,Z] gives them" : "") + ")");
    const Point station = r.points[where[s.at]];
    ReducedSetup rs;
    rs.at = s.at;
    rs.instrument_height = s.instrument_height;
    rs.backsight = s.backsight;
    rs.line = s.line;
    if (!s.backsight.empty() && s.backsight != s.at && where.count(s.backsight)) {
      rs.backsight_azimuth = azimuth_between(station, r.points[where[s.backsight]]);
      rs.backsight_from = "from the coordinates of " + s.backsight;
      // The file's own azimuth is only a check then; a disagreement is said, not hidden.
      if (s.backsight_azimuth) {
        const double off = std::remainder(*s.backsight_azimuth - rs.backsight_azimuth, 360.0);
        if (std::fabs(off) * 3600.0 > options.angle_tolerance)
          r.notes.push_back(at_line(s.line) + ": the setup at " + s.at + " gives its backsight " +
                            s.backsight + " the azimuth " + dms(wrap360(*s.backsight_azimuth)) +
                            ", the coordinates " + dms(rs.backsight_azimuth) +
                            "; the coordinates are used");
      }
    } else if (s.backsight_azimuth) {
      rs.backsight_azimuth = wrap360(*s.backsight_azimuth);
      rs.backsight_from = "as the file gives it";
    } else if (si == 0 && options.backsight_azimuth) {
      rs.backsight_azimuth = wrap360(*options.backsight_azimuth);
      rs.backsight_from = "by --backsight-azimuth";
    } else if (s.backsight.empty()) {
      return fail(s.line, "the setup at " + s.at + " has no backsight");
    } else {
      return fail(s.line, "the setup at " + s.at + ": its backsight " + s.backsight +
                              " is not a known point and no backsight azimuth is given" +
                              std::string(si == 0 ? " (--backsight-azimuth A gives it)" : ""));
    }

    // The circle reading on the backsight: the mean of its readings, else what was set.
    std::vector<double> bs_readings;
    for (const Observation& o : s.observations) {
      if (!o.backsight || !o.direction) continue;
      const std::optional<double> reading = zenith_reading(o);
      const bool right = o.face_right.value_or(reading && *reading > 180.0);
      bs_readings.push_back(wrap360(*o.direction - (right ? 180.0 : 0.0)));
    }
    const double zero =
        bs_readings.empty() ? s.backsight_reading.value_or(0.0) : mean_angle(bs_readings).first;

    // The targets in the order first observed.
    std::vector<std::string> order;
    std::map<std::string, std::vector<const Observation*>> of;
    for (const Observation& o : s.observations) {
      if (!of.count(o.target)) order.push_back(o.target);
      of[o.target].push_back(&o);
    }
    for (const std::string& target : order) {
      const auto& obs = of[target];
      Mean m;
      m.target = target;
      m.readings = static_cast<int>(obs.size());
      m.line = obs.front()->line;
      m.target_height = obs.front()->target_height;
      std::vector<double> angles, zeniths, lengths, verticals;
      for (const Observation* o : obs) {
        if (!o->description.empty() && m.description.empty()) m.description = o->description;
        const std::optional<double> reading = zenith_reading(*o);
        const bool right = o->face_right.value_or(reading && *reading > 180.0);
        if (o->direction)
          angles.push_back(wrap360(*o->direction - (right ? 180.0 : 0.0) - zero));
        else if (o->azimuth)
          angles.push_back(wrap360(*o->azimuth - rs.backsight_azimuth));
        std::optional<double> z;
        if (reading) z = right ? 360.0 - *reading : *reading;
        if (z) zeniths.push_back(*z);
        if (o->horizontal) {
          lengths.push_back(*o->horizontal * raw.scale_factor);
          if (z && std::fabs(std::sin(rad(*z))) > 1e-9)
            verticals.push_back(*o->horizontal / std::tan(rad(*z)));
        } else if (o->slope) {
          if (!z)
            return fail(o->line, "a slope distance to " + target +
                                     " without a zenith or vertical angle to reduce it by");
          lengths.push_back(std::fabs(*o->slope * std::sin(rad(*z))) * raw.scale_factor);
          verticals.push_back(*o->slope * std::cos(rad(*z)));
        }
      }
      if (!angles.empty()) {
        const auto [a, spread] = mean_angle(angles);
        m.angle_right = a;
        m.angle_spread = spread;
      }
      if (!zeniths.empty()) {
        const auto [z, spread] = mean_of(zeniths);
        m.zenith = z;
        m.zenith_spread = spread * 3600.0;
      }
      if (!lengths.empty()) {
        const auto [h, spread] = mean_of(lengths);
        m.horizontal = h;
        m.distance_spread = spread;
      }
      if (!verticals.empty()) m.vertical = mean_of(verticals).first;
      m.beyond = m.angle_spread > options.angle_tolerance ||
                 m.zenith_spread > options.angle_tolerance ||
                 m.distance_spread > options.distance_tolerance;
      if (m.beyond)
        r.notes.push_back(at_line(m.line) + ": " + s.at + " to " + target + ": the spread (" +
                          fixed(m.angle_spread, 1) + "\" horizontal, " + fixed(m.zenith_spread, 1) +
                          "\" zenith, " + fixed(m.distance_spread, 4) +
                          " distance) is beyond the tolerance; the mean is kept, check the set");
      const bool is_backsight = target == s.backsight;
      if (m.horizontal) {
        const std::string key = is_backsight ? target + ">" + s.at : s.at + ">" + target;
        for (double h : lengths)
          leg_lengths[key].push_back(h);
      }
      if (!is_backsight) {
        if (!m.angle_right) return fail(m.line, "no horizontal angle to " + target);
        if (!m.horizontal)
          return fail(m.line, target + " observed from " + s.at + " without a distance");
        const double az = rad(rs.backsight_azimuth + *m.angle_right);
        Point p;
        p.name = target;
        p.northing = station.northing + *m.horizontal * std::cos(az);
        p.easting = station.easting + *m.horizontal * std::sin(az);
        if (station.elevation && m.vertical)
          p.elevation = *station.elevation + s.instrument_height + *m.vertical - m.target_height;
        p.description = m.description;
        p.from = "shot from " + s.at;
        p.line = m.line;
        if (where.count(target)) {
          const Point& had = r.points[where[target]];
          r.notes.push_back(
              at_line(m.line) + ": " + target + " shot again from " + s.at + ", " +
              fixed(std::hypot(p.northing - had.northing, p.easting - had.easting), 4) +
              " from where it stands (" + had.from + "); that is kept");
        } else {
          add_point(p);
        }
      }
      rs.means.push_back(m);
    }
    r.setups.push_back(rs);
  }

  // The traverse: from each setup's station to the next one's.
  Traverse& t = r.traverse;
  t.start = raw.setups.front().at;
  t.start_azimuth = r.setups.front().backsight_azimuth;
  if (raw.setups.size() < 2) t.why_not = "one setup makes no traverse";
  for (std::size_t i = 0; i + 1 < r.setups.size() && t.why_not.empty(); ++i) {
    const ReducedSetup& a = r.setups[i];
    const ReducedSetup& b = r.setups[i + 1];
    const auto m = std::find_if(a.means.begin(), a.means.end(),
                                [&](const Mean& x) { return x.target == b.at; });
    if (m == a.means.end() || b.at == a.backsight) {
      t.why_not = "the setup at " + a.at + " (" + at_line(a.line) +
                  ") does not observe the next station, " + b.at;
      break;
    }
    if (b.backsight != a.at) {
      t.why_not = "the setup at " + b.at + " (" + at_line(b.line) + ") backsights " + b.backsight +
                  ", not the station before, " + a.at;
      break;
    }
    Leg leg;
    leg.from = a.at;
    leg.to = b.at;
    leg.angle_right = *m->angle_right;
    const auto& lengths = leg_lengths[a.at + ">" + b.at];
    const auto [h, spread] = mean_of(lengths);
    leg.distance = h;
    leg.distance_spread = spread;
    leg.measured = static_cast<int>(lengths.size());
    if (spread > options.distance_tolerance)
      r.notes.push_back(a.at + " to " + b.at + ": the distances from both ends spread " +
                        fixed(spread, 4) + ", beyond the tolerance; the mean is kept");
    t.legs.push_back(leg);
  }
  if (t.why_not.empty()) {
    const ReducedSetup& last = r.setups.back();
    const Point& end = r.points[where[last.at]];
    if (!end.known) {
      t.why_not = "the traverse ends at " + last.at + ", not a known point: nothing to close on";
    } else {
      t.closing = last.at;
      for (const Mean& m : last.means) {
        if (m.target == last.backsight || !m.angle_right) continue;
        if (where.count(m.target) && r.points[where[m.target]].known && m.target != last.at) {
          t.closing_angle = *m.angle_right;
          t.record_azimuth = azimuth_between(end, r.points[where[m.target]]);
          break;
        }
        if (last.at == t.start && m.target == r.setups.front().backsight) {
          t.closing_angle = *m.angle_right;
          t.record_azimuth = t.start_azimuth;
          break;
        }
      }
    }
  }
  // What the file left unsaid comes first, in the file's order.
  r.notes.insert(r.notes.begin(), raw.assumptions.begin(), raw.assumptions.end());
  return r;
}

std::string report_text(const Raw& raw, const Reduced& red, const Options& options,
                        const std::string& file) {
  std::string out;
  auto line = [&](const std::string& s) { out += s + "\n"; };
  line("FIELD DATA " + file + " (" + raw.format + ")");
  line("  units: " +
       std::string(raw.unit == SourceUnit::Metre               ? "metres"
                   : raw.unit == SourceUnit::SurveyFoot        ? "US survey feet"
                   : raw.unit == SourceUnit::InternationalFoot ? "feet"
                                                               : "not stated") +
       ", scale factor " + fixed(raw.scale_factor, 8));
  line("  tolerance: " + fixed(options.angle_tolerance, 1) + " seconds, " +
       fixed(options.distance_tolerance, 4) + " in distance");
  for (const ReducedSetup& s : red.setups) {
    line("");
    line("SETUP AT " + s.at + " (" + at_line(s.line) + ")  HI " + fixed(s.instrument_height, 4) +
         "  BACKSIGHT " + (s.backsight.empty() ? "-" : s.backsight) + " AZIMUTH " +
         dms(s.backsight_azimuth) + " " + s.backsight_from);
    line(
        "  TARGET        N  ANGLE RIGHT   SPREAD\"  ZENITH        SPREAD\"  HORIZ DIST     "
        "SPREAD  VERT      HT");
    for (const Mean& m : s.means) {
      char buf[256];
      std::snprintf(buf, sizeof buf,
                    "  %-12s %2d  %-12s %7.1f  %-12s %7.1f  %-12s %8.4f  %-9s %6.3f%s",
                    m.target.c_str(), m.readings, m.angle_right ? dms(*m.angle_right).c_str() : "-",
                    m.angle_spread, m.zenith ? dms(*m.zenith).c_str() : "-", m.zenith_spread,
                    m.horizontal ? fixed(*m.horizontal, 4).c_str() : "-", m.distance_spread,
                    m.vertical ? fixed(*m.vertical, 4).c_str() : "-", m.target_height,
                    m.beyond ? "  BEYOND TOLERANCE" : "");
      line(buf);
    }
  }
  line("");
  line("POINTS (in the file's unit; the coordinate file holds them in the job's)");
  for (const Point& p : red.points)
    line("  " + p.name + "  N " + fixed(p.northing, 4) + "  E " + fixed(p.easting, 4) + "  Z " +
         (p.elevation ? fixed(*p.elevation, 4) : std::string("-")) + "  " + p.from +
         (p.description.empty() ? "" : "  \"" + p.description + "\""));
  line("");
  const Traverse& t = red.traverse;
  if (!t.why_not.empty()) {
    line("TRAVERSE: none (" + t.why_not + ")");
  } else {
    line("TRAVERSE from " + t.start + ", backsight azimuth " + dms(t.start_azimuth) +
         ", closing on " + t.closing);
    for (const Leg& l : t.legs)
      line("  " + l.from + " to " + l.to + "  angle right " + dms(l.angle_right) + "  distance " +
           fixed(l.distance, 4) + " (" + std::to_string(l.measured) + " measured, spread " +
           fixed(l.distance_spread, 4) + ")");
    if (t.closing_angle)
      line("  closing angle " + dms(*t.closing_angle) + ", record azimuth " +
           dms(t.record_azimuth));
    else
      line("  no closing angle observed: the angular misclosure is not checked");
  }
  line("");
  line("NOTES");
  for (const std::string& n : red.notes)
    line("  " + n);
  return out;
}

}  // namespace qv::convert::field
