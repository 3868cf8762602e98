// The import reader on any bytes: it never crashes, leaves the line list and the curve table
// alone, keeps only descriptions the point table can hold, and what it stores exports as a file
// that imports whole and settles after one more round.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "surv/exchange_format.hpp"

namespace {

using qv::core::Job;
using qv::surv::ImportResult;

constexpr int kMaxPt = 50;

void require(bool ok) {
  if (!ok) std::abort();
}

std::string round(const std::string& text, ImportResult::Stop* stop) {
  Job job(kMaxPt);
  *stop = qv::surv::import_text(text, job).stop;
  return qv::surv::export_text(job);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Job job(kMaxPt);
  job.lines[1] = 7;
  job.next_line = 2;
  job.curve_pc[1] = 7;
  job.next_curve = 2;
  const ImportResult r = qv::surv::import_text(text, job);
  require(r.records >= 0);
  require((r.stop == ImportResult::Stop::None) || r.line >= 1);
  require(job.lines[1] == 7 && job.next_line == 2 && job.curve_pc[1] == 7 && job.next_curve == 2);
  for (int p = 0; p <= kMaxPt; ++p) {
    const std::string& d = job.description[static_cast<std::size_t>(p)];
    require(d.size() <= 12 && d.find_first_of(" \t,\r\n") == std::string::npos);
    require(std::isfinite(job.northing[static_cast<std::size_t>(p)]) &&
            std::isfinite(job.easting[static_cast<std::size_t>(p)]));
  }
  ImportResult::Stop stop{};
  const std::string second = round(qv::surv::export_text(job), &stop);
  require(stop == ImportResult::Stop::None);
  require(round(second, &stop) == second);
  return 0;
}
