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

// A name from outside (a file, a folder, an argument) as a message on a terminal may show it:
// control bytes (C0, DEL, and the C1 controls in UTF-8) and bytes that are no UTF-8 are
// written as \xNN, so that no escape sequence in a name reaches the terminal; the rest, letters
// in UTF-8 among them, stands as it is.
std::string escaped(std::string_view name);
// As escaped(), for a message of several lines that holds such names: its line breaks stand.
std::string escaped_lines(std::string_view text);

}  // namespace qv::core
