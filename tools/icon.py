#!/usr/bin/env python3
"""Draws the program's icon: app/dovrane/dovrane.svg and its 48-pixel PNG, dovrane-48.png.

Usage: tools/icon.py   (from the project's root; writes both files again)

A teal tile with a small two-level array (white and amber cells) and an effect line below.
Both files come from the shapes below; the PNG is drawn here, eight samples a pixel each way.
"""
import os
import struct
import zlib

TEAL, DARK, WHITE, AMBER = (0x00, 0x7A, 0x78), (0x00, 0x5A, 0x58), (0xFF, 0xFF, 0xFF), (0xF2, 0xB6, 0x32)
LEVELS = ["1111", "1222", "2122", "2211"]
LINE = [(9, 42), (17, 36), (25, 39), (33, 35), (40, 37)]
LINE_WIDTH = 2.5


def shapes():
    """(kind, geometry, colour), painted in order."""
    out = [("round", (1, 1, 46, 46, 7), TEAL), ("rect", (7, 7, 34, 26), DARK)]
    for r, row in enumerate(LEVELS):
        for c, level in enumerate(row):
            out.append(("rect", (8 + c * 8, 8 + r * 6, 7, 5), WHITE if level == "1" else AMBER))
    out.append(("line", LINE, WHITE))
    return out


def hexcolour(rgb):
    return "#%02x%02x%02x" % rgb


def svg():
    rows = ['<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">']
    for kind, g, colour in shapes():
        if kind == "round":
            rows.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s"/>' % (*g, hexcolour(colour)))
        elif kind == "rect":
            rows.append('  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (*g, hexcolour(colour)))
        else:
            points = " ".join("%g,%g" % p for p in g)
            rows.append('  <polyline points="%s" fill="none" stroke="%s" stroke-width="%g" '
                        'stroke-linecap="round" stroke-linejoin="round"/>' % (points, hexcolour(colour), LINE_WIDTH))
    rows.append("</svg>")
    return "\n".join(rows) + "\n"


def inside(kind, g, x, y):
    if kind == "rect":
        gx, gy, w, h = g
        return gx <= x < gx + w and gy <= y < gy + h
    if kind == "round":
        gx, gy, w, h, r = g
        if not (gx <= x < gx + w and gy <= y < gy + h):
            return False
        cx = min(max(x, gx + r), gx + w - r)
        cy = min(max(y, gy + r), gy + h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    half = LINE_WIDTH / 2
    for (ax, ay), (bx, by) in zip(g, g[1:]):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
            return True
    return False


def png(size=48, samples=8):
    scale = 48 / size
    drawn = shapes()
    raw = bytearray()
    for py in range(size):
        raw.append(0)
        for px in range(size):
            total = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) * scale
                    y = (py + (sy + 0.5) / samples) * scale
                    colour = None
                    for kind, g, c in drawn:
                        if inside(kind, g, x, y):
                            colour = c
                    if colour:
                        total[0] += colour[0]
                        total[1] += colour[1]
                        total[2] += colour[2]
                        total[3] += 1
            n = samples * samples
            covered = total[3]
            if covered:
                raw += bytes([total[0] // covered, total[1] // covered, total[2] // covered, covered * 255 // n])
            else:
                raw += bytes(4)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app", "dovrane")
    with open(os.path.join(folder, "dovrane.svg"), "w") as f:
        f.write(svg())
    with open(os.path.join(folder, "dovrane-48.png"), "wb") as f:
        f.write(png())


if __name__ == "__main__":
    main()
