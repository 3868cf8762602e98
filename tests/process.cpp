#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace qv::test {

namespace {

void apply_env(const std::vector<std::string>& env) {
  for (const std::string& e : env) {
    const std::size_t eq = e.find('=');
    if (eq == std::string::npos)
      unsetenv(e.c_str());
    else
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
  }
}

[[noreturn]] void exec_program(const ProcessSetup& setup, int err_fd) {
  dup2(err_fd, STDERR_FILENO);
  setenv("LSAN_OPTIONS", "print_suppressions=0:suppressions=" QV_TESTS_DIR "/lsan.supp", 1);
  apply_env(setup.env);
  if (!setup.dir.empty() && chdir(setup.dir.c_str()) != 0) _exit(126);
  std::vector<std::string> args{QV_SURV_BINARY};
  args.insert(args.end(), setup.args.begin(), setup.args.end());
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace

ProcessRun run_qv_surv(const ProcessSetup& setup) {
  ProcessRun out;
  int err_pipe[2];
  if (pipe(err_pipe) != 0) return out;
  int in_pipe[2] = {-1, -1};
  int terminal = -1;  // what the program writes, read here
  pid_t pid = -1;
  if (setup.on_terminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    pid = forkpty(&terminal, nullptr, nullptr, &size);
    if (pid == 0) {
      close(err_pipe[0]);
      exec_program(setup, err_pipe[1]);
    }
  } else {
    int out_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) return out;
    pid = fork();
    if (pid == 0) {
      dup2(in_pipe[0], STDIN_FILENO);
      dup2(out_pipe[1], STDOUT_FILENO);
      close(in_pipe[1]);
      close(out_pipe[0]);
      close(err_pipe[0]);
      exec_program(setup, err_pipe[1]);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    terminal = out_pipe[0];
  }
  close(err_pipe[1]);
  if (pid < 0) return out;

  const int writer = setup.on_terminal ? terminal : in_pipe[1];
  using Clock = std::chrono::steady_clock;
  const auto settle = std::chrono::milliseconds(setup.settle_ms);
  auto last_output = Clock::now();
  std::size_t step = 0;
  std::size_t seen = 0;  // where the next step's text is looked for
  bool input_open = true;
  // Whether the reply to the step before has come and ended (always true without settling).
  const auto settled = [&] {
    if (setup.settle_ms == 0) return true;
    const bool answered = out.typed_at.empty() || out.terminal.size() > out.typed_at.back();
    return answered && Clock::now() - last_output >= settle;
  };
  auto type_when_ready = [&] {
    while (step < setup.typing.size()) {
      const auto& t = setup.typing[step];
      const std::size_t at = out.terminal.find(t.after, seen);
      if (at == std::string::npos || !settled()) return;
      seen = at + t.after.size();
      out.typed_at.push_back(out.terminal.size());
      [[maybe_unused]] const ssize_t n = write(writer, t.keys.data(), t.keys.size());
      ++step;
    }
    if (!setup.on_terminal && input_open) {
      close(in_pipe[1]);
      input_open = false;
    }
  };
  type_when_ready();

  const auto deadline = Clock::now() + std::chrono::seconds(20);
  pollfd fds[2] = {{terminal, POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  int open_fds = 2;
  const int wait_ms = setup.settle_ms > 0 ? std::min(setup.settle_ms, 200) : 200;
  while (open_fds > 0) {
    if (Clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, 2, wait_ms) <= 0) {
      type_when_ready();
      continue;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? out.terminal : out.err).append(buf, static_cast<std::size_t>(n));
        if (i == 0) last_output = Clock::now();
        type_when_ready();
      } else {
        // End of file, or EIO once the pseudo-terminal's last user has gone.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_fds;
      }
    }
  }
  for (const pollfd& f : fds)
    if (f.fd >= 0) close(f.fd);
  if (!setup.on_terminal && input_open) close(in_pipe[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return out;
}

}  // namespace qv::test
