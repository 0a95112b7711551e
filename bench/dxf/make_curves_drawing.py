#!/usr/bin/python3
"""Writes the drawing of the curves benchmark: COUNT each of ARCs, CIRCLEs
and cubic SPLINEs of survey size (radii 5 to 50 m, splines 40 to 200 m
long) scattered over 10 km of Gauss-Krueger strip 3, and one LINE so that a
run without curves writes a file too. Prints what it wrote as key=value
lines.

    /usr/bin/python3 bench/dxf/make_curves_drawing.py PATH [COUNT]
"""
import random
import sys

import ezdxf

EAST, NORTH, SPAN = 3500000.0, 5500000.0, 10000.0


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    path = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) == 3 else 20000
    rng = random.Random(20091006)  # the same drawing every time
    doc = ezdxf.new("R2000")
    msp = doc.modelspace()

    def spot():
        return EAST + rng.uniform(0, SPAN), NORTH + rng.uniform(0, SPAN)

    for _ in range(count):
        x, y = spot()
        start = rng.uniform(0, 360)
        msp.add_arc((x, y), radius=rng.uniform(5, 50), start_angle=start,
                    end_angle=start + rng.uniform(30, 300), dxfattribs={"layer": "Arcs"})
        x, y = spot()
        msp.add_circle((x, y), radius=rng.uniform(5, 50), dxfattribs={"layer": "Circles"})
        x, y = spot()
        step = rng.uniform(8, 40)
        control = [(x + i * step, y + rng.uniform(-step, step)) for i in range(6)]
        msp.add_open_spline(control, degree=3, dxfattribs={"layer": "Splines"})
    msp.add_line((EAST, NORTH), (EAST + SPAN, NORTH + SPAN), dxfattribs={"layer": "Line"})
    doc.saveas(path)
    print(f"arcs={count}\ncircles={count}\nsplines={count}")


if __name__ == "__main__":
    main()
