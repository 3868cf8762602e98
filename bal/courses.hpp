// The course list of a field traverse, and its field-file (".FLD") text form.
//
// A course is an angle code and an angle as observed (packed D.MMSS), a horizontal distance
// (0 for an angle-only course) and the point it ends on. Codes: 1..4 bearing quadrants NE, SE,
// SW, NW (1 also takes an azimuth above 90); 6 AL, 7 AR, 8 DL, 9 DR turned from the last course.
// Courses are numbered from 1; slot 0 holds nothing. The list belongs to QV-BAL alone and is
// lost when another program of the suite starts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/job.hpp"

namespace qv::bal {

inline constexpr int kCourseCapacity = 100;
inline constexpr int kCourseSlots = kCourseCapacity + 1;  // slots 0..100

struct CourseList {
  int count = 0;  // 0..100
  std::array<int, kCourseSlots> code{};
  std::array<double, kCourseSlots> angle{};  // packed, as entered
  std::array<double, kCourseSlots> distance{};
  std::array<int, kCourseSlots> point{};

  // Where the traverse starts, with the coordinates it had when entered or loaded.
  int start_point = 0;
  double start_n = 0.0;
  double start_e = 0.0;

  // The known point the traverse closes on (its coordinates live in the point table), the
  // angle observed at the last point toward the closing direction, and the record bearing of
  // that direction.
  int closing_point = 0;
  int closing_code = 0;
  double closing_angle = 0.0;   // packed
  int record_code = 0;          // 1..4
  double record_bearing = 0.0;  // packed

  // Sum of the distances of the courses entered or run.
  double total_length = 0.0;

  bool empty() const { return count == 0; }
  // Empties slots 0..100; the start, the closing data and the total length stay.
  void clear_courses();
  // Stores a course in the next slot; past the capacity it replaces the last one. Returns the
  // slot used.
  int add(int code, double angle, double distance, int point);
};

// The field file as read: the courses with the descriptions of their points, and the closing
// point's coordinates, none of it applied to the job yet.
struct FieldFile {
  CourseList courses;
  std::array<std::string, kCourseSlots> description{};
  double closing_n = 0.0;
  double closing_e = 0.0;
};

struct FieldFileRead {
  std::optional<FieldFile> file;
  int bad_line = 0;          // 1-based line that could not be read, when file is empty
  bool point_range = false;  // that line names a point this job's table does not have
};

// The file text, lines ended by CR LF. Descriptions come from the point table at each course's
// point, the closing coordinates from the table at the closing point.
std::string field_file_text(const CourseList& courses, const core::Job& job);

// Reads the text of a field file for a job whose highest point number is `maxpt`. A file that
// does not read completely is refused as a whole, so that a damaged file changes nothing.
FieldFileRead read_field_file(std::string_view text, int maxpt);

// Takes a read file into the course list and the job: the closing point gets its coordinates,
// every course's point its description. The starting coordinates go only into the course list
// (a run of the traverse writes them into the point table).
void take_field_file(const FieldFile& file, CourseList& courses, core::Job& job);

}  // namespace qv::bal
