#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the skins that ship with Lumora Clock.

Every shape is drawn here in code (seven-segment bars, dots, stroked numerals), and the BMP and
GIF files are written byte by byte, so that the same run always gives the same files. Needs
nothing but the Python standard library.

    generate.py [OUT]    writes OUT/SKINS/... and OUT/expected.tsv (OUT defaults to this folder)

expected.tsv tells the skin tests what each skin is meant to be: how the clock reads it, its size
at 14:13 with margins of one pixel, its background, its ink, and whether it has "a"/"p" markers.
"""

import math
import os
import struct
import sys

# ---------------------------------------------------------------------------------------------
# Pictures: rows of (r, g, b) tuples.


class Picture:
    def __init__(self, width, height, color):
        self.width = width
        self.height = height
        self.rows = [[color] * width for _ in range(height)]

    def blend(self, x, y, color, alpha):
        if alpha <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        alpha = min(alpha, 1.0)
        old = self.rows[y][x]
        self.rows[y][x] = tuple(o + (c - o) * alpha for o, c in zip(old, color))

    def add(self, x, y, color, amount):
        if amount <= 0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        old = self.rows[y][x]
        self.rows[y][x] = tuple(min(255.0, o + c * amount) for o, c in zip(old, color))

    def fill_rect(self, x0, y0, x1, y1, color):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.rows[y][x] = color

    def paste(self, other, left):
        for y in range(other.height):
            self.rows[y][left:left + other.width] = other.rows[y]

    def final(self, step):
        """Whole numbers, each channel snapped to `step` relative to the background so that the
        picture fits a palette and the plain background stays exact."""
        bg = self.rows[0][0]
        out = []
        for row in self.rows:
            out.append([
                tuple(int(max(0, min(255, b + round((c - b) / step) * step))) for c, b in zip(p, bg))
                for p in row
            ])
        return out


# ---------------------------------------------------------------------------------------------
# Shapes, drawn with anti-aliased edges from their distance to each pixel centre.


def convex_polygon(pic, points, color, alpha=1.0):
    """A convex polygon given clockwise on screen (y down)."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    edges = []
    for i, (ax, ay) in enumerate(points):
        bx, by = points[(i + 1) % len(points)]
        length = math.hypot(bx - ax, by - ay)
        if length > 0:
            # Outward normal of a clockwise polygon in y-down coordinates.
            edges.append((ax, ay, (by - ay) / length, -(bx - ax) / length))
    for y in range(max(0, int(min(ys)) - 1), min(pic.height, int(max(ys)) + 2)):
        for x in range(max(0, int(min(xs)) - 1), min(pic.width, int(max(xs)) + 2)):
            px, py = x + 0.5, y + 0.5
            d = max((px - ax) * nx + (py - ay) * ny for ax, ay, nx, ny in edges)
            pic.blend(x, y, color, alpha * max(0.0, min(1.0, 0.5 - d)))


def disc(pic, cx, cy, r, color, alpha=1.0):
    for y in range(max(0, int(cy - r) - 1), min(pic.height, int(cy + r) + 2)):
        for x in range(max(0, int(cx - r) - 1), min(pic.width, int(cx + r) + 2)):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            pic.blend(x, y, color, alpha * max(0.0, min(1.0, r + 0.5 - d)))


def rounded_rect(pic, x0, y0, x1, y1, r, color):
    for y in range(max(0, int(y0)), min(pic.height, int(y1) + 1)):
        for x in range(max(0, int(x0)), min(pic.width, int(x1) + 1)):
            px, py = x + 0.5, y + 0.5
            qx = max(x0 + r - px, 0, px - (x1 - r))
            qy = max(y0 + r - py, 0, py - (y1 - r))
            d = math.hypot(qx, qy) - r
            if qx == 0 and qy == 0:
                d = max(x0 - px, px - x1, y0 - py, py - y1)
            pic.blend(x, y, color, max(0.0, min(1.0, 0.5 - d)))


def noise(x, y, seed):
    """A repeatable value in [0, 1) for a pixel."""
    h = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0


# ---------------------------------------------------------------------------------------------
# Seven segments.

