"""Icons, 128 x 128 px each, pivot at the centre. The glyph functions draw in a 128 box so the tabs,
skills and buttons reuse them inside a transformed group."""
import math

from svglib import Doc, OUTLINE, burst_pts, darker, lighter, reg_poly, rounded_rect_d, star_pts, pts_d

OW = 6
GOLD = ("#fff3a6", "#ffc93c", "#d98e04")


def thick(d, path, col, w, ow=OW, cap="round"):
    d.path(path, fill="none", stroke=OUTLINE, stroke_width=w + 2 * ow, stroke_linecap=cap, stroke_linejoin="round")
    d.path(path, fill="none", stroke=col, stroke_width=w, stroke_linecap=cap, stroke_linejoin="round")


def gold(d):
    return d.lin([(0, GOLD[0]), (0.5, GOLD[1]), (1, GOLD[2])], 0, 0, 0, 1)


def shine(d, x, y, rx, ry, rot=-30):
    d.ellipse(x, y, rx, ry, fill="#ffffff", opacity=0.5, transform=f"rotate({rot} {x} {y})")


def g_coin(d):
    d.circle(64, 68, 52, fill=GOLD[2], stroke=OUTLINE, stroke_width=OW)
    d.circle(64, 62, 52, fill=gold(d), stroke=OUTLINE, stroke_width=OW)
    d.circle(64, 62, 38, fill="none", stroke="#d98e04", stroke_width=5)
    d.poly(star_pts(64, 63, 24, 10), fill="#fff8cc", stroke="#c27c00", stroke_width=3, stroke_linejoin="round")
    shine(d, 42, 38, 12, 6)


