// The monkey's key streams: what a seed sets up (the job, the switches, the devices) and the
// keys it types, and one stream run through the whole suite, headless and in this process, with
// the job's invariants checked at its end.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <string>

#include "core/job.hpp"
#include "platform/headless.hpp"

namespace qv::monkey {

using Stream = std::deque<platform::ScriptItem>;

// How far the job's points lie apart: a survey of a few hundred feet, or one where some points
// lie `reach` feet north and south of the rest (tall: a plot of it runs down miles of paper),
// or far apart east and west as well (a plot of it leaves points off paper sheet after sheet).
enum class Spread { Survey, Tall, FarApart };

// What a seed starts from.
struct Setup {
  bool full_job = false;  // all 9999 points, a line list and curves, or a dozen points
  Spread spread = Spread::Survey;
  double reach = 0.0;     // feet, for a tall or far-apart job
  std::string tail;       // switch characters of the command tail
  bool graphics = false;  // the plot drawn in braille cells
  bool printer_ready = true;
  bool autosave = false;  // the crash-safe copy after every function that changes the job
  // A user at a terminal: questions put only there are asked, such as the offer of a recovery
  // file, which such a stream finds from an earlier run.
  bool interactive = false;
  int keys = 0;  // the stream's key budget
  // A fault planted for the monkey's own tests: three Enters in a row crash the run, hang it or
  // store point 0. Never set by a seed.
  enum class Plant { None, Crash, Hang, Break } plant = Plant::None;
};

Setup setup_of(std::uint64_t seed);
// The same with the job's spread forced (a run that looks only at tall or far-apart jobs).
Setup setup_of(std::uint64_t seed, Spread spread);
Stream keys_of(std::uint64_t seed, const Setup& setup);
// "full job, tall by 3000000 ft, switches E9, graphics, printer not ready, 4000 keys".
std::string describe(const Setup& setup);

// Updated as a stream runs, for a watchdog in another process (a shared mapping).
struct Progress {
  std::atomic<std::uint64_t> typed{0};  // keys handed to the program in this stream
};

struct Outcome {
  std::string broken;  // the first invariant that does not hold, or the exception; "" when sound
  std::uint64_t typed = 0;
  std::uint64_t printed_bytes = 0;
  std::uint64_t written_bytes = 0;
  int starts = 0;          // runs of the suite (a quit and a new start on the same job)
  std::string end_screen;  // the screen the last key left
};

// Runs the stream through the suite from a first start until its keys run out (a quit starts
// the suite again on the same job). Files live in memory, the printer counts bytes, the shell
// does nothing: a stream touches nothing outside this process.
Outcome run_stream(const Setup& setup, const Stream& keys, Progress* progress);

}  // namespace qv::monkey
