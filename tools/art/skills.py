"""Skill badges, 160 x 160, in skill order: shot, extra time, shrink the opponent, grow yourself,
freeze the ball, freeze the opponent, enlarge the opponent's goal, shrink your own goal."""
import math

import icons
from svglib import Doc, OUTLINE, darker, lighter, rounded_rect_d, star_pts

COLS = ["#ff6a1f", "#2fbf71", "#9b5de5", "#2f7de1", "#35c6f2", "#6fa8ff", "#ff4d4d", "#18b7a0"]
ICE = "#bdf0ff"


def badge(d, col):
    d.circle(80, 84, 74, fill=darker(col, 0.4), stroke=OUTLINE, stroke_width=6)
    d.circle(80, 78, 74, fill=d.rad([(0, lighter(col, 0.35)), (0.7, col), (1, darker(col, 0.2))], 0.5, 0.35, 0.7),
             stroke=OUTLINE, stroke_width=6)
    d.circle(80, 78, 64, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.35)
    d.ellipse(80, 34, 40, 12, fill="#ffffff", opacity=0.25)


def mini_ball(d, cx, cy, r):
    k = r / 50.0  # the icon ball has radius 50 in its 128 box
    d.g(f"translate({cx - 64 * k:.2f} {cy - 64 * k:.2f}) scale({k:.3f})")
    icons.g_ball(d)
    d.end()


