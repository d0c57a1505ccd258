#!/usr/bin/env python3
"""Draws the agent's tray icon, a small game controller, and writes it as a Windows icon file
with 16, 20, 24 and 32 pixel images (32-bit colour with alpha, plus the AND mask): the tray takes
the one for the display's scale.

Usage: tools/make_agent_icon.py [OUTPUT]   (default: agent/win32/pindle.ico)
Standard library only; the output is committed, so the build needs no Python."""

import math
import os
import struct
import sys

OUTLINE = (24, 28, 40)
BODY = (70, 84, 120)
BODY_LIGHT = (110, 126, 168)
PAD = (225, 228, 236)
BUTTONS = [(220, 60, 60), (70, 180, 80), (70, 120, 220), (235, 200, 50)]


def capsule_distance(x, y):
    """Signed distance to the controller's body: a wide rounded bar with two grips below."""
    # Bar: a rounded rectangle from (0.18, 0.30) to (0.82, 0.62), corner radius 0.16.
    cx, cy, hw, hh, r = 0.5, 0.46, 0.32, 0.16, 0.16
    qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
    bar = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    # Grips: circles below each end.
    grips = min(math.hypot(x - gx, y - 0.66) - 0.15 for gx in (0.24, 0.76))
    # Smooth union, so that the grips grow out of the bar.
    k = 0.08
    h = max(k - abs(bar - grips), 0) / k
    return min(bar, grips) - h * h * k / 4


def colour_at(x, y):
    """Colour and coverage of the point (x, y) in the unit square; None outside the body."""
    d = capsule_distance(x, y)
    if d > 0:
        return None
    if d > -0.05:
        return OUTLINE
    # Direction pad on the left.
    px, py = x - 0.33, y - 0.47
    if (abs(px) < 0.03 and abs(py) < 0.09) or (abs(py) < 0.03 and abs(px) < 0.09):
        return PAD
    # Four buttons in a diamond on the right.
    for (bx, by), c in zip([(0.665, 0.405), (0.73, 0.47), (0.60, 0.47), (0.665, 0.535)], BUTTONS):
        if math.hypot(x - bx, y - by) < 0.045:
            return c
    return BODY_LIGHT if y < 0.40 else BODY


def render(size, samples=4):
    """Rows of (r, g, b, a), top row first, supersampled for smooth edges."""
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size,
                                  (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits == 0:
                row.append((0, 0, 0, 0))
            else:
                alpha = round(255 * hits / (samples * samples))
                row.append(tuple(round(a / hits) for a in acc) + (alpha,))
        rows.append(row)
    return rows


def icon_image(size):
    """One icon image: BITMAPINFOHEADER, BGRA pixels bottom-up, AND mask bottom-up."""
    rows = render(size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b"".join(bytes((b, g, r, a)) for row in reversed(rows) for (r, g, b, a) in row)
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "agent", "win32", "pindle.ico")
    sizes = [16, 20, 24, 32]  # the small icon at 100, 125, 150 and 200 %
    images = [icon_image(s) for s in sizes]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in zip(sizes, images):
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    data += b"".join(images)
    with open(out, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
