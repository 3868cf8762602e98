// qv_monkey: random key streams with fixed seeds through every menu of every program of the
// suite, headless and in-process. `qv_monkey --help` tells the options (kUsage below).
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "monkey/streams.hpp"
#include "temp_folder.hpp"

namespace {

constexpr const char* kUsage =
    R"(usage: qv_monkey [--keys N] [--first-seed S|random] [--workers W] [--watchdog SECONDS]
                 [--shrink-seconds SECONDS] [--spread tall|far]
       qv_monkey --replay SEED [--spread tall|far] [--script KEYS]

The first form types at least N keys in all (1000000), as the streams of seeds S, S+1, ...
shared among W worker processes (1). Each seed sets up its own job (a dozen points or all
9999; one in eight tall, with points up to 900 million feet north and south of the rest, one
in eight far apart east and west as well, and half of those first plotted on the printer),
switches, devices and keys. --first-seed random starts from a seed drawn for this run and
prints it, so that every run tries streams no run tried before and any one can be run again
with --first-seed and the printed seed; without it the seeds start at 1. --spread makes every
job tall or far apart. A watchdog ends a worker whose stream has typed no key for SECONDS
(60). A crash, a sanitizer report, a hang or a broken job is reported with its seed, then
the stream is shrunk for at most --shrink-seconds (120), each try in a child process, to a
short one that still fails, printed as a key script for --replay.

The second form plays one seed's stream, or the given keys on that seed's job and switches,
in this process, and prints the screen it ends on.
)";

using qv::monkey::Outcome;
using qv::monkey::Progress;
using qv::monkey::Setup;
using qv::monkey::Stream;
using Clock = std::chrono::steady_clock;

// What a worker shows its watchdog; lives in a mapping shared across fork().
struct Slot {
  Progress progress;
  std::atomic<std::uint64_t> seed{0};
  std::atomic<std::uint64_t> typed{0};  // keys of the streams finished
  std::atomic<std::uint64_t> streams{0};
  std::atomic<std::uint64_t> slowest_ms{0};
  std::atomic<std::uint64_t> slowest_seed{0};
  std::atomic<std::uint64_t> most_printed{0};
  std::atomic<std::uint64_t> most_written{0};
  std::atomic<std::uint64_t> most_output_seed{0};
  std::atomic<int> restarts{0};
  char broken[512] = {};
};

struct Options {
  std::uint64_t keys = 1'000'000;
  std::uint64_t first_seed = 1;
  bool random_start = false;
  bool forced = false;  // every job of the given spread
  qv::monkey::Spread spread = qv::monkey::Spread::Survey;
  int workers = 1;
  int watchdog = 60;
  int shrink_seconds = 120;
  bool replay = false;
  std::uint64_t replay_seed = 0;
  bool has_script = false;
  std::string script;
  Setup::Plant plant = Setup::Plant::None;
};

enum class Kind { Sound, Broken, Crash, Hang };

struct Failure {
  Kind kind = Kind::Sound;
  int status = 0;  // the wait status of a crash
  std::string what;
};

std::string failure_text(const Failure& f) {
  switch (f.kind) {
    case Kind::Sound:
      return "ran sound";
    case Kind::Broken:
      return "broke the job: " + f.what;
    case Kind::Hang:
      if (!f.what.empty()) return "hung (" + f.what + ")";
      return "hung (no key taken for the watchdog's time)";
    case Kind::Crash:
      if (WIFSIGNALED(f.status)) return "crashed with signal " + std::to_string(WTERMSIG(f.status));
      return "crashed (exit status " + std::to_string(WEXITSTATUS(f.status)) +
             ", a sanitizer report or an abort)";
  }
  return "";
}

constexpr int kBrokenStatus = 3;

template <typename T>
T* shared_mapping() {
  void* p = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) {
    std::perror("qv_monkey: mmap");
    std::exit(2);
  }
  return new (p) T();
}

// A worker: the streams of seeds first, first + step, ... until it has typed `keys`.
// The seed's setup, with the fault planted that the options ask for.
Setup setup_for(std::uint64_t seed, const Options& o) {
  Setup setup = o.forced ? qv::monkey::setup_of(seed, o.spread) : qv::monkey::setup_of(seed);
  setup.plant = o.plant;
  return setup;
}

// The options a replay of a seed needs besides the seed.
std::string replay_options(const Options& o) {
  if (!o.forced) return "";
  return o.spread == qv::monkey::Spread::Tall ? " --spread tall" : " --spread far";
}

