// The coordinate-file reader on any bytes: it never crashes, never stores outside the tables
// (a curve record holds three points or is the deleted record -1 -1 -1), and what it stores
// writes out as a file that reads back without a skipped record and settles after one more
// round. Each input is read into a small table, where the bounds are met often, and into one of
// the suite's own size (9999 points), which the seeds near its top reach.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/coordfile_format.hpp"

namespace {

using qv::core::CoordRecords;
using qv::core::Job;
using qv::core::ReadMode;

constexpr int kSmall = 50;
constexpr int kFull = qv::core::kDefaultMaxPt;

void require(bool ok) {
  if (!ok) std::abort();
}

void check(const CoordRecords& r, int maxpt) {
  for (const auto& p : r.points)
    require(p.p >= 1 && p.p <= maxpt);
  for (const auto& x : r.extras)
    require(x.p >= 0 && x.p <= maxpt && x.description.size() <= 12 && x.description != "0");
  require(r.lines.size() <= static_cast<std::size_t>(qv::core::kLineListSize));
  for (const auto e : r.lines)
    require(e <= maxpt);
  require(r.curves.size() <= static_cast<std::size_t>(qv::core::kCurveTableSize));
  for (const auto& c : r.curves)
    require(
        (c.pc == -1 && c.rp == -1 && c.ec == -1) ||
        (c.pc >= 1 && c.pc <= maxpt && c.rp >= 1 && c.rp <= maxpt && c.ec >= 1 && c.ec <= maxpt));
  require((r.skipped == 0) == (r.first_skipped_line == 0));
}

// A table of the size, made once and emptied of what was stored in it last: a table of 9999
// points made or emptied whole for every input would cost many times the reading.
class Table {
 public:
  explicit Table(int maxpt) : job_(maxpt) {}
  const Job& store(const CoordRecords& r, ReadMode mode) {
    for (const int p : stored_)
      job_.clear_point(p);
    stored_.clear();
    std::fill(job_.lines.begin(), job_.lines.end(), 0);
    job_.next_line = 1;
    for (auto* table : {&job_.curve_pc, &job_.curve_rp, &job_.curve_ec})
      std::fill(table->begin(), table->end(), 0);
    job_.next_curve = 1;
    for (const auto& p : r.points)
      stored_.push_back(p.p);
    for (const auto& x : r.extras)
      stored_.push_back(x.p);
    qv::core::store_records(r, job_, mode);
    return job_;
  }

 private:
  Job job_;
  std::vector<int> stored_;
};

Table& table(int maxpt) {
  static Table small(kSmall), full(kFull);
  return maxpt == kSmall ? small : full;
}

std::string round(const std::string& text, int maxpt, int* skipped) {
  const CoordRecords r = qv::core::parse_coordinate_file(text, maxpt, ReadMode::Load);
  *skipped = r.skipped;
  return qv::core::coordinate_file_text(table(maxpt).store(r, ReadMode::Load));
}

// Whether the records name a point near the top of the suite's table (or past it): only those
// are read into that table too, whose 9999 points cost every input that reaches them tens of
// times the reading; below it the small table's reading tells the same.
bool near_the_top(const CoordRecords& r) {
  const auto near = [](int p) { return p > kFull - 100; };
  for (const auto& p : r.points)
    if (near(p.p)) return true;
  for (const auto& x : r.extras)
    if (near(x.p)) return true;
  for (const auto e : r.lines)
    if (near(e)) return true;
  for (const auto& c : r.curves)
    if (near(c.pc) || near(c.rp) || near(c.ec)) return true;
  return false;
}

void read_into(std::string_view text, int maxpt) {
  for (const ReadMode mode : {ReadMode::Load, ReadMode::Merge}) {
    const CoordRecords r = qv::core::parse_coordinate_file(text, maxpt, mode);
    check(r, maxpt);
    if (maxpt != kSmall && !near_the_top(r)) continue;
    const Job& job = table(maxpt).store(r, mode);
    require(job.next_line >= 1 && job.next_line <= qv::core::kLineListSize + 1);
    require(job.next_curve >= 1 && job.next_curve <= qv::core::kCurveTableSize + 1);
    if (mode == ReadMode::Merge) {
      require(r.lines.empty() && r.curves.empty());
      continue;
    }
    const std::string first = qv::core::coordinate_file_text(job);
    int skipped = 0;
    const std::string second = round(first, maxpt, &skipped);
    require(skipped == 0);
    require(round(second, maxpt, &skipped) == second);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  read_into(text, kSmall);
  read_into(text, kFull);
  return 0;
}