SEGMENTS = {
    '0': 'abcdef', '1': 'bc', '2': 'abged', '3': 'abgcd', '4': 'fgbc', '5': 'afgcd',
    '6': 'afgedc', '7': 'abc', '8': 'abcdefg', '9': 'abcdfg',
}


def segment_shapes(w, h, t, gap, slant):
    """The seven bars of a digit in a w x h box, bars t thick, `gap` between neighbours, leaning
    right by `slant` pixels over the full height."""
    m = t / 2.0
    top, mid, bot = m, h / 2.0, h - m
    left, right = m, w - m

    def horizontal(y, x0, x1):
        return [(x0 + gap, y), (x0 + gap + m, y - m), (x1 - gap - m, y - m), (x1 - gap, y),
                (x1 - gap - m, y + m), (x0 + gap + m, y + m)]

    def vertical(x, y0, y1):
        return [(x, y0 + gap), (x + m, y0 + gap + m), (x + m, y1 - gap - m), (x, y1 - gap),
                (x - m, y1 - gap - m), (x - m, y0 + gap + m)]

    shapes = {
        'a': horizontal(top, left, right), 'g': horizontal(mid, left, right),
        'd': horizontal(bot, left, right), 'f': vertical(left, top, mid),
        'b': vertical(right, top, mid), 'e': vertical(left, mid, bot),
        'c': vertical(right, mid, bot),
    }

    def lean(p):
        return (p[0] + slant * (h - p[1]) / h, p[1])

    return {k: [lean(p) for p in v] for k, v in shapes.items()}


def seven_segment(pic, x0, y0, w, h, ch, lit, unlit, t, gap=0.6, slant=0.0, glow=None):
    shapes = segment_shapes(w, h, t, gap, slant)
    for name, shape in shapes.items():
        on = name in SEGMENTS[ch]
        placed = [(x0 + x, y0 + y) for x, y in shape]
        if on and glow:
            glow_around(pic, placed, glow[0], glow[1])
        if on:
            convex_polygon(pic, placed, lit)
        elif unlit is not None:
            convex_polygon(pic, placed, unlit)


def glow_around(pic, points, color, radius):
    """A soft halo around a polygon: brightness falls off with the distance to its centre line."""
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    horizontal = (max(xs) - min(xs)) > (max(ys) - min(ys))
    half = ((max(xs) - min(xs)) if horizontal else (max(ys) - min(ys))) / 2.0
    for y in range(max(0, int(min(ys) - radius)), min(pic.height, int(max(ys) + radius) + 1)):
        for x in range(max(0, int(min(xs) - radius)), min(pic.width, int(max(xs) + radius) + 1)):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            along, across = (dx, dy) if horizontal else (dy, dx)
            d = math.hypot(max(0.0, abs(along) - half), across)
            pic.add(x, y, color, 0.55 * math.exp(-d / (radius / 2.5)) * max(0.0, 1.0 - d / radius) ** 2)


def seven_colon(pic, x0, y0, w, h, lit, t, slant=0.0):
    for fy in (0.32, 0.70):
        cy = y0 + h * fy
        cx = x0 + w / 2.0 + slant * (1 - fy)
        convex_polygon(pic, [(cx - t / 2, cy - t / 2), (cx + t / 2, cy - t / 2),
                             (cx + t / 2, cy + t / 2), (cx - t / 2, cy + t / 2)], lit)


# ---------------------------------------------------------------------------------------------
# Stroked numerals: polylines in a unit box (x to the right, y down), drawn with round ends.


def arc(cx, cy, rx, ry, a0, a1, steps=28):
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def turned(paths):
    return [[(1 - x, 1 - y) for x, y in p] for p in paths]


