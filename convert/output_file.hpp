// Reading a printer file whole, and writing an output through a temporary file beside it.
#pragma once

#include <string>
#include <string_view>

namespace qv::convert {

// Reads the file into `bytes`; the error ("cannot read PATH: reason"), or empty.
std::string read_whole_file(const std::string& path, std::string& bytes);

// Writes `bytes` to a temporary file beside `path` (never over a file of that name) and renames
// it over `path`, so that a failure leaves nothing; the error ("cannot write PATH: reason"), or
// empty.
std::string write_through_temporary(const std::string& path, std::string_view bytes);

}  // namespace qv::convert
