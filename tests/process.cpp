#include "process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <mutex>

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
  std::vector<std::string> args{setup.binary.empty() ? QV_SURV_BINARY : setup.binary};
  args.insert(args.end(), setup.args.begin(), setup.args.end());
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

// Whether the program waits for a key with none left to read: its main thread asleep in the
// wait for the terminal with no time limit (a pause watches nothing, the wait for the rest of
// an Esc sequence and for the terminal's answer at the start have a limit).
bool waits_for_a_key(pid_t pid, int slave) {
  int queued = 0;
  if (ioctl(slave, FIONREAD, &queued) != 0 || queued > 0) return false;
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long call = -1;
  std::string fds, count, limit;
  if (!(in >> call >> fds >> count >> limit)) return false;
  return call == SYS_ppoll && fds != "0x0" && limit == "0x0";
}

// The parameters of a control sequence, split at ';' (an empty one stays empty).
std::vector<std::string> parameters(const std::string& text) {
  std::vector<std::string> out{""};
  for (char c : text) {
    if (c == ';')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

}  // namespace

TerminalModes output_modes(const std::string& bytes) {
  TerminalModes m;
  bool g0_lines = false, g1_lines = false, shifted = false;
  std::bitset<10> attrs;        // SGR 1-9: bold, faint, italic, underline, blink, ..., reverse
  bool fg = false, bg = false;  // a colour other than the default
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\x0e') shifted = true;
    if (c == '\x0f') shifted = false;
    if (c != '\x1b' || i + 1 >= bytes.size()) continue;
    const char next = bytes[++i];
    if (next == '[') {
      std::string params;
      for (++i; i < bytes.size() && (bytes[i] < 0x40 || bytes[i] > 0x7e); ++i)
        params += bytes[i];
      if (i >= bytes.size()) break;
      const char final = bytes[i];
      if (!params.empty() && params[0] == '?' && (final == 'h' || final == 'l')) {
        for (const std::string& n : parameters(params.substr(1)))
          if (!n.empty()) m.dec[std::atoi(n.c_str())] = final == 'h';
      } else if (final == 'm') {
        const std::vector<std::string> p = parameters(params);
        for (std::size_t k = 0; k < p.size(); ++k) {
          const int n = std::atoi(p[k].c_str());
          if (n == 0) {
            attrs.reset();
            fg = bg = false;
          } else if (n < 10) {
            attrs.set(static_cast<std::size_t>(n));
          } else if (n >= 21 && n <= 29) {
            attrs.reset(static_cast<std::size_t>(n == 21 || n == 22 ? 1 : n - 20));
            if (n == 22) attrs.reset(2);
          } else if (n == 38 || n == 48) {
            (n == 38 ? fg : bg) = true;
            k += k + 1 < p.size() && p[k + 1] == "5" ? 2 : 4;  // 256 colours or RGB
          } else if (n == 39 || n == 49) {
            (n == 39 ? fg : bg) = false;
          } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
            fg = true;
          } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
            bg = true;
          }
        }
      }
    } else if (next == ']') {
      // An operating system command runs to BEL or ESC backslash.
      while (i + 1 < bytes.size() && bytes[i + 1] != '\a' &&
             !(bytes[i + 1] == '\x1b' && i + 2 < bytes.size() && bytes[i + 2] == '\\'))
        ++i;
    } else if ((next == '(' || next == ')') && i + 1 < bytes.size()) {
      (next == '(' ? g0_lines : g1_lines) = bytes[++i] == '0';
    } else if (next == '=') {
      m.keypad_application = true;
    } else if (next == '>') {
      m.keypad_application = false;
    } else if (next == 'c') {
      m = TerminalModes{};
      g0_lines = g1_lines = shifted = fg = bg = false;
      attrs.reset();
    }
  }
  m.line_drawing = shifted ? g1_lines : g0_lines;
  m.attributes_plain = attrs.none() && !fg && !bg;
  return m;
}