SIX = [arc(0.76, 0.66, 0.64, 0.62, 180, 252, 12), arc(0.5, 0.69, 0.38, 0.28, 0, 360, 40)]
STROKES = {
    '0': [arc(0.5, 0.5, 0.4, 0.46, 0, 360, 48)],
    '1': [[(0.28, 0.22), (0.56, 0.04), (0.56, 0.96)]],
    '2': [arc(0.5, 0.28, 0.38, 0.24, 190, 380, 24) + [(0.1, 0.96), (0.92, 0.96)]],
    '3': [arc(0.5, 0.27, 0.36, 0.23, 200, 450, 26) + arc(0.5, 0.73, 0.4, 0.23, 270, 520, 26)],
    '4': [[(0.7, 0.96), (0.7, 0.04), (0.08, 0.68), (0.94, 0.68)]],
    '5': [[(0.86, 0.04), (0.22, 0.04), (0.16, 0.46)] + arc(0.5, 0.68, 0.38, 0.28, 220, 510, 30)],
    '6': SIX,
    '7': [[(0.08, 0.04), (0.92, 0.04), (0.4, 0.96)]],
    '8': [arc(0.5, 0.26, 0.32, 0.22, 0, 360, 36), arc(0.5, 0.73, 0.4, 0.23, 0, 360, 40)],
    '9': turned(SIX),
    'a': [arc(0.46, 0.78, 0.3, 0.18, 0, 360, 30), [(0.76, 0.56), (0.76, 0.96)]],
    'p': [arc(0.54, 0.7, 0.3, 0.16, 0, 360, 30), [(0.24, 0.54), (0.24, 0.99)]],
}
DOTS = {':': [(0.5, 0.34), (0.5, 0.72)], '.': [(0.5, 0.92)]}


def stroke_segments(ch, x0, y0, w, h, slant):
    segs = []
    for path in STROKES[ch]:
        pts = [(x0 + x * w + slant * (1 - y), y0 + y * h) for x, y in path]
        segs.extend(zip(pts, pts[1:]))
    return segs


def distance_to_segments(px, py, segs):
    best = 1e9
    for (ax, ay), (bx, by) in segs:
        dx, dy = bx - ax, by - ay
        ll = dx * dx + dy * dy
        t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / ll))
        d = math.hypot(px - ax - t * dx, py - ay - t * dy)
        if d < best:
            best = d
    return best


def stroked(pic, x0, y0, w, h, ch, color, radius, glow=None, halo=None, rough=None, slant=0.0):
    """Draws numeral `ch` in the box (x0, y0, w, h) with a pen of `radius` pixels. `glow` is
    (colour, reach) for light around the stroke, `halo` a colour for the stroke's hot core, and
    `rough` a seed that breaks the stroke up like chalk."""
    if ch in DOTS:
        segs = [((x0 + x * w, y0 + y * h), (x0 + x * w, y0 + y * h)) for x, y in DOTS[ch]]
        radius *= 1.35
    else:
        segs = stroke_segments(ch, x0, y0, w, h, slant)
    reach = radius + (glow[1] if glow else 1)
    for y in range(max(0, int(y0 - reach)), min(pic.height, int(y0 + h + reach + 1))):
        for x in range(max(0, int(x0 - reach)), min(pic.width, int(x0 + w + reach + 1))):
            d = distance_to_segments(x + 0.5, y + 0.5, segs)
            if d > reach + 1:
                continue
            if glow:
                # Fades to nothing at the glow's reach, so no cell shows an edge.
                out = max(0.0, d - radius) / glow[1]
                pic.add(x, y, glow[0], 0.6 * math.exp(-3.0 * out) * max(0.0, 1.0 - out) ** 2)
            cover = max(0.0, min(1.0, radius + 0.5 - d))
            if rough is not None:
                cover *= 0.45 + 0.55 * noise(x, y, rough)
            pic.blend(x, y, color, cover)
            if halo is not None:
                pic.blend(x, y, halo, max(0.0, min(1.0, radius * 0.45 + 0.5 - d)))


# ---------------------------------------------------------------------------------------------
# Dot matrix, 5 x 7.

MATRIX = {
    '0': ['01110', '10001', '10011', '10101', '11001', '10001', '01110'],
    '1': ['00100', '01100', '00100', '00100', '00100', '00100', '01110'],
    '2': ['01110', '10001', '00001', '00010', '00100', '01000', '11111'],
    '3': ['11111', '00010', '00100', '00010', '00001', '10001', '01110'],
    '4': ['00010', '00110', '01010', '10010', '11111', '00010', '00010'],
    '5': ['11111', '10000', '11110', '00001', '00001', '10001', '01110'],
    '6': ['00110', '01000', '10000', '11110', '10001', '10001', '01110'],
    '7': ['11111', '00001', '00010', '00100', '01000', '01000', '01000'],
    '8': ['01110', '10001', '10001', '01110', '10001', '10001', '01110'],
    '9': ['01110', '10001', '10001', '01111', '00001', '00010', '01100'],
    ':': ['0', '0', '1', '0', '1', '0', '0'],
    'a': ['000', '000', '010', '101', '111', '101', '101'],
    'p': ['000', '000', '110', '101', '110', '100', '100'],
}


