// A command run through the shell by a test, and the independent readers it runs that way.
#pragma once

#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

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

// A fresh folder under the temporary directory, removed with the object.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qv-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A Python script of the tests (tests/NAME) run with Debian's python3 on the arguments.
// Status 77 means the reader it needs is not installed.
inline CommandRun run_python_script(const std::string& name, const std::string& args) {
  const std::string python = QV_PYTHON3;
  if (python.empty() || python.find("NOTFOUND") != std::string::npos) return {77, "no python3"};
  return run_command(quoted(python) + " " + quoted(std::string(QV_TESTS_DIR) + "/" + name) + " " +
                     args);
}

}  // namespace qv::test
