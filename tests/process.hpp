// The built qv-surv run as a process, as a user starts it: on a pseudo-terminal of 80x25, or
// with its standard input taken from a file, and with the environment changed as asked.
#pragma once

#include <string>
#include <vector>

namespace qv::test {

struct ProcessRun {
  std::string terminal;  // all it wrote to the terminal (or to its standard output)
  // Where `terminal` stood when each step was typed: what lies between two of them is the
  // answer to the first.
  std::vector<std::size_t> typed_at{};
  std::string err;  // its standard error
  int status = -1;  // exit status, 128 + signal when a signal ended it
};

struct ProcessSetup {
  std::vector<std::string> args{};  // after the program's name
  // "NAME=value" sets a variable, "NAME" alone removes it.
  std::vector<std::string> env{};
  bool on_terminal = true;  // false: standard input and output are pipes
  // Keys typed (or piped) in turn, each once the program has written its text (looked for
  // after what the step before it found) or at once when that is empty.
  struct Typing {
    std::string after;
    std::string keys;
  };
  std::vector<Typing> typing{};
  // When set, each step also waits until the program has answered the step before it and then
  // written nothing for this long: keys typed one at a time, each reply apart from the next.
  int settle_ms = 0;
  std::string dir{};  // working directory; the test's own when empty
};

// Runs the program to its end (it is killed after 20 s, and the status then says so).
ProcessRun run_qv_surv(const ProcessSetup& setup);

}  // namespace qv::test
