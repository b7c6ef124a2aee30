#!/usr/bin/env python3
"""Draws the level curve of docs/levels.md from `korvel-sim race --json` outputs.

    plot_progress.py --expert E.json --casual C.json \
        --expert-progress EP.json --casual-progress CP.json --out docs/levels-progress.svg

Three panels over the levels: win rates (with and without --progress, against the targets),
the median coins on arriving at a level, and the upgrade levels bought by then."""
import argparse
import json
import sys

WIDTH, LEFT, RIGHT = 1000, 70, 170
PANEL_H, GAP, TOP = 230, 50, 40
COLOURS = {"expert": "#1f77b4", "casual": "#d62728"}


def load(path):
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)
    if not isinstance(rows, list) or not all(isinstance(r, dict) and "level" in r for r in rows):
        sys.exit(f"plot_progress: {path} is not the JSON of korvel-sim race")
    return {r["level"]: r for r in rows}


def polyline(points, colour, dashed=False):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    dash = ' stroke-dasharray="6,4"' if dashed else ""
    return f'<polyline fill="none" stroke="{colour}" stroke-width="2"{dash} points="{pts}"/>'


def panel(out, index, title, levels, y_max, y_ticks, y_label, series, bands=()):
    top = TOP + index * (PANEL_H + GAP)
    plot_w = WIDTH - LEFT - RIGHT
    lo, hi = min(levels), max(levels)
    span = max(hi - lo, 1)

    def X(level):
        return LEFT + plot_w * (level - lo) / span

    def Y(v):
        return top + PANEL_H - PANEL_H * min(max(v, 0.0), y_max) / y_max

    out.append(f'<text x="{LEFT}" y="{top - 10}" font-size="15" font-weight="bold">{title}</text>')
    for a, b, colour, first in bands:
        x0 = X(max(first, lo))
        out.append(f'<rect x="{x0:.1f}" y="{Y(b):.1f}" width="{LEFT + plot_w - x0:.1f}" height="{Y(a) - Y(b):.1f}" '
                   f'fill="{colour}" opacity="0.12"/>')
    for t in y_ticks:
        out.append(f'<line x1="{LEFT}" x2="{LEFT + plot_w}" y1="{Y(t):.1f}" y2="{Y(t):.1f}" stroke="#ddd"/>')
        out.append(f'<text x="{LEFT - 6}" y="{Y(t) + 4:.1f}" font-size="11" text-anchor="end">{t:g}</text>')
    for level in levels:
        if level == lo or level % 5 == 0:
            out.append(f'<text x="{X(level):.1f}" y="{top + PANEL_H + 15}" font-size="11" '
                       f'text-anchor="middle">{level}</text>')
    out.append(f'<rect x="{LEFT}" y="{top}" width="{plot_w}" height="{PANEL_H}" fill="none" stroke="#888"/>')
    out.append(f'<text x="18" y="{top + PANEL_H / 2}" font-size="12" text-anchor="middle" '
               f'transform="rotate(-90 18 {top + PANEL_H / 2})">{y_label}</text>')
    for i, (name, colour, dashed, values) in enumerate(series):
        pts = [(X(l), Y(v)) for l, v in values if v is not None]
        if pts:
            out.append(polyline(pts, colour, dashed))
        ly = top + 15 + 18 * i
        lx = LEFT + plot_w + 12
        dash = ' stroke-dasharray="6,4"' if dashed else ""
        out.append(f'<line x1="{lx}" x2="{lx + 24}" y1="{ly}" y2="{ly}" stroke="{colour}" stroke-width="2"{dash}/>')
        out.append(f'<text x="{lx + 30}" y="{ly + 4}" font-size="11">{name}</text>')


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("expert", "casual", "expert-progress", "casual-progress"):
        ap.add_argument(f"--{name}", required=True, help=f"korvel-sim race --json output ({name})")
    ap.add_argument("--out", required=True, help="SVG file to write")
    args = ap.parse_args()
    plain = {"expert": load(args.expert), "casual": load(args.casual)}
    career = {"expert": load(args.expert_progress), "casual": load(args.casual_progress)}
    for who, rows in career.items():
        if not all("progress" in r for r in rows.values()):
            sys.exit(f"plot_progress: the {who} progress file has no career figures (run it with --progress)")
    levels = sorted(set(plain["expert"]) | set(plain["casual"]) | set(career["expert"]) | set(career["casual"]))

    def values(rows, pick):
        return [(l, pick(rows[l])) for l in levels if l in rows]

    out = []
    win = []
    for who in ("expert", "casual"):
        win.append((f"{who}, no upgrades", COLOURS[who], True, values(plain[who], lambda r: 100 * r["winRate"])))
        win.append((f"{who}, career", COLOURS[who], False, values(career[who], lambda r: 100 * r["winRate"])))
    panel(out, 0, "Win rate by level (bands: expert at least 95 %, casual 30 to 80 % from level 6)", levels, 100,
          [0, 20, 40, 60, 80, 100], "wins %", win,
          bands=[(95, 100, COLOURS["expert"], 1), (30, 80, COLOURS["casual"], 6)])
    coin_max = max([r["progress"]["medianCoins"] or 0 for rows in career.values() for r in rows.values()] + [1])
    step = 100 if coin_max <= 600 else 200 if coin_max <= 1200 else 500
    coin_top = step * (int(coin_max // step) + 1)
    panel(out, 1, "Coins on arriving at a level (median of the careers)", levels, coin_top,
          list(range(0, coin_top + 1, step)), "coins",
          [(f"{who} career", COLOURS[who], False, values(career[who], lambda r: r["progress"]["medianCoins"]))
           for who in ("expert", "casual")])
    step_max = max([r["progress"]["upgradeSteps"] or 0 for rows in career.values() for r in rows.values()] + [1])
    steps_top = 5 * (int(step_max // 5) + 1)
    bonus = [(f"{who}: steps bought", COLOURS[who], False, values(career[who], lambda r: r["progress"]["upgradeSteps"]))
             for who in ("expert", "casual")]
    bonus += [(f"{who}: bonus, %", COLOURS[who], True,
               values(career[who], lambda r: 100 * (r["progress"]["shapeBonus"] or 0))) for who in ("expert", "casual")]
    panel(out, 2, "Upgrades on arriving: steps bought over all shapes, and the mean bonus (%) of the level's shapes",
          levels, steps_top, list(range(0, steps_top + 1, 5)), "steps / %", bonus)
    height = TOP + 3 * (PANEL_H + GAP)
    svg = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{height}" '
           f'viewBox="0 0 {WIDTH} {height}" font-family="sans-serif">',
           f'<rect width="{WIDTH}" height="{height}" fill="white"/>'] + out + ["</svg>"]
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(svg) + "\n")


if __name__ == "__main__":
    main()
