// The README's fenced blocks, for the tests that run its commands as written.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv::test {

struct ReadmeBlock {
  std::string kind;  // what follows the opening fence: "sh", "text"
  std::string body;
};

// The fenced blocks of the README after the line `begin`, in order: up to the line `end`, or
// with `end` empty up to the next heading of begin's level ("## " for "## A first job").
inline std::vector<ReadmeBlock> readme_blocks(const std::string& begin,
                                              const std::string& end = "") {
  std::ifstream in(std::filesystem::path(QV_SOURCE_DIR) / "README.md");
  const std::string level = end.empty() ? begin.substr(0, begin.find(' ') + 1) : "";
  std::vector<ReadmeBlock> blocks;
  bool inside = false;
  ReadmeBlock* open = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (open == nullptr) {
      if (line == begin) {
        inside = true;
        continue;
      }
      if (inside && (end.empty() ? line.rfind(level, 0) == 0 : line == end)) inside = false;
    }
    if (!inside) continue;
    if (open == nullptr && line.rfind("```", 0) == 0 && line.size() > 3) {
      blocks.push_back({line.substr(3), ""});
      open = &blocks.back();
    } else if (open != nullptr && line == "```") {
      open = nullptr;
    } else if (open != nullptr) {
      open->body += line + "\n";
    }
  }
  return blocks;
}

}  // namespace qv::test
