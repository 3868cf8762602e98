#!/usr/bin/env python3
"""Reads a coordinate export (point,northing,easting,elevation,description, no header) with GDAL's
CSV driver (the osgeo.ogr bindings), the easting and northing as its point geometry, and prints
what it finds, one item a line:

  FIELDS type type type type type
  POINT point northing easting elevation description|- x y

Coordinates with eight decimals, the elevation with three.
usage: read_csv_gdal.py FILE.csv
"""
import sys

try:
    from osgeo import gdal, ogr
except ImportError:
    print("python3-gdal is not installed")
    sys.exit(77)  # the test skips itself

gdal.UseExceptions()
ds = gdal.OpenEx(sys.argv[1], gdal.OF_VECTOR, allowed_drivers=["CSV"],
                 open_options=["HEADERS=NO", "AUTODETECT_TYPE=YES", "X_POSSIBLE_NAMES=field_3",
                               "Y_POSSIBLE_NAMES=field_2", "KEEP_GEOM_COLUMNS=YES"])
layer = ds.GetLayer(0)
defn = layer.GetLayerDefn()
print("FIELDS " + " ".join(defn.GetFieldDefn(i).GetTypeName() for i in range(defn.GetFieldCount())))
for f in layer:
    g = f.GetGeometryRef()
    desc = f.GetField(4)
    print("POINT %d %.8f %.8f %.3f %s %.8f %.8f" % (f.GetField(0), f.GetField(1), f.GetField(2),
                                                  f.GetField(3), desc if desc else "-",
                                                  g.GetX(), g.GetY()))
