#include "convert/geopackage.hpp"

#include <cmath>
#include <memory>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_vsi.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "convert/features.hpp"
#include "convert/output_file.hpp"
#include "core/curve.hpp"
#include "core/screen.hpp"

namespace qv::convert {
namespace {

// GDAL's messages are kept for our own, not printed on the standard error.
class QuietGdal {
 public:
  QuietGdal() : pusher_(CPLQuietErrorHandler) { CPLErrorReset(); }
  static std::string last(const std::string& otherwise) {
    const char* m = CPLGetLastErrorMsg();
    return m != nullptr && *m != '\0' ? std::string(m) : otherwise;
  }

 private:
  CPLErrorHandlerPusher pusher_;
};

// The time the driver writes as the layers' last change, for this thread while it stands.
class ChangeTime {
 public:
  explicit ChangeTime(const std::string& when) : set_(!when.empty()) {
    if (set_) CPLSetThreadLocalConfigOption("OGR_CURRENT_DATE", when.c_str());
  }
  ~ChangeTime() {
    if (set_) CPLSetThreadLocalConfigOption("OGR_CURRENT_DATE", nullptr);
  }
  ChangeTime(const ChangeTime&) = delete;
  ChangeTime& operator=(const ChangeTime&) = delete;

 private:
  bool set_;
};

struct DatasetCloser {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};
using Dataset = std::unique_ptr<GDALDataset, DatasetCloser>;

bool in_unit(double metres_per_unit, core::Unit unit) {
  if (unit == core::Unit::Metre) return std::fabs(metres_per_unit - 1.0) < 1e-9;
  // The international foot, the US survey foot and the older feet all lie within this.
  return metres_per_unit > 0.3047 && metres_per_unit < 0.3049;
}

OGRSpatialReference local_system(core::Unit unit) {
  OGRSpatialReference srs;
  if (unit == core::Unit::Metre) {
    srs.SetLocalCS(kLocalMetreSystemName);
    srs.SetLinearUnits(SRS_UL_METER, 1.0);
  } else {
    srs.SetLocalCS(kLocalSystemName);
    srs.SetLinearUnits(SRS_UL_US_FOOT, CPLAtof(SRS_UL_US_FOOT_CONV));
  }
  return srs;
}

std::string refusal(const OGRSpatialReference& srs, int code, core::Unit job_unit) {
  const std::string name = "EPSG:" + std::to_string(code);
  const std::string in = job_unit == core::Unit::Metre ? "metres" : "feet";
  if (!srs.IsProjected())
    return name + " is not a projected system; the job holds northings and eastings in " + in;
  const char* unit = nullptr;
  const double factor = srs.GetLinearUnits(&unit);
  if (!in_unit(factor, job_unit))
    return name + " is in " + (unit != nullptr ? unit : "another unit") +
           "; the job's coordinates are in " + in;
  return {};
}

bool add_field(OGRLayer* layer, const char* name, OGRFieldType type) {
  OGRFieldDefn field(name, type);
  return layer->CreateField(&field) == OGRERR_NONE;
}

OGRPoint at(const core::Job& job, int p) {
  return OGRPoint(job.easting[p], job.northing[p]);
}

bool write_points(GDALDataset& ds, OGRSpatialReference& srs, const core::Job& job) {
  OGRLayer* layer = ds.CreateLayer("points", &srs, wkbPoint, nullptr);
  if (layer == nullptr || !add_field(layer, "point", OFTInteger) ||
      !add_field(layer, "elevation", OFTReal) || !add_field(layer, "description", OFTString))
    return false;
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    OGRFeature f(layer->GetLayerDefn());
    f.SetFID(p);
    f.SetField("point", p);
    if (job.elevation[p] != 0.0f)
      f.SetField("elevation", shown_elevation(job.elevation[p]));
    else
      f.SetFieldNull(f.GetFieldIndex("elevation"));
    f.SetField("description", core::utf8_of_cp437(job.description[p]).c_str());
    OGRPoint point = at(job, p);
    f.SetGeometry(&point);
    if (layer->CreateFeature(&f) != OGRERR_NONE) return false;
  }
  return true;
}

bool write_lines(GDALDataset& ds, OGRSpatialReference& srs, const core::Job& job) {
  OGRLayer* layer = ds.CreateLayer("lines", &srs, wkbLineString, nullptr);
  if (layer == nullptr || !add_field(layer, "line", OFTInteger)) return false;
  int number = 0;
  for (const std::vector<int>& run : line_runs(job)) {
    ++number;
    OGRLineString piece;
    auto flush = [&] {
      if (piece.getNumPoints() < 2) {
        piece.empty();
        return true;
      }
      OGRFeature f(layer->GetLayerDefn());
      f.SetField("line", number);
      f.SetGeometry(&piece);
      piece.empty();
      return layer->CreateFeature(&f) == OGRERR_NONE;
    };
    for (int p : run) {
      if (!job.stored(p)) {
        if (!flush()) return false;
        continue;
      }
      OGRPoint point = at(job, p);
      piece.addPoint(&point);
    }
    if (!flush()) return false;
  }
  return true;
}

// The arc of a curve from start to end about its centre, through its middle.
OGRCircularString arc_of(const core::Job& job, const StoredCurve& stored) {
  const int pc = stored.pc, rp = stored.rp, ec = stored.ec;
  const core::RadialCurve& c = stored.curve;
  // The middle of the arc: half the central angle on from the start, counterclockwise on the
  // map for a curve to the left.
  const double start =
      std::atan2(job.northing[pc] - job.northing[rp], job.easting[pc] - job.easting[rp]);
  const double half = std::abs(c.delta) * M_PI / 360.0;
  const double middle = start + (c.left ? half : -half);
  OGRCircularString arc;
  arc.addPoint(job.easting[pc], job.northing[pc]);
  arc.addPoint(job.easting[rp] + c.radius * std::cos(middle),
               job.northing[rp] + c.radius * std::sin(middle));
  arc.addPoint(job.easting[ec], job.northing[ec]);
  return arc;
}

bool write_curves(GDALDataset& ds, OGRSpatialReference& srs, const core::Job& job) {
  // A driver without arcs gets line strings; GDAL densifies the arcs handed to it then.
  const bool arcs = ds.TestCapability(ODsCCurveGeometries);
  OGRLayer* layer =
      ds.CreateLayer("curves", &srs, arcs ? wkbCircularString : wkbLineString, nullptr);
  if (layer == nullptr || !add_field(layer, "curve", OFTInteger) ||
      !add_field(layer, "radius", OFTReal) || !add_field(layer, "rot", OFTString))
    return false;
  for (const StoredCurve& stored : stored_curves(job)) {
    const int r = stored.record;
    const core::RadialCurve& c = stored.curve;
    OGRCircularString arc = arc_of(job, stored);
    OGRFeature f(layer->GetLayerDefn());
    f.SetField("curve", r);
    f.SetField("radius", c.radius);
    f.SetField("rot", c.left ? "ccw" : "cw");
    f.SetGeometry(&arc);
    if (layer->CreateFeature(&f) != OGRERR_NONE) return false;
  }
  return true;
}

void remove_with_journals(const std::string& path) {
  for (const char* suffix : {"", "-journal", "-wal", "-shm"})
    VSIUnlink((path + suffix).c_str());
}

}  // namespace

