// What no key sequence may do to a job: its tables keep their sizes, every value stays a
// number, descriptions fit, and the counters and line entries stay within their tables.
#pragma once

#include <string>

#include "core/job.hpp"

namespace qv::test {

// The first invariant of the job that does not hold, or "".
std::string broken_invariant(const core::Job& job);

}  // namespace qv::test
