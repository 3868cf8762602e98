// Save and load of the coordinate file of a job of 1,000 and of 9,999 points (every point with
// an elevation and a description, a full line list and curve table).
//
// BM_Save_Floor and BM_Load_Floor are the limit: the same numbers through std::to_chars and
// std::from_chars into one buffer, with no fields, checks or records. BM_SplitLines is the older
// baseline, a bare split of the same bytes into lines: the counter "x_split" is the time of one
// save or load in units of one split of its file.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "bench/full_job.hpp"
#include "core/coordfile_format.hpp"

namespace {

using qv::core::Job;
using qv::core::ReadMode;
using Clock = std::chrono::steady_clock;

Job job_of(int points) {
  return qv::bench::described_job(points);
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

// ---- The floor ----

char* put(char* at, char* end, double v) {
  return std::to_chars(at, end, v).ptr;
}
char* put(char* at, char* end, int v) {
  return std::to_chars(at, end, v).ptr;
}
char* put(char* at, std::string_view s) {
  return std::copy(s.begin(), s.end(), at);
}

std::string save_floor(const Job& job) {
  std::string out;
  out.resize(static_cast<std::size_t>(job.maxpt) * 64 + 8192);
  char* at = out.data();
  char* const end = at + out.size();
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    at = put(at, " ");
    at = put(at, end, p);
    at = put(at, " ");
    at = put(at, end, job.northing[p]);
    at = put(at, " ");
    at = put(at, end, job.easting[p]);
    at = put(at, "\r\n");
  }
  at = put(at, "0 0 0\r\n");
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    at = put(at, " ");
    at = put(at, end, p);
    at = put(at, " ");
    at = std::to_chars(at, end, job.elevation[p]).ptr;
    at = put(at, " ");
    at = put(at, job.description[p]);
    at = put(at, "\r\n");
  }
  at = put(at, "0 -1 0\r\n");
  for (int i = 1; i < job.next_line; ++i) {
    at = put(at, end, static_cast<int>(job.lines[i]));
    at = put(at, "\r\n");
  }
  at = put(at, "-999\r\n");
  for (int k = 1; k < job.next_curve; ++k) {
    at = put(at, end, static_cast<int>(job.curve_pc[k]));
    at = put(at, " ");
    at = put(at, end, static_cast<int>(job.curve_rp[k]));
    at = put(at, " ");
    at = put(at, end, static_cast<int>(job.curve_ec[k]));
    at = put(at, "\r\n");
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
  return out;
}

// Reads the file as the save above wrote it, every number straight into the tables.
void load_floor(std::string_view text, Job& job) {
  job.clear_tables();
  const char* at = text.data();
  const char* const end = at + text.size();
  const auto number = [&] {
    while (at < end && (*at == ' ' || *at == '\r' || *at == '\n'))
      ++at;
    double v = 0.0;
    at = std::from_chars(at, end, v).ptr;
    return v;
  };
  for (;;) {
    const double p = number(), n = number(), e = number();
    if (p == 0.0) break;
    job.northing[static_cast<std::size_t>(p)] = n;
    job.easting[static_cast<std::size_t>(p)] = e;
  }
  for (;;) {
    const double p = number(), z = number();
    if (p == 0.0) {
      number();
      break;
    }
    const char* from = ++at;
    while (at < end && *at != '\r')
      ++at;
    job.elevation[static_cast<std::size_t>(p)] = static_cast<float>(z);
    job.description[static_cast<std::size_t>(p)].assign(from, at);
  }
  int i = 1;
  for (double v = number(); v != -999.0; v = number())
    job.lines[static_cast<std::size_t>(i++)] = static_cast<std::int16_t>(v);
  job.next_line = i;
  int k = 1;
  // A while loop: number() moves `at`, which clang's loop analysis cannot see in a for.
  while (at + 2 < end) {
    const auto ki = static_cast<std::size_t>(k++);
    job.curve_pc[ki] = static_cast<std::int16_t>(number());
    job.curve_rp[ki] = static_cast<std::int16_t>(number());
    job.curve_ec[ki] = static_cast<std::int16_t>(number());
  }
  job.next_curve = k;
}

// ---- Fixtures ----

struct Fixture {
  explicit Fixture(int points) : job(job_of(points)) {}
  Job job;
  std::string text = qv::core::coordinate_file_text(job);
  std::string floor_text = save_floor(job);
  double split_seconds = 0.0;  // one split of `text`, the best of several batches
};

Fixture make(int points) {
  Fixture x(points);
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
}

const Fixture& fixture(int points) {
  static const Fixture small = make(1000);
  static const Fixture large = make(9999);
  return points == 1000 ? small : large;
}

void report(benchmark::State& state, Clock::time_point start, const Fixture& f) {
  const double per_run = std::chrono::duration<double>(Clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  state.counters["x_split"] = per_run / f.split_seconds;
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.text.size()));
}

void BM_SplitLines(benchmark::State& state) {
  const Fixture& f = fixture(static_cast<int>(state.range(0)));
  std::vector<std::string_view> lines;
  const auto start = Clock::now();
  for (auto _ : state)
    benchmark::DoNotOptimize(split_lines(f.text, lines));
  report(state, start, f);
}

void BM_Save(benchmark::State& state) {
  const Fixture& f = fixture(static_cast<int>(state.range(0)));
  const auto start = Clock::now();
  for (auto _ : state) {
    std::string text = qv::core::coordinate_file_text(f.job);
    benchmark::DoNotOptimize(text.data());
  }
  report(state, start, f);
}

void BM_Save_Floor(benchmark::State& state) {
  const Fixture& f = fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string text = save_floor(f.job);
    benchmark::DoNotOptimize(text.data());
  }
}

void BM_Load(benchmark::State& state) {
  const Fixture& f = fixture(static_cast<int>(state.range(0)));
  Job job(f.job.maxpt);
  const auto start = Clock::now();
  for (auto _ : state) {
    job.clear_tables();
    const auto records = qv::core::parse_coordinate_file(f.text, job.maxpt, ReadMode::Load);
    qv::core::store_records(records, job, ReadMode::Load);
    benchmark::DoNotOptimize(job.northing.data());
  }
  report(state, start, f);
}

void BM_Load_Floor(benchmark::State& state) {
  const Fixture& f = fixture(static_cast<int>(state.range(0)));
  Job job(f.job.maxpt);
  for (auto _ : state) {
    load_floor(f.floor_text, job);
    benchmark::DoNotOptimize(job.northing.data());
  }
}

BENCHMARK(BM_SplitLines)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Save_Floor)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Load_Floor)->Arg(1000)->Arg(9999)->Unit(benchmark::kMicrosecond);

}  // namespace
