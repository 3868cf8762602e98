// The command line and the run of the suite on real or headless devices.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/console.hpp"
#include "core/context.hpp"
#include "core/job.hpp"

namespace qv::app {

struct CommandLine {
  std::string tail;                     // switch characters from the arguments not starting "--"
  std::optional<std::string> keys;      // --keys FILE ("-" for standard input)
  std::string printer = "QV-PRN.TXT";   // --printer FILE or '|command'
  std::optional<core::DateTime> clock;  // --clock "YYYY-MM-DD HH:MM:SS"
  bool graphics = false;                // --graphics
  bool help = false;                    // --help
  std::string error;                    // empty when the command line is understood
};

CommandLine parse_command_line(const std::vector<std::string>& args);
std::string usage();

// Runs the programs of the suite on the context until the user quits.
void run_programs(core::Context& ctx, const std::string& tail);

// Runs the suite as the command line says; returns the process exit status.
int run(const CommandLine& cmd, std::ostream& out, std::ostream& err);

}  // namespace qv::app