# ---------------------------------------------------------------------------------------------
# File writers.


def palette_of(rows):
    colors = sorted({p for row in rows for p in row})
    return colors, {c: i for i, c in enumerate(colors)}


def bmp_bytes(rows, bits):
    height, width = len(rows), len(rows[0])
    if bits == 8:
        colors, index = palette_of(rows)
        assert len(colors) <= 256, len(colors)
        stride = (width + 3) & ~3
        table = b''.join(bytes((b, g, r, 0)) for r, g, b in colors)
        pixels = b''.join(bytes(index[p] for p in row) + b'\0' * (stride - width)
                          for row in reversed(rows))
    else:
        colors, table = [], b''
        stride = (width * 3 + 3) & ~3
        pixels = b''.join(b''.join(bytes((b, g, r)) for r, g, b in row) + b'\0' * (stride - width * 3)
                          for row in reversed(rows))
    offset = 14 + 40 + len(table)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(pixels), 2835, 2835,
                       len(colors), len(colors))
    return header + info + table + pixels


def lzw(indices, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out, acc, nbits = bytearray(), 0, 0
    size = min_size + 1

    def emit(code):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    table = {(i,): i for i in range(clear)}
    next_code = end + 1
    emit(clear)
    current = ()
    for i in indices:
        grown = current + (i,)
        if grown in table:
            current = grown
            continue
        emit(table[current])
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(k,): k for k in range(clear)}
            next_code = end + 1
            size = min_size + 1
        current = (i,)
    emit(table[current])
    emit(end)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def gif_bytes(rows, comment):
    height, width = len(rows), len(rows[0])
    colors, index = palette_of(rows)
    assert len(colors) <= 256, len(colors)
    depth = max(1, (len(colors) - 1).bit_length())
    colors = colors + [(0, 0, 0)] * ((1 << depth) - len(colors))
    data = bytearray(b'GIF89a')
    data += struct.pack('<HHBBB', width, height, 0x80 | ((depth - 1) << 4) | (depth - 1), 0, 0)
    data += b''.join(bytes(c) for c in colors)
    if comment:
        text = comment.encode('ascii')
        data += b'\x21\xfe'
        for i in range(0, len(text), 255):
            chunk = text[i:i + 255]
            data += bytes((len(chunk),)) + chunk
        data += b'\0'
    data += struct.pack('<BHHHHB', 0x2C, 0, 0, width, height, 0)
    min_size = max(2, depth)
    packed = lzw([index[p] for row in rows for p in row], min_size)
    data.append(min_size)
    for i in range(0, len(packed), 255):
        chunk = packed[i:i + 255]
        data += bytes((len(chunk),)) + chunk
    data += b'\0;'
    return bytes(data)


# ---------------------------------------------------------------------------------------------
# The skins. Each draws its glyphs as a list of (character, Picture).


def hexcolor(c):
    return '#%02x%02x%02x' % c


