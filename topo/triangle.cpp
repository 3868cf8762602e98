#include "topo/triangle.hpp"

#include <array>
#include <cmath>
#include <optional>

#include "core/angles.hpp"

namespace qv::topo {

namespace {

constexpr double kRightSine = 1e-9;
constexpr double kFlat = 1e-9;

double sin_deg(double degrees) {
  return std::sin(core::to_radians(degrees));
}

// Angles from three sides; false when they make no triangle.
bool from_three_sides(Triangle& t) {
  const double s = (t.a + t.b + t.c) / 2.0;
  const double tol = kFlat * s;
  if (!(s > 0.0) || !(s - t.a > tol) || !(s - t.b > tol) || !(s - t.c > tol)) return false;
  const double qa = (s - t.b) * (s - t.c) / (s * (s - t.a));
  const double qb = (s - t.a) * (s - t.c) / (s * (s - t.b));
  if (!(qa > 0.0) || !(qb > 0.0)) return false;
  t.A = 2.0 * core::to_degrees(std::atan(std::sqrt(qa)));
  t.B = 2.0 * core::to_degrees(std::atan(std::sqrt(qb)));
  t.C = 180.0 - t.A - t.B;
  return t.C > 0.0;
}

double& angle_at(Triangle& t, int i) {
  return i == 0 ? t.A : i == 1 ? t.B : t.C;
}
double& side_at(Triangle& t, int i) {
  return i == 0 ? t.a : i == 1 ? t.b : t.c;
}

// The side k from the angle opposite it and the two sides beside it, then the angles from the
// three sides.
TriangleFault close_by_cosines(Triangle& t, int k) {
  const double p = side_at(t, (k + 1) % 3);
  const double q = side_at(t, (k + 2) % 3);
  const double square = p * p + q * q - 2.0 * p * q * std::cos(core::to_radians(angle_at(t, k)));
  if (!(square > 0.0)) return TriangleFault::no_solution_sides_angle;
  side_at(t, k) = std::sqrt(square);
  if (!from_three_sides(t)) return TriangleFault::no_solution_three_sides;
  return TriangleFault::none;
}

}  // namespace

TriangleSolution solve_triangle(const Triangle& known) {
  TriangleSolution r;
  Triangle t = known;
  std::array<double*, 3> angle{&t.A, &t.B, &t.C};
  std::array<double*, 3> side{&t.a, &t.b, &t.c};
  std::optional<Triangle> second;
  int angles = 0;
  int sides = 0;
  for (int i = 0; i < 3; ++i) {
    angles += *angle[i] != 0.0;
    sides += *side[i] != 0.0;
  }
  if (angles == 3) {
    r.fault = TriangleFault::three_angles;
    return r;
  }
  if (angles + sides != 3) {
    r.fault = TriangleFault::three_knowns_needed;
    return r;
  }

  if (angles == 2) {
    int missing = 0;
    while (*angle[missing] != 0.0)
      ++missing;
    *angle[missing] = 180.0 - *angle[(missing + 1) % 3] - *angle[(missing + 2) % 3];
    if (!(*angle[missing] > 0.0)) {
      r.fault = TriangleFault::angle_sum;
      return r;
    }
    int given = 0;
    while (*side[given] == 0.0)
      ++given;
    const double ratio = *side[given] / sin_deg(*angle[given]);
    for (int i = 0; i < 3; ++i)
      if (i != given) *side[i] = ratio * sin_deg(*angle[i]);
  } else if (angles == 1) {
    int k = 0;  // the known angle
    while (*angle[k] == 0.0)
      ++k;
    int open = 0;  // the side not given
    while (*side[open] != 0.0)
      ++open;
    if (open != k) {
      // The angle lies opposite a known side: the angle opposite the other known side by the
      // law of sines, then the angle at the open side closes the triangle.
      const int other = 3 - k - open;
      const double sine = *side[other] * sin_deg(*angle[k]) / *side[k];
      if (!(sine < 1.0 + kRightSine)) {
        r.fault = TriangleFault::no_solution_sides_angle;
        return r;
      }
      const bool right = sine > 1.0 - kRightSine;
      const double acute = right ? 90.0 : core::to_degrees(std::asin(sine));
      // The obtuse angle at `other` leaves acute - known for the angle at the open side. A
      // typed negative angle is read as always and gets no second triangle.
      if (!right && *angle[k] > 0.0 && acute - *angle[k] > kFlat) {
        Triangle obtuse = t;
        angle_at(obtuse, other) = 180.0 - acute;
        angle_at(obtuse, open) = acute - *angle[k];
        if (close_by_cosines(obtuse, open) == TriangleFault::none) second = obtuse;
      }
      *angle[other] = acute;
      *angle[open] = 180.0 - *angle[k] - *angle[other];
      // An obtuse angle with the longer side opposite the other (100 deg, 1, 1.01) leaves none.
      if (!(*angle[open] > 0.0)) {
        r.fault = TriangleFault::no_solution_sides_angle;
        return r;
      }
      k = open;
    }
    r.fault = close_by_cosines(t, k);
    if (r.fault != TriangleFault::none) return r;
  } else if (!from_three_sides(t)) {
    r.fault = TriangleFault::no_solution_three_sides;
    return r;
  }
  r.t = t;
  r.second = second;
  return r;
}

}  // namespace qv::topo
