#include "core/files.hpp"

#include <cctype>

namespace qv::core {

namespace {
bool match(std::string_view p, std::string_view n) {
  if (p.empty()) return n.empty();
  if (p[0] == '*') {
    for (std::size_t i = 0; i <= n.size(); ++i)
      if (match(p.substr(1), n.substr(i))) return true;
    return false;
  }
  if (n.empty()) return false;
  const bool same = p[0] == '?' || std::toupper(static_cast<unsigned char>(p[0])) ==
                                       std::toupper(static_cast<unsigned char>(n[0]));
  return same && match(p.substr(1), n.substr(1));
}
}  // namespace

bool dos_match(std::string_view pattern, std::string_view name) {
  // "*.*" takes names without an extension too, as DOS does.
  if (pattern == "*.*") return true;
  return match(pattern, name);
}

}  // namespace qv::core
