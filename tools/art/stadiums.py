"""Stadiums (sky, stands, pitch), the crowd strips and the goal.

Screen layout at 100 px per world unit: the view is 1920 x 1080 with the ground line at y = 964
(world y = -3.2 with the view's bottom edge at -4.36). Sky and stands cover the whole view; the pitch
strip is 1920 x 300 and its top edge sits on the ground line.
"""
import math
import random

from svglib import Doc, OUTLINE, burst_pts, darker, lighter, mix, rounded_rect_d, star_pts

GROUND = 964

STADIUMS = [
    dict(name="Sunny Park", sky=["#5ec8ff", "#9fe0ff", "#e4f7ff"], seats=["#2f7de1", "#e9eef7"],
         roof="#3b4a66", wall="#24324d", boards=["#ff4d4d", "#ffd23f", "#2fbf71", "#35a7ff"],
         grass=("#5ccf3a", "#3fae2a"), light=False),
    dict(name="Sunset Arena", sky=["#3b2a6b", "#c2477a", "#ff8a4c", "#ffd27a"], seats=["#e84a3c", "#f6b24a"],
         roof="#3a2540", wall="#2b1a30", boards=["#ffd23f", "#ff6b6b", "#9b5de5", "#ffffff"],
         grass=("#6cc13a", "#3f9424"), light=False),
    dict(name="Night Lights", sky=["#070b24", "#152257", "#2b3f8c"], seats=["#7a3fd1", "#2b2f4a"],
         roof="#161a30", wall="#10132a", boards=["#3ff0ff", "#ff3fd8", "#ffe23a", "#3ddc84"],
         grass=("#3fb24a", "#1f7a32"), light=True),
]


def sky(i):
    st = STADIUMS[i]
    d = Doc(1920, 1080)
    cols = st["sky"]
    grad = d.lin([(k / (len(cols) - 1), c) for k, c in enumerate(cols)], 0, 0, 0, 1)
    d.rect(0, 0, 1920, 1080, fill=grad)
    if i == 0:
        d.circle(1560, 170, 220, fill=d.rad([(0, "#fffbe0", 0.9), (0.35, "#fff3a6", 0.5), (1, "#fff3a6", 0)]))
        # The rays, the clouds and the birds are drifting and turning objects of their own.
        d.circle(1560, 170, 80, fill="#fff6b8", stroke="#ffe066", stroke_width=10)
    elif i == 1:
        d.circle(960, 470, 420, fill=d.rad([(0, "#fff3b0", 0.9), (0.3, "#ffb35c", 0.5), (1, "#ff8a4c", 0)]))
        d.circle(960, 470, 150, fill=d.lin([(0, "#fff7c2"), (1, "#ffb347")], 0, 0, 0, 1))
        for k, y in enumerate((430, 470, 505)):
            d.rect(760, y, 400, 10 + k * 3, fill="#ff8a4c", opacity=0.55)
        # Far skyline silhouette behind the stands.
        rnd = random.Random(7)
        x = 0
        while x < 1920:
            w = rnd.randint(50, 120)
            h = rnd.randint(60, 200)
            d.rect(x, 470 - h, w, h + 40, fill="#5a2d5c", opacity=0.85)
            for wy in range(470 - h + 14, 460, 28):
                for wx in range(x + 10, x + w - 12, 22):
                    if rnd.random() < 0.35:
                        d.rect(wx, wy, 8, 12, fill="#ffd27a", opacity=0.7)
            x += w + rnd.randint(0, 14)
    else:
        rnd = random.Random(3)
        for _ in range(120):
            x, y = rnd.uniform(0, 1920), rnd.uniform(0, 520)
            r = rnd.choice([1.5, 2, 2, 3])
            d.circle(x, y, r, fill="#ffffff", opacity=rnd.uniform(0.4, 1))
        for (x, y, r) in [(300, 120, 14), (1320, 90, 12), (880, 220, 10), (1700, 260, 12)]:
            d.poly(star_pts(x, y, r, r * 0.35, 4, 0), fill="#ffffff", opacity=0.9)
        d.circle(1480, 180, 150, fill=d.rad([(0, "#dfe8ff", 0.45), (1, "#dfe8ff", 0)]))
        d.circle(1480, 180, 70, fill=d.rad([(0, "#fffbe8"), (1, "#e6e0c0")], 0.4, 0.4, 0.7))
        for (x, y, r) in [(1456, 160, 14), (1500, 204, 10), (1506, 150, 8), (1460, 210, 6)]:
            d.circle(x, y, r, fill="#cfc7a2", opacity=0.7)
        d.ellipse(960, 560, 1100, 160, fill="#3a5bd1", opacity=0.25)
    return d.svg()


