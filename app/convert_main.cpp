// qv-surv-convert: the conversions qv-surv hands over, with the same arguments, the same
// messages and the same exit status as if qv-surv ran them itself.
#include <iostream>
#include <string>
#include <vector>

#include "app/conversions.hpp"
#include "core/text.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const qv::app::CommandLine cmd = qv::app::parse_command_line(args);
  if (!cmd.error.empty()) {
    std::cerr << "qv-surv: " << qv::core::escaped(cmd.error) << "\n" << qv::app::usage();
    return 2;
  }
  if (cmd.help) {
    std::cout << qv::app::usage();
    return 0;
  }
  if (cmd.version) {
    std::cout << qv::app::version();
    return 0;
  }
  return qv::app::run_conversion(cmd, std::cerr);
}
