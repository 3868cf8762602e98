// The undo history on a full job (9,999 points with elevations and descriptions, a full line
// list and curve table), each cost beside a menu switch timed in the same run.
//
// BM_HistoryKeyPath: what a function and an undo add to the key path. "begin_us" is the look
// before a function when nothing changed since the last one (the usual case: a compare of the
// whole job), "end_us" the step taken after a function that changed one point, "undo_us" and
// "undo_full_us" an undo of such a step and of one that changed every point (a load or a reset)
// with its redo. The baseline "menu_key_us" is one menu switch, typed headless through the whole
// suite on the same job; "x_menu_*" are each cost over it. The same switches on a pseudo-terminal
// give "pty_menu_p50_us" (the key until its screen was sent) and "x_pty_menu_*" over that.
//
// BM_HistoryMemory: the heap twenty steps hold, of functions that changed every point
// ("full_steps_MB") and of functions that changed one point each ("small_steps_KB"), beside the
// one copy of the job the history keeps ("copy_MB").
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "bench/full_job.hpp"
#include "bench/pty_session.hpp"
#include "core/history.hpp"
#include "platform/headless.hpp"

namespace {

using namespace qv;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// Seconds per menu key of a headless run of the suite on `start`.
double menu_key_seconds(const core::Job& start) {
  constexpr int kRounds = 200;
  std::string script;
  for (int i = 0; i < kRounds; ++i)
    script += "CEF6647E";
  const platform::ScriptParse parsed = platform::parse_script(script);
  core::Job job = start;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{2026, 12, 22, 10, 0, 0}};
  platform::NullShell shell;
  platform::ScriptConsole console(parsed.items, nullptr, true);
  core::Context ctx(job, {console, printer, files, clock, shell});
  const auto t0 = Clock::now();
  try {
    app::run_programs(ctx, "");
  } catch (const core::ScriptEnd&) {
  }
  return seconds_since(t0) / static_cast<double>(parsed.items.size());
}

// Every point moved a little: what a load or a rotation of the whole job leaves.
void move_every_point(core::Job& job, double by) {
  for (int p = 1; p <= job.maxpt; ++p)
    job.northing[static_cast<std::size_t>(p)] += by;
}

// The median time of a menu switch on a pseudo-terminal, the key until its screen was sent; 0
// when the run did not finish.
double pty_menu_key_seconds(const core::Job& start) {
  std::vector<std::string> keys;
  for (int i = 0; i < 16; ++i)
    for (const char* k : {"C", "E", "F", "C"})
      keys.emplace_back(k);
  bench::PtyRun run = bench::run_on_pty(keys, [&](core::Console& console) {
    core::Job job = start;
    platform::StringPrinter printer;
    platform::MemoryFileSystem files;
    platform::FixedClock clock{{2026, 12, 22, 10, 0, 0}};
    platform::NullShell shell;
    core::Context ctx(job, {console, printer, files, clock, shell});
    try {
      app::run_programs(ctx, "");
    } catch (const core::ScriptEnd&) {
    }
  });
  if (!run.ok) return 0;
  std::sort(run.key_ns.begin(), run.key_ns.end());
  return bench::percentile(run.key_ns, 0.5) * 1e-9;
}

