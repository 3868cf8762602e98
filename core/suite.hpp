// The suite: one program runs at a time on the same job; a switch ends the running program's
// loop and starts the next one in the same process, so nothing is written and nothing is lost.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "core/context.hpp"

namespace qv::core {

class Program {
 public:
  virtual ~Program() = default;
  // Runs until the user picks another program's menu (returned, with the letter left pending
  // in the job) or quits (nullopt).
  virtual std::optional<ProgramId> run(Context& ctx) = 0;
};

std::string_view program_name(ProgramId id);

// Whether the program can be started; when it cannot, says so on row 21 (one key) and the
// user stays in the running program with no letter pending.
bool can_start(Context& ctx, ProgramId id);

class Suite {
 public:
  void add(ProgramId id, Program& program) { programs_[index(id)] = &program; }
  bool has(ProgramId id) const { return programs_[index(id)] != nullptr; }
  // Starts QV-SURV and runs until the user quits.
  void run(Context& ctx);

 private:
  static std::size_t index(ProgramId id) { return static_cast<std::size_t>(id); }
  std::array<Program*, 4> programs_{};
};

}  // namespace qv::core