class Skin:
    """One skin: `glyphs` maps characters to pictures, all of one height."""

    def __init__(self, name, kind, back, ink, glyphs, step=1, bits=24):
        self.name, self.kind, self.back, self.ink = name, kind, back, ink
        self.glyphs, self.step, self.bits = glyphs, step, bits

    def strip(self, chars):
        pics = [self.glyphs[c] for c in chars]
        out = Picture(sum(p.width for p in pics), pics[0].height, self.back)
        x, bounds = 0, [0]
        for p in pics:
            out.paste(p, x)
            x += p.width
            bounds.append(x)
        return out, bounds

    def write(self, root):
        digits = '0123456789'
        if self.kind in ('ten-cells', 'eleven-cells'):
            chars = digits + (':' if self.kind == 'eleven-cells' else '')
            pic, _ = self.strip(chars)
            data = bmp_bytes(pic.final(self.step), self.bits) if self.name.endswith('.bmp') \
                else gif_bytes(pic.final(self.step), '')
            files = {self.name: data}
        elif self.kind == 'cell-map':
            chars = digits + ''.join(c for c in ':ap.' if c in self.glyphs)
            pic, bounds = self.strip(chars)
            comment = ':'.join(str(v) for v in [len(chars)] + bounds)
            files = {self.name: gif_bytes(pic.final(self.step), comment)}
        else:  # digit files: one picture per character, some as GIF
            files = {}
            for ch, pic in self.glyphs.items():
                stem = {':': 'colon', '.': 'dot', 'a': 'am', 'p': 'pm'}.get(ch, ch)
                as_gif = ch in self.gif_chars
                name = '%s/%s.%s' % (self.name, stem, 'gif' if as_gif else 'bmp')
                rows = pic.final(self.step)
                files[name] = gif_bytes(rows, '') if as_gif else bmp_bytes(rows, self.bits)
        for rel, data in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, 'wb') as f:
                f.write(data)

    def expected(self):
        """Size at 14:13 with margins of 1 and the glyphs as the clock will cut them."""
        widths = {c: p.width for c, p in self.glyphs.items()}
        if ':' not in widths:  # the clock draws a colon half as wide as "0"
            widths[':'] = widths['0'] // 2
        width = 2 + sum(widths[c] for c in '14:13')
        height = 2 + max(self.glyphs[c].height if c in self.glyphs else self.glyphs['0'].height for c in '14:3')
        markers = 'yes' if 'a' in self.glyphs and 'p' in self.glyphs else 'no'
        return [self.name, self.kind, str(width), str(height), hexcolor(self.back),
                hexcolor(self.ink), markers]


def glyph_set(chars, width_of, height, back, draw):
    out = {}
    for ch in chars:
        pic = Picture(width_of(ch), height, back)
        draw(pic, ch)
        out[ch] = pic
    return out


def lcd_green():
    back, ink, ghost = (150, 172, 112), (28, 40, 22), (138, 160, 102)
    w, h = 20, 36

    def draw(pic, ch):
        seven_segment(pic, 3, 3, w - 6, h - 6, ch, ink, ghost, t=3.2, gap=0.5, slant=1.5)
    return Skin('lcd-green.bmp', 'ten-cells', back, ink,
                glyph_set('0123456789', lambda c: w, h, back, draw), step=4, bits=8)


def lcd_amber():
    back, ink, ghost = (26, 16, 6), (255, 170, 20), (52, 34, 12)
    w, h = 21, 38

    def draw(pic, ch):
        if ch == ':':
            seven_colon(pic, 0, 3, pic.width, h - 6, ink, 3.2, slant=1.5)
        else:
            seven_segment(pic, 3, 3, w - 6, h - 6, ch, ink, ghost, t=3.4, gap=0.6, slant=1.5)
    return Skin('lcd-amber.bmp', 'eleven-cells', back, ink,
                glyph_set('0123456789:', lambda c: w, h, back, draw))


def led_red():
    back, ink, ghost = (12, 4, 4), (255, 40, 30), (38, 10, 10)
    w, h = 22, 40

    def draw(pic, ch):
        seven_segment(pic, 4, 4, w - 8, h - 8, ch, ink, ghost, t=3.6, gap=0.8, slant=2.0,
                      glow=((120, 8, 4), 5))
    return Skin('led-red.bmp', 'ten-cells', back, ink,
                glyph_set('0123456789', lambda c: w, h, back, draw), step=1, bits=24)


def vfd_cyan():
    back, ink, ghost = (6, 14, 18), (90, 250, 230), (18, 40, 44)
    h = 44

    def width(ch):
        return 26 if ch in '0123456789' else (12 if ch in ':.' else 18)

    def draw(pic, ch):
        if ch in '0123456789':
            seven_segment(pic, 5, 5, 16, h - 10, ch, ink, ghost, t=3.0, gap=0.8, slant=1.0,
                          glow=((20, 110, 100), 5))
        elif ch in 'ap':
            stroked(pic, 3, h * 0.45, 12, h * 0.5 - 5, ch, ink, 1.3, glow=((20, 110, 100), 4))
        else:
            stroked(pic, 0, 5, pic.width, h - 10, ch, ink, 1.6, glow=((20, 110, 100), 4))
    return Skin('vfd-cyan.gif', 'cell-map', back, ink,
                glyph_set('0123456789:ap.', width, h, back, draw), step=6)


