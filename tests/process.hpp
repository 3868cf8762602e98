// The built qv-surv run as a process, as a user starts it: on a pseudo-terminal of 80x25, or
// with its standard input taken from a file, and with the environment changed as asked.
#pragma once

#include <termios.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv::test {

// The terminal's state as far as it can be seen from outside: the line discipline (termios of
// the pseudo-terminal) and the modes the bytes written to it have set.
struct TerminalModes {
  std::string line;  // the termios flags and control characters, as text that diffs well
  // DEC private modes (CSI ? n h / l) as last set; those never set are not listed.
  std::map<int, bool> dec{};
  bool keypad_application = false;  // ESC = (keypad transmit) rather than ESC >
  bool attributes_plain = true;     // no video attribute nor colour left set by SGR
  bool line_drawing = false;        // G0 is the line-drawing set (ESC ( 0), or SO shifted to G1
  bool operator==(const TerminalModes&) const = default;
};
// The output modes of a fresh terminal: cursor shown, autowrap on, everything else off.
bool as_a_fresh_terminal(const TerminalModes& modes, std::string* why);
// The output modes that the bytes written to a fresh terminal leave set.
TerminalModes output_modes(const std::string& bytes);
// The line discipline's flags and control characters, by name.
std::string line_modes(const termios& t);

struct ProcessRun {
  std::string terminal;  // all it wrote to the terminal (or to its standard output)
  // Where `terminal` stood when each step was typed: what lies between two of them is the
  // answer to the first.
  std::vector<std::size_t> typed_at{};
  std::string err;  // its standard error
  int status = -1;  // exit status, 128 + signal when a signal ended it
  // On a terminal: the pseudo-terminal's modes before the program started, after it ended, and
  // at each typing step that asked for a snapshot (in order).
  TerminalModes before{};
  TerminalModes after{};
  std::vector<TerminalModes> snapshots{};
};

struct ProcessSetup {
  std::vector<std::string> args{};  // after the program's name
  // "NAME=value" sets a variable, "NAME" alone removes it.
  std::vector<std::string> env{};
  bool on_terminal = true;  // false: standard input and output are pipes
  // Keys typed (or piped) in turn, each once the program has written its text (looked for
  // after what the step before it found) or at once when that is empty. Then, in this order:
  // the modes recorded, the window resized, the signal sent.
  struct Typing {
    std::string after;
    std::string keys;
    bool snapshot = false;
    int rows = 0;  // with cols: the window's new size
    int cols = 0;
    int signal = 0;
  };
  std::vector<Typing> typing{};
  // When set, each step also waits until the program has answered the step before it and then
  // waits for the next key (on a terminal) or has written nothing for this long: keys typed one
  // at a time, each reply apart from the next.
  int settle_ms = 0;
  std::string dir{};     // working directory; the test's own when empty
  std::string binary{};  // the program run; qv-surv when empty
};

// Runs the program to its end (it is killed after 20 s, and the status then says so).
ProcessRun run_qv_surv(const ProcessSetup& setup);
// Runs of the program side by side, each as run_qv_surv, in the order of the setups: runs
// that mostly wait (the title box, a key) take together the time of the longest.
std::vector<ProcessRun> run_side_by_side(const std::vector<ProcessSetup>& setups);

}  // namespace qv::test