def g_key(d):
    g = gold(d)
    d.path("M60 56 L114 56 L114 72 L104 72 L104 88 L92 88 L92 72 L84 72 L84 84 L72 84 L72 72 L60 72 Z", fill=g,
           stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
    d.circle(40, 64, 28, fill=g, stroke=OUTLINE, stroke_width=OW)
    d.circle(40, 64, 11, fill="#7a4a00", stroke=OUTLINE, stroke_width=4)
    shine(d, 30, 48, 9, 5)


def g_trophy(d):
    g = gold(d)
    thick(d, "M36 36 C10 36 12 72 44 72 M92 36 C118 36 116 72 84 72", GOLD[1], 8, 5)
    d.path("M30 18 L98 18 L96 48 C94 74 80 84 64 84 C48 84 34 74 32 48 Z", fill=g, stroke=OUTLINE, stroke_width=OW,
           stroke_linejoin="round")
    d.rect(56, 82, 16, 16, fill=GOLD[2], stroke=OUTLINE, stroke_width=5)
    d.path(rounded_rect_d(36, 96, 56, 20, 5), fill=g, stroke=OUTLINE, stroke_width=OW)
    d.poly(star_pts(64, 46, 14, 6), fill="#fff8cc")
    shine(d, 44, 34, 6, 12, 10)


def g_lock(d):
    thick(d, "M38 60 L38 40 C38 22 50 14 64 14 C78 14 90 22 90 40 L90 60", "#c7ccd8", 12, 5)
    d.path(rounded_rect_d(22, 54, 84, 64, 14), fill=gold(d), stroke=OUTLINE, stroke_width=OW)
    d.circle(64, 80, 10, fill=OUTLINE)
    d.path("M58 82 L70 82 L68 102 L60 102 Z", fill=OUTLINE)
    shine(d, 40, 66, 10, 4, 0)


def g_check(d):
    thick(d, "M22 66 L50 94 L106 34", "#3ddc84", 18)
    d.path("M26 62 L50 86", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.5, stroke_linecap="round")


def g_close(d):
    thick(d, "M32 32 L96 96 M96 32 L32 96", "#ff4d4d", 18)


def g_back(d):
    thick(d, "M100 64 L32 64 M58 34 L28 64 L58 94", "#ffffff", 18)


def g_home(d):
    d.path("M28 62 L28 112 L100 112 L100 62 L64 30 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=OW,
           stroke_linejoin="round")
    d.path(rounded_rect_d(54, 78, 20, 34, 4), fill="#35a7ff", stroke=OUTLINE, stroke_width=4)
    thick(d, "M14 66 L64 22 L114 66", "#ff4d4d", 14)


def g_replay(d):
    thick(d, "M100 64 A36 36 0 1 1 82 33", "#ffffff", 16)
    d.path("M70 14 L104 26 L82 54 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")


def g_play(d):
    d.path("M40 24 C40 18 46 16 50 18 L104 58 C108 61 108 67 104 70 L50 110 C46 112 40 110 40 104 Z",
           fill="#ffffff", stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")


def g_shop(d):
    thick(d, "M46 46 L46 36 C46 22 54 14 64 14 C74 14 82 22 82 36 L82 46", "#ffffff", 8, 5)
    d.path("M24 42 L104 42 L110 112 L18 112 Z", fill=d.lin([(0, "#ff8ac4"), (1, "#e6307a")], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
    d.circle(46, 56, 5, fill=OUTLINE)
    d.circle(82, 56, 5, fill=OUTLINE)
    d.poly(star_pts(64, 82, 16, 7), fill="#ffffff")


def g_settings(d):
    pts = []
    for k in range(16):
        r = 54 if k % 2 == 0 else 42
        a0 = math.radians(k * 22.5 - 7)
        a1 = math.radians(k * 22.5 + 7)
        pts += [(64 + r * math.cos(a0), 64 + r * math.sin(a0)), (64 + r * math.cos(a1), 64 + r * math.sin(a1))]
    d.path(pts_d(pts), fill=d.lin([(0, "#e8ecf5"), (1, "#9aa3b8")], 0, 0, 0, 1), stroke=OUTLINE, stroke_width=OW,
           stroke_linejoin="round")
    d.circle(64, 64, 18, fill="#35a7ff", stroke=OUTLINE, stroke_width=OW)


def speaker(d):
    d.path("M16 48 L38 48 L66 22 L66 106 L38 80 L16 80 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=OW,
           stroke_linejoin="round")


def g_sound_on(d):
    speaker(d)
    thick(d, "M80 48 C88 56 88 72 80 80", "#ffffff", 8, 5)
    thick(d, "M94 34 C110 50 110 78 94 94", "#ffffff", 8, 5)


def g_sound_off(d):
    speaker(d)
    thick(d, "M82 48 L112 80 M112 48 L82 80", "#ff4d4d", 10, 5)


def note(d):
    thick(d, "M50 92 L50 24 L104 14 L104 82", "#ffffff", 9, 5, cap="butt")
    thick(d, "M50 32 L104 22", "#ffffff", 14, 5, cap="butt")
    d.ellipse(38, 94, 17, 13, fill="#ffffff", stroke=OUTLINE, stroke_width=OW, transform="rotate(-20 38 94)")
    d.ellipse(92, 84, 17, 13, fill="#ffffff", stroke=OUTLINE, stroke_width=OW, transform="rotate(-20 92 84)")


def g_music_on(d):
    note(d)


def g_music_off(d):
    note(d)
    thick(d, "M18 18 L110 110", "#ff4d4d", 10, 5)


CORNERS_OUT = "M18 46 L18 18 L46 18 M82 18 L110 18 L110 46 M110 82 L110 110 L82 110 M46 110 L18 110 L18 82"


def g_fullscreen_on(d):
    thick(d, CORNERS_OUT, "#ffffff", 11, 5)
    d.path(rounded_rect_d(42, 42, 44, 44, 6), fill="#ffffff", stroke=OUTLINE, stroke_width=OW)


def g_fullscreen_off(d):
    thick(d, CORNERS_OUT, "#ffffff", 11, 5)
    thick(d, "M18 18 L110 110", "#ff4d4d", 10, 5)


def g_star(d):
    d.poly(star_pts(64, 68, 56, 24), fill=gold(d), stroke=OUTLINE, stroke_width=OW, stroke_linejoin="round")
    d.poly(star_pts(64, 68, 30, 13), fill="#fff8cc", opacity=0.55)


def g_video(d):
    d.path(rounded_rect_d(12, 34, 80, 60, 12), fill=d.lin([(0, "#7ad0ff"), (1, "#2f7de1")], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=OW)
    d.path("M92 56 L116 40 L116 88 L92 72 Z", fill="#2f7de1", stroke=OUTLINE, stroke_width=OW,
           stroke_linejoin="round")
    d.path("M42 50 L66 64 L42 78 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")


def g_ball(d):
    d.circle(64, 64, 50, fill="#ffffff", stroke=OUTLINE, stroke_width=OW)
    d.poly(reg_poly(64, 64, 16, 5), fill=OUTLINE)
    for k in range(5):
        a = math.radians(-54 + k * 72)
        d.poly(reg_poly(64 + 44 * math.cos(a), 64 + 44 * math.sin(a), 11, 5, math.degrees(a) + 180), fill=OUTLINE)
    d.circle(64, 64, 50, fill="none", stroke=OUTLINE, stroke_width=OW)


def g_boot(d, col="#ff5a1f"):
    d.g("translate(8 22) scale(1.12)")
    for x in (14, 30, 68, 86):
        d.path(f"M{x - 5} 52 L{x + 5} 52 L{x + 3} 61 L{x - 3} 61 Z", fill=OUTLINE)
    d.path("M3 45 Q3 55 12 55 L90 55 Q98 55 98 45 Z", fill="#ffffff", stroke=OUTLINE, stroke_width=5)
    d.path("M6 47 C1 37 9 28 23 27 C34 26 42 24 50 20 C56 16 60 10 61 4 L88 3 C94 3 97 8 97 16 L97 47 Z",
           fill=col, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    for k in range(3):
        x, y = 44 + k * 6, 23 - k * 6
        d.path(f"M{x - 3} {y - 4} L{x + 4} {y + 4}", fill="none", stroke="#ffffff", stroke_width=4,
               stroke_linecap="round")
    d.end()


def g_stadium(d):
    d.path("M8 60 C8 40 120 40 120 60 L120 100 C120 116 8 116 8 100 Z", fill="#8a93a8", stroke=OUTLINE,
           stroke_width=OW)
    d.ellipse(64, 62, 50, 14, fill="#5ccf3a", stroke=OUTLINE, stroke_width=4)
    d.line(64, 49, 64, 75, stroke="#ffffff", stroke_width=3)
    d.ellipse(64, 62, 10, 4, fill="none", stroke="#ffffff", stroke_width=3)
    for x in (20, 108):
        d.line(x, 50, x, 16, stroke=OUTLINE, stroke_width=6)
        d.rect(x - 12, 8, 24, 14, rx=4, fill="#fff6c8", stroke=OUTLINE, stroke_width=4)


def g_character(d):
    d.circle(64, 66, 46, fill="#f4c8a0", stroke=OUTLINE, stroke_width=OW)
    d.path("M20 56 C20 24 44 14 64 14 C88 14 110 28 110 60 C90 48 44 44 20 56 Z", fill="#e63946", stroke=OUTLINE,
           stroke_width=5, stroke_linejoin="round")
    d.path("M26 54 C14 50 4 54 2 62 C12 64 24 62 32 58 Z", fill="#c0262f", stroke=OUTLINE, stroke_width=4)
    for x in (48, 78):
        d.ellipse(x, 70, 10, 12, fill="#ffffff", stroke=OUTLINE, stroke_width=3.5)
        d.circle(x - 3, 71, 5, fill=OUTLINE)
    d.path("M46 94 Q60 104 76 94", fill="none", stroke=OUTLINE, stroke_width=4.5, stroke_linecap="round")


def g_skill(d):
    d.path("M74 8 L30 72 L58 72 L48 120 L98 50 L68 50 Z", fill=gold(d), stroke=OUTLINE, stroke_width=OW,
           stroke_linejoin="round")
    d.path("M70 20 L44 64", fill="none", stroke="#ffffff", stroke_width=4, opacity=0.6, stroke_linecap="round")


GLYPHS = {
    "coin": g_coin, "key": g_key, "trophy": g_trophy, "lock": g_lock, "check": g_check, "close": g_close,
    "back": g_back, "home": g_home, "replay": g_replay, "play": g_play, "shop": g_shop, "settings": g_settings,
    "sound_on": g_sound_on, "sound_off": g_sound_off, "music_on": g_music_on, "music_off": g_music_off,
    "star": g_star, "video": g_video, "fullscreen_on": g_fullscreen_on, "fullscreen_off": g_fullscreen_off,
}

TABS = {"skill": (g_skill, "#9b5de5"), "stadium": (g_stadium, "#2fbf71"), "character": (g_character, "#35a7ff"),
        "shoes": (g_boot, "#ff8c1a"), "ball": (g_ball, "#ff4d4d")}


def tab(name):
    """Shop tab: a 220 x 160 rounded tab in the kind's colour with its glyph."""
    glyph, col = TABS[name]
    d = Doc(220, 160)
    d.path(rounded_rect_d(6, 14, 208, 140, 30), fill=darker(col, 0.35), stroke=OUTLINE, stroke_width=6)
    d.path(rounded_rect_d(6, 6, 208, 136, 30), fill=d.lin([(0, lighter(col, 0.25)), (1, col)], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=6)
    d.path("M36 22 L184 22", fill="none", stroke="#ffffff", stroke_width=8, opacity=0.35, stroke_linecap="round")
    d.g("translate(58 22) scale(0.8)")
    glyph(d)
    d.end()
    return d.svg()


def files():
    out = {}
    for name, fn in GLYPHS.items():
        d = Doc(128, 128)
        fn(d)
        out[f"ui/icon_{name}.svg"] = d.svg()
    for name in TABS:
        out[f"ui/tab_{name}.svg"] = tab(name)
    return out
