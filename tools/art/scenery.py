"""Ambient scenery: drifting clouds, a plane towing a banner, a blimp, a flock of birds (two wing
frames for a flip-book), the turning sun rays and the logo's twinkle frames. World art at 100 px per
unit; every pivot is the centre."""
import math

from svglib import Doc, OUTLINE, burst_pts, darker, lighter, rounded_rect_d, star_pts

# Puffs of each cloud shape: (cx, cy, r) in a 360 x 160 file, the flat base at y = 130.
CLOUDS = [
    [(80, 100, 42), (140, 70, 58), (215, 80, 52), (275, 104, 36)],
    [(70, 104, 34), (120, 82, 46), (180, 62, 56), (245, 86, 46), (295, 108, 30)],
    [(95, 98, 40), (165, 76, 52), (240, 98, 40)],
]


def cloud(i):
    """White with a soft underside: the game tints it per stadium (pink at sunset)."""
    d = Doc(360, 160)
    shade = d.lin([(0, "#ffffff"), (0.7, "#ffffff"), (1, "#dfe9f5")], 0, 0, 0, 1)
    for (cx, cy, r) in CLOUDS[i]:
        d.circle(cx, cy, r, fill=shade)
    xs = [c[0] for c in CLOUDS[i]]
    d.path(rounded_rect_d(min(xs) - 40, 96, max(xs) - min(xs) + 80, 40, 20), fill="#ffffff")
    d.rect(min(xs) - 24, 122, max(xs) - min(xs) + 48, 14, rx=7, fill="#c9d8ea", opacity=0.6)
    for (cx, cy, r) in CLOUDS[i][:2]:
        d.circle(cx - r * 0.25, cy - r * 0.35, r * 0.35, fill="#ffffff", opacity=0.9)
    return d.svg()


def banner_plane():
    """A small plane flying right, towing a blank banner on a rope: 720 x 140."""
    d = Doc(720, 140)
    # Banner: a waving cloth with a star and a stripe.
    top = "M20 30 Q120 18 220 30 T420 30"
    d.path(f"{top} L420 104 Q320 116 220 104 T20 104 Z",
           fill=d.lin([(0, "#fff4d6"), (1, "#ffd27a")], 0, 0, 0, 1), stroke=OUTLINE, stroke_width=5,
           stroke_linejoin="round")
    d.poly(star_pts(80, 67, 24, 10), fill="#e63946", stroke=OUTLINE, stroke_width=3, stroke_linejoin="round")
    for k, col in enumerate(("#2f7de1", "#e63946", "#2fbf71")):
        d.rect(130 + k * 90, 56, 70, 22, rx=11, fill=col, opacity=0.9)
    d.line(420, 66, 520, 70, stroke=OUTLINE, stroke_width=4)
    # Plane.
    body = d.lin([(0, "#ff6b5e"), (1, "#c8322a")], 0, 0, 0, 1)
    d.path("M520 72 C540 50 600 44 660 50 C700 54 716 64 716 72 C716 82 700 90 660 92 C600 96 540 92 520 72 Z",
           fill=body, stroke=OUTLINE, stroke_width=5)
    d.path("M540 70 L520 36 L546 38 L568 66 Z", fill="#ffd23f", stroke=OUTLINE, stroke_width=4,
           stroke_linejoin="round")
    d.path("M600 76 L640 112 L668 112 L650 78 Z", fill="#ffd23f", stroke=OUTLINE, stroke_width=4,
           stroke_linejoin="round")
    d.ellipse(668, 62, 20, 10, fill="#bfe8ff", stroke=OUTLINE, stroke_width=3)
    d.rect(712, 50, 6, 44, rx=3, fill="#8a93a8", stroke=OUTLINE, stroke_width=2)
    return d.svg()


