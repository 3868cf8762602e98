// A run of the suite's routines on a pseudo-terminal of 80x25 for the benchmarks: the work runs
// in a child process on the real terminal backend, keys are typed one at a time, each once the
// child waits for it, and the child reports how long each key took until its screen was sent.
#pragma once

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "platform/terminal.hpp"

namespace qv::bench {

// Times each key from its arrival until the screen it led to has been sent, and tells the
// typist through `report` that the next key may come (-1: no typist, the times are kept). The
// work before each key (the crash-safe copy's journal) is done here, before the screen is sent,
// as the terminal does it, so that it is in the key's time.
class TimedConsole final : public core::Console {
 public:
  TimedConsole(core::Console& inner, int report) : inner_(inner), report_(report) {}

  core::Key read_key(const core::Screen& screen) override {
    about_to_read();
    inner_.pause(screen, 0);  // the screen sent now, so the wait below sends nothing
    const auto now = std::chrono::steady_clock::now();
    const std::int64_t ns =
        started_ ? std::chrono::duration_cast<std::chrono::nanoseconds>(now - last_).count() : -1;
    started_ = true;
    if (report_ < 0 && ns >= 0) times_.push_back(static_cast<double>(ns));
    if (report_ >= 0 && write(report_, &ns, sizeof ns) != sizeof ns) std::_Exit(3);
    const core::Key key = inner_.read_key(screen);
    last_ = std::chrono::steady_clock::now();
    return key;
  }
  core::Key poll_key(const core::Screen& screen) override { return inner_.poll_key(screen); }
  void pause(const core::Screen& screen, int ms) override { inner_.pause(screen, ms); }
  void tone() override { inner_.tone(); }
  void beep() override { inner_.beep(); }
  std::array<int, 4> read_toggles() override { return inner_.read_toggles(); }
  void set_toggles(const std::array<int, 4>& t) override { inner_.set_toggles(t); }
  bool probe_graphics() override { return inner_.probe_graphics(); }
  void suspend() override { inner_.suspend(); }
  void resume() override { inner_.resume(); }
  // Done by the terminal once the screen is sent and no key waits: in the user's time.
  void when_idle(std::function<void()> work) override { inner_.when_idle(std::move(work)); }
  // The key times, when there is no typist to report them to.
  const std::vector<double>& times() const { return times_; }

 private:
  std::vector<double> times_;
  core::Console& inner_;
  int report_;
  bool started_ = false;
  std::chrono::steady_clock::time_point last_{};
};

struct PtyRun {
  std::vector<double> key_ns;  // per key typed, in order
  std::size_t bytes = 0;       // all the terminal received
  bool ok = false;
};

// Runs `work` on a pseudo-terminal, typing `keys` (terminal bytes, one entry per key). The child
// is ended once the last key's time is in.
inline PtyRun run_on_pty(const std::vector<std::string>& keys,
                         const std::function<void(core::Console&)>& work) {
  PtyRun run;
  int report[2];
  if (pipe(report) != 0) return run;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return run;
  if (pid == 0) {
    close(report[0]);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    try {
      platform::Terminal terminal;
      TimedConsole timed(terminal, report[1]);
      work(timed);
    } catch (...) {
    }
    std::_Exit(0);
  }
  close(report[1]);
  std::size_t next = 0;
  std::vector<char> sink(1 << 16);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (run.key_ns.size() < keys.size() && std::chrono::steady_clock::now() < deadline) {
    pollfd fds[2] = {{master, POLLIN, 0}, {report[0], POLLIN, 0}};
    if (poll(fds, 2, 1000) <= 0) continue;
    if (fds[0].revents & POLLIN) {
      const ssize_t n = read(master, sink.data(), sink.size());
      if (n > 0) run.bytes += static_cast<std::size_t>(n);
    }
    if (fds[1].revents & POLLIN) {
      std::int64_t ns = 0;
      if (read(report[0], &ns, sizeof ns) != sizeof ns) break;
      if (ns >= 0) run.key_ns.push_back(static_cast<double>(ns));
      if (next < keys.size()) {
        const std::string& k = keys[next++];
        if (write(master, k.data(), k.size()) != static_cast<ssize_t>(k.size())) break;
      }
    } else if (fds[1].revents & (POLLHUP | POLLERR)) {
      break;
    }
  }
  run.ok = run.key_ns.size() == keys.size();
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(master);
  close(report[0]);
  return run;
}

// The fraction p of times sorted in ascending order (0 for none): sorted once for all the
// fractions asked of them.
inline double percentile(const std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0.0;
  const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

}  // namespace qv::bench
