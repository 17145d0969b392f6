"""Nine football boots, toe pointing left, 100 x 64 px (about 0.9 world units long).

Pivot: the ankle, at (76, 6) in the file, that is (0.76, 0.09) of its size.
"""
from svglib import Doc, OUTLINE, darker, lighter, star_pts

# name, upper colours (top, bottom), sole, accent, particle effect (or None)
SHOES = [
    ("Classic", ("#3a3d4a", "#15161c"), "#f2f2f2", "#ffffff", None),
    ("Neon", ("#e6ff3a", "#8fd400"), "#ff3fa4", "#ff3fa4", None),
    ("Golden", ("#fff1a0", "#e0a000"), "#8a5a00", "#fffbe0", None),
    ("Flame", ("#ff5a1f", "#b3120e"), "#2a1a14", "#ffd23f", "flame"),
    ("Ice", ("#e8fbff", "#6fd2f2"), "#2a7fb8", "#ffffff", "ice"),
    ("Lightning", ("#4b3aa8", "#1c1450"), "#ffe23a", "#ffe23a", "lightning"),
    ("Camo", ("#7c8f4a", "#4e5f2a"), "#2d2a1f", "#c9b07a", None),
    ("Galaxy", ("#5a2fa8", "#140c3a"), "#0b0820", "#ff7ad9", "galaxy"),
    ("Rainbow", None, "#ffffff", "#ffffff", "sparkle"),
]

PIVOT = (76, 6)
UPPER = ("M6 47 C1 37 9 28 23 27 C34 26 42 24 50 20 C56 16 60 10 61 4 L88 3 C94 3 97 8 97 16 "
         "L97 47 Z")


def build(i):
    name, cols, sole, accent, effect = SHOES[i]
    d = Doc(100, 64)
    if cols is None:
        bands = ["#ff4d4d", "#ff9f1c", "#ffe23a", "#3ddc84", "#35a7ff", "#9b5de5"]
        stops = []
        for k, c in enumerate(bands):
            stops += [(k / len(bands), c), ((k + 1) / len(bands), c)]
        upper = d.lin(stops, 0, 0, 1, 0.5)
    else:
        upper = d.lin([(0, cols[0]), (1, cols[1])], 0, 0, 0, 1)
    solefill = d.lin([(0, lighter(sole, 0.15)), (1, darker(sole, 0.2))], 0, 0, 0, 1)
    # Studs, sole, upper.
    for x in (14, 30, 68, 86):
        d.path(f"M{x - 5} 52 L{x + 5} 52 L{x + 3} 61 L{x - 3} 61 Z", fill=darker(sole, 0.25), stroke=OUTLINE,
               stroke_width=3, stroke_linejoin="round")
    d.path("M3 45 Q3 55 12 55 L90 55 Q98 55 98 45 Z", fill=solefill, stroke=OUTLINE, stroke_width=4.5,
           stroke_linejoin="round")
    d.path(UPPER, fill=upper, stroke=OUTLINE, stroke_width=4.5, stroke_linejoin="round")
    # Decoration inside the upper.
    if name == "Classic":
        d.path("M30 44 C44 40 62 30 76 12", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round")
        d.path("M42 44 C56 40 72 30 84 14", fill="none", stroke="#ffffff", stroke_width=5, stroke_linecap="round")
    elif name == "Neon":
        d.path("M20 42 L40 34 L34 44 L60 30 L54 42 L84 24", fill="none", stroke=accent, stroke_width=5,
               stroke_linecap="round", stroke_linejoin="round")
    elif name == "Golden":
        d.poly(star_pts(72, 28, 10, 4.5), fill="#fffbe0", stroke="#b07800", stroke_width=2)
        d.path("M14 36 C24 30 40 30 52 26", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.7,
               stroke_linecap="round")
    elif name == "Flame":
        d.path("M12 44 C18 36 22 40 26 32 C30 38 34 36 38 26 C42 34 48 34 50 24 C54 32 58 30 62 18 "
               "C66 28 70 26 74 16 C76 26 82 30 90 28 C88 36 92 40 94 44 Z", fill=accent, stroke="#ff8c1a",
               stroke_width=2, stroke_linejoin="round")
        d.path("M22 44 C26 40 30 42 32 36 C36 40 40 40 44 32 C46 38 52 38 54 32 C58 38 64 38 66 30 "
               "C70 38 78 40 84 38 L86 44 Z", fill="#fff3b0")
    elif name == "Ice":
        for (x, y, r) in [(30, 36, 6), (58, 30, 7), (82, 24, 6)]:
            for a in (0, 60, 120):
                d.path(f"M{x} {y - r} L{x} {y + r}", fill="none", stroke="#2a9fd8", stroke_width=2.5,
                       stroke_linecap="round", transform=f"rotate({a} {x} {y})")
        d.path("M14 34 C24 30 36 30 46 28", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round")
    elif name == "Lightning":
        d.path("M22 44 L44 30 L42 38 L70 20 L64 32 L88 18 L60 44 L62 36 L38 48 L40 42 Z", fill=accent,
               stroke=OUTLINE, stroke_width=2.5, stroke_linejoin="round")
    elif name == "Camo":
        for (x, y, rx, ry, c) in [(22, 38, 9, 5, "#3b4722"), (44, 32, 8, 5, "#a59a6a"), (62, 38, 10, 6, "#3b4722"),
                                  (78, 20, 8, 6, "#a59a6a"), (88, 36, 6, 7, "#2f3a1c"), (56, 24, 5, 4, "#2f3a1c"),
                                  (34, 44, 7, 2.5, "#a59a6a")]:
            d.ellipse(x, y, rx, ry, fill=c, transform=f"rotate(-20 {x} {y})")
    elif name == "Galaxy":
        d.ellipse(56, 32, 30, 9, fill="#ff7ad9", opacity=0.35, transform="rotate(-28 56 32)")
        d.ellipse(56, 32, 18, 4, fill="#8fd3ff", opacity=0.4, transform="rotate(-28 56 32)")
        for (x, y, r) in [(24, 38, 1.6), (40, 30, 1.2), (50, 40, 2), (66, 20, 1.5), (74, 34, 1.3), (86, 14, 1.8),
                          (88, 40, 1.2), (32, 42, 1)]:
            d.circle(x, y, r, fill="#ffffff")
        d.poly(star_pts(70, 28, 5, 2), fill="#ffffff")
    elif name == "Rainbow":
        d.poly(star_pts(78, 24, 6, 2.6), fill="#ffffff", stroke=OUTLINE, stroke_width=1.5)
    # Laces across the instep, heel counter, collar opening, toe shine.
    for k in range(4):
        x, y = 42 + k * 5.2, 25 - k * 5
        d.path(f"M{x - 3} {y - 4} L{x + 4} {y + 4}", fill="none", stroke=OUTLINE, stroke_width=6,
               stroke_linecap="round")
        d.path(f"M{x - 3} {y - 4} L{x + 4} {y + 4}", fill="none", stroke=accent if name != "Classic" else "#ffffff",
               stroke_width=3, stroke_linecap="round")
    d.path("M86 4 C94 4 96 10 96 18 L96 46 L88 46 C90 34 90 16 86 4 Z", fill="#000000", opacity=0.18)
    d.path("M62 5 C70 9 82 9 88 4", fill="none", stroke=OUTLINE, stroke_width=4, stroke_linecap="round")
    d.ellipse(18, 33, 8, 3.5, fill="#ffffff", opacity=0.45, transform="rotate(-15 18 33)")
    return d.svg()


def files():
    return {f"shoes/shoe_{i}.svg": build(i) for i in range(len(SHOES))}