bool as_a_fresh_terminal(const TerminalModes& modes, std::string* why) {
  std::string out;
  for (const auto& [mode, on] : modes.dec) {
    const bool fresh = mode == 7 || mode == 25;  // autowrap and the cursor are on
    if (on != fresh) out += "mode ?" + std::to_string(mode) + (on ? " set; " : " reset; ");
  }
  if (modes.keypad_application) out += "keypad transmit on; ";
  if (!modes.attributes_plain) out += "video attributes left on; ";
  if (modes.line_drawing) out += "line-drawing characters left on; ";
  if (why) *why = out;
  return out.empty();
}

std::string line_modes(const termios& t) {
  struct Flag {
    const char* name;
    tcflag_t bit;
  };
  static const Flag iflags[] = {{"BRKINT", BRKINT}, {"ICRNL", ICRNL}, {"IGNBRK", IGNBRK},
                                {"IGNCR", IGNCR},   {"INLCR", INLCR}, {"INPCK", INPCK},
                                {"ISTRIP", ISTRIP}, {"IXANY", IXANY}, {"IXOFF", IXOFF},
                                {"IXON", IXON},     {"IUTF8", IUTF8}, {"IMAXBEL", IMAXBEL}};
  static const Flag oflags[] = {{"OPOST", OPOST}, {"ONLCR", ONLCR}, {"OCRNL", OCRNL}};
  static const Flag lflags[] = {{"ECHO", ECHO},       {"ECHOE", ECHOE},   {"ECHOK", ECHOK},
                                {"ECHONL", ECHONL},   {"ICANON", ICANON}, {"IEXTEN", IEXTEN},
                                {"ISIG", ISIG},       {"NOFLSH", NOFLSH}, {"TOSTOP", TOSTOP},
                                {"ECHOCTL", ECHOCTL}, {"ECHOKE", ECHOKE}};
  std::string s;
  const auto flags = [&s](const char* what, tcflag_t value, const auto& table) {
    s += what;
    for (const Flag& f : table)
      s += std::string(" ") + ((value & f.bit) != 0 ? "" : "-") + f.name;
    s += "\n";
  };
  flags("iflag", t.c_iflag, iflags);
  flags("oflag", t.c_oflag, oflags);
  flags("lflag", t.c_lflag, lflags);
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "cflag %#o speed %u/%u\ncc INTR %d QUIT %d ERASE %d KILL %d EOF %d TIME %d MIN "
                "%d START %d STOP %d SUSP %d\n",
                static_cast<unsigned>(t.c_cflag), static_cast<unsigned>(cfgetispeed(&t)),
                static_cast<unsigned>(cfgetospeed(&t)), t.c_cc[VINTR], t.c_cc[VQUIT],
                t.c_cc[VERASE], t.c_cc[VKILL], t.c_cc[VEOF], t.c_cc[VTIME], t.c_cc[VMIN],
                t.c_cc[VSTART], t.c_cc[VSTOP], t.c_cc[VSUSP]);
  return s + buf;
}

