#include "convert/spreadsheet.hpp"

#include <cmath>
#include <cstdio>

#include "convert/features.hpp"
#include "core/screen.hpp"

namespace qv::convert {
namespace {

void append_fixed(std::string& out, double v, int places) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", places, v);
  out += buf;
}

// A field with a comma, a quote or a line break in it is quoted, its quotes doubled.
void append_field(std::string& out, const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

std::string spreadsheet_csv(const core::Job& job) {
  std::string out = "point,northing,easting,elevation,description\r\n";
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p) || !std::isfinite(job.northing[p]) || !std::isfinite(job.easting[p]))
      continue;
    out += std::to_string(p);
    out += ',';
    append_fixed(out, job.northing[p], 8);
    out += ',';
    append_fixed(out, job.easting[p], 8);
    out += ',';
    const float elevation = job.elevation[p];
    if (elevation != 0.0f && std::isfinite(elevation))
      append_fixed(out, shown_elevation(elevation), 3);
    out += ',';
    append_field(out, core::utf8_of_cp437(job.description[p]));
    out += "\r\n";
  }
  return out;
}

}  // namespace qv::convert
