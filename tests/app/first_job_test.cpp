// The README's first job, command for command: each shell block of its section run in a fresh
// folder with the built program on the PATH, and each text block after it found in what that
// block printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "command.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

struct Block {
  std::string kind;  // "sh" or "text"
  std::string body;
};

// The fenced blocks of the README's section `heading`, in order.
std::vector<Block> section_blocks(const std::string& heading) {
  std::ifstream in(fs::path(QV_SOURCE_DIR) / "README.md");
  std::vector<Block> blocks;
  bool inside = false;
  Block* open = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (open == nullptr && line.rfind("## ", 0) == 0) inside = line == heading;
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

TEST(FirstJob, EveryCommandOfTheReadmeRunsAndShowsWhatItSays) {
  const std::vector<Block> blocks = section_blocks("## A first job");
  // The walk-through's three steps: the traverse, the second start, the hand-over.
  ASSERT_EQ(
      std::count_if(blocks.begin(), blocks.end(), [](const Block& b) { return b.kind == "sh"; }),
      3);
  TempFolder folder;
  const std::string bin = fs::path(QV_SURV_BINARY).parent_path().string();
  std::string printed;
  int step = 0;
  for (const Block& b : blocks) {
    if (b.kind == "sh") {
      ++step;
      const CommandRun r =
          run_command("cd " + quoted(folder.path().string()) + " && PATH=" + quoted(bin) +
                      ":\"$PATH\" sh -e -c " + quoted(b.body));
      ASSERT_EQ(r.status, 0) << "step " << step << ":\n" << b.body << r.output;
      printed = r.output;
      continue;
    }
    ASSERT_EQ(b.kind, "text");
    std::istringstream lines(b.body);
    for (std::string line; std::getline(lines, line);)
      EXPECT_NE(printed.find(line), std::string::npos)
          << "step " << step << " does not show \"" << line << "\":\n"
          << printed;
  }
  // What the job leaves: the job, its field traverse, the drawing and the LandXML.
  for (const char* name : {"LOT12.QVC", "LOT12.FLD", "LOT12.DXF", "LOT12.xml"})
    EXPECT_TRUE(fs::is_regular_file(folder.path() / name)) << name;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), {}), 4);
}

}  // namespace
}  // namespace qv::test
