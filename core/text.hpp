// Small text helpers shared by the core, the programs and the platform.
#pragma once

#include <string>
#include <string_view>

namespace qv::core {

// The text with its ASCII letters in capitals.
std::string upper(std::string_view s);

// At most `width` characters of the text, cut after its last whole word that fits (a single
// word longer than that is cut where the width ends), without the blanks and commas before the
// cut.
std::string cut_at_word(std::string_view text, std::size_t width);

}  // namespace qv::core
