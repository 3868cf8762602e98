#include "bal/least_squares.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "bal/least_squares_report.hpp"

namespace qv::bal::lsq {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kSec = kPi / 180.0 / 3600.0;

TEST(LeastSquaresEquations, DerivativesMatchNumericDifferences) {
  const std::vector<std::array<Xy, 3>> cases{{{{0, 0}, {100, 0}, {100, 100}}},
                                             {{{10, 20}, {-50, 70}, {-80, -30}}},
                                             {{{5, 5}, {5.1, 300}, {-200, 310}}}};
  const double h = 1e-6;
  for (const auto& c : cases) {
    using Eq = std::function<Linear(const std::array<Xy, 3>&)>;
    const std::vector<std::pair<Eq, int>> eqs{
        {[](const auto& p) { return distance_eq(p[0], p[1]); }, 2},
        {[](const auto& p) { return azimuth_eq(p[0], p[1]); }, 2},
        {[](const auto& p) { return angle_eq(p[0], p[1], p[2]); }, 3}};
    for (const auto& [eq, points] : eqs) {
      const Linear l = eq(c);
      // Angle: d_from is the back point, d_at the middle, d_to the fore point.
      const std::array<std::array<double, 2>, 3> analytic =
          points == 2 ? std::array<std::array<double, 2>, 3>{l.d_from, l.d_to, {}}
                      : std::array<std::array<double, 2>, 3>{l.d_from, l.d_at, l.d_to};
      for (int k = 0; k < points; ++k)
        for (int j = 0; j < 2; ++j) {
          auto plus = c, minus = c;
          (j == 0 ? plus[k].n : plus[k].e) += h;
          (j == 0 ? minus[k].n : minus[k].e) -= h;
          const double numeric =
              std::remainder(eq(plus).value - eq(minus).value, 2 * kPi) / (2 * h);
          EXPECT_NEAR(analytic[k][j], numeric, 1e-7) << "point " << k << " coord " << j;
        }
    }
  }
}

TEST(LeastSquaresEquations, ValuesOfAKnownFigure) {
  EXPECT_NEAR(distance_eq({0, 0}, {30, 40}).value, 50.0, 1e-12);
  EXPECT_NEAR(azimuth_eq({0, 0}, {0, 10}).value, kPi / 2, 1e-12);
  EXPECT_NEAR(azimuth_eq({0, 0}, {-10, -10}).value, 1.25 * kPi, 1e-12);
  // North then east: a turn of 90 to the right.
  EXPECT_NEAR(angle_eq({0, 0}, {10, 0}, {10, 10}).value, kPi / 2, 1e-12);
  EXPECT_NEAR(angle_eq({0, 0}, {10, 0}, {10, -10}).value, -kPi / 2, 1e-12);
}

TEST(ChiSquareQuantile, AgreesWithTableValues) {
  struct Row {
    int k;
    double p, x;
  };
  const std::vector<Row> table{{1, 0.025, 0.000982}, {1, 0.975, 5.024},  {2, 0.95, 5.991},
                               {3, 0.025, 0.2158},   {3, 0.975, 9.348},  {10, 0.025, 3.247},
                               {10, 0.975, 20.483},  {30, 0.95, 43.773}, {100, 0.975, 129.561}};
  for (const Row& r : table)
    EXPECT_NEAR(chi_square_quantile(r.k, r.p), r.x, 0.0006 * std::max(1.0, r.x))
        << r.k << " " << r.p;
}

double packed(double deg, double min, double sec) {
  return deg + min / 100.0 + sec / 10000.0;
}

struct Course {
  int code;
  double angle, distance;
  int point;
};

FieldFile field(Xy start, std::vector<Course> courses, int closing_point, Xy closing, int ccode,
                double cangle, int rcode, double rbearing) {
  FieldFile f;
  f.courses.start_point = 1;
  f.courses.start_n = start.n;
  f.courses.start_e = start.e;
  for (const Course& c : courses)
    f.courses.add(c.code, c.angle, c.distance, c.point);
  f.courses.closing_point = closing_point;
  f.courses.closing_code = ccode;
  f.courses.closing_angle = cangle;
  f.courses.record_code = rcode;
  f.courses.record_bearing = rbearing;
  f.closing_n = closing.n;
  f.closing_e = closing.e;
  return f;
}

Result adjusted(const FieldFile& f, Sigmas s = {}) {
  auto m = build_model(f, s);
  EXPECT_TRUE(std::holds_alternative<Model>(m));
  auto r = adjust(std::get<Model>(m));
  EXPECT_TRUE(std::holds_alternative<Result>(r));
  return std::get<Result>(r);
}

TEST(LeastSquares, OneRedundantDistanceSharesTheMisfitByWeight) {
  // North 100 to point 2, then a bearing-less course north 100.03 onto the closing point at
  // 200: the two distances disagree by 0.03 and point 2 moves along the line.
  const FieldFile f =
      field({0, 0}, {{1, 0.0, 100.0, 2}, {0, 0.0, 100.03, 3}}, 3, {200.0, 0.0}, 0, 0, 1, 0);
  const Result r = adjusted(f);
  ASSERT_EQ(r.observations, 3);
  ASSERT_EQ(r.unknowns, 2);
  ASSERT_EQ(r.dof, 1);
  // By hand: s1 = 0.01 + 5e-4, s2 = 0.01 + 5.0015e-4; the 0.03 the distances run over is
  // taken off each in proportion to its variance, so point 2 sits at 100 - 0.03 v1/(v1+v2).
  const double v1 = 0.0105 * 0.0105, v2 = std::pow(0.01 + 5e-6 * 100.03, 2);
  const double share = -0.03 * v1 / (v1 + v2);
  EXPECT_NEAR(r.adjusted[1].n, 100.0 + share, 1e-7);
  EXPECT_NEAR(r.adjusted[1].e, 0.0, 1e-9);
  EXPECT_NEAR(r.residual[0], share, 1e-7);
  // One redundancy: both standardised residuals carry the whole misfit.
  const double w = 0.03 / std::sqrt(v1 + v2);
  EXPECT_NEAR(std::abs(r.standardised[0]), w, 1e-6);
  EXPECT_NEAR(std::abs(r.standardised[2]), w, 1e-6);
  EXPECT_NEAR(r.sigma0, w, 1e-6);
}

// An independent adjustment: the observations written out again from the figure, Gauss-Newton
// with a numeric Jacobian and the normal equations solved by Gauss-Jordan elimination.
struct Plain {
  int kind;  // 0 distance, 1 azimuth, 2 angle, 3 angle to a fixed azimuth
  int a, b, c;
  double value, sigma, fixed = 0;
};
std::vector<Xy> independent(std::vector<Xy> x, const std::vector<Plain>& obs) {
  const int last = static_cast<int>(x.size()) - 1;
  const int u = 2 * (last - 1);
  auto az = [](Xy p, Xy q) { return std::atan2(q.e - p.e, q.n - p.n); };
  auto wrap = [](double a) { return std::remainder(a, 2 * kPi); };
  auto misfit = [&](const std::vector<Xy>& y, const Plain& o) {
    switch (o.kind) {
      case 0:
        return o.value - std::hypot(y[o.b].n - y[o.a].n, y[o.b].e - y[o.a].e);
      case 1:
        return wrap(o.value - az(y[o.a], y[o.b]));
      case 2:
        return wrap(o.value - (az(y[o.b], y[o.c]) - az(y[o.a], y[o.b])));
      default:
        return wrap(o.value - (o.fixed - az(y[o.a], y[o.b])));
    }
  };
  for (int it = 0; it < 20; ++it) {
    std::vector<std::vector<double>> n(u, std::vector<double>(u + 1, 0.0));
    for (const Plain& o : obs) {
      std::vector<double> row(u);
      for (int j = 0; j < u; ++j) {
        auto y = x;
        (j % 2 == 0 ? y[1 + j / 2].n : y[1 + j / 2].e) += 1e-6;
        row[j] = -(misfit(y, o) - misfit(x, o)) / 1e-6;
      }
      const double p = 1 / (o.sigma * o.sigma), f = misfit(x, o);
      for (int i = 0; i < u; ++i) {
        for (int j = 0; j < u; ++j)
          n[i][j] += p * row[i] * row[j];
        n[i][u] += p * row[i] * f;
      }
    }
    for (int i = 0; i < u; ++i) {
      for (int k = 0; k < u; ++k) {
        if (k == i) continue;
        const double m = n[k][i] / n[i][i];
        for (int j = i; j <= u; ++j)
          n[k][j] -= m * n[i][j];
      }
    }
    for (int i = 0; i < u; ++i) {
      const double d = n[i][u] / n[i][i];
      (i % 2 == 0 ? x[1 + i / 2].n : x[1 + i / 2].e) += d;
    }
  }
  return x;
}

double sd(double d) {
  return 0.01 + 5e-6 * d;
}
double rad(double deg, double min, double sec) {
  return (deg + min / 60 + sec / 3600) * kPi / 180;
}

TEST(LeastSquares, ClosedLoopOfAzimuthsAgreesWithAnIndependentAdjustment) {
  const FieldFile f = field({1000, 1000},
                            {{1, packed(0, 0, 3), 100.02, 2},
                             {1, packed(90, 0, 0), 99.99, 3},
                             {1, packed(180, 0, 4), 100.01, 4},
                             {1, packed(270, 0, 2), 99.98, 1}},
                            1, {1000, 1000}, 0, 0, 1, 0);
  const Result r = adjusted(f);
  EXPECT_EQ(r.dof, 2);
  const double s = 5 * kSec;
  const std::vector<Plain> obs{{0, 0, 1, 0, 100.02, sd(100.02)}, {1, 0, 1, 0, rad(0, 0, 3), s},
                               {0, 1, 2, 0, 99.99, sd(99.99)},   {1, 1, 2, 0, rad(90, 0, 0), s},
                               {0, 2, 3, 0, 100.01, sd(100.01)}, {1, 2, 3, 0, rad(180, 0, 4), s},
                               {0, 3, 4, 0, 99.98, sd(99.98)},   {1, 3, 4, 0, rad(270, 0, 2), s}};
  const std::vector<Xy> start{{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}, {1000, 1000}};
  const std::vector<Xy> x = independent(start, obs);
  double worst = 0;
  for (int k = 1; k <= 3; ++k)
    worst =
        std::max({worst, std::abs(x[k].n - r.adjusted[k].n), std::abs(x[k].e - r.adjusted[k].e)});
  EXPECT_LT(worst, 0.0005);
  std::printf("azimuth loop: largest difference %.2e ft\n", worst);
}

TEST(LeastSquares, ClosedLoopOfAnglesAgreesWithAnIndependentAdjustment) {
  const FieldFile f = field({1000, 1000},
                            {{1, packed(0, 0, 0), 100.02, 2},
                             {9, packed(90, 0, 5), 100.0, 3},
                             {9, packed(89, 59, 58), 99.98, 4},
                             {9, packed(90, 0, 3), 100.01, 1}},
                            1, {1000, 1000}, 9, packed(90, 0, 4), 1, 0);
  const Result r = adjusted(f);
  EXPECT_EQ(r.observations, 9);
  EXPECT_EQ(r.dof, 3);
  const double s = 5 * kSec;
  const std::vector<Plain> obs{{0, 0, 1, 0, 100.02, sd(100.02)},   {1, 0, 1, 0, 0.0, s},
                               {0, 1, 2, 0, 100.0, sd(100.0)},     {2, 0, 1, 2, rad(90, 0, 5), s},
                               {0, 2, 3, 0, 99.98, sd(99.98)},     {2, 1, 2, 3, rad(89, 59, 58), s},
                               {0, 3, 4, 0, 100.01, sd(100.01)},   {2, 2, 3, 4, rad(90, 0, 3), s},
                               {3, 3, 4, 0, rad(90, 0, 4), s, 0.0}};
  const std::vector<Xy> start{{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}, {1000, 1000}};
  const std::vector<Xy> x = independent(start, obs);
  double worst = 0;
  for (int k = 1; k <= 3; ++k)
    worst =
        std::max({worst, std::abs(x[k].n - r.adjusted[k].n), std::abs(x[k].e - r.adjusted[k].e)});
  EXPECT_LT(worst, 0.0005);
  std::printf("angle loop: largest difference %.2e ft\n", worst);
  EXPECT_EQ(r.ellipse.size(), 3u);
  for (const Ellipse& e : r.ellipse)
    EXPECT_GE(e.major, e.minor);
}

// The report prints the adjustment it is given: its points and courses stand at the
// independent solution's figures, each on the row of its own point.
TEST(LeastSquaresReport, ItsFiguresAreTheIndependentAdjustment) {
  const FieldFile f = field({1000, 1000},
                            {{1, packed(0, 0, 0), 100.02, 2},
                             {9, packed(90, 0, 5), 100.0, 3},
                             {9, packed(89, 59, 58), 99.98, 4},
                             {9, packed(90, 0, 3), 100.01, 1}},
                            1, {1000, 1000}, 9, packed(90, 0, 4), 1, 0);
  const Result r = adjusted(f);
  const double s = 5 * kSec;
  const std::vector<Plain> obs{{0, 0, 1, 0, 100.02, sd(100.02)},   {1, 0, 1, 0, 0.0, s},
                               {0, 1, 2, 0, 100.0, sd(100.0)},     {2, 0, 1, 2, rad(90, 0, 5), s},
                               {0, 2, 3, 0, 99.98, sd(99.98)},     {2, 1, 2, 3, rad(89, 59, 58), s},
                               {0, 3, 4, 0, 100.01, sd(100.01)},   {2, 2, 3, 4, rad(90, 0, 3), s},
                               {3, 3, 4, 0, rad(90, 0, 4), s, 0.0}};
  const std::vector<Xy> x =
      independent({{1000, 1000}, {1100, 1000}, {1100, 1100}, {1000, 1100}, {1000, 1000}}, obs);
  const std::string text =
      report_text(r, f, Sigmas{}, {"LOOP.FLD", "LOOP.QVC", "written to", {2027, 1, 5, 9, 30, 0}});
  std::istringstream in(text);
  int points = 0, courses = 0;
  std::string section;
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l[0] != ' ') section = l.substr(0, 16);
    const bool in_points = section == "Adjusted coordin",
               in_courses = section == "Adjusted courses";
    int p = 0, a = 0, b = 0;
    double n = 0, e = 0, dist = 0;
    char code[3] = {};
    double bearing = 0;
    if (in_points && std::sscanf(l.c_str(), " %d %lf %lf %lf", &p, &n, &e, &dist) == 4 && p >= 2 &&
        p <= 4) {
      EXPECT_NEAR(n, x[p - 1].n, 0.0006) << l;
      EXPECT_NEAR(e, x[p - 1].e, 0.0006) << l;
      ++points;
    } else if (in_courses && std::sscanf(l.c_str(), " %d %d %d %2s %lf %lf", &p, &a, &b, code,
                                         &bearing, &dist) == 6) {
      const Xy from = x[p - 1], to = x[p];
      EXPECT_NEAR(dist, std::hypot(to.n - from.n, to.e - from.e), 0.0006) << l;
      ++courses;
    }
  }
  EXPECT_EQ(points, 3) << text;
  EXPECT_EQ(courses, 4) << text;
}

