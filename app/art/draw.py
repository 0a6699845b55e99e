#!/usr/bin/env python3
"""Draws Quillon's pictures and writes them beside this script.

toolbar.xpm      the toolbar strip: ten 16 x 15 images in 16 colours
toolbar-2x.xpm   the same strip at twice the size (32 x 30 images), for 2x screens
quillon.xpm      the application icon (32 x 32), also shown in the About box
quillon-2x.xpm   the same at 64 x 64
document.xpm     the document icon (32 x 32)
document-2x.xpm  the same at 64 x 64
quillon.png      the application icon at 48 x 48, for the desktop entry
quillon-2x.png   the same at 96 x 96
quillon.svg      the same drawing as vector shapes, the desktop's scalable icon
covers/*.png     album covers of the sample collection (480 x 480), and
../../data/sample-covers.sql, the SQL that stores them for four sample albums

The toolbar images are drawn by hand below, one letter per pixel, and doubled
for 2x screens by Scale2x, which keeps their edges sharp and rounds their
diagonals instead of blurring them; the icons are drawn from circles and lines
so that they come out the same at any size. Run it again after changing a
drawing and commit what it writes.
"""

import hashlib
import math
import os
import struct
import zlib

# The sixteen colours of the strip; '.' is transparent.
PALETTE = {
    "k": (0x00, 0x00, 0x00), "r": (0x80, 0x00, 0x00), "g": (0x00, 0x80, 0x00),
    "y": (0x80, 0x80, 0x00), "b": (0x00, 0x00, 0x80), "m": (0x80, 0x00, 0x80),
    "c": (0x00, 0x80, 0x80), "s": (0xC0, 0xC0, 0xC0), "d": (0x80, 0x80, 0x80),
    "R": (0xFF, 0x00, 0x00), "G": (0x00, 0xFF, 0x00), "Y": (0xFF, 0xFF, 0x00),
    "B": (0x00, 0x00, 0xFF), "M": (0xFF, 0x00, 0xFF), "C": (0x00, 0xFF, 0xFF),
    "w": (0xFF, 0xFF, 0xFF),
}

SCISSORS = """
................
....k.......k...
....kk.....kk...
.....k.....k....
.....kk...kk....
......k...k.....
......kk.kk.....
.......kdk......
........k.......
.......k.k......
....RRRk.kRRR...
...R...R.R...R..
...R...R.R...R..
...R...R.R...R..
....RRR...RRR...
"""

COPY = """
................
.kkkkkkk........
.kwwwwwkk.......
.kwkkkwkwk......
.kwwwwwkkkkkkk..
.kwkkkkwwwwwwkk.
.kwwwwkwkkkkwkwk
.kwkkkkwwwwwwkkk
.kwwwwkwkkkkkkwk
.kwkkkkwwwwwwwwk
.kwwwwkwkkkkkkwk
.kkkkkkwwwwwwwwk
......kwkkkkkkwk
......kwwwwwwwwk
......kkkkkkkkkk
"""

PASTE = """
................
.....kkkkkk.....
.kkkkssddsskkkk.
.kyyksddddskyyk.
.kyyykkkkkkyyyk.
.kyyyyyyyyyyyyk.
.kyyyyykkkkkkkk.
.kyyyyykwwwwwkwk
.kyyyyykwkkkwkkk
.kyyyyykwwwwwwwk
.kyyyyykwkkkkkwk
.kyyyyykwwwwwwwk
.kyyyyykwkkkkkwk
.kkkkkkkwwwwwwwk
.......kkkkkkkkk
"""

PRINTER = """
................
....kkkkkkkk....
....kwwwwwwk....
....kwkkkkwk....
....kwwwwwwk....
....kwkkkwwk....
..kkkkkkkkkkkk..
.kssssssssssssk.
.ksssssssssGGsk.
.kddddddddddddk.
.kkkkkkkkkkkkkk.
...kwwwwwwwwk...
...kwkkkkkkwk...
...kwwwwwwwwk...
...kkkkkkkkkk...
"""