std::string epsg_refusal(int code, core::Unit unit) {
  const QuietGdal quiet;
  OGRSpatialReference srs;
  if (srs.importFromEPSG(code) != OGRERR_NONE)
    return "EPSG:" + std::to_string(code) + " is not a coordinate system GDAL knows";
  return refusal(srs, code, unit);
}

std::string epsg_name(int code) {
  const QuietGdal quiet;
  OGRSpatialReference srs;
  if (srs.importFromEPSG(code) != OGRERR_NONE) return {};
  const char* name = srs.GetName();
  return name != nullptr ? name : "";
}

GeoPackageResult geopackage_of(const core::Job& job, std::optional<int> epsg,
                               const std::string& changed) {
  const QuietGdal quiet;
  const ChangeTime change_time(changed);
  GeoPackageResult r;
  OGRSpatialReference srs;
  if (epsg) {
    if (srs.importFromEPSG(*epsg) != OGRERR_NONE) {
      r.error = "EPSG:" + std::to_string(*epsg) + " is not a coordinate system GDAL knows";
      return r;
    }
    r.error = refusal(srs, *epsg, job.unit);
    if (!r.error.empty()) return r;
  } else {
    srs = local_system(job.unit);
  }
  srs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);

  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GPKG");
  if (driver == nullptr) {
    r.error = "GDAL has no GeoPackage driver";
    return r;
  }
  // Made in GDAL's memory files, so that the file itself is written as every output is; the
  // name is this call's own.
  std::ostringstream name;
  name << "/vsimem/qv-surv-" << std::this_thread::get_id() << "-" << static_cast<const void*>(&r)
       << ".gpkg";
  const std::string memory = name.str();
  {
    Dataset ds(driver->Create(memory.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds) {
      r.error = QuietGdal::last("GDAL could not make it");
    } else {
      const bool in_transaction = ds->StartTransaction() == OGRERR_NONE;
      if (!write_points(*ds, srs, job) || !write_lines(*ds, srs, job) ||
          !write_curves(*ds, srs, job) ||
          (in_transaction && ds->CommitTransaction() != OGRERR_NONE))
        r.error = QuietGdal::last("GDAL refused a feature");
    }
  }
  if (r.error.empty() && CPLGetLastErrorType() >= CE_Failure)
    r.error = QuietGdal::last("GDAL refused it");
  if (r.error.empty()) {
    vsi_l_offset length = 0;
    GByte* data = VSIGetMemFileBuffer(memory.c_str(), &length, FALSE);
    if (data == nullptr)
      r.error = "GDAL made no file";
    else
      r.bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  }
  remove_with_journals(memory);
  return r;
}

