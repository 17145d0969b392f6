"""Builds assets/art/README.md: every file, what it is, its drawn size and its pivot."""
import re

import avatars
import balls
import heads
import shoes
import shop
import stadiums

SKILLS = ["Power shot: the next touch fires the ball at the opponent's goal",
          "Extra time: +10 seconds on the match clock",
          "Shrink the opponent", "Grow yourself", "Freeze the ball", "Freeze the opponent",
          "Enlarge the opponent's goal", "Shrink your own goal"]

HEADGEAR = {"cap": "red cap, brim forward", "afro": "big afro with headband", "ponytail": "blonde ponytail, headband",
            "mohawk": "green mohawk, earring", "beard": "bald with a big beard", "bandana": "dotted bandana",
            "helmet": "helmet with face guard", "crown": "golden crown", "hood": "purple hood",
            "beanie": "bobble beanie, freckles"}

EFFECTS = {
    "spark": ("hit flash where a character touches the ball", "128 px (1.28 u)", "centre"),
    "star": ("decorative star (logo twinkles, celebrations)", "64 px", "centre"),
    "particle_dot": ("soft round particle (tint it)", "32 px", "centre"),
    "particle_flame": ("flame particle (flame boots, fire ball, power shot trail)", "48 x 64 px", "centre"),
    "particle_ice": ("ice shard particle (ice boots, freeze end burst)", "40 px", "centre"),
    "particle_smoke": ("smoke puff particle", "64 px", "centre"),
    "firework_spark": ("firework streak; points up, rotate to the flight direction", "16 x 48 px", "centre"),
    "coin_particle": ("small coin for reward bursts", "40 px", "centre"),
    "ice_block": ("drawn over a frozen character", "240 px (2.4 u)", "centre, on the head's centre"),
    "ice_ball": ("drawn over a frozen ball", "90 px (0.9 u)", "centre, on the ball"),
    "shot_glow": ("fiery ring around the ball during a power shot", "140 px (1.4 u)", "centre, on the ball"),
    "arrow_marker": ("marker over the human's character", "60 x 50 px", "bottom tip (0.5, 0.96)"),
    "jump_dust": ("dust puff at take-off and landing", "160 x 60 px", "bottom centre (0.5, 1.0)"),
    "confetti": ("confetti scrap in white (tint it)", "24 x 14 px", "centre"),
}

SCENERY = {
    "cloud": ("drifting cloud in white with a soft underside (tint it per stadium)", "360 x 160 px (3.6 x 1.6 u)",
              "centre"),
    "banner_plane": ("small plane flying right towing a banner (mirror it to fly left)", "720 x 140 px", "centre"),
    "blimp": ("night blimp with a lit sign, flying right", "460 x 200 px", "centre"),
    "birds": ("three birds; frames 0 (wings up) and 1 (wings down) make a flip-book", "200 x 90 px", "centre"),
    "sun_rays": ("soft rays that turn slowly around a stadium's sun", "900 px (9 u)", "centre, on the sun"),
}

