// The real program killed with SIGKILL at random moments of large saves, the same moments at
// every run (a fixed seed): the file saved is always the old one or the new one, whole, and the
// crash-safe copy always holds the job as a function left it. At a terminal, typed at as a
// user types, the copy and its journal hold every change the program had finished when the
// kill came.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/coordfile_format.hpp"
#include "core/job.hpp"
#include "core/journal.hpp"
#include "temp_folder.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr unsigned kSeed = 16;
constexpr int kKills = 60;   // per test: a few seconds in all
constexpr int kEdits = 200;  // functions of the autosave run

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_all(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A full job of 9999 points with elevations and descriptions, the values set by `base`.
core::Job full_job(double base) {
  core::Job job(9999);
  for (int p = 1; p <= job.maxpt; ++p) {
    job.northing[static_cast<std::size_t>(p)] = base + p * 1.25;
    job.easting[static_cast<std::size_t>(p)] = 2 * base + p * 0.5;
    job.elevation[static_cast<std::size_t>(p)] = static_cast<float>(100 + p % 50);
    job.description[static_cast<std::size_t>(p)] = "P" + std::to_string(p);
  }
  return job;
}

// The job a coordinate file loads into.
core::Job loaded(const std::string& text) {
  core::Job job(9999);
  const core::CoordRecords r = core::parse_coordinate_file(text, job.maxpt, core::ReadMode::Load);
  core::store_records(r, job, core::ReadMode::Load);
  return job;
}

struct Folder {
  const TempFolder temp{"qv-kill"};
  const fs::path path = temp.path();
  // What a save killed part way left: its temporary files.
  int leftovers() const {
    int n = 0;
    for (const auto& e : fs::directory_iterator(path))
      n += e.path().filename().string().rfind(".qv-save-", 0) == 0;
    return n;
  }
};

struct Ended {
  bool killed = false;  // the kill came before the program ended by itself
  int status = -1;
  std::string err;
};

// Runs qv-surv in `dir` with `args`; kills it after `delay` unless it has ended by then.
Ended run_and_kill(const fs::path& dir, const std::vector<std::string>& args,
                   std::chrono::microseconds delay) {
  const fs::path err_file = dir / "stderr.txt";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) _exit(126);
    const int null = ::open("/dev/null", O_RDWR);
    const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::setenv("LSAN_OPTIONS", "suppressions=" QV_TESTS_DIR "/lsan.supp:print_suppressions=0", 1);
    std::vector<std::string> all{QV_SURV_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  Ended out;
  if (pid < 0) return out;
  // Until the program ends or the moment comes, whichever is first.
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (ended >= 0) {
    pollfd wait{ended, POLLIN, 0};
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(delay);
    const timespec timeout{static_cast<time_t>(s.count()),
                           static_cast<long>((delay - s).count()) * 1000};
    while (::ppoll(&wait, 1, &timeout, nullptr) < 0 && errno == EINTR) {
    }
    ::close(ended);
  } else {
    std::this_thread::sleep_for(delay);
  }
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == 0) {
    out.killed = true;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  out.err = read_all(err_file);
  fs::remove(err_file);
  return out;
}

// How long a run takes to its end, so that the kills fall all along it: the shortest of a few
// runs, since one run slowed by a busy machine (or the first, reading the program from disk)
// would put every kill after the end. `leaves`, a file the run makes, is removed between runs.
std::chrono::microseconds length_of(const fs::path& dir, const std::vector<std::string>& args,
                                    const fs::path& leaves = {}) {
  auto shortest = std::chrono::microseconds::max();
  for (int run = 0; run < 3; ++run) {
    const auto start = Clock::now();
    const Ended e = run_and_kill(dir, args, std::chrono::seconds(20));
    EXPECT_FALSE(e.killed);
    EXPECT_EQ(e.status, 0) << e.err;
    shortest = std::min(
        shortest, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
    if (run < 2 && !leaves.empty()) fs::remove(leaves);
  }
  return shortest;
}

// A first start in the folder, as the user's next one: it offers the copy and clears away
// what killed saves left.
std::string next_start(const fs::path& dir) {
  const Ended e = run_and_kill(dir, {"--keys", "empty.keys", "--printer", "/dev/null"},
                               std::chrono::seconds(20));
  EXPECT_EQ(e.status, 0) << e.err;
  return e.err;
}

TEST(KillDuringSave, TheFileIsTheOldOneOrTheNewOneWhole) {
  Folder f;
  const std::string big = core::coordinate_file_text(full_job(10000.0));
  const std::string old_job = core::coordinate_file_text(full_job(50000.0));
  const std::string new_job = core::coordinate_file_text(loaded(big));
  ASSERT_NE(old_job, new_job);
  write_all(f.path / "BIG.QVC", big);
  write_all(f.path / "empty.keys", "");
  // Loads the full job and saves it over JOB.QVC: another name, then yes to the overwrite.
  write_all(f.path / "save.keys", "F{F1}BIG{Enter}SNJOB{Enter}Y");
  const std::vector<std::string> args{"--keys", "save.keys", "--printer", "/dev/null"};

  write_all(f.path / "load.keys", "F{F1}BIG{Enter}");
  write_all(f.path / "JOB.QVC", old_job);
  // The kills fall from before the load ends to after the save.
  const auto load = length_of(f.path, {"--keys", "load.keys", "--printer", "/dev/null"});
  const auto length = length_of(f.path, args);
  ASSERT_EQ(read_all(f.path / "JOB.QVC"), new_job);

  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long> moment(load.count() * 4 / 5, length.count() * 11 / 10);
  int kills = 0, old_seen = 0, new_seen = 0, mid_write = 0;
  for (int i = 0; i < kKills; ++i) {
    write_all(f.path / "JOB.QVC", old_job);
    const Ended e = run_and_kill(f.path, args, std::chrono::microseconds(moment(random)));
    kills += e.killed;
    const std::string now = read_all(f.path / "JOB.QVC");
    const bool is_old = now == old_job, is_new = now == new_job;
    ASSERT_TRUE(is_old || is_new) << "kill " << i << ": " << now.size() << " bytes";
    old_seen += is_old;
    new_seen += is_new;
    if (!e.killed) {
      EXPECT_TRUE(is_new) << "kill " << i << " came after the end";
    }
    mid_write += f.leftovers() > 0;
    next_start(f.path);
    EXPECT_EQ(f.leftovers(), 0) << "kill " << i;
  }
  std::cout << "kills during the save: " << kills << " of " << kKills << " runs (" << mid_write
            << " while its temporary file was written; after the runs the old file " << old_seen
            << ", the new file " << new_seen << ", none lost; seed " << kSeed << ")\n";
  EXPECT_GT(kills, 0);
}

TEST(KillDuringAutosave, TheCopyIsTheJobAsAFunctionLeftIt) {
  Folder f;
  const std::string big = core::coordinate_file_text(full_job(10000.0));
  write_all(f.path / "BIG.QVC", big);
  write_all(f.path / "empty.keys", "");
  // The load, then one point edited per function: state k is the job after k edits.
  std::string keys = "F{F1}BIG{Enter}";
  for (int p = 1; p <= kEdits; ++p)
    keys += "E{F10}" + std::to_string(p) + "{Enter}" + std::to_string(500000 + p) + "{Enter}" +
            std::to_string(600000 + p) + "{Enter}{Enter}{Enter}{Esc}";
  write_all(f.path / "edit.keys", keys);
  // Every copy written as soon as the one before is on disk: the writer is always at work.
  const std::vector<std::string> args{"--keys",    "edit.keys",  "--printer",
                                      "/dev/null", "--autosave", "0"};
  const core::Job start = loaded(big);
  auto state = [&](int k) {
    core::Job job = start;
    for (int p = 1; p <= k; ++p) {
      job.northing[static_cast<std::size_t>(p)] = 500000 + p;
      job.easting[static_cast<std::size_t>(p)] = 600000 + p;
    }
    return job;
  };
  // Which state a copy holds: the edits it shows, then the whole text compared.
  auto state_of = [&](const std::string& copy) {
    const core::Job job = loaded(copy);
    int k = 0;
    while (k < kEdits && job.northing[static_cast<std::size_t>(k + 1)] == 500000 + k + 1)
      ++k;
    return core::coordinate_file_text(state(k)) == copy ? k : -1;
  };
  const fs::path copy = f.path / "QV-RECOV.QVC";

  write_all(f.path / "load.keys", "F{F1}BIG{Enter}");
  const auto load = length_of(f.path, {"--keys", "load.keys", "--printer", "/dev/null"});
  fs::remove(copy);
  const auto length = length_of(f.path, args, copy);
  ASSERT_EQ(state_of(read_all(copy)), kEdits);  // the script's end writes the last state
  fs::remove(copy);

  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long> moment(load.count() * 4 / 5, length.count() * 11 / 10);
  int kills = 0, copies = 0, mid_write = 0;
  std::set<int> states;  // of the copies killed runs left
  for (int i = 0; i < kKills; ++i) {
    const Ended e = run_and_kill(f.path, args, std::chrono::microseconds(moment(random)));
    kills += e.killed;
    mid_write += f.leftovers() > 0;
    if (fs::exists(copy)) {
      ++copies;
      const int k = state_of(read_all(copy));
      ASSERT_GE(k, 0) << "kill " << i << ": the copy is no state a function left";
      if (!e.killed) {
        EXPECT_EQ(k, kEdits) << "kill " << i << " came after the end";
      }
      if (e.killed) states.insert(k);
      // The next start offers it.
      EXPECT_NE(next_start(f.path).find("recovery file QV-RECOV.QVC is there"), std::string::npos);
      EXPECT_EQ(f.leftovers(), 0) << "kill " << i;
    } else {
      EXPECT_TRUE(e.killed) << "kill " << i << ": the run ended without its copy";
    }
    // Never a second copy: one file a run.
    EXPECT_FALSE(fs::exists(f.path / "QV-RECO1.QVC")) << "kill " << i;
    fs::remove(copy);
  }
  std::cout << "kills during the autosave: " << kills << " (" << mid_write
            << " while a copy was written; " << copies << " copies found, each a state a "
            << "function left, " << states.size() << " different states; seed " << kSeed << ")\n";
  EXPECT_GT(copies, 0);
}

// The program at a pseudo-terminal of 80x25 in `dir`, typed at by the test as a user types.
class AtTerminal {
 public:
  AtTerminal(const fs::path& dir, std::vector<std::string> args) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    // Terminals started side by side: each one's descriptors are close-on-exec before another
    // can fork, so that no other program holds them.
    static std::mutex starting;
    const std::lock_guard<std::mutex> lock(starting);
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) return;
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    const fs::path err_file = dir / "stderr.txt";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(master_);
      if (::chdir(dir.c_str()) != 0 || ::login_tty(slave_) != 0) _exit(126);
      const int err = ::open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(err, STDERR_FILENO);
      ::setenv("TERM", "xterm", 1);
      ::setenv("LSAN_OPTIONS", "suppressions=" QV_TESTS_DIR "/lsan.supp:print_suppressions=0", 1);
      args.insert(args.begin(), QV_SURV_BINARY);
      std::vector<char*> argv;
      for (std::string& a : args)
        argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      _exit(127);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }
  ~AtTerminal() {
    kill();
    if (master_ >= 0) ::close(master_);
    if (slave_ >= 0) ::close(slave_);
  }
  AtTerminal(const AtTerminal&) = delete;
  AtTerminal& operator=(const AtTerminal&) = delete;

  bool started() const { return pid_ > 0; }
  void type(std::string_view keys) {
    drain();
    answered_ = false;
    while (!keys.empty()) {
      const ssize_t n = ::write(master_, keys.data(), keys.size());
      if (n > 0)
        keys.remove_prefix(static_cast<std::size_t>(n));
      else if (n < 0 && errno != EAGAIN && errno != EINTR)
        return;
      drain();
    }
  }
  // Whether the program has taken every key typed and waits for the next one: nothing left
  // for it to read, and its main thread asleep in the wait for a key, which watches the
  // terminal with no time limit (a pause watches nothing, a wait for the terminal's answer at
  // the start has a limit).
  // The keys reach the program's side a moment after they are typed: until it has answered
  // them on the screen, an empty queue says nothing.
  bool waiting() {
    drain();
    if (!answered_) return false;
    int queued = 0;
    if (::ioctl(slave_, FIONREAD, &queued) != 0 || queued > 0) return false;
    std::ifstream in("/proc/" + std::to_string(pid_) + "/syscall");
    long call = -1;
    std::string fds, count, limit;
    if (!(in >> call >> fds >> count >> limit)) return false;
    return call == SYS_ppoll && fds != "0x0" && limit == "0x0";
  }
  // Waits until the program waits for a key; false when it has not within the time.
  bool settle(std::chrono::milliseconds within = std::chrono::seconds(20)) {
    const auto until = Clock::now() + within;
    while (Clock::now() < until) {
      if (waiting()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  // What the program shows is read and dropped, so that it never waits to write.
  void drain() {
    char buf[65536];
    while (::read(master_, buf, sizeof buf) > 0)
      answered_ = true;
  }
  int master_ = -1, slave_ = -1;
  bool answered_ = true;
  pid_t pid_ = -1;
};

// The job the next start would recover from `dir`: the copy, its journal replayed over it.
core::Job recovered_job(const fs::path& dir) {
  core::Job job(9999);
  if (!fs::exists(dir / "QV-RECOV.QVC")) return job;
  const core::CoordRecords r =
      core::parse_coordinate_file(read_all(dir / "QV-RECOV.QVC"), job.maxpt, core::ReadMode::Load);
  core::store_records(r, job, core::ReadMode::Load);
  if (fs::exists(dir / "QV-RECOV.QVJ")) core::replay_journal(read_all(dir / "QV-RECOV.QVJ"), job);
  return job;
}

// Terminal keys as an xterm sends them.
constexpr std::string_view kF1 = "\x1bOP", kF10 = "\x1b[21~", kEnter = "\r", kEsc = "\x1b";

TEST(KillDuringABurst, NoChangeTheProgramFinishedIsLost) {
  constexpr int kBurst = 12;
  constexpr auto kApart = std::chrono::milliseconds(170);
  // The kills' moments, from the start of each burst, drawn in turn from the seed.
  std::mt19937 random(kSeed);
  std::uniform_int_distribution<long> moment(
      0, (kBurst * kApart + std::chrono::milliseconds(300)).count() * 1000);
  std::vector<long> moments;
  for (int i = 0; i < kKills; ++i)
    moments.push_back(moment(random));
  // Edit k moves point 100 * (k + 1): a whole function, Esc leaving it.
  auto point = [](int k) { return 100 * (k + 1); };
  auto edit = [&](int k) {
    return std::string("E") + std::string(kF10) + std::to_string(point(k)) + std::string(kEnter) +
           std::to_string(700000 + k) + std::string(kEnter) + std::to_string(800000 + k) +
           std::string(kEnter) + std::string(kEnter) + std::string(kEnter) + std::string(kEsc);
  };
  const std::string big = core::coordinate_file_text(full_job(10000.0));
  struct Tally {
    int kills = 0, finished = 0, lost = 0, most_at_once = 0;
  };
  // The kills go in lanes side by side (a burst is mostly the wait between two edits), kill i
  // in lane i % kLanes. In a lane two folders take turns: the next run shows its title (a
  // second and a half) while this one is typed at.
  constexpr int kLanes = 10;
  std::vector<Tally> tallies(kLanes);
  const auto lane = [&](int l) {
    Folder folders[2];
    for (const Folder& f : folders)
      write_all(f.path / "BIG.QVC", big);
    auto start_in = [&](int n) {
      const fs::path& dir = folders[n % 2].path;
      fs::remove(dir / "QV-RECOV.QVC");
      fs::remove(dir / "QV-RECOV.QVJ");
      return std::make_unique<AtTerminal>(dir, std::vector<std::string>{"--printer", "/dev/null"});
    };
    Tally& tally = tallies[static_cast<std::size_t>(l)];
    int n = 0;  // the lane's runs
    std::unique_ptr<AtTerminal> next = start_in(n);
    for (int i = l; i < kKills; i += kLanes, ++n) {
      const std::unique_ptr<AtTerminal> t = std::move(next);
      if (i + kLanes < kKills) next = start_in(n + 1);
      ASSERT_TRUE(t->started());
      ASSERT_TRUE(t->settle()) << "kill " << i << ": the start";
      t->type("F" + std::string(kF1) + "BIG" + std::string(kEnter));
      ASSERT_TRUE(t->settle()) << "kill " << i << ": the load";
      const auto start = Clock::now();
      const auto kill_at = start + std::chrono::microseconds(moments[static_cast<std::size_t>(i)]);
      int typed = 0, done = 0;  // edits typed, and those the program had finished
      while (Clock::now() < kill_at) {
        if (typed < kBurst && Clock::now() >= start + typed * kApart) t->type(edit(typed++));
        if (done < typed && t->waiting()) done = typed;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
      t->kill();
      ++tally.kills;
      const core::Job job = recovered_job(folders[n % 2].path);
      int kept = 0;
      while (kept < kBurst && job.northing[static_cast<std::size_t>(point(kept))] == 700000 + kept)
        ++kept;
      EXPECT_GE(kept, done) << "kill " << i << ": " << done - kept << " finished edits lost";
      // Each edit kept whole, and none the program had not come to.
      for (int k = 0; k < kBurst; ++k) {
        const auto p = static_cast<std::size_t>(point(k));
        const bool moved = job.northing[p] == 700000 + k && job.easting[p] == 800000 + k;
        EXPECT_EQ(moved, k < kept) << "kill " << i << ", edit " << k;
      }
      tally.finished += done;
      tally.lost += std::max(0, done - kept);
      tally.most_at_once = std::max(tally.most_at_once, done - kept);
    }
  };
  std::vector<std::thread> lanes;
  for (int l = 0; l < kLanes; ++l)
    lanes.emplace_back(lane, l);
  for (std::thread& l : lanes)
    l.join();
  Tally all;
  for (const Tally& t : tallies) {
    all.kills += t.kills;
    all.finished += t.finished;
    all.lost += t.lost;
    all.most_at_once = std::max(all.most_at_once, t.most_at_once);
  }
  std::cout << "kills in a burst of " << kBurst << " edits " << kApart.count()
            << " ms apart on a full job: " << all.kills << ", " << all.finished
            << " finished edits before them, " << all.lost << " lost (at most " << all.most_at_once
            << " at once; seed " << kSeed << ", " << kLanes << " lanes side by side)\n";
  EXPECT_EQ(all.kills, kKills);
  EXPECT_EQ(all.lost, 0);
}

TEST(KillDuringATraverse, ThePointsItStoredAreKept) {
  Folder f;
  AtTerminal t(f.path, {"--printer", "/dev/null"});
  ASSERT_TRUE(t.settle());
  // Three courses from a new point 1; the traverse is not left.
  t.type("C" + std::string(kF1) + "1\r5000\r5000\r" + "1\r0\r100\r2\r" + "1\r90\r100\r3\r" +
         "1\r0\r100\r4\r");
  ASSERT_TRUE(t.settle());
  t.kill();
  const core::Job job = recovered_job(f.path);
  EXPECT_EQ(job.northing[1], 5000.0);
  EXPECT_EQ(job.northing[2], 5100.0);
  EXPECT_NEAR(job.easting[3], 5100.0, 1e-6);
  EXPECT_NEAR(job.northing[4], 5200.0, 1e-6);
}

}  // namespace
}  // namespace qv::test
