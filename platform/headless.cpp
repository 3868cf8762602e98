#include "platform/headless.hpp"

#include <algorithm>
#include <cctype>

#include "core/text.hpp"

namespace qv::platform {

using core::Key;
using core::upper;

namespace {

bool named_key(std::string_view name, ScriptItem& item) {
  const std::string n = upper(name);
  static constexpr struct {
    std::string_view name;
    Key::Kind kind;
  } kNames[] = {
      {"ENTER", Key::Kind::Enter}, {"ESC", Key::Kind::Esc},   {"BS", Key::Kind::Backspace},
      {"TAB", Key::Kind::Tab},     {"LEFT", Key::Kind::Left}, {"RIGHT", Key::Kind::Right},
      {"UP", Key::Kind::Up},       {"DOWN", Key::Kind::Down}, {"HOME", Key::Kind::Home},
      {"END", Key::Kind::End},     {"PGUP", Key::Kind::PgUp}, {"PGDN", Key::Kind::PgDn},
  };
  for (const auto& k : kNames) {
    if (n == k.name) {
      item.key = Key::of(k.kind);
      return true;
    }
  }
  if (n == "SCREEN") {
    item.screen = true;
    return true;
  }
  if (n == "POLL") {
    item.ahead = true;
    return true;
  }
  if (n.size() == 5 && n.rfind("ALT-", 0) == 0 && std::isalpha(static_cast<unsigned char>(n[4]))) {
    item.key = Key::alt(n[4]);
    return true;
  }
  // Alt and a digit is the function key the terminal gives for it: Alt-1 is F1, Alt-0 F10.
  if (n.size() == 5 && n.rfind("ALT-", 0) == 0 && std::isdigit(static_cast<unsigned char>(n[4]))) {
    item.key = Key::function(n[4] == '0' ? 10 : n[4] - '0');
    return true;
  }
  if (n.size() >= 2 && n.size() <= 3 && n[0] == 'F') {
    int f = 0;
    for (std::size_t i = 1; i < n.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(n[i]))) return false;
      f = f * 10 + (n[i] - '0');
    }
    if (f < 1 || f > 10) return false;
    item.key = Key::function(f);
    return true;
  }
  return false;
}

}  // namespace

ScriptParse parse_script(std::string_view text) {
  ScriptParse out;
  bool ahead = false;  // a {Poll} waits for the key it marks
  auto push = [&](ScriptItem item) {
    if (!item.screen) {
      item.ahead = ahead;
      ahead = false;
    }
    out.items.push_back(item);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == '\r') continue;
    if (c != '{') {
      push({Key::character(c)});
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      push({Key::character('{')});
      ++i;
      continue;
    }
    const std::size_t close = text.find('}', i);
    ScriptItem item;
    if (close == std::string_view::npos || !named_key(text.substr(i + 1, close - i - 1), item)) {
      out.error = "unknown key name at character " + std::to_string(i + 1) + ": " +
                  std::string(text.substr(i, close == std::string_view::npos ? 12 : close - i + 1));
      return out;
    }
    if (item.ahead)
      ahead = true;
    else
      push(item);
    i = close;
  }
  return out;
}

std::string key_notation(const Key& key) {
  using Kind = Key::Kind;
  switch (key.kind) {
    case Kind::Char:
      if (key.ch == '{') return "{{";
      if (key.ch == '\n' || key.ch == '\r') return "";
      return std::string(1, key.ch);
    case Kind::Enter:
      return "{Enter}";
    case Kind::Esc:
      return "{Esc}";
    case Kind::Backspace:
      return "{BS}";
    case Kind::Tab:
      return "{Tab}";
    case Kind::F:
      if (key.n < 1 || key.n > 10) return "";
      return "{F" + std::to_string(key.n) + "}";
    case Kind::Alt:
      if (key.ch < 'A' || key.ch > 'Z') return "";
      return std::string("{Alt-") + key.ch + "}";
    case Kind::Left:
      return "{Left}";
    case Kind::Right:
      return "{Right}";
    case Kind::Up:
      return "{Up}";
    case Kind::Down:
      return "{Down}";
    case Kind::Home:
      return "{Home}";
    case Kind::End:
      return "{End}";
    case Kind::PgUp:
      return "{PgUp}";
    case Kind::PgDn:
      return "{PgDn}";
    case Kind::None:
    case Kind::Other:
      break;
  }
  return "";
}

