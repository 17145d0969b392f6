"""Profile pictures, 160 x 160 round badges: animal faces and emblems."""
from svglib import Doc, OUTLINE, darker, lighter, star_pts

AVATARS = ["Fox", "Panda", "Cat", "Lion", "Robot", "Alien", "Penguin", "Frog", "Bear", "Tiger"]
BG = ["#ffd23f", "#3ddc84", "#ff8ac4", "#ff9f1c", "#35a7ff", "#9b5de5", "#7ad0ff", "#b6ff5c", "#ff6b6b", "#18b7a0"]


def eyes(d, y=82, dx=20, r=9, cx=80):
    for s in (-1, 1):
        d.circle(cx + s * dx, y, r, fill="#ffffff", stroke=OUTLINE, stroke_width=3.5)
        d.circle(cx + s * dx, y + 1, r * 0.55, fill=OUTLINE)
        d.circle(cx + s * dx + r * 0.25, y - r * 0.3, r * 0.22, fill="#ffffff")


def smile(d, y=106, w=12):
    d.path(f"M{80 - w} {y} Q80 {y + 10} {80 + w} {y}", fill="none", stroke=OUTLINE, stroke_width=4,
           stroke_linecap="round")


def build(i):
    name = AVATARS[i]
    d = Doc(160, 160)
    bg = BG[i]
    d.circle(80, 80, 76, fill=d.rad([(0, lighter(bg, 0.4)), (1, darker(bg, 0.1))], 0.5, 0.35, 0.7), stroke=OUTLINE,
             stroke_width=5)
    o = dict(stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    if name == "Fox":
        d.path("M34 36 L56 60 L40 74 Z M126 36 L104 60 L120 74 Z", fill="#ff7a1a", **o)
        d.path("M28 70 C30 48 56 40 80 40 C104 40 130 48 132 70 C128 100 104 128 80 134 C56 128 32 100 28 70 Z",
               fill="#ff8c2a", **o)
        d.path("M40 90 C56 92 70 100 80 134 C90 100 104 92 120 90 C110 116 96 128 80 134 C64 128 50 116 40 90 Z",
               fill="#ffffff")
        eyes(d, 82, 22, 9)
        d.ellipse(80, 118, 8, 6, fill=OUTLINE)
    elif name == "Panda":
        for s in (-1, 1):
            d.circle(80 + s * 40, 44, 16, fill=OUTLINE)
        d.circle(80, 84, 52, fill="#ffffff", **o)
        for s in (-1, 1):
            d.ellipse(80 + s * 22, 82, 14, 18, fill=OUTLINE, transform=f"rotate({s * -25} {80 + s * 22} 82)")
        eyes(d, 80, 22, 7)
        d.ellipse(80, 104, 9, 6, fill=OUTLINE)
        smile(d, 112, 8)
    elif name == "Cat":
        d.path("M34 30 L60 52 L36 70 Z M126 30 L100 52 L124 70 Z", fill="#9aa3b8", **o)
        d.circle(80, 86, 50, fill="#b8c0d2", **o)
        d.path("M40 34 L54 50 L42 60 Z M120 34 L106 50 L118 60 Z", fill="#ff8ac4")
        eyes(d, 80, 22, 11)
        d.path("M74 98 L86 98 L80 106 Z", fill="#ff6b81", stroke=OUTLINE, stroke_width=3)
        for s in (-1, 1):
            d.path(f"M{80 + s * 24} 104 L{80 + s * 52} 98 M{80 + s * 24} 110 L{80 + s * 52} 114", fill="none",
                   stroke=OUTLINE, stroke_width=2.5, stroke_linecap="round")
        smile(d, 110, 8)
    elif name == "Lion":
        d.poly(star_pts(80, 84, 66, 48, 12), fill="#d9661a", **o)
        d.circle(80, 86, 40, fill="#ffc24a", **o)
        eyes(d, 80, 16, 8)
        d.ellipse(80, 100, 14, 11, fill="#fff0c8")
        d.path("M72 94 L88 94 L80 102 Z", fill=OUTLINE)
        smile(d, 108, 8)
    elif name == "Robot":
        d.line(80, 30, 80, 16, stroke=OUTLINE, stroke_width=5)
        d.circle(80, 16, 7, fill="#ff4d4d", stroke=OUTLINE, stroke_width=3.5)
        d.rect(34, 34, 92, 88, rx=20, fill=d.lin([(0, "#e8ecf5"), (1, "#9aa3b8")]), **o)
        d.rect(46, 58, 68, 30, rx=14, fill="#1c2446", stroke=OUTLINE, stroke_width=4)
        for s in (-1, 1):
            d.circle(80 + s * 17, 73, 8, fill="#3ff0ff")
        d.rect(56, 98, 48, 12, rx=4, fill="#ffffff", stroke=OUTLINE, stroke_width=3.5)
        for x in (68, 80, 92):
            d.line(x, 98, x, 110, stroke=OUTLINE, stroke_width=2.5)
        for s in (-1, 1):
            d.rect(80 + s * 52 - 6, 64, 12, 26, rx=4, fill="#9aa3b8", stroke=OUTLINE, stroke_width=3.5)
    elif name == "Alien":
        d.path("M80 26 C120 26 136 56 132 80 C128 110 104 132 80 134 C56 132 32 110 28 80 C24 56 40 26 80 26 Z",
               fill="#8fe36b", **o)
        for s in (-1, 1):
            d.ellipse(80 + s * 24, 78, 16, 22, fill=OUTLINE, transform=f"rotate({s * 25} {80 + s * 24} 78)")
            d.circle(80 + s * 24 + 4, 70, 5, fill="#ffffff")
        smile(d, 112, 8)
        d.line(64, 30, 56, 12, stroke=OUTLINE, stroke_width=4)
        d.circle(56, 12, 6, fill="#ffe45c", stroke=OUTLINE, stroke_width=3)
    elif name == "Penguin":
        d.ellipse(80, 88, 52, 56, fill="#2a3050", **o)
        d.path("M80 56 C104 56 116 76 116 98 C116 122 100 136 80 136 C60 136 44 122 44 98 C44 76 56 56 80 56 Z",
               fill="#ffffff")
        eyes(d, 82, 18, 9)
        d.path("M70 96 L90 96 L80 110 Z", fill="#ff9f1c", stroke=OUTLINE, stroke_width=3.5, stroke_linejoin="round")
        for s in (-1, 1):
            d.ellipse(80 + s * 32, 104, 8, 5, fill="#ff8ac4", opacity=0.5)
    elif name == "Frog":
        for s in (-1, 1):
            d.circle(80 + s * 28, 54, 22, fill="#5ccf3a", **o)
        d.ellipse(80, 92, 56, 42, fill="#5ccf3a", **o)
        for s in (-1, 1):
            d.circle(80 + s * 28, 54, 13, fill="#ffffff", stroke=OUTLINE, stroke_width=3.5)
            d.circle(80 + s * 28, 56, 7, fill=OUTLINE)
        d.path("M44 96 Q80 124 116 96", fill="none", stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
        for s in (-1, 1):
            d.ellipse(80 + s * 40, 104, 8, 5, fill="#ff8ac4", opacity=0.6)
    elif name == "Bear":
        for s in (-1, 1):
            d.circle(80 + s * 38, 42, 16, fill="#a0683c", **o)
            d.circle(80 + s * 38, 42, 8, fill="#e0a878")
        d.circle(80, 86, 50, fill="#a0683c", **o)
        d.ellipse(80, 104, 22, 16, fill="#e0c09a")
        eyes(d, 78, 20, 8)
        d.ellipse(80, 98, 9, 6, fill=OUTLINE)
        smile(d, 108, 8)
    elif name == "Tiger":
        d.path("M36 40 L58 52 L40 70 Z M124 40 L102 52 L120 70 Z", fill="#ff9f1c", **o)
        d.circle(80, 86, 50, fill="#ffae34", **o)
        for (x0, y0, x1, y1) in [(80, 38, 80, 56), (66, 40, 70, 54), (94, 40, 90, 54), (32, 80, 48, 84),
                                 (128, 80, 112, 84), (34, 96, 48, 96), (126, 96, 112, 96)]:
            d.line(x0, y0, x1, y1, stroke=OUTLINE, stroke_width=5, stroke_linecap="round")
        d.ellipse(80, 106, 22, 14, fill="#ffffff")
        eyes(d, 80, 20, 9)
        d.path("M72 98 L88 98 L80 106 Z", fill="#ff6b81", stroke=OUTLINE, stroke_width=3)
        smile(d, 112, 7)
    d.circle(80, 80, 76, fill="none", stroke=OUTLINE, stroke_width=5)
    return d.svg()


def files():
    return {f"avatars/avatar_{i}.svg": build(i) for i in range(len(AVATARS))}
