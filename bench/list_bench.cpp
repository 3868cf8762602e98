// The points list 1 to 9999 of a full job on a pseudo-terminal against the same list headless,
// both in the same run (x_headless: pseudo-terminal time over headless time): the time of the Enter
// that starts it, until the list is done and on the screen. Each run lists eleven times in one
// session and leaves out the first list, which on the pseudo-terminal pays for the child process's
// first touches of memory after the fork.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/full_job.hpp"
#include "bench/pty_session.hpp"
#include "platform/headless.hpp"
#include "surv/functions.hpp"

namespace {

using namespace qv;

constexpr int kLists = 11;
// The range typed, the list, and Esc to leave it.
const std::vector<std::string> kListKeys = {"1", "\r", "9", "9", "9", "9", "\r", "\x1b"};
constexpr std::size_t kListEnter = 6;  // the Enter that starts the list

struct Devices {
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{2026, 12, 22, 10, 0, 0}};
  platform::NullShell shell;
};

void run_lists(core::Console& console, const core::Job& start) {
  core::Job job = start;
  Devices dev;
  core::Context ctx(job, {console, dev.printer, dev.files, dev.clock, dev.shell});
  for (int i = 0; i < kLists; ++i)
    surv::points_list(ctx);
}

// The mean time of the lists after the first.
double list_seconds(const std::vector<double>& key_ns) {
  double total = 0;
  for (int i = 1; i < kLists; ++i)
    total += key_ns[static_cast<std::size_t>(i) * kListKeys.size() + kListEnter];
  return total * 1e-9 / (kLists - 1);
}

// Headless lists of the same session, for the ratio.
double headless_list_seconds(const core::Job& start) {
  std::string script;
  for (int i = 0; i < kLists; ++i)
    script += "1{Enter}9999{Enter}{Esc}";
  platform::ScriptConsole console(platform::parse_script(script).items, nullptr);
  bench::TimedConsole timed(console, -1);
  try {
    run_lists(timed, start);
  } catch (const core::ScriptEnd&) {
  }
  return list_seconds(timed.times());
}

void BM_PtyPointsList(benchmark::State& state) {
  const core::Job start = bench::full_job();
  std::vector<std::string> keys;
  for (int i = 0; i < kLists; ++i)
    keys.insert(keys.end(), kListKeys.begin(), kListKeys.end());
  keys.pop_back();  // the last Esc: the child is ended instead
  double pty_s = 0, headless_s = 0;
  for (auto _ : state) {
    const bench::PtyRun run =
        bench::run_on_pty(keys, [&](core::Console& c) { run_lists(c, start); });
    if (!run.ok) {
      state.SkipWithError("the run on the pseudo-terminal did not finish");
      break;
    }
    const double pty = list_seconds(run.key_ns);
    pty_s += pty;
    headless_s += headless_list_seconds(start);
    state.SetIterationTime(pty);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["pty_ms"] = pty_s / n * 1e3;
  state.counters["headless_ms"] = headless_s / n * 1e3;
  state.counters["x_headless"] = pty_s / headless_s;
}
BENCHMARK(BM_PtyPointsList)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