[[noreturn]] void work(Slot& slot, std::uint64_t first, std::uint64_t step, std::uint64_t keys,
                       const Options& o) {
  for (std::uint64_t seed = first; slot.typed.load() < keys; seed += step) {
    const Setup setup = setup_for(seed, o);
    const Stream stream = qv::monkey::keys_of(seed, setup);
    slot.progress.typed.store(0);
    slot.seed.store(seed);
    const auto start = Clock::now();
    const Outcome out = qv::monkey::run_stream(setup, stream, &slot.progress);
    const auto ms = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    if (!out.broken.empty()) {
      std::snprintf(slot.broken, sizeof slot.broken, "%s", out.broken.c_str());
      std::fflush(nullptr);
      _exit(kBrokenStatus);
    }
    slot.typed.fetch_add(out.typed);
    slot.streams.fetch_add(1);
    slot.restarts.fetch_add(out.starts - 1);
    if (ms > slot.slowest_ms.load()) {
      slot.slowest_ms.store(ms);
      slot.slowest_seed.store(seed);
    }
    if (out.printed_bytes + out.written_bytes >
        slot.most_printed.load() + slot.most_written.load()) {
      slot.most_printed.store(out.printed_bytes);
      slot.most_written.store(out.written_bytes);
      slot.most_output_seed.store(seed);
    }
  }
  // exit, not _exit: the leak checker looks at what the worker's streams left.
  std::exit(0);
}

// Whether the process sleeps on a clock. A headless stream never waits for time to pass (its
// console, clock and devices answer at once), so a child asleep on one has hung: it is found
// without waiting out the watchdog.
bool asleep_on_a_clock(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long call = -1;
  return (in >> call) && (call == SYS_clock_nanosleep || call == SYS_nanosleep);
}

// Waits for a child that shows its progress in `progress`: its failure, a hang when it takes no
// key for `watchdog` seconds or sleeps on a clock with no key taken for a moment (it is then
// killed).
Failure wait_child(pid_t pid, const Progress& progress, int watchdog, const char* broken) {
  constexpr auto kAsleep = std::chrono::milliseconds(100);
  std::uint64_t last = progress.typed.load();
  auto moved = Clock::now();
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
      if (WIFEXITED(status) && WEXITSTATUS(status) == kBrokenStatus)
        return {Kind::Broken, status, broken};
      return {Kind::Crash, status, ""};
    }
    const std::uint64_t now = progress.typed.load();
    if (now != last) {
      last = now;
      moved = Clock::now();
    } else if (Clock::now() - moved > std::chrono::seconds(watchdog)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return {Kind::Hang, 0, ""};
    } else if (Clock::now() - moved > kAsleep && asleep_on_a_clock(pid)) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return {Kind::Hang, 0, "asleep on a clock with no key taken"};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

struct Trial {
  Progress progress;
  char broken[512] = {};
};

// Plays the keys on the seed's setup in a child process, its output silenced unless `loud`.
Failure trial(const Setup& setup, const Stream& keys, int watchdog, bool loud) {
  static Trial* shared = shared_mapping<Trial>();
  shared->progress.typed.store(0);
  shared->broken[0] = '\0';
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("qv_monkey: fork");
    std::exit(2);
  }
  if (pid == 0) {
    if (!loud) {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    const Outcome out = qv::monkey::run_stream(setup, keys, &shared->progress);
    if (!out.broken.empty()) {
      std::snprintf(shared->broken, sizeof shared->broken, "%s", out.broken.c_str());
      _exit(kBrokenStatus);
    }
    _exit(0);
  }
  return wait_child(pid, shared->progress, watchdog, shared->broken);
}

// The keys with the same kind of failure, shrunk by taking away runs of keys (halving the run
// length when none can go) for at most `seconds`.
Stream shrink(const Setup& setup, Stream keys, Kind kind, int watchdog, int seconds) {
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  // A hang shows within a few seconds of a short stream.
  const int wait = std::min(watchdog, 10);
  auto fails = [&](const Stream& k) { return trial(setup, k, wait, false).kind == kind; };
  for (std::size_t chunk = std::max<std::size_t>(keys.size() / 2, 1); chunk >= 1;) {
    bool removed = false;
    for (std::size_t at = 0; at < keys.size() && Clock::now() < deadline;) {
      Stream candidate = keys;
      const auto from = candidate.begin() + static_cast<std::ptrdiff_t>(at);
      candidate.erase(from, from + static_cast<std::ptrdiff_t>(std::min(chunk, keys.size() - at)));
      if (fails(candidate)) {
        keys = std::move(candidate);
        removed = true;
      } else {
        at += chunk;
      }
    }
    if (Clock::now() >= deadline) break;
    if (!removed) {
      if (chunk == 1) break;
      chunk /= 2;
    }
  }
  return keys;
}