std::string script_text(const std::deque<ScriptItem>& items) {
  std::string out;
  for (const ScriptItem& item : items) {
    if (item.screen) {
      out += "{Screen}";
      continue;
    }
    const std::string name = key_notation(item.key);
    if (name.empty()) continue;
    if (item.ahead) out += "{Poll}";
    out += name;
  }
  return out;
}

std::string screen_text(const core::Screen& screen) {
  std::string out;
  for (int r = 1; r <= core::kRows; ++r) {
    out += screen.text(r);
    out += '\n';
  }
  return out;
}

Key ScriptConsole::read_key(const core::Screen& screen) {
  about_to_read();
  while (!items_.empty()) {
    const ScriptItem item = items_.front();
    items_.pop_front();
    if (!item.screen) return item.key;
    if (out_) *out_ << screen_text(screen);
  }
  end_screen_ = screen_text(screen);
  throw core::ScriptEnd{};
}

Key ScriptConsole::poll_key(const core::Screen&) {
  // Keys of a script are typed when the program asks; only a marked one is there before.
  if (items_.empty() || items_.front().screen || !items_.front().ahead)
    return Key::of(Key::Kind::None);
  about_to_read();
  const Key key = items_.front().key;
  items_.pop_front();
  return key;
}

std::string dos_folder(std::string_view dos_dir) {
  std::string out;
  for (char c : dos_dir) {
    if (c == ':') {
      out += '/';
    } else if (c == '\\') {
      if (!out.empty() && out.back() != '/') out += '/';
    } else {
      out += c;
    }
  }
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

std::string MemoryFileSystem::path(std::string_view dos_dir, std::string_view name) {
  const std::string folder = dos_folder(dos_dir);
  const std::string wanted = upper(name);
  for (const auto& [p, bytes] : files) {
    if (p.size() > folder.size() && p.compare(0, folder.size(), folder) == 0 &&
        p.find('/', folder.size()) == std::string::npos && upper(p.substr(folder.size())) == wanted)
      return p;
  }
  return folder + std::string(name);
}

core::FileRead MemoryFileSystem::read(const std::string& path) {
  ++reads;
  if (fail_reads != core::FileError::None) return {{fail_reads, "read refused"}, {}};
  const auto it = files.find(path);
  if (it == files.end()) return {{core::FileError::NotFound, "no such file"}, {}};
  return {{}, it->second};
}

core::FileStatus MemoryFileSystem::write(const std::string& path, std::string_view bytes) {
  ++writes;
  if (fail_writes != core::FileError::None) return {fail_writes, "write refused"};
  files[path] = std::string(bytes);
  return {};
}

core::FileStatus MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  if (fail_writes != core::FileError::None) return {fail_writes, "rename refused"};
  const auto it = files.find(from);
  if (it == files.end()) return {core::FileError::NotFound, "no such file"};
  if (files.count(to) != 0) return {core::FileError::Denied, "the new name is taken"};
  files[to] = std::move(it->second);
  files.erase(from);
  return {};
}

core::FileStatus MemoryFileSystem::append(const std::string& path, std::string_view bytes) {
  ++writes;
  if (fail_writes != core::FileError::None) return {fail_writes, "write refused"};
  files[path] += bytes;
  return {};
}

core::FileStatus MemoryFileSystem::remove(const std::string& path) {
  if (fail_writes != core::FileError::None) return {fail_writes, "remove refused"};
  if (files.erase(path) == 0) return {core::FileError::NotFound, "no such file"};
  return {};
}

core::Listing MemoryFileSystem::listing(std::string_view dos_dir, std::string_view pattern) {
  if (fail_lists != core::FileError::None) {
    ++lists;
    return {{fail_lists, "listing refused"}, {}};
  }
  return {{}, list(dos_dir, pattern)};
}

std::vector<std::string> MemoryFileSystem::list(std::string_view dos_dir,
                                                std::string_view pattern) {
  ++lists;
  const std::string folder = dos_folder(dos_dir);
  std::vector<std::string> names;
  for (const auto& [p, bytes] : files) {
    if (p.size() <= folder.size() || p.compare(0, folder.size(), folder) != 0) continue;
    const std::string name = p.substr(folder.size());
    if (name.find('/') == std::string::npos && core::dos_match(pattern, name))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace qv::platform
