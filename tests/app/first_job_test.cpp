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
#include "readme.hpp"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

TEST(FirstJob, EveryCommandOfTheReadmeRunsAndShowsWhatItSays) {
  const std::vector<ReadmeBlock> blocks = readme_blocks("## A first job");
  // The walk-through's three steps: the traverse, the second start, the hand-over.
  ASSERT_EQ(std::count_if(blocks.begin(), blocks.end(),
                          [](const ReadmeBlock& b) { return b.kind == "sh"; }),
            3);
  TempFolder folder;
  const std::string bin = fs::path(QV_SURV_BINARY).parent_path().string();
  std::string printed;
  int step = 0;
  for (const ReadmeBlock& b : blocks) {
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