// Says what failed, shrinks the stream and shows the shrunk one failing once more.
void report(std::uint64_t seed, const Failure& f, std::uint64_t typed, const Options& o) {
  const Setup setup = setup_for(seed, o);
  Stream keys = qv::monkey::keys_of(seed, setup);
  std::cout << "monkey: seed " << seed << " (" << qv::monkey::describe(setup) << ") "
            << failure_text(f) << " after " << typed << " keys" << std::endl;
  if (f.kind == Kind::Hang || f.kind == Kind::Crash) {
    // Keys after the one being handled when it went wrong played no part.
    Stream prefix(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(
                                                   std::min<std::uint64_t>(typed, keys.size())));
    std::cout << "monkey: the stream that " << (f.kind == Kind::Hang ? "hung" : "crashed")
              << " is: " << qv::platform::script_text(prefix) << std::endl;
    if (trial(setup, prefix, o.watchdog, false).kind == f.kind) keys = std::move(prefix);
  }
  const Stream small = shrink(setup, keys, f.kind, o.watchdog, o.shrink_seconds);
  const std::string script = qv::platform::script_text(small);
  std::cout << "monkey: shrunk to " << small.size() << " keys: " << script << "\n"
            << "monkey: replay with: qv_monkey --replay " << seed << replay_options(o)
            << " --script '" << script << "'" << std::endl;
  const Failure again = trial(setup, small, o.watchdog, true);
  std::cout << "monkey: the shrunk stream " << failure_text(again) << std::endl;
}

// A first seed no earlier run is likely to have started from: from the system's random source
// and the clock, below 10^12 so that it is easy to read and type again.
std::uint64_t random_seed() {
  std::random_device device;
  const auto now = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count());
  const std::uint64_t drawn = (static_cast<std::uint64_t>(device()) << 32 | device()) ^ now;
  return 1 + drawn % 1'000'000'000'000ull;
}

Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "qv_monkey: " << a << " needs a value\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a == "--keys") {
      o.keys = std::stoull(value());
    } else if (a == "--first-seed") {
      const std::string v = value();
      if (v == "random") {
        o.random_start = true;
      } else {
        o.first_seed = std::stoull(v);
      }
    } else if (a == "--spread") {
      const std::string v = value();
      if (v != "tall" && v != "far") {
        std::cerr << "qv_monkey: --spread wants tall or far\n";
        std::exit(2);
      }
      o.forced = true;
      o.spread = v == "tall" ? qv::monkey::Spread::Tall : qv::monkey::Spread::FarApart;
    } else if (a == "--workers") {
      o.workers = std::max(1, std::stoi(value()));
    } else if (a == "--watchdog") {
      o.watchdog = std::max(1, std::stoi(value()));
    } else if (a == "--shrink-seconds") {
      o.shrink_seconds = std::max(0, std::stoi(value()));
    } else if (a == "--replay") {
      o.replay = true;
      o.replay_seed = std::stoull(value());
    } else if (a == "--plant") {
      const std::string v = value();
      o.plant = v == "crash"   ? Setup::Plant::Crash
                : v == "hang"  ? Setup::Plant::Hang
                : v == "break" ? Setup::Plant::Break
                               : Setup::Plant::None;
      if (o.plant == Setup::Plant::None) {
        std::cerr << "qv_monkey: --plant wants crash, hang or break\n";
        std::exit(2);
      }
    } else if (a == "--script") {
      o.has_script = true;
      o.script = value();
    } else {
      std::cerr << "qv_monkey: unknown option " << a << " (qv_monkey --help tells them)\n";
      std::exit(2);
    }
  }
  if (o.random_start) o.first_seed = random_seed();
  return o;
}

int replay(const Options& o) {
  const Setup setup = setup_for(o.replay_seed, o);
  Stream keys = qv::monkey::keys_of(o.replay_seed, setup);
  if (o.has_script) {
    qv::platform::ScriptParse parsed = qv::platform::parse_script(o.script);
    if (!parsed.error.empty()) {
      std::cerr << "qv_monkey: --script: " << parsed.error << "\n";
      return 2;
    }
    keys = std::move(parsed.items);
  }
  std::cout << "monkey: seed " << o.replay_seed << " (" << qv::monkey::describe(setup) << "), "
            << keys.size() << " keys" << std::endl;
  const Outcome out = qv::monkey::run_stream(setup, keys, nullptr);
  if (!out.broken.empty()) {
    std::cout << "monkey: broke the job: " << out.broken << "\n";
    return 1;
  }
  std::cout << out.end_screen << "monkey: ran sound, " << out.typed << " keys typed, "
            << out.printed_bytes << " bytes printed, " << out.written_bytes << " bytes written\n";
  return 0;
}