void BM_HistoryKeyPath(benchmark::State& state) {
  const core::Job start = bench::described_job(9999);
  const double pty_menu = pty_menu_key_seconds(start);
  if (pty_menu <= 0) {
    state.SkipWithError("the menu switches on the pseudo-terminal did not finish");
    return;
  }
  constexpr int kCalls = 200;
  double menu_s = 0, begin_s = 0, end_s = 0, undo_s = 0, undo_full_s = 0;
  for (auto _ : state) {
    menu_s += menu_key_seconds(start);

    core::Job job = start;
    core::History history;
    history.begin(job);  // the first look takes the copy
    history.end(job, "FIRST");

    auto t0 = Clock::now();
    for (int i = 0; i < kCalls; ++i) {
      history.begin(job);
      history.end(job, "NOTHING");  // nothing changed: no step
    }
    // Half of that pair is the look before; the other half the same compare after.
    begin_s += seconds_since(t0) / kCalls / 2;

    double ends = 0, undos = 0;
    for (int i = 0; i < kCalls; ++i) {
      history.begin(job);
      job.easting[static_cast<std::size_t>(1 + i)] += 1.0;
      auto t1 = Clock::now();
      history.end(job, "POINT");
      ends += seconds_since(t1);
      t1 = Clock::now();
      benchmark::DoNotOptimize(history.undo(job));
      benchmark::DoNotOptimize(history.redo(job));
      undos += seconds_since(t1) / 2;
    }
    end_s += ends / kCalls;
    undo_s += undos / kCalls;

    history.begin(job);
    move_every_point(job, 0.5);
    history.end(job, "LOAD");
    constexpr int kFull = 10;
    t0 = Clock::now();
    for (int i = 0; i < kFull; ++i) {
      benchmark::DoNotOptimize(history.undo(job));
      benchmark::DoNotOptimize(history.redo(job));
    }
    undo_full_s += seconds_since(t0) / kFull / 2;
  }
  const auto n = static_cast<double>(state.iterations());
  const double menu = menu_s / n;
  state.counters["menu_key_us"] = menu * 1e6;
  state.counters["begin_us"] = begin_s / n * 1e6;
  state.counters["end_us"] = end_s / n * 1e6;
  state.counters["undo_us"] = undo_s / n * 1e6;
  state.counters["undo_full_us"] = undo_full_s / n * 1e6;
  state.counters["x_menu_begin"] = begin_s / n / menu;
  state.counters["x_menu_end"] = end_s / n / menu;
  state.counters["x_menu_undo"] = undo_s / n / menu;
  state.counters["x_menu_undo_full"] = undo_full_s / n / menu;
  state.counters["pty_menu_p50_us"] = pty_menu * 1e6;
  state.counters["x_pty_menu_begin"] = begin_s / n / pty_menu;
  state.counters["x_pty_menu_undo"] = undo_s / n / pty_menu;
  state.counters["x_pty_menu_undo_full"] = undo_full_s / n / pty_menu;
}
BENCHMARK(BM_HistoryKeyPath)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HistoryMemory(benchmark::State& state) {
  const core::Job start = bench::described_job(9999);
  std::size_t full = 0, small = 0, copy = 0;
  for (auto _ : state) {
    core::Job job = start;
    core::History history;
    history.begin(job);
    history.end(job, "FIRST");
    for (std::size_t i = 0; i < core::History::kDepth; ++i) {
      history.begin(job);
      move_every_point(job, 0.25);
      history.end(job, "ROTATE/TRANSL.");
    }
    full = history.bytes();

    core::History ones;
    ones.begin(job);
    ones.end(job, "FIRST");
    for (std::size_t i = 0; i < core::History::kDepth; ++i) {
      ones.begin(job);
      job.description[1 + i] = "EDITED POINT " + std::to_string(i);
      ones.end(job, "PTS EDIT/ENTER");
    }
    small = ones.bytes();
    // The copy: the point table and its descriptions' heap, and the other tables.
    copy = static_cast<std::size_t>(job.maxpt + 1) *
               (2 * sizeof(double) + sizeof(float) + sizeof(std::string)) +
           (job.tic_northing.size() * 2) * sizeof(float) +
           (job.lines.size() + 3 * job.curve_pc.size()) * sizeof(std::int16_t);
    for (const std::string& d : job.description)
      if (d.capacity() > std::string().capacity()) copy += d.capacity() + 1;
  }
  state.counters["full_steps_MB"] = static_cast<double>(full) / 1e6;
  state.counters["small_steps_KB"] = static_cast<double>(small) / 1e3;
  state.counters["copy_MB"] = static_cast<double>(copy) / 1e6;
}
BENCHMARK(BM_HistoryMemory)->Iterations(1);

}  // namespace
