#!/usr/bin/env python3
"""Reads a GeoJSON file with Python's json module and checks it as RFC 7946 has it (a
FeatureCollection, no "crs" member, positions longitude first), placing each given point with
GDAL's own transformation (the osgeo.osr bindings) from EPSG:code to WGS 84, independently of
the writer. Prints one line a feature:

  POINT point elevation|- description|- in place | at LON LAT, not LON LAT
  LINE line n vertices on points a b ... | LINE line vertex k at LON LAT, on no point
  CURVE curve rot radius n vertices from a to b [on its circle, turning cw|ccw | off its circle]
        | CURVE curve ends off its points

A curve whose centre is given (cR=P: curve R about point P) has its vertices taken back to the
job's plane, where each must lie on the circle and the turn from one to the next is told.
usage: check_geojson.py FILE.geojson CODE P,N,E ... [cR=P ...]
Exit status 0 when the file reads (what it holds is for the test to judge), 77 without GDAL's
bindings.
"""
import json
import math
import sys

try:
    from osgeo import osr
except ImportError:
    print("python3-gdal is not installed")
    sys.exit(77)

osr.UseExceptions()
TOL = 1e-7  # degrees: RFC 7946's seven decimals, rounded


def main():
    path, code = sys.argv[1], int(sys.argv[2])
    source = osr.SpatialReference()
    source.ImportFromEPSG(code)
    source.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    wgs84 = osr.SpatialReference()
    wgs84.ImportFromEPSG(4326)
    wgs84.SetAxisMappingStrategy(osr.OAMS_TRADITIONAL_GIS_ORDER)
    to_wgs84 = osr.CoordinateTransformation(source, wgs84)
    from_wgs84 = osr.CoordinateTransformation(wgs84, source)
    want, plane, centres = {}, {}, {}
    for arg in sys.argv[3:]:
        if arg.startswith("c"):
            r, p = arg[1:].split("=")
            centres[int(r)] = int(p)
            continue
        p, n, e = arg.split(",")
        plane[int(p)] = (float(e), float(n))
        lon, lat, _ = to_wgs84.TransformPoint(float(e), float(n))
        want[int(p)] = (lon, lat)

    def on(position):
        return [p for p, (lon, lat) in want.items()
                if abs(position[0] - lon) < TOL and abs(position[1] - lat) < TOL]

    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    out = ["TYPE " + doc.get("type", "-")]
    if "crs" in doc:
        out.append("CRS MEMBER (not in RFC 7946)")
    for feature in doc.get("features", []):
        g, props = feature["geometry"], feature["properties"]
        if g["type"] == "Point":
            p = props["point"]
            elev = props.get("elevation")
            text = "POINT %d %s %s " % (p, "-" if elev is None else "%.3f" % elev,
                                        props.get("description") or "-")
            lon, lat = g["coordinates"][:2]
            if on((lon, lat)) == [p]:
                text += "in place"
            else:
                text += "at %.7f %.7f, not %s" % (lon, lat, want.get(p))
            out.append(text)
        elif g["type"] == "LineString" and "line" in props:
            points = []
            for k, position in enumerate(g["coordinates"]):
                hit = on(position)
                if not hit:
                    points = None
                    out.append("LINE %d vertex %d at %.7f %.7f, on no point"
                               % (props["line"], k, position[0], position[1]))
                    break
                points.append(str(hit[0]))
            if points is not None:
                out.append("LINE %d %d vertices on points %s"
                           % (props["line"], len(points), " ".join(points)))
        elif g["type"] == "LineString" and "curve" in props:
            c = g["coordinates"]
            a, b = on(c[0]), on(c[-1])
            if len(a) == 1 and len(b) == 1:
                text = ("CURVE %d %s %.3f %s vertices from %d to %d"
                        % (props["curve"], props["rot"], props["radius"],
                           "many" if len(c) > 8 else len(c), a[0], b[0]))
                centre = centres.get(props["curve"])
                if centre is not None:
                    cx, cy = plane[centre]
                    xy = [from_wgs84.TransformPoint(lon, lat)[:2] for lon, lat in c]
                    off = max(abs(math.hypot(x - cx, y - cy) - props["radius"]) for x, y in xy)
                    turns = {(1 if (x0 - cx) * (y1 - cy) - (y0 - cy) * (x1 - cx) > 0 else -1)
                             for (x0, y0), (x1, y1) in zip(xy, xy[1:])}
                    if off > 0.05:
                        text += " off its circle by %.3f" % off
                    elif turns == {1}:
                        text += " on its circle, turning ccw"
                    elif turns == {-1}:
                        text += " on its circle, turning cw"
                    else:
                        text += " on its circle, turning both ways"
                out.append(text)
            else:
                out.append("CURVE %d ends off its points" % props["curve"])
        else:
            out.append("UNKNOWN " + g["type"] + " " + json.dumps(props))
    sys.stdout.write("".join(line + "\n" for line in out))
    return 0


sys.exit(main())
