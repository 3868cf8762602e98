// The plot view on a full job: a zoom or pan key against a menu switch on the same job,
// headless and on a pseudo-terminal, each pair measured in the same run (x_menu: plot key time
// over menu key time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "bench/full_job.hpp"
#include "bench/pty_session.hpp"
#include "core/library.hpp"
#include "core/plot.hpp"
#include "platform/headless.hpp"

namespace {

using namespace qv;

// Zoom in, pan about (keypad digits) and back, zoom out again: each key redraws the plot, and a
// round ends on the view it began with, the whole job.
const std::vector<std::string> kPlotKeys = {"+", "4", "8", "6", "2", "+", "6", "4", "-", "-"};
// Menus by letter and by the keypad's Right, Left and Home.
const std::vector<std::string> kMenuKeys = {"C", "E", "F", "6", "6", "4", "7", "E"};

std::vector<std::string> repeated(const std::vector<std::string>& keys, int times) {
  std::vector<std::string> out;
  for (int i = 0; i < times; ++i)
    out.insert(out.end(), keys.begin(), keys.end());
  return out;
}

std::string script_of(const std::vector<std::string>& keys, std::string_view end) {
  std::string script;
  for (const std::string& k : keys)
    script += k;
  script += end;
  return script;
}

struct Devices {
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{2026, 12, 22, 10, 0, 0}};
  platform::NullShell shell;
};

void plot_session(core::Console& console, const core::Job& start) {
  core::Job job = start;
  Devices dev;
  core::Context ctx(job, {console, dev.printer, dev.files, dev.clock, dev.shell});
  core::PlotView(ctx);
}

void menu_session(core::Console& console, const core::Job& start) {
  core::Job job = start;
  Devices dev;
  core::Context ctx(job, {console, dev.printer, dev.files, dev.clock, dev.shell});
  try {
    app::run_programs(ctx, "");
  } catch (const core::ScriptEnd&) {
  }
}

// Seconds per key of a headless session.
template <typename Session>
double headless_seconds(const platform::ScriptParse& parsed, std::size_t keys,
                        const core::Job& start, Session session) {
  platform::ScriptConsole console(parsed.items, nullptr, true);
  const auto t0 = std::chrono::steady_clock::now();
  session(console, start);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - t0;
  return took.count() / static_cast<double>(keys);
}

void BM_PlotKeys(benchmark::State& state) {
  const std::vector<std::string> plot = repeated(kPlotKeys, 5), menu = repeated(kMenuKeys, 250);
  const platform::ScriptParse plot_script = platform::parse_script(script_of(plot, "{Esc}"));
  const platform::ScriptParse menu_script = platform::parse_script(script_of(menu, ""));
  const core::Job start = bench::full_job();
  double plot_s = 0, menu_s = 0;
  for (auto _ : state) {
    plot_s += headless_seconds(plot_script, plot.size(), start, plot_session);
    menu_s += headless_seconds(menu_script, menu.size(), start, menu_session);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["plot_key_us"] = plot_s / n * 1e6;
  state.counters["menu_key_us"] = menu_s / n * 1e6;
  state.counters["x_menu"] = plot_s / menu_s;
}
BENCHMARK(BM_PlotKeys)->Unit(benchmark::kMillisecond);

// The drawing alone, of the whole job and zoomed in 2 to 64 times (the argument), from the
// scene kept by the view.
void BM_PlotDraw(benchmark::State& state) {
  const core::Job job = bench::full_job();
  core::PlotScene scene = core::plot_scene(job);
  core::label_points(scene, core::plot_glyph_table(job));
  const core::View view =
      core::zoomed(core::fit_all(scene), 1.0 / static_cast<double>(state.range(0)));
  const core::GlyphTable& glyphs = core::plot_glyph_table(job);
  for (auto _ : state) {
    core::DotCanvas canvas(core::kPlotCols, core::kPlotRows);
    core::draw_plot(scene, glyphs, view, canvas);
    benchmark::DoNotOptimize(canvas.pattern(40, 12));
  }
}
BENCHMARK(BM_PlotDraw)->Arg(1)->Arg(2)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// On a pseudo-terminal: each key's time until its screen was sent, p50 and p99 of 130 keys
// against those of 128 menu switches.
void BM_PtyPlotKeys(benchmark::State& state) {
  const core::Job start = bench::full_job();
  for (auto _ : state) {
    bench::PtyRun plot = bench::run_on_pty(repeated(kPlotKeys, 16),
                                           [&](core::Console& c) { plot_session(c, start); });
    bench::PtyRun menu = bench::run_on_pty(repeated(kMenuKeys, 16),
                                           [&](core::Console& c) { menu_session(c, start); });
    if (!plot.ok || !menu.ok) {
      state.SkipWithError("a run on the pseudo-terminal did not finish");
      break;
    }
    double total = 0;
    for (double ns : plot.key_ns)
      total += ns;
    state.SetIterationTime(total * 1e-9 / static_cast<double>(plot.key_ns.size()));
    std::sort(plot.key_ns.begin(), plot.key_ns.end());
    std::sort(menu.key_ns.begin(), menu.key_ns.end());
    const double p50 = bench::percentile(plot.key_ns, 0.5);
    const double p99 = bench::percentile(plot.key_ns, 0.99);
    const double menu_p50 = bench::percentile(menu.key_ns, 0.5);
    const double menu_p99 = bench::percentile(menu.key_ns, 0.99);
    state.counters["plot_p50_us"] = p50 / 1e3;
    state.counters["plot_p99_us"] = p99 / 1e3;
    state.counters["menu_p50_us"] = menu_p50 / 1e3;
    state.counters["menu_p99_us"] = menu_p99 / 1e3;
    state.counters["x_menu_p50"] = p50 / menu_p50;
    state.counters["x_menu_p99"] = p99 / menu_p99;
    state.counters["plot_bytes_per_key"] =
        static_cast<double>(plot.bytes) / static_cast<double>(plot.key_ns.size());
  }
}
BENCHMARK(BM_PtyPlotKeys)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
