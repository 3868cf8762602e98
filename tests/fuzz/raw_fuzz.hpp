// A raw-data reader on any bytes: it never crashes, reads the same bytes the same way, refuses
// with the file's name and a line, and what it reads reduces (placed and turned from the
// command line as the user would) to finite points or a refusal with a line, whose points make
// a job or a refusal, never a job with a description longer than it holds.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "convert/field_raw.hpp"

namespace qv::fuzz {

inline void require(bool ok) {
  if (!ok) std::abort();
}

template <typename Reader>
void check_raw(const std::uint8_t* data, std::size_t size, Reader read, const std::string& name) {
  namespace field = convert::field;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const field::RawRead r = read(bytes, name);
  const field::RawRead again = read(bytes, name);
  require(r.error == again.error);
  require(r.raw.setups.size() == again.raw.setups.size());
  if (!r.error.empty()) {
    require(r.error.rfind(name + ": line ", 0) == 0);
    require(r.raw.setups.empty() && r.raw.known.empty());
    return;
  }
  field::Options options;
  options.start_n = 5000.0;
  options.start_e = 5000.0;
  options.backsight_azimuth = 0.0;
  const field::Reduced red = field::reduce(r.raw, options, name);
  (void)field::report_text(r.raw, red, options, name);
  if (!red.error.empty()) {
    require(red.error.rfind(name + ": line ", 0) == 0);
    return;
  }
  convert::Source source;
  source.unit = r.raw.unit;
  for (const field::Point& p : red.points) {
    require(!std::isnan(p.northing) && !std::isnan(p.easting));
    source.points.push_back(
        {std::nullopt, p.name, p.northing, p.easting, p.elevation, p.description, ""});
  }
  for (const field::Leg& l : red.traverse.legs)
    require(std::isfinite(l.angle_right) && l.angle_right >= 0.0 && l.angle_right < 360.0);
  const convert::Imported made = convert::make_job(source, {}, name, 50);
  if (!made.error.empty()) return;
  for (int p = 1; p <= 50; ++p)
    require(made.job.description[p].size() <= 12);
}

}  // namespace qv::fuzz
