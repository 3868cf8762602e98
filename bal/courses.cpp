#include "bal/courses.hpp"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/numfmt.hpp"

namespace qv::bal {

namespace {

const core::Template kCoordinate("########.########");
const core::Template kAngle("###.####");

constexpr std::size_t kDescriptionLength = 12;

// A coordinate field of the file. One that fills all its positions would run into the field
// before it; it gets a blank in front so that the file still reads back.
std::string coordinate(double v, bool after_field) {
  std::string s = kCoordinate.widen(v);
  if (after_field && !s.empty() && s.front() != ' ') s.insert(s.begin(), ' ');
  return s;
}

// The description field of a course line: "0" for none, else a blank and the text. The
// format splits on commas, so a description holding one is written in double quotes (a
// description typed at a prompt can hold neither); control codes would break the line.
std::string description_field(const std::string& text) {
  if (text.empty()) return "0";
  std::string clean;
  for (char c : text)
    clean.push_back(static_cast<unsigned char>(c) < 32 ? ' ' : c);
  if (clean.find(',') == std::string::npos && clean.front() != '"') return " " + clean;
  std::string quoted = " \"";
  for (char c : clean)
    if (c != '"') quoted.push_back(c);
  quoted += '"';
  return quoted;
}

bool is_separator(char c) {
  return c == ' ' || c == ',' || c == '\t';
}

// One line of the file, read field by field.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : line_(line) {}

  // The next field that is a finite number; the exponent may be written with D (doubles) or E.
  std::optional<double> number() {
    skip_separators();
    const std::size_t start = pos_;
    while (pos_ < line_.size() && !is_separator(line_[pos_]))
      ++pos_;
    std::string field(line_.substr(start, pos_ - start));
    if (field.empty()) return std::nullopt;
    for (char& c : field)
      if (c == 'D' || c == 'd') c = 'E';
    const char* first = field.data();
    if (*first == '+') ++first;
    double v = 0.0;
    const auto r = std::from_chars(first, field.data() + field.size(), v);
    if (r.ec != std::errc() || r.ptr != field.data() + field.size() || !std::isfinite(v))
      return std::nullopt;
    return v;
  }

  // The next field as a whole number within [low, high]. A fraction is refused, not rounded:
  // rounded, slot 100.5 would be slot 101 and code 9.5 a code 10 no save reads back.
  std::optional<int> integer(int low, int high) {
    const std::optional<double> v = number();
    if (!v || *v != std::trunc(*v) || *v < low || *v > high) return std::nullopt;
    return static_cast<int>(*v);
  }

  // The rest of the line after its leading blanks, up to a comma or the end, or a text in
  // double quotes; "0" is none. Taken as a save writes it back: control codes as blanks, no
  // blank at either end, cut to the table's width before the blanks at the end go (the cut can
  // end in blanks, or leave "0" and blanks, which is none).
  std::string description() {
    std::string rest(line_.substr(pos_));
    for (char& c : rest)
      if (static_cast<unsigned char>(c) < 32) c = ' ';
    rest.erase(0, rest.find_first_not_of(' '));
    std::string text;
    if (!rest.empty() && rest.front() == '"') {
      text = rest.substr(1, rest.find('"', 1) - 1);
      text.erase(0, text.find_first_not_of(' '));
    } else {
      text = rest.substr(0, rest.find(','));
    }
    if (text.size() > kDescriptionLength) text.resize(kDescriptionLength);
    text.erase(text.find_last_not_of(' ') + 1);
    if (text == "0") text.clear();
    return text;
  }

 private:
  void skip_separators() {
    // Blanks around one comma separate two fields, as BASIC reads them.
    while (pos_ < line_.size() && line_[pos_] == ' ')
      ++pos_;
    if (pos_ < line_.size() && line_[pos_] == ',') ++pos_;
    while (pos_ < line_.size() && line_[pos_] == ' ')
      ++pos_;
  }