FIRST = """
................
................
...kk.......k...
...kk......kk...
...kk.....kbk...
...kk....kbbk...
...kk...kbbbk...
...kk..kbbbbk...
...kk...kbbbk...
...kk....kbbk...
...kk.....kbk...
...kk......kk...
...kk.......k...
................
................
"""

PREVIOUS = """
................
................
.........k......
........kk......
.......kbk......
......kbbk......
.....kbbbk......
....kbbbbk......
.....kbbbk......
......kbbk......
.......kbk......
........kk......
.........k......
................
................
"""

QUESTION = """
................
.....kkkkkk.....
....kbbbbbbk....
...kbbkkkkbbk...
...kbbk..kbbk...
....kk...kbbk...
........kbbk....
.......kbbk.....
......kbbk......
......kbbk......
.......kk.......
................
.......kk.......
......kbbk......
.......kk.......
"""

HELP_ARROW = """
k...............
kk.......kkkk...
kwk.....kbbbbk..
kwwk...kbk..kbk.
kwwwk...k...kbk.
kwwwwk.....kbk..
kwwwwwk...kbk...
kwwwwwwk..kbk...
kwwwwkkkk..k....
kwkwwk....kbk...
kk.kwwk....k....
k..kwwk.........
....kwwk........
....kwwk........
.....kk.........
"""


def grid(text, width, height):
    rows = [row for row in text.strip("\n").split("\n")]
    assert len(rows) == height, (len(rows), rows)
    for row in rows:
        assert len(row) == width, row
        assert all(ch == "." or ch in PALETTE for ch in row), row
    return rows


def mirrored(rows):
    return [row[::-1] for row in rows]


def toolbar_images():
    first, previous = grid(FIRST, 16, 15), grid(PREVIOUS, 16, 15)
    return [grid(SCISSORS, 16, 15), grid(COPY, 16, 15), grid(PASTE, 16, 15),
            grid(PRINTER, 16, 15), first, previous, mirrored(previous), mirrored(first),
            grid(QUESTION, 16, 15), grid(HELP_ARROW, 16, 15)]


def strip(images):
    height = len(images[0])
    return ["".join(image[y] for image in images) for y in range(height)]


def scale2x(rows):
    """Each pixel becomes four; a corner takes the colour of the two neighbours
    that meet there when they agree and the other two differ (Scale2x)."""
    height, width = len(rows), len(rows[0])

    def at(x, y):
        return rows[min(max(y, 0), height - 1)][min(max(x, 0), width - 1)]

    out = []
    for y in range(height):
        top, bottom = [], []
        for x in range(width):
            p, a, b, c, d = at(x, y), at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            top += [a if c == a and c != d and a != b else p,
                    b if a == b and a != c and b != d else p]
            bottom += [c if d == c and d != b and c != a else p,
                       d if b == d and b != a and d != c else p]
        out += ["".join(top), "".join(bottom)]
    return out


# ---- the icons, drawn on a canvas of colours (None for transparent)

