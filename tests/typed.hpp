// A context for the unit tests of the prompts: a job of 100 points and a console that plays
// `keys` (the key-script notation of a headless run). Running out of keys ends the prompt with
// core::ScriptEnd. With `screens`, each {Screen} of the keys writes the screen there.
#pragma once

#include <ostream>
#include <string_view>

#include "core/context.hpp"
#include "platform/headless.hpp"

namespace qv::test {

struct Typed {
  explicit Typed(std::string_view keys, int maxpt = 100, std::ostream* screens = nullptr)
      : job(maxpt),
        console(platform::parse_script(keys).items, screens),
        ctx(job, {console, printer, files, clock, shell}) {}
  core::Job job;
  platform::ScriptConsole console;
  platform::StringPrinter printer;
  platform::MemoryFileSystem files;
  platform::FixedClock clock{{}};
  platform::NullShell shell;
  core::Context ctx;
};

}  // namespace qv::test
