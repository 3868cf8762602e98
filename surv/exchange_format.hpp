// The coordinate exchange file of Import and Export: one point a line, five fields separated by
// commas, "point,northing,easting,elevation,description", lines ended by CR LF. Northing and
// easting have "#######.########", the elevation "####.###" or "-999999" when there is none;
// the point number has no blank before it.
//
// Import reads the numbers as free-format items (commas, blanks or line ends between them), and
// the description from its first non-blank character to a comma or the line end; what follows
// the description on its line is passed over. A northing or easting of -999999 empties the
// point, an elevation of -999999 means none. A description in UTF-8 (as GIS tools write it; a
// byte order mark at the file's start is passed over) is taken into the job's character set, a
// character without a CP437 letter as '?'; any other is CP437, as the export writes it, and so
// is one whose letters would be UTF-8 once more (CP437 that is UTF-8 by chance).
#pragma once

#include <string>
#include <string_view>

#include "core/job.hpp"

namespace qv::surv {

std::string export_text(const core::Job& job);

struct ImportResult {
  enum class Stop {
    None,         // the whole file was read
    WrongFormat,  // a point number outside 1..MAXPT, a bad description, a record cut short
    BadNumber,    // text where a number stands
  };
  Stop stop = Stop::None;
  int line = 0;     // 1-based line of the record that stopped the import
  int records = 0;  // records stored
};

// Reads the file into the point table record by record; the records before one that stops
// the import stay in the table. The line list and the curve table are not touched.
ImportResult import_text(std::string_view text, core::Job& job);

// The row-21 message of a stopped import.
std::string import_stop_text(const ImportResult& result);

}  // namespace qv::surv
