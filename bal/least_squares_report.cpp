#include "bal/least_squares_report.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "core/angles.hpp"
#include "core/course.hpp"
#include "core/numfmt.hpp"
#include "core/text.hpp"

namespace qv::bal::lsq {

namespace {

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
constexpr double kSecondsPerRadian = kDegreesPerRadian * 3600.0;

const core::Template kPacked(" ###.####");

std::string line(const char* format, auto... values) {
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

// An angle packed after its code's name, as the field book and the course lines show it
// ("DR  90.0005", to the second); a negative angle keeps its sign.
std::string coded(int code, double degrees) {
  return std::string(core::code_name(code)) +
         kPacked.format(core::shown_dms(core::signed_degrees_to_dms(degrees)));
}

// An azimuth as the quadrant bearing of its direction.
std::string bearing_text(double azimuth_degrees) {
  const core::Bearing b = core::azimuth_to_bearing(azimuth_degrees);
  return coded(b.code, b.degrees);
}

// Which way a code's angle moves when the turn or the azimuth it gives grows: a bearing in SE
// or NW and a left angle shrink.
double field_sense(int code) {
  return code == 2 || code == 4 || code == 6 || code == 8 ? -1.0 : 1.0;
}

const char* kind_name(Kind k) {
  switch (k) {
    case Kind::Distance:
      return "distance";
    case Kind::Azimuth:
      return "bearing";
    case Kind::Angle:
      break;
  }
  return "angle";
}

// One observation as the field book has it.
struct FieldEntry {
  std::string course;    // "3", "close", or "2-3" for angles carried by courses of distance 0
  std::string observed;  // the distance, or the code and the angle
  double sense = 1.0;    // the field angle's residual is `sense` times the adjusted one's
};

FieldEntry field_entry(const Observation& o, const CourseList& c) {
  FieldEntry f;
  const std::string course = o.course == 0 ? "close" : std::to_string(o.course);
  if (o.kind == Kind::Distance) {
    f.course = course;
    f.observed = line("%.4f", o.value);
    return f;
  }
  const bool own = o.course != 0 ? o.first_course == o.course : o.first_course == 0;
  if (own) {
    const int code = o.course != 0 ? c.code[o.course] : c.closing_code;
    const double angle = o.course != 0 ? c.angle[o.course] : c.closing_angle;
    f.course = course;
    f.observed = coded(code, core::signed_degrees(angle));
    f.sense = field_sense(code);
    return f;
  }
  // Several courses make it: their sum, a bearing or a deflection turned right (left when
  // negative).
  f.course = std::to_string(o.first_course) + "-" + course;
  if (o.kind == Kind::Azimuth) {
    const double z = o.value * kDegreesPerRadian;
    f.observed = bearing_text(z);
    f.sense = field_sense(core::azimuth_to_bearing(z).code);
  } else {
    f.observed = coded(9, o.value * kDegreesPerRadian);
  }
  return f;
}

std::string point_text(int point) {
  return std::to_string(point);
}

}  // namespace

std::string report_text(const Result& r, const FieldFile& field, const Sigmas& sigmas,
                        const ReportHeading& heading) {
  const CourseList& c = field.courses;
  const core::DateTime& d = heading.date;
  const char* u = heading.unit == core::Unit::Metre ? "m" : "ft";
  // The names come from the command line, and the report may go to a terminal.
  std::string t =
      "LEAST-SQUARES ADJUSTMENT OF FIELD TRAVERSE " + core::escaped(heading.field_name) + "\n";
  t += line("%04d-%02d-%02d %02d:%02d:%02d, coordinates %s %s\n", d.year, d.month, d.day, d.hour,
            d.minute, d.second, heading.written.c_str(), core::escaped(heading.job_name).c_str());
  t += "Lengths in " + std::string(core::length_unit_name(heading.unit)) +
       "; bearings and angles in degrees, minutes and seconds (D.MMSS)\n\n";

  t += "A-priori standard deviations\n";
  t += line("  distances   %g %s + %g ppm\n", sigmas.dist_feet, u, sigmas.dist_ppm);
  t += line("  directions  %g seconds (each bearing and turned angle, the closing angle too)\n",
            sigmas.angle_seconds);

  t += "\nAdjusted coordinates (start and closing point fixed; sd a posteriori)\n";
  t += "  point       northing        easting     sd N    sd E\n";
  const int last = static_cast<int>(r.adjusted.size()) - 1;
  for (int k = 0; k <= last; ++k) {
    if (k == 0 || k == last) {
      t += line("  %5d %14.4f %14.4f    fixed\n", r.point[k], r.adjusted[k].n, r.adjusted[k].e);
    } else {
      const auto& el = r.ellipse[k - 1];
      t += line("  %5d %14.4f %14.4f  %7.4f %7.4f\n", r.point[k], r.adjusted[k].n, r.adjusted[k].e,
                el.sn, el.se);
    }
  }

  t += "\nAdjusted courses\n  course  from    to        bearing    distance\n";
  for (const Observation& o : r.obs) {
    if (o.kind != Kind::Distance) continue;
    const Xy a = r.adjusted[o.from], b = r.adjusted[o.to];
    const core::Course inv = core::inverse(b.n - a.n, b.e - a.e);
    t += line("  %6d %5d %5d  %13s %11.4f\n", o.course, r.point[o.from], r.point[o.to],
              (core::code_name(inv.code) + kPacked.format(core::shown_dms(inv.bearing))).c_str(),
              inv.distance);
  }

  const double s2 = r.sigma0 * r.sigma0;
  t += "\n95% error ellipses\n";
  t += line(
      "  the standard ellipse (covariances times the variance factor sigma0 squared,\n"
      "  %.4f) times %.4f: the root of chi-square, 95%%, 2 degrees of freedom\n",
      s2, r.ellipse_scale);
  t += "  point  semi-major  semi-minor  bearing of major axis\n";
  for (int k = 1; k < last; ++k) {
    const auto& el = r.ellipse[k - 1];
    t += line("  %5d  %10.4f  %10.4f  %13s\n", r.point[k], el.major, el.minor,
              bearing_text(el.azimuth).c_str());
  }

  t += "\nObservations as the field book holds them (residual = adjusted less observed:\n";
  t += line("%s for distances, seconds for bearings and angles; each angle is turned\n",
            std::string(core::length_unit_name(heading.unit)).c_str());
  t += "at its point \"at\" from \"from\" to \"to\"; rec: the record bearing)\n";
  t += "  course  from    at    to  kind          observed    residual  standardised\n";
  int worst = 0;
  std::vector<double> shown(r.obs.size());
  for (std::size_t i = 0; i < r.obs.size(); ++i) {
    const Observation& o = r.obs[i];
    const FieldEntry f = field_entry(o, c);
    const bool angle = o.kind == Kind::Angle;
    const double res =
        o.kind == Kind::Distance ? r.residual[i] : f.sense * r.residual[i] * kSecondsPerRadian;
    shown[i] = f.sense * r.standardised[i];
    const std::string from = point_text(r.point[angle ? o.back : o.from]);
    const std::string at = angle ? point_text(r.point[o.from]) : "";
    const std::string to = o.to_fixed_azimuth ? "rec" : point_text(r.point[o.to]);
    t += line("  %6s %5s %5s %5s  %-8s %13s %11.4f %13.2f\n", f.course.c_str(), from.c_str(),
              at.c_str(), to.c_str(), kind_name(o.kind), f.observed.c_str(), res, shown[i]);
    if (std::abs(shown[i]) > std::abs(shown[worst])) worst = static_cast<int>(i);
  }

  t += line("\nGauss-Newton iterations %d (until no correction exceeds 0.00000001 %s)\n",
            r.iterations, u);
  t += line("observations %d, unknowns %d, degrees of freedom %d\n", r.observations, r.unknowns,
            r.dof);
  t += line("sigma0 %.4f (the a-posteriori standard deviation of unit weight)\n", r.sigma0);
  t += line("chi-square test of the variance factor at 95%%: %.3f in [%.3f, %.3f]: %s\n", r.chi2,
            r.chi2_low, r.chi2_high, r.chi2_pass ? "pass" : "fail");
  if (!r.obs.empty()) {
    const Observation& o = r.obs[static_cast<std::size_t>(worst)];
    const double w = shown[static_cast<std::size_t>(worst)];
    const std::string to = o.to_fixed_azimuth ? "the record bearing" : point_text(r.point[o.to]);
    const std::string where = o.kind == Kind::Angle
                                  ? " at " + point_text(r.point[o.from]) + " to " + to
                                  : " from " + point_text(r.point[o.from]) + " to " + to;
    t += line("largest standardised residual %.2f (course %s, %s%s)%s\n", w,
              field_entry(o, c).course.c_str(), kind_name(o.kind), where.c_str(),
              std::abs(w) > 3.0 ? " FLAGGED: above 3" : "");
  }
  t += line("total length %.3f %s\nrelative precision of the run before adjustment 1 in %.0f\n",
            r.total_length, u, r.ratio);
  return t;
}

}  // namespace qv::bal::lsq