def floodlight(d, x, top, on, col):
    d.rect(x - 8, top + 90, 16, 480, fill=col, stroke=OUTLINE, stroke_width=4)
    for y in range(top + 120, top + 560, 60):
        d.path(f"M{x - 8} {y} L{x + 8} {y + 30} M{x + 8} {y} L{x - 8} {y + 30}", fill="none", stroke=OUTLINE,
               stroke_width=2, opacity=0.5)
    if on:
        d.circle(x, top + 45, 170, fill=d.rad([(0, "#ffffff", 0.8), (0.3, "#fff6c8", 0.35), (1, "#fff6c8", 0)]))
    d.rect(x - 70, top, 140, 90, rx=10, fill=col, stroke=OUTLINE, stroke_width=5)
    for r in range(2):
        for c in range(3):
            lamp = "#fffbe0" if on else "#e8eef7"
            d.circle(x - 44 + c * 44, top + 24 + r * 42, 16, fill=lamp, stroke=OUTLINE, stroke_width=3)
            if on:
                d.circle(x - 44 + c * 44, top + 24 + r * 42, 8, fill="#ffffff")


def stands(i):
    st = STADIUMS[i]
    d = Doc(1920, 1080)
    rnd = random.Random(11 + i)
    top, front = 430, 890
    if st["light"]:
        for x, a in ((160, 28), (1760, -28)):
            d.path(f"M{x - 40} 150 L{x + 40} 150 L{x + 520 * (1 if a > 0 else -1)} {GROUND} "
                   f"L{x + 140 * (1 if a > 0 else -1)} {GROUND} Z", fill="#fff6c8", opacity=0.1)
    floodlight(d, 160, 150, st["light"], "#8a93a8" if not st["light"] else "#4a5270")
    floodlight(d, 1760, 150, st["light"], "#8a93a8" if not st["light"] else "#4a5270")
    # Roof and back wall.
    d.path(f"M-10 {top - 40} L1930 {top - 40} L1930 {top + 30} L-10 {top + 30} Z", fill=st["roof"], stroke=OUTLINE,
           stroke_width=5)
    d.rect(-10, top - 40, 1940, 12, fill=lighter(st["roof"], 0.25))
    for x in range(120, 1920, 280):
        d.rect(x - 6, top + 30, 12, 40, fill=darker(st["roof"], 0.2))
    # Tiers: alternating seat colours, darker toward the roof's shadow.
    rows = 5
    h = (front - (top + 30)) / rows
    for r in range(rows):
        y = top + 30 + r * h
        base = st["seats"][r % 2]
        shade = 0.45 - r * 0.08
        d.rect(-10, y, 1940, h + 1, fill=darker(base, max(0.0, shade)))
        d.rect(-10, y + h - 10, 1940, 10, fill="#000000", opacity=0.25)
        # Crowd suggestion: heads with shirts, seeded so the file stays stable.
        step = 34
        x = rnd.uniform(0, step)
        while x < 1930:
            if rnd.random() < 0.86:
                shirt = rnd.choice(st["boards"] + st["seats"] + ["#ffffff"])
                skin = rnd.choice(["#f4c8a0", "#c98b5a", "#7a4a2a", "#fbd9c0", "#a8683f"])
                dim = max(0.0, shade - 0.05)
                cy = y + h - 24 + rnd.uniform(-4, 4)
                d.path(f"M{x - 14:.0f} {y + h - 8:.0f} Q{x:.0f} {cy - 6:.0f} {x + 14:.0f} {y + h - 8:.0f} Z",
                       fill=darker(shirt, dim))
                d.circle(round(x), round(cy - 12), 10, fill=darker(skin, dim))
            x += step + rnd.uniform(-4, 6)
    for x in range(320, 1920, 640):
        d.rect(x - 18, top + 30, 36, front - top - 30, fill="#000000", opacity=0.18)
    d.rect(-10, top + 30, 1940, 50, fill="#000000", opacity=0.25)
    # Front wall with advertising boards.
    d.rect(-10, front, 1940, GROUND - front + 4, fill=st["wall"])
    bw = 300
    for k, x in enumerate(range(-40, 1920, bw + 20)):
        col = st["boards"][k % len(st["boards"])]
        d.path(rounded_rect_d(x, front + 10, bw, GROUND - front - 20, 8),
               fill=d.lin([(0, lighter(col, 0.2)), (1, darker(col, 0.15))], 0, 0, 0, 1), stroke=OUTLINE,
               stroke_width=3)
        cx, cy = x + bw / 2, front + (GROUND - front) / 2
        ink = OUTLINE if col in ("#ffd23f", "#ffffff", "#ffe23a", "#3ff0ff", "#3ddc84") else "#ffffff"
        d.poly(star_pts(cx - 90, cy, 16, 7), fill=ink, opacity=0.85)
        d.rect(cx - 60, cy - 9, 150, 18, rx=9, fill=ink, opacity=0.85)
    d.rect(-10, front, 1940, 6, fill="#ffffff", opacity=0.25)
    return d.svg()


