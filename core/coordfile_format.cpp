#include "core/coordfile_format.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/freeformat.hpp"
#include "core/numfmt.hpp"

namespace qv::core {

namespace {

const Template kNorthing("#######.########");
const Template kEasting(" #######.########");
const Template kElevation("####.###");
const Template kCurveField(" ####");
constexpr std::string_view kEol = "\r\n";
constexpr int kDescriptionWidth = 12;

// A point is written only when its coordinates can be read back.
bool writable(const Job& job, int p) {
  return job.stored(p) && std::isfinite(job.northing[p]) && std::isfinite(job.easting[p]);
}

// Line-list entry i, with the entries outside the table (before 0, past 1000) read as 0: the
// last entry's right-hand neighbour lies past the table when the list is full.
int entry(const Job& job, int i) {
  return i >= 0 && i <= kLineListSize ? job.lines[static_cast<std::size_t>(i)] : 0;
}

bool fits_int16(int v) {
  return v >= std::numeric_limits<std::int16_t>::min() &&
         v <= std::numeric_limits<std::int16_t>::max();
}

class Reader {
 public:
  Reader(std::string_view text, int maxpt, CoordRecords& out)
      : items_(text), maxpt_(maxpt), out_(out) {}

  // Reads `n` numbers of one record. False at the end of the text or after a bad item; a bad
  // item or a record cut off by the end is counted and its line passed over.
  bool record(double* values, int n) {
    for (int k = 0; k < n; ++k) {
      const ItemReader::Number v = items_.number();
      if (k == 0) line_ = items_.line();
      if (v.status == ItemReader::Status::End) {
        if (k > 0) skip(line_);
        ended_ = true;
        return false;
      }
      if (v.status == ItemReader::Status::Bad) {
        skip(items_.line());
        items_.skip_line();
        return false;
      }
      values[k] = v.value;
    }
    return true;
  }
  bool ended() const { return ended_; }
  // The line on which the last record began.
  int line() const { return line_; }
  void skip(int line) {
    if (out_.skipped++ == 0) out_.first_skipped_line = line;
  }
  // A point number in 0..MAXPT, or kNoPoint (a plain int: asked of every record).
  static constexpr int kNoPoint = -1;
  int point(double v) const {
    if (!(v >= 0.0 && v <= maxpt_)) return kNoPoint;
    const int p = static_cast<int>(v);
    return static_cast<double>(p) == v ? p : kNoPoint;
  }
  ItemReader& items() { return items_; }

