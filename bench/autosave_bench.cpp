// The crash-safe copy of a full job (9,999 points with elevations and descriptions, a full line
// list and curve table), each cost beside a baseline timed in the same run.
//
// BM_AutosaveCost: what the copy costs. On the key path, before every key: the look at the job
// when nothing changed ("check_us"), and when a point changed, which appends the change to the
// journal ("change_us"); in the user's time, once no key is waiting, the copy of the job handed
// to the writer ("hand_us"); off it, on the writer thread: one write of the recovery file
// ("write_ms"). The baselines are one File save of the same job,
// the same text through the same atomic write ("x_save" is the copy's write over it), and the
// time from key to key of the same program on the same job without a copy ("key_us"):
// "x_change_per_key" and "x_check_per_key" are the key path's two costs in units of it.
//
// BM_PtyKeysWithCopy: the same edits typed at a pseudo-terminal on the real terminal backend,
// each point stored as the edit function goes on, with no copy (the baseline) and with one as a
// terminal run keeps it: "key_us" and "baseline_key_us" are the mean time from a key's arrival
// until its screen was sent (the look before the key and the journal in it), "x_baseline" their
// ratio; "change_key_us" and "baseline_change_key_us" the same for the Enters that store a point.
//
// BM_KeystrokeLatency: a script of functions that each change a point of the full job, typed
// headless, with no copy (the baseline) and with one (arg 1: written each second, as at a
// terminal; arg 0: written as often as the writer can, the worst case). "us_per_key" for both
// runs and "x_baseline" for their ratio are the time from key to key, the look before each key
// and the journal included; "before_key_us_per_function" is that look's share per function.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "app/run.hpp"
#include "bench/full_job.hpp"
#include "bench/pty_session.hpp"
#include "core/autosave.hpp"
#include "core/coordfile_format.hpp"
#include "platform/devices.hpp"
#include "platform/headless.hpp"

namespace {

using namespace qv;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

core::Job full_job() {
  return bench::described_job(9999);
}

// A folder of its own for the files written, removed after.
struct Folder {
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "qv-autosave-bench-XXXXXX").string();
    if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path = tmpl;
    ::setenv("QV_DRIVE_A", path.c_str(), 1);
  }
  ~Folder() {
    ::unsetenv("QV_DRIVE_A");
    fs::remove_all(path);
  }
  fs::path path;
};

double seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

// Forty functions, each editing one point of the full job.
constexpr int kFunctions = 40;
std::string edit_script() {
  std::string keys;
  for (int p = 1; p <= kFunctions; ++p)
    keys += "E{F10}" + std::to_string(p * 200) + "{Enter}" + std::to_string(500000 + p) +
            "{Enter}" + std::to_string(600000 + p) + "{Enter}{Enter}{Enter}{Esc}";
  return keys;
}

// Keys as a terminal gives them: the work before each key is done as the terminal does it,
// and timed apart.
class WaitingConsole : public platform::ScriptConsole {
 public:
  using ScriptConsole::ScriptConsole;
  void before_key(KeyWork work) override {
    if (!work) {
      ScriptConsole::before_key(nullptr);
      return;
    }
    ScriptConsole::before_key([this, work = std::move(work)](bool spared) {
      const auto t0 = Clock::now();
      work(spared);
      waited += Clock::now() - t0;
    });
  }
  Clock::duration waited{};
};

struct Typed {
  double keys = 0;  // seconds from key to key, all in
  double idle = 0;  // seconds of them in the work before each key
};

// One headless run of the script on the job.
Typed typed(const std::deque<platform::ScriptItem>& items, const core::Job& start,
            core::FileSystem& files, core::Autosave* autosave) {
  WaitingConsole console(items, nullptr);
  platform::StringPrinter printer;
  platform::FixedClock clock({2026, 12, 22, 10, 0, 0});
  platform::NullShell shell;
  core::Job job = start;
  core::Context ctx(job, {console, printer, files, clock, shell});
  ctx.autosave = autosave;
  const auto t0 = Clock::now();
  try {
    app::run_programs(ctx, "");
  } catch (const core::ScriptEnd&) {
  }
  return {seconds(Clock::now() - t0), seconds(console.waited)};
}

