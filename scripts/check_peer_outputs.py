#!/usr/bin/python3
"""Reads vectrail's files of real drawings with the programs that consume them.

The drawings of CAD programs' public test sets lie at local coordinates; each
is moved (and, where larger than 4 km, scaled down) into Gauss-Krueger strip 3
with ezdxf, under a temporary directory, converted with --curves --blocks
--points into every format, and then read:

  GPX, KML, GeoJSON  GDAL's ogrinfo: every Placemark and Feature with the
                     coordinates of the GPX file's points
  KML                xmllint (well-formed), gpsbabel -i kml (the tracks)
  GeoJSON            python3 -m json.tool
  OSM --join         osmium check-refs, and no two nodes at one position

Usage: /usr/bin/python3 scripts/check_peer_outputs.py VECTRAIL_CLI PEER_DIR [--join]
(--join: also write and check OSM files with shared nodes.) Prints a line per
drawing and exits 1 if any reader disagrees.
"""
import collections
import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

import ezdxf
from ezdxf import bbox, recover
from ezdxf.math import Matrix44

EAST, NORTH = 3_501_000.0, 5_801_000.0  # GK strip 3, near Magdeburg
MAX_SIZE = 4000.0


def move_into_strip(source, target):
    """Writes `source` moved into GK strip 3; False when ezdxf cannot read it."""
    try:
        doc, _ = recover.readfile(source)
    except Exception:  # a binary DXF or one ezdxf gives up on
        return False
    msp = doc.modelspace()
    box = bbox.BoundingBox()
    for entity in list(msp):
        try:
            box.extend(bbox.extents([entity], fast=True))
        except Exception:  # a kind ezdxf cannot measure: dropped
            msp.delete_entity(entity)
    if not box.has_data:
        return False
    size = max(box.size.x, box.size.y)
    scale = min(1.0, MAX_SIZE / size) if size > 0 else 1.0
    matrix = Matrix44.chain(
        Matrix44.translate(-box.extmin.x, -box.extmin.y, 0),
        Matrix44.scale(scale, scale, scale),
        Matrix44.translate(EAST, NORTH, 0),
    )
    for entity in list(msp):
        try:
            entity.transform(matrix)
        except Exception:  # kinds ezdxf cannot move: dropped, not left behind
            msp.delete_entity(entity)
    doc.saveas(target)
    return True


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def ogr_coordinates(path, layers=()):
    """Every coordinate tuple of every geometry ogrinfo reads in `layers`
    (all where none are named)."""
    args = ["ogrinfo", "-ro", "-q", str(path)] + list(layers) if layers else ["ogrinfo", "-ro", "-al", "-q", str(path)]
    out = run(args)
    if out.returncode != 0:
        raise RuntimeError(out.stderr.strip())
    tuples = []
    for wkt in re.findall(r"^\s*((?:MULTI)?(?:LINESTRING|POINT)[^\n]*)", out.stdout, re.M):
        for pair in re.findall(r"(-?[0-9.]+) (-?[0-9.]+)", wkt):
            tuples.append((round(float(pair[0]), 9), round(float(pair[1]), 9)))
    return collections.Counter(tuples)


def check(cli, drawing, outdir, join):
    faults = []
    base = drawing.stem
    common = [cli, "--curves", "--blocks", "--points", "-s", "GK", "-o", str(outdir)]
    for fmt in ("gpx", "kml", "geojson", "osm"):
        out = run(common + ["-f", fmt, str(drawing)])
        if out.returncode != 0:
            said = (out.stdout + out.stderr).strip().splitlines() or ["(nothing said)"]
            return f"refused ({fmt}, exit {out.returncode}): " + said[-1][:160], []
    gpx, kml, geojson, osm = (outdir / (base + "." + ext) for ext in ("gpx", "kml", "geojson", "osm"))
    # GDAL's GPX driver also lists every track point as a point of its own
    expected = ogr_coordinates(gpx, ("tracks", "waypoints"))
    for path in (kml, geojson):
        found = ogr_coordinates(path)
        if found != expected:
            faults.append(f"{path.suffix}: ogrinfo reads {sum(found.values())} positions, GPX {sum(expected.values())}")
    if run(["xmllint", "--noout", str(kml)]).returncode != 0:
        faults.append("xmllint refuses the KML")
    babel = run(["gpsbabel", "-i", "kml", "-f", str(kml), "-o", "gpx", "-F", str(outdir / "babel.gpx")])
    if babel.returncode != 0:
        faults.append("gpsbabel: " + babel.stderr.strip()[:100])
    else:
        kml_points = len(re.findall(r"<trkpt ", (outdir / "babel.gpx").read_text()))
        gpx_points = len(re.findall(r"<trkpt ", gpx.read_text()))
        if kml_points != gpx_points:
            faults.append(f"gpsbabel reads {kml_points} track points of the KML, the GPX has {gpx_points}")
    if run([sys.executable, "-m", "json.tool", str(geojson)]).returncode != 0:
        faults.append("json.tool refuses the GeoJSON")
    # osmium checks only files of nodes first; an entity's nodes come before its way
    sorted_osm = outdir / "sorted.osm"
    run(["osmium", "sort", "--overwrite", "-o", str(sorted_osm), str(osm)])
    if run(["osmium", "check-refs", str(sorted_osm)]).returncode != 0:
        faults.append("osmium check-refs fails on the OSM file")
    if join:
        joined = outdir / "joined"
        joined.mkdir(exist_ok=True)
        out = run([cli, "--curves", "--blocks", "--points", "-s", "GK", "-o", str(joined), "-f", "osm", "--join", str(drawing)])
        if out.returncode != 0:
            faults.append("--join refused: " + out.stdout.strip()[:100])
        else:
            text = (joined / (base + ".osm")).read_text()
            if run(["osmium", "check-refs", str(joined / (base + ".osm"))]).returncode != 0:
                faults.append("osmium check-refs fails on the --join file")
            positions = re.findall(r'<node [^>]*lat="([^"]*)" lon="([^"]*)"', text)
            if len(positions) != len(set(positions)):
                faults.append(f"--join: {len(positions) - len(set(positions))} nodes share a position")
    return "ok" if not faults else "FAULT", faults


def main():
    cli, peers = sys.argv[1], pathlib.Path(sys.argv[2])
    join = "--join" in sys.argv[3:]
    failed = 0
    with tempfile.TemporaryDirectory(prefix="vectrail-peers-") as tmp:
        tmp = pathlib.Path(tmp)
        for source in sorted(peers.iterdir()):
            if source.suffix.lower() != ".dxf":
                continue
            moved = tmp / (source.stem + ".dxf")
            if not move_into_strip(source, moved):
                print(f"{source.name}: not moved (ezdxf cannot read it or it is empty)")
                continue
            outdir = tmp / source.stem
            outdir.mkdir()
            verdict, faults = check(cli, moved, outdir, join)
            print(f"{source.name}: {verdict}")
            for fault in faults:
                print("    " + fault)
            failed += bool(faults)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
