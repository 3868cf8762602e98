#include "core/history.hpp"

#include <bit>
#include <cstring>
#include <utility>

namespace qv::core {

namespace {

// Bit for bit, so that a value that is no number still equals itself and a job left alone is
// never seen as changed.
bool same(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
bool same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}
template <typename T>
bool same(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool same_point(const Job& a, const Job& b, int p) {
  const auto i = static_cast<std::size_t>(p);
  return same(a.northing[i], b.northing[i]) && same(a.easting[i], b.easting[i]) &&
         same(a.elevation[i], b.elevation[i]) && a.description[i] == b.description[i];
}

void copy_point(Job& to, const Job& from, int p) {
  const auto i = static_cast<std::size_t>(p);
  to.northing[i] = from.northing[i];
  to.easting[i] = from.easting[i];
  to.elevation[i] = from.elevation[i];
  to.description[i] = from.description[i];
}

std::size_t heap_of(const std::string& s) {
  // Short texts live inside the string itself.
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

}  // namespace

void History::begin(const Job& job) {
  if (depth_++ == 0) take(job, nullptr);
}

void History::end(const Job& job, std::string_view name) {
  if (depth_ == 0 || --depth_ > 0) return;
  Step step;
  step.name = std::string(name);
  if (!take(job, &step)) return;
  step.points.shrink_to_fit();  // twenty steps of a whole job are held at once
  undo_.push_back(std::move(step));
  if (undo_.size() > kDepth) undo_.pop_front();
  redo_.clear();
}

std::optional<History::Moved> History::undo(Job& job) {
  return move(undo_, redo_, job);
}

std::optional<History::Moved> History::redo(Job& job) {
  return move(redo_, undo_, job);
}

std::optional<History::Moved> History::move(std::deque<Step>& from, std::deque<Step>& to,
                                            Job& job) {
  if (from.empty()) return std::nullopt;
  // What changed since the last function is kept as it is where the step does not touch it.
  take(job, nullptr);
  Step step = std::move(from.back());
  from.pop_back();
  swap_in(step, job);
  ++moves_;
  Moved moved{step.name, static_cast<int>(step.points.size())};
  to.push_back(std::move(step));
  return moved;
}

bool History::take(const Job& job, Step* step) {
  if (!base_ || base_->maxpt != job.maxpt) {
    base_ = job;
    return false;
  }
  Job& base = *base_;
  bool changed = false;
  for (int p = 0; p <= job.maxpt; ++p) {
    if (same_point(base, job, p)) continue;
    changed = true;
    if (step) {
      const auto i = static_cast<std::size_t>(p);
      step->points.push_back(Point{p, base.northing[i], base.easting[i], base.elevation[i],
                                   std::move(base.description[i])});
    }
    copy_point(base, job, p);
  }
  if (base.tic_count != job.tic_count || !same(base.tic_northing, job.tic_northing) ||
      !same(base.tic_easting, job.tic_easting)) {
    changed = true;
    if (step)
      step->tics = Tics{std::move(base.tic_northing), std::move(base.tic_easting), base.tic_count};
    base.tic_northing = job.tic_northing;
    base.tic_easting = job.tic_easting;
    base.tic_count = job.tic_count;
  }
  if (base.next_line != job.next_line || base.lines != job.lines) {
    changed = true;
    if (step) step->lines = Lines{std::move(base.lines), base.next_line};
    base.lines = job.lines;
    base.next_line = job.next_line;
  }
  if (base.next_curve != job.next_curve || base.curve_pc != job.curve_pc ||
      base.curve_rp != job.curve_rp || base.curve_ec != job.curve_ec) {
    changed = true;
    if (step)
      step->curves = Curves{std::move(base.curve_pc), std::move(base.curve_rp),
                            std::move(base.curve_ec), base.next_curve};
    base.curve_pc = job.curve_pc;
    base.curve_rp = job.curve_rp;
    base.curve_ec = job.curve_ec;
    base.next_curve = job.next_curve;
  }
  Currents now = currents_of(job);
  Currents before = currents_of(base);
  if (!(now == before)) {
    changed = true;
    set_currents(base, now);
  }
  if (step) step->currents = std::move(before);
  return changed;
}

void History::swap_in(Step& step, Job& job) {
  Job& base = *base_;
  for (Point& pt : step.points) {
    const auto i = static_cast<std::size_t>(pt.index);
    std::swap(job.northing[i], pt.northing);
    std::swap(job.easting[i], pt.easting);
    std::swap(job.elevation[i], pt.elevation);
    std::swap(job.description[i], pt.description);
    copy_point(base, job, pt.index);
  }
  if (step.tics) {
    std::swap(job.tic_northing, step.tics->northing);
    std::swap(job.tic_easting, step.tics->easting);
    std::swap(job.tic_count, step.tics->count);
    base.tic_northing = job.tic_northing;
    base.tic_easting = job.tic_easting;
    base.tic_count = job.tic_count;
  }
  if (step.lines) {
    std::swap(job.lines, step.lines->entries);
    std::swap(job.next_line, step.lines->next);
    base.lines = job.lines;
    base.next_line = job.next_line;
  }
  if (step.curves) {
    std::swap(job.curve_pc, step.curves->pc);
    std::swap(job.curve_rp, step.curves->rp);
    std::swap(job.curve_ec, step.curves->ec);
    std::swap(job.next_curve, step.curves->next);
    base.curve_pc = job.curve_pc;
    base.curve_rp = job.curve_rp;
    base.curve_ec = job.curve_ec;
    base.next_curve = job.next_curve;
  }
  Currents now = currents_of(job);
  set_currents(job, step.currents);
  set_currents(base, step.currents);
  step.currents = std::move(now);
}

History::Currents History::currents_of(const Job& job) {
  return Currents{job.occupied,           job.current_n,    job.current_e,
                  job.last_code,          job.last_bearing, job.last_azimuth,
                  job.last_distance,      job.area,         job.last_curve_direction,
                  job.start_line_pending, job.file_name,    job.named_file};
}

void History::set_currents(Job& job, const Currents& c) {
  job.occupied = c.occupied;
  job.current_n = c.current_n;
  job.current_e = c.current_e;
  job.last_code = c.last_code;
  job.last_bearing = c.last_bearing;
  job.last_azimuth = c.last_azimuth;
  job.last_distance = c.last_distance;
  job.area = c.area;
  job.last_curve_direction = c.last_curve_direction;
  job.start_line_pending = c.start_line_pending;
  job.file_name = c.file_name;
  job.named_file = c.named_file;
}

std::size_t History::bytes() const {
  std::size_t total = 0;
  for (const std::deque<Step>* steps : {&undo_, &redo_})
    for (const Step& s : *steps) {
      total += sizeof(Step) + heap_of(s.name) + s.points.capacity() * sizeof(Point);
      for (const Point& pt : s.points)
        total += heap_of(pt.description);
      if (s.tics)
        total += (s.tics->northing.capacity() + s.tics->easting.capacity()) * sizeof(float);
      if (s.lines) total += s.lines->entries.capacity() * sizeof(std::int16_t);
      if (s.curves)
        total += (s.curves->pc.capacity() + s.curves->rp.capacity() + s.curves->ec.capacity()) *
                 sizeof(std::int16_t);
      total += heap_of(s.currents.last_curve_direction) + heap_of(s.currents.file_name);
    }
  return total;
}

}  // namespace qv::core
