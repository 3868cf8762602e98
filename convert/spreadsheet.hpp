// The job as a spreadsheet CSV, for spreadsheets and GIS tools: UTF-8, a header row
// "point,northing,easting,elevation,description", one stored point a row, the elevation empty
// when the point has none, quoting and CR LF line ends as RFC 4180 has them. Not the menu's
// exchange file (surv/exchange_format.hpp), whose bytes the programs that read it expect.
#pragma once

#include <string>

#include "core/job.hpp"

namespace qv::convert {

std::string spreadsheet_csv(const core::Job& job);

}  // namespace qv::convert
