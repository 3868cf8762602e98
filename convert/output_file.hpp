// Reading a printer file whole, and writing an output by the save rules of the file system.
#pragma once

#include <string>
#include <string_view>

#include "core/files.hpp"

namespace qv::convert {

// Reads the file into `bytes`; the error ("cannot read PATH: reason"), or empty.
std::string read_whole_file(const std::string& path, std::string& bytes);

// Writes `bytes` to `path` through `files` (a temporary file beside it, then a rename, so a
// failure leaves the old file). Unlike a save it makes no folder: an output names a place that
// must be there. The error ("cannot write PATH: reason"), or empty.
std::string write_output(const std::string& path, std::string_view bytes, core::FileSystem& files);

}  // namespace qv::convert