ProcessRun run_qv_surv(const ProcessSetup& setup) {
  ProcessRun out;
  // Runs side by side start one at a time, from making their descriptors to marking them
  // close-on-exec, so that no other run's program inherits them (an end of file would then
  // never come).
  static std::mutex starting;
  std::unique_lock<std::mutex> start_lock(starting);
  int err_pipe[2];
  if (pipe2(err_pipe, O_CLOEXEC) != 0) return out;
  int in_pipe[2] = {-1, -1};
  int terminal = -1;  // what the program writes, read here
  int master = -1;    // the pseudo-terminal's master side, open until the end
  int slave = -1;     // kept open here, so its modes can be read after the program ended
  pid_t pid = -1;
  const auto modes_now = [&] {
    TerminalModes m = output_modes(out.terminal);
    termios t{};
    // Through the master: the slave may have been hung up when the program's session ended.
    if (slave >= 0 && tcgetattr(master, &t) == 0) m.line = line_modes(t);
    return m;
  };
  if (setup.on_terminal) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&terminal, &slave, nullptr, nullptr, &size) != 0) return out;
    master = fcntl(terminal, F_DUPFD_CLOEXEC, 0);
    fcntl(terminal, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
    out.before = modes_now();
    pid = fork();
    if (pid == 0) {
      close(err_pipe[0]);
      close(terminal);
      if (login_tty(slave) != 0) _exit(125);
      exec_program(setup, err_pipe[1]);
    }
  } else {
    int out_pipe[2];
    if (pipe2(in_pipe, O_CLOEXEC) != 0 || pipe2(out_pipe, O_CLOEXEC) != 0) return out;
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
  start_lock.unlock();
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
    if (!answered) return false;
    const auto quiet = Clock::now() - last_output;
    if (quiet >= settle) return true;
    // On a terminal the program says when it is done: it waits for the next key, with every key
    // typed taken. The moment of quiet lets the last bytes it wrote through the terminal.
    return setup.on_terminal && quiet >= std::chrono::milliseconds(10) &&
           waits_for_a_key(pid, slave);
  };
  auto type_when_ready = [&] {
    while (step < setup.typing.size()) {
      const auto& t = setup.typing[step];
      const std::size_t at = out.terminal.find(t.after, seen);
      if (at == std::string::npos || !settled()) return;
      seen = at + t.after.size();
      out.typed_at.push_back(out.terminal.size());
      [[maybe_unused]] const ssize_t n = write(writer, t.keys.data(), t.keys.size());
      if (t.snapshot) out.snapshots.push_back(modes_now());
      if (t.rows > 0 && setup.on_terminal) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(t.rows);
        size.ws_col = static_cast<unsigned short>(t.cols);
        ioctl(terminal, TIOCSWINSZ, &size);  // the program's group gets SIGWINCH
      }
      if (t.signal != 0) kill(pid, t.signal);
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
  int status = 0;
  bool ended = false;
  bool killed = false;
  for (;;) {
    if (!killed && Clock::now() > deadline) {
      kill(pid, SIGKILL);
      killed = true;
    }
    // With both outputs at their end nothing can come but the program's exit: poll on nothing
    // for a moment only, or every run would wait out the full interval for its status. A run
    // that settles on a terminal looks at the program often, to type once it waits for a key.
    const bool drained = fds[0].fd < 0 && fds[1].fd < 0;
    const int wait_ms = drained ? 1
                        : ended ? 50
                        : setup.settle_ms > 0
                            ? std::min(setup.settle_ms, setup.on_terminal ? 5 : 200)
                            : 200;
    const int ready = poll(fds, 2, wait_ms);
    if (ready == 0) type_when_ready();
    bool read_any = false;
    for (int i = 0; ready > 0 && i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buf[4096];
      const ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? out.terminal : out.err).append(buf, static_cast<std::size_t>(n));
        if (i == 0) last_output = Clock::now();
        read_any = true;
        type_when_ready();
      } else {
        // End of file, or EIO once the pseudo-terminal's last user has gone.
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
    if (!ended && waitpid(pid, &status, WNOHANG) == pid) ended = true;
    // Once the program has ended, what it wrote is read to the end (or until nothing comes).
    if (ended && (!read_any || (fds[0].fd < 0 && fds[1].fd < 0))) break;
  }
  for (const pollfd& f : fds)
    if (f.fd >= 0) close(f.fd);
  if (!setup.on_terminal && input_open) close(in_pipe[1]);
  out.after = modes_now();
  if (slave >= 0) close(slave);
  if (master >= 0) close(master);
  out.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return out;
}

std::vector<ProcessRun> run_side_by_side(const std::vector<ProcessSetup>& setups) {
  std::vector<std::future<ProcessRun>> runs;
  for (const ProcessSetup& setup : setups)
    runs.push_back(std::async(std::launch::async, [&setup] { return run_qv_surv(setup); }));
  std::vector<ProcessRun> out;
  for (auto& r : runs)
    out.push_back(r.get());
  return out;
}

}  // namespace qv::test
