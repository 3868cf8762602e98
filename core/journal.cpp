#include "core/journal.hpp"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <utility>

namespace qv::core {

namespace {

// Bytes, not values: a NaN stored twice is no change.
template <typename T>
bool same_bytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
bool same_table(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

std::size_t common(std::size_t a, std::size_t b) {
  return a < b ? a : b;
}

std::uint32_t check_of(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

template <typename T>
void put_number(std::string& out, T value) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

// Descriptions may hold any byte a file gave them: those that would split the line are escaped.
void put_text(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : text) {
    if (c <= ' ' || c >= 127 || c == '%' || c == ':' || c == '#') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
}

// Reads the fields of one entry, each ended by ':' or the entry's end.
class Fields {
 public:
  explicit Fields(std::string_view text) : text_(text) {}
  std::optional<std::string_view> next() {
    if (done_) return std::nullopt;
    const std::size_t colon = text_.find(':', at_);
    std::string_view field =
        text_.substr(at_, colon == std::string_view::npos ? colon : colon - at_);
    if (colon == std::string_view::npos) {
      done_ = true;
    } else {
      at_ = colon + 1;
    }
    return field;
  }
  bool finished() const { return done_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  bool done_ = false;
};

template <typename T>
bool number(std::optional<std::string_view> field, T& value) {
  if (!field || field->empty()) return false;
  const char* end = field->data() + field->size();
  const auto r = std::from_chars(field->data(), end, value);
  return r.ec == std::errc() && r.ptr == end;
}

bool text(std::optional<std::string_view> field, std::string& value) {
  if (!field) return false;
  value.clear();
  for (std::size_t i = 0; i < field->size(); ++i) {
    const char c = (*field)[i];
    if (c != '%') {
      value += c;
      continue;
    }
    unsigned byte = 0;
    if (i + 2 >= field->size()) return false;
    const auto r = std::from_chars(field->data() + i + 1, field->data() + i + 3, byte, 16);
    if (r.ec != std::errc() || r.ptr != field->data() + i + 3) return false;
    value += static_cast<char>(byte);
    i += 2;
  }
  return true;
}

bool entry16(std::optional<std::string_view> field, std::int16_t& value) {
  int v = 0;
  if (!number(field, v) || v < INT16_MIN || v > INT16_MAX) return false;
  value = static_cast<std::int16_t>(v);
  return true;
}

// One entry of a line into the change; false when it is not one the journal writes.
bool read_entry(std::string_view entry, Change& c) {
  const std::size_t colon = entry.find(':');
  if (colon == std::string_view::npos) return false;
  const std::string_view head = entry.substr(0, colon);
  Fields f(entry.substr(colon + 1));
  auto whole = [](std::string_view digits, int& n) {
    return number(std::optional<std::string_view>(digits), n) && n >= 0;
  };
  bool ok = false;
  if (head == "NL" || head == "NC" || head == "NT") {
    int v = 0;
    ok = number(f.next(), v);
    (head == "NL" ? c.next_line : head == "NC" ? c.next_curve : c.tic_count) = v;
  } else if (head.size() > 1 && head[0] == 'P') {
    Change::Point p;
    ok = whole(head.substr(1), p.p) && number(f.next(), p.northing) &&
         number(f.next(), p.easting) && number(f.next(), p.elevation) &&
         text(f.next(), p.description);
    c.points.push_back(std::move(p));
  } else if (head.size() > 1 && head[0] == 'L') {
    Change::Entry e;
    ok = whole(head.substr(1), e.index) && entry16(f.next(), e.value);
    c.lines.push_back(e);
  } else if (head.size() > 1 && head[0] == 'C') {
    Change::Curve k;
    ok = whole(head.substr(1), k.index) && entry16(f.next(), k.pc) && entry16(f.next(), k.rp) &&
         entry16(f.next(), k.ec);
    c.curves.push_back(k);
  } else if (head.size() > 1 && head[0] == 'T') {
    Change::Tic t;
    ok = whole(head.substr(1), t.index) && number(f.next(), t.northing) &&
         number(f.next(), t.easting);
    c.tics.push_back(t);
  }
  return ok && f.finished();
}

// A whole line into a change; nullopt for one cut short or damaged.
std::optional<Change> read_line(std::string_view line) {
  const std::size_t mark = line.rfind(" #");
  if (mark == std::string_view::npos) return std::nullopt;
  std::uint32_t check = 0;
  const std::string_view hex = line.substr(mark + 2);
  const auto r = std::from_chars(hex.data(), hex.data() + hex.size(), check, 16);
  if (hex.size() != 8 || r.ec != std::errc() || r.ptr != hex.data() + hex.size())
    return std::nullopt;
  const std::string_view body = line.substr(0, mark);
  if (check_of(body) != check) return std::nullopt;
  Change c;
  std::size_t at = body.find(' ');
  long seq = 0;
  if (!number(std::optional<std::string_view>(body.substr(0, at)), seq)) return std::nullopt;
  while (at != std::string_view::npos) {
    const std::size_t next = body.find(' ', at + 1);
    const std::string_view entry =
        body.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
    if (!read_entry(entry, c)) return std::nullopt;
    at = next;
  }
  return c;
}

}  // namespace

Change changes(const Job& before, const Job& after) {
  Change c;
  const bool points_same =
      same_table(before.northing, after.northing) && same_table(before.easting, after.easting) &&
      same_table(before.elevation, after.elevation) && before.description == after.description;
  if (!points_same) {
    const std::size_t n = common(common(after.northing.size(), after.easting.size()),
                                 common(after.elevation.size(), after.description.size()));
    for (std::size_t p = 1; p < n; ++p) {
      const bool was = p < before.northing.size() && p < before.easting.size() &&
                       p < before.elevation.size() && p < before.description.size();
      if (was && same_bytes(before.northing[p], after.northing[p]) &&
          same_bytes(before.easting[p], after.easting[p]) &&
          same_bytes(before.elevation[p], after.elevation[p]) &&
          before.description[p] == after.description[p])
        continue;
      c.points.push_back({static_cast<int>(p), after.northing[p], after.easting[p],
                          after.elevation[p], after.description[p]});
    }
  }
  if (!same_table(before.lines, after.lines))
    for (std::size_t i = 0; i < after.lines.size(); ++i)
      if (i >= before.lines.size() || before.lines[i] != after.lines[i])
        c.lines.push_back({static_cast<int>(i), after.lines[i]});
  if (before.next_line != after.next_line) c.next_line = after.next_line;
  if (!same_table(before.curve_pc, after.curve_pc) ||
      !same_table(before.curve_rp, after.curve_rp) ||
      !same_table(before.curve_ec, after.curve_ec)) {
    const std::size_t n =
        common(after.curve_pc.size(), common(after.curve_rp.size(), after.curve_ec.size()));
    for (std::size_t i = 0; i < n; ++i) {
      const bool was =
          i < before.curve_pc.size() && i < before.curve_rp.size() && i < before.curve_ec.size();
      if (was && before.curve_pc[i] == after.curve_pc[i] &&
          before.curve_rp[i] == after.curve_rp[i] && before.curve_ec[i] == after.curve_ec[i])
        continue;
      c.curves.push_back(
          {static_cast<int>(i), after.curve_pc[i], after.curve_rp[i], after.curve_ec[i]});
    }
  }
  if (before.next_curve != after.next_curve) c.next_curve = after.next_curve;
  if (!same_table(before.tic_northing, after.tic_northing) ||
      !same_table(before.tic_easting, after.tic_easting)) {
    const std::size_t n = common(after.tic_northing.size(), after.tic_easting.size());
    for (std::size_t i = 0; i < n; ++i) {
      const bool was = i < before.tic_northing.size() && i < before.tic_easting.size();
      if (was && same_bytes(before.tic_northing[i], after.tic_northing[i]) &&
          same_bytes(before.tic_easting[i], after.tic_easting[i]))
        continue;
      c.tics.push_back({static_cast<int>(i), after.tic_northing[i], after.tic_easting[i]});
    }
  }
  if (before.tic_count != after.tic_count) c.tic_count = after.tic_count;
  return c;
}

Change all_tics(const Job& job) {
  Change c;
  const std::size_t n = common(job.tic_northing.size(), job.tic_easting.size());
  const std::size_t used =
      job.tic_count < 0 ? 0 : common(n, static_cast<std::size_t>(job.tic_count) + 1);
  for (std::size_t i = 0; i < used; ++i)
    c.tics.push_back({static_cast<int>(i), job.tic_northing[i], job.tic_easting[i]});
  c.tic_count = job.tic_count;
  return c;
}

void apply(const Change& change, Job& job) {
  auto inside = [](int i, std::size_t size) {
    return i >= 0 && static_cast<std::size_t>(i) < size;
  };
  for (const Change::Point& p : change.points) {
    if (!job.valid(p.p)) continue;
    const auto i = static_cast<std::size_t>(p.p);
    job.put(p.p, {p.northing, p.easting});
    job.elevation[i] = p.elevation;
    job.description[i] = p.description;
  }
  for (const Change::Entry& e : change.lines)
    if (inside(e.index, job.lines.size())) job.lines[static_cast<std::size_t>(e.index)] = e.value;
  if (change.next_line) job.next_line = *change.next_line;
  for (const Change::Curve& k : change.curves) {
    if (!inside(k.index, job.curve_pc.size()) || !inside(k.index, job.curve_rp.size()) ||
        !inside(k.index, job.curve_ec.size()))
      continue;
    const auto i = static_cast<std::size_t>(k.index);
    job.curve_pc[i] = k.pc;
    job.curve_rp[i] = k.rp;
    job.curve_ec[i] = k.ec;
  }
  if (change.next_curve) job.next_curve = *change.next_curve;
  for (const Change::Tic& t : change.tics) {
    if (!inside(t.index, job.tic_northing.size()) || !inside(t.index, job.tic_easting.size()))
      continue;
    job.tic_northing[static_cast<std::size_t>(t.index)] = t.northing;
    job.tic_easting[static_cast<std::size_t>(t.index)] = t.easting;
  }
  if (change.tic_count) job.tic_count = *change.tic_count;
}

std::string journal_line(long seq, const Change& change) {
  std::string out;
  out.reserve(32 + change.points.size() * 48);
  put_number(out, seq);
  for (const Change::Point& p : change.points) {
    out += " P";
    put_number(out, p.p);
    out += ':';
    put_number(out, p.northing);
    out += ':';
    put_number(out, p.easting);
    out += ':';
    put_number(out, p.elevation);
    out += ':';
    put_text(out, p.description);
  }
  for (const Change::Entry& e : change.lines) {
    out += " L";
    put_number(out, e.index);
    out += ':';
    put_number(out, static_cast<int>(e.value));
  }
  if (change.next_line) {
    out += " NL:";
    put_number(out, *change.next_line);
  }
  for (const Change::Curve& k : change.curves) {
    out += " C";
    put_number(out, k.index);
    for (std::int16_t v : {k.pc, k.rp, k.ec}) {
      out += ':';
      put_number(out, static_cast<int>(v));
    }
  }
  if (change.next_curve) {
    out += " NC:";
    put_number(out, *change.next_curve);
  }
  for (const Change::Tic& t : change.tics) {
    out += " T";
    put_number(out, t.index);
    out += ':';
    put_number(out, t.northing);
    out += ':';
    put_number(out, t.easting);
  }
  if (change.tic_count) {
    out += " NT:";
    put_number(out, *change.tic_count);
  }
  return sealed_line(std::move(out));
}

std::string sealed_line(std::string body) {
  char check[16];
  std::snprintf(check, sizeof check, " #%08x\n", static_cast<unsigned>(check_of(body)));
  body += check;
  return body;
}

Replayed replay_journal(std::string_view text, Job& job) {
  Replayed r;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // The last line without its line end was cut short by the kill.
    if (end == std::string_view::npos) {
      ++r.passed;
      break;
    }
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (line.empty()) continue;  // the end a failed append left was closed with one
    if (const std::optional<Change> c = read_line(line)) {
      apply(*c, job);
      ++r.applied;
    } else {
      ++r.passed;
    }
  }
  return r;
}

}  // namespace qv::core
