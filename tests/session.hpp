// A headless run of the suite for scenario tests: console, printer, clock, shell and file system
// in memory. run() plays a key script from a first start to the end of the script; the job,
// files and printer output stay for the assertions.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "core/context.hpp"
#include "core/job.hpp"
#include "platform/headless.hpp"

namespace qv::test {

class Session {
 public:
  explicit Session(int maxpt = 100, std::string tail = "");

  // Plays the script through the whole suite. The job is the same across calls: a second call
  // is a new start of the suite on what the first one left (not a first start).
  void run(std::string_view keys);

  // Row r of the screen (1-based) as UTF-8; part of it from column c for n columns.
  std::string row(int r) const { return ctx_->screen.text(r); }
  std::string row(int r, int c, int n) const { return ctx_->screen.text(r, c, n); }
  std::string screen() const { return platform::screen_text(ctx_->screen); }
  // Screens asked for with {Screen}.
  std::string screens() const { return screens_.str(); }
  const std::string& printed() const { return printer.out; }

  core::Job job;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{core::DateTime{2026, 12, 22, 13, 5, 9}};
  platform::NullShell shell;
  std::string tail;
  bool graphics = false;
  int tones = 0;
  int beeps = 0;
  bool ended = false;  // the suite ended by itself (quit) before the script ran out

  core::Context& context() { return *ctx_; }

 private:
  std::unique_ptr<platform::ScriptConsole> console_;
  std::unique_ptr<core::Context> ctx_;
  std::ostringstream screens_;
};

}  // namespace qv::test