def pitch(i):
    st = STADIUMS[i]
    light, dark = st["grass"]
    d = Doc(1920, 300)
    d.rect(0, 0, 1920, 300, fill=d.lin([(0, light), (1, darker(dark, 0.25))], 0, 0, 0, 1))
    # Mowing stripes, slightly slanted the way a side camera sees them.
    for k in range(0, 14, 2):
        x = k * 150 - 60
        d.path(f"M{x} 0 L{x + 150} 0 L{x + 190} 300 L{x + 40} 300 Z", fill="#ffffff", opacity=0.09)
    d.rect(0, 0, 1920, 10, fill=lighter(light, 0.3))
    d.rect(0, 10, 1920, 4, fill=darker(dark, 0.2), opacity=0.4)
    # White line marking near the front edge of the pitch.
    d.rect(0, 60, 1920, 8, fill="#ffffff", opacity=0.75)
    rnd = random.Random(5 + i)
    for _ in range(90):
        x, y = rnd.uniform(0, 1920), rnd.uniform(20, 290)
        d.path(f"M{x:.0f} {y:.0f} l3 -9 l3 9", fill="none", stroke=darker(dark, 0.2), stroke_width=2,
               opacity=0.35, stroke_linecap="round")
    if st["light"]:
        d.ellipse(960, 40, 800, 60, fill="#ffffff", opacity=0.08)
    return d.svg()


SKINS = ["#f4c8a0", "#c98b5a", "#7a4a2a", "#fbd9c0", "#a8683f", "#5e3b25", "#ffe1cf"]
HAIRS = ["#2b1a12", "#6b3e1f", "#f7c948", "#1e1e2a", "#e8702a", "#8a5a44"]
SHIRTS = ["#e63946", "#2f7de1", "#ffd23f", "#2fbf71", "#9b5de5", "#ff8c1a"]


