#include "bal/least_squares.hpp"

#include <Eigen/Dense>
#include <cmath>
#include <numbers>

#include "bal/adjust.hpp"
#include "core/course.hpp"

namespace qv::bal::lsq {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRad = kPi / 180.0;
constexpr double kSecond = kRad / 3600.0;

double wrap_pi(double a) {
  a = std::fmod(a, 2.0 * kPi);
  if (a <= -kPi) a += 2.0 * kPi;
  if (a > kPi) a -= 2.0 * kPi;
  return a;
}

// The turn a relative code makes, degrees in (-180, 180], by the one course rule.
double turn_degrees(int code, double angle_packed) {
  const double z = core::closing_field_azimuth(code, angle_packed, 180.0) - 180.0;
  return wrap_pi(z * kRad) / kRad;
}

}  // namespace

Linear distance_eq(Xy from, Xy to) {
  const double dn = to.n - from.n, de = to.e - from.e;
  const double s = std::hypot(dn, de);
  Linear l;
  l.value = s;
  l.d_to = {dn / s, de / s};
  l.d_from = {-dn / s, -de / s};
  return l;
}

Linear azimuth_eq(Xy from, Xy to) {
  const double dn = to.n - from.n, de = to.e - from.e;
  const double s2 = dn * dn + de * de;
  Linear l;
  double a = std::atan2(de, dn);
  if (a < 0.0) a += 2.0 * kPi;
  l.value = a;
  l.d_to = {-de / s2, dn / s2};
  l.d_from = {de / s2, -dn / s2};
  return l;
}

Linear angle_eq(Xy back, Xy at, Xy fore) {
  const Linear in = azimuth_eq(back, at);
  const Linear out = azimuth_eq(at, fore);
  Linear l;
  l.value = wrap_pi(out.value - in.value);
  l.d_to = out.d_to;
  l.d_from = {-in.d_from[0], -in.d_from[1]};  // the back point
  l.d_at = {out.d_from[0] - in.d_to[0], out.d_from[1] - in.d_to[1]};
  return l;
}

std::variant<Model, Failure> build_model(const FieldFile& file, const Sigmas& sigmas) {
  const CourseList& c = file.courses;
  Model m;
  const std::vector<Leg> legs = legs_of(c);
  const Closing closing = closing_of(c, {file.closing_n, file.closing_e});
  const TraverseRun run = run_traverse({c.start_n, c.start_e}, 0.0, legs, closing);
  m.total_length = run.total_length;
  m.misclosure = std::hypot(run.closure.dn, run.closure.de);
  m.approx.push_back({c.start_n, c.start_e});
  m.point.push_back(c.start_point);
  const double sa = sigmas.angle_seconds * kSecond;

  // A direction carried by courses of distance 0 into the next: an azimuth once a bearing is
  // among them, else a sum of turns.
  bool have = false, absolute = false;
  double carried = 0.0;  // degrees
  int first = 0;         // the course the carried direction starts at
  for (int i = 1; i <= c.count; ++i) {
    const int code = c.code[i];
    if (core::is_bearing_code(code)) {
      carried = core::course_direction(code, c.angle[i], 0.0).azimuth;
      have = absolute = true;
      first = i;
    } else if (core::is_turn_code(code)) {
      if (!have) first = i;
      carried += turn_degrees(code, c.angle[i]);
      have = true;
    }
    if (!(c.distance[i] > 0.0)) continue;
    const int at = static_cast<int>(m.approx.size()) - 1;
    m.approx.push_back({run.courses[i - 1].n, run.courses[i - 1].e});
    m.point.push_back(c.point[i]);
    const double d = c.distance[i];
    m.obs.push_back({Kind::Distance, i, at, at + 1, 0, d,
                     sigmas.dist_feet + sigmas.dist_ppm * 1e-6 * d, 0.0, false, 0});
    if (have && absolute) {
      double z = std::fmod(carried, 360.0);
      if (z < 0.0) z += 360.0;
      m.obs.push_back({Kind::Azimuth, i, at, at + 1, 0, z * kRad, sa, 0.0, false, first});
    } else if (have && at > 0) {
      m.obs.push_back(
          {Kind::Angle, i, at, at + 1, at - 1, wrap_pi(carried * kRad), sa, 0.0, false, first});
    }
    have = absolute = false;
    carried = 0.0;
    first = 0;
  }
  const int last = static_cast<int>(m.approx.size()) - 1;
  if (last < 1) return Failure{Fault::Singular, static_cast<int>(m.obs.size()), 0};
  // The last course ends on the closing point.
  m.approx[last] = {file.closing_n, file.closing_e};
  m.point[last] = c.closing_point;
  if (core::is_turn_code(c.closing_code) && !absolute) {
    carried += turn_degrees(c.closing_code, c.closing_angle);
    const double rec = core::record_azimuth(c.record_code, c.record_bearing) * kRad;
    m.obs.push_back(
        {Kind::Angle, 0, last, last, last - 1, wrap_pi(carried * kRad), sa, rec, true, first});
  }
  const int unknowns = 2 * (last - 1);
  const int n_obs = static_cast<int>(m.obs.size());
  if (unknowns == 0) return Failure{Fault::NothingToAdjust, n_obs, 0};
  if (n_obs <= unknowns) return Failure{Fault::NoRedundancy, n_obs, unknowns};
  return m;
}

