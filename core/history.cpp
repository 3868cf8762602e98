#include "core/history.hpp"

#include <utility>

namespace qv::core {

namespace {

std::size_t heap_of(const std::string& s) {
  // Short texts live inside the string itself.
  return s.capacity() > std::string().capacity() ? s.capacity() + 1 : 0;
}

// The job's values at the entries the change names: the other side of it, with no compare.
Change values_at(const Change& c, const Job& job) {
  Change v;
  v.points.reserve(c.points.size());
  for (const Change::Point& p : c.points) {
    if (!job.valid(p.p)) continue;
    const auto i = static_cast<std::size_t>(p.p);
    v.points.push_back(
        {p.p, job.northing[i], job.easting[i], job.elevation[i], job.description[i]});
  }
  auto inside = [](int i, std::size_t size) {
    return i >= 0 && static_cast<std::size_t>(i) < size;
  };
  for (const Change::Entry& e : c.lines)
    if (inside(e.index, job.lines.size()))
      v.lines.push_back({e.index, job.lines[static_cast<std::size_t>(e.index)]});
  if (c.next_line) v.next_line = job.next_line;
  for (const Change::Curve& k : c.curves)
    if (inside(k.index, job.curve_pc.size())) {
      const auto i = static_cast<std::size_t>(k.index);
      v.curves.push_back({k.index, job.curve_pc[i], job.curve_rp[i], job.curve_ec[i]});
    }
  if (c.next_curve) v.next_curve = job.next_curve;
  for (const Change::Tic& t : c.tics)
    if (inside(t.index, job.tic_northing.size())) {
      const auto i = static_cast<std::size_t>(t.index);
      v.tics.push_back({t.index, job.tic_northing[i], job.tic_easting[i]});
    }
  if (c.tic_count) v.tic_count = job.tic_count;
  return v;
}

void fit(Change& c) {
  c.points.shrink_to_fit();
  c.lines.shrink_to_fit();
  c.curves.shrink_to_fit();
  c.tics.shrink_to_fit();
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
  fit(step.back);  // twenty steps of a whole job are held at once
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
  // What changed since the last function stays where the step does not reach it.
  take(job, nullptr);
  Step step = std::move(from.back());
  from.pop_back();
  cross(step, job);
  Moved moved{step.name, step.points};
  to.push_back(std::move(step));
  return moved;
}

bool History::take(const Job& job, Step* step) {
  if (!base_ || base_->maxpt != job.maxpt) {
    base_ = job;
    return false;
  }
  Job& base = *base_;
  const Change forward = changes(base, job);
  const Currents now = currents_of(job);
  Currents before = currents_of(base);
  if (forward.empty() && now == before) return false;
  if (step) {
    step->back = values_at(forward, base);
    step->points = static_cast<int>(step->back.points.size());
    step->currents = std::move(before);
  }
  apply(forward, base);
  set_currents(base, now);
  return true;
}

void History::cross(Step& step, Job& job) {
  // The copy equals the job here: the way back again is the job's values where the step goes.
  Change again = values_at(step.back, job);
  apply(step.back, job);
  Currents now = currents_of(job);
  set_currents(job, step.currents);
  apply(step.back, *base_);
  set_currents(*base_, step.currents);
  step.back = std::move(again);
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
  job.set_last({c.last_code, c.last_bearing, c.last_azimuth, c.last_distance});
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
      const Change& c = s.back;
      total += sizeof(Step) + heap_of(s.name) + c.points.capacity() * sizeof(Change::Point) +
               c.lines.capacity() * sizeof(Change::Entry) +
               c.curves.capacity() * sizeof(Change::Curve) +
               c.tics.capacity() * sizeof(Change::Tic);
      for (const Change::Point& pt : c.points)
        total += heap_of(pt.description);
      total += heap_of(s.currents.last_curve_direction) + heap_of(s.currents.file_name);
    }
  return total;
}

}  // namespace qv::core
