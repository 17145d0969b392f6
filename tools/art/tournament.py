"""Tournament screens: the action button's two label pictures, the champion's title and the
score chip of a bracket slot."""
import icons
from svglib import Doc, OUTLINE, rounded_rect_d, word
from ui import burst, ribbon, sparkles

WHITE = "#ffffff"


def label(words, w, h=100, height=64):
    """White bold words centred on a transparent w x h picture, for a button face."""
    d = Doc(w, h)
    k = height / 100.0
    gap = 34 * k
    from svglib import GLYPHS
    widths = [(sum(GLYPHS[c][0] for c in t) + 2 * (len(t) - 1)) * k for t in words]
    x = (w - (sum(widths) + gap * (len(words) - 1))) / 2
    for t, tw in zip(words, widths):
        word(d, t, x, (h - height) / 2, height, WHITE, stroke=22, out=7, centre=False)
        x += tw + gap
    return d.svg()


def champion():
    d = Doc(1000, 450)
    burst(d, 500, 225, 240, 160, 18, "#fff6c2", "#ffc93c", 6)
    ribbon(d, 300, 640, "#e63946")
    word(d, "CHAMPION!", 500, 96, 150, d.lin([(0, "#ffffff"), (0.5, "#fff3a6"), (1, "#ffc93c")], 0, 0, 0, 1),
         stroke=28, out=10, tilt=3, spacing=0)
    sparkles(d, [(120, 90, 28), (880, 100, 32), (870, 370, 22), (130, 360, 20), (500, 40, 20)])
    return d.svg()


def score_chip():
    """90 x 70: the plate behind a bracket slot's score."""
    d = Doc(90, 70)
    d.path(rounded_rect_d(4, 8, 82, 58, 18), fill="#000000", opacity=0.25)
    d.path(rounded_rect_d(4, 4, 82, 58, 18), fill=d.lin([(0, "#3b4a7a"), (1, "#1c2446")], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=4)
    d.path(rounded_rect_d(12, 9, 66, 14, 7), fill=WHITE, opacity=0.15)
    return d.svg()


def slot_mine():
    """160 x 160: the glow behind the player's own slot (the avatar frame is 118 across inside it)."""
    d = Doc(160, 160)
    d.circle(80, 80, 78, fill=d.rad([(0, "#b6ff5c"), (0.7, "#3ddc84"), (1, "#3ddc84")]), opacity=0.9)
    d.circle(80, 80, 74, fill="none", stroke="#ffffff", stroke_width=5, opacity=0.9)
    d.circle(80, 80, 78, fill="none", stroke=OUTLINE, stroke_width=3)
    return d.svg()


def files():
    return {
        "ui/label_continue.svg": label(["CONTINUE"], 520),
        "ui/label_new_tournament.svg": label(["NEW", "TOURNAMENT"], 820),
        "ui/banner_champion.svg": champion(),
        "ui/score_chip.svg": score_chip(),
        "ui/slot_mine.svg": slot_mine(),
    }