class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]

    def put(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def disc(self, cx, cy, radius, colour):
        for y in range(self.size):
            for x in range(self.size):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius:
                    self.put(x, y, colour)

    def ring(self, cx, cy, radius, colour, width=0.5):
        for y in range(self.size):
            for x in range(self.size):
                if abs(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - radius) <= width / 2:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        for y in range(self.size):
            for x in range(self.size):
                if segment_distance(x + 0.5, y + 0.5, x0, y0, x1, y1) <= width / 2:
                    self.put(x, y, colour)


class SvgCanvas:
    """Takes the same drawing calls as Canvas and keeps them as shapes."""

    def __init__(self, size):
        self.size = size
        self.shapes = []

    def put(self, x, y, colour):
        self.shapes.append(f'<rect x="{x}" y="{y}" width="1" height="1" fill="{hex_colour(colour)}"/>')

    def disc(self, cx, cy, radius, colour):
        self.shapes.append(f'<circle cx="{cx:.3f}" cy="{cy:.3f}" r="{radius:.3f}" '
                           f'fill="{hex_colour(colour)}"/>')

    def ring(self, cx, cy, radius, colour, width=0.5):
        self.shapes.append(f'<circle cx="{cx:.3f}" cy="{cy:.3f}" r="{radius:.3f}" fill="none" '
                           f'stroke="{hex_colour(colour)}" stroke-width="{width:.3f}"/>')

    def line(self, x0, y0, x1, y1, colour, width=1.0):
        self.shapes.append(f'<line x1="{x0:.3f}" y1="{y0:.3f}" x2="{x1:.3f}" y2="{y1:.3f}" '
                           f'stroke="{hex_colour(colour)}" stroke-width="{width:.3f}" '
                           f'stroke-linecap="round"/>')


def hex_colour(ch):
    return "#%02X%02X%02X" % PALETTE[ch]


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    if dx == 0 and dy == 0:
        return math.hypot(px - x0, py - y0)
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy))


def draw_record(c, cx, cy, r):
    """A long-playing record: grooves (where there is room), a red label, the hole."""
    c.disc(cx, cy, r, "k")
    if r >= 8:
        for k in (0.86, 0.72, 0.58):
            c.ring(cx, cy, r * k, "d", width=max(0.6, r / 16))
    c.disc(cx, cy, r * 0.36, "R")
    c.disc(cx, cy, max(0.8, r * 0.08), "w")


def draw_quill(c, s):
    """A quill laid across the record: a vane that swells and tapers along the
    shaft, barbs cut into its edge, the nib at the lower left."""
    u = s / 32.0
    x0, y0, x1, y1 = 29 * u, 2 * u, 9 * u, 23 * u  # the vane, tip to foot
    steps = int(60 * u)
    for i in range(steps + 1):
        t = i / steps
        half = 3.2 * u * math.sin(math.pi * min(1.0, t * 1.15)) ** 0.8
        if i % max(1, int(6 * u)) == 0:
            half *= 0.6  # a notch between barbs
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        c.line(x - half * 0.72, y - half * 0.69, x + half * 0.72, y + half * 0.69, "w",
               width=1.1 * u)
    c.line(30 * u, 1 * u, 6 * u, 26 * u, "d", width=1.0 * u)  # the shaft
    c.line(6 * u, 26 * u, 3 * u, 29.5 * u, "y", width=1.6 * u)  # the nib
    c.put(int(3 * u), int(29.5 * u), "k")


def app_icon(size, canvas=Canvas):
    c = canvas(size)
    u = size / 32.0
    draw_record(c, 17 * u, 17 * u, 14.5 * u)
    draw_quill(c, size)
    return c


def document_icon(size):
    """A page with its corner turned down, lines of text and a record."""
    c = Canvas(size)
    u = size / 32.0
    fold = 7 * u
    left, top, right, bottom = 5 * u, 1 * u, 27 * u, 31 * u
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            if not (left <= px <= right and top <= py <= bottom):
                continue
            cut = (px - (right - fold)) + (top + fold - py)  # > fold: beyond the corner
            if cut > fold:
                continue
            edge = min(px - left, right - px, py - top, bottom - py) < u or cut > fold - u
            c.put(x, y, "k" if edge else "w")
    c.line(right - fold, top, right - fold, top + fold, "k", width=u)
    c.line(right - fold, top + fold, right, top + fold, "k", width=u)
    for row in (12, 15, 18):
        c.line(9 * u, row * u, 23 * u, row * u, "d", width=u)
    draw_record(c, 16 * u, 24.5 * u, 5 * u)
    return c


# ---- album covers of the sample collection: flat shapes in a few colours each,
# so that the PNG files stay small.

