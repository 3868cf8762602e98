#include "core/keys.hpp"

namespace qv::core {

namespace {
int trap_of(const Key& key) {
  if (key.kind == Key::Kind::F && key.n >= 1 && key.n <= 10) return key.n;
  if (key.kind == Key::Kind::Alt) {
    switch (key.ch) {
      case 'H':
        return kAltH;
      case 'P':
        return kAltP;
      case 'L':
        return kAltL;
      case 'Z':
        return kAltZ;
      case 'D':
        return kAltD;
      case 'G':
        return kAltG;
      default:
        break;
    }
  }
  return 0;
}
}  // namespace

void Keyboard::function_keys(bool on) {
  for (int t = 1; t <= 10; ++t)
    enabled_[t] = on;
}

void Keyboard::alt_keys(bool on) {
  for (int t = kAltH; t <= kAltG; ++t)
    enabled_[t] = on;
}

bool Keyboard::dispatch(const Key& key) {
  const int trap = trap_of(key);
  if (trap == 0 || !enabled_[trap] || !armed_[trap]) return false;
  // A copy: the handler may rebind its own trap (a function key that changes the menu).
  auto handler = handlers_[trap];
  ++runs_;
  handler();
  return true;
}

Key Keyboard::read() {
  for (;;) {
    Key key = console_.read_key(screen_);
    if (key.kind == Key::Kind::None) continue;
    if (!dispatch(key)) {
      runs_read_ = runs_;
      return key;
    }
  }
}

Key Keyboard::read_again() {
  if (runs_ == runs_read_) console_.skip_next_look();
  return read();
}

Key Keyboard::read_once() {
  Key key = console_.read_key(screen_);
  if (dispatch(key)) return Key::of(Key::Kind::None);
  return key;
}

Key Keyboard::poll() {
  Key key = console_.poll_key(screen_);
  if (dispatch(key)) return Key::of(Key::Kind::None);
  return key;
}

}  // namespace qv::core
