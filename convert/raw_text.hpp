// The text rules every raw-data reader shares: its lines, the blanks around a field, a number,
// and an angle packed as D.MMSS.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qv::convert::field {

// The line that starts at `pos`, without its "\n"; `pos` moves past it.
std::string next_line(const std::string& bytes, std::size_t& pos);

// Without the blanks, tabs and carriage returns at either end.
std::string trim(std::string_view s);

// A whole field as a number: finite and below 1e12 in size, else nothing.
std::optional<double> number(const std::string& text);

// D.MMSS as degrees, its sign kept; nothing when the minutes or the seconds reach 60.
std::optional<double> packed_degrees(double packed);

}  // namespace qv::convert::field