namespace {

// The job's features in one layer in WGS 84, each geometry transformed from the job's system;
// false with the reason in `error` when one cannot be.
bool write_wgs84_features(OGRLayer& layer, OGRCoordinateTransformation& to_wgs84, int epsg,
                          const core::Job& job, std::string& error) {
  for (const auto& [name, type] :
       {std::pair{"point", OFTInteger}, std::pair{"elevation", OFTReal},
        std::pair{"description", OFTString}, std::pair{"line", OFTInteger},
        std::pair{"curve", OFTInteger}, std::pair{"radius", OFTReal}, std::pair{"rot", OFTString}})
    if (!add_field(&layer, name, type)) {
      error = QuietGdal::last("GDAL refused a field");
      return false;
    }
  auto add = [&](OGRFeature& f, OGRGeometry& g, const std::string& what) {
    if (g.transform(&to_wgs84) != OGRERR_NONE) {
      error = what + " cannot be placed in WGS 84 from EPSG:" + std::to_string(epsg);
      return false;
    }
    f.SetGeometry(&g);
    if (layer.CreateFeature(&f) != OGRERR_NONE) {
      error = QuietGdal::last("GDAL refused a feature");
      return false;
    }
    return true;
  };
  for (int p = 1; p <= job.maxpt; ++p) {
    if (!job.stored(p)) continue;
    OGRFeature f(layer.GetLayerDefn());
    f.SetField("point", p);
    if (job.elevation[p] != 0.0f)
      f.SetField("elevation", shown_elevation(job.elevation[p]));
    else
      f.SetFieldNull(f.GetFieldIndex("elevation"));
    f.SetField("description", core::utf8_of_cp437(job.description[p]).c_str());
    OGRPoint point = at(job, p);
    if (!add(f, point, "point " + std::to_string(p))) return false;
  }
  int number = 0;
  for (const std::vector<int>& run : line_runs(job)) {
    ++number;
    OGRLineString piece;
    // A leg through a point that is not stored breaks the run there, as in the GeoPackage.
    auto flush = [&] {
      const bool whole = piece.getNumPoints() >= 2;
      bool ok = true;
      if (whole) {
        OGRFeature f(layer.GetLayerDefn());
        f.SetField("line", number);
        ok = add(f, piece, "LINE " + std::to_string(number));
      }
      piece.empty();
      return ok;
    };
    for (int p : run) {
      if (!job.stored(p)) {
        if (!flush()) return false;
        continue;
      }
      OGRPoint point = at(job, p);
      piece.addPoint(&point);
    }
    if (!flush()) return false;
  }
  for (const StoredCurve& stored : stored_curves(job)) {
    // Densified in the job's plane, where the arc is a circle, then each vertex moved.
    const std::unique_ptr<OGRLineString> line(arc_of(job, stored).CurveToLine(1.0));
    OGRFeature f(layer.GetLayerDefn());
    f.SetField("curve", stored.record);
    f.SetField("radius", stored.curve.radius);
    f.SetField("rot", stored.curve.left ? "ccw" : "cw");
    if (!line || !add(f, *line, "curve " + std::to_string(stored.record))) return false;
  }
  return true;
}

}  // namespace