def blimp():
    """A night blimp with a lit sign, flying right: 460 x 200."""
    d = Doc(460, 200)
    d.path("M40 60 L10 22 L60 28 L96 70 Z", fill="#4a5270", stroke=OUTLINE, stroke_width=4,
           stroke_linejoin="round")
    d.path("M40 120 L10 160 L60 154 L96 112 Z", fill="#4a5270", stroke=OUTLINE, stroke_width=4,
           stroke_linejoin="round")
    d.ellipse(240, 90, 200, 72, fill=d.lin([(0, "#e8eef7"), (0.5, "#b9c3d8"), (1, "#6c7796")], 0, 0, 0, 1),
              stroke=OUTLINE, stroke_width=5)
    d.ellipse(220, 64, 150, 20, fill="#ffffff", opacity=0.35)
    d.path(rounded_rect_d(130, 70, 220, 40, 12), fill="#10132a", stroke=OUTLINE, stroke_width=3)
    for k in range(8):
        col = ("#3ff0ff", "#ff3fd8", "#ffe23a", "#3ddc84")[k % 4]
        d.circle(152 + k * 25, 90, 7, fill=col)
    d.path(rounded_rect_d(205, 158, 70, 26, 8), fill="#4a5270", stroke=OUTLINE, stroke_width=4)
    d.circle(440, 92, 8, fill="#ff3b3b", stroke=OUTLINE, stroke_width=2)
    return d.svg()


def birds(frame):
    """Three birds in a loose V, wings up (frame 0) or down (frame 1): 200 x 90."""
    d = Doc(200, 90)
    for (x, y, s) in [(40, 50, 1.0), (100, 30, 1.2), (160, 58, 0.9)]:
        w = 16 * s
        lift = -12 * s if frame == 0 else 8 * s
        d.path(f"M{x - 2 * w:.1f} {y + lift:.1f} Q{x - w:.1f} {y - 2 * s + lift * 0.2:.1f} {x:.1f} {y:.1f} "
               f"Q{x + w:.1f} {y - 2 * s + lift * 0.2:.1f} {x + 2 * w:.1f} {y + lift:.1f}", fill="none",
               stroke="#2b3f6b", stroke_width=5 * s, stroke_linecap="round", stroke_linejoin="round")
    return d.svg()


def sun_rays(col):
    """Soft rays around a sun, turned slowly by the game: 900 x 900."""
    d = Doc(900, 900)
    d.poly(burst_pts(450, 450, 440, 120, 14, 0), fill=d.rad([(0, col, 0.35), (0.6, col, 0.12), (1, col, 0)]))
    return d.svg()


def sparkle(frame):
    """Twinkle frames for the logo: a four-point sparkle growing, flaring and fading: 96 px."""
    size = [0.35, 0.7, 1.0, 0.8, 0.45][frame]
    glow = [0.3, 0.6, 0.9, 0.6, 0.25][frame]
    d = Doc(96, 96)
    d.circle(48, 48, 44 * size, fill=d.rad([(0, "#ffffff", glow), (1, "#fff3a6", 0)]))
    d.poly(star_pts(48, 48, 44 * size, 9 * size, 4, -90), fill="#ffffff", stroke="#ffd23f",
           stroke_width=2.5, stroke_linejoin="round")
    if frame == 2:
        d.poly(star_pts(48, 48, 26, 5, 4, -45), fill="#fff8cc", opacity=0.8)
    return d.svg()


def confetti():
    """A confetti scrap in white (the particles tint it): 24 x 14."""
    d = Doc(24, 14)
    d.path(rounded_rect_d(1, 1, 22, 12, 3), fill=d.lin([(0, "#ffffff"), (1, "#d9dde8")], 0, 0, 0, 1))
    return d.svg()


def files():
    out = {}
    for i in range(len(CLOUDS)):
        out[f"scenery/cloud_{i}.svg"] = cloud(i)
    out["scenery/banner_plane.svg"] = banner_plane()
    out["scenery/blimp.svg"] = blimp()
    for k in range(2):
        out[f"scenery/birds_{k}.svg"] = birds(k)
    out["scenery/sun_rays.svg"] = sun_rays("#fffbe0")
    for k in range(5):
        out[f"effects/sparkle_{k}.svg"] = sparkle(k)
    out["effects/confetti.svg"] = confetti()
    return out
