#include "convert/import.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/curve.hpp"
#include "core/lines.hpp"
#include "core/screen.hpp"

namespace qv::convert {
namespace {

// What a job's line holds in a coordinate file.
constexpr std::size_t kDescriptionWidth = 12;
constexpr double kSurveyFootMetres = 1200.0 / 3937.0;
constexpr double kFootMetres = 0.3048;

double metres_per(SourceUnit unit) {
  switch (unit) {
    case SourceUnit::Metre:
      return 1.0;
    case SourceUnit::InternationalFoot:
      return kFootMetres;
    case SourceUnit::SurveyFoot:
    case SourceUnit::Unknown:
      break;
  }
  return kSurveyFootMetres;
}

const char* unit_words(SourceUnit unit) {
  switch (unit) {
    case SourceUnit::Metre:
      return "metres";
    case SourceUnit::InternationalFoot:
      return "international feet";
    case SourceUnit::SurveyFoot:
      return "US survey feet";
    case SourceUnit::Unknown:
      break;
  }
  return "no unit";
}

std::string who(const SourcePoint& p) {
  std::string s = p.name.empty() ? std::string("a point without a name") : "point " + p.name;
  if (!p.place.empty()) s += " (" + p.place + ")";
  return s;
}

// A description in the job's character set, at most what a coordinate file keeps.
std::string job_description(const std::string& utf8, bool& cut) {
  std::string text;
  if (core::valid_utf8(utf8)) {
    text = core::cp437_of_utf8(utf8);
  } else {
    // Not UTF-8: its ASCII is kept, every other byte has no known letter.
    for (char c : utf8)
      text += static_cast<unsigned char>(c) < 0x80 ? c : '?';
  }
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  while (!text.empty() && text.back() == ' ')
    text.pop_back();
  while (!text.empty() && text.front() == ' ')
    text.erase(0, 1);
  cut = text.size() > kDescriptionWidth;
  if (cut) {
    text.resize(kDescriptionWidth);
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
  }
  return text;
}

std::string figure(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

}  // namespace

Imported make_job(const Source& source, const ImportOptions& options, const std::string& file,
                  int maxpt) {
  Imported r{core::Job(maxpt), {}, {}, {}, 1.0};
  core::Job& job = r.job;
  job.unit = options.job_unit;
  auto refuse = [&](const std::string& why) {
    r.error = file + ": " + why;
    r.job = core::Job(maxpt);
    r.job.unit = options.job_unit;
    return std::move(r);
  };
  const int count = static_cast<int>(source.points.size());
  if (count == 0) return refuse("holds no point");
  if (count > maxpt)
    return refuse(std::to_string(count) + " points; a job holds at most " + std::to_string(maxpt));

  // The scale from the file's unit to the job's.
  double scale = 1.0;
  const double job_metres = options.job_unit == core::Unit::Metre ? 1.0 : kSurveyFootMetres;
  const char* job_words = options.job_unit == core::Unit::Metre ? "metres" : "US survey feet";
  if (source.unit == SourceUnit::Unknown) {
    r.notes.push_back(file + ": states no unit; the numbers are taken as " + job_words);
  } else if (options.keep_units) {
    r.notes.push_back(file + ": in " + unit_words(source.unit) +
                      ", kept as they are (--keep-units)");
  } else {
    scale = metres_per(source.unit) / job_metres;
    if (scale == 1.0)
      r.notes.push_back(file + ": in " + std::string(unit_words(source.unit)) + ", as the job");
    else
      r.notes.push_back(file + ": converted from " + unit_words(source.unit) + " to " + job_words +
                        " (x " + figure(scale) + ")");
  }

  // Numbers: first every number the file names that is free and in range, then the rest in
  // the file's order from the lowest free number up.
  std::vector<int> number(source.points.size(), 0);
  std::vector<bool> taken(static_cast<std::size_t>(maxpt) + 1, false);
  // A point renumbered into a job that is merged into takes none of its numbers.
  std::vector<bool> used(static_cast<std::size_t>(maxpt) + 1, false);
  if (options.into != nullptr)
    for (int p = 1; p <= std::min(maxpt, options.into->maxpt); ++p)
      used[static_cast<std::size_t>(p)] = options.into->stored(p);
  int free_numbers = 0;
  for (int p = 1; p <= maxpt; ++p)
    free_numbers += used[static_cast<std::size_t>(p)] ? 0 : 1;
  for (std::size_t i = 0; i < source.points.size(); ++i) {
    const auto& n = source.points[i].number;
    if (n && *n >= 1 && *n <= maxpt && !taken[static_cast<std::size_t>(*n)]) {
      number[i] = static_cast<int>(*n);
      taken[static_cast<std::size_t>(*n)] = true;
    }
  }
  std::vector<std::string> renumbered;
  int next_free = 1;
  for (std::size_t i = 0; i < source.points.size(); ++i) {
    if (number[i] != 0) continue;
    while (next_free <= maxpt && (taken[static_cast<std::size_t>(next_free)] ||
                                  used[static_cast<std::size_t>(next_free)]))
      ++next_free;
    if (next_free > maxpt)
      return refuse("no free number left for " + who(source.points[i]) + ": the job holds " +
                    std::to_string(maxpt - free_numbers) + " points already");
    number[i] = next_free;
    taken[static_cast<std::size_t>(next_free)] = true;
    const SourcePoint& p = source.points[i];
    std::string why;
    if (!p.number)
      why = p.name.empty() ? "no name" : "not a number";
    else if (*p.number < 1 || *p.number > maxpt)
      why = "outside 1 to " + std::to_string(maxpt);
    else
      why = "named twice";
    renumbered.push_back("  " + (p.name.empty() ? std::string("(no name)") : p.name) +
                         (p.place.empty() ? "" : " (" + p.place + ")") + " -> " +
                         std::to_string(next_free) + ": " + why);
  }

  std::vector<std::string> cut_points;
  int zero_elevations = 0;
  for (std::size_t i = 0; i < source.points.size(); ++i) {
    const SourcePoint& p = source.points[i];
    const double n = p.northing * scale, e = p.easting * scale;
    if (!std::isfinite(n) || !std::isfinite(e) || std::fabs(n) >= 1e9 || std::fabs(e) >= 1e9)
      return refuse(who(p) + ": the coordinates are not numbers a job holds");
    if (n == 0.0 && e == 0.0)
      return refuse(who(p) + ": at northing 0 and easting 0, where a job holds no point");
    const int k = number[i];
    job.put(k, {n, e});
    if (p.elevation) {
      const double z = *p.elevation * scale;
      if (!std::isfinite(z) || std::fabs(z) >= 1e9)
        return refuse(who(p) + ": the elevation is not a number a job holds");
      job.elevation[k] = static_cast<float>(z);
      if (job.elevation[k] == 0.0f) ++zero_elevations;
    }
    bool cut = false;
    job.description[k] = job_description(p.description, cut);
    if (cut) cut_points.push_back(std::to_string(k));
  }

  std::string missing;
  auto point_of = [&](int index, const std::string& what, const std::string& place) {
    if (index < 0 || index >= count) {
      missing = what + (place.empty() ? "" : " (" + place + ")") +
                " goes through a point that is not in the file";
      return 0;
    }
    return number[static_cast<std::size_t>(index)];
  };

  for (const SourceLine& line : source.lines) {
    if (line.points.size() < 2) continue;
    std::vector<int> run;
    for (int index : line.points) {
      const int p = point_of(index, "a line", line.place);
      if (p == 0) return refuse(missing);
      run.push_back(p);
    }
    bool fits = true;
    for (int p : run)
      fits = fits && core::append_line_point(job, p);
    fits = fits && core::end_line_run(job);
    if (!fits)
      return refuse("the lines need more than the " + std::to_string(core::kLineListSize) +
                    " entries of a job's line list");
  }

  bool previous_left = false;
  for (const SourceCurve& curve : source.curves) {
    int pc = point_of(curve.pc, "a curve", curve.place);
    const int rp = pc == 0 ? 0 : point_of(curve.rp, "a curve", curve.place);
    int ec = rp == 0 ? 0 : point_of(curve.ec, "a curve", curve.place);
    if (ec == 0) return refuse(missing);
    const std::string at = curve.place.empty() ? "a curve" : "the curve at " + curve.place;
    if (pc == ec || pc == rp || ec == rp) return refuse(at + " names one point twice");
    auto solve = [&] {
      return core::curve_from_radials(job.at(pc), job.at(rp), job.at(ec), previous_left);
    };
    core::RadialCurve c = solve();
    if (c.unequal) return refuse(at + ": its two radii differ; it is not a circular arc");
    if (curve.left && *curve.left != c.left) {
      if (c.told) {
        char degrees[32];
        std::snprintf(degrees, sizeof degrees, "%.4f", 360.0 - std::fabs(c.delta));
        return refuse(at + " turns the long way, " + degrees +
                      " degrees, more than a half circle; a job's curve is the shorter arc "
                      "between its ends");
      }
      // A half circle takes its turn from the curve before: the same arc run from its end.
      std::swap(pc, ec);
      c = solve();
    }
    if (!core::add_curve_record(job, pc, rp, ec))
      return refuse("more curves than the " + std::to_string(core::kCurveTableSize - 1) +
                    " a job's curve table holds");
    previous_left = c.left;
  }

  if (!renumbered.empty()) {
    std::string note = file + ": " + std::to_string(renumbered.size()) +
                       (renumbered.size() == 1 ? " point" : " points") +
                       " took the next free number:";
    for (const std::string& line : renumbered)
      note += "\n" + line;
    r.notes.push_back(note);
  }
  if (!cut_points.empty()) {
    std::string note = file + ": descriptions cut to 12 characters at points";
    for (const std::string& p : cut_points)
      note += " " + p;
    r.notes.push_back(note);
  }
  if (zero_elevations > 0)
    r.notes.push_back(file + ": " + std::to_string(zero_elevations) +
                      " elevations of 0 read as no elevation, as a job holds them");
  for (const std::string& note : source.notes)
    r.notes.push_back(file + ": " + note);
  r.numbers = number;
  r.scale = scale;
  return r;
}

}  // namespace qv::convert
