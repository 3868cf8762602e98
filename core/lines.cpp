#include "core/lines.hpp"

namespace qv::core {

bool append_line_entry(Job& job, int value) {
  if (job.next_line < 1 || job.next_line > kLineListSize) return false;
  job.lines[job.next_line] = static_cast<std::int16_t>(value);
  ++job.next_line;
  return true;
}

}  // namespace qv::core
