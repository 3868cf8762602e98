#include "core/suite.hpp"

#include <string>

#include "core/frame.hpp"

namespace qv::core {

std::string_view program_name(ProgramId id) {
  switch (id) {
    case ProgramId::Surv:
      return "QV-SURV";
    case ProgramId::Bal:
      return "QV-BAL";
    case ProgramId::Stake:
      return "QV-STAKE";
    case ProgramId::Topo:
      return "QV-TOPO";
  }
  return "";
}

bool can_start(Context& ctx, ProgramId id) {
  if (ctx.available[static_cast<std::size_t>(id)]) return true;
  ctx.job.letter = 0;
  message_and_key(ctx,
                  std::string(program_name(id)) + " CANNOT BE STARTED, PRESS A KEY TO CONTINUE");
  return false;
}

void Suite::run(Context& ctx) {
  for (std::size_t i = 0; i < programs_.size(); ++i)
    ctx.available[i] = programs_[i] != nullptr;
  ProgramId current = ProgramId::Surv;
  while (const std::optional<ProgramId> next = programs_[index(current)]->run(ctx)) {
    current = *next;
  }
}

}  // namespace qv::core