def dot_matrix():
    back, ink, ghost = (10, 8, 4), (255, 196, 40), (40, 32, 12)
    pitch, r = 5, 1.9
    h = 7 * pitch + 6

    def width(ch):
        return len(MATRIX[ch][0]) * pitch + pitch + 1

    def draw(pic, ch):
        for row, bits in enumerate(MATRIX[ch]):
            for col, bit in enumerate(bits):
                cx = 3 + pitch / 2.0 + col * pitch
                cy = 3 + pitch / 2.0 + row * pitch
                disc(pic, cx, cy, r, ink if bit == '1' else ghost)
    return Skin('dot-matrix.gif', 'cell-map', back, ink,
                glyph_set('0123456789:ap', width, h, back, draw), step=4)


def neon_pink():
    back, ink, tube = (14, 6, 22), (255, 120, 220), (255, 236, 250)
    h = 48

    def width(ch):
        return {':': 14, '1': 22}.get(ch, 30)

    def draw(pic, ch):
        x0 = 6 if ch != ':' else 0
        stroked(pic, x0, 7, pic.width - 2 * x0, h - 14, ch, ink, 1.7,
                glow=((150, 20, 140), 7), halo=tube, slant=2.0)
    return Skin('neon-pink.gif', 'cell-map', back, ink,
                glyph_set('0123456789:', width, h, back, draw), step=8)


def nixie():
    back, ink, core = (20, 14, 12), (255, 120, 30), (255, 214, 150)
    w, h = 30, 52

    def width(ch):
        return w if ch in '0123456789' else 14

    def draw(pic, ch):
        if ch in '0123456789':
            # The unlit numerals stacked behind, as in a real tube.
            for other in '8':
                stroked(pic, 6, 8, w - 12, h - 16, other, (44, 34, 30), 0.8)
            # The tube's mesh.
            for y in range(6, h - 6, 4):
                for x in range(5, w - 5, 4):
                    pic.blend(x, y, (40, 32, 28), 1.0)
            stroked(pic, 6, 8, w - 12, h - 16, ch, ink, 1.5, glow=((150, 50, 0), 6), halo=core)
        else:
            stroked(pic, 0, 8, pic.width, h - 16, ch, ink, 1.6, glow=((150, 50, 0), 5), halo=core)
    skin = Skin('nixie', 'digit-files', back, ink,
                glyph_set('0123456789:.', width, h, back, draw), step=1)
    skin.gif_chars = ''
    return skin


