"""The sprites of the two packages: coin, stars, finger, reward pointer and dial, progress
bar and racer markers, and one badge per shape and skin."""
import math
import os

from raster import Canvas, box, circle, crop_square, draw_scaled, hexcolor, polygon, read_png, ring, segment, star, subtract, union

# Pictures of the vehicles rendered from their own templates (korvel-shape-snapshots).
SNAPSHOTS = os.path.join(os.path.dirname(__file__), "snapshots")


def snapshot(name):
    path = os.path.join(SNAPSHOTS, name + ".png")
    return read_png(path) if os.path.exists(path) else None

WHITE = hexcolor("#ffffff")
INK = hexcolor("#2b2d42")
GOLD = hexcolor("#ffc83d")
GOLD_DARK = hexcolor("#e08e0b")

# The racers' colours, as their paint in tools/assetgen/palette.py: the player vermilion, the
# opponents blue, sky blue and yellow. Chosen to stay apart under protanopia, deuteranopia and
# tritanopia (tests/tools/racer_colours_test.py), and each marker carries a symbol as well.
RACER_COLOURS = {"self": "#d55e00", "other1": "#1c6db6", "other2": "#48b8ff", "other3": "#f0e442"}
RACER_SYMBOLS = {"self": "star", "other1": "triangle", "other2": "square", "other3": "diamond"}

# Badge colour per shape; skins get a ribbon of their own colour.
SHAPES = {
    "boat": "#2d9cdb", "car": "#eb5757", "plane": "#56ccf2", "player": "#27ae60", "bike": "#f2994a",
    "wing": "#bb6bd9", "zuandiji": "#8d6e63", "snowmobile": "#6fcfe0", "canoe": "#219653",
    "sandcar": "#e2b04a", "motocycle": "#333d51", "train": "#5b6b8c", "weeder": "#6fbf3b",
}
SKIN_COLOURS = {1: "#ffd54f", 2: "#ff7eb6"}


def lit(h):
    return lambda x, y: 1.12 - 0.24 * (y / h)


def coin(size=96):
    c = Canvas(size, size)
    m = size / 2
    c.fill(circle(m, m, m - 4), GOLD, outline=GOLD_DARK, width=3, shade=lit(size))
    c.fill(ring(m, m, m * 0.62, 2.5), GOLD_DARK)
    c.fill(star(m, m, m * 0.42, m * 0.18), hexcolor("#fff3c4"))
    c.fill(circle(m - m * 0.45, m - m * 0.5, m * 0.12), hexcolor("#ffffff", 0.6))
    return c


def star_sprite(on, size=96):
    c = Canvas(size, size)
    m = size / 2
    fill = GOLD if on else hexcolor("#c9ccd6")
    edge = GOLD_DARK if on else hexcolor("#9aa0b0")
    c.fill(star(m, m + 3, m - 6, m * 0.45), fill, outline=edge, width=3.5, shade=lit(size))
    return c


def finger(w=110, h=140):
    c = Canvas(w, h)
    hand = union(segment(38, 18, 38, 80, 15), box(58, 100, 40, 34, 20),
                 segment(60, 72, 60, 92, 13), segment(80, 76, 80, 96, 12), segment(97, 84, 97, 104, 10))
    c.fill(hand, WHITE, outline=INK, width=4)
    return c


def arrow(w=44, h=180):
    c = Canvas(w, h)
    tri = polygon([(w / 2, 4), (w - 6, h - 30), (6, h - 30)])
    c.fill(tri, hexcolor("#ff4d4d"), outline=WHITE, width=4)
    c.fill(circle(w / 2, h - 22, 16), INK, outline=WHITE, width=4)
    return c


def dial(w=440, h=236):
    """Half a dial, centre at the bottom middle: 5x outside 60 degrees, 3x to 30, 2x within."""
    c = Canvas(w, h)
    cx, cy, r_out, r_in = w / 2, h - 8, w / 2 - 8, w / 2 - 78

    def sector(a0, a1):
        def d(x, y):
            dx, dy = x - cx, cy - y
            r = math.hypot(dx, dy)
            ang = math.degrees(math.atan2(dx, dy))  # 0 up, negative left
            dr = max(r - r_out, r_in - r)
            da = max(a0 - ang, ang - a1) * math.pi / 180 * max(r, 1)
            return max(dr, da, -dy)
        return d
    bands = [(-90, -60, "#eb5757"), (-60, -30, "#f2994a"), (-30, 30, "#27ae60"), (30, 60, "#f2994a"), (60, 90, "#eb5757")]
    for a0, a1, col in bands:
        c.fill(sector(a0 + 0.8, a1 - 0.8), hexcolor(col), outline=WHITE, width=3, shade=lit(h))
    return c


