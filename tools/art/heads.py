"""The ten characters: big cartoon heads that face left (the game mirrors the left-side one)."""
import math

from svglib import Doc, OUTLINE, darker, lighter, mix

OW = 5

# name, skin, hair colour, accent colour, headgear, expression
CHARACTERS = [
    ("Rocco", "#f4c8a0", "#6b3e1f", "#e63946", "cap", "smile"),
    ("Kofi", "#7a4a2a", "#1c1412", "#ffd23f", "afro", "grin"),
    ("Mika", "#fbd9c0", "#f7c948", "#ff5fa2", "ponytail", "smirk"),
    ("Diego", "#c98b5a", "#2fbf71", "#2fbf71", "mohawk", "fierce"),
    ("Bruno", "#a8683f", "#2b1a12", "#8a5a44", "beard", "grumpy"),
    ("Yuki", "#f6d6b8", "#1e1e2a", "#2f7de1", "bandana", "tongue"),
    ("Tank", "#5e3b25", "#111111", "#ff8c1a", "helmet", "fierce"),
    ("King Leo", "#d9a06b", "#5a3217", "#ffc93c", "crown", "smug"),
    ("Nova", "#8d5a3b", "#2a1733", "#8e44ff", "hood", "cool"),
    ("Sami", "#ffe1cf", "#e8702a", "#18b7a0", "beanie", "wow"),
]

CX, CY, R = 88, 96, 64  # the face circle


def skin_fill(d, skin):
    return d.rad([(0, lighter(skin, 0.22)), (0.6, skin), (1, darker(skin, 0.18))], cx=0.38, cy=0.34, r=0.75)


def union(d, circles, fill, outline=OUTLINE, ow=OW):
    """A blob made of circles with one clean outline: strokes first, fills over them."""
    for (x, y, r) in circles:
        d.circle(x, y, r + ow / 2, fill=outline)
    for (x, y, r) in circles:
        d.circle(x, y, r - ow / 2, fill=fill)


