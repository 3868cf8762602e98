#include "session.hpp"

#include <stdexcept>

#include "app/run.hpp"

namespace qv::test {

Session::Session(int maxpt, std::string tail_) : job(maxpt), tail(std::move(tail_)) {
  console_ = std::make_unique<platform::ScriptConsole>(std::deque<platform::ScriptItem>{},
                                                       &screens_, graphics);
  ctx_ =
      std::make_unique<core::Context>(job, core::Devices{*console_, printer, files, clock, shell});
}

void Session::run(std::string_view keys) {
  platform::ScriptParse parsed = platform::parse_script(keys);
  if (!parsed.error.empty()) throw std::invalid_argument(parsed.error);
  // A new console and context on the same job and screen contents.
  core::ScreenBuffer kept{};
  ctx_->screen.save(kept);
  console_ =
      std::make_unique<platform::ScriptConsole>(std::move(parsed.items), &screens_, graphics);
  ctx_ =
      std::make_unique<core::Context>(job, core::Devices{*console_, printer, files, clock, shell});
  ctx_->screen.restore(kept);
  ended = false;
  try {
    app::run_programs(*ctx_, tail);
    ended = true;
  } catch (const core::ScriptEnd&) {
  }
  tones = console_->tones();
  beeps = console_->beeps();
}

}  // namespace qv::test
