// qv-surv-convert: the conversions qv-surv hands over, with the same arguments, the same
// messages and the same exit status as if qv-surv ran them itself.
#include <iostream>
#include <string>
#include <vector>

#include "app/conversions.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const qv::app::CommandLine cmd = qv::app::parse_command_line(args);
  if (const auto answer = qv::app::answer_first(cmd, std::cout, std::cerr)) return *answer;
  return qv::app::run_conversion(cmd, std::cerr);
}
