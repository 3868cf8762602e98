// The six Alt keys bound to their handlers: the frame's help, plot view and toggles and the
// report's printer toggle. Kept apart from both so that neither includes the other.
#pragma once

#include "core/context.hpp"

namespace qv::core {

// Binds Alt-H (help), P (printer), L (lines), Z (zenith), D (description) and G (plot).
void bind_alt_keys(Context& ctx);

}  // namespace qv::core
