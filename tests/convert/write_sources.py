"""Files of other programs for the import tests, written by their own writers.

write_sources.py csv PATH   a CSV with a header, written by Python's csv module
write_sources.py dxf PATH   a DXF of points, their numbers, lines and an arc, written by ezdxf
Exit status 77 when the writer is not installed.
"""
import csv
import sys


def write_csv(path):
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f)
        w.writerow(["Name", "Easting", "Northing", "Elev", "Code"])
        w.writerow(["101", "4000.125", "5000.5", "100.25", "IP, FOUND"])
        w.writerow(["102", "4100", "5000", "", "Café"])
        w.writerow(["CP1", "4100", "5100", "99", ""])


def write_dxf(path):
    try:
        import ezdxf
    except ImportError:
        sys.exit(77)
    doc = ezdxf.new("R2010")
    msp = doc.modelspace()
    for x, y, z in [(4000, 5000, 100.5), (4100, 5000, 0), (4100, 5100, 0)]:
        msp.add_point((x, y, z), dxfattribs={"layer": "PTS"})
    # The numbers as texts standing on the first two points; the third has none.
    msp.add_text("1", dxfattribs={"layer": "PTNO", "insert": (4000, 5000)})
    msp.add_text("2", dxfattribs={"layer": "PTNO", "insert": (4100, 5000)})
    msp.add_text("FENCE", dxfattribs={"layer": "DESC", "insert": (4010, 4990)})
    msp.add_line((4000, 5000), (4100, 5000), dxfattribs={"layer": "LINES"})
    msp.add_lwpolyline([(4000, 5000), (4100, 5000), (4100, 5100)], dxfattribs={"layer": "LINES"})
    # About point 1 from point 2 (east) counterclockwise to due north.
    msp.add_arc((4000, 5000), 100, 0, 90, dxfattribs={"layer": "LINES"})
    doc.saveas(path)


if __name__ == "__main__":
    {"csv": write_csv, "dxf": write_dxf}[sys.argv[1]](sys.argv[2])
