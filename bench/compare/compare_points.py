#!/usr/bin/python3
"""Compares the track points of two GPX files point by point.

Usage: compare_points.py VECTRAIL.gpx OGR2OGR.gpx LIMIT_METRES

Both files must hold the same number of track points in the same order.
Prints the number of points and the largest distance between two points of
the same position (metres, on a sphere of the earth's mean radius, which is
exact enough at millimetres); exits 1 when it exceeds the limit or the
counts differ.
"""
import math
import re
import sys

POINT = re.compile(rb'<trkpt lat="\s*([-0-9.eE+]+)" lon="\s*([-0-9.eE+]+)"')
METRES_PER_DEGREE = 6371008.8 * math.pi / 180.0


def points(path):
    with open(path, 'rb') as file:
        return POINT.findall(file.read())


def main():
    first, second, limit = sys.argv[1], sys.argv[2], float(sys.argv[3])
    a, b = points(first), points(second)
    if len(a) != len(b):
        print(f'point counts differ: {len(a)} in {first}, {len(b)} in {second}')
        return 1
    largest = 0.0
    for (lat1, lon1), (lat2, lon2) in zip(a, b):
        lat1, lon1, lat2, lon2 = float(lat1), float(lon1), float(lat2), float(lon2)
        north = (lat1 - lat2) * METRES_PER_DEGREE
        east = (lon1 - lon2) * METRES_PER_DEGREE * math.cos(math.radians(lat1))
        largest = max(largest, math.hypot(north, east))
    verdict = 'agree' if largest <= limit else 'DISAGREE'
    print(f'{len(a)} points, largest distance {largest * 1000:.3f} mm: {verdict} '
          f'(limit {limit * 1000:g} mm)')
    return 0 if largest <= limit else 1


if __name__ == '__main__':
    sys.exit(main())
