#include "surv/cogo_math.hpp"

#include <cmath>

namespace qv::surv {

AreaFigures area_figures(double accumulator, core::Unit unit) {
  const double a = std::fabs(accumulator);
  return {a, core::large_area(unit, a)};
}

}  // namespace qv::surv
