// The coordinate file's text: the job written as the four sections, and the sections read back.
//
// Section 1: " p " + northing "#######.########" + easting " #######.########" for every
// stored point, then "0 0 0". Section 2: " p " + elevation "####.###" + " " + description (or
// " 0" when it is empty) for every stored point with an elevation or a description, then
// "0 -1 0". Section 3: the line-list entries worth keeping, one " n " a line, then "-999".
// Section 4: " ####" three times for every live curve record. Lines end in CR LF.
//
// Values wider than their template widen the field, so that every value reads back. Reading
// never corrupts the tables: a record naming a point outside 0..MAXPT, holding text where a
// number stands or cut off by the end of the file is skipped (the rest of its line with it),
// line entries past entry 1000 and curve records past record 200 are skipped, and every skip
// is counted for the message after the load. A curve record of -1 three times is a deleted
// record and read as one (a save leaves it out).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"

namespace qv::core {

std::string coordinate_file_text(const Job& job);

enum class ReadMode {
  Load,   // all four sections
  Merge,  // points, elevations and descriptions only; reading stops at "0 -1 0"
};

// The records of a coordinate file as read, before they are stored.
struct CoordRecords {
  struct Point {
    int p;
    double northing, easting;
  };
  struct Extra {
    int p;
    float elevation;
    std::string description;
  };
  struct Curve {
    std::int16_t pc, rp, ec;
  };
  std::vector<Point> points;
  std::vector<Extra> extras;
  std::vector<std::int16_t> lines;  // entries from entry 1
  std::vector<Curve> curves;        // records from record 1
  int skipped = 0;                  // records and entries not taken
  int first_skipped_line = 0;       // 1-based line of the first of them, 0 when none

  bool blank = false;  // the text held nothing but blanks and line ends

  bool empty() const { return points.empty() && extras.empty() && lines.empty() && curves.empty(); }
  // Nothing to take in: records that could not be read and none that could, or no bytes at all
  // (a saved job, even an empty one, holds at least the ends of its sections).
  bool nothing_readable() const { return empty() && (skipped > 0 || blank); }
};

CoordRecords parse_coordinate_file(std::string_view text, int maxpt, ReadMode mode);

// Stores the records into the job's tables: points and their elevations and descriptions at
// their numbers; in load mode the line list from entry 1 and the curve table from record 1,
// with the next free entry and record after them. Load expects emptied tables.
void store_records(const CoordRecords& records, Job& job, ReadMode mode);

// The message after a read that skipped something ("3 RECORDS SKIPPED, LINE 17, PRESS A KEY
// TO CONTINUE", the line of the first), or "" when nothing was skipped.
std::string skipped_text(const CoordRecords& records);

// A description as files hold it: commas (which end a description when it is read) become
// semicolons, line breaks blanks.
std::string file_description(std::string_view description);
void append_file_description(std::string& out, std::string_view description);

}  // namespace qv::core