def eye(d, cx, cy, rx, ry, look=(-5, 1), lid=0.0, lid_col=None, pupil=None, lid_angle=0):
    d.ellipse(cx, cy, rx, ry, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
    pr = pupil or min(rx, ry) * 0.55
    px, py = cx + look[0], cy + look[1]
    d.circle(px, py, pr, fill="#1b1d2b")
    d.circle(px - pr * 0.15, py + pr * 0.2, pr * 0.55, fill="#3a3f5c", opacity=0.6)
    d.circle(px + pr * 0.35, py - pr * 0.4, pr * 0.32, fill="#ffffff")
    if lid > 0:
        # Upper lid: the top of the eye ellipse down to a chord.
        yc = cy - ry + lid * 2 * ry
        t = (yc - cy) / ry
        half = rx * math.sqrt(max(0.0, 1 - t * t))
        x0, x1 = cx - half, cx + half
        y0 = yc - lid_angle
        y1 = yc + lid_angle
        d.path(f"M{x0:.1f} {y0:.1f} A{rx} {ry} 0 {1 if lid > 0.5 else 0} 1 {x1:.1f} {y1:.1f} Z",
               fill=lid_col, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")


def brow(d, x0, y0, x1, y1, col, w=7, bend=-3):
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + bend
    d.path(f"M{x0} {y0} Q{mx} {my} {x1} {y1}", fill="none", stroke=col, stroke_width=w, stroke_linecap="round")


def mouth(d, kind, skin):
    dark = "#6d1b2b"
    if kind in ("smile", "smug"):
        d.path("M38 128 Q56 144 78 130", fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
        if kind == "smug":
            d.path("M74 127 L82 132", fill="none", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")
    elif kind == "grin":
        d.path("M34 124 Q58 130 84 120 Q80 150 56 150 Q36 148 34 124 Z", fill=dark, stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round")
        d.path("M38 127 Q58 132 80 124 L79 132 Q58 139 40 134 Z", fill="#ffffff")
        d.ellipse(58, 144, 12, 5, fill="#ff6b81")
    elif kind == "smirk":
        d.path("M40 130 Q58 140 80 124", fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
        d.path("M36 128 Q38 132 42 132", fill="none", stroke=OUTLINE, stroke_width=3, stroke_linecap="round")
    elif kind == "fierce":
        d.path("M36 126 L82 124 Q80 144 58 144 Q38 144 36 126 Z", fill=dark, stroke=OUTLINE, stroke_width=5,
               stroke_linejoin="round")
        d.path("M39 128 L80 126 L79 134 L40 135 Z", fill="#ffffff")
        for x in (50, 60, 70):
            d.line(x, 127, x, 135, stroke="#c9c9d6", stroke_width=1.5)
    elif kind == "grumpy":
        d.path("M42 138 Q58 128 76 136", fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
    elif kind == "tongue":
        d.path("M36 126 Q58 134 82 124 Q78 146 58 146 Q40 146 36 126 Z", fill=dark, stroke=OUTLINE,
               stroke_width=5, stroke_linejoin="round")
        d.path("M48 138 Q58 132 68 138 Q70 152 58 153 Q46 152 48 138 Z", fill="#ff6b81", stroke=OUTLINE,
               stroke_width=3)
        d.line(58, 140, 58, 148, stroke="#d94c66", stroke_width=2, stroke_linecap="round")
    elif kind == "cool":
        d.path("M40 132 Q60 140 80 128", fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
    elif kind == "wow":
        d.ellipse(56, 136, 10, 12, fill=dark, stroke=OUTLINE, stroke_width=5)
        d.ellipse(56, 141, 6, 4, fill="#ff6b81")


def face(d, skin, expr, hair, ear=True, nose=True, cheeks=True, draw_mouth=True):
    if ear:
        d.ellipse(152, 104, 12, 16, fill=skin, stroke=OUTLINE, stroke_width=OW)
        d.path("M150 96 Q158 104 150 112", fill="none", stroke=darker(skin, 0.3), stroke_width=4,
               stroke_linecap="round")
    d.circle(CX, CY, R, fill=skin_fill(d, skin), stroke=OUTLINE, stroke_width=OW)
    # Soft jaw shadow on the back side.
    d.path(f"M148 110 Q140 150 96 158 Q132 140 140 104 Z", fill="#000000", opacity=0.08)
    if cheeks:
        d.ellipse(104, 122, 11, 7, fill="#ff7a8a", opacity=0.35)
    lid_col = darker(skin, 0.08)
    looks = {"wow": (-3, 0), "cool": (-6, 3), "grumpy": (-6, 2)}
    look = looks.get(expr, (-6, 1))
    lid = {"cool": 0.42, "grumpy": 0.3, "smug": 0.28, "fierce": 0.18}.get(expr, 0.0)
    ang = {"fierce": -3, "grumpy": -2}.get(expr, 0)
    big = 1.12 if expr == "wow" else 1.0
    eye(d, 52, 92, 14 * big, 18 * big, look, lid, lid_col, lid_angle=ang)
    eye(d, 92, 90, 17 * big, 21 * big, look, lid, lid_col, lid_angle=ang)
    bc = darker(hair, 0.15) if hair in ("#6b3e1f", "#1c1412", "#2b1a12", "#1e1e2a", "#111111", "#5a3217", "#2a1733") else "#3b2a20"
    if expr in ("fierce", "grumpy"):
        brow(d, 38, 64, 62, 72, bc, 8, 0)
        brow(d, 80, 70, 108, 60, bc, 8, 0)
    elif expr == "smirk":
        brow(d, 40, 68, 62, 66, bc, 7)
        brow(d, 80, 60, 106, 60, bc, 7, -6)
    elif expr == "wow":
        brow(d, 40, 62, 62, 58, bc, 6, -4)
        brow(d, 80, 56, 106, 56, bc, 6, -6)
    else:
        brow(d, 40, 68, 62, 64, bc, 7)
        brow(d, 80, 63, 106, 64, bc, 7)
    if nose:
        d.path("M34 100 Q18 104 22 114 Q26 120 38 116", fill=darker(skin, 0.04), stroke=OUTLINE,
               stroke_width=4.5, stroke_linecap="round", stroke_linejoin="round")
    if draw_mouth:
        mouth(d, expr, skin)


def build(i):
    name, skin, hair, accent, gear, expr = CHARACTERS[i]
    d = Doc(170, 170)
    hl = lighter(hair, 0.25)
    hairfill = d.lin([(0, lighter(hair, 0.2)), (1, darker(hair, 0.15))])
    accfill = d.lin([(0, lighter(accent, 0.3)), (0.55, accent), (1, darker(accent, 0.25))])

    # ---- behind the face ----
    if gear == "ponytail":
        d.path("M128 44 C158 26 172 60 168 96 C166 122 152 134 146 124 C156 104 154 80 130 68 Z", fill=hairfill,
               stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.path("M156 56 C166 76 164 100 156 118", fill="none", stroke=darker(hair, 0.25), stroke_width=3,
               stroke_linecap="round")
    if gear == "mohawk":
        spikes = [(36, 44), (44, 8), (62, 34), (74, 2), (90, 30), (106, 4), (118, 34), (136, 14), (142, 46)]
        d.poly(spikes, fill=hairfill, stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.poly([(52, 40), (58, 20), (66, 38)], fill=hl, opacity=0.6)
        d.poly([(80, 34), (86, 16), (94, 34)], fill=hl, opacity=0.6)
    if gear == "hood":
        d.path("M10 104 C6 40 52 4 96 6 C146 8 168 50 166 104 C164 150 140 168 92 168 C44 168 14 150 10 104 Z",
               fill=accfill, stroke=OUTLINE, stroke_width=OW)
    if gear == "bandana":
        d.path("M146 70 C160 70 168 80 166 92 L154 88 C156 80 152 76 146 78 Z", fill=accfill, stroke=OUTLINE,
               stroke_width=4, stroke_linejoin="round")
        d.path("M146 76 C164 82 166 100 158 110 L150 100 C154 94 152 86 144 84 Z", fill=accfill, stroke=OUTLINE,
               stroke_width=4, stroke_linejoin="round")
    if gear == "beanie":
        # Hair sticking out at the back.
        d.path("M134 70 L162 76 L150 86 L166 96 L148 100 L156 114 L140 108 Z", fill=hairfill, stroke=OUTLINE,
               stroke_width=4, stroke_linejoin="round")
    if gear == "crown":
        union(d, [(140, 82, 16), (128, 64, 16), (146, 104, 12)], hairfill)

    face(d, skin, expr, hair, ear=gear not in ("helmet", "hood"), cheeks=gear != "beard",
         draw_mouth=gear != "beard")

    # ---- on the face ----
    if gear == "cap":
        d.path("M150 96 C158 104 156 116 146 118 Q150 108 144 100 Z", fill=hairfill, stroke=OUTLINE, stroke_width=4)
        d.path("M24 74 C22 34 58 16 92 16 C128 16 156 38 156 80 C124 64 64 60 24 74 Z", fill=accfill,
               stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.path("M92 18 C86 36 84 54 86 66", fill="none", stroke=darker(accent, 0.3), stroke_width=3)
        d.path("M60 24 C50 40 46 56 46 68", fill="none", stroke=darker(accent, 0.3), stroke_width=3)
        d.path("M44 30 C60 22 76 20 88 22", fill="none", stroke="#ffffff", stroke_width=5, opacity=0.45,
               stroke_linecap="round")
        d.path("M44 70 C26 64 8 66 2 78 C12 84 32 82 50 76 Z", fill=darker(accent, 0.1), stroke=OUTLINE,
               stroke_width=OW, stroke_linejoin="round")
        d.circle(92, 17, 6, fill=accent, stroke=OUTLINE, stroke_width=3)
        d.path("M112 30 L124 26 L120 38 L132 40 L118 46", fill="none", stroke="#ffffff", stroke_width=4,
               stroke_linejoin="round", stroke_linecap="round")
    elif gear == "afro":
        circles = [(30, 62, 18), (36, 38, 20), (58, 22, 22), (88, 16, 24), (118, 22, 22), (142, 40, 20),
                   (154, 66, 16), (152, 92, 14), (66, 48, 18), (100, 46, 20), (128, 54, 18), (46, 56, 14)]
        union(d, circles, hair)
        for (x, y, r) in [(66, 40, 9), (104, 36, 10), (134, 58, 8), (44, 48, 7)]:
            d.circle(x, y, r, fill=darker(hair, 0.4), opacity=0.5)
        for (x, y, r) in [(52, 28, 5), (86, 20, 6), (120, 28, 5), (140, 50, 4)]:
            d.circle(x, y, r, fill=hl, opacity=0.45)
        d.rect(38, 48, 100, 9, rx=4, fill=accent, stroke=OUTLINE, stroke_width=3.5, transform="rotate(-3 88 52)")
    elif gear == "ponytail":
        d.path("M26 84 C18 40 52 22 90 24 C128 26 154 50 154 90 C142 70 120 58 96 56 C76 56 62 66 48 60 "
               "C44 72 34 78 26 84 Z", fill=hairfill, stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.path("M36 50 C60 28 110 28 146 56", fill="none", stroke=accent, stroke_width=10, stroke_linecap="round")
        d.path("M36 50 C60 28 110 28 146 56", fill="none", stroke=OUTLINE, stroke_width=2, stroke_linecap="round",
               opacity=0.4, transform="translate(0 5)")
        d.path("M70 34 C90 30 110 32 126 40", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.5,
               stroke_linecap="round")
    elif gear == "mohawk":
        d.path("M40 52 C56 38 74 34 88 34 C108 34 128 40 142 56 C120 48 60 46 40 52 Z", fill=darker(skin, 0.45), opacity=0.35)
        d.circle(150, 120, 4, fill="#ffd23f", stroke=OUTLINE, stroke_width=2.5)
    elif gear == "beard":
        d.path("M48 44 C62 34 86 32 104 38", fill="none", stroke="#ffffff", stroke_width=8, opacity=0.45,
               stroke_linecap="round")
        d.path("M28 118 C32 146 56 164 90 162 C124 160 146 138 150 108 C142 118 134 120 126 116 "
               "C118 134 100 146 84 146 C62 146 44 136 36 120 Z", fill=hair, stroke=OUTLINE, stroke_width=OW,
               stroke_linejoin="round")
        d.path("M60 156 C72 160 92 160 108 152", fill="none", stroke=hl, stroke_width=3, opacity=0.6,
               stroke_linecap="round")
        mouth(d, "grumpy", skin)
        d.path("M32 124 C40 112 56 112 62 118 C70 110 86 112 92 122 C82 128 70 124 62 126 C52 128 40 130 32 124 Z",
               fill=hair, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    elif gear == "bandana":
        d.path("M24 80 C20 42 54 20 90 20 C128 20 154 44 154 84 C130 66 70 62 24 80 Z", fill=hairfill,
               stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.path("M26 66 C50 46 120 42 152 66 L150 80 C118 58 58 60 28 80 Z", fill=accfill, stroke=OUTLINE,
               stroke_width=OW, stroke_linejoin="round")
        for (x, y) in [(48, 62), (72, 55), (98, 54), (124, 58), (142, 68)]:
            d.circle(x, y, 3.2, fill="#ffffff")
        d.path("M40 90 L32 80 M30 92 L24 84", fill="none", stroke=hairfill, stroke_width=0)
    elif gear == "helmet":
        d.path("M18 84 C14 38 50 12 92 12 C138 12 166 44 162 96 L160 128 C150 134 140 132 134 122 L132 88 "
               "C110 72 60 68 18 84 Z", fill=accfill, stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.path("M60 14 C56 34 58 52 60 70", fill="none", stroke="#ffffff", stroke_width=12)
        d.path("M60 14 C56 34 58 52 60 70", fill="none", stroke=OUTLINE, stroke_width=2, opacity=0.3)
        d.circle(146, 104, 8, fill=darker(accent, 0.35), stroke=OUTLINE, stroke_width=3)
        d.path("M36 30 C50 20 70 16 84 16", fill="none", stroke="#ffffff", stroke_width=6, opacity=0.5,
               stroke_linecap="round")
        # Face guard bars at mouth level.
        d.path("M134 116 C110 118 40 114 18 118", fill="none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round")
        d.path("M134 116 C110 118 40 114 18 118", fill="none", stroke="#d7dbe6", stroke_width=4.5,
               stroke_linecap="round")
        d.path("M132 136 C110 146 50 150 24 138", fill="none", stroke=OUTLINE, stroke_width=9, stroke_linecap="round")
        d.path("M132 136 C110 146 50 150 24 138", fill="none", stroke="#d7dbe6", stroke_width=4.5,
               stroke_linecap="round")
        d.path("M24 118 L26 138 M64 117 L62 147", fill="none", stroke=OUTLINE, stroke_width=8,
               stroke_linecap="round")
        d.path("M24 118 L26 138 M64 117 L62 147", fill="none", stroke="#d7dbe6", stroke_width=3.5,
               stroke_linecap="round")
    elif gear == "crown":
        d.path("M30 76 C36 52 62 40 92 42 C124 44 146 60 150 86 C130 68 120 64 104 66 C90 58 70 60 58 66 "
               "C48 64 38 68 30 76 Z", fill=hairfill, stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        gold = d.lin([(0, "#fff3a6"), (0.5, "#ffc93c"), (1, "#d98e04")])
        d.path("M44 54 L40 14 L64 34 L88 4 L110 32 L134 12 L132 54 C104 46 72 46 44 54 Z", fill=gold,
               stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.path("M44 54 C72 46 104 46 132 54 L132 44 C104 36 72 36 44 44 Z", fill="#e0a10a", opacity=0.9)
        for (x, y, c) in [(60, 44, "#e63946"), (88, 41, "#2f7de1"), (116, 43, "#2fbf71")]:
            d.circle(x, y, 5, fill=c, stroke=OUTLINE, stroke_width=2.5)
        for (x, y) in [(40, 14), (88, 4), (134, 12)]:
            d.circle(x, y, 5, fill="#fff3a6", stroke=OUTLINE, stroke_width=3)
    elif gear == "hood":
        rim = "M24 132 C10 80 40 30 92 30 C140 30 168 76 154 132"
        d.path(rim, fill="none", stroke=OUTLINE, stroke_width=20, stroke_linecap="round")
        d.path(rim, fill="none", stroke=darker(accent, 0.15), stroke_width=11, stroke_linecap="round")
        d.path("M34 96 C34 60 60 40 92 38", fill="none", stroke=lighter(accent, 0.4), stroke_width=3.5,
               opacity=0.7, stroke_linecap="round")
        d.path("M44 152 L40 166 M132 150 L136 166", fill="none", stroke="#ffffff", stroke_width=4,
               stroke_linecap="round")
    elif gear == "beanie":
        d.path("M22 84 C18 40 54 18 92 18 C132 18 160 44 158 90 C124 70 62 66 22 84 Z", fill=accfill,
               stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        d.path("M20 84 C60 66 122 68 160 90 L160 74 C124 54 58 52 20 70 Z", fill=darker(accent, 0.15),
               stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
        for x in range(34, 156, 14):
            d.line(x, 64 - (x - 90) * (x - 90) / 600, x + 2, 80 - (x - 90) * (x - 90) / 700,
                   stroke=darker(accent, 0.35), stroke_width=2.5, stroke_linecap="round")
        union(d, [(92, 16, 14), (84, 10, 9), (100, 10, 9)], "#ffffff")
        for (x, y) in [(98, 118), (106, 112), (112, 120), (36, 110), (30, 118)]:
            d.circle(x, y, 2.4, fill="#c9643a", opacity=0.7)
    return d.svg()
