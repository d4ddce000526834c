#!/usr/bin/env python3
"""Draws the web app's icons: the title's golden horseshoe, upright, over a meadow under a blue sky.

    make_icons.py OUT_DIR    writes icon-180.png, icon-192.png, icon-512.png and
                             icon-maskable-512.png (full bleed, motif inside the safe circle)

Plain Python (zlib), so the build needs nothing beyond python3.
"""
import math
import struct
import sys
import zlib
from pathlib import Path


def smooth(edge_distance, width):
    """Coverage of a shape whose edge is edge_distance away (positive inside)."""
    return max(0.0, min(1.0, 0.5 + edge_distance / width))


def mix(under, over, amount):
    return tuple(u + (o - u) * amount for u, o in zip(under, over))


SKY_TOP = (74, 163, 230)
SKY_LOW = (196, 234, 255)
GRASS = (92, 170, 70)
GRASS_DARK = (60, 128, 48)
SUN = (255, 214, 90)
SHOE = (240, 184, 66)
SHOE_EDGE = (110, 58, 18)
NAIL = (150, 92, 30)


def pixel(u, v, aa):
    """Colour at (u, v) in [0, 1] of the motif; aa is one pixel in these units."""
    horizon = 0.64
    if v < horizon:
        colour = mix(SKY_TOP, SKY_LOW, v / horizon)
    else:
        colour = mix(GRASS, GRASS_DARK, (v - horizon) / (1 - horizon))
    colour = mix(colour, GRASS, smooth(v - (horizon + 0.02 * math.sin(u * 9)), aa))
    if abs(u - 0.84) < 0.11 and abs(v - 0.16) < 0.11:
        colour = mix(colour, SUN, smooth(0.085 - math.hypot(u - 0.84, v - 0.16), aa))

    # The horseshoe: a thick arc around (0.5, 0.47), open at the top like a U.
    dx, dy = u - 0.5, v - 0.47
    radius = math.hypot(dx, dy)
    if not 0.17 < radius < 0.35:
        return colour
    angle = math.degrees(math.atan2(dx, dy))  # 0 points down
    ring = min(radius - 0.19, 0.33 - radius)
    opening = 148 - abs(angle)
    shoe = min(ring, opening * radius * math.pi / 180)
    colour = mix(colour, SHOE_EDGE, smooth(shoe + 0.012, aa))
    colour = mix(colour, SHOE, smooth(shoe - 0.008, aa))
    for nail in (-100, -60, -20, 20, 60, 100):
        nx = 0.5 + 0.26 * math.sin(math.radians(nail))
        ny = 0.47 + 0.26 * math.cos(math.radians(nail))
        colour = mix(colour, NAIL, smooth(0.018 - math.hypot(u - nx, v - ny), aa))
    return colour


def draw(size, maskable):
    rows = []
    aa = 1.5 / size
    corner = 0.18
    for y in range(size):
        row = bytearray([0])  # filter: none
        for x in range(size):
            u, v = (x + 0.5) / size, (y + 0.5) / size
            if maskable:
                # Launchers crop to a circle of 80% of the width: keep the motif inside it.
                colour = pixel(0.5 + (u - 0.5) / 0.8, 0.5 + (v - 0.5) / 0.8, aa / 0.8)
                alpha = 1.0
            else:
                colour = pixel(u, v, aa)
                cx = min(max(u, corner), 1 - corner)
                cy = min(max(v, corner), 1 - corner)
                alpha = smooth(corner - math.hypot(u - cx, v - cy), aa)
            row += bytes(int(round(max(0, min(255, c)))) for c in colour)
            row.append(int(round(alpha * 255)))
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_icons.py OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for name, size, maskable in (("icon-180.png", 180, False), ("icon-192.png", 192, False),
                                 ("icon-512.png", 512, False),
                                 ("icon-maskable-512.png", 512, True)):
        (out / name).write_bytes(draw(size, maskable))


if __name__ == "__main__":
    main()
