// Reading a printer file whole, and writing an output by the save rules of the file system.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/files.hpp"

namespace qv::convert {

// The largest printer file drawn or printed. The program's printer files are far smaller (the
// sample job's plot is 2.5 KB, a report page some 5 KB), while arbitrary bytes are slow to draw
// (a megabyte of them took 18 s and made a 24 MB PDF): above this it is no printer file of the
// program's, and the conversion would run for many minutes.
inline constexpr std::uint64_t kLargestPrinterFile = std::uint64_t{16} << 20;

// Reads the printer file into `bytes` through `files`: a regular file of at most
// kLargestPrinterFile bytes (a named pipe would hold the read for ever, a device never end).
// The error ("cannot read PATH: reason"), or empty.
std::string read_whole_file(const std::string& path, std::string& bytes, core::FileSystem& files);

// Writes `bytes` to `path` through `files` (a temporary file beside it, then a rename, so a
// failure leaves the old file). Unlike a save it makes no folder: an output names a place that
// must be there. The error ("cannot write PATH: reason"), or empty.
std::string write_output(const std::string& path, std::string_view bytes, core::FileSystem& files);

}  // namespace qv::convert
