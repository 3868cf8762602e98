// The SDR reader and the reduction on any bytes: see raw_fuzz.hpp.
#include "raw_fuzz.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qv::fuzz::check_raw(data, size, qv::convert::field::read_sdr, "F.sdr");
  return 0;
}
