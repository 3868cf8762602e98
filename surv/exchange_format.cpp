#include "surv/exchange_format.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/coordfile_format.hpp"
#include "core/freeformat.hpp"
#include "core/numfmt.hpp"
#include "core/screen.hpp"

namespace qv::surv {

namespace {

const core::Template kCoordinate("#######.########");
const core::Template kElevation("####.###");
constexpr double kMarker = -999999.0;
constexpr std::size_t kDescriptionWidth = 12;

// Descriptions hold no blanks; the import refuses one that does, so the export writes an
// underscore in its place (a description read from a foreign coordinate file may hold one).
void append_exported_description(std::string& out, std::string_view description) {
  const std::size_t at = out.size();
  core::append_file_description(out, description);
  for (std::size_t i = at; i < out.size(); ++i)
    if (out[i] == ' ' || out[i] == '\t') out[i] = '_';
}

}  // namespace

std::string export_text(const core::Job& job) {
  std::string out;
  // The numbers take about 50 bytes a point, the description at most its own length.
  std::size_t size = 0;
  for (int p = 1; p <= job.maxpt; ++p)
    if (job.stored(p)) size += 56 + job.description[p].size();
  out.reserve(size);
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p) || !std::isfinite(job.northing[p]) || !std::isfinite(job.easting[p]))
      continue;
    const float elevation = std::isfinite(job.elevation[p]) ? job.elevation[p] : 0.0f;
    char number[12];
    out.append(number, std::to_chars(number, number + sizeof number, p).ptr);
    out += ',';
    kCoordinate.append_widened(out, job.northing[p]);
    out += ',';
    kCoordinate.append_widened(out, job.easting[p]);
    out += ',';
    if (elevation == 0.0f)
      out += "-999999";
    else
      kElevation.append_widened(out, elevation);
    out += ',';
    append_exported_description(out, job.description[p]);
    out += "\r\n";
  }
  return out;
}

namespace {

bool beyond_ascii(std::string_view bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return true;
  return false;
}

// A description in UTF-8 in the job's character set; any other as it stands, in CP437 as the
// export writes it. Each is judged on its own, so that what an export holds reads back the
// same whatever else the file holds: letters whose CP437 codes would be UTF-8 once more were
// CP437 all along (bytes that are UTF-8 by chance), and are kept.
std::string imported_description(std::string description) {
  if (!beyond_ascii(description) || !core::valid_utf8(description)) return description;
  std::string letters = core::cp437_of_utf8(description);
  if (beyond_ascii(letters) && core::valid_utf8(letters)) return description;
  return letters;
}

ImportResult read_records(std::string_view text, core::Job& job) {
  using Stop = ImportResult::Stop;
  using Status = core::ItemReader::Status;
  ImportResult result;
  core::ItemReader items(text);
  auto stop = [&](Stop why) {
    result.stop = why;
    result.line = items.line();
    return result;
  };
  // Text where a number stands, or the end of the file inside a record.
  auto unread = [](Status status) {
    return status == Status::Bad ? Stop::BadNumber : Stop::WrongFormat;
  };
  while (!items.at_end()) {
    double v[4];
    const core::ItemReader::Number first = items.number();
    if (!first.ok()) return stop(unread(first.status));
    const auto p = core::whole(first.value);
    if (!p || !job.valid(*p)) return stop(Stop::WrongFormat);
    v[0] = first.value;
    for (int k = 1; k < 4; ++k) {
      const core::ItemReader::Number n = items.number();
      if (!n.ok()) return stop(unread(n.status));
      v[k] = n.value;
    }
    // An elevation no single-precision item can hold is no number of this file either.
    if (std::fabs(v[3]) > std::numeric_limits<float>::max()) return stop(Stop::BadNumber);
    const int line = items.line();
    const std::string description = imported_description(items.rest_of_line());
    const auto i = static_cast<std::size_t>(*p);
    job.put(*p, {v[1], v[2]});
    job.elevation[i] = v[3] == kMarker ? 0.0f : static_cast<float>(v[3]);
    job.description[i] = description;
    ++result.records;
    const bool bad_description = description.size() > kDescriptionWidth ||
                                 description.find_first_of(" \t") != std::string::npos;
    if (bad_description || v[1] == kMarker || v[2] == kMarker) job.clear_point(*p);
    if (bad_description) {
      result.stop = Stop::WrongFormat;
      result.line = line;
      return result;
    }
  }
  return result;
}

}  // namespace

ImportResult import_text(std::string_view text, core::Job& job) {
  // GIS tools write UTF-8, often after a byte order mark.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return read_records(text, job);
}

std::string import_stop_text(const ImportResult& result) {
  switch (result.stop) {
    case ImportResult::Stop::None:
      return "";
    case ImportResult::Stop::WrongFormat:
      return "IMPORT ABORTED, WRONG FILE FORMAT";
    case ImportResult::Stop::BadNumber:
      return "IMPORT ABORTED, BAD NUMBER IN LINE " + std::to_string(result.line);
  }
  return "";
}

}  // namespace qv::surv
