#include "bal/program.hpp"

#include <string_view>

namespace qv::bal {

using core::Context;

namespace {

constexpr std::string_view kSavedWarning = "WARNING, HAVE YOU SAVED YOUR FIELD FILE (Y/N)?  ";

}  // namespace

void BalProgram::start(Context&) {
  state_ = BalState{};
}

const core::Menu& BalProgram::menu(core::MenuId id) {
  return id == core::MenuId::Road ? road_ : balance_;
}

bool BalProgram::may_leave(Context& ctx, core::MenuId from) {
  // The course list lives only here: leaving Balance with courses held asks first.
  if (from != core::MenuId::Balance || state_.courses.empty()) return true;
  ctx.message(kSavedWarning);
  const core::Answer a = ctx.in.read_yes_no();
  ctx.clear_row(core::kMessageRow);
  return a.is("Y");
}

}  // namespace qv::bal