def mini_head(d, cx, cy, r, skin="#f4c8a0", cap="#e63946"):
    d.circle(cx, cy, r, fill=skin, stroke=OUTLINE, stroke_width=5)
    d.path(f"M{cx - r} {cy - r * 0.1} C{cx - r} {cy - r * 1.2} {cx + r} {cy - r * 1.2} {cx + r} {cy - r * 0.05} "
           f"C{cx + r * 0.3} {cy - r * 0.45} {cx - r * 0.4} {cy - r * 0.45} {cx - r} {cy - r * 0.1} Z", fill=cap,
           stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    for ex in (-0.42, 0.12):
        d.ellipse(cx + ex * r, cy + r * 0.15, r * 0.2, r * 0.26, fill="#ffffff", stroke=OUTLINE, stroke_width=3)
        d.circle(cx + ex * r - r * 0.06, cy + r * 0.18, r * 0.11, fill=OUTLINE)
    d.path(f"M{cx - r * 0.5} {cy + r * 0.55} Q{cx - r * 0.2} {cy + r * 0.75} {cx + r * 0.1} {cy + r * 0.55}",
           fill="none", stroke=OUTLINE, stroke_width=3.5, stroke_linecap="round")


def arrow(d, x0, y0, x1, y1, col="#ffffff", w=9):
    a = math.atan2(y1 - y0, x1 - x0)
    hx, hy = x1 - 12 * math.cos(a), y1 - 12 * math.sin(a)
    left = (x1 - 16 * math.cos(a) + 11 * math.sin(a), y1 - 16 * math.sin(a) - 11 * math.cos(a))
    right = (x1 - 16 * math.cos(a) - 11 * math.sin(a), y1 - 16 * math.sin(a) + 11 * math.cos(a))
    path = f"M{x0:.1f} {y0:.1f} L{hx:.1f} {hy:.1f} M{left[0]:.1f} {left[1]:.1f} L{x1:.1f} {y1:.1f} L{right[0]:.1f} {right[1]:.1f}"
    icons.thick(d, path, col, w, 4)


def mini_goal(d, cx, cy, w, h):
    x0, y0 = cx - w / 2, cy - h / 2
    d.rect(x0, y0, w, h, fill="#ffffff", opacity=0.18)
    for k in range(1, 5):
        d.line(x0 + w * k / 5, y0, x0 + w * k / 5, y0 + h, stroke="#ffffff", stroke_width=2, opacity=0.8)
    for k in range(1, 4):
        d.line(x0, y0 + h * k / 4, x0 + w, y0 + h * k / 4, stroke="#ffffff", stroke_width=2, opacity=0.8)
    icons.thick(d, f"M{x0} {y0 + h} L{x0} {y0} L{x0 + w} {y0} L{x0 + w} {y0 + h}", "#ffffff", 8, 4)


def ice_cube(d, x, y, w, h):
    d.path(rounded_rect_d(x, y, w, h, 12), fill="#e4fbff", opacity=0.6, stroke="#ffffff", stroke_width=4)
    d.path(rounded_rect_d(x, y, w, h, 12), fill="none", stroke=OUTLINE, stroke_width=3, opacity=0.7)
    d.path(f"M{x + 10} {y + 14} L{x + 10} {y + h * 0.45}", fill="none", stroke="#ffffff", stroke_width=5,
           stroke_linecap="round")
    d.path(f"M{x + w - 14} {y + h - 12} L{x + w - 26} {y + h - 26} L{x + w - 20} {y + h - 36}", fill="none",
           stroke="#ffffff", stroke_width=2.5, opacity=0.8)


def build(i):
    d = Doc(160, 160)
    badge(d, COLS[i])
    if i == 0:
        for k, (y, l) in enumerate([(62, 60), (80, 72), (98, 56)]):
            d.path(f"M{96 - l} {y} L96 {y}", fill="none", stroke="#ffe45c" if k != 1 else "#fff7c2",
                   stroke_width=12 - abs(k - 1) * 3, stroke_linecap="round")
        d.path("M118 80 C118 50 90 40 60 48 C80 52 72 62 52 66 C70 70 66 80 44 86 C66 92 66 100 54 110 "
               "C84 118 118 110 118 80 Z", fill="#ffd23f", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
        mini_ball(d, 104, 80, 26)
    elif i == 1:
        d.circle(72, 84, 40, fill="#ffffff", stroke=OUTLINE, stroke_width=6)
        d.path("M72 84 L72 58 M72 84 L90 94", fill="none", stroke=OUTLINE, stroke_width=6, stroke_linecap="round")
        d.rect(64, 34, 16, 10, rx=3, fill="#ffffff", stroke=OUTLINE, stroke_width=4)
        icons.thick(d, "M118 44 L118 76 M102 60 L134 60", "#ffe45c", 10, 5)
    elif i == 2:
        mini_head(d, 80, 82, 26, "#f4c8a0", "#ff4d4d")
        for (x0, y0, x1, y1) in [(22, 34, 48, 56), (138, 34, 112, 56), (22, 128, 48, 106), (138, 128, 112, 106)]:
            arrow(d, x0, y0, x1, y1)
    elif i == 3:
        mini_head(d, 80, 82, 40, "#f4c8a0", "#2f7de1")
        for (x0, y0, x1, y1) in [(44, 46, 22, 26), (116, 46, 138, 26), (44, 118, 22, 138), (116, 118, 138, 138)]:
            arrow(d, x0, y0, x1, y1, "#ffe45c")
    elif i == 4:
        mini_ball(d, 80, 80, 30)
        ice_cube(d, 38, 38, 84, 84)
        for (x, y) in [(30, 40), (128, 118)]:
            for a in (0, 60, 120):
                d.path(f"M{x} {y - 9} L{x} {y + 9}", fill="none", stroke="#ffffff", stroke_width=3.5,
                       stroke_linecap="round", transform=f"rotate({a} {x} {y})")
    elif i == 5:
        mini_head(d, 80, 84, 32, "#7a4a2a", "#ff8c1a")
        ice_cube(d, 34, 36, 92, 92)
        for (x, y) in [(28, 118), (132, 38)]:
            for a in (0, 60, 120):
                d.path(f"M{x} {y - 9} L{x} {y + 9}", fill="none", stroke="#ffffff", stroke_width=3.5,
                       stroke_linecap="round", transform=f"rotate({a} {x} {y})")
    elif i == 6:
        mini_goal(d, 80, 90, 64, 44)
        for (x0, y0, x1, y1) in [(46, 64, 22, 40), (114, 64, 138, 40), (40, 112, 18, 112), (120, 112, 142, 112)]:
            arrow(d, x0, y0, x1, y1, "#ffe45c")
    elif i == 7:
        mini_goal(d, 80, 88, 44, 30)
        for (x0, y0, x1, y1) in [(22, 38, 46, 60), (138, 38, 114, 60), (16, 104, 44, 104), (144, 104, 116, 104)]:
            arrow(d, x0, y0, x1, y1)
    return d.svg()


def files():
    return {f"skills/skill_{i}.svg": build(i) for i in range(8)}
