// The CAD files of a job, as text: the Generic CADD batch file (".TXT", written and read back)
// and the AutoCAD DXF file (".DXF", written). Pure: the dialogues that ask for names and talk to
// the disk are in surv/cad.cpp.
//
// Coordinates go out easting first (x), northing second (y); every line ends with CR LF. A point
// exists here when its northing or its easting is not zero.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/job.hpp"

namespace qv::surv {

// The elevation case of the batch file: some point 1..MAXPT has an elevation, and every layer
// number is the larger one (10, 11, ... instead of 0, 1, ...).
bool elevation_case(const core::Job& job);

// The batch file; `size_text` is the text size as typed, written unchanged after "TZ,".
std::string gcad_text(const core::Job& job, std::string_view size_text);

struct DxfOptions {
  bool points = false;  // points, their numbers, elevations and descriptions
  // Text size as typed: inches in a job in feet (the text height written is size / 12),
  // millimetres in a job in metres (size / 1000, and a header that declares metres).
  double size = 0.0;
  bool lines = false;  // line segments and curves
  std::string tag;     // appended to every layer name
  core::Unit unit = core::Unit::Feet;
};
// The DXF file: one ENTITIES section (after a HEADER of the units in metres); the contour tics
// are always sent.
std::string dxf_text(const core::Job& job, const DxfOptions& options);

struct PlacedPoint {
  int point = 0;
  double northing = 0.0;
  double easting = 0.0;
  bool operator==(const PlacedPoint&) const = default;
};
// The points of a batch file written one text character per placement: an anchor placement of
// a blank, then up to three placements of digits forming the point number, the position taken
// from the anchor and divided by 12. Numbers 0 or above `maxpt`, positions that are not numbers
// and runs cut short by a bad text line are skipped.
std::vector<PlacedPoint> read_placements(std::string_view text, int maxpt);

}  // namespace qv::surv
