"""Menu and HUD art on the 1920 x 1080 reference canvas: controls, buttons, panels, clock,
scoreboard, banners and the logo."""
import math

import icons
from svglib import (Doc, OUTLINE, burst_pts, darker, lighter, rounded_rect_d, star_pts, word, arc_d)

COLOURS = {"green": "#3ddc84", "blue": "#35a7ff", "orange": "#ff9f1c", "red": "#ff4d4d"}


def control(glyph):
    """On-screen control: 200 x 200, translucent white disc, white ring, bold white glyph."""
    d = Doc(200, 200)
    d.circle(100, 100, 92, fill="#ffffff", opacity=0.22)
    d.circle(100, 100, 92, fill="none", stroke=OUTLINE, stroke_width=12, opacity=0.3)
    d.circle(100, 100, 90, fill="none", stroke="#ffffff", stroke_width=7, opacity=0.9)
    d.path("M40 70 A66 66 0 0 1 110 34", fill="none", stroke="#ffffff", stroke_width=8, opacity=0.35,
           stroke_linecap="round")
    common = dict(fill="#ffffff", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round")
    if glyph == "left":
        d.path("M56 100 L124 58 C130 54 136 58 136 64 L136 136 C136 142 130 146 124 142 Z", stroke_opacity=0.6,
               **common)
    elif glyph == "right":
        d.path("M144 100 L76 58 C70 54 64 58 64 64 L64 136 C64 142 70 146 76 142 Z", stroke_opacity=0.6,
               **common)
    elif glyph == "jump":
        d.path("M100 46 L148 102 C152 107 149 112 143 112 L122 112 L122 146 C122 150 119 153 115 153 L85 153 "
               "C81 153 78 150 78 146 L78 112 L57 112 C51 112 48 107 52 102 Z", stroke_opacity=0.6, **common)
    elif glyph == "kick":
        d.g("translate(38 62) scale(1.2)")
        for x in (14, 30, 68, 86):
            d.path(f"M{x - 5} 52 L{x + 5} 52 L{x + 3} 61 L{x - 3} 61 Z", fill="#ffffff", stroke=OUTLINE,
                   stroke_width=4, stroke_opacity=0.6)
        d.path("M6 47 C1 37 9 28 23 27 C34 26 42 24 50 20 C56 16 60 10 61 4 L88 3 C94 3 97 8 97 16 L97 55 L12 55 "
               "Q3 55 6 47 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=5.5, stroke_linejoin="round",
               stroke_opacity=0.6)
        d.end()
        for k, y in enumerate((86, 106, 126)):
            d.path(f"M{28 - k * 4} {y} L{8 + k * 2} {y}", fill="none", stroke="#ffffff", stroke_width=7,
                   stroke_linecap="round")
    return d.svg()


def glossy_round(col, size=160):
    d = Doc(size, size, 160, 160)
    d.circle(80, 86, 72, fill=darker(col, 0.35), stroke=OUTLINE, stroke_width=6)
    d.circle(80, 78, 72, fill=d.lin([(0, lighter(col, 0.3)), (0.6, col), (1, darker(col, 0.1))], 0, 0, 0, 1),
             stroke=OUTLINE, stroke_width=6)
    d.ellipse(80, 40, 46, 18, fill="#ffffff", opacity=0.35)
    return d


def glossy_wide(col):
    d = Doc(420, 140)
    d.path(rounded_rect_d(6, 16, 408, 118, 50), fill=darker(col, 0.35), stroke=OUTLINE, stroke_width=6)
    d.path(rounded_rect_d(6, 6, 408, 116, 50), fill=d.lin([(0, lighter(col, 0.3)), (0.6, col),
                                                          (1, darker(col, 0.1))], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=6)
    d.path(rounded_rect_d(40, 18, 340, 34, 17), fill="#ffffff", opacity=0.3)
    return d


def pause_button():
    d = glossy_round("#35a7ff", 140)
    for x in (62, 98):
        d.path(rounded_rect_d(x - 11, 46, 22, 64, 7), fill="#ffffff", stroke=OUTLINE, stroke_width=5)
    return d.svg()


def panel(w, h, col="#2f7de1"):
    """Panel background: a thick framed card with a header band (the title is drawn by the font)."""
    d = Doc(w, h)
    r = 48 if w > 700 else 36
    head = 120 if h > 500 else 90
    d.path(rounded_rect_d(10, 22, w - 20, h - 28, r), fill="#000000", opacity=0.25)
    d.path(rounded_rect_d(8, 8, w - 16, h - 22, r), fill=d.lin([(0, lighter(col, 0.15)), (1, darker(col, 0.3))],
                                                              0, 0, 0, 1), stroke=OUTLINE, stroke_width=8)
    d.path(rounded_rect_d(30, head, w - 60, h - head - 44, r - 14),
           fill=d.lin([(0, "#f4f8ff"), (1, "#d9e6fa")], 0, 0, 0, 1), stroke=darker(col, 0.45), stroke_width=5)
    d.path(rounded_rect_d(30, head, w - 60, 18, 9), fill="#000000", opacity=0.07)
    d.path(rounded_rect_d(40, 20, w - 80, head * 0.32, head * 0.16), fill="#ffffff", opacity=0.22)
    for (x, y) in [(38, head / 2 + 4), (w - 38, head / 2 + 4)]:
        d.circle(x, y, 11, fill=lighter(col, 0.5), stroke=OUTLINE, stroke_width=4)
    return d.svg()


def clock_bg():
    d = Doc(160, 160)
    d.circle(80, 80, 76, fill=OUTLINE)
    d.circle(80, 80, 70, fill=d.lin([(0, "#3b4a7a"), (1, "#1c2446")], 0, 0, 0, 1))
    d.circle(80, 80, 58, fill=d.rad([(0, "#2b3866"), (1, "#141a36")]))
    d.circle(80, 80, 66, fill="none", stroke="#0c1026", stroke_width=16, opacity=0.6)
    for k in range(12):
        a = math.radians(k * 30)
        d.line(80 + 50 * math.cos(a), 80 + 50 * math.sin(a), 80 + 56 * math.cos(a), 80 + 56 * math.sin(a),
               stroke="#ffffff", stroke_width=3, opacity=0.4, stroke_linecap="round")
    d.ellipse(62, 44, 26, 10, fill="#ffffff", opacity=0.12, transform="rotate(-25 62 44)")
    return d.svg()


def clock_ring():
    """The countdown ring: the game fills it radially from the top as time runs out."""
    d = Doc(160, 160)
    d.circle(80, 80, 66, fill="none", stroke=d.lin([(0, "#b6ff5c"), (0.5, "#3ddc84"), (1, "#18b7a0")], 0, 0, 1, 1),
             stroke_width=14)
    d.circle(80, 80, 71, fill="none", stroke="#ffffff", stroke_width=2, opacity=0.5)
    return d.svg()


def score_board():
    """600 x 150. Score numbers centre on (130, 72) and (470, 72); the clock sits on (300, 75), 120 wide."""
    d = Doc(600, 150)
    d.path("M40 20 L560 20 C584 20 592 36 586 56 L566 118 C562 130 552 136 540 136 L60 136 C48 136 38 130 34 118 "
           "L14 56 C8 36 16 20 40 20 Z", fill=d.lin([(0, "#2a3560"), (1, "#141a36")], 0, 0, 0, 1), stroke=OUTLINE,
           stroke_width=6)
    for (x, col) in ((130, "#35a7ff"), (470, "#ff4d4d")):
        d.path(rounded_rect_d(x - 88, 34, 176, 80, 22), fill=d.lin([(0, lighter(col, 0.2)), (1, darker(col, 0.25))],
                                                                   0, 0, 0, 1), stroke=OUTLINE, stroke_width=5)
        d.path(rounded_rect_d(x - 76, 40, 152, 22, 11), fill="#ffffff", opacity=0.25)
    d.circle(300, 75, 72, fill=OUTLINE)
    d.circle(300, 75, 66, fill="#ffd23f")
    d.circle(300, 75, 60, fill=OUTLINE)
    for x in (200, 400):
        d.poly(star_pts(x, 28, 9, 4), fill="#ffd23f", stroke=OUTLINE, stroke_width=2.5)
    return d.svg()


def name_plate():
    d = Doc(360, 80)
    d.path(rounded_rect_d(4, 8, 352, 68, 34), fill="#000000", opacity=0.25)
    d.path(rounded_rect_d(4, 4, 352, 66, 33), fill=d.lin([(0, "#3b4a7a"), (1, "#1c2446")], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=5)
    d.path(rounded_rect_d(10, 9, 340, 56, 28), fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.35)
    d.path(rounded_rect_d(26, 12, 308, 16, 8), fill="#ffffff", opacity=0.15)
    return d.svg()


def avatar_frame():
    d = Doc(180, 180)
    g = d.lin([(0, "#fff3a6"), (0.5, "#ffc93c"), (1, "#d98e04")], 0, 0, 0, 1)
    d.circle(90, 88, 74, fill="none", stroke=OUTLINE, stroke_width=24)
    d.circle(90, 88, 74, fill="none", stroke=g, stroke_width=14)
    d.path(arc_d(90, 88, 74, 200, 290), fill="none", stroke="#ffffff", stroke_width=4, opacity=0.6,
           stroke_linecap="round")
    d.poly(star_pts(90, 160, 18, 8), fill=g, stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    return d.svg()


def burst(d, cx, cy, r1, r2, n, c1, c2, rot=0):
    # Stretched sideways so the rays show around a wide word.
    d.g(f"translate({cx} {cy}) scale(1.75 0.95)")
    d.poly(burst_pts(0, 0, r1 + 6, r2 + 6, n, rot), fill=OUTLINE)
    d.poly(burst_pts(0, 0, r1, r2, n, rot), fill=d.rad([(0, c1), (1, c2)]))
    d.poly(burst_pts(0, 0, r2 * 0.9, r2 * 0.55, n, rot + 180 / n), fill="#ffffff", opacity=0.25)
    d.end()


def ribbon(d, y, w, col, cx=500):
    x0, x1 = cx - w / 2, cx + w / 2
    dk = darker(col, 0.35)
    for side in (-1, 1):
        xe = x0 if side < 0 else x1
        tail = [(xe - side * 10, y + 20), (xe + side * 80, y + 20), (xe + side * 50, y + 60), (xe + side * 80, y + 100),
                (xe - side * 10, y + 100)]
        d.poly(tail, fill=dk, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
    d.path(f"M{x0} {y} Q{cx} {y - 30} {x1} {y} L{x1} {y + 84} Q{cx} {y + 54} {x0} {y + 84} Z",
           fill=d.lin([(0, lighter(col, 0.25)), (1, darker(col, 0.1))], 0, 0, 0, 1), stroke=OUTLINE, stroke_width=6,
           stroke_linejoin="round")


def sparkles(d, pts):
    for (x, y, r) in pts:
        d.poly(star_pts(x, y, r, r * 0.4, 4, 0), fill="#ffffff", stroke=OUTLINE, stroke_width=3)


def banner(kind):
    d = Doc(1000, 450)
    if kind == "goal":
        burst(d, 500, 225, 230, 150, 16, "#fff3a6", "#ff9f1c")
        ribbon(d, 300, 560, "#e63946")
        word(d, "GOAL!", 500, 80, 190, d.lin([(0, "#ffffff"), (0.5, "#fff3a6"), (1, "#ffc93c")], 0, 0, 0, 1),
             stroke=30, out=10, tilt=4)
        sparkles(d, [(160, 90, 26), (850, 110, 30), (820, 360, 20), (190, 350, 18)])
    elif kind == "golden_goal":
        burst(d, 500, 225, 235, 150, 20, "#fffbe0", "#ffb300", 9)
        ribbon(d, 318, 600, "#ffc93c")
        word(d, "GOLDEN", 500, 40, 100, "#ffffff", stroke=28, out=9, tilt=3)
        word(d, "GOAL!", 500, 150, 170, d.lin([(0, "#fff8cc"), (0.5, "#ffd23f"), (1, "#e09a00")], 0, 0, 0, 1),
             stroke=30, out=10, tilt=4)
        sparkles(d, [(140, 80, 28), (870, 90, 32), (860, 370, 22), (150, 360, 20), (500, 30, 18)])
    elif kind == "win":
        burst(d, 500, 220, 230, 160, 14, "#fff3a6", "#ffc93c")
        ribbon(d, 300, 520, "#2fbf71")
        word(d, "WIN!", 500, 70, 200, d.lin([(0, "#ffffff"), (1, "#b6ff5c")], 0, 0, 0, 1), stroke=32, out=10, tilt=4)
        sparkles(d, [(170, 90, 28), (840, 100, 30), (830, 360, 22), (180, 350, 18)])
    elif kind == "lose":
        d.path(rounded_rect_d(150, 90, 700, 260, 60), fill=d.lin([(0, "#5a6a99"), (1, "#2b3560")], 0, 0, 0, 1),
               stroke=OUTLINE, stroke_width=8)
        ribbon(d, 300, 520, "#6b7aa8")
        word(d, "LOSE", 500, 100, 170, d.lin([(0, "#e8ecf5"), (1, "#9aa3b8")], 0, 0, 0, 1), stroke=30, out=10,
             tilt=-3)
        for (x, y) in [(180, 130), (820, 140)]:
            d.path(f"M{x} {y} C{x - 12} {y + 18} {x - 12} {y + 30} {x} {y + 30} C{x + 12} {y + 30} {x + 12} {y + 18} "
                   f"{x} {y} Z", fill="#7ad0ff", stroke=OUTLINE, stroke_width=4)
    elif kind == "draw":
        burst(d, 500, 225, 220, 160, 12, "#ffe3b0", "#ff9f1c", 15)
        ribbon(d, 300, 540, "#9b5de5")
        word(d, "DRAW", 500, 80, 180, d.lin([(0, "#ffffff"), (1, "#ffd8a8")], 0, 0, 0, 1), stroke=30, out=10, tilt=3)
        sparkles(d, [(170, 100, 22), (840, 110, 24)])
    return d.svg()


def logo():
    """Title emblem, 900 x 640: a shield with ball and boot, and the title on a ribbon."""
    d = Doc(900, 640)
    shield = "M450 20 C540 60 620 64 700 56 C716 220 680 400 450 560 C220 400 184 220 200 56 C280 64 360 60 450 20 Z"
    d.path(shield, fill="#000000", opacity=0.25, transform="translate(0 14)")
    d.path(shield, fill=d.lin([(0, "#5ec8ff"), (1, "#1f4fb8")], 0, 0, 0, 1), stroke=OUTLINE, stroke_width=12)
    inner = "M450 58 C530 90 598 96 664 90 C672 230 640 380 450 514 C260 380 228 230 236 90 C302 96 370 90 450 58 Z"
    d.path(inner, fill="none", stroke="#ffffff", stroke_width=10, opacity=0.85)
    d.path("M450 58 L450 514", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.25)
    d.path("M236 90 C302 96 370 90 450 58 C530 90 598 96 664 90 C666 130 664 170 658 200 C520 160 380 160 242 200 "
           "C236 170 234 130 236 90 Z", fill="#ffffff", opacity=0.15)
    # Pitch grass at the shield's foot.
    d.path("M262 330 C380 300 520 300 638 330 C600 420 540 470 450 530 C360 470 300 420 262 330 Z", fill="#3fae2a",
           opacity=0.85)
    d.path("M290 350 C390 326 510 326 610 350", fill="none", stroke="#ffffff", stroke_width=5, opacity=0.7)
    d.g("translate(330 110) scale(1.75)")
    icons.g_ball(d)
    d.end()
    d.g("translate(420 246) scale(2.2) rotate(-14 50 30)")
    icons.g_boot(d, "#ff5a1f")
    d.end()
    for (x, y, r) in [(300, 120, 16), (610, 150, 20), (640, 260, 12)]:
        d.poly(star_pts(x, y, r, r * 0.42), fill="#ffd23f", stroke=OUTLINE, stroke_width=4)
    ribbon(d, 420, 640, "#e63946", cx=450)
    word(d, "PITCHSIDE", 450, 396, 104, d.lin([(0, "#ffffff"), (0.6, "#fff3a6"), (1, "#ffc93c")], 0, 0, 0, 1),
         stroke=26, out=9, tilt=2, spacing=0)
    return d.svg()


def files():
    out = {}
    for g in ("left", "right", "jump", "kick"):
        out[f"ui/button_{g}.svg"] = control(g)
    out["ui/button_pause.svg"] = pause_button()
    out["ui/button_round.svg"] = glossy_round("#f2f4f8").svg()
    out["ui/button_wide.svg"] = glossy_wide("#f2f4f8").svg()
    for name, col in COLOURS.items():
        out[f"ui/button_round_{name}.svg"] = glossy_round(col).svg()
        out[f"ui/button_wide_{name}.svg"] = glossy_wide(col).svg()
    out["ui/panel.svg"] = panel(1000, 700)
    out["ui/panel_small.svg"] = panel(600, 400, "#9b5de5")
    out["ui/clock_bg.svg"] = clock_bg()
    out["ui/clock_ring.svg"] = clock_ring()
    out["ui/score_board.svg"] = score_board()
    out["ui/name_plate.svg"] = name_plate()
    out["ui/avatar_frame.svg"] = avatar_frame()
    for k in ("goal", "golden_goal", "win", "lose", "draw"):
        out[f"ui/banner_{k}.svg"] = banner(k)
    out["ui/logo.svg"] = logo()
    return out
