#!/usr/bin/python3
# SPDX-License-Identifier: BSD-3-Clause
"""Renders the plots of `zrfile table --plot` with a real SVG renderer and checks the pixels.

    check_plots.py ZRFILE

Curves: a table of three outputs (Akima's curve, last-two-points extrapolation) is plotted; the
SVG is rendered to PNG by rsvg-convert (librsvg), and at each of the file's rows (placed from the
file's own numbers and the plot area's data ranges) the curve's colour must lie within 1.5 pixels
of the row's centre, where only the curve, not the ring around the row, can be; the curves must
reach both edges of the plot area (drawn beyond the table's ends). Map: a 2-D table's shaded map
must show, around points between its knots, the colour of the value the tool gives there on the
map's colour scale. Exits 77 (skipped) when rsvg-convert is not installed.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
import zlib

SVG = "{http://www.w3.org/2000/svg}"
CURVES = "t [s],v_ref [m/s],grade [%],note\n0,1,0.5,start\n1,3,-0.5,x\n2.5,2,1,y\n4,4.5,0,\"end, at last\"\n6,4,0.25,z\n"
MAP = "x,1,2,4\n0,0,1,2\n1,1,2,4\n3,0,0,1\n"


def read_png(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    with open(path, "rb") as stream:
        data = stream.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert depth == 8 and colour in (2, 6) and interlace == 0, f"unexpected PNG form {header}"
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous, at = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[i:i + channels])[:3] for i in range(0, stride, channels)])
        previous = line
    return width, height, rows


def colour_of(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def render(svg, folder, scale=1):
    png = os.path.join(folder, os.path.basename(svg) + ".png")
    subprocess.run(["rsvg-convert", "--zoom", str(scale), "-o", png, svg], check=True)
    return read_png(png)


def plot_area(svg):
    root = ElementTree.parse(svg).getroot()
    area = next(e for e in root.iter(SVG + "rect") if e.get("id") == "plot-area")
    return root, {k: float(area.get(k)) for k in ("x", "y", "width", "height")}, \
        {k: float(area.get("data-" + k)) for k in ("x-min", "x-max", "y-min", "y-max")}


def check_curves(zrfile, folder, problems):
    table = os.path.join(folder, "curves.csv")
    with open(table, "w") as stream:
        stream.write(CURVES)
    svg = os.path.join(folder, "curves.svg")
    subprocess.run([zrfile, "table", table, "-H", "1", "-c", "2,3", "-s", "akima", "-e", "last-two",
                    "--start-time", "-10", "--shift-time", "0",
                    "--plot", svg], check=True, stdout=subprocess.DEVNULL)
    root, area, data = plot_area(svg)
    width, height, pixels = render(svg, folder)
    # The curves' colours, in output order, from their lines.
    colours = [colour_of(p.get("stroke")) for p in root.iter(SVG + "polyline")]
    rows = [line.split(",") for line in CURVES.splitlines()[1:]]

    def pixel_of(x, y):
        px = area["x"] + (x - data["x-min"]) / (data["x-max"] - data["x-min"]) * area["width"]
        py = area["y"] + area["height"] - (y - data["y-min"]) / (data["y-max"] - data["y-min"]) * area["height"]
        return px, py

    def near(px, py, colour, reach):
        for dy in range(-reach, reach + 1):
            for dx in range(-reach, reach + 1):
                x, y = int(round(px)) + dx, int(round(py)) + dy
                if 0 <= x < width and 0 <= y < height and distance(pixels[y][x], colour) <= 60:
                    return True
        return False

    checked = 0
    for output, colour in enumerate(colours):
        for row in rows:
            px, py = pixel_of(float(row[0]), float(row[output + 1]))
            if not near(px, py, colour, 1):
                problems.append(f"curve {output + 1} misses the row {row[0]}, {row[output + 1]} at pixel "
                                f"({px:.1f}, {py:.1f}): {pixels[int(round(py))][int(round(px))]}")
            checked += 1
        # Beyond both ends: the curve's colour in the first and last columns of the plot area.
        for edge in (area["x"] + 2, area["x"] + area["width"] - 2):
            column = int(round(edge))
            top, bottom = int(area["y"]), int(area["y"] + area["height"])
            if not any(distance(pixels[y][column], colour) <= 60 for y in range(top, bottom)):
                problems.append(f"curve {output + 1} does not reach the plot's edge at x pixel {column}")
    if len(colours) != 2:
        problems.append(f"expected 2 curves, found {len(colours)}")
    texts = " ".join("".join(t.itertext()) for t in root.iter(SVG + "text"))
    for wanted in ("t [s]", "v_ref [m/s]", "grade [%]", "Legend", "first row", "last row"):
        if wanted not in texts:
            problems.append(f"the curve plot shows no {wanted!r}")
    print(f"curves: {checked} rows found on their curves in {width} x {height} pixels")


def check_map(zrfile, folder, problems):
    table = os.path.join(folder, "map.csv")
    with open(table, "w") as stream:
        stream.write(MAP)
    svg = os.path.join(folder, "map.svg")
    points = ["0.5,1.5", "2,3", "1.5,2.5", "2.5,1.2"]
    out = subprocess.run([zrfile, "table", table, "-k", "2d", "--plot", svg, "--at", *points],
                         check=True, capture_output=True, text=True).stdout
    values = [float(line.split("\t")[2]) for line in out.splitlines()[-len(points):]]
    root, area, data = plot_area(svg)
    scale = next(e for e in root.iter(SVG + "text") if e.get("id") == "colour-scale")
    low, high = float(scale.get("data-low")), float(scale.get("data-high"))
    width, height, pixels = render(svg, folder)
    # The scale's colours from the bar: its pixel at the value's height.
    bar = [e for e in root.iter(SVG + "rect") if e.get("width") == "22" and e.get("fill", "").startswith("#")]
    for point, value in zip(points, values):
        u1, u2 = (float(v) for v in point.split(","))
        px = area["x"] + (u1 - data["x-min"]) / (data["x-max"] - data["x-min"]) * area["width"]
        py = area["y"] + area["height"] - (u2 - data["y-min"]) / (data["y-max"] - data["y-min"]) * area["height"]
        t = (value - low) / (high - low)
        swatch = bar[min(len(bar) - 1, int(t * len(bar)))]
        wanted = colour_of(swatch.get("fill"))
        seen = pixels[int(py)][int(px)]
        if distance(seen, wanted) > 40:
            problems.append(f"the map at {point} (value {value}) shows {seen}, the scale {wanted}")
    print(f"map: {len(points)} points in the colour of their values")


def main():
    if shutil.which("rsvg-convert") is None:
        print("rsvg-convert (librsvg2-bin) is not installed: skipped")
        return 77
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        check_curves(sys.argv[1], folder, problems)
        check_map(sys.argv[1], folder, problems)
    for problem in problems:
        print("FAILED:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
