"""Shop art on the 1920 x 1080 reference canvas: the big panel, item cards with their selected
glow and locked shade, the buy and equipped buttons, the owned badge and the preview stage."""
import ui
from svglib import Doc, OUTLINE, darker, lighter, rounded_rect_d, star_pts

UI = {
    "panel_shop": ("shop panel; title band 120 px high, body inset 30 px", "1800 x 1000 px", "centre"),
    "shop_card": ("shop item card; the icon well is 180 x 180 centred on (105, 110)", "210 x 300 px", "centre"),
    "shop_card_selected": ("gold glow around the item card last chosen", "240 x 330 px", "centre"),
    "shop_shadow": ("dark shade over a locked item's icon well", "180 x 180 px", "centre"),
    "shop_button": ("item button, price-tag orange; price and coin by the game", "180 x 64 px", "centre"),
    "shop_button_used": ("item button of the equipped item: green with a tick", "180 x 64 px", "centre"),
    "shop_owned": ("owned badge, drawn beside the word by the font", "64 px", "centre"),
    "shop_stage": ("backdrop of the character preview: spotlight and floor disc", "480 x 700 px", "centre"),
}


def card():
    d = Doc(210, 300)
    d.path(rounded_rect_d(6, 12, 198, 284, 28), fill="#000000", opacity=0.2)
    d.path(rounded_rect_d(6, 6, 198, 284, 28), fill=d.lin([(0, "#ffffff"), (1, "#dbe7fb")], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=6)
    d.path(rounded_rect_d(15, 20, 180, 180, 22), fill=d.rad([(0, "#8fd3ff"), (1, "#3f7fd9")], 0.5, 0.4, 0.7),
           stroke=darker("#3f7fd9", 0.4), stroke_width=4)
    d.path(rounded_rect_d(28, 28, 154, 36, 18), fill="#ffffff", opacity=0.25)
    return d.svg()


def card_selected():
    d = Doc(240, 330)
    gold = d.lin([(0, "#fff3a6"), (0.5, "#ffc93c"), (1, "#e09a00")], 0, 0, 0, 1)
    d.path(rounded_rect_d(8, 8, 224, 314, 36), fill="none", stroke="#ffd23f", stroke_width=16, opacity=0.35)
    d.path(rounded_rect_d(12, 12, 216, 306, 32), fill="none", stroke=OUTLINE, stroke_width=14)
    d.path(rounded_rect_d(12, 12, 216, 306, 32), fill="none", stroke=gold, stroke_width=8)
    for (x, y, r) in [(26, 26, 16), (214, 304, 14)]:
        d.poly(star_pts(x, y, r, r * 0.42), fill="#fff3a6", stroke=OUTLINE, stroke_width=3)
    return d.svg()


def shadow():
    d = Doc(180, 180)
    d.path(rounded_rect_d(2, 2, 176, 176, 22), fill="#101425", opacity=0.55)
    return d.svg()


def button(col, tick=False):
    d = Doc(180, 64)
    d.path(rounded_rect_d(4, 9, 172, 52, 26), fill=darker(col, 0.35), stroke=OUTLINE, stroke_width=5)
    d.path(rounded_rect_d(4, 4, 172, 52, 26), fill=d.lin([(0, lighter(col, 0.3)), (0.6, col), (1, darker(col, 0.1))],
                                                         0, 0, 0, 1), stroke=OUTLINE, stroke_width=5)
    d.path(rounded_rect_d(22, 10, 136, 14, 7), fill="#ffffff", opacity=0.3)
    if tick:
        d.path("M66 30 L82 45 L116 16", fill="none", stroke=OUTLINE, stroke_width=16, stroke_linecap="round",
               stroke_linejoin="round")
        d.path("M66 30 L82 45 L116 16", fill="none", stroke="#ffffff", stroke_width=9, stroke_linecap="round",
               stroke_linejoin="round")
    return d.svg()


def owned():
    d = Doc(64, 64)
    d.circle(32, 34, 27, fill=darker("#2fbf71", 0.35), stroke=OUTLINE, stroke_width=4)
    d.circle(32, 31, 27, fill=d.lin([(0, lighter("#2fbf71", 0.3)), (1, "#2fbf71")], 0, 0, 0, 1), stroke=OUTLINE,
             stroke_width=4)
    d.path("M19 32 L28 41 L46 21", fill="none", stroke="#ffffff", stroke_width=7, stroke_linecap="round",
           stroke_linejoin="round")
    return d.svg()


def stage():
    d = Doc(480, 700)
    d.path(rounded_rect_d(6, 6, 468, 688, 40), fill=d.lin([(0, "#2b3866"), (1, "#141a36")], 0, 0, 0, 1),
           stroke=OUTLINE, stroke_width=6)
    d.path("M170 12 L310 12 L450 600 L30 600 Z", fill=d.lin([(0, "#fff6c8", 0.45), (1, "#fff6c8", 0.0)], 0, 0, 0, 1))
    d.ellipse(240, 600, 190, 44, fill=darker("#2f7de1", 0.5), stroke=OUTLINE, stroke_width=5)
    d.ellipse(240, 592, 176, 36, fill=d.rad([(0, "#7fd6ff"), (1, "#2f7de1")]))
    d.ellipse(240, 586, 110, 16, fill="#ffffff", opacity=0.25)
    for (x, y, r) in [(70, 90, 12), (410, 140, 16), (390, 420, 10), (90, 360, 9)]:
        d.poly(star_pts(x, y, r, r * 0.42), fill="#ffd23f", stroke=OUTLINE, stroke_width=3, opacity=0.8)
    return d.svg()


def files():
    return {
        "ui/panel_shop.svg": ui.panel(1800, 1000),
        "ui/shop_card.svg": card(),
        "ui/shop_card_selected.svg": card_selected(),
        "ui/shop_shadow.svg": shadow(),
        "ui/shop_button.svg": button("#ff9f1c"),
        "ui/shop_button_used.svg": button("#3ddc84", tick=True),
        "ui/shop_owned.svg": owned(),
        "ui/shop_stage.svg": stage(),
    }