def crowd(pose, tint=False, seed=42):
    """A strip of 16 supporters, 960 x 140 px. The three poses keep every supporter in place so
    swapping them animates the crowd; the _tint file holds only the shirts in white, drawn over the
    full-colour strip and coloured by the game with the stadium's crowd colour."""
    d = Doc(960, 140)
    rnd = random.Random(seed)
    for k in range(16):
        x = 30 + k * 60 + rnd.uniform(-6, 6)
        skin, hair, shirt = rnd.choice(SKINS), rnd.choice(HAIRS), rnd.choice(SHIRTS)
        style = rnd.randint(0, 3)
        # Each supporter's pose: 0 sitting, 1 both arms up, 2 waving (alternate up/down).
        p = pose
        if pose == 2:
            p = 1 if k % 2 == 0 else 0
        lift = 10 if p == 1 else 0
        bob = -8 if p == 1 else 0
        if pose == 2 and k % 2:
            bob = -3
        by = 140 + bob
        body = f"M{x - 24:.1f} {by} C{x - 24:.1f} {by - 44} {x + 24:.1f} {by - 44} {x + 24:.1f} {by} Z"
        arms_up = (f"M{x - 18:.1f} {by - 30} L{x - 30:.1f} {by - 70 - lift} M{x + 18:.1f} {by - 30} "
                   f"L{x + 30:.1f} {by - 70 - lift}")
        if tint:
            col = "#ffffff"
            if p == 1:
                d.path(arms_up, fill="none", stroke="#e6e6ee", stroke_width=12, stroke_linecap="round")
            d.path(body, fill=d.lin([(0, "#ffffff"), (1, "#bfc3d1")], 0, 0, 0, 1))
            continue
        if p == 1:
            d.path(arms_up, fill="none", stroke=OUTLINE, stroke_width=16, stroke_linecap="round")
            d.path(arms_up, fill="none", stroke=shirt, stroke_width=10, stroke_linecap="round")
            for sx in (-30, 30):
                d.circle(x + sx, by - 72 - lift, 7, fill=skin, stroke=OUTLINE, stroke_width=3)
        d.path(body, fill=shirt, stroke=OUTLINE, stroke_width=4)
        hy = by - 52
        d.circle(x, hy, 17, fill=skin, stroke=OUTLINE, stroke_width=4)
        if style == 0:
            d.path(f"M{x - 17:.1f} {hy - 2} C{x - 16:.1f} {hy - 22} {x + 16:.1f} {hy - 22} {x + 17:.1f} {hy - 2} "
                   f"C{x + 6:.1f} {hy - 10} {x - 6:.1f} {hy - 10} {x - 17:.1f} {hy - 2} Z", fill=hair)
        elif style == 1:
            d.path(f"M{x - 18:.1f} {hy - 4} C{x - 16:.1f} {hy - 24} {x + 16:.1f} {hy - 24} {x + 18:.1f} {hy - 4} Z",
                   fill=shirt, stroke=OUTLINE, stroke_width=3)
        elif style == 2:
            for a in (-14, 0, 14):
                d.circle(x + a, hy - 14, 8, fill=hair)
        d.circle(x - 5, hy, 2.6, fill=OUTLINE)
        d.circle(x + 5, hy, 2.6, fill=OUTLINE)
        if p == 1:
            d.ellipse(x, hy + 8, 5, 4, fill="#6d1b2b")
        else:
            d.path(f"M{x - 5:.1f} {hy + 6} Q{x:.1f} {hy + 10} {x + 5:.1f} {hy + 6}", fill="none", stroke=OUTLINE,
                   stroke_width=2.5, stroke_linecap="round")
        if k % 5 == 2:
            # A scarf held up.
            d.path(f"M{x - 30:.1f} {by - 40} L{x + 30:.1f} {by - 46}", fill="none", stroke=OUTLINE,
                   stroke_width=12, stroke_linecap="round")
            d.path(f"M{x - 30:.1f} {by - 40} L{x + 30:.1f} {by - 46}", fill="none", stroke=shirt,
                   stroke_width=7, stroke_linecap="round")
            d.path(f"M{x - 12:.1f} {by - 42} L{x + 12:.1f} {by - 44.5}", fill="none", stroke="#ffffff",
                   stroke_width=7)
    return d.svg()