TEST(LeastSquares, AFieldFileAsSavedReadsBackToTheSameAdjustment) {
  const FieldFile f = field({1000, 1000},
                            {{1, packed(0, 0, 0), 100.02, 2},
                             {9, packed(90, 0, 5), 100.0, 3},
                             {9, packed(89, 59, 58), 99.98, 4},
                             {9, packed(90, 0, 3), 100.01, 1}},
                            1, {1000, 1000}, 9, packed(90, 0, 4), 1, 0);
  core::Job job;
  job.northing[1] = job.easting[1] = 1000.0;
  const FieldFileRead back = read_field_file(field_file_text(f.courses, job), job.maxpt);
  ASSERT_TRUE(back.file);
  const Result a = adjusted(f), b = adjusted(*back.file);
  ASSERT_EQ(a.adjusted.size(), b.adjusted.size());
  for (std::size_t k = 0; k < a.adjusted.size(); ++k) {
    EXPECT_NEAR(a.adjusted[k].n, b.adjusted[k].n, 1e-7);
    EXPECT_NEAR(a.adjusted[k].e, b.adjusted[k].e, 1e-7);
  }
  EXPECT_NEAR(a.sigma0, b.sigma0, 1e-6);
}

TEST(LeastSquares, AngleOnlyCourseCarriesItsTurnIntoTheNext) {
  // A turn of 45 and another of 45 on a course of distance 0 act as one angle of 90.
  const FieldFile a = field({1000, 1000},
                            {{1, 0.0, 100.0, 2},
                             {9, 45.0, 0.0, 2},
                             {9, 45.0, 100.0, 3},
                             {9, 90.0, 100.0, 4},
                             {9, 90.0, 100.0, 1}},
                            1, {1000, 1000}, 9, 90.0, 1, 0);
  auto m = build_model(a, {});
  ASSERT_TRUE(std::holds_alternative<Model>(m));
  const Model& model = std::get<Model>(m);
  EXPECT_EQ(model.approx.size(), 5u);
  int angles = 0;
  for (const Observation& o : model.obs)
    if (o.kind == Kind::Angle && o.course == 3) {
      ++angles;
      EXPECT_NEAR(o.value, kPi / 2, 1e-12);
      EXPECT_EQ(o.first_course, 2);  // the report names both courses
    }
  EXPECT_EQ(angles, 1);
}