  std::string_view line_;
  std::size_t pos_ = 0;
};

// A real in the free form. Rounded to its 16 digits, a value next to the largest double goes
// past it and would not read back: it is written with the 17 digits it needs.
std::string real_field(double v) {
  std::string s = core::free_real(v);
  if (LineReader(s).number()) return s;
  return core::free_real(v, 17);
}

std::vector<std::string_view> split_lines(std::string_view text) {
  // A DOS end-of-file mark ends the text.
  if (const std::size_t eof = text.find('\x1a'); eof != std::string_view::npos)
    text = text.substr(0, eof);
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace

void CourseList::clear_courses() {
  count = 0;
  code.fill(0);
  angle.fill(0.0);
  distance.fill(0.0);
  point.fill(0);
}

int CourseList::add(int code_, double angle_, double distance_, int point_) {
  if (count < kCourseCapacity) ++count;
  const std::size_t i = static_cast<std::size_t>(count);
  code[i] = code_;
  angle[i] = angle_;
  distance[i] = distance_;
  point[i] = point_;
  return count;
}

std::string field_file_text(const CourseList& c, const core::Job& job) {
  auto description_of = [&](int p) { return job.valid(p) ? job.description[p] : std::string(); };
  std::string out;
  auto line = [&](const std::string& s) {
    out += s;
    out += "\r\n";
  };
  line(core::integer_text(c.start_point) + coordinate(c.start_n, false) +
       coordinate(c.start_e, true));
  line(core::integer_text(c.count));
  for (int i = 1; i <= c.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    line(core::integer_text(i) + core::integer_text(c.code[k]) + real_field(c.angle[k]) +
         real_field(c.distance[k]) + core::integer_text(c.point[k]) +
         description_field(description_of(c.point[k])));
  }
  const int cp = c.closing_point;
  const double cn = job.valid(cp) ? job.northing[cp] : 0.0;
  const double ce = job.valid(cp) ? job.easting[cp] : 0.0;
  line(core::integer_text(cp) + coordinate(cn, false) + coordinate(ce, true));
  line(core::integer_text(c.closing_code) + kAngle.widen(c.closing_angle));
  line(core::integer_text(c.record_code) + kAngle.widen(c.record_bearing));
  return out;
}

FieldFileRead read_field_file(std::string_view text, int maxpt) {
  const std::vector<std::string_view> lines = split_lines(text);
  FieldFile f;
  CourseList& c = f.courses;
  std::size_t next = 0;
  FieldFileRead result;
  // Each step reads one line; a line missing or not as written refuses the file.
  auto fail = [&](bool point_range = false) {
    result.bad_line = static_cast<int>(next);
    result.point_range = point_range;
    return result;
  };
  auto take_line = [&]() -> std::optional<LineReader> {
    if (next >= lines.size()) {
      ++next;
      return std::nullopt;
    }
    return LineReader(lines[next++]);
  };
  // A point number: out of 0..32767 the line is damaged; above MAXPT it is this job's limit.
  auto point_field = [&](LineReader& r, int low, bool& range) -> std::optional<int> {
    const std::optional<int> p = r.integer(0, 32767);
    if (!p) return std::nullopt;
    if (*p < low || *p > maxpt) {
      range = true;
      return std::nullopt;
    }
    return p;
  };

  bool range = false;
  std::optional<LineReader> r = take_line();
  if (!r) return fail();
  const std::optional<int> start = point_field(*r, 0, range);
  const std::optional<double> sn = r->number(), se = r->number();
  if (!start || !sn || !se) return fail(range);
  c.start_point = *start;
  c.start_n = *sn;
  c.start_e = *se;

  r = take_line();
  if (!r) return fail();
  const std::optional<int> count = r->integer(0, kCourseCapacity);
  if (!count) return fail();
  c.count = *count;

  // Every slot 1..count once, so that no course of the list is left empty.
  std::array<bool, kCourseSlots> given{};
  for (int n = 0; n < c.count; ++n) {
    r = take_line();
    if (!r) return fail();
    const std::optional<int> i = r->integer(1, c.count);
    const std::optional<int> code = r->integer(0, 9);
    const std::optional<double> angle = r->number(), distance = r->number();
    if (!i || !code || !angle || !distance) return fail();
    const std::optional<int> p = point_field(*r, 1, range);
    if (!p) return fail(range);
    const std::size_t k = static_cast<std::size_t>(*i);
    if (given[k]) return fail();
    given[k] = true;
    c.code[k] = *code;
    c.angle[k] = *angle;
    c.distance[k] = *distance;
    c.point[k] = *p;
    f.description[k] = r->description();
  }

  r = take_line();
  if (!r) return fail();
  const std::optional<int> cp = point_field(*r, 0, range);
  const std::optional<double> cn = r->number(), ce = r->number();
  if (!cp || !cn || !ce) return fail(range);
  c.closing_point = *cp;
  f.closing_n = *cn;
  f.closing_e = *ce;

  r = take_line();
  if (!r) return fail();
  const std::optional<int> fc = r->integer(0, 9);
  const std::optional<double> fa = r->number();
  if (!fc || !fa) return fail();
  c.closing_code = *fc;
  c.closing_angle = *fa;

  r = take_line();
  if (!r) return fail();
  const std::optional<int> rc = r->integer(0, 9);
  const std::optional<double> rb = r->number();
  if (!rc || !rb) return fail();
  c.record_code = *rc;
  c.record_bearing = *rb;

  for (int i = 1; i <= c.count; ++i)
    c.total_length += c.distance[static_cast<std::size_t>(i)];
  result.file = std::move(f);
  return result;
}

void take_field_file(const FieldFile& file, CourseList& courses, core::Job& job) {
  courses = file.courses;
  const int cp = courses.closing_point;
  // A closing point saved with no coordinates was not in the table then; zeros would delete
  // the point this job holds under that number now.
  if (job.valid(cp) && (file.closing_n != 0.0 || file.closing_e != 0.0)) {
    job.put(cp, {file.closing_n, file.closing_e});
  }
  for (int i = 1; i <= courses.count; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    const int p = courses.point[k];
    if (job.valid(p)) job.description[p] = file.description[k];
  }
}

}  // namespace qv::bal
