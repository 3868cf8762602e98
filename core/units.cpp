#include "core/units.hpp"

#include <cmath>

#include "core/angles.hpp"
#include "core/numfmt.hpp"

namespace qv::core {

namespace {

const Template kArea("AREA = ########.#");
const Template kFeetLarge(" S.F., ####.###");
const Template kMetreLarge(" SQ.M, ####.###");

}  // namespace

double large_area(Unit unit, double square) {
  return unit == Unit::Metre ? square / kSquareMetresPerHectare : square / kSquareFeetPerAcre;
}

std::string area_line(Unit unit, double square, double large) {
  if (unit == Unit::Metre) return kArea.format(square) + kMetreLarge.format(large) + " HECTARES";
  return kArea.format(square) + kFeetLarge.format(large) + " ACRES";
}

std::string_view square_unit_name(Unit unit) {
  return unit == Unit::Metre ? "sq.m" : "s.f.";
}

std::string_view length_unit_name(Unit unit) {
  return unit == Unit::Metre ? "metres" : "feet";
}

bool has_degree_of_curve(double radius) {
  // A circle of 20 m or less holds no 20 m arc (R = 3 gives 382 degrees).
  return std::isfinite(radius) && 2.0 * kPi * std::fabs(radius) > kDegreeArcMetres;
}

double degree_of_curve(double radius) {
  return to_degrees(kDegreeArcMetres / std::fabs(radius));
}

}  // namespace qv::core