TEST(LeastSquares, BadInputsAreFaults) {
  // No redundancy: an open traverse onto its closing point with only its own courses.
  const FieldFile open =
      field({0, 0}, {{1, 0.0, 100.0, 2}, {0, 0.0, 100.0, 3}}, 3, {200, 0}, 0, 0, 1, 0);
  Sigmas s;
  FieldFile short_one = open;
  short_one.courses.code[1] = 0;
  auto m = build_model(short_one, s);
  ASSERT_TRUE(std::holds_alternative<Failure>(m));
  EXPECT_EQ(std::get<Failure>(m).fault, Fault::NoRedundancy);
  EXPECT_EQ(std::get<Failure>(m).observations, 2);
  EXPECT_EQ(std::get<Failure>(m).unknowns, 2);
  // All distances zero: no point is reached.
  FieldFile zero = open;
  zero.courses.distance[1] = zero.courses.distance[2] = 0.0;
  m = build_model(zero, s);
  ASSERT_TRUE(std::holds_alternative<Failure>(m));
  EXPECT_EQ(std::get<Failure>(m).fault, Fault::Singular);
  // A point on the closing point: its directions are undefined.
  const FieldFile same = field({0, 0}, {{1, 0.0, 100.0, 2}, {1, 0.0, 100.0, 3}, {1, 0.0, 1.0, 4}},
                               4, {200, 0}, 0, 0, 1, 0);
  m = build_model(same, s);
  ASSERT_TRUE(std::holds_alternative<Model>(m));
  auto r = adjust(std::get<Model>(m));
  ASSERT_TRUE(std::holds_alternative<Failure>(r));
  EXPECT_EQ(std::get<Failure>(r).fault, Fault::Singular);
}

TEST(LeastSquares, CorrectionsStillAboveTheirLimitAreNoConvergence) {
  // The run's misclosure moves the points by hundredths on the first correction.
  const FieldFile loop = field({1000, 1000},
                               {{1, packed(0, 0, 3), 100.02, 2},
                                {1, packed(90, 0, 0), 99.99, 3},
                                {1, packed(180, 0, 4), 100.01, 4},
                                {1, packed(270, 0, 2), 99.98, 1}},
                               1, {1000, 1000}, 0, 0, 1, 0);
  const auto m = build_model(loop, Sigmas{});
  ASSERT_TRUE(std::holds_alternative<Model>(m));
  const auto once = adjust(std::get<Model>(m), 1);
  ASSERT_TRUE(std::holds_alternative<Failure>(once));
  EXPECT_EQ(std::get<Failure>(once).fault, Fault::NoConvergence);
  EXPECT_EQ(std::get<Failure>(once).observations, 8);
  EXPECT_EQ(std::get<Failure>(once).unknowns, 6);
  EXPECT_TRUE(std::holds_alternative<Result>(adjust(std::get<Model>(m))));
}

}  // namespace
}  // namespace qv::bal::lsq
