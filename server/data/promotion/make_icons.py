#!/usr/bin/env python3
"""Draws the sample promotion icons (128 x 128 PNG): a rounded tile, a disc and a stripe."""
import math, struct, zlib, json, sys, os

APPS = [
    ("sky_hopper", "Sky Hopper", (0x3b, 0x8e, 0xe8), (0xff, 0xd1, 0x4a)),
    ("pocket_kart", "Pocket Kart", (0xe8, 0x4a, 0x3b), (0xff, 0xff, 0xff)),
    ("puzzle_grove", "Puzzle Grove", (0x3b, 0xb8, 0x5a), (0xf4, 0xf1, 0xde)),
    ("tide_fisher", "Tide Fisher", (0x1f, 0x5f, 0x8b), (0x7f, 0xe0, 0xf0)),
    ("brick_builder", "Brick Builder", (0xf2, 0x8c, 0x28), (0x5a, 0x2d, 0x0c)),
    ("star_courier", "Star Courier", (0x4b, 0x2a, 0x86), (0xff, 0xe0, 0x66)),
    ("desert_dash", "Desert Dash", (0xe0, 0xb0, 0x5a), (0xa0, 0x3c, 0x1e)),
    ("garden_chess", "Garden Chess", (0x2e, 0x7d, 0x32), (0xff, 0xff, 0xff)),
]
SIZE = 128

def png(pixels):
    raw = b"".join(b"\0" + bytes(row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

def icon(index, back, front):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            # rounded square
            dx = max(abs(x - 63.5) - 44, 0); dy = max(abs(y - 63.5) - 44, 0)
            inside = math.hypot(dx, dy) <= 18
            if not inside:
                row += [0, 0, 0, 0]; continue
            shade = 1.0 - 0.25 * y / SIZE
            c = [int(v * shade) for v in back]
            angle = index * math.pi / 4
            cx, cy = 64 + 22 * math.cos(angle), 58 + 22 * math.sin(angle)
            if math.hypot(x - cx, y - cy) < 26: c = list(front)
            if abs((y - 96) + 0.3 * (x - 64)) < 6: c = [255 - v // 3 for v in back]
            row += c + [255]
        rows.append(row)
    return png(rows)

here = os.path.dirname(os.path.abspath(__file__))
for i, (file, name, back, front) in enumerate(APPS):
    with open(os.path.join(here, "icons", file + ".png"), "wb") as f:
        f.write(icon(i, back, front))
