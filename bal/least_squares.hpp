// Least-squares adjustment of a field traverse: the start and the closing point held fixed, the
// points the courses reach unknown, each distance and direction weighted by its precision, and
// the result judged by its residuals, error ellipses and the variance-factor test. Nothing here
// prints or touches the job.
//
// Internally angles are radians and azimuths clockwise from north; residuals of directions are
// reported in seconds, of distances in feet.
#pragma once

#include <array>
#include <variant>
#include <vector>

#include "bal/courses.hpp"

namespace qv::bal::lsq {

struct Xy {
  double n = 0.0;
  double e = 0.0;
};

// One linearised observation: its computed value and its partial derivatives with respect to
// the coordinates (n, e) of each point it names.
struct Linear {
  double value = 0.0;
  std::array<double, 2> d_from{};
  std::array<double, 2> d_to{};
  std::array<double, 2> d_at{};  // angles only: the middle point
};
Linear distance_eq(Xy from, Xy to);
Linear azimuth_eq(Xy from, Xy to);  // radians in [0, 2 pi)
// The turn at `at` from the direction back->at to at->fore, radians in (-pi, pi].
Linear angle_eq(Xy back, Xy at, Xy fore);

enum class Kind { Distance, Azimuth, Angle };

// Points: index 0 is the start, the last index the closing point; both fixed.
struct Observation {
  Kind kind = Kind::Distance;
  int course = 0;  // the course it comes from; 0 for the closing angle
  int from = 0;    // station indices; an angle turns at `from` from `back` to `to`
  int to = 0;
  int back = 0;
  double value = 0.0;  // feet or radians
  double sigma = 0.0;
  double fixed_azimuth = 0.0;  // the closing angle: the record direction, radians
  bool to_fixed_azimuth = false;
  // Directions: the first course whose angle it holds. It is `course` for one course's own
  // angle; an earlier course when courses of distance 0 carried their angles into it (for the
  // closing angle, the first of those after the last point; 0 when none).
  int first_course = 0;
};

struct Sigmas {
  double dist_feet = 0.01;
  double dist_ppm = 5.0;
  double angle_seconds = 5.0;
};

struct Model {
  std::vector<Xy> approx;  // stations 0..m, from the run
  std::vector<int> point;  // point number of each station
  std::vector<Observation> obs;
  double total_length = 0.0;
  double misclosure = 0.0;  // linear misclosure of the run
};

enum class Fault { NothingToAdjust, NoRedundancy, Singular, NoConvergence };
struct Failure {
  Fault fault = Fault::Singular;
  int observations = 0;
  int unknowns = 0;
};

std::variant<Model, Failure> build_model(const FieldFile& file, const Sigmas& sigmas);

struct Ellipse {
  double sn = 0.0, se = 0.0;        // standard deviations
  double major = 0.0, minor = 0.0;  // 95% semi-axes
  double azimuth = 0.0;             // of the major axis, degrees 0..180
};

struct Result {
  std::vector<Xy> adjusted;  // stations 0..m
  std::vector<int> point;
  std::vector<Observation> obs;
  std::vector<double> residual;      // adjusted less observed, feet or radians
  std::vector<double> standardised;  // residual over its own standard deviation
  std::vector<Ellipse> ellipse;      // stations 1..m-1 (index 0 for station 1)
  int observations = 0;
  int unknowns = 0;
  int dof = 0;
  double sigma0 = 0.0;
  double chi2 = 0.0;  // v'Pv
  double chi2_low = 0.0, chi2_high = 0.0;
  bool chi2_pass = false;
  int iterations = 0;
  // What the standard ellipse of a point (from its covariances times sigma0 squared) is
  // multiplied by for the 95% ellipse: the square root of the chi-square 95% point, 2 degrees
  // of freedom.
  double ellipse_scale = 0.0;
  double total_length = 0.0;
  double ratio = 0.0;  // total length over the misclosure of the run
};

// Gauss-Newton from the run's coordinates; NoConvergence when `max_iterations` corrections
// do not bring the largest below 1e-8 ft.
inline constexpr int kMaxIterations = 30;
std::variant<Result, Failure> adjust(const Model& model, int max_iterations = kMaxIterations);

// The p-quantile of the chi-square distribution with k degrees of freedom.
double chi_square_quantile(int k, double p);
// The regularised lower incomplete gamma function P(a, x).
double gamma_p(double a, double x);

}  // namespace qv::bal::lsq
