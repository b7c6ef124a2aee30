#!/usr/bin/env python3
"""The game's icon, drawn with the UI art's rasteriser: a road running to the horizon
under an evening sky and a racer that is half car, half boat on it, which is the game in
one picture. Writes assets/Icons/korvel.png (256 x 256); --check lists a stale one."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "uigen"))
sys.path.insert(0, os.path.join(HERE, ".."))
import generated_files  # noqa: E402
from raster import Canvas, box, circle, clamp, hexcolor, png_bytes, polygon, star, union  # noqa: E402

SIZE = 256
OUT = os.path.join(HERE, "..", "..", "assets", "Icons", "korvel.png")


def icon():
    c = Canvas(SIZE, SIZE)
    s = SIZE / 256.0
    frame = box(128 * s, 128 * s, 120 * s, 120 * s, 44 * s)
    # Sky: deep blue at the top to warm orange at the horizon.
    top, low = hexcolor("#2b4fd8"), hexcolor("#ff9a3c")
    horizon = 132 * s
    for band in range(12):
        t = band / 11.0
        col = tuple(top[i] * (1 - t) + low[i] * t for i in range(3)) + (1.0,)
        y0 = 8 * s + band * (horizon - 8 * s) / 12.0
        c.fill(lambda x, y, y0=y0: max(frame(x, y), y0 - y), col)
    # Ground: green fields.
    c.fill(lambda x, y: max(frame(x, y), horizon - y), hexcolor("#3fae4a"),
           shade=lambda x, y: 0.75 + 0.25 * clamp((y - horizon) / (120 * s)))
    # Sun on the horizon.
    c.fill(lambda x, y: max(circle(170 * s, horizon, 26 * s)(x, y), y - horizon), hexcolor("#ffe066"))
    # The road, narrowing to the horizon, with a kerb and lane marks.
    road = polygon([(40 * s, 248 * s), (216 * s, 248 * s), (136 * s, horizon), (120 * s, horizon)])
    c.fill(lambda x, y: max(frame(x, y), road(x, y)), hexcolor("#50545e"), outline=hexcolor("#f4f4f4"), width=3 * s)
    for i, (y0, y1) in enumerate(((140, 150), (160, 176), (190, 214), (228, 256))):
        w0, w1 = 1.2 + i * 0.9, 1.8 + i * 1.2
        mark = polygon([(128 * s - w0 * s, y0 * s), (128 * s + w0 * s, y0 * s),
                        (128 * s + w1 * s, y1 * s), (128 * s - w1 * s, y1 * s)])
        c.fill(lambda x, y, m=mark: max(frame(x, y), m(x, y)), hexcolor("#ffd23f"))
    # The racer: a red body with a cabin, two wheels and a boat's prow, seen from behind-left.
    body = union(box(120 * s, 196 * s, 52 * s, 18 * s, 10 * s),
                 polygon([(166 * s, 180 * s), (198 * s, 190 * s), (166 * s, 212 * s)]))
    cabin = box(112 * s, 170 * s, 28 * s, 14 * s, 9 * s)
    window = box(114 * s, 170 * s, 20 * s, 8 * s, 5 * s)
    c.fill(box(124 * s, 224 * s, 64 * s, 7 * s, 7 * s), (0, 0, 0, 0.35))  # its shadow
    c.fill(cabin, hexcolor("#d62839"), outline=hexcolor("#1c1c28"), width=3 * s)
    c.fill(window, hexcolor("#9be7ff"))
    c.fill(body, hexcolor("#ef3b4f"), outline=hexcolor("#1c1c28"), width=3 * s,
           shade=lambda x, y: 1.1 - 0.3 * clamp((y - 180 * s) / (36 * s)))
    c.fill(box(120 * s, 194 * s, 40 * s, 3 * s, 2 * s), hexcolor("#ffffff", 0.8))
    for wx in (88, 150):
        c.fill(circle(wx * s, 214 * s, 13 * s), hexcolor("#1c1c28"))
        c.fill(circle(wx * s, 214 * s, 5 * s), hexcolor("#c9ccd6"))
    # A spark of speed.
    c.fill(star(58 * s, 60 * s, 20 * s, 8 * s), hexcolor("#fff3b0"), outline=hexcolor("#ff9a3c"), width=2 * s)
    for i, y in enumerate((176, 192, 208)):
        c.fill(box((40 - i * 4) * s, y * s, (14 + i * 3) * s, 2.5 * s, 2.5 * s), hexcolor("#ffffff", 0.85))
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            r, g, b, a = c.px[y * SIZE + x]
            row += [round(r * 255), round(g * 255), round(b * 255), round(a * 255)]
        rows.append(row)
    return png_bytes(SIZE, SIZE, rows)


def main():
    check = generated_files.check_requested(__doc__)
    return generated_files.sync("tools/icongen/gen_icon.py", {OUT: icon()}, check)


if __name__ == "__main__":
    sys.exit(main())
