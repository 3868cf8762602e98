// The DXF file (points, numbers, elevations, descriptions, lines and curves) and the export file
// of a job of 1,000 and of 9,999 points, each beside its floor: the same entities with their
// group codes and the same numbers through std::to_chars into one buffer, with no fields.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "bench/full_job.hpp"
#include "core/drawing.hpp"
#include "surv/cadfile.hpp"
#include "surv/exchange_format.hpp"

namespace {

using qv::core::Job;

Job job_of(int points) {
  return qv::bench::described_job(points);
}

const qv::surv::DxfOptions kOptions{true, 12.0, true, "-JOB"};

// ---- The floors ----

struct Buffer {
  explicit Buffer(std::size_t size) : text(size, '\0'), at(text.data()) {}
  std::string text;
  char* at;
  void put(std::string_view s) { at = std::copy(s.begin(), s.end(), at); }
  void put(double v) { at = std::to_chars(at, text.data() + text.size(), v).ptr; }
  void put(float v) { at = std::to_chars(at, text.data() + text.size(), v).ptr; }
  void put(int v) { at = std::to_chars(at, text.data() + text.size(), v).ptr; }
  std::string take() {
    text.resize(static_cast<std::size_t>(at - text.data()));
    return std::move(text);
  }
};

std::string dxf_floor(const Job& job) {
  Buffer b(static_cast<std::size_t>(job.maxpt) * 512 + 65536);
  b.put("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n");
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    b.put("  0\r\nPOINT\r\n  8\r\nPTS-JOB\r\n 10\r\n");
    b.put(job.easting[p]);
    b.put("\r\n 20\r\n");
    b.put(job.northing[p]);
    b.put("\r\n");
  }
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    b.put("  0\r\nTEXT\r\n  8\r\nPTNO-JOB\r\n 40\r\n 1 \r\n 10\r\n");
    b.put(job.easting[p]);
    b.put("\r\n 20\r\n");
    b.put(job.northing[p]);
    b.put("\r\n  1\r\n");
    b.put(p);
    b.put("\r\n");
  }
  for (int p = 1; p <= job.maxpt; ++p) {
    if (job.northing[p] == 0.0 || job.elevation[p] == 0.0f) continue;
    b.put("  0\r\nTEXT\r\n  8\r\nELEV-JOB\r\n 40\r\n 1 \r\n 10\r\n");
    b.put(job.easting[p] - 6.4);
    b.put("\r\n 20\r\n");
    b.put(job.northing[p]);
    b.put("\r\n  1\r\n");
    b.put(job.elevation[p]);
    b.put("\r\n");
  }
  for (int p = 1; p <= job.maxpt; ++p) {
    if (job.northing[p] == 0.0 || job.description[p].empty()) continue;
    b.put("  0\r\nTEXT\r\n  8\r\nDESC-JOB\r\n 40\r\n 1 \r\n 10\r\n");
    b.put(job.easting[p] - static_cast<double>(job.description[p].size()) * 5 / 12);
    b.put("\r\n 20\r\n");
    b.put(job.northing[p] - 1.5);
    b.put("\r\n  1\r\n");
    b.put(job.description[p]);
    b.put("\r\n");
  }
  for (const qv::core::Segment& s : qv::core::line_segments(job)) {
    b.put("  0\r\nLINE\r\n  8\r\nLINES-JOB\r\n 10\r\n");
    b.put(job.easting[s.a]);
    b.put("\r\n 20\r\n");
    b.put(job.northing[s.a]);
    b.put("\r\n 11\r\n");
    b.put(job.easting[s.b]);
    b.put("\r\n 21\r\n");
    b.put(job.northing[s.b]);
    b.put("\r\n");
  }
  for (const qv::core::CurveRecord& c : qv::core::curve_records(job)) {
    const qv::core::ArcAngles arc = qv::core::arc_angles(job, c);
    b.put("  0\r\nARC\r\n  8\r\nLINES-JOB\r\n 10\r\n");
    b.put(job.easting[c.rp]);
    b.put("\r\n 20\r\n");
    b.put(job.northing[c.rp]);
    b.put("\r\n 40\r\n");
    b.put(arc.radius);
    b.put("\r\n 50\r\n");
    b.put(arc.start);
    b.put("\r\n 51\r\n");
    b.put(arc.end);
    b.put("\r\n");
  }
  b.put("  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
  return b.take();
}

std::string export_floor(const Job& job) {
  Buffer b(static_cast<std::size_t>(job.maxpt) * 64);
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    b.put(p);
    b.put(",");
    b.put(job.northing[p]);
    b.put(",");
    b.put(job.easting[p]);
    b.put(",");
    b.put(job.elevation[p]);
    b.put(",");
    b.put(job.description[p]);
    b.put("\r\n");
  }
  return b.take();
}

const Job& fixture(int points) {
  static const Job small = job_of(1000);
  static const Job large = job_of(9999);
  return points == 1000 ? small : large;
}

template <class Write>
void run(benchmark::State& state, Write write) {
  const Job& job = fixture(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = write(job);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_Dxf(benchmark::State& state) {
  run(state, [](const Job& job) { return qv::surv::dxf_text(job, kOptions); });
}
void BM_Dxf_Floor(benchmark::State& state) {
  run(state, dxf_floor);
}
void BM_Export(benchmark::State& state) {
  run(state, qv::surv::export_text);
}
void BM_Export_Floor(benchmark::State& state) {
  run(state, export_floor);
}

BENCHMARK(BM_Dxf)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Dxf_Floor)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Export)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Export_Floor)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);

}  // namespace
