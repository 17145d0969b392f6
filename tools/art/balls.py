"""Balls, 60 x 60 px (0.6 world units across), pivot at the centre."""
import math

from svglib import Doc, OUTLINE, circle_poly, clip_convex, darker, lighter, pts_d, reg_poly, star_pts

C, R = 30, 27.5

BALLS = [
    ("Classic", None),
    ("Golden", None),
    ("Fireball", "flame"),
    ("Beach", None),
    ("Cyber", "glow"),
]


def shade(d):
    d.circle(C, C, R, fill=d.rad([(0, "#000000", 0), (0.55, "#000000", 0), (1, "#000000", 0.35)], 0.36, 0.32, 0.75))
    d.ellipse(21, 18, 8, 5, fill="#ffffff", opacity=0.55, transform="rotate(-35 21 18)")
    d.circle(C, C, R, fill="none", stroke=OUTLINE, stroke_width=3.5)


def panels(d, base, panel, seam):
    d.circle(C, C, R, fill=base)
    disc = circle_poly(C, C, R, 96)
    centre = reg_poly(C, C, 9.5, 5, -90)
    d.poly(centre, fill=panel)
    for k in range(5):
        a = math.radians(-90 + 36 + k * 72)
        ox, oy = C + 29 * math.cos(a), C + 29 * math.sin(a)
        outer = reg_poly(ox, oy, 10.5, 5, math.degrees(a) + 180)
        part = clip_convex(outer, disc)
        if len(part) > 2:
            d.path(pts_d(part), fill=panel)
        # Seams from the centre panel's corners outward.
        vx, vy = centre[k]
        b = math.radians(-90 + k * 72)
        d.line(vx, vy, C + R * math.cos(b), C + R * math.sin(b), stroke=seam, stroke_width=1.6)


def build(i):
    name, _ = BALLS[i]
    d = Doc(60, 60)
    if name == "Classic":
        panels(d, "#ffffff", "#22242e", "#9aa0b0")
    elif name == "Golden":
        panels(d, d.rad([(0, "#fff7c2"), (1, "#f2b705")], 0.4, 0.35, 0.7), "#c98a00", "#a87000")
        d.poly(star_pts(C, C, 5, 2.2), fill="#fff7c2")
    elif name == "Fireball":
        d.circle(C, C, R, fill=d.rad([(0, "#ffe45c"), (0.5, "#ff8a1f"), (1, "#d91e18")], 0.45, 0.45, 0.6))
        for k in range(3):
            a = k * 120
            # Flame licks curling round the ball.
            d.path("M30 6 C40 10 46 18 44 28 C42 22 38 20 34 22 C38 16 36 10 30 6 Z", fill="#fff3b0",
                   transform=f"rotate({a} 30 30)")
            d.path("M50 40 C46 48 38 52 30 52 C36 48 38 44 36 40 C42 44 46 42 50 40 Z", fill="#b3120e",
                   opacity=0.8, transform=f"rotate({a} 30 30)")
        d.circle(C, C, 7, fill="#ffe45c", opacity=0.9)
    elif name == "Beach":
        cols = ["#ff4d4d", "#ffffff", "#ffd23f", "#ffffff", "#35a7ff", "#ffffff"]
        for k, c in enumerate(cols):
            a0, a1 = math.radians(-90 + k * 60), math.radians(-90 + (k + 1) * 60)
            # Curved wedges read as a sphere and make the spin visible.
            x0, y0 = C + R * math.cos(a0), C + R * math.sin(a0)
            x1, y1 = C + R * math.cos(a1), C + R * math.sin(a1)
            d.path(f"M{C} {C} L{x0:.2f} {y0:.2f} A{R} {R} 0 0 1 {x1:.2f} {y1:.2f} Z", fill=c)
        d.circle(C, C, 6, fill="#ffffff", stroke="#d0d4e0", stroke_width=1.5)
    elif name == "Cyber":
        d.circle(C, C, R, fill=d.rad([(0, "#2b3a6b"), (1, "#0b1024")], 0.4, 0.35, 0.7))
        glow = "#3ff0ff"
        centre = reg_poly(C, C, 9, 6, 0)
        d.poly(centre, fill="none", stroke=glow, stroke_width=2.5, stroke_linejoin="round")
        for k in range(6):
            a = math.radians(k * 60)
            vx, vy = centre[k]
            d.line(vx, vy, C + (R - 3) * math.cos(a), C + (R - 3) * math.sin(a), stroke=glow, stroke_width=2.2,
                   stroke_linecap="round")
        d.circle(C, C, R - 4, fill="none", stroke="#ff3fd8", stroke_width=1.8, opacity=0.8)
        d.circle(C, C, 3.5, fill=glow)
    shade(d)
    return d.svg()


def files():
    return {f"balls/ball_{i}.svg": build(i) for i in range(len(BALLS))}