GeoPackageResult geojson_of(const core::Job& job, int epsg) {
  const QuietGdal quiet;
  GeoPackageResult r;
  OGRSpatialReference source;
  if (source.importFromEPSG(epsg) != OGRERR_NONE) {
    r.error = "EPSG:" + std::to_string(epsg) + " is not a coordinate system GDAL knows";
    return r;
  }
  r.error = refusal(source, epsg, job.unit);
  if (!r.error.empty()) return r;
  OGRSpatialReference wgs84;
  wgs84.importFromEPSG(4326);
  // Easting and longitude first, as the job's x and RFC 7946's positions are.
  source.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  wgs84.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  const std::unique_ptr<OGRCoordinateTransformation> to_wgs84(
      OGRCreateCoordinateTransformation(&source, &wgs84));
  if (!to_wgs84) {
    r.error = QuietGdal::last("GDAL cannot transform EPSG:" + std::to_string(epsg) + " to WGS 84");
    return r;
  }
  GDALAllRegister();
  GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GeoJSON");
  if (driver == nullptr) {
    r.error = "GDAL has no GeoJSON driver";
    return r;
  }
  std::ostringstream name;
  name << "/vsimem/qv-surv-" << std::this_thread::get_id() << "-" << static_cast<const void*>(&r)
       << ".geojson";
  const std::string memory = name.str();
  {
    Dataset ds(driver->Create(memory.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds) {
      r.error = QuietGdal::last("GDAL could not make it");
    } else {
      // Nine places of a degree are a tenth of a millimetre: a job goes round without losing its
      // curves.
      const char* options[] = {"RFC7946=YES", "WRITE_NAME=NO", "COORDINATE_PRECISION=9", nullptr};
      const std::string layer_name = job.file_name.empty() ? "job" : job.file_name;
      OGRLayer* layer =
          ds->CreateLayer(layer_name.c_str(), &wgs84, wkbUnknown, const_cast<char**>(options));
      if (layer == nullptr)
        r.error = QuietGdal::last("GDAL refused the layer");
      else
        write_wgs84_features(*layer, *to_wgs84, epsg, job, r.error);
    }
  }
  if (r.error.empty() && CPLGetLastErrorType() >= CE_Failure)
    r.error = QuietGdal::last("GDAL refused it");
  if (r.error.empty()) {
    vsi_l_offset length = 0;
    GByte* data = VSIGetMemFileBuffer(memory.c_str(), &length, FALSE);
    if (data == nullptr)
      r.error = "GDAL made no file";
    else
      r.bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
  }
  VSIUnlink(memory.c_str());
  return r;
}

std::string write_geojson(const core::Job& job, const std::string& path, int epsg,
                          core::FileSystem& files) {
  const GeoPackageResult r = geojson_of(job, epsg);
  if (!r.error.empty()) return r.error;
  return write_output(path, r.bytes, files);
}

std::string write_geopackage(const core::Job& job, const std::string& path, std::optional<int> epsg,
                             core::FileSystem& files, const std::string& changed) {
  const GeoPackageResult r = geopackage_of(job, epsg, changed);
  if (!r.error.empty()) return r.error;
  return write_output(path, r.bytes, files);
}

}  // namespace qv::convert
