// qv-surv as the tests build it: the same program, except that four keys raise a fault, so the
// tests can see what an exception that escapes a function leaves behind. A user's qv-surv has
// no such key.
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/run.hpp"
#include "core/text.hpp"

namespace {

// Hands everything to the terminal; "`" raises a std::logic_error, "~" something that is not
// a std::exception at all, "^" writes where no memory is (a crash, SIGSEGV from the processor)
// and "|" aborts (SIGABRT, as a failed check of the library does).
class FaultConsole final : public qv::core::Console {
 public:
  explicit FaultConsole(qv::core::Console& terminal) : terminal_(terminal) {}
  qv::core::Key read_key(const qv::core::Screen& screen) override {
    return raise_on(terminal_.read_key(screen));
  }
  qv::core::Key poll_key(const qv::core::Screen& screen) override {
    return raise_on(terminal_.poll_key(screen));
  }
  void pause(const qv::core::Screen& screen, int milliseconds) override {
    terminal_.pause(screen, milliseconds);
  }
  void tone() override { terminal_.tone(); }
  void beep() override { terminal_.beep(); }
  std::array<int, 4> read_toggles() override { return terminal_.read_toggles(); }
  void set_toggles(const std::array<int, 4>& toggles) override { terminal_.set_toggles(toggles); }
  bool probe_graphics() override { return terminal_.probe_graphics(); }
  void suspend() override { terminal_.suspend(); }
  void resume() override { terminal_.resume(); }
  void before_key(KeyWork work) override { terminal_.before_key(std::move(work)); }
  void skip_next_look() override { terminal_.skip_next_look(); }
  void when_idle(std::function<void()> work) override { terminal_.when_idle(std::move(work)); }

 private:
  static qv::core::Key raise_on(qv::core::Key key) {
    if (key.is('`')) throw std::logic_error("a fault raised by the test build");
    if (key.is('~')) throw 42;
    if (key.is('^')) {
      // An address the compiler cannot see through: the write is made, and faults.
      volatile std::uintptr_t nowhere = 16;
      *reinterpret_cast<volatile int*>(nowhere) = 1;
    }
    if (key.is('|')) std::abort();
    return key;
  }
  qv::core::Console& terminal_;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const qv::app::CommandLine cmd = qv::app::parse_command_line(args);
  if (!cmd.error.empty()) {
    std::cerr << "qv-surv: " << qv::core::escaped(cmd.error) << "\n";
    return 2;
  }
  return qv::app::run(cmd, std::cout, std::cerr, [](qv::core::Console& terminal) {
    return std::make_unique<FaultConsole>(terminal);
  });
}
