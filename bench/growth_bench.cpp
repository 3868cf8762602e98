// The points list and the plot view through the whole headless suite (key script, screen), on a
// job of 1,000 and of 9,999 points. Each has a baseline of the same session without the work:
// the list of one point, the menu without the plot.
#include <benchmark/benchmark.h>

#include <string>

#include "app/run.hpp"
#include "platform/headless.hpp"

namespace {

using namespace qv;

void fill(core::Job& job, int points) {
  for (int p = 1; p <= points; ++p) {
    job.northing[p] = 10000.0 + (p % 100) * 13.5 + p * 0.01;
    job.easting[p] = 20000.0 + (p / 100) * 11.25;
    job.elevation[p] = 100.0f + static_cast<float>(p % 37);
    job.description[p] = "PT" + std::to_string(p);
  }
  for (int i = 1; i <= core::kLineListSize; ++i)
    job.lines[i] = static_cast<std::int16_t>(i % 10 == 0 ? -1 : i * 7 % points + 1);
  job.next_line = core::kLineListSize + 1;
}

void play(benchmark::State& state, const std::string& keys) {
  const int points = static_cast<int>(state.range(0));
  const platform::ScriptParse parsed = platform::parse_script(keys);
  core::Job filled(core::kDefaultMaxPt);
  fill(filled, points);
  for (auto _ : state) {
    platform::ScriptConsole console(parsed.items, nullptr);
    platform::StringPrinter printer;
    platform::MemoryFileSystem files;
    platform::FixedClock clock({2026, 12, 22, 10, 0, 0});
    platform::NullShell shell;
    core::Job job = filled;
    core::Context ctx(job, {console, printer, files, clock, shell});
    try {
      app::run_programs(ctx, "E");
    } catch (const core::ScriptEnd&) {
    }
    benchmark::DoNotOptimize(ctx.screen.cell(22, 1));
  }
}

void BM_PointsList(benchmark::State& state) {
  play(state, "E{F8}1{Enter}" + std::to_string(state.range(0)) + "{Enter}{Esc}");
}
void BM_PointsList_Baseline(benchmark::State& state) {
  play(state, "E{F8}1{Enter}1{Enter}{Esc}");
}
// The whole job shown, zoomed in and out again.
void BM_PlotView(benchmark::State& state) {
  play(state, "F{Alt-G}+-{Esc}");
}
void BM_PlotView_Baseline(benchmark::State& state) {
  play(state, "F");
}

BENCHMARK(BM_PointsList)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsList_Baseline)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotView)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotView_Baseline)->Arg(1000)->Arg(9999)->Unit(benchmark::kMillisecond);

}  // namespace