UI = {
    "button_left": ("on-screen control: run left", "200 px", "centre"),
    "button_right": ("on-screen control: run right", "200 px", "centre"),
    "button_jump": ("on-screen control: jump", "200 px", "centre"),
    "button_kick": ("on-screen control: kick", "200 px", "centre"),
    "button_pause": ("HUD pause button", "140 px", "centre"),
    "button_round": ("round button background, neutral white (tint it)", "160 px", "centre"),
    "button_wide": ("wide button background, neutral white (tint it); label by the font", "420 x 140 px",
                    "centre"),
    "panel": ("panel background; title band 120 px high, body inset 30 px", "1000 x 700 px", "centre"),
    "panel_small": ("small panel (confirmations, pause)", "600 x 400 px", "centre"),
    "promo_placeholder": ("promotion tile's icon until the app's own icon has downloaded", "128 px", "centre"),
    "clock_bg": ("match clock face behind the ring and the seconds text", "160 px", "centre"),
    "clock_ring": ("countdown ring: an image with a radial fill from the top", "160 px", "centre"),
    "score_board": ("top-centre scoreboard; scores centre on (130, 72) and (470, 72), clock on (300, 75) "
                    "120 px wide", "600 x 150 px", "top centre (0.5, 0)"),
    "name_plate": ("plate behind a side slot's player name", "360 x 80 px", "centre"),
    "avatar_frame": ("gold ring around an avatar (inner opening 124 px)", "180 px", "centre"),
    "banner_goal": ("\"GOAL!\" with a star-burst and ribbon (letters are paths)", "1000 x 450 px", "centre"),
    "banner_golden_goal": ("\"GOLDEN GOAL!\" in gold", "1000 x 450 px", "centre"),
    "banner_win": ("result picture: WIN!", "1000 x 450 px", "centre"),
    "banner_lose": ("result picture: LOSE", "1000 x 450 px", "centre"),
    "banner_draw": ("result picture: DRAW", "1000 x 450 px", "centre"),
    "logo": ("title emblem: shield with ball and boot, \"PITCHSIDE\" on a ribbon", "900 x 640 px", "centre"),
    "banner_champion": ("tournament result picture: CHAMPION!", "1000 x 450 px", "centre"),
    "label_continue": ("tournament action button's label: CONTINUE (white letters, transparent)", "520 x 100 px",
                       "centre"),
    "label_new_tournament": ("tournament action button's label: NEW TOURNAMENT", "820 x 100 px", "centre"),
    "score_chip": ("plate behind a bracket slot's score", "90 x 70 px", "centre"),
    "slot_mine": ("green glow behind the player's own bracket slot", "160 px", "centre"),
}


UI.update(shop.UI)


def describe(rel):
    folder, name = rel.split("/")
    stem = name[:-4]
    m = re.search(r"_(\d+)", stem)
    n = int(m.group(1)) if m else -1
    if folder == "heads":
        c = heads.CHARACTERS[n]
        return (f"character \"{c[0]}\": {HEADGEAR[c[4]]}, {c[5]} face; faces left", "170 x 170 px (1.7 u)",
                "centre")
    if folder == "shoes":
        s = shoes.SHOES[n]
        fx = f"; carries the {s[4]} particle effect" if s[4] else ""
        return (f"boot \"{s[0]}\", toe left{fx}", "100 x 64 px (1.0 x 0.64 u)", "ankle (76, 6) = (0.76, 0.09)")
    if folder == "balls":
        b = balls.BALLS[n]
        fx = f"; suits a {b[1]} trail" if b[1] else ""
        return (f"ball \"{b[0]}\"{fx}", "60 px (0.6 u)", "centre")
    if folder == "stadiums":
        st = stadiums.STADIUMS[n]
        part = stem.split("_")[-1]
        if part == "sky":
            return (f"\"{st['name']}\" sky, the back layer", "1920 x 1080 px (19.2 x 10.8 u)", "centre")
        if part == "stands":
            return (f"\"{st['name']}\" stands over the sky: roof, tiers with a crowd, boards down to the "
                    f"ground line at y = 964", "1920 x 1080 px (19.2 x 10.8 u)", "centre")
        return (f"\"{st['name']}\" pitch strip; its top edge is the ground line", "1920 x 300 px (19.2 x 3 u)",
                "top centre (0.5, 0), on y = -3.2")
    if folder == "crowd":
        pose = ["sitting", "arms up", "waving"][n]
        group = "crowd_b" if stem.startswith("crowd_b") else "crowd"
        if stem.endswith("_tint"):
            return (f"shirts of {group}_{n} in white: the odd (tinted) layer over it", "960 x 140 px (9.6 x 1.4 u)",
                    "bottom centre (0.5, 1.0)")
        who = "16 other supporters (the second crowd group)" if group == "crowd_b" else "16 supporters"
        return (f"{who}, {pose}; the three poses keep everyone in place, swap them to animate",
                "960 x 140 px (9.6 x 1.4 u)", "bottom centre (0.5, 1.0)")
    if folder == "scenery":
        if stem.startswith("sparkle_"):
            return (f"logo twinkle, flip-book frame {n} of 5", "96 px", "centre")
        return SCENERY.get(stem.rstrip("0123456789").rstrip("_"), ("", "", ""))
    if folder == "pitch":
        if stem == "goal":
            return ("left goal from the side, mouth open to the right (mirror for the right goal): front post "
                    "x = 196-216, crossbar y = 6-24, net behind", "220 x 360 px (2.2 x 3.6 u)",
                    "bottom centre (0.5, 1.0), on the ground line")
        return ("soft shadow under a goal", "260 x 60 px", "centre, on the ground line")
    if folder == "skills":
        return (f"skill badge {n}: {SKILLS[n]}", "160 px", "centre")
    if folder == "avatars":
        return (f"avatar {n}: {avatars.AVATARS[n]}", "160 px", "centre")
    if folder == "effects":
        if stem.startswith("sparkle_"):
            return (f"twinkle (logo, sky stars), flip-book frame {n} of 5: grows, flares, fades", "96 px",
                    "centre")
        return EFFECTS[stem]
    if folder == "ui":
        if stem in UI:
            return UI[stem]
        if stem.startswith("button_round_"):
            return (f"round button background, {stem.split('_')[-1]}", "160 px", "centre")
        if stem.startswith("button_wide_"):
            return (f"wide button background, {stem.split('_')[-1]}; label by the font", "420 x 140 px", "centre")
        if stem.startswith("icon_"):
            return (f"icon: {stem[5:].replace('_', ' ')}", "128 px", "centre")
        if stem.startswith("tab_"):
            return (f"shop tab: {stem[4:]}", "220 x 160 px", "centre")
    return ("", "", "")