namespace {

// Value and derivatives of one observation at the stations `x`.
Linear evaluate(const Observation& o, const std::vector<Xy>& x) {
  switch (o.kind) {
    case Kind::Distance:
      return distance_eq(x[o.from], x[o.to]);
    case Kind::Azimuth:
      return azimuth_eq(x[o.from], x[o.to]);
    case Kind::Angle:
      break;
  }
  if (o.to_fixed_azimuth) {
    const Linear in = azimuth_eq(x[o.back], x[o.from]);
    Linear l;
    l.value = wrap_pi(o.fixed_azimuth - in.value);
    l.d_from = {-in.d_from[0], -in.d_from[1]};  // the back point
    return l;
  }
  return angle_eq(x[o.back], x[o.from], x[o.to]);
}

}  // namespace

std::variant<Result, Failure> adjust(const Model& model, int max_iterations) {
  const int last = static_cast<int>(model.approx.size()) - 1;
  const int u = 2 * (last - 1);
  const int nobs = static_cast<int>(model.obs.size());
  auto column = [&](int station) {
    return station >= 1 && station < last ? 2 * (station - 1) : -1;
  };
  std::vector<Xy> x = model.approx;
  for (int k = 1; k < last; ++k)
    for (int j = k + 1; j <= last; ++j)
      if (std::hypot(x[k].n - x[j].n, x[k].e - x[j].e) < 1e-9)
        return Failure{Fault::Singular, nobs, u};
  for (int k = 1; k <= last; ++k)
    if (std::hypot(x[k].n - x[k - 1].n, x[k].e - x[k - 1].e) < 1e-9)
      return Failure{Fault::Singular, nobs, u};

  Eigen::MatrixXd a(nobs, u);
  Eigen::VectorXd w(nobs), p(nobs);
  for (int i = 0; i < nobs; ++i)
    p(i) = 1.0 / (model.obs[i].sigma * model.obs[i].sigma);
  auto linearise = [&] {
    a.setZero();
    for (int i = 0; i < nobs; ++i) {
      const Observation& o = model.obs[i];
      const Linear l = evaluate(o, x);
      double misfit = o.value - l.value;
      if (o.kind != Kind::Distance) misfit = wrap_pi(misfit);
      w(i) = misfit;
      auto add = [&](int st, const std::array<double, 2>& d) {
        const int col = column(st);
        if (col < 0) return;
        a(i, col) += d[0];
        a(i, col + 1) += d[1];
      };
      if (o.kind == Kind::Angle) {
        add(o.back, l.d_from);
        if (!o.to_fixed_azimuth) {
          add(o.from, l.d_at);
          add(o.to, l.d_to);
        }
      } else {
        add(o.from, l.d_from);
        add(o.to, l.d_to);
      }
    }
  };
  Eigen::MatrixXd normal;
  int it = 0;
  bool converged = false;
  for (; it < max_iterations && !converged; ++it) {
    linearise();
    normal = a.transpose() * p.asDiagonal() * a;
    const Eigen::LDLT<Eigen::MatrixXd> ldlt(normal);
    const Eigen::VectorXd piv = ldlt.vectorD();
    if (ldlt.info() != Eigen::Success || piv.minCoeff() <= 1e-10 * piv.maxCoeff())
      return Failure{Fault::Singular, nobs, u};
    const Eigen::VectorXd dx = ldlt.solve(a.transpose() * p.asDiagonal() * w);
    if (!dx.allFinite()) return Failure{Fault::Singular, nobs, u};
    for (int k = 1; k < last; ++k) {
      x[k].n += dx(column(k));
      x[k].e += dx(column(k) + 1);
    }
    converged = dx.cwiseAbs().maxCoeff() < 1e-8;
  }
  if (!converged) return Failure{Fault::NoConvergence, nobs, u};
  linearise();
  normal = a.transpose() * p.asDiagonal() * a;
  const Eigen::MatrixXd q = normal.ldlt().solve(Eigen::MatrixXd::Identity(u, u));

  Result r;
  r.adjusted = x;
  r.point = model.point;
  r.obs = model.obs;
  r.observations = nobs;
  r.unknowns = u;
  r.dof = nobs - u;
  r.iterations = it;
  const Eigen::VectorXd v = -w;  // adjusted less observed
  r.chi2 = v.dot(p.asDiagonal() * v);
  r.sigma0 = std::sqrt(r.chi2 / r.dof);
  const Eigen::MatrixXd qvv_part = a * q * a.transpose();
  for (int i = 0; i < nobs; ++i) {
    r.residual.push_back(v(i));
    const double qvv = 1.0 / p(i) - qvv_part(i, i);
    r.standardised.push_back(qvv > 1e-20 ? v(i) / std::sqrt(qvv) : 0.0);
  }
  r.chi2_low = chi_square_quantile(r.dof, 0.025);
  r.chi2_high = chi_square_quantile(r.dof, 0.975);
  r.chi2_pass = r.chi2 >= r.chi2_low && r.chi2 <= r.chi2_high;
  // Point precisions with the a posteriori variance factor.
  const double s2 = r.sigma0 * r.sigma0;
  const double k95 = std::sqrt(chi_square_quantile(2, 0.95));
  r.ellipse_scale = k95;
  for (int k = 1; k < last; ++k) {
    const int c = column(k);
    const double snn = s2 * q(c, c), see = s2 * q(c + 1, c + 1), sne = s2 * q(c, c + 1);
    const double mean = 0.5 * (snn + see);
    const double rad = std::hypot(0.5 * (snn - see), sne);
    Ellipse el;
    el.sn = std::sqrt(snn);
    el.se = std::sqrt(see);
    el.major = k95 * std::sqrt(mean + rad);
    el.minor = k95 * std::sqrt(std::max(0.0, mean - rad));
    double t = 0.5 * std::atan2(2.0 * sne, snn - see) / kRad;
    if (t < 0.0) t += 180.0;
    el.azimuth = t;
    r.ellipse.push_back(el);
  }
  r.total_length = model.total_length;
  r.ratio = core::closure_ratio(model.total_length, model.misclosure);
  return r;
}

double gamma_p(double a, double x) {
  if (x <= 0.0) return 0.0;
  const double lead = std::exp(-x + a * std::log(x) - std::lgamma(a));
  if (x < a + 1.0) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 1000 && std::abs(term) > 1e-16 * std::abs(sum); ++n) {
      term *= x / (a + n);
      sum += term;
    }
    return sum * lead;
  }
  // Continued fraction for the upper part (Lentz).
  const double tiny = 1e-300;
  double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::abs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::abs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double del = d * c;
    h *= del;
    if (std::abs(del - 1.0) < 1e-16) break;
  }
  return 1.0 - lead * h;
}

double chi_square_quantile(int k, double p) {
  // Bisection on the distribution function: slow but sure for every k.
  double lo = 0.0, hi = k + 10.0 * std::sqrt(2.0 * k) + 20.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    if (gamma_p(0.5 * k, 0.5 * mid) < p)
      lo = mid;
    else
      hi = mid;
  }
  return 0.5 * (lo + hi);
}

}  // namespace qv::bal::lsq
