"""A tiny signed-distance rasteriser for the UI art: shapes are distance functions in
pixels, coverage is taken from the distance (one pixel of anti-aliasing), layers are
composited front to back in order. Pure Python, so sprites stay small."""
import math
import struct
import zlib


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = clamp((px * vx + py * vy) / (vx * vx + vy * vy + 1e-9))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(pts):
    n = len(pts)

    def d(x, y):
        best = 1e9
        inside = False
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy, px, py = bx - ax, by - ay, x - ax, y - ay
            t = clamp((px * vx + py * vy) / (vx * vx + vy * vy + 1e-9))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def star(cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def ring(cx, cy, r, w):
    c = circle(cx, cy, r)
    return lambda x, y: abs(c(x, y)) - w


def hexcolor(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, sdf, color, outline=None, width=0.0, shade=None):
        """Draws sdf in color; with an outline of `width` px around it. `shade(x, y)`
        returns a 0..1 multiplier for a soft top-lit gradient."""
        cr, cg, cb, ca = color
        for y in range(self.h):
            for x in range(self.w):
                d = sdf(x + 0.5, y + 0.5)
                if d > width + 1:
                    continue
                if outline is not None:
                    a = clamp(0.5 - (d - width)) * outline[3]
                    if a > 0:
                        self._over(x, y, outline[0], outline[1], outline[2], a)
                a = clamp(0.5 - d) * ca
                if a > 0:
                    k = shade(x + 0.5, y + 0.5) if shade else 1.0
                    self._over(x, y, clamp(cr * k), clamp(cg * k), clamp(cb * k), a)

    def _over(self, x, y, r, g, b, a):
        p = self.px[y * self.w + x]
        oa = a + p[3] * (1 - a)
        if oa <= 0:
            return
        for i, c in enumerate((r, g, b)):
            p[i] = (c * a + p[i] * p[3] * (1 - a)) / oa
        p[3] = oa


def png_bytes(w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    return png + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def pack(sprites, width=1024, pad=2):
    """Shelf-packs {name: Canvas} into one atlas; returns (height, rows, rects)."""
    order = sorted(sprites.items(), key=lambda kv: -kv[1].h)
    x = y = shelf = 0
    rects = {}
    for name, c in order:
        if x + c.w + pad > width:
            x, y, shelf = 0, y + shelf + pad, 0
        rects[name] = (x + pad, y + pad, c.w, c.h)
        x += c.w + pad
        shelf = max(shelf, c.h)
    # Only as tall as the sprites need (rows of four): the texture is the UI's largest piece
    # of memory, and GL 3.3 and GLES 3 take any size.
    height = (y + shelf + 2 * pad + 3) // 4 * 4
    buf = [bytearray(width * 4) for _ in range(height)]
    for name, (rx, ry, w, h) in rects.items():
        c = sprites[name]
        for yy in range(h):
            row = buf[ry + yy]
            for xx in range(w):
                r, g, b, a = c.px[yy * w + xx]
                o = (rx + xx) * 4
                # Premultiplied edges bleed less when the atlas is filtered.
                row[o:o + 4] = bytes((int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(a * 255 + 0.5)))
    return height, buf, rects


def read_png(path):
    """An 8-bit RGBA PNG (as the snapshot tool writes) as a Canvas."""
    data = open(path, "rb").read()
    i, idat, w, h = 8, b"", 0, 0
    while i < len(data):
        n = struct.unpack(">I", data[i:i + 4])[0]
        tag, body = data[i + 4:i + 8], data[i + 8:i + 8 + n]
        i += 12 + n
        if tag == b"IHDR":
            w, h = struct.unpack(">II", body[:8])
            if body[8] != 8 or body[9] != 6:
                raise ValueError(f"{path}: not 8-bit RGBA")
        elif tag == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = w * 4
    prev = bytearray(stride)
    c = Canvas(w, h)
    p = 0
    for y in range(h):
        f = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for x in range(stride):
            a = line[x - 4] if x >= 4 else 0
            b = prev[x]
            cc = prev[x - 4] if x >= 4 else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - cc), abs(a - cc), abs(a + b - 2 * cc)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else cc)) & 255
        for x in range(w):
            r, g, bb, al = line[x * 4:x * 4 + 4]
            c.px[y * w + x] = [r / 255, g / 255, bb / 255, al / 255]
        prev = line
    return c


def draw_scaled(dst, src, ox, oy, size):
    """Composites src over dst, box-filtered into a size x size square at (ox, oy)."""
    k = src.w / size
    for y in range(size):
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            n = 0
            for sy in range(int(y * k), max(int(y * k) + 1, int((y + 1) * k))):
                for sx in range(int(x * k), max(int(x * k) + 1, int((x + 1) * k))):
                    r, g, b, a = src.px[sy * src.w + sx]
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
                    n += 1
            a = acc[3] / n
            if a <= 0:
                continue
            dx, dy = ox + x, oy + y
            if 0 <= dx < dst.w and 0 <= dy < dst.h:
                dst._over(dx, dy, acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a)


def crop_square(src, pad=4, threshold=0.04):
    """The smallest square around what is drawn (alpha above threshold), plus pad."""
    xs = [i % src.w for i, p in enumerate(src.px) if p[3] > threshold]
    ys = [i // src.w for i, p in enumerate(src.px) if p[3] > threshold]
    if not xs:
        return src
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    side = max(x1 - x0, y1 - y0) + 1 + 2 * pad
    cx, cy = (x0 + x1) // 2, (y0 + y1) // 2
    out = Canvas(side, side)
    for y in range(side):
        sy = cy - side // 2 + y
        if not 0 <= sy < src.h:
            continue
        for x in range(side):
            sx = cx - side // 2 + x
            if 0 <= sx < src.w:
                out.px[y * side + x] = list(src.px[sy * src.w + sx])
    return out
