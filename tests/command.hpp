// A command run through the shell by a test, and the independent readers it runs that way.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "temp_folder.hpp"

namespace qv::test {

struct CommandRun {
  int status = -1;
  std::string output;  // standard output and error together
};

inline CommandRun run_command(const std::string& command) {
  CommandRun r;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return r;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
    r.output.append(buf, n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

inline std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s)
    out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A Python script of the tests (tests/NAME) run with Debian's python3 on the arguments.
// Status 77 means the reader it needs is not installed.
inline CommandRun run_python_script(const std::string& name, const std::string& args) {
  const std::string python = QV_PYTHON3;
  if (python.empty() || python.find("NOTFOUND") != std::string::npos) return {77, "no python3"};
  return run_command(quoted(python) + " " + quoted(std::string(QV_TESTS_DIR) + "/" + name) + " " +
                     args);
}

}  // namespace qv::test