def bar(w=420, h=30, colour="#ffffff", alpha=1.0):
    c = Canvas(w, h)
    c.fill(box(w / 2, h / 2, w / 2 - 2, h / 2 - 2, h / 2 - 2), hexcolor(colour, alpha))
    return c


def symbol(kind, cx, cy, r):
    if kind == "star":
        return star(cx, cy + r * 0.08, r * 1.1, r * 0.48)
    if kind == "triangle":
        return polygon([(cx, cy - r), (cx + r * 0.95, cy + r * 0.7), (cx - r * 0.95, cy + r * 0.7)])
    if kind == "square":
        return box(cx, cy, r * 0.72, r * 0.72, r * 0.12)
    return polygon([(cx, cy - r), (cx + r * 0.85, cy), (cx, cy + r), (cx - r * 0.85, cy)])


def marker(colour, kind, size=44):
    c = Canvas(size, size + 10)
    m = size / 2
    pin = union(circle(m, m, m - 5), polygon([(m - 10, m + 10), (m + 10, m + 10), (m, size + 6)]))
    c.fill(pin, hexcolor(colour), outline=WHITE, width=3.5)
    # Ink on the light colours, white on the dark: the symbol reads on each.
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    c.fill(symbol(kind, m, m, m * 0.5), INK if 0.299 * r + 0.587 * g + 0.114 * b > 150 else WHITE)
    return c


def you_arrow(w=56, h=48):
    """The chevron over the player's racer until the race starts."""
    c = Canvas(w, h)
    c.fill(polygon([(6, 6), (w / 2, h - 6), (w - 6, 6), (w / 2, 18)]), hexcolor("#ffffff"), outline=INK, width=3.5)
    return c


def glyph(name, s):
    """A white pictogram of a shape inside an s x s badge."""
    k = s / 96
    P = lambda pts: polygon([(x * k, y * k) for x, y in pts])  # noqa: E731
    C = lambda x, y, r: circle(x * k, y * k, r * k)  # noqa: E731
    B = lambda x, y, hw, hh, r=0: box(x * k, y * k, hw * k, hh * k, r * k)  # noqa: E731
    S = lambda ax, ay, bx, by, r: segment(ax * k, ay * k, bx * k, by * k, r * k)  # noqa: E731
    holes = None
    if name == "boat":
        f = union(P([(18, 58), (78, 58), (68, 74), (28, 74)]), P([(48, 20), (48, 54), (72, 54)]), S(46, 20, 46, 58, 2.5))
    elif name in ("car", "sandcar"):
        f = union(B(48, 58, 32, 10, 6), P([(28, 50), (36, 36), (62, 36), (70, 50)]))
        holes = union(C(30, 70, 9), C(66, 70, 9))
        f = union(subtract(f, holes), C(30, 70, 6.5), C(66, 70, 6.5))
        holes = None
        if name == "sandcar":
            f = union(f, S(30, 36, 66, 36, 2.5))
    elif name == "plane":
        f = union(S(48, 16, 48, 80, 7), P([(14, 52), (48, 38), (82, 52), (82, 58), (48, 52), (14, 58)]),
                  P([(34, 78), (48, 72), (62, 78), (62, 82), (34, 82)]))
    elif name == "player":
        f = union(C(48, 24, 9), S(48, 36, 48, 58, 7), S(48, 42, 32, 54, 4.5), S(48, 42, 66, 50, 4.5),
                  S(48, 58, 36, 78, 5), S(48, 58, 62, 76, 5))
    elif name in ("bike", "motocycle"):
        f = union(ring(26 * k, 64 * k, 13 * k, 3.5 * k), ring(70 * k, 64 * k, 13 * k, 3.5 * k),
                  S(26, 64, 44, 40, 3.5), S(44, 40, 70, 64, 3.5), S(44, 40, 66, 40, 3.5), S(64, 32, 70, 42, 3.5))
        if name == "motocycle":
            f = union(f, B(46, 46, 14, 7, 5))
    elif name == "wing":
        f = union(P([(10, 46), (48, 30), (86, 46), (48, 40)]), C(48, 56, 7), S(48, 62, 48, 78, 4))
    elif name == "zuandiji":
        f = union(B(36, 52, 18, 16, 4), P([(54, 38), (86, 52), (54, 66)]), S(60, 44, 76, 48, 1.5))
    elif name == "snowmobile":
        f = union(P([(22, 52), (66, 40), (76, 52), (22, 60)]), S(16, 72, 80, 72, 3.5), S(30, 60, 30, 72, 2.5),
                  S(64, 60, 64, 72, 2.5), S(60, 40, 66, 28, 3))
    elif name == "canoe":
        f = union(P([(10, 56), (86, 56), (74, 68), (22, 68)]), S(30, 24, 66, 76, 3), B(34, 30, 6, 10, 3))
    elif name == "train":
        f = union(B(48, 48, 26, 22, 6), B(48, 38, 18, 8, 2))
        f = union(subtract(f, B(48, 38, 16, 6, 1)), C(36, 76, 6), C(60, 76, 6))
    elif name == "weeder":
        f = union(B(44, 50, 22, 12, 5), C(30, 68, 10), C(64, 70, 7), S(62, 40, 78, 26, 3))
        for i in range(4):
            f = union(f, P([(14 + i * 6, 84), (17 + i * 6, 70), (20 + i * 6, 84)]))
    else:
        f = C(48, 48, 20)
    return f


