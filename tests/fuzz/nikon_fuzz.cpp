// The reader of the third maker's comma-separated raw format and the reduction on any bytes:
// see raw_fuzz.hpp.
#include "raw_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::check_raw(data, size, qv::convert::field::read_nikon_raw, "F.raw");
  return 0;
}