def flip_cards():
    back, card, ink, seam = (8, 8, 10), (46, 46, 52), (242, 242, 236), (8, 8, 10)
    w, h = 36, 56

    def width(ch):
        return w if ch in '0123456789' else (14 if ch in ':.' else 24)

    def draw(pic, ch):
        if ch in ':.':
            stroked(pic, 0, 10, pic.width, h - 20, ch, ink, 2.0)
            return
        rounded_rect(pic, 2, 3, pic.width - 3, h - 4, 5, card)
        # A lighter top half, as the upper leaf catches the light.
        for y in range(4, h // 2):
            for x in range(3, pic.width - 3):
                if pic.rows[y][x] == card:
                    pic.rows[y][x] = (52, 52, 58)
        if ch in 'ap':
            stroked(pic, 5, 16, pic.width - 10, h - 30, ch, ink, 2.2)
        else:
            stroked(pic, 8, 10, w - 16, h - 20, ch, ink, 2.6)
        pic.fill_rect(2, h // 2, pic.width - 2, h // 2 + 1, seam)
    skin = Skin('flip-cards', 'digit-files', back, ink,
                glyph_set('0123456789:.ap', width, h, back, draw), step=8, bits=8)
    skin.gif_chars = ':.ap'
    return skin


def chalkboard():
    back, chalk = (40, 64, 52), (236, 240, 228)
    w, h = 28, 46

    def width(ch):
        return w if ch in '0123456789' else 12

    def draw(pic, ch):
        x0 = 4 if ch in '0123456789' else 0
        stroked(pic, x0, 6, pic.width - 2 * x0, h - 12, ch, chalk, 1.9, rough=ord(ch))
    skin = Skin('chalkboard', 'digit-files', back, chalk,
                glyph_set('0123456789:.', width, h, back, draw), step=12, bits=8)
    skin.gif_chars = ''
    return skin


def big_hidpi():
    back, ink, ghost = (16, 18, 24), (236, 242, 255), (30, 33, 42)
    h = 96

    def width(ch):
        return 56 if ch in '0123456789' else (24 if ch in ':.' else 36)

    def draw(pic, ch):
        if ch in '0123456789':
            seven_segment(pic, 8, 10, 40, h - 20, ch, ink, ghost, t=8.0, gap=1.4, slant=3.0)
        elif ch == ':':
            seven_colon(pic, 0, 10, pic.width, h - 20, ink, 7.5, slant=3.0)
        elif ch == '.':
            disc(pic, pic.width / 2.0, h - 14, 4.2, ink)
        else:
            stroked(pic, 4, h * 0.5, pic.width - 8, h * 0.5 - 10, ch, ink, 3.0)
    return Skin('big-hidpi.gif', 'cell-map', back, ink,
                glyph_set('0123456789:ap.', width, h, back, draw), step=8)


def paper_light():
    back, ink, ghost = (244, 241, 232), (44, 52, 72), (228, 224, 212)
    w, h = 19, 34

    def draw(pic, ch):
        if ch == ':':
            seven_colon(pic, 0, 3, pic.width, h - 6, ink, 3.0)
        else:
            seven_segment(pic, 3, 3, w - 6, h - 6, ch, ink, ghost, t=3.0, gap=0.6)
    return Skin('paper-light.bmp', 'eleven-cells', back, ink,
                glyph_set('0123456789:', lambda c: w, h, back, draw), step=4, bits=8)


def ice_slim():
    back, ink = (10, 20, 40), (150, 210, 255)
    w, h = 18, 36

    def draw(pic, ch):
        seven_segment(pic, 3, 3, w - 6, h - 6, ch, ink, None, t=1.8, gap=0.9,
                      glow=((20, 60, 110), 4))
    return Skin('ice-slim.gif', 'ten-cells', back, ink,
                glyph_set('0123456789', lambda c: w, h, back, draw), step=6)


def terminal_green():
    back, ink = (4, 16, 8), (90, 255, 120)
    pitch = 4
    h = 7 * pitch + 8

    def width(ch):
        return len(MATRIX[ch][0]) * pitch + pitch + 2

    def draw(pic, ch):
        for row, bits in enumerate(MATRIX[ch]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    x = 4 + col * pitch
                    y = 4 + row * pitch
                    pic.fill_rect(x, y, x + pitch - 1, y + pitch - 1, ink)
                    for yy in range(y - 1, y + pitch):
                        for xx in range(x - 1, x + pitch):
                            if pic.rows[yy][xx] != ink:
                                pic.add(xx, yy, (20, 80, 30), 0.5)
        # Scan lines.
        for y in range(1, h, 2):
            for x in range(pic.width):
                if pic.rows[y][x] != back:
                    r, g, b = pic.rows[y][x]
                    pic.rows[y][x] = (r * 0.7, g * 0.7, b * 0.7)
    skin = Skin('terminal-green', 'digit-files', back, ink,
                glyph_set('0123456789ap', width, h, back, draw), step=1, bits=8)
    skin.gif_chars = 'ap'
    return skin


SKINS = [lcd_green, lcd_amber, led_red, vfd_cyan, dot_matrix, neon_pink, nixie, flip_cards,
         chalkboard, big_hidpi, paper_light, ice_slim, terminal_green]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    root = os.path.join(out, 'SKINS')
    os.makedirs(root, exist_ok=True)
    lines = ['# name\tkind\twidth\theight\tback\tink\tmarkers']
    for make in SKINS:
        skin = make()
        skin.write(root)
        lines.append('\t'.join(skin.expected()))
    with open(os.path.join(out, 'expected.tsv'), 'w', encoding='ascii', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