void BM_AutosaveCost(benchmark::State& state) {
  const Folder folder;
  platform::HostFileSystem files;
  core::Job job = full_job();
  job.coord_dir = "A:";
  const std::string save_path = files.path("A:", "JOB.QVC");
  const platform::ScriptParse parsed = platform::parse_script(edit_script());
  double save = 0, write = 0, check = 0, change = 0, hand = 0, key = 0;
  int rounds = 0;
  core::Autosave autosave(files, std::chrono::hours(1));
  autosave.check(job);
  std::optional<core::RecoveryFile> own;
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(files.write(save_path, core::coordinate_file_text(job)));
    auto t1 = Clock::now();
    // The writer's own work: the job's text into the run's file, atomically.
    const core::Recovery r = core::write_recovery_file(job, files, own ? &*own : nullptr);
    own = r.file;
    auto t2 = Clock::now();
    autosave.check(job);  // unchanged
    auto t3 = Clock::now();
    job.northing[5000] += 0.001;
    autosave.check(job);  // changed: into the journal
    auto t4 = Clock::now();
    autosave.hand_over(job);  // in the user's time: to a writer that waits an hour
    hand += seconds(Clock::now() - t4);
    // The baseline: key to key on the same job, no copy kept.
    key += typed(parsed.items, job, files, nullptr).keys / static_cast<double>(parsed.items.size());
    save += seconds(t1 - t0);
    write += seconds(t2 - t1);
    check += seconds(t3 - t2);
    change += seconds(t4 - t3);
    ++rounds;
  }
  const double n = rounds;
  state.counters["save_ms"] = save / n * 1e3;
  state.counters["write_ms"] = write / n * 1e3;
  state.counters["check_us"] = check / n * 1e6;
  state.counters["change_us"] = change / n * 1e6;
  state.counters["hand_us"] = hand / n * 1e6;
  state.counters["key_us"] = key / n * 1e6;
  state.counters["x_save"] = write / save;
  state.counters["x_check_per_key"] = check / key;
  state.counters["x_change_per_key"] = change / key;
}
BENCHMARK(BM_AutosaveCost)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_KeystrokeLatency(benchmark::State& state) {
  const Folder folder;
  platform::HostFileSystem files;
  core::Job job = full_job();
  job.coord_dir = "A:";
  const platform::ScriptParse parsed = platform::parse_script(edit_script());
  const auto interval =
      state.range(0) == 0 ? std::chrono::milliseconds(0) : core::Autosave::kInterval;
  // One autosave for the whole run, as a run of the program has.
  core::Autosave autosave(files, interval);
  double base = 0, kept = 0, idle = 0;
  std::size_t keys = 0, functions = 0;
  for (auto _ : state) {
    base += typed(parsed.items, job, files, nullptr).keys;
    const Typed t = typed(parsed.items, job, files, &autosave);
    kept += t.keys;
    idle += t.idle;
    keys += parsed.items.size();
    functions += kFunctions;
  }
  state.counters["us_per_key"] = kept / static_cast<double>(keys) * 1e6;
  state.counters["baseline_us_per_key"] = base / static_cast<double>(keys) * 1e6;
  state.counters["x_baseline"] = kept / base;
  state.counters["before_key_us_per_function"] = idle / static_cast<double>(functions) * 1e6;
}
// Edits within one point-edit function, as terminal bytes, one a key: the Enter after the
// description stores the point.
constexpr int kPtyEdits = 40;
std::vector<std::string> pty_keys(std::vector<std::size_t>& stores) {
  std::vector<std::string> keys{"E", "\x1b[21~"};
  auto typed = [&](const std::string& text) {
    for (char c : text)
      keys.emplace_back(1, c);
    keys.emplace_back("\r");
  };
  for (int p = 1; p <= kPtyEdits; ++p) {
    typed(std::to_string(p * 200));
    typed(std::to_string(500000 + p));
    typed(std::to_string(600000 + p));
    typed("");
    typed("");
    stores.push_back(keys.size() - 1);
  }
  return keys;
}

void BM_PtyKeysWithCopy(benchmark::State& state) {
  const Folder folder;
  core::Job start = full_job();
  start.coord_dir = "A:";
  start.initialised = true;  // no title, no offer: straight to the menu
  std::vector<std::size_t> stores;
  const std::vector<std::string> keys = pty_keys(stores);
  auto session = [&](bool kept) {
    return [&, kept](core::Console& console) {
      platform::HostFileSystem files;
      platform::StringPrinter printer;
      platform::FixedClock clock({2026, 12, 22, 10, 0, 0});
      platform::NullShell shell;
      core::Job job = start;
      core::Context ctx(job, {console, printer, files, clock, shell});
      std::optional<core::Autosave> autosave;
      if (kept) {
        autosave.emplace(files);
        ctx.autosave = &*autosave;
      }
      app::run_programs(ctx, "");
    };
  };
  // Mean of all keys after the first two, and of the storing Enters.
  auto means = [&](const std::vector<double>& ns) {
    double all = 0, store = 0;
    for (std::size_t k = 2; k < ns.size(); ++k)
      all += ns[k];
    for (std::size_t k : stores)
      store += ns[k];
    return std::make_pair(all / static_cast<double>(ns.size() - 2),
                          store / static_cast<double>(stores.size()));
  };
  double with = 0, without = 0, with_store = 0, without_store = 0;
  for (auto _ : state) {
    for (const auto& e : fs::directory_iterator(folder.path))
      fs::remove(e.path());
    const bench::PtyRun base = bench::run_on_pty(keys, session(false));
    const bench::PtyRun kept = bench::run_on_pty(keys, session(true));
    if (!base.ok || !kept.ok) {
      state.SkipWithError("the run on the pseudo-terminal did not finish");
      break;
    }
    const auto [b_all, b_store] = means(base.key_ns);
    const auto [k_all, k_store] = means(kept.key_ns);
    without += b_all;
    without_store += b_store;
    with += k_all;
    with_store += k_store;
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["key_us"] = with / n * 1e-3;
  state.counters["baseline_key_us"] = without / n * 1e-3;
  state.counters["change_key_us"] = with_store / n * 1e-3;
  state.counters["baseline_change_key_us"] = without_store / n * 1e-3;
  state.counters["x_baseline"] = with / without;
  state.counters["x_change"] = with_store / without_store;
}
BENCHMARK(BM_PtyKeysWithCopy)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_KeystrokeLatency)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
