// Random key scripts for the key-stream tests: each key drawn evenly from an alphabet of
// characters and key names in script notation ("{Enter}", "T{F1}").
#pragma once

#include <random>
#include <string>
#include <vector>

namespace qv::test {

inline std::string random_script(std::mt19937& rng, const std::vector<std::string>& alphabet,
                                 int keys) {
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string s;
  for (int i = 0; i < keys; ++i)
    s += alphabet[pick(rng)];
  return s;
}

}  // namespace qv::test
