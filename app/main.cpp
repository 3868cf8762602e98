#include <iostream>
#include <string>
#include <vector>

#include "app/run.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const qv::app::CommandLine cmd = qv::app::parse_command_line(args);
  if (const auto answer = qv::app::answer_first(cmd, std::cout, std::cerr)) return *answer;
  if (!qv::app::conversion(cmd).empty()) return qv::app::hand_to_converter(cmd, argv, std::cerr);
  return qv::app::run(cmd, std::cout, std::cerr);
}
