#include "monkey/streams.hpp"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string_view>
#include <thread>
#include <vector>

#include "app/run.hpp"
#include "core/autosave.hpp"
#include "core/context.hpp"
#include "core/coordfile_format.hpp"
#include "core/lines.hpp"
#include "job_sanity.hpp"

namespace qv::monkey {

using core::Key;
using platform::ScriptItem;

namespace {

// The bar's menu letters, which also start the other programs of the suite.
const std::string& menu_letters() {
  static const std::string kLetters = core::bar_of(app::suite_programs()).letters();
  return kLetters;
}

// Switch characters of the command tail: colour, printer plot density, zenith, descriptions,
// printer on, and the coordinate and CAD directories (the unit, M, is drawn apart).
constexpr std::string_view kSwitches = "E9ZDP2AB1";

// The remainder is 0 to 9, so adding 1 gives F1 to F10.
Key function_key(std::mt19937_64& rng) {
  return Key::function(static_cast<int>(rng() % 10) + 1);
}

void push(Stream& s, Key key, bool ahead = false) {
  ScriptItem item;
  item.key = key;
  item.ahead = ahead;
  s.push_back(item);
}

void push_text(Stream& s, std::string_view text) {
  for (const char c : text)
    push(s, Key::character(c));
}

// A number as a user types one: a point number, a distance, a packed angle, a sign or not.
std::string number(std::mt19937_64& rng, bool full_job) {
  std::string s;
  // Kinds 0 to 3 are point numbers, with a minus for kind 0; kind 4 is a value below 400, and 5 to
  // 7 one below 100000.
  const unsigned kind = static_cast<unsigned>(rng() % 8);
  if (kind == 0) s += '-';
  if (kind <= 3) {
    // A point number: the first dozen, or anywhere in a full table and past it.
    const unsigned top = full_job ? 10050 : 14;
    // A small job holds points 1 to 12 and the draw gives 0 to 13, so 0 and 13 try the numbers
    // just outside the table.
    s += std::to_string(rng() % top);
    return s;
  }
  s += std::to_string(rng() % (kind == 4 ? 400 : 100000));
  if (rng() % 2 == 0) {
    s += '.';
    // The fraction is not padded: a draw of 7 gives .7, not .0007.
    s += std::to_string(rng() % 10000);
  }
  return s;
}

void place(core::Job& job, int p, double n, double e, float elev, std::string desc) {
  const auto i = static_cast<std::size_t>(p);
  job.northing[i] = n;
  job.easting[i] = e;
  job.elevation[i] = elev;
  job.description[i] = std::move(desc);
}

// A dozen points of a small survey, or every point of the table with a line list and curves.
void fill_job(core::Job& job, bool full) {
  const int count = full ? job.maxpt : 12;
  for (int p = 1; p <= count; ++p) {
    // The division is between integers, so row is whole: a grid of 100 points to a row, each row
    // slightly skewed. Point 250 has row 2 and column 49, which puts it at northing 5068.13,
    // easting 4224.78 and elevation 102.5.
    const double row = (p - 1) / 100;
    const double col = (p - 1) % 100;
    place(job, p, 5000.0 + 25.0 * row + 0.37 * col, 3000.0 + 25.0 * col - 0.11 * row,
          100.0f + 0.25f * static_cast<float>(p % 40),
          p % 7 == 0 ? "IPF" : "P" + std::to_string(p));
  }
  const int runs = full ? 90 : 3;
  // Each run takes nine consecutive points and the remainder wraps past the last one. In the small
  // job the second run goes 10, 11, 12, then 1 to 6.
  for (int r = 0; r < runs; ++r) {
    for (int k = 1; k <= 9; ++k)
      core::append_line_point(job, (r * 9 + k - 1) % count + 1);
    core::end_line_run(job);
  }
  const int curves = full ? 40 : 2;
  // Curve c takes three neighbouring points: 1, 2, 3, then 4, 5, 6. The 40 curves of a full job
  // reach point 120, while the two of a small job stay within its 12.
  for (int c = 0; c < curves; ++c)
    core::add_curve_record(job, 3 * c + 1, 3 * c + 2, 3 * c + 3);
  if (full) {
    for (int t = 0; t < 500; ++t) {
      job.tic_northing[static_cast<std::size_t>(t)] = 5000.0f + static_cast<float>(t);
      job.tic_easting[static_cast<std::size_t>(t)] = 3000.0f + 0.5f * static_cast<float>(t);
    }
    job.tic_count = 500;
  }
}

// Moves some of the first dozen points (the ones a typed range most often names) `reach` feet
// away: north and south for a tall job, and east too for a far-apart one, each further than the
// last, so that a plot of them needs sheet after sheet.
void spread_job(core::Job& job, Spread spread, double reach) {
  if (spread == Spread::Survey) return;
  const auto at = [&](int p) { return static_cast<std::size_t>(p); };
  if (spread == Spread::Tall) {
    job.northing[at(3)] += reach;
    job.northing[at(9)] -= reach / 2.0;
    return;
  }
  for (int k = 1; k <= 4; ++k) {
    const int p = 3 * k - 1;  // 2, 5, 8, 11
    job.easting[at(p)] += k * reach / 4.0;
    job.northing[at(p)] += (k % 2 == 0 ? -1.0 : 1.0) * reach / 8.0;
  }
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string and no
// error.
std::string fixture(const char* path) {
  std::ifstream in(std::string(QV_TESTS_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The files a user would have at hand: the test fixtures of every reader, in the working
// directory and on drive A.
const std::vector<std::pair<std::string, std::string>>& fixtures() {
  // Read from disk once per process, at the first stream, and shared by the later ones. JOB.QVC
  // must stay first, because run_stream takes the front entry as its recovery file.
  static const std::vector<std::pair<std::string, std::string>> kFiles = {
      {"JOB.QVC", fixture("fuzz/seeds/coordfile/job.qvc")},
      {"CUT.QVC", fixture("fuzz/seeds/coordfile/cut-to-zero.qvc")},
      {"TRAVERSE.FLD", fixture("fuzz/seeds/fieldfile/traverse.fld")},
      {"WIDE.FLD", fixture("fuzz/seeds/fieldfile/wide.fld")},
      {"EXPORT.QVX", fixture("fuzz/seeds/import/export.csv")},
      {"FREE.TIC", fixture("fuzz/seeds/ticfile/free.tic")},
      {"TWO.TIC", fixture("fuzz/seeds/ticfile/two.tic")},
      {"POINT12.TXT", fixture("fuzz/seeds/cadfile/point12.txt")},
  };
  return kFiles;
}

// Keeps no text, only the number of bytes accepted. When not ready it refuses each write and
// counts nothing.
class CountingPrinter : public core::Printer {
 public:
  explicit CountingPrinter(bool ready) : ready_(ready) {}
  bool write(std::string_view bytes) override {
    if (!ready_) return false;
    bytes_ += bytes.size();
    return true;
  }
  std::string failure() const override { return ready_ ? "" : "printer not ready"; }
  std::uint64_t bytes() const { return bytes_; }

 private:
  bool ready_;
  std::uint64_t bytes_ = 0;
};

// Counts the bytes of each write call, whatever its status, so rewriting a file counts again. The
// files run_stream lays out go straight into the map and are not counted.
class CountingFiles : public platform::MemoryFileSystem {
 public:
  core::FileStatus write(const std::string& path, std::string_view bytes) override {
    bytes_ += bytes.size();
    return MemoryFileSystem::write(path, bytes);
  }
  std::uint64_t bytes() const { return bytes_; }

 private:
  std::uint64_t bytes_ = 0;
};

class MonkeyConsole : public platform::ScriptConsole {
 public:
  MonkeyConsole(Stream keys, bool graphics, Progress* progress, Setup::Plant plant)
      : ScriptConsole(std::move(keys), nullptr, graphics), progress_(progress), plant_(plant) {}
  // Whether the planted fault went off (a broken job is left for run_stream to make).
  bool planted() const { return planted_; }
  Key read_key(const core::Screen& screen) override {
    const Key key = ScriptConsole::read_key(screen);
    // Counting comes before the planted fault, so the shared count already includes the key that
    // sets it off. The runner cuts a failing stream to that count and would otherwise lose the
    // deciding key.
    count();
    plant(key);
    return key;
  }
  Key poll_key(const core::Screen& screen) override {
    const Key key = ScriptConsole::poll_key(screen);
    // An empty poll is neither counted nor fed to plant. A program that polls forever without
    // getting a key therefore still looks stalled to the watchdog, and polls between two Enters do
    // not break a row of them.
    if (key.kind != Key::Kind::None) {
      count();
      plant(key);
    }
    return key;
  }
  std::uint64_t typed() const { return typed_; }

 private:
  void count() {
    ++typed_;
    // Replay passes no progress. Relaxed order is enough, since the watchdog reads only the number
    // and no other data depends on it.
    if (progress_) progress_->typed.store(typed_, std::memory_order_relaxed);
  }
  // Goes off at the third Enter in a row; any other key sets the row back to 0. Crash and Hang
  // never return from here, while Break only leaves planted_ set.
  void plant(const Key& key) {
    enters_ = key.kind == Key::Kind::Enter ? enters_ + 1 : 0;
    if (plant_ == Setup::Plant::None || enters_ < 3) return;
    planted_ = true;
    if (plant_ == Setup::Plant::Crash) std::abort();
    if (plant_ == Setup::Plant::Hang)
      for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  Progress* progress_;
  Setup::Plant plant_;
  int enters_ = 0;
  bool planted_ = false;
  std::uint64_t typed_ = 0;
};

// Ten thousand to nine hundred million feet: a long road, a state plane's width, a mistyped
// coordinate.
double reach_of(std::mt19937_64& rng) {
  const double decade = std::pow(10.0, 4 + static_cast<int>(rng() % 5));
  return decade * static_cast<double>(1 + rng() % 9);
}

// The printer plot typed as a user would, on every point of a range that holds the far ones:
// width, scale, labels, the range, and a further sheet asked for.
void plot_opening(Stream& s, std::mt19937_64& rng, const Setup& setup) {
  // At a terminal the offer of the recovery file comes first.
  if (setup.interactive) push(s, Key::character('N'));
  push(s, Key::character('U'));
  push(s, Key::function(10));
  push(s, Key::character(' '));
  push_text(s, std::to_string(1 + rng() % 14));
  push(s, Key::of(Key::Kind::Enter));
  constexpr int kScales[] = {1, 1, 2, 10, 20, 50, 100, 400, 1000, 9999};
  push_text(s, std::to_string(kScales[rng() % std::size(kScales)]));
  push(s, Key::of(Key::Kind::Enter));
  for (int label = 0; label < 4; ++label)
    push(s, Key::character(rng() % 2 == 0 ? 'Y' : 'N'));
  push(s, Key::character('N'));
  push_text(s, "1");
  push(s, Key::of(Key::Kind::Enter));
  push_text(s, std::to_string(12 + rng() % 3));
  push(s, Key::of(Key::Kind::Enter));
  push_text(s, "0");
  push(s, Key::character('Y'));
  push(s, Key::character('Y'));
}

}  // namespace

Setup setup_of(std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Setup s;
  s.full_job = seed % 2 == 0;
  for (const char c : kSwitches)
    if (rng() % 4 == 0) s.tail += c;
  s.graphics = rng() % 2 == 0;
  s.printer_ready = rng() % 8 != 0;
  s.keys = 2000 + static_cast<int>(rng() % 4000);
  // The copy is written at once here (files in memory take no thread), for every function that
  // changes the job: a full job's copy costs a whole coordinate file each time, so few take it.
  s.autosave = rng() % 4 == 0 && (!s.full_job || rng() % 4 == 0);
  s.interactive = rng() % 3 == 0;
  // A job in metres, drawn after the choices above so that they stay as they were.
  if (rng() % 4 == 0) s.tail += 'M';
  // How far apart the points lie, drawn after that for the same reason.
  const unsigned spread = static_cast<unsigned>(rng() % 8);
  s.spread = spread == 0 ? Spread::Tall : spread == 1 ? Spread::FarApart : Spread::Survey;
  s.reach = reach_of(rng);
  if (s.spread == Spread::Survey) s.reach = 0.0;
  return s;
}

Setup setup_of(std::uint64_t seed, Spread spread) {
  Setup s = setup_of(seed);
  if (s.spread == spread) return s;
  s.spread = spread;
  if (spread == Spread::Survey) {
    s.reach = 0.0;
  } else if (s.reach == 0.0) {
    std::mt19937_64 rng(seed ^ 0x5DEECE66Dull);
    s.reach = reach_of(rng);
  }
  return s;
}

Stream keys_of(std::uint64_t seed, const Setup& setup) {
  std::mt19937_64 rng(seed ^ 0x9E3779B97F4A7C15ull);
  Stream s;
  // Each seed first opens one function of one menu, so a run of seeds enters every one; half
  // the tall and far-apart jobs are first plotted on the printer, where their size tells most.
  if (setup.spread != Spread::Survey && rng() % 2 == 0) {
    plot_opening(s, rng, setup);
  } else {
    const std::string& letters = menu_letters();
    push(s, Key::character(letters[seed % letters.size()]));
    push(s, Key::function(static_cast<int>((seed / letters.size()) % 10) + 1));
  }
  while (static_cast<int>(s.size()) < setup.keys) {
    const unsigned pick = static_cast<unsigned>(rng() % 100);
    if (pick < 14) {
      // A function of a menu, in this program or another.
      push(s, Key::character(menu_letters()[rng() % menu_letters().size()]));
      push(s, function_key(rng));
    } else if (pick < 36) {
      push_text(s, number(rng, setup.full_job));
      if (rng() % 3 != 0) push(s, Key::of(Key::Kind::Enter));
    } else if (pick < 48) {
      push(s, Key::of(Key::Kind::Enter));
    } else if (pick < 58) {
      // Esc, now and then typed ahead to stop a list.
      push(s, Key::of(Key::Kind::Esc), rng() % 4 == 0);
    } else if (pick < 64) {
      push(s, function_key(rng));
    } else if (pick < 70) {
      // The Alt keys the suite binds, the undo and redo of the menus, and any other.
      constexpr std::string_view kAlt = "HPLZDGHPLZDGURURXQ";
      const char c =
          rng() % 3 == 0 ? static_cast<char>('A' + rng() % 26) : kAlt[rng() % kAlt.size()];
      push(s, Key::alt(c));
    } else if (pick < 76) {
      push(s, Key::character(rng() % 2 == 0 ? 'Y' : 'N'));
    } else if (pick < 84) {
      constexpr std::string_view kSigns = "+-.+-., 0123456789";
      push(s, Key::character(kSigns[rng() % kSigns.size()]));
    } else if (pick < 89) {
      // Any letter: menu letters, file names, answers; now and then the quit.
      const char c = static_cast<char>('A' + rng() % 26);
      if (c == 'Q' && rng() % 4 != 0) continue;
      push(s, Key::character(c));
    } else if (pick < 96) {
      static constexpr Key::Kind kMoves[] = {
          Key::Kind::Left,      Key::Kind::Right, Key::Kind::Up,       Key::Kind::Down,
          Key::Kind::Home,      Key::Kind::End,   Key::Kind::PgUp,     Key::Kind::PgDn,
          Key::Kind::Backspace, Key::Kind::Tab,   Key::Kind::Backspace};
      push(s, Key::of(kMoves[rng() % std::size(kMoves)]));
    } else {
      push(s, Key::character(static_cast<char>(32 + rng() % 95)));
    }
  }
  s.resize(static_cast<std::size_t>(setup.keys));
  return s;
}

std::string describe(const Setup& setup) {
  std::string d = setup.full_job ? "full job" : "small job";
  if (setup.spread != Spread::Survey) {
    d += setup.spread == Spread::Tall ? ", tall by " : ", far apart by ";
    d += std::to_string(static_cast<long long>(setup.reach)) + " ft";
  }
  d += setup.tail.empty() ? ", no switches" : ", switches " + setup.tail;
  if (setup.graphics) d += ", graphics";
  if (!setup.printer_ready) d += ", printer not ready";
  if (setup.autosave) d += ", autosave";
  if (setup.interactive) d += ", at a terminal";
  return d + ", " + std::to_string(setup.keys) + " keys";
}

Outcome run_stream(const Setup& setup, const Stream& keys, Progress* progress) {
  core::Job job;
  fill_job(job, setup.full_job);
  spread_job(job, setup.spread, setup.reach);
  CountingFiles files;
  for (const auto& [name, bytes] : fixtures()) {
    files.files[name] = bytes;
    files.files["A/" + name] = bytes;
  }
  files.files["FULL.QVC"] = core::coordinate_file_text(job);
  if (setup.interactive) {
    files.files["QV-RECOV.QVC"] = fixtures().front().second;
    files.files["A/QV-RECO1.QVC"] = files.files["CUT.QVC"];
  }
  CountingPrinter printer(setup.printer_ready);
  platform::FixedClock clock(core::DateTime{2026, 12, 25, 1, 2, 3});
  platform::NullShell shell;
  MonkeyConsole console(keys, setup.graphics, progress, setup.plant);
  console.set_interactive(setup.interactive);
  // Written at once into the files in memory, as a terminal run's thread writes them to disk.
  std::optional<core::Autosave> autosave;
  if (setup.autosave)
    autosave.emplace(files, core::Autosave::kInterval, core::Autosave::Writer::Inline);
  Outcome out;
  try {
    // A quit before the keys run out: the user starts the suite again on the same job.
    for (;;) {
      ++out.starts;
      core::Context ctx(job, {console, printer, files, clock, shell});
      if (autosave) ctx.autosave = &*autosave;
      app::run_programs(ctx, setup.tail);
      if (console.finished()) break;
    }
  } catch (const core::ScriptEnd&) {
  } catch (const std::exception& e) {
    out.broken = std::string("exception: ") + e.what();
  }
  out.typed = console.typed();
  out.end_screen = console.end_screen();
  if (console.planted() && setup.plant == Setup::Plant::Break) job.northing[0] = 1.0;
  out.printed_bytes = printer.bytes();
  out.written_bytes = files.bytes();
  if (out.broken.empty()) out.broken = test::broken_invariant(job);
  return out;
}

}  // namespace qv::monkey
