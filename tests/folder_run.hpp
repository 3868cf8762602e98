// A test that runs qv-surv as a process in a folder of its own: the files it is given, the files
// it leaves, and the job a coordinate file it wrote holds.
#pragma once

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "command.hpp"
#include "core/coordfile_format.hpp"
#include "process.hpp"

namespace qv::test {

class FolderRun : public ::testing::Test {
 protected:
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir_.path() / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) {
    std::ifstream in(dir_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  ProcessRun run(std::vector<std::string> args) {
    return run_qv_surv(
        {.args = std::move(args), .on_terminal = false, .dir = dir_.path().string()});
  }
  core::Job job_of(const std::string& name, int maxpt = core::kDefaultMaxPt) {
    core::Job job(maxpt);
    core::store_records(core::parse_coordinate_file(read(name), job.maxpt, core::ReadMode::Load),
                        job, core::ReadMode::Load);
    return job;
  }
  // How many files the folder holds.
  std::size_t files() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir_.path()), {}));
  }

  TempFolder dir_;
};

}  // namespace qv::test
