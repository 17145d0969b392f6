"""Small helpers for writing SVG the game's rasteriser can draw.

Only what nanosvg understands: paths and basic shapes, group transforms, presentation attributes,
linear and radial gradients in <defs>. No text, <use>, clip paths, masks, filters or CSS.
"""
import math

OUTLINE = "#1f2233"  # the shared dark outline colour
OW = 5  # outline width at 100 px per world unit


def f(v):
    """Compact number formatting."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def pc(v):
    return f"{f(v * 100)}%"


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append(f'{k.rstrip("_").replace("_", "-")}="{f(v)}"')
    return " ".join(out)


class Doc:
    def __init__(self, w, h, vw=None, vh=None):
        self.w, self.h = w, h
        self.vw, self.vh = vw or w, vh or h
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self, p):
        self.n += 1
        return f"{p}{self.n}"

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; stops = [(offset, colour[, opacity])]. Returns url(...)."""
        gid = self._id("l")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        if not user:  # the rasteriser reads bare fractions as user units: use percentages
            x1, y1, x2, y2 = (pc(v) for v in (x1, y1, x2, y2))
        s = "".join(_stop(st) for st in stops)
        self.defs.append(
            f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{units}>{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("r")
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        if not user:
            cx, cy, r = pc(cx), pc(cy), pc(r)
            if fx is not None:
                fx, fy = pc(fx), pc(fy)
        foc = ""
        if fx is not None:
            foc = f' fx="{f(fx)}" fy="{f(fy)}"'
        s = "".join(_stop(st) for st in stops)
        self.defs.append(
            f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{foc}{units}>{s}</radialGradient>')
        return f"url(#{gid})"

    def add(self, s):
        self.body.append(s)
        return self

    def raw(self, s):
        return self.add(s)

    def g(self, transform=None, **kw):
        """Open a group; close with end()."""
        return self.add(f'<g {attrs(transform=transform, **kw)}>')

    def end(self):
        return self.add("</g>")

    def path(self, d, **kw):
        return self.add(f'<path d="{d}" {attrs(**kw)}/>')

    def circle(self, cx, cy, r, **kw):
        return self.add(f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>')

    def ellipse(self, cx, cy, rx, ry, **kw):
        return self.add(f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>')

    def rect(self, x, y, w, h, rx=None, **kw):
        return self.add(f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, **kw)}/>')

    def line(self, x1, y1, x2, y2, **kw):
        return self.add(f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>')

    def poly(self, pts, closed=True, **kw):
        p = " ".join(f"{f(x)},{f(y)}" for x, y in pts)
        tag = "polygon" if closed else "polyline"
        return self.add(f'<{tag} points="{p}" {attrs(**kw)}/>')

    def svg(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.w}" height="{self.h}" '
                f'viewBox="0 0 {f(self.vw)} {f(self.vh)}">{defs}' + "\n".join(self.body) + "</svg>\n")


def _stop(st):
    off, col = st[0], st[1]
    op = st[2] if len(st) > 2 else None
    o = f' stop-opacity="{f(op)}"' if op is not None else ""
    return f'<stop offset="{f(off)}" stop-color="{col}"{o}/>'


# ---- colour helpers ----

def hex2rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb2hex(r, g, b):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in (r, g, b))


def mix(a, b, t):
    ra, rb = hex2rgb(a), hex2rgb(b)
    return rgb2hex(*[x + (y - x) * t for x, y in zip(ra, rb)])


def lighter(c, t=0.3):
    return mix(c, "#ffffff", t)


def darker(c, t=0.3):
    return mix(c, "#000000", t)


# ---- shape helpers ----

def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def burst_pts(cx, cy, r1, r2, n, rot=0, jitter=None):
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        if jitter and i % 2 == 0:
            r *= jitter[(i // 2) % len(jitter)]
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def reg_poly(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360 / n)), cy + r * math.sin(math.radians(rot + i * 360 / n)))
            for i in range(n)]


def pts_d(pts, closed=True):
    d = "M" + " L".join(f"{f(x)} {f(y)}" for x, y in pts)
    return d + (" Z" if closed else "")


def rounded_rect_d(x, y, w, h, r):
    return (f"M{f(x + r)} {f(y)} H{f(x + w - r)} A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)} V{f(y + h - r)} "
            f"A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)} H{f(x + r)} A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)} "
            f"V{f(y + r)} A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)} Z")


def arc_d(cx, cy, r, a0, a1):
    """Open arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{f(x0)} {f(y0)} A{f(r)} {f(r)} 0 {large} 1 {f(x1)} {f(y1)}"


# ---- bold letters as stroked centre lines (height 100 box) ----

GLYPHS = {
    "A": (80, "M14 86 L40 14 L66 86 M26 60 L54 60"),
    "C": (76, "M62 26 C56 18 48 14 40 14 C24 14 14 30 14 50 C14 70 24 86 40 86 C48 86 56 82 62 74"),
    "D": (80, "M14 14 L14 86 L34 86 C56 86 66 70 66 50 C66 30 56 14 34 14 Z"),
    "E": (72, "M58 14 L14 14 L14 86 L58 86 M14 50 L48 50"),
    "G": (80, "M64 28 C58 18 48 14 40 14 C24 14 14 30 14 50 C14 70 24 86 40 86 C54 86 64 78 64 62 L64 54 L44 54"),
    "H": (76, "M14 14 L14 86 M62 14 L62 86 M14 50 L62 50"),
    "I": (28, "M14 14 L14 86"),
    "K": (74, "M14 14 L14 86 M60 14 L14 58 M30 44 L62 86"),
    "L": (68, "M14 14 L14 86 L56 86"),
    "M": (92, "M14 86 L14 14 L46 62 L78 14 L78 86"),
    "N": (76, "M14 86 L14 14 L62 86 L62 14"),
    "O": (80, "M40 14 C24 14 14 30 14 50 C14 70 24 86 40 86 C56 86 66 70 66 50 C66 30 56 14 40 14 Z"),
    "P": (74, "M14 86 L14 14 L38 14 C54 14 62 22 62 34 C62 46 54 54 38 54 L14 54"),
    "R": (76, "M14 86 L14 14 L38 14 C54 14 62 22 62 34 C62 46 54 54 38 54 L14 54 M38 54 L62 86"),
    "S": (74, "M60 25 C54 17 46 14 37 14 C23 14 15 22 15 32 C15 45 29 48 38 50 C49 52 61 56 61 68 "
              "C61 80 51 86 37 86 C27 86 19 82 13 74"),
    "T": (76, "M10 14 L66 14 M38 14 L38 86"),
    "U": (76, "M14 14 L14 60 C14 78 24 86 38 86 C52 86 62 78 62 60 L62 14"),
    "W": (96, "M12 14 L28 86 L48 36 L68 86 L84 14"),
    "!": (30, "M15 14 L15 58 M15 85 L15 86"),
}


def word(doc, text, x, y, height, fill, outline=OUTLINE, stroke=26, out=8, tilt=0.0, spacing=2,
         shadow=True, highlight=True, centre=True):
    """Draws text as bold stroked letters; (x, y) is the top-left (or top-centre when centre)."""
    k = height / 100.0
    widths = [GLYPHS[c][0] for c in text]
    total = (sum(widths) + spacing * (len(text) - 1)) * k
    if centre:
        x -= total / 2
    cx = x
    for i, c in enumerate(text):
        w, d = GLYPHS[c]
        rot = tilt * (1 if i % 2 == 0 else -1)
        tr = f"translate({f(cx)} {f(y)}) scale({f(k)}) rotate({f(rot)} {f(w / 2)} 50)"
        doc.g(tr)
        common = dict(fill="none", stroke_linecap="round", stroke_linejoin="round")
        if shadow:
            doc.path(d, stroke="#000000", stroke_opacity=0.3, stroke_width=stroke + 2 * out,
                     transform="translate(0 7)", **common)
        doc.path(d, stroke=outline, stroke_width=stroke + 2 * out, **common)
        doc.path(d, stroke=fill, stroke_width=stroke, **common)
        if highlight:
            doc.path(d, stroke="#ffffff", stroke_opacity=0.35, stroke_width=stroke * 0.28,
                     transform="translate(-3 -5)", **common)
        doc.end()
        cx += (w + spacing) * k
    return total


def clip_convex(subject, clip):
    """Sutherland-Hodgman: the part of polygon `subject` inside the convex polygon `clip`
    (both lists of points, clip counter-clockwise or clockwise alike). Stands in for clip paths."""
    def side(a, b, p):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0])

    orient = 1 if sum(side(clip[0], clip[1], p) for p in clip[2:]) > 0 else -1
    out = list(subject)
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        if not inp:
            break
        for j in range(len(inp)):
            p, q = inp[j], inp[(j + 1) % len(inp)]
            sp, sq = side(a, b, p) * orient, side(a, b, q) * orient
            if sp >= 0:
                out.append(p)
            if (sp >= 0) != (sq >= 0):
                t = sp / (sp - sq)
                out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return out


def circle_poly(cx, cy, r, n=72):
    return [(cx + r * math.cos(2 * math.pi * i / n), cy + r * math.sin(2 * math.pi * i / n)) for i in range(n)]