def shape_badge(name, skin=0, size=96):
    c = Canvas(size, size)
    m = size / 2
    c.fill(box(m, m, m - 4, m - 4, 22), hexcolor(SHAPES[name]), outline=WHITE, width=4, shade=lit(size))
    c.fill(box(m, m, m - 10, m - 10, 17), hexcolor("#ffffff", 0.85))
    pic = snapshot(name + (f"_skin{skin}" if skin else ""))
    if pic:
        draw_scaled(c, crop_square(pic), 8, 8, size - 16)
    else:
        c.fill(glyph(name, size), WHITE)
    if skin:
        c.fill(star(size - 20, 20, 15, 7), hexcolor(SKIN_COLOURS[skin]), outline=WHITE, width=3)
    return c


def icon(kind, size=64):
    c = Canvas(size, size)
    m = size / 2
    if kind == "gear":
        teeth = union(*[box(m + math.cos(a) * 20, m + math.sin(a) * 20, 6, 6, 2)
                        for a in [i * math.pi / 4 for i in range(8)]])
        c.fill(subtract(union(circle(m, m, 20), teeth), circle(m, m, 8)), WHITE)
    elif kind == "back":
        c.fill(union(segment(20, m, 44, m, 5), segment(20, m, 34, m - 14, 5), segment(20, m, 34, m + 14, 5)), WHITE)
    elif kind == "close":
        c.fill(union(segment(18, 18, 46, 46, 6), segment(46, 18, 18, 46, 6)), WHITE)
    elif kind == "music":
        c.fill(union(circle(22, 46, 9), circle(46, 40, 9), segment(30, 46, 30, 14, 3.5), segment(54, 40, 54, 10, 3.5),
                     segment(30, 14, 54, 10, 5)), WHITE)
    elif kind == "video":
        c.fill(subtract(box(m, m, 26, 18, 6), polygon([(26, 22), (26, 42), (42, 32)])), WHITE)
    elif kind == "lock":
        c.fill(union(box(m, 40, 16, 13, 4), ring(m, 26, 10, 3.5)), WHITE)
    elif kind == "tap":
        c.fill(ring(m, m, 24, 3), WHITE)
        c.fill(circle(m, m, 12), hexcolor("#ffffff", 0.8))
    return c


def lobby_sprites():
    s = {"coin": coin(), "coin_small": coin(48), "star_on": star_sprite(True), "star_off": star_sprite(False),
         "finger": finger(), "arrow": arrow(), "dial": dial(), "bar_bg": bar(colour="#1d2033", alpha=0.55),
         "bar_fill": bar(colour="#ffffff")}
    for racer, col in RACER_COLOURS.items():
        s["marker_" + racer] = marker(col, RACER_SYMBOLS[racer])
    s["marker_you"] = you_arrow()
    for name in SHAPES:
        s["shape_" + name] = shape_badge(name)
    for skin in (1, 2):
        s[f"shape_car_skin{skin}"] = shape_badge("car", skin)
        s[f"shape_player_skin{skin}"] = shape_badge("player", skin)
    for k in ("gear", "back", "close", "music", "video", "lock", "tap"):
        s["icon_" + k] = icon(k)
    # Full-size pictures for the finish screen's skin progress.
    for name in list(SHAPES) + ["car_skin1", "car_skin2", "player_skin1", "player_skin2"]:
        pic = snapshot(name)
        if pic:
            s["pic_" + name] = pic
    return s


def preload_sprites():
    return {"logo_coin": coin(128), "logo_star": star_sprite(True, 80)}
