// The LandXML reader on any bytes: it never crashes, refuses with the file's name, reads the
// same bytes the same way, names only points it has, and what it gives makes a job or a
// refusal, never a job with a line or curve through a point that is not in it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "convert/import.hpp"
#include "core/lines.hpp"

namespace {

constexpr int kMaxPt = 50;

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const qv::convert::SourceRead read = qv::convert::read_landxml(bytes, "F.xml");
  const qv::convert::SourceRead again = qv::convert::read_landxml(bytes, "F.xml");
  require(read.error == again.error);
  require(read.source.points.size() == again.source.points.size());
  if (!read.error.empty()) {
    require(read.error.rfind("F.xml: ", 0) == 0);
    return 0;
  }
  const auto count = static_cast<int>(read.source.points.size());
  for (const auto& p : read.source.points)
    require(std::isfinite(p.northing) && std::isfinite(p.easting) &&
            (!p.elevation || std::isfinite(*p.elevation)));
  // A line or curve names a point the reader has, or -1 for a reference to none.
  for (const auto& l : read.source.lines)
    for (int i : l.points)
      require(i >= -1 && i < count);
  for (const auto& c : read.source.curves)
    for (int i : {c.pc, c.rp, c.ec})
      require(i >= -1 && i < count);

  const qv::convert::Imported made = qv::convert::make_job(read.source, {}, "F.xml", kMaxPt);
  const qv::core::Job& job = made.job;
  if (!made.error.empty()) {
    require(made.error.rfind("F.xml: ", 0) == 0);
    for (int p = 1; p <= kMaxPt; ++p)
      require(!job.stored(p));
    require(job.next_line == 1 && job.next_curve == 1);
    return 0;
  }
  for (const qv::core::Segment& s : qv::core::line_segments(job))
    require(job.stored(s.a) && job.stored(s.b));
  for (const qv::core::CurveRecord& c : qv::core::curve_records(job))
    require(job.stored(c.pc) && job.stored(c.rp) && job.stored(c.ec));
  for (int p = 1; p <= kMaxPt; ++p)
    require(job.description[p].size() <= 12);
  return 0;
}
