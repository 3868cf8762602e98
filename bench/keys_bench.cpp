// Headless key throughput: keys per second through the key reader, the input routines and the
// screen, over a session that opens menus, toggles options and types into fields.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>

#include "app/run.hpp"
#include "platform/headless.hpp"

namespace {

using namespace qv;

// One round: menus by letter and by keypad, the Alt toggles, help and back, a note refused by
// the printer being off, and the quit question answered N.
constexpr const char* kRound =
    "CE{Left}F{Right}{Home}{Alt-L}{Alt-Z}{Alt-L}{Alt-Z}{Alt-H}{Esc}{Down}N9QN";

// Seconds per copy of a 4000-byte screen buffer, the least a key that changes the screen
// costs: the baseline of the keys, measured in the same run.
double memcpy_seconds() {
  std::array<char, 4000> from{}, to{};
  constexpr int kCopies = 200000;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kCopies; ++i) {
    benchmark::DoNotOptimize(from);
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to);
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count() / kCopies;
}

// The script played through the suite headless, from a fresh job each time, with its keys a
// second and a key's time over a 4000-byte copy's, both measured in this run.
void play_headless(benchmark::State& state, const std::string& script) {
  const platform::ScriptParse parsed = platform::parse_script(script);
  std::size_t keys = 0;
  for (auto _ : state) {
    platform::ScriptConsole console(parsed.items, nullptr);
    platform::StringPrinter printer;
    platform::MemoryFileSystem files;
    platform::FixedClock clock({2026, 12, 22, 10, 0, 0});
    platform::NullShell shell;
    core::Job job(9999);
    core::Context ctx(job, {console, printer, files, clock, shell});
    try {
      app::run_programs(ctx, "");
    } catch (const core::ScriptEnd&) {
    }
    keys += parsed.items.size();
    benchmark::DoNotOptimize(ctx.screen.cell(22, 1));
  }
  state.counters["keys_per_second"] =
      benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
  state.counters["x_memcpy"] =
      benchmark::Counter(static_cast<double>(keys) * memcpy_seconds(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_HeadlessKeys(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
    script += kRound;
  play_headless(state, script);
}
BENCHMARK(BM_HeadlessKeys)->Arg(10)->Arg(200);

// Menu switches alone, within QV-SURV and across the four programs, as on a terminal the
// menu keys of tests/app/terminal_bytes_test.cpp: every key pulls down another menu.
void BM_HeadlessMenuSwitches(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
    script += "ECFCEFBRKTUF";
  play_headless(state, script + "QN");
}
BENCHMARK(BM_HeadlessMenuSwitches)->Arg(200);

// The input routines alone: a number field typed and left with Enter.
void BM_NumberField(benchmark::State& state) {
  std::string script;
  for (int i = 0; i < 1000; ++i)
    script += "-1234.567{BS}8{Enter}";
  const platform::ScriptParse parsed = platform::parse_script(script);
  std::size_t keys = 0;
  for (auto _ : state) {
    platform::ScriptConsole console(parsed.items, nullptr);
    core::Screen screen;
    core::Keyboard kb(console, screen);
    core::Input in(kb, screen, 9999);
    for (int i = 0; i < 1000; ++i) {
      screen.locate(22, 10);
      benchmark::DoNotOptimize(in.read_number(11));
    }
    keys += parsed.items.size();
  }
  state.counters["keys_per_second"] =
      benchmark::Counter(static_cast<double>(keys), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NumberField);

}  // namespace
