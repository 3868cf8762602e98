// The points list 1 to 9999 of a full job on a pseudo-terminal against the same list headless
// (pseudo-terminal / headless is the figure to watch): the time of the Enter that starts it,
// until the list is done and on the screen. Each run lists eleven times in one session and
// leaves out the first list, which on the pseudo-terminal pays for the child process's first
// touches of memory after the fork.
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

void BM_PtyPointsList(benchmark::State& state) {
  const core::Job start = bench::full_job();
  std::vector<std::string> keys;
  for (int i = 0; i < kLists; ++i)
    keys.insert(keys.end(), kListKeys.begin(), kListKeys.end());
  keys.pop_back();  // the last Esc ends the child instead
  for (auto _ : state) {
    const bench::PtyRun run =
        bench::run_on_pty(keys, [&](core::Console& c) { run_lists(c, start); });
    if (!run.ok) {
      state.SkipWithError("the run on the pseudo-terminal did not finish");
      break;
    }
    state.SetIterationTime(list_seconds(run.key_ns));
  }
}
BENCHMARK(BM_PtyPointsList)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// Baseline of BM_PtyPointsList.
void BM_HeadlessPointsList(benchmark::State& state) {
  const core::Job start = bench::full_job();
  std::string script;
  for (int i = 0; i < kLists; ++i)
    script += "1{Enter}9999{Enter}{Esc}";
  const platform::ScriptParse parsed = platform::parse_script(script);
  for (auto _ : state) {
    platform::ScriptConsole console(parsed.items, nullptr);
    bench::TimedConsole timed(console, -1);
    try {
      run_lists(timed, start);
    } catch (const core::ScriptEnd&) {
    }
    state.SetIterationTime(list_seconds(timed.times()));
  }
}
BENCHMARK(BM_HeadlessPointsList)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