HEADER = """# Pitchside art

Every picture of the game, as SVG that SDL2_image rasterises at load (`IMG_LoadSizedSVG_RW`) to
the size it is drawn at. Generated by `python3 tools/art/gen_art.py` (standard library only, seeded, so a rerun gives
the same files: edit the generator, not the files);
check them with `build/<dir>/tools/art_preview --out <dir>`, which lints every file, writes a contact
sheet per folder and mock match frames (scene_N.png) with everything at its real scale.

Scale: world art is drawn at 100 px per world unit ("u"); UI art at its size on the 1920 x 1080
reference canvas. Pivots are given as file pixels or as fractions of the file's size (x right,
y down). Art faces LEFT: the game mirrors the left-side character and the right-side goal.

Style: dark outline #1f2233, 4-6 px at world scale; gradients for volume; no text elements (all
letters are paths); only what the rasteriser draws (no clip paths, masks, filters, <use>, CSS).

## Characters (catalogue order)

| Index | Name | Head | Skin |
|---|---|---|---|
"""


def readme(rels):
    out = [HEADER]
    for i, c in enumerate(heads.CHARACTERS):
        out.append(f"| {i} | {c[0]} | {HEADGEAR[c[4]]} | {c[1]} |\n")
    out.append("\n## Boots (catalogue order)\n\n| Index | Name | Particle effect |\n|---|---|---|\n")
    for i, s in enumerate(shoes.SHOES):
        out.append(f"| {i} | {s[0]} | {s[4] or 'none'} |\n")
    out.append("\nThe flame, ice, lightning and galaxy boots are meant to carry a particle effect "
               "(`ShoeData.Effect`), anchored near the toe at about (24, 40) of the shoe file; rainbow may "
               "carry sparkles; the others carry none.\n")
    out.append("\n## Balls and stadiums\n\n")
    out.append(", ".join(f"{i}: {b[0]}" for i, b in enumerate(balls.BALLS)) + ".\n\n")
    out.append(", ".join(f"{i}: {s['name']}" for i, s in enumerate(stadiums.STADIUMS)) + ". Draw order: sky, "
               "stands, crowd strips (the full-colour strip, then its _tint layer coloured by the game), pitch, goals.\n")
    out.append("\n## Files\n\n| File | What | Drawn size | Pivot |\n|---|---|---|---|\n")
    for rel in rels:
        what, size, pivot = describe(rel)
        out.append(f"| `{rel}` | {what} | {size} | {pivot} |\n")
    return "".join(out)
