#include "core/library.hpp"

namespace qv::core {

// The plot view is drawn by its own module once it exists; until then Alt-G shows nothing.
void PlotView(Context&) {}

}  // namespace qv::core
