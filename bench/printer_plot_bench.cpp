// The printer plot's bytes for 1,000 and for 9,999 points with 2,000 contour tics on one sheet,
// beside a bare write of the same number of bytes. The plot is laid out and its rows made one
// at a time, as the dialogue sends them, into a sink that keeps its memory between runs; the
// bare write appends all the bytes to that sink at once. Counters: "x_write", the plot's time in
// units of that write; "x_1000", on the 9,999-point plot, its time in units of the 1,000-point
// plot's (linear in the points is about 10).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench/full_job.hpp"
#include "topo/printer_plot.hpp"

namespace {

using qv::core::Job;
using qv::topo::Mark;
using qv::topo::PlotSettings;
using Clock = std::chrono::steady_clock;

// 12.6 inches across at 100 feet to the inch, 50 inches down at density 60: 3,000 rows.
const PlotSettings kSettings{
    qv::topo::usable_width(13.5, {true, true, false, false}), 100, 60, {true, true, false, false}};

// The printer's side: what it was sent, its memory kept from one run to the next.
struct Sink {
  std::string out;
  std::string row;
  void clear() { out.clear(); }
};

void plot(const Job& job, Sink& sink) {
  sink.clear();
  std::vector<Mark> marks(static_cast<std::size_t>(job.maxpt) + 1);
  qv::topo::select_range(job, 1, job.maxpt, marks);
  const qv::topo::PlotSheet sheet = qv::topo::lay_out(job, marks, kSettings);
  for (int r = 1; r <= sheet.last_row; ++r) {
    sink.row.clear();
    qv::topo::append_row(sink.row, job, sheet, kSettings, r);
    sink.out += sink.row;
  }
  sink.out += qv::topo::plot_end_bytes();
}

void bare_write(const std::string& bytes, Sink& sink) {
  sink.clear();
  sink.out += bytes;
}

template <class F>
double best_seconds(F&& f, int runs) {
  double best = 1e9;
  for (int batch = 0; batch < 5; ++batch) {
    const auto start = Clock::now();
    for (int i = 0; i < runs; ++i)
      f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() / runs);
  }
  return best;
}

struct Fixture {
  Job job;
  std::string bytes;
  double plot_seconds = 0.0;   // one plot, the best of several batches
  double write_seconds = 0.0;  // one bare write of as many bytes
};

Fixture make(int points) {
  Fixture f{qv::bench::scattered_job(points), {}, 0.0, 0.0};
  Sink sink;
  plot(f.job, sink);
  f.bytes = sink.out;
  f.plot_seconds = best_seconds([&] { plot(f.job, sink); }, 5);
  f.write_seconds = best_seconds([&] { bare_write(f.bytes, sink); }, 20);
  return f;
}

const Fixture& fixture(int points) {
  static const Fixture small = make(1000);
  static const Fixture large = make(9999);
  return points == 1000 ? small : large;
}

void BM_PlotBytes(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  const Fixture& f = fixture(points);
  Sink sink;
  plot(f.job, sink);
  const auto start = Clock::now();
  for (auto _ : state) {
    plot(f.job, sink);
    benchmark::DoNotOptimize(sink.out.data());
  }
  const double per_run = std::chrono::duration<double>(Clock::now() - start).count() /
                         static_cast<double>(state.iterations());
  state.counters["x_write"] = per_run / f.write_seconds;
  if (points != 1000) state.counters["x_1000"] = per_run / fixture(1000).plot_seconds;
  state.counters["bytes"] = static_cast<double>(f.bytes.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

void BM_BareWrite(benchmark::State& state) {
  const Fixture& f = fixture(static_cast<int>(state.range(0)));
  Sink sink;
  bare_write(f.bytes, sink);
  for (auto _ : state) {
    bare_write(f.bytes, sink);
    benchmark::DoNotOptimize(sink.out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * f.bytes.size()));
}

BENCHMARK(BM_PlotBytes)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWrite)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

}  // namespace
