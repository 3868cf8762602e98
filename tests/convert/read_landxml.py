#!/usr/bin/env python3
"""Reads a LandXML file with an independent XML parser (xml.etree.ElementTree) and prints every
element it holds, one a line, so that a test can compare the whole file with what it expects:

  ROOT version date time
  UNITS linearUnit areaUnit
  CRS epsgCode name
  APPLICATION name
  PROJECT name
  POINT name desc|- northing easting [elevation]
  FEATURE name
  LINE startRef endRef sn se en ee
  CURVE rot radius startRef centerRef endRef sn se cn ce en ee

Numbers are printed with three decimals. An element it does not know is printed as UNKNOWN tag.
usage: read_landxml.py FILE.xml
"""
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.landxml.org/schema/LandXML-1.2}"


def tag(e):
    return e.tag[len(NS):] if e.tag.startswith(NS) else "UNKNOWN " + e.tag


def nums(text):
    return " ".join("%.3f" % float(v) for v in text.split())


def ref_and_place(e):
    return e.get("pntRef", "-"), nums(e.text or "")


def main():
    root = ET.parse(sys.argv[1]).getroot()
    out = []
    if tag(root) != "LandXML":
        out.append("UNKNOWN root " + root.tag)
    out.append("ROOT %s %s %s" % (root.get("version", "-"), root.get("date", "-"),
                                  root.get("time", "-")))
    for child in root:
        t = tag(child)
        if t == "Units":
            for u in child:
                out.append("UNITS %s %s %s" % (tag(u), u.get("linearUnit"), u.get("areaUnit")))
        elif t == "CoordinateSystem":
            out.append("CRS %s %s" % (child.get("epsgCode", "-"), child.get("name", "-")))
        elif t == "Application":
            out.append("APPLICATION " + child.get("name", "-"))
        elif t == "Project":
            out.append("PROJECT " + child.get("name", "-"))
        elif t == "CgPoints":
            for p in child:
                if tag(p) != "CgPoint":
                    out.append("UNKNOWN " + p.tag)
                    continue
                out.append("POINT %s %s %s" % (p.get("name"), p.get("desc", "-"), nums(p.text)))
        elif t == "PlanFeatures":
            for f in child:
                out.append("FEATURE " + f.get("name", "-"))
                for geom in f:
                    if tag(geom) != "CoordGeom":
                        out.append("UNKNOWN " + geom.tag)
                        continue
                    for g in geom:
                        parts = {tag(e): ref_and_place(e) for e in g}
                        if tag(g) == "Line" and sorted(parts) == ["End", "Start"]:
                            s, e = parts["Start"], parts["End"]
                            out.append("LINE %s %s %s %s" % (s[0], e[0], s[1], e[1]))
                        elif tag(g) == "Curve" and sorted(parts) == ["Center", "End", "Start"]:
                            s, c, e = parts["Start"], parts["Center"], parts["End"]
                            out.append("CURVE %s %.3f %s %s %s %s %s %s" % (
                                g.get("rot"), float(g.get("radius")), s[0], c[0], e[0],
                                s[1], c[1], e[1]))
                        else:
                            out.append("UNKNOWN " + g.tag)
        else:
            out.append("UNKNOWN " + child.tag)
    sys.stdout.write("".join(line + "\n" for line in out))


main()