 private:
  ItemReader items_;
  int maxpt_;
  CoordRecords& out_;
  bool ended_ = false;
  int line_ = 0;
};

void read_points(Reader& r, CoordRecords& out) {
  double v[3];
  for (;;) {
    if (!r.record(v, 3)) {
      if (r.ended()) return;
      continue;
    }
    const int p = r.point(v[0]);
    if (p == Reader::kNoPoint) {
      r.skip(r.line());
      continue;
    }
    if (p == 0) return;  // "0 0 0"
    out.points.push_back({p, v[1], v[2]});
  }
}

void read_extras(Reader& r, CoordRecords& out) {
  double v[2];
  for (;;) {
    if (!r.record(v, 2)) {
      if (r.ended()) return;
      continue;
    }
    // The description belongs to the record's line, whatever follows it.
    std::string description = r.items().rest_of_line();
    const int p = r.point(v[0]);
    if (p == 0 && v[1] == -1.0) return;  // "0 -1 0"
    if (p == Reader::kNoPoint || std::fabs(v[1]) > std::numeric_limits<float>::max()) {
      r.skip(r.line());
      continue;
    }
    // Cut to the table's width first: a long text can shorten to "0" ("0", blanks, more).
    if (description.size() > kDescriptionWidth) {
      description.resize(kDescriptionWidth);
      description.erase(description.find_last_not_of(" \t") + 1);
    }
    if (description == "0") description.clear();
    out.extras.push_back({p, static_cast<float>(v[1]), std::move(description)});
  }
}

void read_lines(Reader& r, CoordRecords& out, int maxpt) {
  double v[1];
  for (;;) {
    if (!r.record(v, 1)) {
      if (r.ended()) return;
      continue;
    }
    const auto n = whole(v[0]);
    if (n && *n == -999) return;
    // A separator is any value up to 0; a point must lie in the table.
    if (!n || *n > maxpt || !fits_int16(*n)) {
      r.skip(r.line());
      continue;
    }
    if (out.lines.size() >= static_cast<std::size_t>(kLineListSize)) {
      // A full list is saved with the free entry after it; a separator past the table ends
      // nothing that is kept, so only points lost there count.
      if (*n > 0) r.skip(r.line());
      continue;
    }
    out.lines.push_back(static_cast<std::int16_t>(*n));
  }
}

void read_curves(Reader& r, CoordRecords& out, int maxpt) {
  double v[3];
  for (;;) {
    if (!r.record(v, 3)) {
      if (r.ended()) return;
      continue;
    }
    std::int16_t f[3];
    bool ok = out.curves.size() < static_cast<std::size_t>(kCurveTableSize);
    // -1 in all three fields is a deleted record, as the table holds it.
    const bool deleted = v[0] == -1.0 && v[1] == -1.0 && v[2] == -1.0;
    for (int k = 0; k < 3 && ok; ++k) {
      const auto n = whole(v[k]);
      ok = n && (deleted || (*n >= 1 && *n <= maxpt)) && fits_int16(*n);
      if (ok) f[k] = static_cast<std::int16_t>(*n);
    }
    if (!ok) {
      r.skip(r.line());
      continue;
    }
    out.curves.push_back({f[0], f[1], f[2]});
  }
}

}  // namespace

std::string file_description(std::string_view description) {
  std::string out;
  append_file_description(out, description);
  return out;
}

void append_file_description(std::string& out, std::string_view description) {
  const std::size_t at = out.size();
  out += description;
  for (std::size_t i = at; i < out.size(); ++i) {
    char& c = out[i];
    if (c == ',') c = ';';
    if (c == '\r' || c == '\n') c = ' ';
  }
}

std::string coordinate_file_text(const Job& job) {
  std::string out;
  // A point's two lines take about 60 bytes; the line list and the curve table about 15 a
  // record.
  out.reserve(static_cast<std::size_t>(job.maxpt) * 64 + 8192);
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!writable(job, p)) continue;
    append_integer_text(out, p);
    kNorthing.append_widened(out, job.northing[p]);
    kEasting.append_widened(out, job.easting[p]);
    out += kEol;
  }
  out += "0 0 0";
  out += kEol;

  for (int p = 1; p <= job.maxpt; ++p) {
    if (!writable(job, p)) continue;
    const float elevation = std::isfinite(job.elevation[p]) ? job.elevation[p] : 0.0f;
    const std::string& description = job.description[p];
    if (elevation == 0.0f && description.empty()) continue;
    append_integer_text(out, p);
    kElevation.append_widened(out, elevation);
    out += ' ';
    if (description.empty())
      out += '0';
    else
      append_file_description(out, description);
    out += kEol;
  }
  out += "0 -1 0";
  out += kEol;

  // A point number is kept when a neighbour in its run is a point too; a separator (any value
  // up to 0) only straight after a point number, so runs of separators collapse to one.
  const int last = std::min(job.next_line, kLineListSize + 1);
  for (int i = 1; i <= last; ++i) {
    const int before = entry(job, i - 1), here = entry(job, i), after = entry(job, i + 1);
    if ((before > 0 || after > 0) && (before > 0 || here > 0)) {
      append_integer_text(out, here);
      out += kEol;
    }
  }
  out += "-999";
  out += kEol;

  const int records = std::min(job.next_curve - 1, kCurveTableSize);
  for (int k = 1; k <= records; ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (job.curve_pc[i] > 0 && job.curve_rp[i] > 0 && job.curve_ec[i] > 0) {
      kCurveField.append_widened(out, job.curve_pc[i]);
      kCurveField.append_widened(out, job.curve_rp[i]);
      kCurveField.append_widened(out, job.curve_ec[i]);
      out += kEol;
    }
  }
  return out;
}

CoordRecords parse_coordinate_file(std::string_view text, int maxpt, ReadMode mode) {
  CoordRecords out;
  out.blank = ItemReader(text).at_end();
  // A point's two lines take some 60 bytes: room for the records of a file of points, at most
  // the table.
  const std::size_t guess =
      std::min(text.size() / 36, static_cast<std::size_t>(std::max(maxpt, 0)));
  out.points.reserve(guess);
  out.extras.reserve(guess);
  Reader r(text, maxpt, out);
  read_points(r, out);
  if (r.ended()) return out;
  read_extras(r, out);
  if (r.ended() || mode == ReadMode::Merge) return out;
  read_lines(r, out, maxpt);
  if (r.ended()) return out;
  read_curves(r, out, maxpt);
  return out;
}

void store_records(const CoordRecords& records, Job& job, ReadMode mode) {
  for (const auto& pt : records.points) {
    job.put(pt.p, {pt.northing, pt.easting});
  }
  for (const auto& x : records.extras) {
    job.elevation[static_cast<std::size_t>(x.p)] = x.elevation;
    job.description[static_cast<std::size_t>(x.p)] = x.description;
  }
  if (mode == ReadMode::Merge) return;
  int i = 1;
  for (const std::int16_t e : records.lines)
    job.lines[static_cast<std::size_t>(i++)] = e;
  // The "-999" leaves a 0 in the next free entry.
  if (i <= kLineListSize) job.lines[static_cast<std::size_t>(i)] = 0;
  job.next_line = i;
  int k = 1;
  for (const auto& c : records.curves) {
    const auto ki = static_cast<std::size_t>(k++);
    job.curve_pc[ki] = c.pc;
    job.curve_rp[ki] = c.rp;
    job.curve_ec[ki] = c.ec;
  }
  job.next_curve = k;
}

std::string skipped_text(const CoordRecords& records) {
  if (records.skipped == 0) return "";
  return std::to_string(records.skipped) + (records.skipped == 1 ? " RECORD" : " RECORDS") +
         " SKIPPED, LINE " + std::to_string(records.first_skipped_line) +
         ", PRESS A KEY TO CONTINUE";
}

}  // namespace qv::core
