"""Cross-promotion: the placeholder a tile shows until its app's icon has downloaded."""
from svglib import Doc, OUTLINE


def placeholder():
    """128 x 128: a grey rounded tile with a game-pad glyph."""
    d = Doc(128, 128)
    d.rect(6, 6, 116, 116, rx=26, fill=d.lin([(0, "#c9ccd6"), (1, "#9ea3b3")]), stroke=OUTLINE, stroke_width=5)
    d.rect(30, 48, 68, 36, rx=18, fill="#ffffff", opacity=0.85)
    d.rect(41, 62, 16, 6, rx=2, fill=OUTLINE)
    d.rect(46, 57, 6, 16, rx=2, fill=OUTLINE)
    d.circle(78, 60, 4.5, fill=OUTLINE)
    d.circle(87, 70, 4.5, fill=OUTLINE)
    return d.svg()


def files():
    return {"ui/promo_placeholder.svg": placeholder()}