// Streams and files stay in memory; should anything reach the disk all the same, it lands in a
// folder of its own, the working directory and home of the run, removed at the end.
void enter(const std::filesystem::path& folder) {
  if (chdir(folder.c_str()) != 0) {
    std::perror("qv_monkey: temporary folder");
    std::exit(2);
  }
  setenv("XDG_DATA_HOME", folder.c_str(), 1);
  setenv("HOME", folder.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = parse(argc, argv);
  const qv::test::TempFolder folder("qv-monkey");
  enter(folder.path());
  // Out of the folder before it goes.
  struct Leave {
    ~Leave() {
      std::error_code ec;
      std::filesystem::current_path(std::filesystem::temp_directory_path(), ec);
    }
  } leave;
  if (o.replay) return replay(o);

  if (o.random_start)
    std::cout << "monkey: first seed " << o.first_seed << ", drawn for this run (--first-seed "
              << o.first_seed << replay_options(o) << " runs the same streams again)" << std::endl;
  const auto start = Clock::now();
  const auto workers = static_cast<std::size_t>(o.workers);
  std::vector<Slot*> slots;
  std::vector<pid_t> pids;
  const std::uint64_t share = (o.keys + workers - 1) / workers;
  std::fflush(nullptr);
  for (std::size_t w = 0; w < workers; ++w) {
    slots.push_back(shared_mapping<Slot>());
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("qv_monkey: fork");
      return 2;
    }
    if (pid == 0) work(*slots[w], o.first_seed + w, workers, share, o);
    pids.push_back(pid);
  }

  // The watchdog: every worker's current stream must take a key within its time.
  std::vector<std::uint64_t> last(workers, 0);
  std::vector<std::uint64_t> last_seed(workers, 0);
  std::vector<Clock::time_point> moved(workers, Clock::now());
  std::vector<bool> running(workers, true);
  std::size_t left = workers;
  bool failed = false;
  while (left > 0 && !failed) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (std::size_t w = 0; w < workers && !failed; ++w) {
      if (!running[w]) continue;
      Slot& slot = *slots[w];
      int status = 0;
      const std::uint64_t seed = slot.seed.load();
      const std::uint64_t typed = slot.progress.typed.load();
      Failure f;
      if (waitpid(pids[w], &status, WNOHANG) == pids[w]) {
        running[w] = false;
        --left;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) continue;
        f = WIFEXITED(status) && WEXITSTATUS(status) == kBrokenStatus
                ? Failure{Kind::Broken, status, slot.broken}
                : Failure{Kind::Crash, status, ""};
      } else if (typed != last[w] || seed != last_seed[w]) {
        last[w] = typed;
        last_seed[w] = seed;
        moved[w] = Clock::now();
        continue;
      } else if (Clock::now() - moved[w] > std::chrono::seconds(o.watchdog)) {
        kill(pids[w], SIGKILL);
        waitpid(pids[w], &status, 0);
        running[w] = false;
        --left;
        f = Failure{Kind::Hang, 0, ""};
      } else {
        continue;
      }
      failed = true;
      for (std::size_t v = 0; v < workers; ++v) {
        if (running[v]) {
          kill(pids[v], SIGKILL);
          waitpid(pids[v], &status, 0);
          running[v] = false;
        }
      }
      report(seed, f, typed, o);
    }
  }
  if (failed) return 1;

  std::uint64_t typed = 0, streams = 0, restarts = 0;
  const Slot* slowest = slots.front();
  const Slot* loudest = slots.front();
  for (const Slot* slot : slots) {
    typed += slot->typed.load();
    streams += slot->streams.load();
    restarts += static_cast<std::uint64_t>(slot->restarts.load());
    if (slot->slowest_ms.load() > slowest->slowest_ms.load()) slowest = slot;
    if (slot->most_printed.load() + slot->most_written.load() >
        loudest->most_printed.load() + loudest->most_written.load())
      loudest = slot;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::cout << "monkey: " << typed << " keys typed in " << streams << " streams (seeds "
            << o.first_seed << " to " << o.first_seed + streams - 1 << ", " << restarts
            << " new starts after a quit) by " << workers << " workers in " << seconds << " s ("
            << static_cast<std::uint64_t>(static_cast<double>(typed) / seconds)
            << " keys/s): no crash, no hang, every job sound\n"
            << "monkey: slowest stream: seed " << slowest->slowest_seed.load() << ", "
            << slowest->slowest_ms.load() << " ms; most output: seed "
            << loudest->most_output_seed.load() << ", " << loudest->most_printed.load()
            << " bytes printed and " << loudest->most_written.load() << " bytes written\n";
  return 0;
}
