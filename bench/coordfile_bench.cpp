// Save and load of a full job (every point with an elevation and a description, a full line
// list and curve table) beside a baseline that only splits the same bytes into lines. The
// counter "x_split" is the time of one save or load in units of one split of its file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/coordfile_format.hpp"

namespace {

using qv::core::Job;
using qv::core::ReadMode;
using Clock = std::chrono::steady_clock;

Job full_job() {
  Job job(qv::core::kDefaultMaxPt);
  for (int p = 1; p <= job.maxpt; ++p) {
    job.northing[p] = 100000.0 + p * 3.12345678;
    job.easting[p] = 200000.0 - p * 1.87654321;
    job.elevation[p] = 250.0f + static_cast<float>(p % 1000) * 0.125f;
    job.description[p] = "PT" + std::to_string(p) + "IPF";
  }
  for (int i = 1; i <= qv::core::kLineListSize; ++i)
    job.lines[i] = static_cast<std::int16_t>(i % 10 == 0 ? -1 : i * 7 % job.maxpt + 1);
  job.next_line = qv::core::kLineListSize + 1;
  for (int k = 1; k < qv::core::kCurveTableSize; ++k) {
    job.curve_pc[k] = static_cast<std::int16_t>(k * 3);
    job.curve_rp[k] = static_cast<std::int16_t>(k * 3 + 1);
    job.curve_ec[k] = static_cast<std::int16_t>(k * 3 + 2);
  }
  job.next_curve = qv::core::kCurveTableSize;
  return job;
}

std::size_t split_lines(std::string_view text, std::vector<std::string_view>& lines) {
  lines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines.size();
}

struct Fixture {
  Job job = full_job();
  std::string text = qv::core::coordinate_file_text(job);
  double split_seconds = 0.0;  // one split of `text`, the best of several batches
};

const Fixture& fixture() {
  static const Fixture f = [] {
    Fixture x;
    std::vector<std::string_view> lines;
    double best = 1e9;
    for (int batch = 0; batch < 7; ++batch) {
      const auto start = Clock::now();
      constexpr int kRuns = 50;
      for (int i = 0; i < kRuns; ++i)
        benchmark::DoNotOptimize(split_lines(x.text, lines));
      best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / kRuns);
    }
    x.split_seconds = best;
    return x;
  }();
  return f;
}

void report(benchmark::State& state, Clock::time_point start, std::size_t bytes) {
  const double per_run = std::chrono::duration<double>(Clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  state.counters["x_split"] = per_run / fixture().split_seconds;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_SplitLines(benchmark::State& state) {
  const Fixture& f = fixture();
  std::vector<std::string_view> lines;
  const auto start = Clock::now();
  for (auto _ : state)
    benchmark::DoNotOptimize(split_lines(f.text, lines));
  report(state, start, f.text.size());
}

void BM_Save(benchmark::State& state) {
  const Fixture& f = fixture();
  const auto start = Clock::now();
  for (auto _ : state) {
    std::string text = qv::core::coordinate_file_text(f.job);
    benchmark::DoNotOptimize(text.data());
  }
  report(state, start, f.text.size());
}

void BM_Load(benchmark::State& state) {
  const Fixture& f = fixture();
  Job job(f.job.maxpt);
  const auto start = Clock::now();
  for (auto _ : state) {
    job.clear_tables();
    const auto records = qv::core::parse_coordinate_file(f.text, job.maxpt, ReadMode::Load);
    qv::core::store_records(records, job, ReadMode::Load);
    benchmark::DoNotOptimize(job.northing.data());
  }
  report(state, start, f.text.size());
}

BENCHMARK(BM_SplitLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace
