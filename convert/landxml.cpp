#include "convert/landxml.hpp"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "convert/features.hpp"
#include "convert/geopackage.hpp"
#include "core/curve.hpp"
#include "core/screen.hpp"

namespace qv::convert {
namespace {

std::string fixed(double v, int places) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  return buf;
}

std::string position_text(const core::Job& job, int p) {
  return fixed(job.northing[p], 8) + " " + fixed(job.easting[p], 8);
}

void point_element(pugi::xml_node parent, const char* name, const core::Job& job, int p) {
  pugi::xml_node node = parent.append_child(name);
  node.append_attribute("pntRef") = std::to_string(p).c_str();
  node.text() = position_text(job, p).c_str();
}

// The date and time of "YYYY-MM-DDTHH:MM:SS...", or of now (UTC) when it is not that.
std::pair<std::string, std::string> date_and_time(const std::string& changed) {
  // "YYYY-MM-DDTHH:MM:SS", digit for digit, and a real month, day and time of day.
  const std::string_view form = "0000-00-00T00:00:00";
  bool fits = changed.size() >= form.size();
  for (std::size_t i = 0; fits && i < form.size(); ++i)
    fits = form[i] == '0' ? std::isdigit(static_cast<unsigned char>(changed[i])) != 0
                          : changed[i] == form[i];
  auto number = [&](std::size_t at) { return (changed[at] - '0') * 10 + (changed[at + 1] - '0'); };
  if (fits && number(5) >= 1 && number(5) <= 12 && number(8) >= 1 && number(8) <= 31 &&
      number(11) <= 23 && number(14) <= 59 && number(17) <= 59)
    return {changed.substr(0, 10), changed.substr(11, 8)};
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char date[16], time[16];
  std::strftime(date, sizeof date, "%Y-%m-%d", &tm);
  std::strftime(time, sizeof time, "%H:%M:%S", &tm);
  return {date, time};
}

void write_points(pugi::xml_node root, const core::Job& job) {
  // The schema wants a point at least in a CgPoints; a job without one has none.
  pugi::xml_node points;
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    if (!points) points = root.append_child("CgPoints");
    pugi::xml_node point = points.append_child("CgPoint");
    point.append_attribute("name") = std::to_string(p).c_str();
    if (!job.description[p].empty())
      point.append_attribute("desc") = core::utf8_of_cp437(job.description[p]).c_str();
    std::string text = position_text(job, p);
    if (job.elevation[p] != 0.0f) text += " " + fixed(shown_elevation(job.elevation[p]), 3);
    point.text() = text.c_str();
  }
}

void write_features(pugi::xml_node root, const core::Job& job) {
  pugi::xml_node features;
  auto feature = [&](const std::string& name) {
    if (!features) features = root.append_child("PlanFeatures");
    pugi::xml_node f = features.append_child("PlanFeature");
    f.append_attribute("name") = name.c_str();
    return f.append_child("CoordGeom");
  };
  int number = 0;
  for (const std::vector<int>& run : line_runs(job)) {
    ++number;
    pugi::xml_node geom;
    for (std::size_t k = 1; k < run.size(); ++k) {
      if (!job.stored(run[k - 1]) || !job.stored(run[k])) continue;
      if (!geom) geom = feature("LINE " + std::to_string(number));
      pugi::xml_node line = geom.append_child("Line");
      point_element(line, "Start", job, run[k - 1]);
      point_element(line, "End", job, run[k]);
    }
  }
  pugi::xml_node curves;
  for (const StoredCurve& stored : stored_curves(job)) {
    const int pc = stored.pc, rp = stored.rp, ec = stored.ec;
    const core::RadialCurve& c = stored.curve;
    if (!curves) curves = feature("CURVES");
    pugi::xml_node curve = curves.append_child("Curve");
    curve.append_attribute("rot") = c.left ? "ccw" : "cw";
    curve.append_attribute("radius") = fixed(c.radius, 8).c_str();
    point_element(curve, "Start", job, pc);
    point_element(curve, "Center", job, rp);
    point_element(curve, "End", job, ec);
  }
}

}  // namespace

std::string landxml_text(const core::Job& job, const LandXmlOptions& options) {
  pugi::xml_document doc;
  pugi::xml_node decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = doc.append_child("LandXML");
  root.append_attribute("xmlns") = "http://www.landxml.org/schema/LandXML-1.2";
  root.append_attribute("version") = "1.2";
  const auto [date, time] = date_and_time(options.changed);
  root.append_attribute("date") = date.c_str();
  root.append_attribute("time") = time.c_str();
  pugi::xml_node units = root.append_child("Units");
  if (job.unit == core::Unit::Metre) {
    pugi::xml_node metric = units.append_child("Metric");
    metric.append_attribute("areaUnit") = "squareMeter";
    metric.append_attribute("linearUnit") = "meter";
    metric.append_attribute("volumeUnit") = "cubicMeter";
    metric.append_attribute("temperatureUnit") = "celsius";
    metric.append_attribute("pressureUnit") = "milliBars";
    metric.append_attribute("angularUnit") = "decimal degrees";
    metric.append_attribute("directionUnit") = "decimal degrees";
  } else {
    pugi::xml_node imperial = units.append_child("Imperial");
    imperial.append_attribute("areaUnit") = "squareFoot";
    // The job's feet are US survey feet, as the GeoPackage's local grid says.
    imperial.append_attribute("linearUnit") = "USSurveyFoot";
    imperial.append_attribute("volumeUnit") = "cubicFeet";
    imperial.append_attribute("temperatureUnit") = "fahrenheit";
    imperial.append_attribute("pressureUnit") = "inHG";
    imperial.append_attribute("angularUnit") = "decimal degrees";
    imperial.append_attribute("directionUnit") = "decimal degrees";
  }
  if (options.epsg) {
    pugi::xml_node system = root.append_child("CoordinateSystem");
    system.append_attribute("epsgCode") = std::to_string(*options.epsg).c_str();
    if (const std::string name = epsg_name(*options.epsg); !name.empty())
      system.append_attribute("name") = name.c_str();
  }
  pugi::xml_node application = root.append_child("Application");
  application.append_attribute("name") = "QV-SURV";
  if (!job.file_name.empty())
    root.append_child("Project").append_attribute("name") = job.file_name.c_str();
  write_points(root, job);
  write_features(root, job);
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace qv::convert
