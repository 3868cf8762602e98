// The terminal's key decoder on any bytes: curses reads them from a pipe as from a terminal of
// the type the first byte picks, and the program's decoding turns its inputs into keys as the
// Terminal does (Esc and a letter or digit at once is an Alt key). It never crashes, every key
// is one the program knows, no byte makes two keys, and the keys, typed again as that terminal
// sends them, decode to the same keys.
// Before curses, whose macros (tone, scroll) would rewrite the program's own names.
#include "platform/terminal.hpp"
// clang-format off
#define NCURSES_WIDECHAR 1
#include <curses.h>
// clang-format on
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using qv::core::Key;
using qv::platform::KeyModes;
using qv::platform::RawKey;

void require(bool ok) {
  if (!ok) std::abort();
}

constexpr std::array<const char*, 5> kTerminals = {"xterm", "xterm-256color", "linux", "vt220",
                                                   "screen"};
constexpr std::size_t kMaxBytes = 2048;  // well inside a pipe's buffer

// One curses screen per terminal type, reading from its own pipe, kept for the whole run.
struct Reader {
  SCREEN* screen = nullptr;
  int feed = -1;  // the pipe's write end
};

Reader& reader(std::size_t type) {
  static std::array<Reader, kTerminals.size()> readers;
  Reader& r = readers[type];
  if (r.screen != nullptr) return r;
  int fds[2];
  require(pipe(fds) == 0);
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  FILE* in = fdopen(fds[0], "r");
  FILE* out = std::fopen("/dev/null", "w");
  require(in != nullptr && out != nullptr);
  r.screen = newterm(kTerminals[type], out, in);
  require(r.screen != nullptr);
  r.feed = fds[1];
  set_term(r.screen);
  cbreak();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  // Every byte is in the pipe before the first is read: a sequence never waits for its rest.
  set_escdelay(0);
  return r;
}

// As Terminal::next_raw: wide characters in UTF-8, bytes otherwise (8-bit Alt keys).
std::optional<RawKey> next_raw(bool utf8) {
  wtimeout(stdscr, 0);
  if (utf8) {
    wint_t ch = 0;
    const int rc = wget_wch(stdscr, &ch);
    if (rc == KEY_CODE_YES) return RawKey{true, static_cast<std::uint32_t>(ch)};
    if (rc == OK) return RawKey{false, static_cast<std::uint32_t>(ch)};
    return std::nullopt;
  }
  const int ch = wgetch(stdscr);
  if (ch == ERR) return std::nullopt;
  return RawKey{ch >= KEY_MIN, static_cast<std::uint32_t>(ch)};
}

// The keys of the bytes, decoded as Terminal::read_key does.
// UTF-8 input when the modes have no 8-bit Alt keys, as on a terminal.
std::vector<Key> decode(std::size_t type, const std::string& bytes, const KeyModes& modes) {
  const bool utf8 = !modes.meta_bit;
  Reader& r = reader(type);
  set_term(r.screen);
  require(write(r.feed, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  std::vector<Key> keys;
  std::optional<RawKey> held;
  for (;;) {
    std::optional<RawKey> raw = held ? held : next_raw(utf8);
    held.reset();
    if (!raw) break;
    if (raw->keycode && raw->value == static_cast<std::uint32_t>(KEY_RESIZE)) continue;
    if (!raw->keycode && raw->value == 27) {
      const std::optional<RawKey> next = next_raw(utf8);
      if (next) {
        if (const auto alt = qv::platform::alt_after_esc(*next)) {
          keys.push_back(*alt);
          continue;
        }
        held = next;
      }
      keys.push_back(Key::of(Key::Kind::Esc));
      continue;
    }
    keys.push_back(qv::platform::decode_key(*raw, modes));
  }
  // What a broken UTF-8 sequence left unread goes too: the next input starts afresh.
  while (wgetch(stdscr) != ERR) {
  }
  return keys;
}

bool known(const Key& k) {
  switch (k.kind) {
    case Key::Kind::Char:
      return k.ch >= 32 && k.ch < 127 && k.n == 0;
    case Key::Kind::F:
      return k.n >= 1 && k.n <= 10 && k.ch == 0;
    case Key::Kind::Alt:
      return k.ch >= 'A' && k.ch <= 'Z' && k.n == 0;
    case Key::Kind::None:
      return false;
    default:
      return k.ch == 0 && k.n == 0;
  }
}

std::string capability(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return "";
  return s;
}

// What the terminal sends for the key; nothing for keys it has no one way of sending (Esc,
// whose pairing depends on the next key, and the refused ones).
std::optional<std::string> typed(const Key& k, const KeyModes& modes) {
  switch (k.kind) {
    case Key::Kind::Char:
      return std::string(1, qv::platform::apply_caps(k.ch, modes.caps));
    case Key::Kind::Enter:
      return std::string("\r");
    case Key::Kind::Tab:
      return std::string("\t");
    case Key::Kind::Backspace:
      return std::string("\x7f");
    case Key::Kind::Alt:
      return std::string("\x1b") + static_cast<char>(k.ch - 'A' + 'a');
    case Key::Kind::F: {
      const std::string s = capability(("kf" + std::to_string(k.n)).c_str());
      if (!s.empty()) return s;
      // Alt and the digit, for a terminal without that function key.
      return std::string("\x1b") + static_cast<char>(k.n == 10 ? '0' : '0' + k.n);
    }
    default:
      break;
  }
  static const std::array<std::pair<Key::Kind, const char*>, 8> kCaps = {{
      {Key::Kind::Left, "kcub1"},
      {Key::Kind::Right, "kcuf1"},
      {Key::Kind::Up, "kcuu1"},
      {Key::Kind::Down, "kcud1"},
      {Key::Kind::Home, "khome"},
      {Key::Kind::End, "kend"},
      {Key::Kind::PgUp, "kpp"},
      {Key::Kind::PgDn, "knp"},
  }};
  for (const auto& [kind, name] : kCaps) {
    if (k.kind != kind) continue;
    std::string s = capability(name);
    if (s.empty()) return std::nullopt;
    return s;
  }
  return std::nullopt;
}

}  // namespace

// The reader itself must decode what an xterm sends, or the properties below would hold of
// nothing but single bytes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Wide characters as a terminal in a UTF-8 locale reads them; bytes where the modes say so.
  std::setlocale(LC_ALL, "C.UTF-8");
  const std::vector<Key> want = {Key::function(1),    Key::of(Key::Kind::Up),
                                 Key::alt('H'),       Key::function(10),
                                 Key::character('x'), Key::of(Key::Kind::Esc)};
  for (const KeyModes& modes : {KeyModes{}, KeyModes{false, false, true}})
    require(decode(0, "\x1bOP\x1bOA\x1bh\x1b[21~x\x1b", modes) == want);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 || size > kMaxBytes) return 0;
  const std::size_t type = data[0] % kTerminals.size();
  const KeyModes modes{(data[0] & 0x08) != 0, (data[0] & 0x10) != 0, (data[0] & 0x20) != 0};
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<Key> keys = decode(type, bytes, modes);
  require(keys.size() <= bytes.size());
  for (const Key& k : keys)
    require(known(k));

  // Typed again as this terminal sends them, the keys it can send read back the same.
  std::vector<Key> sent;
  std::string again;
  for (const Key& k : keys) {
    const std::optional<std::string> s = typed(k, modes);
    if (!s) continue;
    sent.push_back(k);
    again += *s;
  }
  require(decode(type, again, modes) == sent);
  return 0;
}
