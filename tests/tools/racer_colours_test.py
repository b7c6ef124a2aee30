"""The four racers' colours stay apart for the common colour-vision deficiencies: the markers
of the race screen as the atlas holds them, and the racers' paint, under Machado et al.'s (2009)
full-severity simulations of protanopia, deuteranopia and tritanopia (applied in linear RGB),
each pair at least MIN_DISTANCE apart in CIEDE2000."""
import itertools
import json
import math
import os
import sys
from collections import Counter

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "uigen"))
from raster import read_png  # noqa: E402

MIN_DISTANCE = 15.0
RACERS = ["self", "other1", "other2", "other3"]
PAINT = ["Vermilion", "Blue", "Sky", "Yellow"]

SIMULATIONS = {
    "normal vision": [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}


def to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(max(c, 0.0), 1.0)
    return 12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


def simulate(rgb, m):
    lin = [to_linear(c) for c in rgb]
    return [to_srgb(sum(m[i][j] * lin[j] for j in range(3))) for i in range(3)]


def lab(rgb):
    r, g, b = (to_linear(c) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116  # noqa: E731
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


def ciede2000(p, q):
    (l1, a1, b1), (l2, a2, b2) = p, q
    cbar = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(cbar ** 7 / (cbar ** 7 + 25 ** 7)))
    a1, a2 = a1 * (1 + g), a2 * (1 + g)
    c1, c2 = math.hypot(a1, b1), math.hypot(a2, b2)
    h1, h2 = math.degrees(math.atan2(b1, a1)) % 360, math.degrees(math.atan2(b2, a2)) % 360
    dh = 0.0 if c1 * c2 == 0 else (h2 - h1 + 180) % 360 - 180
    dl, dc = l2 - l1, c2 - c1
    dhh = 2 * math.sqrt(c1 * c2) * math.sin(math.radians(dh / 2))
    lbar, cbar = (l1 + l2) / 2, (c1 + c2) / 2
    hbar = h1 + h2
    if c1 * c2 != 0:
        hbar = (h1 + h2) / 2 + (180 if abs(h1 - h2) > 180 else 0)
    t = (1 - 0.17 * math.cos(math.radians(hbar - 30)) + 0.24 * math.cos(math.radians(2 * hbar))
         + 0.32 * math.cos(math.radians(3 * hbar + 6)) - 0.20 * math.cos(math.radians(4 * hbar - 63)))
    rt = -math.sin(math.radians(60 * math.exp(-((hbar - 275) / 25) ** 2))) * 2 * math.sqrt(cbar ** 7 / (cbar ** 7 + 25 ** 7))
    sl = 1 + 0.015 * (lbar - 50) ** 2 / math.sqrt(20 + (lbar - 50) ** 2)
    sc, sh = 1 + 0.045 * cbar, 1 + 0.015 * cbar * t
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dhh / sh) ** 2 + rt * (dc / sc) * (dhh / sh))


def marker_colours():
    """The fill of each marker: the commonest opaque colour of its sprite in the atlas."""
    package = json.load(open(os.path.join(REPO, "assets", "UI", "Lobby.json")))
    atlas = read_png(os.path.join(REPO, "assets", "UI", "Lobby_atlas0.png"))
    out = {}
    for racer in RACERS:
        x, y, w, h = package["sprites"]["marker_" + racer]["rect"]
        pixels = Counter()
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                r, g, b, a = atlas.px[yy * atlas.w + xx]
                if a > 0.99:
                    pixels[(round(r, 3), round(g, 3), round(b, 3))] += 1
        out[racer] = list(pixels.most_common(1)[0][0])
    return out


def paint_colours():
    out = {}
    for name in PAINT:
        with open(os.path.join(REPO, "assets", "Material", "vehicle", f"Classic_Body_{name}.json")) as f:
            out[name] = json.load(f)["properties"]["_Color"][:3]
    return out


def closest_pair(colours):
    """(distance, simulation, a, b) of the closest pair under any simulation."""
    return min((ciede2000(lab(simulate(colours[a], m)), lab(simulate(colours[b], m))), sim, a, b)
               for sim, m in SIMULATIONS.items() for a, b in itertools.combinations(colours, 2))


def main():
    failures = 0
    # The old markers (blue, red, yellow, purple) fail: red and purple meet under protanopia.
    old = {"blue": [0.184, 0.502, 0.929], "red": [0.922, 0.341, 0.341], "yellow": [0.949, 0.788, 0.298],
           "purple": [0.608, 0.318, 0.878]}
    assert closest_pair(old)[0] < MIN_DISTANCE, "the test no longer tells a bad set apart"
    for what, colours in (("race-screen markers", marker_colours()), ("racer paint", paint_colours())):
        d, sim, a, b = closest_pair(colours)
        ok = d >= MIN_DISTANCE
        failures += not ok
        print(f"{'ok' if ok else 'FAIL'}: {what}: closest pair {a} and {b} under {sim}, CIEDE2000 {d:.1f} "
              f"(at least {MIN_DISTANCE})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