def goal():
    """The left goal seen from the side, mouth open to the right, 220 x 360 (2.2 x 3.6 units).
    The front post stands at x = 206, the crossbar's top at y = 8, the ground at y = 360."""
    d = Doc(220, 360)
    # Net: from the crossbar back to a frame at the left, as a mesh of thin lines.
    back_top, back_bot = (30, 40), (8, 356)
    d.path(f"M206 14 L{back_top[0]} {back_top[1]} L{back_bot[0]} {back_bot[1]} L206 356 Z", fill="#ffffff",
           opacity=0.12)
    for k in range(1, 12):
        t = k / 12
        x0 = back_top[0] + (back_bot[0] - back_top[0]) * t
        y0 = back_top[1] + (back_bot[1] - back_top[1]) * t
        d.line(x0, y0, 206, 14 + 342 * t, stroke="#ffffff", stroke_width=2, opacity=0.75)
    for k in range(1, 9):
        t = k / 9
        x0 = back_top[0] + (206 - back_top[0]) * t
        y0 = back_top[1] + (14 - back_top[1]) * t
        x1 = back_bot[0] + (206 - back_bot[0]) * t
        d.line(x0, y0, x1, 356, stroke="#ffffff", stroke_width=2, opacity=0.75)
    # Back frame and ground bar.
    frame = "#c7ccd8"
    for (x0, y0, x1, y1, w) in [(back_top[0], back_top[1], back_bot[0], back_bot[1], 6), (8, 354, 206, 354, 6),
                                (206, 14, back_top[0], back_top[1], 6)]:
        d.line(x0, y0, x1, y1, stroke=OUTLINE, stroke_width=w + 6, stroke_linecap="round")
        d.line(x0, y0, x1, y1, stroke=frame, stroke_width=w, stroke_linecap="round")
    # Crossbar and front post: white with a shade strip, dark outline.
    post = d.lin([(0, "#ffffff"), (0.6, "#f1f3f8"), (1, "#b9bfcc")], 0, 0, 1, 0)
    bar = d.lin([(0, "#ffffff"), (0.6, "#f1f3f8"), (1, "#b9bfcc")], 0, 0, 0, 1)
    d.path(rounded_rect_d(196, 6, 20, 354, 8), fill=post, stroke=OUTLINE, stroke_width=5)
    d.path(rounded_rect_d(20, 6, 196, 18, 8), fill=bar, stroke=OUTLINE, stroke_width=5)
    for k in range(4):
        d.rect(197, 40 + k * 84, 18, 20, fill="#e63946", opacity=0.9)
    d.rect(200, 10, 4, 340, fill="#ffffff", opacity=0.8)
    return d.svg()


def goal_shadow():
    d = Doc(260, 60)
    d.ellipse(130, 30, 128, 26, fill=d.rad([(0, "#000000", 0.35), (1, "#000000", 0)]))
    return d.svg()


def files():
    out = {}
    for i in range(len(STADIUMS)):
        out[f"stadiums/stadium_{i}_sky.svg"] = sky(i)
        out[f"stadiums/stadium_{i}_stands.svg"] = stands(i)
        out[f"stadiums/stadium_{i}_pitch.svg"] = pitch(i)
    for p in range(3):
        out[f"crowd/crowd_{p}.svg"] = crowd(p)
        out[f"crowd/crowd_{p}_tint.svg"] = crowd(p, tint=True)
        # A second group of other supporters, so that neighbouring strips differ.
        out[f"crowd/crowd_b_{p}.svg"] = crowd(p, seed=7)
        out[f"crowd/crowd_b_{p}_tint.svg"] = crowd(p, tint=True, seed=7)
    out["pitch/goal.svg"] = goal()
    out["pitch/goal_shadow.svg"] = goal_shadow()
    return out
