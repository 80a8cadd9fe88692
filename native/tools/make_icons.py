#!/usr/bin/env python3
"""Draws the application icon (a violet tile with a white ring and tail, a "Q")
at the sizes the window, the desktop entry and the page use. Run by hand when
the icon changes; the PNGs are committed."""
import math, struct, sys, zlib
from pathlib import Path


def pixel(x, y, n):
    u, v = (x + 0.5) / n, (y + 0.5) / n
    # rounded tile
    r = 0.18
    dx, dy = max(r - u, 0, u - (1 - r)), max(r - v, 0, v - (1 - r))
    if math.hypot(dx, dy) > r:
        return (0, 0, 0, 0)
    t = (u + v) / 2
    bg = (int(0x66 + (0x76 - 0x66) * t), int(0x7E + (0x4B - 0x7E) * t), int(0xEA + (0xA2 - 0xEA) * t))
    d = math.hypot(u - 0.47, v - 0.47)
    ring = 0.20 < d < 0.30
    tail = abs((u - 0.62) - (v - 0.62)) < 0.06 and 0.58 < u < 0.80 and 0.58 < v < 0.80
    return (255, 255, 255, 255) if ring or tail else bg + (255,)


def png(n):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y, n)) for x in range(n)) for y in range(n))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "icons")
for name, n in (("32x32.png", 32), ("128x128.png", 128), ("128x128@2x.png", 256), ("icon.png", 512)):
    (out / name).write_bytes(png(n))
