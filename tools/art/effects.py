"""Effect sprites and particles. Sizes at 100 px per world unit; every pivot is the centre except
arrow_marker (bottom tip) and jump_dust (bottom centre)."""
import math

from svglib import Doc, OUTLINE, burst_pts, darker, lighter, rounded_rect_d, star_pts

ICE = "#bdf0ff"


def spark():
    d = Doc(128, 128)
    d.circle(64, 64, 60, fill=d.rad([(0, "#ffffff", 0.9), (0.4, "#fff3a6", 0.5), (1, "#ffd23f", 0)]))
    d.poly(burst_pts(64, 64, 62, 14, 8, 0, [1, 0.6]), fill="#fff8cc")
    d.poly(burst_pts(64, 64, 40, 10, 8, 22.5), fill="#ffffff")
    d.circle(64, 64, 14, fill="#ffffff")
    return d.svg()


def star():
    d = Doc(64, 64)
    d.poly(star_pts(32, 34, 28, 12), fill=d.lin([(0, "#fff8cc"), (1, "#ffc93c")]), stroke=OUTLINE, stroke_width=3.5,
           stroke_linejoin="round")
    d.ellipse(26, 26, 5, 3, fill="#ffffff", opacity=0.7, transform="rotate(-30 26 26)")
    return d.svg()


