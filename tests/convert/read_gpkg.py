#!/usr/bin/env python3
"""Reads a GeoPackage with GDAL's own reader (the osgeo.ogr bindings) and prints what it holds,
one item a line, so that a test can compare the whole file with what it expects:

  LAYER name geometry-type feature-count
  SRS EPSG:code | SRS LOCAL name unit metres-per-unit
  POINT fid point elevation|- description|- x y
  LINE line x y x y ...
  CURVE curve radius rot geometry-type x y x y x y

Numbers are printed with three decimals, x the easting and y the northing; with --exact the
elevations are printed as Python prints a double, the shortest text that reads back to it, so
that a test sees every digit the file holds.
usage: read_gpkg.py FILE.gpkg [--exact]
"""
import sys

try:
    from osgeo import ogr, osr
except ImportError:
    print("python3-gdal is not installed")
    sys.exit(77)  # the test skips itself

ogr.UseExceptions()
osr.UseExceptions()


def num(v):
    return "%.3f" % v


exact = sys.argv[2:] == ["--exact"]


def elevation(v):
    return "-" if v is None else repr(v) if exact else num(v)


def coords(g):
    return " ".join(num(g.GetX(i)) + " " + num(g.GetY(i)) for i in range(g.GetPointCount()))


def system(srs):
    if srs is None:
        return "SRS NONE"
    if srs.IsLocal():
        return "SRS LOCAL %s %s %.12f" % (srs.GetAttrValue("LOCAL_CS") or srs.GetName(),
                                          srs.GetLinearUnitsName(), srs.GetLinearUnits())
    srs.AutoIdentifyEPSG()
    return "SRS %s:%s" % (srs.GetAuthorityName(None), srs.GetAuthorityCode(None))


def text(v):
    return "-" if v is None or v == "" else str(v)


ds = ogr.Open(sys.argv[1])
if ds is None or ds.GetDriver().GetName() != "GPKG":
    sys.exit("not a GeoPackage")
for i in range(ds.GetLayerCount()):
    layer = ds.GetLayer(i)
    print("LAYER %s %s %d" % (layer.GetName(), ogr.GeometryTypeToName(layer.GetGeomType()),
                              layer.GetFeatureCount()))
    print(system(layer.GetSpatialRef()))
    for f in layer:
        g = f.GetGeometryRef()
        name = layer.GetName()
        if name == "points":
            elev = f.GetField("elevation")
            print("POINT %d %d %s %s %s %s" % (f.GetFID(), f.GetField("point"),
                                               elevation(elev),
                                               text(f.GetField("description")),
                                               num(g.GetX()), num(g.GetY())))
        elif name == "lines":
            print("LINE %d %s" % (f.GetField("line"), coords(g)))
        elif name == "curves":
            print("CURVE %d %s %s %s %s" % (f.GetField("curve"), num(f.GetField("radius")),
                                            f.GetField("rot"), g.GetGeometryName(), coords(g)))
        else:
            print("UNKNOWN " + name)