COVER_SIZE = 480


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def bands(top, bottom, v, steps=8):
    """A sky or a sea in a few flat bands from top to bottom."""
    return mix(top, bottom, math.floor(v * steps) / (steps - 1))


def borderland_songs(u, v):
    """Hills at evening on the Welsh borders: a low sun, three ridges."""
    colour = bands((0xF4, 0xB8, 0x6A), (0xFB, 0xE3, 0xB0), v / 0.62)
    if math.hypot(u - 0.68, v - 0.42) < 0.11:
        colour = (0xFF, 0xF4, 0xD8)
    ridges = [(0.50, 0.05, 7.0, (0x7A, 0x8F, 0x5A)), (0.60, 0.06, 5.0, (0x55, 0x72, 0x3E)),
              (0.72, 0.05, 3.3, (0x35, 0x52, 0x2B))]
    for base, height, waves, green in ridges:
        if v > base + height * math.sin(u * waves + base * 9):
            colour = green
    return colour


def wool_road(u, v):
    """A road winding up to the horizon between fields, sheep beside it."""
    if v < 0.38:
        return bands((0xB9, 0xD9, 0xEE), (0xE8, 0xF2, 0xF7), v / 0.38, 5)
    depth = (v - 0.38) / 0.62  # 0 at the horizon, 1 at the bottom
    colour = (0x8C, 0xB3, 0x5C) if int(depth * 6) % 2 else (0x7C, 0xA5, 0x4E)
    centre = 0.5 + 0.22 * math.sin(depth * 5.5) * depth
    if abs(u - centre) < 0.02 + 0.16 * depth:
        colour = (0xC9, 0xB2, 0x8A)
    for sx, sy in ((0.18, 0.62), (0.26, 0.70), (0.80, 0.58), (0.86, 0.78), (0.12, 0.88)):
        if math.hypot((u - sx) * 1.4, v - sy) < 0.028:
            colour = (0xF6, 0xF3, 0xEA)
    return colour


def blue_lamp(u, v):
    """A club at night: the glow of a blue lamp over three players."""
    d = math.hypot(u - 0.5, v - 0.3)
    colour = (0x10, 0x16, 0x30)
    for radius, glow in ((0.42, (0x1A, 0x2A, 0x5C)), (0.30, (0x24, 0x42, 0x88)),
                         (0.18, (0x3A, 0x68, 0xC0)), (0.07, (0xCF, 0xE4, 0xFF))):
        if d < radius:
            colour = glow
    for x in (0.28, 0.5, 0.72):
        if abs(u - x) < 0.045 and v > 0.55:
            colour = (0x05, 0x07, 0x12)
        if math.hypot(u - x, v - 0.52) < 0.05:
            colour = (0x05, 0x07, 0x12)
    return colour


def night_ferry(u, v):
    """A ferry under the moon, its lights on the water."""
    if v < 0.6:
        colour = bands((0x0B, 0x10, 0x2A), (0x2E, 0x3A, 0x6B), v / 0.6, 6)
        if math.hypot(u - 0.25, v - 0.2) < 0.07:
            colour = (0xF2, 0xEE, 0xD0)
    else:
        colour = (0x12, 0x2A, 0x45) if int((v - 0.6) * 40 + math.sin(u * 18) * 0.8) % 2 else (0x1B, 0x3A, 0x5E)
        if abs(u - 0.25) < 0.05 * (1 - (v - 0.6)) and int(v * 60) % 3 == 0:
            colour = (0xC9, 0xC4, 0xA0)
    if 0.5 < v < 0.6 and 0.42 < u < 0.86:
        colour = (0x08, 0x0A, 0x14)
    if 0.44 < v < 0.5 and 0.52 < u < 0.78:
        colour = (0x08, 0x0A, 0x14)
    if 0.37 < v < 0.44 and 0.62 < u < 0.67:
        colour = (0x08, 0x0A, 0x14)
    if 0.52 < v < 0.55 and 0.46 < u < 0.82 and int(u * 60) % 3 == 0:
        colour = (0xFF, 0xD8, 0x70)
    return colour