def dot():
    d = Doc(32, 32)
    d.circle(16, 16, 16, fill=d.rad([(0, "#ffffff", 1), (0.45, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    return d.svg()


def flame():
    d = Doc(48, 64)
    d.path("M24 2 C34 18 46 28 44 44 C42 56 34 62 24 62 C14 62 6 56 4 44 C2 30 16 22 24 2 Z",
           fill=d.rad([(0, "#fff7c2", 1), (0.45, "#ffb347", 0.95), (1, "#ff3d1f", 0.6)], 0.5, 0.7, 0.6))
    d.path("M24 26 C30 34 34 40 32 48 C30 54 28 56 24 56 C20 56 17 53 16 48 C15 40 20 36 24 26 Z", fill="#ffffff",
           opacity=0.6)
    return d.svg()


def ice_particle():
    d = Doc(40, 40)
    d.poly([(20, 2), (30, 18), (20, 38), (10, 18)], fill=d.lin([(0, "#ffffff"), (1, "#7ad8ff")]), stroke="#2a9fd8",
           stroke_width=2, stroke_linejoin="round")
    d.poly([(20, 4), (26, 18), (20, 18)], fill="#ffffff", opacity=0.8)
    return d.svg()


def smoke():
    d = Doc(64, 64)
    g = d.rad([(0, "#eef0f5", 0.85), (0.6, "#d5d9e3", 0.55), (1, "#c0c6d4", 0)])
    for (x, y, r) in [(32, 36, 24), (20, 28, 16), (44, 26, 16), (32, 20, 14)]:
        d.circle(x, y, r, fill=g)
    return d.svg()


def firework():
    d = Doc(16, 48)
    d.path("M8 46 C11 30 11 16 8 2 C5 16 5 30 8 46 Z", fill=d.lin([(0, "#ffffff", 1), (0.3, "#fff3a6", 0.9),
                                                                   (1, "#ff8ac4", 0)]))
    d.circle(8, 8, 5, fill="#ffffff")
    return d.svg()


def coin_particle():
    d = Doc(40, 40)
    d.circle(20, 22, 17, fill="#d98e04", stroke=OUTLINE, stroke_width=3)
    d.circle(20, 19, 17, fill=d.lin([(0, "#fff3a6"), (1, "#ffc93c")]), stroke=OUTLINE, stroke_width=3)
    d.circle(20, 19, 11, fill="none", stroke="#d98e04", stroke_width=2.5)
    d.poly(star_pts(20, 19.5, 7, 3), fill="#fff8cc")
    return d.svg()


def crystals(d, pts):
    for (x, y, r) in pts:
        for a in (0, 60, 120):
            d.path(f"M{x} {y - r} L{x} {y + r}", fill="none", stroke="#ffffff", stroke_width=max(2, r / 4),
                   stroke_linecap="round", transform=f"rotate({a} {x} {y})")


def ice_block():
    """Drawn over a frozen character: 240 x 240, centred on the head."""
    d = Doc(240, 240)
    body = rounded_rect_d(12, 14, 216, 214, 28)
    d.path(body, fill=d.lin([(0, "#e8fbff", 0.65), (0.5, ICE, 0.5), (1, "#6fd2f2", 0.6)], 0, 0, 1, 1),
           stroke=OUTLINE, stroke_width=5, stroke_opacity=0.55)
    d.path(rounded_rect_d(20, 22, 200, 198, 22), fill="none", stroke="#ffffff", stroke_width=5, opacity=0.8)
    d.path("M34 40 L34 120 M48 36 L48 70", fill="none", stroke="#ffffff", stroke_width=8, opacity=0.7,
           stroke_linecap="round")
    d.path("M196 150 L176 176 L190 196 L170 214", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.9,
           stroke_linejoin="round")
    d.path("M150 20 L160 44 L148 60", fill="none", stroke="#ffffff", stroke_width=3, opacity=0.8)
    d.path("M12 180 L228 150 L228 200 C228 216 216 228 200 228 L40 228 C24 228 12 216 12 200 Z", fill="#ffffff",
           opacity=0.12)
    crystals(d, [(200, 40, 10), (40, 200, 8)])
    return d.svg()


def ice_ball():
    """Over a frozen ball: 90 x 90 (the ball is 60 across)."""
    d = Doc(90, 90)
    pts = [(45, 3), (76, 14), (87, 45), (76, 76), (45, 87), (14, 76), (3, 45), (14, 14)]
    d.poly(pts, fill=d.lin([(0, "#e8fbff", 0.7), (1, "#6fd2f2", 0.55)], 0, 0, 1, 1), stroke=OUTLINE, stroke_width=3.5,
           stroke_opacity=0.55, stroke_linejoin="round")
    d.poly([(45, 9), (71, 18), (81, 45), (45, 45)], fill="#ffffff", opacity=0.25)
    d.path("M20 30 L20 52 M28 22 L28 32", fill="none", stroke="#ffffff", stroke_width=5, opacity=0.8,
           stroke_linecap="round")
    crystals(d, [(70, 70, 7)])
    return d.svg()


def shot_glow():
    """Around the ball during a power shot: 140 x 140, centred on the ball."""
    d = Doc(140, 140)
    d.circle(70, 70, 70, fill=d.rad([(0, "#fff7c2", 0), (0.4, "#fff7c2", 0), (0.5, "#ffd23f", 0.9),
                                     (0.7, "#ff8a1f", 0.6), (1, "#ff3d1f", 0)]))
    d.poly(burst_pts(70, 70, 68, 44, 12, 0, [1, 0.8, 0.9]), fill="#ffb347", opacity=0.35)
    return d.svg()


def arrow_marker():
    """Over the human's character; pivot at the bottom tip (30, 48)."""
    d = Doc(60, 50)
    d.path("M8 8 C4 8 2 12 5 15 L26 44 C28 47 32 47 34 44 L55 15 C58 12 56 8 52 8 Z",
           fill=d.lin([(0, "#b6ff5c"), (1, "#3ddc84")]), stroke=OUTLINE, stroke_width=4.5, stroke_linejoin="round")
    d.path("M14 13 L46 13", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.6, stroke_linecap="round")
    return d.svg()


def jump_dust():
    """A puff kicked up at take-off and landing; pivot at the bottom centre (80, 60)."""
    d = Doc(160, 60)
    g = d.rad([(0, "#ffffff", 1), (0.72, "#f0ebe0", 0.9), (1, "#d8d0bc", 0)])
    for (x, y, r) in [(30, 42, 18), (56, 34, 22), (84, 30, 26), (110, 36, 20), (132, 44, 14), (74, 46, 16)]:
        d.circle(x, y, r, fill=g)
    return d.svg()


def files():
    return {
        "effects/spark.svg": spark(), "effects/star.svg": star(), "effects/particle_dot.svg": dot(),
        "effects/particle_flame.svg": flame(), "effects/particle_ice.svg": ice_particle(),
        "effects/particle_smoke.svg": smoke(), "effects/firework_spark.svg": firework(),
        "effects/coin_particle.svg": coin_particle(), "effects/ice_block.svg": ice_block(),
        "effects/ice_ball.svg": ice_ball(), "effects/shot_glow.svg": shot_glow(),
        "effects/arrow_marker.svg": arrow_marker(), "effects/jump_dust.svg": jump_dust(),
    }
