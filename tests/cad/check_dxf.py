#!/usr/bin/env python3
"""Reads a DXF file written by qv-surv with an independent DXF reader (ezdxf) and checks that it
loads without errors and holds exactly the expected entities, each on its layer and in its place.

usage: check_dxf.py FILE.DXF EXPECTED.TXT

Each line of EXPECTED.TXT names one entity:
  POINT layer x y
  TEXT  layer x y height text...
  LINE  layer x1 y1 x2 y2
  ARC   layer cx cy radius start end
  HEADER $NAME value   (a header variable that must hold the whole number value)
Exit status 0 when all is well, 1 on a mismatch, 77 when ezdxf is not installed (test skipped).
"""
import math
import sys

try:
    import ezdxf
    from ezdxf import recover
except ImportError:
    print("python3-ezdxf is not installed: the DXF reader test is skipped "
          "(apt-get install python3-ezdxf)")
    sys.exit(77)

TOL = 1e-6


def near(a, b):
    return math.isclose(a, b, rel_tol=0.0, abs_tol=TOL)


def angle_near(a, b):
    d = (a - b) % 360.0
    return min(d, 360.0 - d) < TOL


def describe(e):
    t = e.dxftype()
    d = e.dxf
    if t == "POINT":
        return f"POINT {d.layer} {d.location.x} {d.location.y}"
    if t == "TEXT":
        return f"TEXT {d.layer} {d.insert.x} {d.insert.y} {d.height} {d.text!r}"
    if t == "LINE":
        return f"LINE {d.layer} {d.start.x} {d.start.y} {d.end.x} {d.end.y}"
    if t == "ARC":
        return (f"ARC {d.layer} {d.center.x} {d.center.y} {d.radius} "
                f"{d.start_angle} {d.end_angle}")
    return f"{t} {d.layer}"


def matches(e, want):
    kind, layer = want[0], want[1]
    if e.dxftype() != kind or e.dxf.layer != layer:
        return False
    d = e.dxf
    v = want[2:]
    if kind == "POINT":
        return near(d.location.x, float(v[0])) and near(d.location.y, float(v[1]))
    if kind == "TEXT":
        return (near(d.insert.x, float(v[0])) and near(d.insert.y, float(v[1]))
                and near(d.height, float(v[2])) and d.text.strip() == " ".join(v[3:]))
    if kind == "LINE":
        return (near(d.start.x, float(v[0])) and near(d.start.y, float(v[1]))
                and near(d.end.x, float(v[2])) and near(d.end.y, float(v[3])))
    if kind == "ARC":
        return (near(d.center.x, float(v[0])) and near(d.center.y, float(v[1]))
                and near(d.radius, float(v[2])) and angle_near(d.start_angle, float(v[3]))
                and angle_near(d.end_angle, float(v[4])))
    return False


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    path, expected_path = sys.argv[1], sys.argv[2]
    problems = []

    # The strict reader must take the file as it is ...
    try:
        ezdxf.readfile(path)
    except Exception as exc:  # any refusal is a failure of the file
        problems.append(f"ezdxf.readfile refused the file: {exc!r}")

    # ... and the recovering reader must find nothing to mend.
    doc, auditor = recover.readfile(path)
    for err in auditor.errors:
        problems.append(f"audit error: {err.message}")
    for fix in auditor.fixes:
        problems.append(f"audit fix: {fix.message}")

    entities = list(doc.modelspace())
    with open(expected_path, encoding="utf-8") as f:
        wanted = [line.split() for line in f if line.strip()]
    for want in [w for w in wanted if w[0] == "HEADER"]:
        name, value = want[1], int(want[2])
        got = doc.header.get(name)
        if got != value:
            problems.append(f"header {name}: {got!r}, not {value}")
    wanted = [w for w in wanted if w[0] != "HEADER"]
    unused = list(entities)
    for want in wanted:
        hit = next((e for e in unused if matches(e, want)), None)
        if hit is None:
            problems.append("not found: " + " ".join(want))
        else:
            unused.remove(hit)
    for e in unused:
        problems.append("unexpected: " + describe(e))

    for p in problems:
        print(p)
    if problems:
        print("entities read:")
        for e in entities:
            print("  " + describe(e))
        return 1
    print(f"{path}: {len(entities)} entities, all in place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
