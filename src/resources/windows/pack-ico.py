#!/usr/bin/env python3
"""Packs square PNG pictures into one Windows icon file (PNG entries, read since Vista).

Usage: pack-ico.py OUT.ico IN.png...  Each picture's size is read from its IHDR chunk.
"""
import struct
import sys


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise SystemExit("pack-ico.py: not a PNG file")
    return struct.unpack(">II", data[16:24])


def main(out, pngs):
    pictures = []
    for path in pngs:
        with open(path, "rb") as f:
            data = f.read()
        pictures.append((png_size(data), data))
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, images = b"", b""
    for (width, height), data in pictures:
        # 256 pixels is written as 0.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset + len(images))
        images += data
    with open(out, "wb") as f:
        f.write(header + entries + images)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2:])
