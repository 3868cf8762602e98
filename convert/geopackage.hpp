// The job as a GeoPackage, for GIS, written through GDAL.
//
// Layers: "points" (every stored point, with its number, its elevation or null when it has
// none, and its description in UTF-8), "lines" (each run of the line list as line strings,
// field "line" n as in LINE n; a leg through a point that is not stored is left out and splits
// the run) and "curves" (each live record of the curve table as a circular arc from start to
// end about its centre, fields "curve" (the record), "radius" and "rot" cw or ccw; densified
// into a line string when the driver keeps no arcs). x is the easting, y the northing.
//
// The coordinate system: the EPSG code given, which must be a projected system in the job's
// unit (feet, or metres in a job in metres), or else a local engineering system in US survey
// feet or in metres.
#pragma once

#include <optional>
#include <string>

#include "core/files.hpp"
#include "core/job.hpp"

namespace qv::convert {

inline constexpr const char* kLocalSystemName = "QV-SURV local grid (US survey feet)";
inline constexpr const char* kLocalMetreSystemName = "QV-SURV local grid (metres)";

// Why the EPSG code cannot place a job in `unit`, or empty when it can.
std::string epsg_refusal(int code, core::Unit unit = core::Unit::Feet);

// GDAL's name of the coordinate system EPSG:code ("NAD83 / California zone 3 (ftUS)"), or empty
// when GDAL does not know it.
std::string epsg_name(int code);

struct GeoPackageResult {
  std::string bytes;  // the GeoPackage file
  std::string error;  // empty when made
};

// `changed`: when the job last changed, "YYYY-MM-DDTHH:MM:SS.000Z", the layers' last change
// (empty: now). The same job changed at the same time gives the same bytes.
GeoPackageResult geopackage_of(const core::Job& job, std::optional<int> epsg,
                               const std::string& changed = {});

// Writes the GeoPackage at `path` through `files`, as every output is written (a temporary file
// beside it, then a rename, so that a failure leaves nothing new); the error, or empty.
std::string write_geopackage(const core::Job& job, const std::string& path, std::optional<int> epsg,
                             core::FileSystem& files, const std::string& changed = {});

// The job as GeoJSON (RFC 7946): one FeatureCollection in WGS 84 longitude and latitude, each
// position transformed by GDAL from the projected system EPSG:`epsg` the job's coordinates are
// in. Points carry "point", "elevation" (null when none) and "description"; the runs of the line
// list are line strings with "line" n; each curve is its arc as a line string with "curve",
// "radius" (in the job's unit) and "rot". The error names what could not be placed.
GeoPackageResult geojson_of(const core::Job& job, int epsg);

// Writes the GeoJSON at `path` through `files`, as every output is written; the error, or empty.
std::string write_geojson(const core::Job& job, const std::string& path, int epsg,
                          core::FileSystem& files);

}  // namespace qv::convert
