// The key-script reader on any bytes: it never crashes and reports a fault where it stands; a
// script it takes is written back in the notation, reads back to the same items and settles;
// and the keys of a short one, typed into the whole suite on a small job, leave it sound.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "monkey/streams.hpp"
#include "platform/headless.hpp"

namespace {

using qv::core::Key;
using qv::platform::ScriptItem;
using qv::platform::ScriptParse;

// Keys a script plays through the suite; longer scripts are only read.
constexpr std::size_t kPlayed = 400;

void require(bool ok) {
  if (!ok) std::abort();
}

bool well_formed(const ScriptItem& item) {
  if (item.screen) return item.key == Key{} && !item.ahead;
  switch (item.key.kind) {
    case Key::Kind::Char:
      return item.key.ch != '\n' && item.key.ch != '\r';
    case Key::Kind::F:
      return item.key.n >= 1 && item.key.n <= 10;
    case Key::Kind::Alt:
      return item.key.ch >= 'A' && item.key.ch <= 'Z';
    case Key::Kind::None:
    case Key::Kind::Other:
      return false;
    default:
      return item.key.ch == 0 && item.key.n == 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ScriptParse first = qv::platform::parse_script(text);
  if (!first.error.empty()) {
    require(first.error.rfind("unknown key name at character ", 0) == 0);
    return 0;
  }
  require(first.items.size() <= size);
  for (const ScriptItem& item : first.items)
    require(well_formed(item));
  const std::string written = qv::platform::script_text(first.items);
  const ScriptParse second = qv::platform::parse_script(written);
  require(second.error.empty());
  require(second.items == first.items);
  require(qv::platform::script_text(second.items) == written);

  if (first.items.size() > kPlayed) return 0;
  qv::monkey::Setup setup;
  setup.graphics = true;
  setup.keys = static_cast<int>(first.items.size());
  const qv::monkey::Outcome out = qv::monkey::run_stream(setup, first.items, nullptr);
  require(out.broken.empty());
  return 0;
}
