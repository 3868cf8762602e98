// The help pages of the suite, shown by Alt-H in every program.
#pragma once

#include <span>
#include <string_view>

namespace qv::core {

// One page of help: its lines, shown from row 3, column 4.
using HelpPage = std::span<const std::string_view>;

std::span<const HelpPage> help_pages();

}  // namespace qv::core
