#include "core/lines.hpp"

#include <cstdint>

namespace qv::core {

namespace {

std::int16_t entry(int value) {
  return static_cast<std::int16_t>(value);
}

CurveRecord record_at(const Job& job, int i) {
  const auto k = static_cast<std::size_t>(i);
  return {job.curve_pc[k], job.curve_rp[k], job.curve_ec[k]};
}

void erase_record(Job& job, int i) {
  const auto k = static_cast<std::size_t>(i);
  job.curve_pc[k] = job.curve_rp[k] = job.curve_ec[k] = entry(kSeparator);
}

}  // namespace

bool append_line_entry(Job& job, int value) {
  if (job.next_line < 1 || job.next_line > kLineListSize) return false;
  job.lines[static_cast<std::size_t>(job.next_line)] = entry(value);
  ++job.next_line;
  return true;
}

bool append_line_entries(Job& job, std::initializer_list<int> values) {
  for (int v : values)
    if (!append_line_entry(job, v)) return false;
  return true;
}

bool create_line(Job& job, int a, int b) {
  if (job.next_line < 1 || job.next_line > kLineCreateLimit) return false;
  if (job.lines[static_cast<std::size_t>(job.next_line - 1)] != kSeparator)
    append_line_entry(job, kSeparator);
  return append_line_entries(job, {a, b, kSeparator});
}

int delete_line(Job& job, int a, int b) {
  int found = 0;
  // Pairs up to (999, 1000): every segment a reader draws can be erased.
  for (int i = 1; i < kLineListSize; ++i) {
    auto& x = job.lines[static_cast<std::size_t>(i)];
    auto& y = job.lines[static_cast<std::size_t>(i + 1)];
    if ((x == a && y == b) || (x == b && y == a)) {
      x = y = entry(kSeparator);
      ++found;
    }
  }
  return found;
}

bool add_curve_record(Job& job, int pc, int rp, int ec) {
  if (job.next_curve < 1 || job.next_curve >= kCurveTableSize) return false;
  const auto k = static_cast<std::size_t>(job.next_curve);
  job.curve_pc[k] = entry(pc);
  job.curve_rp[k] = entry(rp);
  job.curve_ec[k] = entry(ec);
  ++job.next_curve;
  return true;
}

bool curve_matches(const CurveRecord& r, int a, int rp, int e) {
  return r.rp == rp && ((r.pc == a && r.ec == e) || (r.pc == e && r.ec == a));
}

int delete_curve(Job& job, int a, int rp, int e) {
  int found = 0;
  for (int i = 1; i <= kCurveTableSize; ++i) {
    if (curve_matches(record_at(job, i), a, rp, e)) {
      erase_record(job, i);
      ++found;
    }
  }
  return found;
}

void remove_point_from_drawing(Job& job, int p) {
  if (p <= 0) return;
  // The whole table, not only up to the next free entry: whatever a reader could draw goes.
  for (int i = 1; i <= kLineListSize; ++i) {
    auto& x = job.lines[static_cast<std::size_t>(i)];
    if (x == p) x = entry(kSeparator);
  }
  for (int i = 1; i <= kCurveTableSize; ++i) {
    const CurveRecord r = record_at(job, i);
    if (r.pc == p || r.rp == p || r.ec == p) erase_record(job, i);
  }
}

std::vector<Segment> line_segments(const Job& job) {
  std::vector<Segment> out;
  for (int i = 2; i <= kLineListSize; ++i) {
    const int a = job.lines[static_cast<std::size_t>(i - 1)];
    const int b = job.lines[static_cast<std::size_t>(i)];
    if (a > 0 && b > 0 && job.valid(a) && job.valid(b)) out.push_back({a, b});
  }
  return out;
}

std::vector<CurveRecord> curve_records(const Job& job) {
  std::vector<CurveRecord> out;
  for (int i = 1; i <= kCurveTableSize; ++i) {
    const CurveRecord r = record_at(job, i);
    if (r.rp > 0 && job.valid(r.pc) && job.valid(r.rp) && job.valid(r.ec)) out.push_back(r);
  }
  return out;
}

}  // namespace qv::core
