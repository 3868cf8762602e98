// Small pieces of state that the File commands hold for as long as they run.
#pragma once

#include <string>

#include "core/context.hpp"
#include "core/keys.hpp"

namespace qv::surv {

// Merge keeps the current file name: the name typed at its prompt is put back afterwards.
class KeptFileName {
 public:
  explicit KeptFileName(core::Job& job) : job_(job), name_(job.file_name) {}
  ~KeptFileName() { job_.file_name = name_; }
  KeptFileName(const KeptFileName&) = delete;
  KeptFileName& operator=(const KeptFileName&) = delete;

 private:
  core::Job& job_;
  std::string name_;
};

// Whenever the tables are replaced the plot view starts afresh: the first of the leading and
// the first of the further plot settings are cleared.
inline void clear_plot_view(core::Job& job) {
  job.plot[0] = 0.0;
  job.plot[4] = 0.0;
}

}  // namespace qv::surv
