// The arithmetic of the COGO area report, apart from its prompts. The course rule itself (angle
// codes, directions, offsets) is core's, in core/course.hpp.
#pragma once

#include "core/units.hpp"

namespace qv::surv {

// The area report figures of an accumulator: square units (its magnitude) and acres, or
// hectares in a job in metres.
struct AreaFigures {
  double square = 0.0;
  double large = 0.0;
};
AreaFigures area_figures(double accumulator, core::Unit unit = core::Unit::Feet);

}  // namespace qv::surv
