#!/usr/bin/env python3
"""Draws Nimbic's own icon (a white cloud on a blue rounded square) as a 128x128 PNG.

Packaged games without an assets/icon.png of their own carry this picture. Run it again after
changing the drawing:  python3 packaging/make-icon.py packaging/nimbic-icon.png
"""
import struct
import sys
import zlib

SIZE = 128
SAMPLES = 4  # per axis, for smooth edges


def inside_rounded_square(x, y):
    margin, radius = 4.0, 24.0
    lo, hi = margin + radius, SIZE - margin - radius
    cx, cy = min(max(x, lo), hi), min(max(y, lo), hi)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


CLOUD = [(44, 72, 20), (66, 58, 26), (88, 70, 20), (66, 78, 18)]


def inside_cloud(x, y):
    if 44 <= x <= 88 and 70 <= y <= 90:
        return True
    return any((x - cx) ** 2 + (y - cy) ** 2 <= r * r for cx, cy, r in CLOUD)


def pixel(px, py):
    total = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = px + (sx + 0.5) / SAMPLES
            y = py + (sy + 0.5) / SAMPLES
            if not inside_rounded_square(x, y):
                continue
            if inside_cloud(x, y):
                colour = (250, 250, 255)
            else:
                t = y / SIZE  # sky: lighter at the top
                colour = (int(40 + 30 * (1 - t)), int(90 + 60 * (1 - t)), int(170 + 60 * (1 - t)))
            for i in range(3):
                total[i] += colour[i]
            total[3] += 255
    n = SAMPLES * SAMPLES
    alpha = total[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    covered = total[3] / 255
    return tuple(int(round(c / covered)) for c in total[:3]) + (int(round(alpha)),)


def png(rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "nimbic-icon.png"
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    with open(out, "wb") as f:
        f.write(png(rows))


if __name__ == "__main__":
    main()
