// The plot view on a full job: a zoom or pan key against a menu switch, each in the same run,
// headless and on a pseudo-terminal (plot key / menu key is the figure to watch).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/run.hpp"
#include "bench/full_job.hpp"
#include "bench/pty_session.hpp"
#include "core/library.hpp"
#include "platform/headless.hpp"

namespace {

using namespace qv;

// Zoom in, pan about (keypad digits), zoom out again: each key redraws the plot.
const std::vector<std::string> kPlotKeys = {"+", "4", "8", "+", "6", "2", "-", "-"};
// Menus by letter and by the keypad's Right, Left and Home.
const std::vector<std::string> kMenuKeys = {"C", "E", "F", "6", "6", "4", "7", "E"};

std::string repeated(const std::vector<std::string>& keys, int times, std::string_view end) {
  std::string script;
  for (int i = 0; i < times; ++i)
    for (const std::string& k : keys)
      script += k;
  script += end;
  return script;
}

struct Headless {
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{2026, 12, 22, 10, 0, 0}};
  platform::NullShell shell;
};

void per_key(benchmark::State& state, std::size_t keys) {
  state.counters["us_per_key"] = benchmark::Counter(
      static_cast<double>(keys) * 1e-6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_PlotKeys(benchmark::State& state) {
  const platform::ScriptParse parsed = platform::parse_script(repeated(kPlotKeys, 5, "{Esc}"));
  const core::Job start = bench::full_job();
  std::size_t keys = 0;
  for (auto _ : state) {
    core::Job job = start;
    platform::ScriptConsole console(parsed.items, nullptr, true);
    Headless dev;
    core::Context ctx(job, {console, dev.printer, dev.files, dev.clock, dev.shell});
    core::PlotView(ctx);
    keys += 5 * kPlotKeys.size();
    benchmark::DoNotOptimize(ctx.screen.cell(12, 40));
  }
  per_key(state, keys);
}
BENCHMARK(BM_PlotKeys)->Unit(benchmark::kMillisecond);

// Baseline of BM_PlotKeys: menu switches on the same job.
void BM_MenuSwitchKeys(benchmark::State& state) {
  const platform::ScriptParse parsed = platform::parse_script(repeated(kMenuKeys, 250, ""));
  const core::Job start = bench::full_job();
  std::size_t keys = 0;
  for (auto _ : state) {
    core::Job job = start;
    platform::ScriptConsole console(parsed.items, nullptr);
    Headless dev;
    core::Context ctx(job, {console, dev.printer, dev.files, dev.clock, dev.shell});
    try {
      app::run_programs(ctx, "");
    } catch (const core::ScriptEnd&) {
    }
    keys += parsed.items.size();
    benchmark::DoNotOptimize(ctx.screen.cell(22, 1));
  }
  per_key(state, keys);
}
BENCHMARK(BM_MenuSwitchKeys)->Unit(benchmark::kMillisecond);

// On a pseudo-terminal: the time of each key until its screen was sent, p50 and p99.
void report(benchmark::State& state, const bench::PtyRun& run) {
  if (!run.ok) state.SkipWithError("the run on the pseudo-terminal did not finish");
  double total = 0;
  for (double ns : run.key_ns)
    total += ns;
  state.SetIterationTime(total * 1e-9);
  state.counters["p50_us"] = bench::percentile(run.key_ns, 0.5) / 1e3;
  state.counters["p99_us"] = bench::percentile(run.key_ns, 0.99) / 1e3;
  state.counters["bytes_per_key"] =
      static_cast<double>(run.bytes) /
      static_cast<double>(std::max<std::size_t>(1, run.key_ns.size()));
}

std::vector<std::string> pty_keys(const std::vector<std::string>& keys, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i)
    out.insert(out.end(), keys.begin(), keys.end());
  return out;
}

void BM_PtyPlotKeys(benchmark::State& state) {
  const core::Job start = bench::full_job();
  for (auto _ : state) {
    const bench::PtyRun run = bench::run_on_pty(pty_keys(kPlotKeys, 8), [&](core::Console& c) {
      core::Job job = start;
      Headless dev;
      core::Context ctx(job, {c, dev.printer, dev.files, dev.clock, dev.shell});
      core::PlotView(ctx);
    });
    report(state, run);
  }
}
BENCHMARK(BM_PtyPlotKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Baseline of BM_PtyPlotKeys.
void BM_PtyMenuSwitchKeys(benchmark::State& state) {
  const core::Job start = bench::full_job();
  for (auto _ : state) {
    const bench::PtyRun run = bench::run_on_pty(pty_keys(kMenuKeys, 8), [&](core::Console& c) {
      core::Job job = start;
      Headless dev;
      core::Context ctx(job, {c, dev.printer, dev.files, dev.clock, dev.shell});
      app::run_programs(ctx, "");
    });
    report(state, run);
  }
}
BENCHMARK(BM_PtyMenuSwitchKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
