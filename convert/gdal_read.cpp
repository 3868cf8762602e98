// GDAL's vector formats in: GeoPackage, CSV, DXF, GeoJSON and shapefiles.
#include <charconv>
#include <cmath>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogr_geometry.h>
#include <ogr_spatialref.h>
#include <ogrsf_frmts.h>

#include "convert/import.hpp"

namespace qv::convert {
namespace {

class Quiet {
 public:
  Quiet() : pusher_(CPLQuietErrorHandler) { CPLErrorReset(); }
  // GDAL's last message, without the place in GDAL's own source that some carry.
  static std::string last(const std::string& otherwise) {
    const char* m = CPLGetLastErrorMsg();
    std::string text = m != nullptr && *m != '\0' ? std::string(m) : otherwise;
    const std::size_t cpp = text.find(".cpp, ");
    if (cpp != std::string::npos && text.find(' ') > cpp) {
      const std::size_t colon = text.find(": ", cpp);
      if (colon != std::string::npos) text.erase(0, colon + 2);
    }
    return text;
  }

 private:
  CPLErrorHandlerPusher pusher_;
};

struct Closer {
  void operator()(GDALDataset* ds) const { GDALClose(ds); }
};
struct FeatureFree {
  void operator()(OGRFeature* f) const { OGRFeature::DestroyFeature(f); }
};
using FeaturePtr = std::unique_ptr<OGRFeature, FeatureFree>;

std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::optional<double> real(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
    text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
    text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double v = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
    return std::nullopt;
  return v;
}

std::optional<long> whole(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  if (text.empty() || text.size() > 9) return std::nullopt;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// The columns a point's values stand in, by role.
struct Columns {
  int point = -1, north = -1, east = -1, elev = -1, desc = -1, lat = -1, lon = -1;
};

bool one_of(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

Columns columns_by_name(OGRFeatureDefn& defn) {
  Columns c;
  for (int i = 0; i < defn.GetFieldCount(); ++i) {
    const std::string name = lower(defn.GetFieldDefn(i)->GetNameRef());
    auto take = [&](int& slot, std::initializer_list<const char*> names) {
      if (slot < 0 && one_of(name, names)) slot = i;
    };
    take(c.point, {"p", "point", "pt", "pnt", "number", "no", "num", "pointno", "point_no",
                   "point number", "name", "id"});
    take(c.north, {"n", "north", "northing", "y"});
    take(c.east, {"e", "east", "easting", "x"});
    take(c.elev, {"z", "elev", "elevation", "height", "h"});
    take(c.desc, {"d", "desc", "description", "descr", "code"});
    take(c.lat, {"lat", "latitude"});
    take(c.lon, {"lon", "long", "longitude", "lng"});
  }
  return c;
}

// Three points on a circle: its centre, and whether the run from the first through the second
// to the third turns counterclockwise on the map (x east, y north).
std::optional<std::pair<OGRPoint, bool>> centre_of(const OGRPoint& a, const OGRPoint& b,
                                                   const OGRPoint& c) {
  const double ax = a.getX(), ay = a.getY(), bx = b.getX() - ax, by = b.getY() - ay,
               cx = c.getX() - ax, cy = c.getY() - ay;
  const double d = 2.0 * (bx * cy - by * cx);
  if (!(std::fabs(d) > 1e-12)) return std::nullopt;
  const double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const double ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
  return std::make_pair(OGRPoint(ax + ux, ay + uy), d > 0.0);
}

enum class Pass { Points, Texts, Lines };

// How far a position worked out from an arc may stand from the point it was drawn through: the
// rounding of longitude and latitude to 7 places (GeoJSON's) is a centimetre.
constexpr double kNear = 0.05;

class Reader {
 public:
  Reader(const std::string& path, const GdalOptions& options) : path_(path), options_(options) {}

  SourceRead read() {
    const Quiet quiet;
    GDALAllRegister();
    const char* drivers[] = {"GPKG", "CSV", "DXF", "GeoJSON", "ESRI Shapefile", nullptr};
    const char* csv_options[] = {"HEADERS=AUTO", "AUTODETECT_TYPE=NO", nullptr};
    ds_.reset(static_cast<GDALDataset*>(GDALOpenEx(path_.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                                   drivers, csv_options, nullptr)));
    if (!ds_) {
      fail("", "not a file GDAL reads as GeoPackage, CSV, DXF, GeoJSON or a shapefile: " +
                   Quiet::last("no driver takes it"));
      return std::move(out_);
    }
    driver_ = ds_->GetDriver() != nullptr ? ds_->GetDriver()->GetDescription() : "";
    // The points first, then the texts that name them, then the lines and curves through them.
    for (Pass pass : {Pass::Points, Pass::Texts, Pass::Lines})
      for (int l = 0; l < ds_->GetLayerCount() && out_.error.empty(); ++l)
        layer(*ds_->GetLayer(l), pass);
    if (out_.error.empty() && CPLGetLastErrorType() >= CE_Failure)
      fail("", Quiet::last("GDAL could not read it"));
    if (out_.error.empty()) {
      if (made_ > 0)
        out_.source.notes.push_back(std::to_string(made_) + (made_ == 1 ? " point" : " points") +
                                    " made for vertices and centres where no point stood");
      if (texts_ > 0)
        out_.source.notes.push_back(std::to_string(texts_) + (texts_ == 1 ? " text" : " texts") +
                                    " naming no point left out");
      if (transformed_) out_.source.notes.push_back(transformed_note_);
    }
    return std::move(out_);
  }

 private:
  void fail(const std::string& place, const std::string& why) {
    if (out_.error.empty()) out_.error = path_ + ": " + (place.empty() ? "" : place + ": ") + why;
  }

  // The layer's system: the unit it states, and a transformation when it is geographic.
  bool system(OGRLayer& layer, const OGRSpatialReference* srs, const std::string& where) {
    transform_.reset();
    if (srs == nullptr) return true;
    if (srs->IsGeographic() || (options_.epsg && srs->IsProjected() && !same_as_target(*srs))) {
      if (!options_.epsg) {
        fail(where, std::string("in the geographic system ") + srs->GetName() +
                        " (latitude and longitude); --epsg N names the projected system to bring "
                        "it into");
        return false;
      }
      if (!target(where)) return false;
      OGRSpatialReference from(*srs);
      from.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
      transform_.reset(OGRCreateCoordinateTransformation(&from, &target_));
      if (!transform_) {
        fail(where, "GDAL cannot bring " + std::string(srs->GetName()) +
                        " into EPSG:" + std::to_string(*options_.epsg));
        return false;
      }
      transformed_ = true;
      transformed_note_ = "transformed from " + std::string(srs->GetName()) +
                          " to EPSG:" + std::to_string(*options_.epsg) + " " + target_.GetName();
      unit_of(target_);
      return true;
    }
    (void)layer;
    unit_of(*srs);
    return true;
  }

  bool same_as_target(const OGRSpatialReference& srs) {
    OGRSpatialReference t;
    return t.importFromEPSG(*options_.epsg) == OGRERR_NONE && srs.IsSame(&t);
  }

  bool target(const std::string& where) {
    if (target_set_) return true;
    if (target_.importFromEPSG(*options_.epsg) != OGRERR_NONE) {
      fail(where, "EPSG:" + std::to_string(*options_.epsg) + " is not a system GDAL knows");
      return false;
    }
    if (!target_.IsProjected()) {
      fail(where, "EPSG:" + std::to_string(*options_.epsg) +
                      " is not a projected system; a job holds northings and eastings");
      return false;
    }
    target_.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    target_set_ = true;
    return true;
  }

  void unit_of(const OGRSpatialReference& srs) {
    const char* name = nullptr;
    const double f = srs.GetLinearUnits(&name);
    SourceUnit unit = SourceUnit::Unknown;
    if (std::fabs(f - 1.0) < 1e-12)
      unit = SourceUnit::Metre;
    else if (std::fabs(f - 0.3048) < 1e-12)
      unit = SourceUnit::InternationalFoot;
    else if (std::fabs(f - 1200.0 / 3937.0) < 1e-12)
      unit = SourceUnit::SurveyFoot;
    out_.source.unit = unit;
    out_.source.unit_name = name != nullptr ? name : "";
  }

  std::optional<OGRPoint> at(double x, double y, const std::string& where) {
    if (transform_) {
      if (!transform_->Transform(1, &x, &y)) {
        fail(where, "GDAL cannot transform its position");
        return std::nullopt;
      }
    }
    if (!std::isfinite(x) || !std::isfinite(y)) {
      fail(where, "its position is not a number");
      return std::nullopt;
    }
    return OGRPoint(x, y);
  }

  int add_point(SourcePoint sp) {
    const int index = static_cast<int>(out_.source.points.size());
    by_position_.emplace(std::make_pair(sp.easting, sp.northing), index);
    out_.source.points.push_back(std::move(sp));
    return index;
  }

  // The point at a vertex: one standing there, or a new one.
  std::optional<int> vertex(const OGRPoint& raw, const std::string& where) {
    const auto p = at(raw.getX(), raw.getY(), where);
    if (!p) return std::nullopt;
    if (const auto it = by_position_.find({p->getX(), p->getY()}); it != by_position_.end())
      return it->second;
    SourcePoint sp;
    sp.northing = p->getY();
    sp.easting = p->getX();
    if (raw.Is3D() && raw.getZ() != 0.0) sp.elevation = raw.getZ();
    sp.place = where;
    ++made_;
    return add_point(std::move(sp));
  }

  void layer(OGRLayer& layer, Pass pass) {
    const std::string name = layer.GetName();
    if (!system(layer, layer.GetSpatialRef(), "layer " + name)) return;
    OGRFeatureDefn& defn = *layer.GetLayerDefn();
    Columns cols = columns_by_name(defn);
    const bool csv = driver_ == "CSV";
    if (csv && pass != Pass::Points) return;
    if (csv && !csv_columns(defn, cols)) return;
    layer.ResetReading();
    long k = 0;
    while (FeaturePtr f{layer.GetNextFeature()}) {
      ++k;
      // A CSV's line: the header, then one line a record.
      const std::string where = csv ? "line " + std::to_string(k + (header_ ? 1 : 0))
                                    : "feature " + std::to_string(k) + " of layer " + name;
      if (csv) {
        csv_point(*f, cols, where);
      } else {
        feature(*f, cols, pass, where);
      }
      if (!out_.error.empty()) return;
    }
  }

  bool csv_columns(OGRFeatureDefn& defn, Columns& cols) {
    const int n = defn.GetFieldCount();
    header_ = !(n > 0 && lower(defn.GetFieldDefn(0)->GetNameRef()) == "field_1");
    if (!options_.columns.empty()) {
      cols = {};
      int i = 0;
      for (char c : options_.columns) {
        if (c == ',') continue;
        if (i >= n) {
          fail("", "--columns names " + std::to_string(i + 1) + " columns; the file has " +
                       std::to_string(n));
          return false;
        }
        switch (c) {
          case 'P':
            cols.point = i;
            break;
          case 'N':
            cols.north = i;
            break;
          case 'E':
            cols.east = i;
            break;
          case 'Z':
            cols.elev = i;
            break;
          case 'D':
            cols.desc = i;
            break;
          default:
            break;
        }
        ++i;
      }
    } else if (!header_) {
      // No header: the columns as most survey files have them, P,N,E,Z,D.
      cols = {};
      cols.point = 0;
      cols.north = n > 1 ? 1 : -1;
      cols.east = n > 2 ? 2 : -1;
      cols.elev = n > 3 ? 3 : -1;
      cols.desc = n > 4 ? 4 : -1;
    }
    const bool geographic = cols.lat >= 0 && cols.lon >= 0;
    if (!geographic && (cols.north < 0 || cols.east < 0)) {
      fail("line 1",
           "no northing and easting columns (named N and E, northing and easting, "
           "or y and x; or say which with --columns)");
      return false;
    }
    if (geographic && cols.north < 0) {
      cols.north = cols.east = -1;
      OGRSpatialReference wgs84;
      wgs84.SetWellKnownGeogCS("WGS84");
      if (!system(*ds_->GetLayer(0), &wgs84, "line 1")) return false;
      latlon_ = true;
    }
    return true;
  }

  std::string field(OGRFeature& f, int i) {
    if (i < 0 || i >= f.GetFieldCount() || !f.IsFieldSetAndNotNull(i)) return {};
    return f.GetFieldAsString(i);
  }

  void csv_point(OGRFeature& f, const Columns& cols, const std::string& where) {
    const std::string n_text = field(f, latlon_ ? cols.lat : cols.north),
                      e_text = field(f, latlon_ ? cols.lon : cols.east);
    const auto n = real(n_text), e = real(e_text);
    if (!n || !e) {
      fail(where, "the " + std::string(latlon_ ? "latitude" : "northing") + " \"" + n_text +
                      "\" or the " + (latlon_ ? "longitude" : "easting") + " \"" + e_text +
                      "\" is not a number");
      return;
    }
    const auto p = latlon_ ? at(*e, *n, where) : std::optional<OGRPoint>(OGRPoint(*e, *n));
    if (!p) return;
    SourcePoint sp;
    sp.northing = p->getY();
    sp.easting = p->getX();
    sp.name = field(f, cols.point);
    sp.number = whole(sp.name);
    if (const std::string z = field(f, cols.elev); z.find_first_not_of(' ') != std::string::npos) {
      const auto v = real(z);
      if (!v) {
        fail(where, "the elevation \"" + z + "\" is not a number");
        return;
      }
      sp.elevation = *v;
    }
    sp.description = field(f, cols.desc);
    sp.place = where;
    add_point(std::move(sp));
  }

  void feature(OGRFeature& f, const Columns& cols, Pass pass, const std::string& where) {
    const OGRGeometry* g = f.GetGeometryRef();
    if (g == nullptr) return;
    const OGRwkbGeometryType type = wkbFlatten(g->getGeometryType());
    if (type == wkbPoint) {
      const OGRPoint& raw = *g->toPoint();
      if (raw.IsEmpty()) return;
      // A DXF's TEXT: a whole number on a point names it; other texts have no place.
      const int text_field = f.GetFieldIndex("Text");
      const bool text = driver_ == "DXF" && text_field >= 0 && f.IsFieldSetAndNotNull(text_field);
      if (pass != (text ? Pass::Texts : Pass::Points)) return;
      if (text) {
        const auto number = whole(f.GetFieldAsString(text_field));
        const auto p = at(raw.getX(), raw.getY(), where);
        if (!p) return;
        const auto it = by_position_.find({p->getX(), p->getY()});
        if (number && it != by_position_.end() && !out_.source.points[it->second].number) {
          out_.source.points[it->second].number = *number;
          out_.source.points[it->second].name = f.GetFieldAsString(text_field);
        } else {
          ++texts_;
        }
        return;
      }
      const auto p = at(raw.getX(), raw.getY(), where);
      if (!p) return;
      SourcePoint sp;
      sp.northing = p->getY();
      sp.easting = p->getX();
      if (cols.point >= 0) {
        sp.name = field(f, cols.point);
        sp.number = whole(sp.name);
      }
      if (cols.elev >= 0 && f.IsFieldSetAndNotNull(cols.elev)) {
        const auto v = real(field(f, cols.elev));
        if (!v) return fail(where, "the elevation \"" + field(f, cols.elev) + "\" is not a number");
        sp.elevation = *v;
      } else if (raw.Is3D() && raw.getZ() != 0.0) {
        sp.elevation = raw.getZ();
      }
      sp.description = field(f, cols.desc);
      sp.place = where;
      add_point(std::move(sp));
      return;
    }
    if (pass != Pass::Lines || type == wkbMultiPoint) return;
    curves(*g, f, where);
  }

  // Line strings become lines, circular strings curves; collections are taken part by part.
  void curves(const OGRGeometry& g, OGRFeature& f, const std::string& where) {
    const OGRwkbGeometryType type = wkbFlatten(g.getGeometryType());
    if (type == wkbLineString) {
      const OGRLineString& ls = *g.toLineString();
      // An arc handed on as a line string: a DXF's ARC, or a curve feature (radius and rot)
      // of a format without arcs.
      const std::string sub = field(f, f.GetFieldIndex("SubClasses"));
      const bool dxf_arc = driver_ == "DXF" &&
                           (sub.empty() ? drawn_arc(ls) : sub.find("AcDbArc") != std::string::npos);
      const bool curve_feature = f.GetFieldIndex("radius") >= 0 && f.GetFieldIndex("rot") >= 0 &&
                                 f.IsFieldSetAndNotNull(f.GetFieldIndex("radius"));
      if ((dxf_arc || curve_feature) && ls.getNumPoints() >= 3) {
        OGRPoint a, m, e;
        ls.getPoint(0, &a);
        ls.getPoint(ls.getNumPoints() / 2, &m);
        ls.getPoint(ls.getNumPoints() - 1, &e);
        arc(a, m, e, where);
        return;
      }
      SourceLine line;
      line.place = where;
      for (int i = 0; i < ls.getNumPoints(); ++i) {
        OGRPoint p;
        ls.getPoint(i, &p);
        const auto v = vertex(p, where);
        if (!v) return;
        if (line.points.empty() || line.points.back() != *v) line.points.push_back(*v);
      }
      if (line.points.size() < 2) return;
      // A DXF draws a line of several legs as LINEs end to end: one run again.
      auto& lines = out_.source.lines;
      const bool dxf_line = driver_ == "DXF" && ls.getNumPoints() == 2 &&
                            (sub.empty() || sub.find("AcDbLine") != std::string::npos);
      if (dxf_line && chain_open_ && !lines.empty() &&
          lines.back().points.back() == line.points.front()) {
        lines.back().points.push_back(line.points.back());
      } else {
        lines.push_back(std::move(line));
      }
      chain_open_ = dxf_line;
    } else if (type == wkbCircularString) {
      const OGRCircularString& cs = *g.toCircularString();
      for (int i = 0; i + 2 < cs.getNumPoints(); i += 2) {
        OGRPoint a, m, e;
        cs.getPoint(i, &a);
        cs.getPoint(i + 1, &m);
        cs.getPoint(i + 2, &e);
        arc(a, m, e, where);
        if (!out_.error.empty()) return;
      }
    } else if (type == wkbCompoundCurve) {
      const OGRCompoundCurve& cc = *g.toCompoundCurve();
      for (const OGRCurve* part : cc) {
        curves(*part, f, where);
        if (!out_.error.empty()) return;
      }
    } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection) && type != wkbPolyhedralSurface &&
               type != wkbTIN) {
      const OGRGeometryCollection& gc = *g.toGeometryCollection();
      for (const OGRGeometry* part : gc) {
        curves(*part, f, where);
        if (!out_.error.empty()) return;
      }
    } else if (type == wkbPolygon) {
      const OGRPolygon& poly = *g.toPolygon();
      for (const OGRLinearRing* ring : poly) {
        OGRLineString ls(*ring);
        curves(ls, f, where);
        if (!out_.error.empty()) return;
      }
    }
  }

  void arc(const OGRPoint& a, const OGRPoint& m, const OGRPoint& e, const std::string& where) {
    chain_open_ = false;
    const auto pa = at(a.getX(), a.getY(), where), pm = at(m.getX(), m.getY(), where),
               pe = at(e.getX(), e.getY(), where);
    if (!pa || !pm || !pe) return;
    const auto centre = centre_of(*pa, *pm, *pe);
    if (!centre) return fail(where, "an arc whose three points lie on one line");
    const double radius = pa->Distance(&centre->first);
    // Positions worked out from an arc (its centre, or its ends from a centre and angles) stand
    // within rounding of the points it was drawn through.
    auto point_near = [&](const OGRPoint& p) {
      if (const auto it = by_position_.find({p.getX(), p.getY()}); it != by_position_.end())
        return it->second;
      int index = near_point(p, kNear + 1e-4 * radius);
      if (index < 0) {
        SourcePoint sp;
        sp.northing = p.getY();
        sp.easting = p.getX();
        sp.place = where;
        ++made_;
        index = add_point(std::move(sp));
      }
      return index;
    };
    const int s = point_near(*pa), t = point_near(*pe), c = point_near(centre->first);
    out_.source.curves.push_back({s, c, t, centre->second, where});
  }

  // GDAL hands on a DXF's ARC as the line string it draws it with, and a DXF without subclass
  // markers does not say which entity it was: many vertices at equal steps on one circle.
  static bool drawn_arc(const OGRLineString& ls) {
    const int n = ls.getNumPoints();
    if (n < 8) return false;
    OGRPoint a, m, e;
    ls.getPoint(0, &a);
    ls.getPoint(n / 2, &m);
    ls.getPoint(n - 1, &e);
    const auto centre = centre_of(a, m, e);
    if (!centre) return false;
    const double radius = a.Distance(&centre->first);
    OGRPoint p, q;
    ls.getPoint(0, &q);
    double step = -1.0;
    for (int i = 1; i < n; ++i) {
      p = q;
      ls.getPoint(i, &q);
      if (std::fabs(q.Distance(&centre->first) - radius) > 1e-6 * radius) return false;
      const double d = p.Distance(&q);
      // The last step may be shorter: the arc's end.
      if (i == 1)
        step = d;
      else if (i < n - 1 && std::fabs(d - step) > 1e-6 * radius)
        return false;
    }
    return step > 0.0;
  }

  int near_point(const OGRPoint& p, double within) const {
    int best = -1;
    double best_d = within;
    for (std::size_t i = 0; i < out_.source.points.size(); ++i) {
      const auto& q = out_.source.points[i];
      const double d = std::hypot(q.easting - p.getX(), q.northing - p.getY());
      if (d <= best_d) {
        best_d = d;
        best = static_cast<int>(i);
      }
    }
    return best;
  }

  const std::string& path_;
  const GdalOptions& options_;
  std::unique_ptr<GDALDataset, Closer> ds_;
  std::string driver_;
  SourceRead out_;
  std::map<std::pair<double, double>, int> by_position_;
  std::unique_ptr<OGRCoordinateTransformation> transform_;
  OGRSpatialReference target_;
  bool target_set_ = false;
  bool transformed_ = false;
  std::string transformed_note_;
  bool header_ = true;
  bool latlon_ = false;
  bool chain_open_ = false;  // the last feature was a DXF LINE another may carry on
  int made_ = 0;
  int texts_ = 0;
};

}  // namespace

SourceRead read_gdal(const std::string& path, const GdalOptions& options) {
  return Reader(path, options).read();
}

}  // namespace qv::convert