COVERS = (("BC0001", borderland_songs), ("BC0002", wool_road), ("BC0005", blue_lamp),
          ("BC0006", night_ferry))


def cover_png(draw, size=COVER_SIZE):
    raw = bytearray()
    for y in range(size):
        raw += b"\0"
        for x in range(size):
            raw += bytes(draw((x + 0.5) / size, (y + 0.5) / size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def sample_covers_sql(pictures):
    lines = ["-- Covers for four albums of the sample collection, drawn by app/art/draw.py",
             "-- (which writes this file). Load it after data/sample.sql; a binary literal",
             "-- X'...' is taken by SQLite and MariaDB."]
    for album, data in pictures:
        lines.append("INSERT INTO AlbumCover (AlbumID, Picture, MediaType, PixelWidth, PixelHeight, "
                     f"PictureHash) VALUES ('{album}', X'{data.hex().upper()}', 'image/png', "
                     f"{COVER_SIZE}, {COVER_SIZE}, '{hashlib.sha256(data).hexdigest()}');")
    return "\n".join(lines) + "\n"


# ---- output

def xpm(name, rows):
    used = sorted({ch for row in rows for ch in row})
    lines = ["/* XPM */", f"static const char* const {name}[] = {{",
             f'    "{len(rows[0])} {len(rows)} {len(used)} 1",']
    for ch in used:
        colour = "None" if ch == "." else "#%02X%02X%02X" % PALETTE[ch]
        lines.append(f'    "{ch} c {colour}",')
    lines += [f'    "{row}",' for row in rows]
    lines[-1] = lines[-1].rstrip(",")
    lines.append("};")
    return "\n".join(lines) + "\n"


def canvas_rows(c):
    return ["".join("." if p is None else p for p in row) for row in c.pixels]


def png(c):
    raw = b""
    for row in c.pixels:
        raw += b"\0" + b"".join(
            bytes((0, 0, 0, 0)) if p is None else bytes(PALETTE[p] + (255,)) for p in row)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", c.size, c.size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg(c):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{c.size}" height="{c.size}" '
            f'viewBox="0 0 {c.size} {c.size}">\n' + "".join(f"  {shape}\n" for shape in c.shapes) +
            "</svg>\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    outputs = {
        "toolbar.xpm": xpm("toolbar_xpm", strip(toolbar_images())),
        "toolbar-2x.xpm": xpm("toolbar_2x_xpm",
                              strip([scale2x(image) for image in toolbar_images()])),
        "quillon.xpm": xpm("quillon_xpm", canvas_rows(app_icon(32))),
        "quillon-2x.xpm": xpm("quillon_2x_xpm", canvas_rows(app_icon(64))),
        "document.xpm": xpm("document_xpm", canvas_rows(document_icon(32))),
        "document-2x.xpm": xpm("document_2x_xpm", canvas_rows(document_icon(64))),
        "quillon.svg": svg(app_icon(32, SvgCanvas)),
    }
    for name, text in outputs.items():
        with open(os.path.join(here, name), "w") as out:
            out.write(text)
    for name, size in (("quillon.png", 48), ("quillon-2x.png", 96)):
        with open(os.path.join(here, name), "wb") as out:
            out.write(png(app_icon(size)))
    os.makedirs(os.path.join(here, "covers"), exist_ok=True)
    pictures = [(album, cover_png(draw)) for album, draw in COVERS]
    for album, data in pictures:
        with open(os.path.join(here, "covers", album + ".png"), "wb") as out:
            out.write(data)
    with open(os.path.join(here, "..", "..", "data", "sample-covers.sql"), "w") as out:
        out.write(sample_covers_sql(pictures))


if __name__ == "__main__":
    main()
