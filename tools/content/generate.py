#!/usr/bin/env python3
"""Draws the stand-in content's pictures from the tables beside this file.

pictures.tsv names every sprite: its name, the bundles it goes into, what to
draw, its size and its caption in Indonesian and English. gifts.tsv lists the
gift and emoticon catalogue: each item's animation frames and the entry the
stand-in game servers offer.

Writes (or with --check compares, by hash):
  --content DIR  one picture bundle per content key (DIR/<key in lower case>/:
                 index.json and PNG sheets), catalog.json with every key's
                 files and sizes, and gifts.json, the stand-in catalogue
  --app DIR      the client's own bundle (welcome and login screens, the
                 loading overlay and the shared popups)

The same tables give the same bytes: no clock, no randomness that is not
seeded by the sprite's name, no metadata in the PNGs.
"""

import argparse
import hashlib
import io
import json
import math
import multiprocessing
import os
import re
import shutil
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# Bundles: where each goes and, for content, the content key it serves.
BUNDLES = {
    "app": None,
    "lobby": "LobbyScene",
    "tpk": "TPK",
    "bgt": "BGT",
    "dmq": "DMQ",
    "dms": "DMS",
}
GAMES = ["TPK", "BGT", "DMQ", "DMS"]
GAME_BUNDLE = {"TPK": "tpk", "BGT": "bgt", "DMQ": "dmq", "DMS": "dms"}
LANGUAGES = ("ID", "EN")

SHEET_SIDE = 2048  # sheets are at most this wide and high
OWN_FILE_AREA = 640 * 480  # larger pictures (the backgrounds) get a file of their own
PAD = 2
SUPER = 2  # shapes are drawn this many times larger, then reduced

# --------------------------------------------------------------- palette

NAVY = (20, 31, 60)
NAVY2 = (35, 55, 105)
MIDNIGHT = (11, 16, 33)
INK = (24, 27, 45)
WHITE = (250, 250, 252)
IVORY = (252, 246, 230)
GOLD = (246, 182, 56)
GOLD_DARK = (186, 120, 24)
TEAL = (32, 168, 156)
GREEN = (67, 170, 87)
FELT = (22, 112, 80)
RED = (226, 69, 76)
BLUE = (58, 128, 232)
SKY = (96, 176, 240)
PURPLE = (128, 86, 204)
ORANGE = (244, 130, 32)
PINK = (236, 98, 156)
GREY = (122, 130, 150)
SILVER = (200, 206, 218)
BROWN = (140, 90, 50)

COLORS = {
    "navy": NAVY, "navy2": NAVY2, "midnight": MIDNIGHT, "ink": INK, "white": WHITE, "ivory": IVORY,
    "gold": GOLD, "teal": TEAL, "green": GREEN, "felt": FELT, "red": RED, "blue": BLUE, "sky": SKY,
    "purple": PURPLE, "orange": ORANGE, "pink": PINK, "grey": GREY, "silver": SILVER, "brown": BROWN,
}
# Each game's own colour.
GAME_COLOR = {"TPK": "green", "BGT": "purple", "DMQ": "teal", "DMS": "orange"}


def color(name):
    if name not in COLORS:
        raise ValueError("unknown colour " + name)
    return COLORS[name]


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1)."""
    if f < 1:
        return tuple(int(v * f) for v in c[:3])
    return tuple(int(v + (255 - v) * (f - 1)) for v in c[:3])


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


# --------------------------------------------------------------- drawing helpers

_fonts = {}


def font(size):
    size = max(6, int(size))
    if size not in _fonts:
        _fonts[size] = ImageFont.truetype(FONT_FILE, size)
    return _fonts[size]


def _translucent(*colors):
    return any(c is not None and len(c) == 4 and c[3] < 255 for c in colors)


class Canvas:
    """A picture drawn SUPER times larger; `done` reduces it to its size. Shapes in a colour that is
    not opaque are laid over what is there (ImageDraw alone would replace it)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.s = SUPER
        self.img = Image.new("RGBA", (w * SUPER, h * SUPER), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.img)

    def px(self, v):
        return int(round(v * self.s))

    def box(self, x0, y0, x1, y1):
        return [self.px(x0), self.px(y0), max(self.px(x0), self.px(x1) - 1), max(self.px(y0), self.px(y1) - 1)]

    def done(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)

    def _paint(self, colors, paint):
        """paint(draw) with the canvas's draw, or on a layer composited over the picture."""
        if not _translucent(*colors):
            paint(self.draw)
            return
        layer = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        paint(ImageDraw.Draw(layer))
        bbox = layer.getbbox()
        if bbox:
            self.img.alpha_composite(layer.crop(bbox), bbox[:2])

    # Shapes, in the picture's own units.
    def rounded(self, x0, y0, x1, y1, r, fill, outline=None, width=0):
        b, rad, wd = self.box(x0, y0, x1, y1), self.px(r), self.px(width) if outline else 0
        self._paint((fill, outline), lambda d: d.rounded_rectangle(b, radius=rad, fill=fill, outline=outline,
                                                                   width=wd))

    def gradient_rounded(self, x0, y0, x1, y1, r, top, bottom, outline=None, width=0):
        w, h = self.px(x1) - self.px(x0), self.px(y1) - self.px(y0)
        if w <= 0 or h <= 0:
            return
        grad = vertical_gradient(w, h, top, bottom)
        mask = Image.new("L", (w, h), 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, w - 1, h - 1], radius=self.px(r), fill=255)
        layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        layer.paste(grad, (0, 0), mask)
        self.img.alpha_composite(layer, (self.px(x0), self.px(y0)))
        if outline:
            b, rad, wd = self.box(x0, y0, x1, y1), self.px(r), max(1, self.px(width))
            self._paint((outline,), lambda d: d.rounded_rectangle(b, radius=rad, outline=outline, width=wd))

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=0):
        b, wd = self.box(x0, y0, x1, y1), self.px(width) if outline else 0
        self._paint((fill, outline), lambda d: d.ellipse(b, fill=fill, outline=outline, width=wd))

    def circle(self, cx, cy, r, fill, outline=None, width=0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, outline, width)

    def polygon(self, points, fill, outline=None):
        pts = [(self.px(x), self.px(y)) for x, y in points]
        self._paint((fill, outline), lambda d: d.polygon(pts, fill=fill, outline=outline))

    def line(self, points, fill, width):
        pts, wd = [(self.px(x), self.px(y)) for x, y in points], max(1, self.px(width))
        self._paint((fill,), lambda d: d.line(pts, fill=fill, width=wd, joint="curve"))

    def arc(self, x0, y0, x1, y1, start, end, fill, width):
        b, wd = self.box(x0, y0, x1, y1), max(1, self.px(width))
        self._paint((fill,), lambda d: d.arc(b, start, end, fill=fill, width=wd))

    def pieslice(self, x0, y0, x1, y1, start, end, fill):
        b = self.box(x0, y0, x1, y1)
        self._paint((fill,), lambda d: d.pieslice(b, start, end, fill=fill))

    def text(self, cx, cy, text, size, fill, shadow=None, anchor="mm"):
        f = font(size * self.s)
        if shadow:
            off = self.px(size / 14 + 0.5)
            at = (self.px(cx) + off, self.px(cy) + off)
            self._paint((shadow,), lambda d: d.text(at, text, font=f, fill=shadow, anchor=anchor))
        at = (self.px(cx), self.px(cy))
        self._paint((fill,), lambda d: d.text(at, text, font=f, fill=fill, anchor=anchor))

    def fit_text(self, x0, y0, x1, y1, text, fill, shadow=None, most=None):
        """The text centred in the box at the largest size that fits (on up to two lines)."""
        if not text:
            return
        bw, bh = (x1 - x0), (y1 - y0)
        lines_options = [[text]]
        words = text.split(" ")
        if len(words) > 1:
            best = None
            for i in range(1, len(words)):
                a, b = " ".join(words[:i]), " ".join(words[i:])
                m = max(len(a), len(b))
                if best is None or m < best[0]:
                    best = (m, [a, b])
            lines_options.append(best[1])
        chosen = None
        for lines in lines_options:
            size = min(most or bh, bh / (len(lines) * 1.15))
            while size > 6:
                f = font(size * self.s)
                widths = [self.draw.textlength(l, font=f) / self.s for l in lines]
                if max(widths) <= bw:
                    break
                size -= 1
            if chosen is None or size > chosen[0] + 2:
                chosen = (size, lines)
        size, lines = chosen
        step = size * 1.12
        top = (y0 + y1) / 2 - step * (len(lines) - 1) / 2
        for i, l in enumerate(lines):
            self.text((x0 + x1) / 2, top + i * step, l, size, fill, shadow)


def vertical_gradient(w, h, top, bottom):
    top, bottom = rgba(top) if len(top) == 3 else top, rgba(bottom) if len(bottom) == 3 else bottom
    col = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        col.putpixel((0, y), tuple(int(round(top[i] + (bottom[i] - top[i]) * t)) for i in range(4)))
    return col.resize((w, h), Image.NEAREST)


def name_seed(name):
    return int.from_bytes(hashlib.sha256(name.encode()).digest()[:8], "big")


class Rand:
    """A small deterministic generator seeded by a name (xorshift)."""

    def __init__(self, name):
        self.x = name_seed(name) or 1

    def next(self):
        x = self.x
        x ^= (x << 13) & 0xFFFFFFFFFFFFFFFF
        x ^= x >> 7
        x ^= (x << 17) & 0xFFFFFFFFFFFFFFFF
        self.x = x
        return x

    def uniform(self, a, b):
        return a + (b - a) * (self.next() % 1000000) / 1000000.0


# --------------------------------------------------------------- glyphs

def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def glyph(c, name, x0, y0, x1, y1, fg, bg=None):
    """A symbol drawn in the box with colour fg (bg: the colour behind it, for cut-outs)."""
    w, h = x1 - x0, y1 - y0
    s = min(w, h)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    lw = max(1.5, s * 0.1)
    bg = bg or (0, 0, 0, 0)
    if name == "menu":
        for k in (-1, 0, 1):
            c.rounded(cx - s * 0.36, cy + k * s * 0.27 - lw / 2, cx + s * 0.36, cy + k * s * 0.27 + lw / 2, lw / 2, fg)
    elif name == "gear":
        for i in range(8):
            a = math.radians(i * 45)
            px, py = cx + math.cos(a) * s * 0.34, cy + math.sin(a) * s * 0.34
            c.circle(px, py, s * 0.1, fg)
        c.circle(cx, cy, s * 0.32, fg)
        c.circle(cx, cy, s * 0.13, bg)
    elif name == "sound":
        c.polygon([(cx - s * 0.38, cy - s * 0.14), (cx - s * 0.2, cy - s * 0.14), (cx + s * 0.02, cy - s * 0.34),
                   (cx + s * 0.02, cy + s * 0.34), (cx - s * 0.2, cy + s * 0.14), (cx - s * 0.38, cy + s * 0.14)], fg)
        for r in (0.2, 0.34):
            c.arc(cx - s * r + s * 0.08, cy - s * r, cx + s * r + s * 0.08, cy + s * r, -50, 50, fg, lw * 0.8)
    elif name in ("star", "star_empty"):
        pts = star_points(cx, cy + s * 0.03, s * 0.46, s * 0.19)
        c.polygon(pts, fg)
        if name == "star_empty":
            c.polygon(star_points(cx, cy + s * 0.03, s * 0.3, s * 0.12), bg)
    elif name == "check":
        c.line([(cx - s * 0.3, cy + s * 0.02), (cx - s * 0.08, cy + s * 0.26), (cx + s * 0.34, cy - s * 0.24)], fg,
               lw * 1.3)
    elif name == "close":
        c.line([(cx - s * 0.26, cy - s * 0.26), (cx + s * 0.26, cy + s * 0.26)], fg, lw * 1.2)
        c.line([(cx - s * 0.26, cy + s * 0.26), (cx + s * 0.26, cy - s * 0.26)], fg, lw * 1.2)
    elif name in ("plus", "minus"):
        c.rounded(cx - s * 0.3, cy - lw * 0.65, cx + s * 0.3, cy + lw * 0.65, lw * 0.6, fg)
        if name == "plus":
            c.rounded(cx - lw * 0.65, cy - s * 0.3, cx + lw * 0.65, cy + s * 0.3, lw * 0.6, fg)
    elif name in ("left", "right", "up", "down"):
        d = {"left": (-1, 0), "right": (1, 0), "up": (0, -1), "down": (0, 1)}[name]
        a, b = s * 0.3, s * 0.22
        if d[0]:
            tip = (cx + d[0] * a * 0.7, cy)
            pts = [(cx - d[0] * a * 0.5, cy - a), tip, (cx - d[0] * a * 0.5, cy + a)]
        else:
            tip = (cx, cy + d[1] * a * 0.7)
            pts = [(cx - a, cy - d[1] * a * 0.5), tip, (cx + a, cy - d[1] * a * 0.5)]
        c.line(pts, fg, lw * 1.3)
    elif name in ("triangle_up", "triangle_down"):
        k = -1 if name == "triangle_up" else 1
        c.polygon([(cx - s * 0.34, cy - k * s * 0.2), (cx + s * 0.34, cy - k * s * 0.2), (cx, cy + k * s * 0.26)], fg)
    elif name == "chip":
        c.circle(cx, cy, s * 0.44, fg)
        c.circle(cx, cy, s * 0.3, bg)
        c.circle(cx, cy, s * 0.2, fg)
    elif name == "gold":
        c.circle(cx, cy, s * 0.44, fg)
        c.circle(cx, cy, s * 0.34, bg)
        c.text(cx, cy + s * 0.02, "G", s * 0.46, fg)
    elif name == "edit":
        c.polygon([(cx - s * 0.32, cy + s * 0.32), (cx - s * 0.3, cy + s * 0.14), (cx + s * 0.16, cy - s * 0.32),
                   (cx + s * 0.32, cy - s * 0.16), (cx - s * 0.14, cy + s * 0.3)], fg)
    elif name == "male":
        c.circle(cx - s * 0.08, cy + s * 0.08, s * 0.24, None, fg, lw)
        c.line([(cx + s * 0.08, cy - s * 0.08), (cx + s * 0.36, cy - s * 0.36)], fg, lw)
        c.line([(cx + s * 0.14, cy - s * 0.36), (cx + s * 0.36, cy - s * 0.36), (cx + s * 0.36, cy - s * 0.14)], fg, lw)
    elif name == "female":
        c.circle(cx, cy - s * 0.1, s * 0.24, None, fg, lw)
        c.line([(cx, cy + s * 0.14), (cx, cy + s * 0.44)], fg, lw)
        c.line([(cx - s * 0.14, cy + s * 0.3), (cx + s * 0.14, cy + s * 0.3)], fg, lw)
    elif name == "message":
        c.rounded(cx - s * 0.4, cy - s * 0.28, cx + s * 0.4, cy + s * 0.28, s * 0.06, fg)
        c.line([(cx - s * 0.34, cy - s * 0.2), (cx, cy + s * 0.06), (cx + s * 0.34, cy - s * 0.2)], bg, lw * 0.7)
    elif name == "chat":
        c.rounded(cx - s * 0.4, cy - s * 0.32, cx + s * 0.4, cy + s * 0.18, s * 0.14, fg)
        c.polygon([(cx - s * 0.2, cy + s * 0.1), (cx - s * 0.3, cy + s * 0.38), (cx + s * 0.02, cy + s * 0.14)], fg)
        for k in (-1, 0, 1):
            c.circle(cx + k * s * 0.17, cy - s * 0.07, s * 0.05, bg)
    elif name == "gift":
        c.rounded(cx - s * 0.36, cy - s * 0.1, cx + s * 0.36, cy + s * 0.38, s * 0.04, fg)
        c.rounded(cx - s * 0.4, cy - s * 0.24, cx + s * 0.4, cy - s * 0.06, s * 0.04, fg)
        c.rounded(cx - s * 0.06, cy - s * 0.24, cx + s * 0.06, cy + s * 0.38, 0, bg)
        c.ellipse(cx - s * 0.3, cy - s * 0.44, cx - s * 0.02, cy - s * 0.22, None, fg, lw * 0.7)
        c.ellipse(cx + s * 0.02, cy - s * 0.44, cx + s * 0.3, cy - s * 0.22, None, fg, lw * 0.7)
    elif name in ("friend", "player", "add_friend", "remove_friend", "friends"):
        ox = -s * 0.08 if name in ("add_friend", "remove_friend") else 0
        if name == "friends":
            c.circle(cx + s * 0.2, cy - s * 0.16, s * 0.13, shade(fg, 0.8) if len(fg) == 3 else fg)
            c.pieslice(cx - s * 0.02, cy + s * 0.02, cx + s * 0.44, cy + s * 0.5, 180, 360, fg)
            ox = -s * 0.12
        c.circle(cx + ox, cy - s * 0.16, s * 0.17, fg)
        c.pieslice(cx + ox - s * 0.3, cy + s * 0.06, cx + ox + s * 0.3, cy + s * 0.64, 180, 360, fg)
        if name == "add_friend":
            glyph(c, "plus", cx + s * 0.14, cy - s * 0.3, cx + s * 0.46, cy + s * 0.02, fg)
        if name == "remove_friend":
            glyph(c, "minus", cx + s * 0.14, cy - s * 0.3, cx + s * 0.46, cy + s * 0.02, fg)
    elif name == "report":
        c.polygon([(cx, cy - s * 0.4), (cx + s * 0.42, cy + s * 0.34), (cx - s * 0.42, cy + s * 0.34)], fg)
        c.rounded(cx - lw * 0.5, cy - s * 0.14, cx + lw * 0.5, cy + s * 0.12, lw * 0.4, bg)
        c.circle(cx, cy + s * 0.22, lw * 0.6, bg)
    elif name == "shop":
        c.rounded(cx - s * 0.36, cy - s * 0.12, cx + s * 0.36, cy + s * 0.4, s * 0.06, fg)
        c.arc(cx - s * 0.2, cy - s * 0.4, cx + s * 0.2, cy + s * 0.04, 180, 360, fg, lw)
    elif name == "history":
        c.circle(cx, cy, s * 0.4, None, fg, lw)
        c.line([(cx, cy - s * 0.24), (cx, cy), (cx + s * 0.18, cy + s * 0.1)], fg, lw)
    elif name == "refresh":
        c.arc(cx - s * 0.34, cy - s * 0.34, cx + s * 0.34, cy + s * 0.34, 30, 330, fg, lw)
        c.polygon([(cx + s * 0.2, cy - s * 0.36), (cx + s * 0.44, cy - s * 0.16), (cx + s * 0.16, cy - s * 0.08)], fg)
    elif name == "home":
        c.polygon([(cx, cy - s * 0.4), (cx + s * 0.42, cy), (cx - s * 0.42, cy)], fg)
        c.rounded(cx - s * 0.3, cy - s * 0.04, cx + s * 0.3, cy + s * 0.38, s * 0.03, fg)
        c.rounded(cx - s * 0.08, cy + s * 0.12, cx + s * 0.08, cy + s * 0.38, 0, bg)
    elif name == "exit":
        c.rounded(cx - s * 0.38, cy - s * 0.38, cx + s * 0.06, cy + s * 0.38, s * 0.04, None, fg, lw * 0.8)
        c.line([(cx - s * 0.12, cy), (cx + s * 0.38, cy)], fg, lw)
        c.line([(cx + s * 0.22, cy - s * 0.16), (cx + s * 0.4, cy), (cx + s * 0.22, cy + s * 0.16)], fg, lw)
    elif name == "sit":
        c.rounded(cx - s * 0.26, cy - s * 0.4, cx + s * 0.1, cy + s * 0.1, s * 0.06, fg)
        c.rounded(cx - s * 0.3, cy + s * 0.02, cx + s * 0.34, cy + s * 0.16, s * 0.04, fg)
        c.rounded(cx - s * 0.26, cy + s * 0.1, cx - s * 0.16, cy + s * 0.42, 0, fg)
        c.rounded(cx + s * 0.2, cy + s * 0.1, cx + s * 0.3, cy + s * 0.42, 0, fg)
    elif name == "speed":
        c.polygon([(cx + s * 0.08, cy - s * 0.44), (cx - s * 0.26, cy + s * 0.06), (cx - s * 0.02, cy + s * 0.06),
                   (cx - s * 0.1, cy + s * 0.44), (cx + s * 0.28, cy - s * 0.08), (cx + s * 0.02, cy - s * 0.08)], fg)
    elif name == "search":
        c.circle(cx - s * 0.08, cy - s * 0.08, s * 0.26, None, fg, lw)
        c.line([(cx + s * 0.12, cy + s * 0.12), (cx + s * 0.38, cy + s * 0.38)], fg, lw * 1.3)
    elif name == "trash":
        c.rounded(cx - s * 0.26, cy - s * 0.2, cx + s * 0.26, cy + s * 0.4, s * 0.05, fg)
        c.rounded(cx - s * 0.36, cy - s * 0.32, cx + s * 0.36, cy - s * 0.22, s * 0.03, fg)
        c.rounded(cx - s * 0.1, cy - s * 0.4, cx + s * 0.1, cy - s * 0.3, s * 0.02, fg)
    elif name == "upload":
        c.line([(cx, cy + s * 0.12), (cx, cy - s * 0.36)], fg, lw)
        c.line([(cx - s * 0.2, cy - s * 0.16), (cx, cy - s * 0.38), (cx + s * 0.2, cy - s * 0.16)], fg, lw)
        c.line([(cx - s * 0.38, cy + s * 0.1), (cx - s * 0.38, cy + s * 0.36), (cx + s * 0.38, cy + s * 0.36),
                (cx + s * 0.38, cy + s * 0.1)], fg, lw)
    elif name == "send":
        c.polygon([(cx - s * 0.4, cy - s * 0.34), (cx + s * 0.42, cy), (cx - s * 0.4, cy + s * 0.34),
                   (cx - s * 0.26, cy)], fg)
    elif name == "email":
        glyph(c, "message", x0, y0, x1, y1, fg, bg)
    elif name == "web":
        c.circle(cx, cy, s * 0.4, None, fg, lw * 0.8)
        c.ellipse(cx - s * 0.16, cy - s * 0.4, cx + s * 0.16, cy + s * 0.4, None, fg, lw * 0.7)
        c.line([(cx - s * 0.4, cy), (cx + s * 0.4, cy)], fg, lw * 0.7)
    elif name == "photo":
        c.rounded(cx - s * 0.4, cy - s * 0.22, cx + s * 0.4, cy + s * 0.32, s * 0.08, fg)
        c.rounded(cx - s * 0.14, cy - s * 0.34, cx + s * 0.14, cy - s * 0.18, s * 0.03, fg)
        c.circle(cx, cy + s * 0.05, s * 0.15, bg)
    elif name == "social":
        c.circle(cx, cy, s * 0.4, fg)
        c.text(cx + s * 0.04, cy + s * 0.04, "f", s * 0.6, bg)
    elif name == "info":
        c.circle(cx, cy, s * 0.42, fg)
        c.text(cx, cy + s * 0.03, "i", s * 0.55, bg)
    elif name == "lock":
        c.rounded(cx - s * 0.3, cy - s * 0.04, cx + s * 0.3, cy + s * 0.4, s * 0.06, fg)
        c.arc(cx - s * 0.2, cy - s * 0.4, cx + s * 0.2, cy + s * 0.12, 180, 360, fg, lw)
    elif name == "trophy":
        c.pieslice(cx - s * 0.3, cy - s * 0.5, cx + s * 0.3, cy + s * 0.14, 0, 180, fg)
        c.rounded(cx - s * 0.06, cy - s * 0.02, cx + s * 0.06, cy + s * 0.26, 0, fg)
        c.rounded(cx - s * 0.24, cy + s * 0.24, cx + s * 0.24, cy + s * 0.36, s * 0.03, fg)
        c.arc(cx - s * 0.44, cy - s * 0.34, cx - s * 0.16, cy - s * 0.02, 90, 270, fg, lw * 0.7)
        c.arc(cx + s * 0.16, cy - s * 0.34, cx + s * 0.44, cy - s * 0.02, 270, 90, fg, lw * 0.7)
    elif name == "heart":
        c.circle(cx - s * 0.17, cy - s * 0.1, s * 0.2, fg)
        c.circle(cx + s * 0.17, cy - s * 0.1, s * 0.2, fg)
        c.polygon([(cx - s * 0.36, cy - s * 0.02), (cx + s * 0.36, cy - s * 0.02), (cx, cy + s * 0.4)], fg)
    elif name == "crown":
        c.polygon([(cx - s * 0.4, cy + s * 0.28), (cx - s * 0.4, cy - s * 0.22), (cx - s * 0.2, cy),
                   (cx, cy - s * 0.34), (cx + s * 0.2, cy), (cx + s * 0.4, cy - s * 0.22),
                   (cx + s * 0.4, cy + s * 0.28)], fg)
    elif name == "download":
        c.line([(cx, cy - s * 0.38), (cx, cy + s * 0.1)], fg, lw)
        c.line([(cx - s * 0.2, cy - s * 0.08), (cx, cy + s * 0.12), (cx + s * 0.2, cy - s * 0.08)], fg, lw)
        c.line([(cx - s * 0.38, cy + s * 0.14), (cx - s * 0.38, cy + s * 0.36), (cx + s * 0.38, cy + s * 0.36),
                (cx + s * 0.38, cy + s * 0.14)], fg, lw)
    elif name == "card":
        c.rounded(cx - s * 0.22, cy - s * 0.34, cx + s * 0.3, cy + s * 0.4, s * 0.06, fg)
        c.rounded(cx - s * 0.34, cy - s * 0.42, cx + s * 0.16, cy + s * 0.32, s * 0.06, bg)
        c.rounded(cx - s * 0.3, cy - s * 0.38, cx + s * 0.12, cy + s * 0.28, s * 0.05, fg)
    elif name == "table":
        c.ellipse(cx - s * 0.44, cy - s * 0.26, cx + s * 0.44, cy + s * 0.26, fg)
        c.ellipse(cx - s * 0.34, cy - s * 0.17, cx + s * 0.34, cy + s * 0.17, bg)
    elif name == "dot":
        c.circle(cx, cy, s * 0.36, fg)
    elif name == "ring":
        c.circle(cx, cy, s * 0.4, None, fg, lw)
    elif name == "bolt":
        glyph(c, "speed", x0, y0, x1, y1, fg, bg)
    elif name == "emoji":
        c.circle(cx, cy, s * 0.42, fg)
        c.circle(cx - s * 0.14, cy - s * 0.1, s * 0.06, bg)
        c.circle(cx + s * 0.14, cy - s * 0.1, s * 0.06, bg)
        c.arc(cx - s * 0.22, cy - s * 0.16, cx + s * 0.22, cy + s * 0.24, 20, 160, bg, lw * 0.8)
    elif name == "cart":
        glyph(c, "shop", x0, y0, x1, y1, fg, bg)
    elif name == "google":
        c.circle(cx, cy, s * 0.42, fg)
        c.text(cx, cy + s * 0.03, "G", s * 0.56, bg)
    elif name == "play":
        c.polygon([(cx - s * 0.24, cy - s * 0.34), (cx + s * 0.34, cy), (cx - s * 0.24, cy + s * 0.34)], fg)
    elif name == "eye":
        c.ellipse(cx - s * 0.42, cy - s * 0.24, cx + s * 0.42, cy + s * 0.24, fg)
        c.circle(cx, cy, s * 0.14, bg)
    elif len(name) <= 3 and name.isalnum():
        c.text(cx, cy + s * 0.03, name.upper(), s * (0.62 if len(name) == 1 else 0.42), fg)
    else:
        raise ValueError("unknown glyph " + name)


# --------------------------------------------------------------- kinds

def k_bg(sp, c, theme="navy"):
    """A screen background: a deep gradient with soft rounded shapes."""
    w, h = sp.w, sp.h
    base = color(theme)
    c.img.paste(vertical_gradient(c.px(w), c.px(h), shade(base, 1.25), shade(base, 0.55)), (0, 0))
    r = Rand(sp.name)
    for i in range(7):
        x, y = r.uniform(-0.1, 1.1) * w, r.uniform(-0.1, 1.1) * h
        rad = r.uniform(0.12, 0.35) * h
        c.circle(x, y, rad, rgba(shade(base, 1.5), 22))
    for i in range(5):
        x, y = r.uniform(0, 1) * w, r.uniform(0, 1) * h
        c.rounded(x - h * 0.08, y - h * 0.08, x + h * 0.08, y + h * 0.08, h * 0.03, rgba(WHITE, 10))
    c.rounded(w * 0.03, h * 0.04, w * 0.97, h * 0.96, h * 0.05, None, rgba(GOLD, 40), max(1, h * 0.004))
    if sp.caption:
        c.text(w / 2, h * 0.12, sp.caption, h * 0.07, rgba(WHITE, 210), rgba(MIDNIGHT, 140))


def k_table(sp, c, theme="felt"):
    """A game table seen from above: felt, a rail and the game's name."""
    w, h = sp.w, sp.h
    c.img.paste(vertical_gradient(c.px(w), c.px(h), shade(NAVY, 1.1), shade(MIDNIGHT, 1.0)), (0, 0))
    felt = color(theme)
    c.rounded(w * 0.06, h * 0.12, w * 0.94, h * 0.9, h * 0.38, rgba(BROWN), rgba(shade(BROWN, 0.6)), h * 0.01)
    c.gradient_rounded(w * 0.09, h * 0.17, w * 0.91, h * 0.85, h * 0.33, shade(felt, 1.2), shade(felt, 0.75))
    c.rounded(w * 0.2, h * 0.3, w * 0.8, h * 0.72, h * 0.2, None, rgba(shade(felt, 1.35), 120), h * 0.006)
    if sp.caption:
        c.text(w / 2, h * 0.51, sp.caption, h * 0.09, rgba(shade(felt, 1.45), 160))


def k_panel(sp, c, style="dark", tint=None):
    """A rounded panel: popups, strips, lists. "cover" is the dark one for a
    panel stretched over the whole canvas: square and edge to edge, since
    rounded corners would show what lies under it at the canvas's corners."""
    w, h = sp.w, sp.h
    edge = min(w, h) * 0.03 + 1
    cover = style == "cover"
    r = 0 if cover else min(w, h) * (0.12 if style != "strip" else 0.5)
    inset = 0 if cover else edge / 2
    base = color(tint) if tint else None
    if style in ("dark", "cover"):
        top, bottom, line = shade(base or NAVY2, 1.05), shade(base or NAVY, 0.8), rgba(GOLD, 200)
    elif style == "light":
        top, bottom, line = shade(base or WHITE, 1.0), shade(base or SILVER, 0.95), rgba(shade(base or SILVER, 0.7))
    elif style == "glass":
        top, bottom, line = rgba(base or NAVY2, 200), rgba(shade(base or NAVY, 0.7), 220), rgba(WHITE, 90)
    elif style == "strip":
        top, bottom, line = rgba(shade(base or MIDNIGHT, 1.2), 215), rgba(base or MIDNIGHT, 235), rgba(GOLD, 160)
    else:
        raise ValueError("unknown panel style " + style)
    c.gradient_rounded(inset, inset, w - inset, h - inset, r, top, bottom, line, edge * 0.6)
    if style in ("dark", "cover") and h > 120:
        c.rounded(w * 0.04, h * 0.02 + edge, w * 0.96, h * 0.02 + edge + max(2, h * 0.012), h * 0.006,
                  rgba(WHITE, 40))
    if sp.caption and h < 160:
        c.fit_text(w * 0.1, h * 0.15, w * 0.9, h * 0.85, sp.caption, WHITE, rgba(MIDNIGHT, 160))
    elif sp.caption:
        c.fit_text(w * 0.08, h * 0.08, w * 0.92, h * 0.3, sp.caption, WHITE, rgba(MIDNIGHT, 160), most=h * 0.12)


def k_button(sp, c, tint="blue", icon=None):
    """A rounded button; its caption (a language's) or its icon drawn on it."""
    w, h = sp.w, sp.h
    base = color(tint)
    r = min(h * 0.5, w * 0.5, 40)
    edge = max(1.5, h * 0.05)
    c.rounded(0, edge, w, h, r, rgba(shade(base, 0.55)))
    c.gradient_rounded(0, 0, w, h - edge, r, shade(base, 1.3), shade(base, 0.9), rgba(shade(base, 1.55), 220), 1)
    c.rounded(r * 0.5, h * 0.08, w - r * 0.5, h * 0.3, h * 0.12, rgba(WHITE, 45))
    text_color = INK if tint in ("gold", "white", "silver", "ivory") else WHITE
    if icon:
        if sp.caption:
            glyph(c, icon, h * 0.18, h * 0.14, h * 0.82, h * 0.78, text_color, rgba(base))
            c.fit_text(h * 0.9, h * 0.12, w - h * 0.25, h - edge - h * 0.12, sp.caption, text_color,
                       rgba(shade(base, 0.5), 160), most=h * 0.4)
        else:
            s = min(w, h) * 0.62
            glyph(c, icon, w / 2 - s / 2, (h - edge) / 2 - s / 2, w / 2 + s / 2, (h - edge) / 2 + s / 2, text_color,
                  rgba(base))
    elif sp.caption:
        c.fit_text(r * 0.55, h * 0.12, w - r * 0.55, h - edge - h * 0.12, sp.caption, text_color,
                   rgba(shade(base, 0.5), 160), most=h * 0.4)


def k_tab(sp, c, tint="navy2", state="off"):
    w, h = sp.w, sp.h
    base = color(tint)
    if state == "on":
        c.gradient_rounded(0, 0, w, h, h * 0.3, shade(GOLD, 1.15), shade(GOLD, 0.85), rgba(WHITE, 160), 1)
        fg = INK
    else:
        c.gradient_rounded(0, 0, w, h, h * 0.3, rgba(shade(base, 1.2), 230), rgba(base, 230), rgba(WHITE, 70), 1)
        fg = rgba(WHITE, 230)
    if sp.caption:
        c.fit_text(h * 0.3, h * 0.14, w - h * 0.3, h * 0.86, sp.caption, fg)


def k_icon(sp, c, g="star", tint="blue", fg="white"):
    """A symbol on a round badge."""
    w, h = sp.w, sp.h
    s = min(w, h)
    base = color(tint)
    cx, cy = w / 2, h / 2
    c.circle(cx, cy + s * 0.03, s * 0.47, rgba(shade(base, 0.5)))
    c.ellipse(cx - s * 0.47, cy - s * 0.47, cx + s * 0.47, cy + s * 0.44, rgba(base))
    c.ellipse(cx - s * 0.4, cy - s * 0.42, cx + s * 0.4, cy - s * 0.02, rgba(WHITE, 40))
    glyph(c, g, cx - s * 0.3, cy - s * 0.31, cx + s * 0.3, cy + s * 0.29, color(fg), rgba(base))


def k_glyph(sp, c, g="star", fg="white"):
    """A symbol alone on a clear background."""
    w, h = sp.w, sp.h
    s = min(w, h)
    shadow = rgba(MIDNIGHT, 90)
    glyph(c, g, (w - s) / 2 + s * 0.06, (h - s) / 2 + s * 0.08, (w + s) / 2 + s * 0.02, (h + s) / 2 + s * 0.04,
          shadow)
    glyph(c, g, (w - s) / 2 + s * 0.04, (h - s) / 2 + s * 0.04, (w + s) / 2 - s * 0.04, (h + s) / 2 - s * 0.04,
          color(fg))


def k_label(sp, c, tint="gold"):
    """A title plate: a ribbon-like banner with its caption."""
    w, h = sp.w, sp.h
    base = color(tint)
    notch = h * 0.3
    c.polygon([(0, h * 0.2), (notch, h * 0.55), (0, h * 0.9), (w * 0.14, h * 0.9), (w * 0.14, h * 0.2)],
              rgba(shade(base, 0.6)))
    c.polygon([(w, h * 0.2), (w - notch, h * 0.55), (w, h * 0.9), (w * 0.86, h * 0.9), (w * 0.86, h * 0.2)],
              rgba(shade(base, 0.6)))
    c.gradient_rounded(w * 0.08, 0, w * 0.92, h * 0.8, h * 0.2, shade(base, 1.25), shade(base, 0.85),
                       rgba(shade(base, 1.5)), 1)
    fg = INK if tint in ("gold", "white", "silver", "ivory") else WHITE
    if sp.caption:
        c.fit_text(w * 0.13, h * 0.08, w * 0.87, h * 0.72, sp.caption, fg)


SUIT_GLYPHS = ["\u2666", "\u2663", "\u2665", "\u2660"]  # suit 0 to 3
SUIT_RED = [True, False, True, False]
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]


def k_card(sp, c, number="1"):
    """A playing card 1 to 52: suit (n - 1) / 13, rank n mod 13 (1 a deuce, 0 an ace)."""
    n = int(number)
    suit, rank = (n - 1) // 13, RANKS[n % 13]
    w, h = sp.w, sp.h
    c.rounded(0, 0, w, h, w * 0.1, rgba(WHITE), rgba(SILVER), max(1, w * 0.02))
    ink = RED if SUIT_RED[suit] else INK
    big = w * 0.42
    c.text(w * 0.24, h * 0.15, rank, big if len(rank) == 1 else big * 0.8, ink)
    c.text(w * 0.24, h * 0.34, SUIT_GLYPHS[suit], w * 0.28, ink)
    c.text(w * 0.6, h * 0.68, SUIT_GLYPHS[suit], w * 0.72, ink)


def k_card_back(sp, c, tint="navy2"):
    w, h = sp.w, sp.h
    base = color(tint)
    c.rounded(0, 0, w, h, w * 0.1, rgba(WHITE), rgba(SILVER), max(1, w * 0.02))
    c.gradient_rounded(w * 0.07, w * 0.07, w * 0.93, h - w * 0.07, w * 0.07, shade(base, 1.2), shade(base, 0.7))
    step = w * 0.16
    y = w * 0.07
    k = 0
    while y < h - w * 0.07:
        x = w * 0.07 + (step / 2 if k % 2 else 0)
        while x < w * 0.93:
            c.polygon([(x, y - step * 0.3), (x + step * 0.3, y), (x, y + step * 0.3), (x - step * 0.3, y)],
                      rgba(GOLD, 60))
            x += step
        y += step / 2
        k += 1
    c.circle(w / 2, h / 2, w * 0.22, rgba(GOLD), rgba(GOLD_DARK), w * 0.02)
    c.text(w / 2, h / 2 + w * 0.01, "Z", w * 0.28, INK)


PIPS = {
    0: [], 1: [(0.5, 0.5)], 2: [(0.28, 0.28), (0.72, 0.72)], 3: [(0.25, 0.25), (0.5, 0.5), (0.75, 0.75)],
    4: [(0.28, 0.28), (0.72, 0.28), (0.28, 0.72), (0.72, 0.72)],
    5: [(0.26, 0.26), (0.74, 0.26), (0.5, 0.5), (0.26, 0.74), (0.74, 0.74)],
    6: [(0.28, 0.22), (0.72, 0.22), (0.28, 0.5), (0.72, 0.5), (0.28, 0.78), (0.72, 0.78)],
}


def k_tile(sp, c, top="0", bottom="0"):
    """A double-six domino tile standing up: `top` pips over `bottom` pips."""
    w, h = sp.w, sp.h
    c.rounded(0, 0, w, h, w * 0.16, rgba(IVORY), rgba(shade(IVORY, 0.7)), max(1, w * 0.03))
    c.rounded(w * 0.12, h / 2 - max(1, w * 0.02), w * 0.88, h / 2 + max(1, w * 0.02), w * 0.02,
              rgba(shade(IVORY, 0.55)))
    for half, count in ((0, int(top)), (1, int(bottom))):
        ink = RED if count in (1, 4) else INK
        for px_, py_ in PIPS[count]:
            cx = w * 0.1 + px_ * w * 0.8
            cy = half * h / 2 + h * 0.05 + py_ * (h / 2 - h * 0.1)
            c.circle(cx, cy, w * 0.085, rgba(ink))


def k_tile_back(sp, c, tint="teal"):
    w, h = sp.w, sp.h
    base = color(tint)
    c.rounded(0, 0, w, h, w * 0.16, rgba(IVORY), rgba(shade(IVORY, 0.7)), max(1, w * 0.03))
    c.gradient_rounded(w * 0.1, w * 0.1, w * 0.9, h - w * 0.1, w * 0.1, shade(base, 1.2), shade(base, 0.7))
    c.circle(w / 2, h / 2, w * 0.24, rgba(GOLD))
    c.text(w / 2, h / 2 + w * 0.02, "Z", w * 0.3, INK)


# Chip colours, largest denomination first (the chip tables' order).
CHIP_COLORS = ["gold", "pink", "purple", "ink", "orange", "teal", "blue", "sky", "green", "red", "brown", "grey",
               "white"]


def k_chip(sp, c, index="0"):
    """A chip: the denomination's colour with white edge marks and an inner ring."""
    w, h = sp.w, sp.h
    s = min(w, h)
    base = color(CHIP_COLORS[int(index)])
    cx, cy, r = w / 2, h / 2, s * 0.47
    c.circle(cx, cy + s * 0.02, r, rgba(shade(base, 0.5)))
    c.circle(cx, cy, r, rgba(base))
    mark = WHITE if base != WHITE else RED
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        mx, my = cx + math.cos(a) * r * 0.83, cy + math.sin(a) * r * 0.83
        c.circle(mx, my, r * 0.13, rgba(mark))
    c.circle(cx, cy, r * 0.62, rgba(shade(base, 1.25)), rgba(mark), r * 0.05)
    c.polygon(star_points(cx, cy + r * 0.03, r * 0.34, r * 0.14), rgba(shade(base, 0.7) if base != WHITE else GOLD))


def k_avatar(sp, c, tint="sky"):
    """The default avatar: a person on a round badge."""
    w, h = sp.w, sp.h
    s = min(w, h)
    base = color(tint)
    c.circle(w / 2, h / 2, s * 0.49, rgba(shade(base, 0.7)))
    c.circle(w / 2, h / 2, s * 0.45, rgba(base))
    c.circle(w / 2, h * 0.4, s * 0.17, rgba(WHITE, 230))
    c.pieslice(w / 2 - s * 0.3, h * 0.58, w / 2 + s * 0.3, h * 1.12, 180, 360, rgba(WHITE, 230))


def k_frame(sp, c, tint="gold", shape="circle"):
    """A frame around an avatar (clear inside)."""
    w, h = sp.w, sp.h
    s = min(w, h)
    base = color(tint)
    if shape == "circle":
        c.circle(w / 2, h / 2, s * 0.47, None, rgba(shade(base, 0.6)), s * 0.08)
        c.circle(w / 2, h / 2, s * 0.46, None, rgba(base), s * 0.05)
    else:
        c.rounded(s * 0.03, s * 0.03, w - s * 0.03, h - s * 0.03, s * 0.16, None, rgba(base), s * 0.05)


def k_mask(sp, c, shape="circle"):
    w, h = sp.w, sp.h
    if shape == "circle":
        c.ellipse(0, 0, w, h, rgba(WHITE))
    else:
        c.rounded(0, 0, w, h, min(w, h) * 0.16, rgba(WHITE))


def k_ring(sp, c, tint="gold"):
    """The turn timer's ring: a bright arc on a dim track."""
    w, h = sp.w, sp.h
    s = min(w, h)
    base = color(tint)
    c.circle(w / 2, h / 2, s * 0.46, None, rgba(MIDNIGHT, 120), s * 0.08)
    c.arc(w / 2 - s * 0.46, h / 2 - s * 0.46, w / 2 + s * 0.46, h / 2 + s * 0.46, 0, 360, rgba(base), s * 0.07)


def k_knob(sp, c, tint="gold"):
    w, h = sp.w, sp.h
    s = min(w, h)
    c.circle(w / 2, h / 2, s * 0.46, rgba(shade(color(tint), 0.6)))
    c.circle(w / 2, h / 2, s * 0.38, rgba(WHITE))


def k_bar(sp, c, part="fill", tint="gold"):
    """A horizontal bar: its track or its fill."""
    w, h = sp.w, sp.h
    base = color(tint)
    if part == "track":
        c.rounded(0, 0, w, h, h / 2, rgba(MIDNIGHT, 200), rgba(WHITE, 60), max(1, h * 0.08))
    else:
        c.gradient_rounded(0, 0, w, h, h / 2, shade(base, 1.3), shade(base, 0.8))
        c.rounded(h * 0.3, h * 0.12, w - h * 0.3, h * 0.38, h * 0.13, rgba(WHITE, 70))


def k_handle(sp, c, tint="gold"):
    w, h = sp.w, sp.h
    s = min(w, h)
    base = color(tint)
    c.circle(w / 2, h / 2 + s * 0.03, s * 0.44, rgba(shade(base, 0.5)))
    c.circle(w / 2, h / 2, s * 0.44, rgba(base))
    c.circle(w / 2, h / 2, s * 0.2, rgba(shade(base, 1.4)))


def k_switch(sp, c, part="track", tint="green"):
    """A switch: its track, or its thumb on (green) or off (grey)."""
    w, h = sp.w, sp.h
    s = min(w, h)
    if part == "track":
        c.rounded(0, 0, w, h, h / 2, rgba(MIDNIGHT, 210), rgba(WHITE, 70), max(1, h * 0.06))
    else:
        base = color(tint) if part == "on" else GREY
        c.circle(w / 2, h / 2 + s * 0.02, s * 0.46, rgba(shade(base, 0.5)))
        c.circle(w / 2, h / 2, s * 0.44, rgba(base))
        c.circle(w / 2, h / 2, s * 0.18, rgba(WHITE, 200))


def k_radio(sp, c, state="on"):
    w, h = sp.w, sp.h
    s = min(w, h)
    c.circle(w / 2, h / 2, s * 0.44, rgba(WHITE), rgba(GREY), s * 0.06)
    if state == "on":
        c.circle(w / 2, h / 2, s * 0.24, rgba(GREEN))


def k_ping(sp, c, level="3"):
    """Connection quality: three bars, `level` of them lit."""
    w, h = sp.w, sp.h
    n = int(level)
    lit = {3: GREEN, 2: ORANGE, 1: RED}[n]
    bw = w * 0.22
    for i in range(3):
        x = w * 0.08 + i * (bw + w * 0.08)
        top = h * (0.6 - i * 0.25)
        c.rounded(x, top, x + bw, h * 0.92, bw * 0.25, rgba(lit if i < n else GREY, 255 if i < n else 120))


def k_badge(sp, c, tint="red"):
    """A small notice badge."""
    w, h = sp.w, sp.h
    c.rounded(0, 0, w, h, min(w, h) / 2, rgba(color(tint)), rgba(WHITE), max(1, min(w, h) * 0.08))
    if sp.caption:
        c.fit_text(w * 0.15, h * 0.1, w * 0.85, h * 0.9, sp.caption, WHITE)


def k_bubble(sp, c, tint="white"):
    """A chat bubble with its tail below."""
    w, h = sp.w, sp.h
    base = color(tint)
    c.rounded(0, 0, w, h * 0.8, h * 0.25, rgba(base, 240), rgba(GREY), max(1, h * 0.02))
    c.polygon([(w * 0.2, h * 0.78), (w * 0.16, h), (w * 0.36, h * 0.78)], rgba(base, 240))


def k_shade(sp, c, alpha="150", corners="round"):
    """A dark veil or shadow; "square" for a veil stretched over the whole
    canvas, whose rounded corners would leave the canvas's corners unveiled."""
    w, h = sp.w, sp.h
    c.rounded(0, 0, w, h, 0 if corners == "square" else min(w, h) * 0.1, rgba(MIDNIGHT, int(alpha)))


def k_gradient(sp, c, tint="navy", alpha="230"):
    """A soft band fading to the sides."""
    w, h = sp.w, sp.h
    base = color(tint)
    band = Image.new("RGBA", (c.px(w), 1))
    for x in range(c.px(w)):
        t = abs(x / max(1, c.px(w) - 1) - 0.5) * 2
        band.putpixel((x, 0), rgba(base, int(int(alpha) * (1 - t ** 2))))
    c.img.paste(band.resize((c.px(w), c.px(h))), (0, 0))


def k_line(sp, c, tint="gold"):
    w, h = sp.w, sp.h
    c.rounded(0, 0, w, h, h / 2, rgba(color(tint), 200))


def k_skeleton(sp, c):
    """A picture still to come: a grey placeholder."""
    w, h = sp.w, sp.h
    s = min(w, h)
    c.rounded(0, 0, w, h, s * 0.12, rgba(SILVER, 200))
    c.polygon([(w * 0.2, h * 0.75), (w * 0.42, h * 0.42), (w * 0.58, h * 0.6), (w * 0.68, h * 0.5),
               (w * 0.82, h * 0.75)], rgba(WHITE, 200))
    c.circle(w * 0.7, h * 0.3, s * 0.08, rgba(WHITE, 200))


def k_spinner(sp, c, tint="gold"):
    """A loading wheel: dots fading round a circle."""
    w, h = sp.w, sp.h
    s = min(w, h)
    base = color(tint)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        c.circle(w / 2 + math.cos(a) * s * 0.36, h / 2 + math.sin(a) * s * 0.36, s * 0.07,
                 rgba(base, int(255 * (0.2 + 0.8 * i / 11))))


def k_logo(sp, c, tint="gold", sub=""):
    """A game's or the service's logo: its name on a coloured medallion."""
    w, h = sp.w, sp.h
    base = color(tint)
    c.gradient_rounded(0, 0, w, h, min(w, h) * 0.22, shade(base, 1.25), shade(base, 0.7), rgba(GOLD), min(w, h) * 0.04)
    c.fit_text(w * 0.1, h * 0.12, w * 0.9, h * (0.62 if sub else 0.88), sp.caption, WHITE, rgba(MIDNIGHT, 170))
    if sub:
        c.fit_text(w * 0.15, h * 0.62, w * 0.85, h * 0.88, sub.replace("_", " "), rgba(GOLD))


def k_game(sp, c, code="TPK", state="color"):
    """A game's picture in the lobby carousel, in colour or grey (not installed)."""
    w, h = sp.w, sp.h
    base = color(GAME_COLOR[code]) if state == "color" else GREY
    c.gradient_rounded(0, 0, w, h, w * 0.08, shade(base, 1.3), shade(base, 0.55), rgba(GOLD if state == "color" else
                                                                                        SILVER), w * 0.02)
    # The game's own pieces.
    cx, cy = w / 2, h * 0.42
    s = min(w, h) * 0.42
    if code in ("TPK", "BGT"):
        for i, rot in enumerate((-14, 0, 14)):
            x = cx + (i - 1) * s * 0.36
            c.rounded(x - s * 0.28, cy - s * 0.4, x + s * 0.28, cy + s * 0.4, s * 0.06, rgba(WHITE), rgba(SILVER), 1)
            c.text(x, cy, SUIT_GLYPHS[(i + 3) % 4], s * 0.36, RED if SUIT_RED[(i + 3) % 4] else INK)
    else:
        for i in range(3):
            x = cx + (i - 1) * s * 0.42
            c.rounded(x - s * 0.18, cy - s * 0.4, x + s * 0.18, cy + s * 0.4, s * 0.06, rgba(IVORY), rgba(GREY), 1)
            c.rounded(x - s * 0.14, cy - 1, x + s * 0.14, cy + 1, 0, rgba(GREY))
            for k in range(i + 1):
                c.circle(x, cy - s * 0.3 + k * s * 0.12, s * 0.04, rgba(INK))
            c.circle(x, cy + s * 0.2, s * 0.05, rgba(RED))
    if sp.caption:
        c.fit_text(w * 0.08, h * 0.74, w * 0.92, h * 0.94, sp.caption, WHITE, rgba(MIDNIGHT, 170), most=w * 0.085)


def k_dealer(sp, c, frame="0"):
    """The dealer's hand throwing a card, frame by frame."""
    w, h = sp.w, sp.h
    f = int(frame)
    t = f / 11.0
    c.circle(w / 2, h * 0.3, w * 0.22, rgba(shade(GOLD, 1.1)))
    c.circle(w / 2 - w * 0.07, h * 0.28, w * 0.025, rgba(INK))
    c.circle(w / 2 + w * 0.07, h * 0.28, w * 0.025, rgba(INK))
    c.arc(w / 2 - w * 0.08, h * 0.3, w / 2 + w * 0.08, h * 0.36, 20, 160, rgba(INK), w * 0.015)
    c.rounded(w * 0.22, h * 0.48, w * 0.78, h * 0.98, w * 0.14, rgba(RED))
    c.polygon([(w * 0.44, h * 0.48), (w / 2, h * 0.58), (w * 0.56, h * 0.48)], rgba(WHITE))
    ax, ay = w * 0.72, h * 0.6
    hx, hy = ax + math.cos(math.radians(-100 + 140 * t)) * w * 0.22, ay + math.sin(math.radians(-100 + 140 * t)) * w * 0.22
    c.line([(ax, ay), (hx, hy)], rgba(shade(GOLD, 1.1)), w * 0.07)
    cx, cy = hx + (w * 0.3) * t, hy - h * 0.05 + (h * 0.2) * t * t
    c.rounded(cx - w * 0.06, cy - w * 0.09, cx + w * 0.06, cy + w * 0.09, w * 0.02, rgba(NAVY2), rgba(WHITE), 1)


def k_burst(sp, c, frame="0", frames="6", tint="orange"):
    """A bomb's blast, frame by frame: a star of flame that opens and fades."""
    w, h = sp.w, sp.h
    t = (int(frame) + 1) / float(frames)
    cx, cy, r = w / 2, h / 2, min(w, h) / 2
    alpha = int(255 * (1 - 0.6 * t))
    for k, (tone, reach) in enumerate(((color(tint), 1.0), (GOLD, 0.7), (WHITE, 0.38))):
        spikes = 12
        outer, inner = r * reach * (0.45 + 0.55 * t), r * reach * (0.25 + 0.35 * t)
        pts = []
        for i in range(spikes * 2):
            a = math.pi * i / spikes + k * 0.2 + t * 0.6
            rad = outer if i % 2 == 0 else inner
            pts.append((cx + math.cos(a) * rad, cy + math.sin(a) * rad))
        c.polygon(pts, rgba(tone, alpha))


def k_glow(sp, c, tint="gold"):
    """The flash behind a five-card play: a soft oval of light with rays."""
    w, h = sp.w, sp.h
    base = color(tint)
    for i in range(6):
        f = 1 - i / 6.0
        c.ellipse(w / 2 - w * 0.5 * f, h / 2 - h * 0.5 * f, w / 2 + w * 0.5 * f, h / 2 + h * 0.5 * f,
                  rgba(shade(base, 0.9 + 0.3 * (1 - f)), int(40 + 30 * (1 - f))))


def k_sheet(sp, c, motif="rose", frame="0", frames="8", hit="0"):
    """One frame of a gift's or an emoticon's animation (see draw_motif)."""
    draw_motif(c, sp.w, sp.h, motif, int(frame), int(frames), int(hit))


KINDS = {
    "bg": k_bg, "table": k_table, "panel": k_panel, "button": k_button, "tab": k_tab, "icon": k_icon,
    "glyph": k_glyph, "label": k_label, "card": k_card, "card_back": k_card_back, "tile": k_tile,
    "tile_back": k_tile_back, "chip": k_chip, "avatar": k_avatar, "frame": k_frame, "mask": k_mask, "ring": k_ring,
    "knob": k_knob, "bar": k_bar, "handle": k_handle, "switch": k_switch, "radio": k_radio, "ping": k_ping,
    "badge": k_badge, "bubble": k_bubble, "shade": k_shade, "gradient": k_gradient, "line": k_line,
    "skeleton": k_skeleton, "spinner": k_spinner, "logo": k_logo, "game": k_game, "dealer": k_dealer,
    "sheet": k_sheet, "burst": k_burst, "glow": k_glow,
}


# --------------------------------------------------------------- gift and emoticon motifs

def ease(t):
    return 0.5 - 0.5 * math.cos(math.pi * t)


def draw_thing(c, motif, cx, cy, s, rot=0.0):
    """The object of a motif at (cx, cy), size s."""
    if motif == "rose":
        c.line([(cx, cy + s * 0.1), (cx - s * 0.05, cy + s * 0.48)], rgba(GREEN), s * 0.07)
        c.ellipse(cx - s * 0.24, cy + s * 0.2, cx - s * 0.02, cy + s * 0.32, rgba(GREEN))
        for i in range(5):
            a = math.radians(i * 72 + rot)
            c.circle(cx + math.cos(a) * s * 0.14, cy - s * 0.08 + math.sin(a) * s * 0.14, s * 0.16, rgba(RED))
        c.circle(cx, cy - s * 0.08, s * 0.12, rgba(shade(RED, 0.7)))
    elif motif == "heart":
        glyph(c, "heart", cx - s * 0.5, cy - s * 0.5, cx + s * 0.5, cy + s * 0.5, rgba(PINK))
    elif motif == "ring":
        c.circle(cx, cy + s * 0.12, s * 0.3, None, rgba(GOLD), s * 0.08)
        c.polygon([(cx - s * 0.14, cy - s * 0.2), (cx, cy - s * 0.38), (cx + s * 0.14, cy - s * 0.2),
                   (cx, cy - s * 0.1)], rgba(SKY))
    elif motif == "trophy":
        glyph(c, "trophy", cx - s * 0.5, cy - s * 0.5, cx + s * 0.5, cy + s * 0.5, rgba(GOLD))
    elif motif == "cake":
        c.rounded(cx - s * 0.38, cy - s * 0.04, cx + s * 0.38, cy + s * 0.36, s * 0.06, rgba(PINK))
        c.rounded(cx - s * 0.38, cy - s * 0.08, cx + s * 0.38, cy + s * 0.06, s * 0.06, rgba(WHITE))
        c.rounded(cx - s * 0.03, cy - s * 0.34, cx + s * 0.03, cy - s * 0.08, 0, rgba(SKY))
        c.ellipse(cx - s * 0.05, cy - s * 0.46, cx + s * 0.05, cy - s * 0.32, rgba(ORANGE))
    elif motif == "burger":
        c.pieslice(cx - s * 0.4, cy - s * 0.36, cx + s * 0.4, cy + s * 0.12, 180, 360, rgba(ORANGE))
        c.rounded(cx - s * 0.42, cy - s * 0.08, cx + s * 0.42, cy + s * 0.02, s * 0.04, rgba(GREEN))
        c.rounded(cx - s * 0.4, cy + s * 0.02, cx + s * 0.4, cy + s * 0.14, s * 0.04, rgba(BROWN))
        c.rounded(cx - s * 0.4, cy + s * 0.14, cx + s * 0.4, cy + s * 0.28, s * 0.06, rgba(ORANGE))
    elif motif == "coffee":
        c.rounded(cx - s * 0.28, cy - s * 0.16, cx + s * 0.2, cy + s * 0.34, s * 0.06, rgba(WHITE))
        c.circle(cx + s * 0.26, cy + s * 0.06, s * 0.11, None, rgba(WHITE), s * 0.05)
        c.rounded(cx - s * 0.24, cy - s * 0.14, cx + s * 0.16, cy - s * 0.06, s * 0.03, rgba(BROWN))
        for k in (-1, 1):
            c.arc(cx + k * s * 0.08 - s * 0.06, cy - s * 0.44, cx + k * s * 0.08 + s * 0.06, cy - s * 0.2,
                  90 + rot % 60, 270 + rot % 60, rgba(SILVER), s * 0.03)
    elif motif == "icecream":
        c.polygon([(cx - s * 0.2, cy - s * 0.02), (cx + s * 0.2, cy - s * 0.02), (cx, cy + s * 0.46)], rgba(ORANGE))
        c.circle(cx - s * 0.1, cy - s * 0.12, s * 0.16, rgba(PINK))
        c.circle(cx + s * 0.1, cy - s * 0.14, s * 0.16, rgba(WHITE))
        c.circle(cx, cy - s * 0.3, s * 0.15, rgba(shade(BROWN, 1.3)))
    elif motif in ("cat", "dog", "bird", "fish"):
        fur = {"cat": ORANGE, "dog": BROWN, "bird": SKY, "fish": TEAL}[motif]
        if motif == "fish":
            c.ellipse(cx - s * 0.36, cy - s * 0.2, cx + s * 0.24, cy + s * 0.2, rgba(fur))
            c.polygon([(cx + s * 0.2, cy), (cx + s * 0.44, cy - s * 0.2), (cx + s * 0.44, cy + s * 0.2)], rgba(fur))
            c.circle(cx - s * 0.2, cy - s * 0.04, s * 0.04, rgba(INK))
            return
        c.circle(cx, cy, s * 0.34, rgba(fur))
        if motif == "cat":
            for k in (-1, 1):
                c.polygon([(cx + k * s * 0.3, cy - s * 0.14), (cx + k * s * 0.3, cy - s * 0.46),
                           (cx + k * s * 0.06, cy - s * 0.3)], rgba(fur))
        elif motif == "dog":
            for k in (-1, 1):
                c.ellipse(cx + k * s * 0.28 - s * 0.12, cy - s * 0.32, cx + k * s * 0.28 + s * 0.12, cy + s * 0.1,
                          rgba(shade(fur, 0.7)))
        else:
            c.polygon([(cx - s * 0.06, cy + s * 0.02), (cx + s * 0.06, cy + s * 0.02), (cx, cy + s * 0.14)],
                      rgba(ORANGE))
        for k in (-1, 1):
            c.circle(cx + k * s * 0.12, cy - s * 0.06, s * 0.05, rgba(INK))
        if motif != "bird":
            c.circle(cx, cy + s * 0.08, s * 0.05, rgba(INK))
    elif motif in ("tomato", "egg", "bomb", "water", "pie", "shoe", "kiss"):
        body = {"tomato": RED, "egg": IVORY, "bomb": INK, "water": SKY, "pie": ORANGE, "shoe": BROWN,
                "kiss": PINK}[motif]
        if motif == "water":
            c.polygon([(cx, cy - s * 0.4), (cx + s * 0.26, cy + s * 0.04), (cx - s * 0.26, cy + s * 0.04)], rgba(body))
            c.circle(cx, cy + s * 0.1, s * 0.27, rgba(body))
        elif motif == "egg":
            c.ellipse(cx - s * 0.24, cy - s * 0.34, cx + s * 0.24, cy + s * 0.3, rgba(body), rgba(SILVER), s * 0.03)
        elif motif == "pie":
            c.pieslice(cx - s * 0.38, cy - s * 0.3, cx + s * 0.38, cy + s * 0.3, 0, 360, rgba(body))
            c.circle(cx, cy, s * 0.26, rgba(IVORY))
        elif motif == "shoe":
            c.rounded(cx - s * 0.36, cy - s * 0.04, cx + s * 0.38, cy + s * 0.2, s * 0.08, rgba(body))
            c.rounded(cx - s * 0.36, cy - s * 0.3, cx - s * 0.04, cy + s * 0.1, s * 0.06, rgba(body))
        elif motif == "kiss":
            glyph(c, "heart", cx - s * 0.4, cy - s * 0.4, cx + s * 0.4, cy + s * 0.4, rgba(body))
        else:
            c.circle(cx, cy, s * 0.32, rgba(body))
            if motif == "tomato":
                c.polygon(star_points(cx, cy - s * 0.3, s * 0.14, s * 0.05, 5, rot), rgba(GREEN))
            else:
                c.line([(cx + s * 0.18, cy - s * 0.24), (cx + s * 0.3, cy - s * 0.4)], rgba(BROWN), s * 0.05)
                c.circle(cx + s * 0.32, cy - s * 0.43, s * 0.06, rgba(ORANGE if (int(rot) // 40) % 2 else GOLD))
    else:
        raise ValueError("unknown motif " + motif)


SPLAT = {"tomato": RED, "egg": GOLD, "bomb": ORANGE, "water": SKY, "pie": IVORY, "shoe": BROWN, "kiss": PINK}
FACES = {
    "smile": (GOLD, "smile"), "laugh": (GOLD, "laugh"), "cry": (SKY, "cry"), "angry": (RED, "angry"),
    "love": (PINK, "love"), "cool": (GOLD, "cool"), "wow": (GOLD, "wow"), "sleep": (SILVER, "sleep"),
}


def draw_face(c, cx, cy, s, mood, t):
    base, kind = FACES[mood]
    c.circle(cx, cy + s * 0.03, s * 0.45, rgba(shade(base, 0.6)))
    c.circle(cx, cy, s * 0.45, rgba(base))
    eye_y = cy - s * 0.1
    blink = kind == "sleep" or (kind == "smile" and 0.45 < t < 0.55)
    for k in (-1, 1):
        ex = cx + k * s * 0.16
        if kind == "love":
            glyph(c, "heart", ex - s * 0.12, eye_y - s * 0.12, ex + s * 0.12, eye_y + s * 0.12, rgba(RED))
        elif kind == "cool":
            c.rounded(ex - s * 0.13, eye_y - s * 0.07, ex + s * 0.13, eye_y + s * 0.07, s * 0.04, rgba(INK))
        elif blink or kind == "laugh":
            c.arc(ex - s * 0.08, eye_y - s * 0.06, ex + s * 0.08, eye_y + s * 0.08, 200, 340, rgba(INK), s * 0.04)
        elif kind == "angry":
            c.circle(ex, eye_y + s * 0.02, s * 0.05, rgba(INK))
            c.line([(ex - k * s * 0.12, eye_y - s * 0.14), (ex + k * s * 0.04, eye_y - s * 0.06)], rgba(INK), s * 0.04)
        else:
            c.circle(ex, eye_y, s * (0.07 if kind == "wow" else 0.05), rgba(INK))
    mouth_y = cy + s * 0.16
    if kind in ("smile", "love", "cool"):
        c.arc(cx - s * 0.2, mouth_y - s * 0.16, cx + s * 0.2, mouth_y + s * 0.08, 20, 160, rgba(INK), s * 0.045)
    elif kind == "laugh":
        open_ = 0.6 + 0.4 * abs(math.sin(t * math.pi * 4))
        c.pieslice(cx - s * 0.2, mouth_y - s * 0.14, cx + s * 0.2, mouth_y + s * 0.14 * open_ + s * 0.06, 0, 180,
                   rgba(INK))
    elif kind == "cry":
        c.arc(cx - s * 0.16, mouth_y, cx + s * 0.16, mouth_y + s * 0.2, 200, 340, rgba(INK), s * 0.045)
        drop = (t * 2) % 1
        c.circle(cx - s * 0.16, eye_y + s * 0.1 + drop * s * 0.3, s * 0.05, rgba(BLUE))
        c.circle(cx + s * 0.16, eye_y + s * 0.1 + ((drop + 0.5) % 1) * s * 0.3, s * 0.05, rgba(BLUE))
    elif kind == "angry":
        c.arc(cx - s * 0.16, mouth_y, cx + s * 0.16, mouth_y + s * 0.18, 200, 340, rgba(INK), s * 0.045)
        puff = abs(math.sin(t * math.pi * 2))
        c.circle(cx + s * 0.38, cy - s * 0.38, s * (0.06 + 0.06 * puff), rgba(SILVER, 200))
    elif kind == "wow":
        r = s * (0.07 + 0.04 * abs(math.sin(t * math.pi * 2)))
        c.circle(cx, mouth_y + s * 0.04, r, rgba(INK))
    elif kind == "sleep":
        c.rounded(cx - s * 0.1, mouth_y, cx + s * 0.1, mouth_y + s * 0.04, s * 0.02, rgba(INK))
        for i in range(3):
            k = (t + i / 3) % 1
            c.text(cx + s * (0.3 + k * 0.15), cy - s * (0.2 + k * 0.3), "z", s * (0.12 + 0.06 * i), rgba(NAVY2))
    if kind == "love":
        k = (t * 2) % 1
        glyph(c, "heart", cx + s * 0.28, cy - s * 0.5 - k * s * 0.1, cx + s * 0.48, cy - s * 0.3 - k * s * 0.1,
              rgba(PINK, int(255 * (1 - k))))


def draw_motif(c, w, h, motif, frame, frames, hit):
    s = min(w, h)
    cx, cy = w / 2, h / 2
    t = frame / max(1, frames)
    if motif.startswith("face_"):
        bob = math.sin(t * 2 * math.pi) * s * 0.03
        draw_face(c, cx, cy + bob, s * 0.9, motif[5:], t)
        return
    if hit > 0:
        fly = frames - hit
        if frame < fly:
            # In flight: the thing turning.
            rot = 360.0 * frame / fly
            c.ellipse(cx - s * 0.2, cy + s * 0.36, cx + s * 0.2, cy + s * 0.42, rgba(MIDNIGHT, 50))
            draw_thing(c, motif, cx, cy, s * 0.7, rot)
            return
        # The hit: a splat that spreads and fades.
        k = (frame - fly + 1) / hit
        splat = SPLAT.get(motif, RED)
        r = Rand(motif)
        alpha = int(255 * (1 - 0.7 * ease(k)))
        for i in range(9):
            a = math.radians(i * 40 + r.uniform(-12, 12))
            d = s * (0.12 + 0.3 * ease(k)) * r.uniform(0.7, 1.1)
            c.circle(cx + math.cos(a) * d, cy + math.sin(a) * d, s * (0.08 + 0.05 * (1 - k)), rgba(splat, alpha))
        c.circle(cx, cy, s * (0.2 + 0.1 * ease(k)), rgba(splat, alpha))
        if k < 0.5:
            draw_thing(c, motif, cx, cy, s * 0.5 * (1 - k), 0)
        return
    # A plain gift: a gentle bounce with a sparkle going round.
    bounce = abs(math.sin(t * math.pi)) * s * 0.08
    scale = 1 + 0.06 * math.sin(t * 2 * math.pi)
    c.ellipse(cx - s * 0.26, cy + s * 0.36, cx + s * 0.26, cy + s * 0.44, rgba(MIDNIGHT, 50))
    draw_thing(c, motif, cx, cy - bounce, s * 0.76 * scale, t * 360)
    a = t * 2 * math.pi
    sx, sy = cx + math.cos(a) * s * 0.38, cy - s * 0.1 + math.sin(a) * s * 0.3
    c.polygon(star_points(sx, sy, s * 0.07, s * 0.025, 4, 45), rgba(WHITE, 230))


# --------------------------------------------------------------- tables

class Sprite:
    def __init__(self, name, bundle, kind, w, h, caption, args, where):
        self.name, self.bundle, self.kind = name, bundle, kind
        self.w, self.h, self.caption, self.args, self.where = w, h, caption, args, where


ALTERNATION = re.compile(r"\{([^{}|]*)\|([^{}|]*)\}")
RANGE = re.compile(r"\{(\d+)\.\.(\d+)\}")


def read_tsv(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            rows.append((number, line.split("\t")))
    return rows


def expand(name, args, caption_id, caption_en):
    """One table row as its sprites: {GAME} for each game code, {a|b} for the two languages
    (Indonesian first), {m..n} for a range of numbers ($n in the arguments)."""
    out = []
    games = GAMES if "{GAME}" in name or "{game}" in name else [None]
    for game in games:
        n1 = name if game is None else name.replace("{GAME}", game).replace("{game}", game.lower())
        a1 = [a.replace("$GAME", game or "").replace("$gamecolor", GAME_COLOR.get(game, "navy")) for a in args]
        alt = ALTERNATION.search(n1)
        langs = [(None, caption_id)]
        if alt:
            langs = [(alt.group(1), caption_id), (alt.group(2), caption_en if caption_en != "-" else caption_id)]
        for form, caption in langs:
            n2 = n1 if form is None else n1[:alt.start()] + form + n1[alt.end():]
            cap = caption.replace("$GAME", game or "") if caption and caption != "-" else ""
            rng = RANGE.search(n2)
            if rng:
                for k in range(int(rng.group(1)), int(rng.group(2)) + 1):
                    out.append((n2[:rng.start()] + str(k) + n2[rng.end():], game,
                                [a.replace("$n", str(k)) for a in a1], cap.replace("$n", str(k))))
            else:
                out.append((n2, game, a1, cap))
    return out


def load_pictures(path):
    sprites = []
    for number, cols in read_tsv(path):
        where = "%s:%d" % (os.path.basename(path), number)
        if len(cols) < 4:
            raise ValueError(where + ": needs at least name, bundles, kind and size")
        cols += ["-"] * (7 - len(cols))
        name, bundles, kind, size, cap_id, cap_en, args = cols[:7]
        if kind not in KINDS:
            raise ValueError(where + ": unknown kind " + kind)
        m = re.fullmatch(r"(\d+)x(\d+)", size)
        if not m:
            raise ValueError(where + ": size is WIDTHxHEIGHT, not " + size)
        w, h = int(m.group(1)), int(m.group(2))
        arglist = [] if args in ("-", "") else args.split()
        for sprite_name, game, a, cap in expand(name, arglist, cap_id, cap_en):
            for b in bundles.split(","):
                if b == "games":
                    targets = [GAME_BUNDLE[game]] if game else list(GAME_BUNDLE.values())
                else:
                    targets = [b]
                for t in targets:
                    if t not in BUNDLES:
                        raise ValueError(where + ": unknown bundle " + t)
                    sprites.append(Sprite(sprite_name, t, kind, w, h, cap, a, where))
    return sprites


def load_gifts(path):
    """gifts.tsv: the gift and emoticon items; each gives its frames and its catalogue entry."""
    items, sprites = [], []
    for number, cols in read_tsv(path):
        where = "%s:%d" % (os.path.basename(path), number)
        if len(cols) != 7:
            raise ValueError(where + ": needs type, id, category, price, frames, hit frames and motif")
        kind, ident, category, price, frames, hit, motif = cols
        ident, category, price, frames, hit = int(ident), int(category), int(price), int(frames), int(hit)
        if kind not in ("gift", "emoticon") or not 0 < ident < 32768 or frames < 1 or not 0 <= hit < frames:
            raise ValueError(where + ": a gift or emoticon, an id from 1 to 32767, frames above the hit frames")
        items.append({"type": kind, "id": ident, "category": category, "price": price, "frames": frames})
        size = 160
        for f in range(frames):
            for bundle in GAME_BUNDLE.values():
                sprites.append(Sprite("%s_%d_%d" % (kind, ident, f), bundle, "sheet", size, size, "",
                                      [motif, str(f), str(frames), str(hit)], where))
    return items, sprites


# --------------------------------------------------------------- output

def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False, compress_level=6)
    return buf.getvalue()


_drawn = {}


def draw_key(sp):
    """Sprites with the same key look the same."""
    return (sp.kind, sp.w, sp.h, tuple(sp.args), sp.caption) if sp.kind != "bg" else (sp.name, sp.w, sp.h)


def draw_one(sp):
    c = Canvas(sp.w, sp.h)
    try:
        KINDS[sp.kind](sp, c, *sp.args)
    except (TypeError, ValueError, KeyError, IndexError) as e:
        raise ValueError("%s: %s (%s %s): %s" % (sp.where, sp.name, sp.kind, " ".join(sp.args), e))
    return c.done()


def draw(sp):
    """The sprite's picture (drawn once for sprites that look the same)."""
    key = draw_key(sp)
    if key not in _drawn:
        _drawn[key] = draw_one(sp)
    return _drawn[key]


def draw_all(sprites, pool):
    """Draws every different picture once, side by side."""
    todo = {}
    for sp in sprites:
        key = draw_key(sp)
        if key not in _drawn:
            todo.setdefault(key, sp)
    for key, img in zip(todo, pool.map(draw_one, todo.values(), chunksize=4)):
        _drawn[key] = img


def pack(pictures):
    """Shelf packing of (name, image) into sheets; returns [(sheet image, {name: rect})]."""
    order = sorted(pictures, key=lambda p: (-p[1].height, -p[1].width, p[0]))
    sheets = []
    for name, img in order:
        w, h = img.width, img.height
        placed = False
        for sheet in sheets:
            for shelf in sheet["shelves"]:
                if h <= shelf["h"] and shelf["x"] + w <= SHEET_SIDE:
                    shelf["items"].append((name, img, shelf["x"], shelf["y"]))
                    shelf["x"] += w + PAD
                    placed = True
                    break
            if placed:
                break
            if sheet["y"] + h <= SHEET_SIDE:
                shelf = {"y": sheet["y"], "h": h, "x": w + PAD, "items": [(name, img, 0, sheet["y"])]}
                sheet["shelves"].append(shelf)
                sheet["y"] += h + PAD
                placed = True
                break
        if not placed:
            sheets.append({"y": h + PAD, "shelves": [{"y": 0, "h": h, "x": w + PAD, "items": [(name, img, 0, 0)]}]})
    out = []
    for sheet in sheets:
        width = max(s["x"] - PAD for s in sheet["shelves"])
        height = sheet["y"] - PAD
        page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
        rects = {}
        for shelf in sheet["shelves"]:
            for name, img, x, y in shelf["items"]:
                page.paste(img, (x, y))
                rects[name] = [x, y, img.width, img.height]
        out.append((page, rects))
    return out


def lay_out_bundle(sprites):
    """A picture bundle: sheets of the small pictures, files of the large ones, index.json. Returns its
    files (relative, index.json last), each with its picture or, for index.json, its bytes."""
    index, files, small = {}, [], []
    for sp in sorted(sprites, key=lambda s: s.name):
        img = draw(sp)
        if sp.w * sp.h > OWN_FILE_AREA:
            fname = re.sub(r"[^A-Za-z0-9_.-]", "_", sp.name) + ".png"
            index[sp.name] = fname
            files.append((fname, img))
        else:
            small.append((sp.name, img))
    for i, (page, rects) in enumerate(pack(small)):
        fname = "sheet-%d.png" % i
        files.append((fname, page))
        for name, rect in rects.items():
            index[name] = {"file": fname, "rect": rect}
    text = json.dumps(dict(sorted(index.items())), indent=1, sort_keys=True).encode() + b"\n"
    files.append(("index.json", text))
    return files


def build(opts, pool):
    """Every file the options ask for, as {path relative to its tree: bytes} for each of the "content"
    and "app" trees."""
    sprites = load_pictures(os.path.join(HERE, "pictures.tsv"))
    items, frames = load_gifts(os.path.join(HERE, "gifts.tsv"))
    bundles = by_bundle(sprites + frames)
    wanted = [b for b, key in BUNDLES.items() if (key is None and opts.app) or (key is not None and opts.content)]
    draw_all([sp for b in wanted for sp in bundles[b].values()], pool)
    laid = {b: [(("app" if BUNDLES[b] is None else BUNDLES[b].lower()) + "/" + f, v)
                for f, v in lay_out_bundle(bundles[b].values())] for b in wanted}
    pictures = [v for b in wanted for _, v in laid[b] if not isinstance(v, bytes)]
    encoded = iter(pool.map(png_bytes, pictures, chunksize=1))
    data = {b: [(f, v if isinstance(v, bytes) else next(encoded)) for f, v in laid[b]] for b in wanted}

    trees = {}
    if opts.content:
        content, catalog = {}, {}
        for b, key in BUNDLES.items():
            if key is None:
                continue
            content.update(data[b])
            entries = [{"path": f, "size": len(v)} for f, v in data[b]]
            catalog[key] = {"size": sum(e["size"] for e in entries), "files": entries}
        content["catalog.json"] = json.dumps({"keys": catalog}, indent=2, sort_keys=True).encode() + b"\n"
        content["gifts.json"] = json.dumps({"emoticons": [i for i in items if i["type"] == "emoticon"],
                                            "gifts": [i for i in items if i["type"] == "gift"]},
                                           indent=2, sort_keys=True).encode() + b"\n"
        trees["content"] = content
    if opts.app:
        trees["app"] = {f[len("app/"):]: v for f, v in data["app"]}
    return trees


def write_tree(files, target, keep=()):
    """Writes the files beside `target`, then puts them in its place."""
    parent = os.path.dirname(os.path.abspath(target))
    os.makedirs(parent, exist_ok=True)
    work = tempfile.mkdtemp(prefix=".pictures-", dir=parent)
    try:
        for rel, data in sorted(files.items()):
            path = os.path.join(work, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        replace_dir(work, target, keep=keep)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check_tree(files, target, keep=()):
    """The differences between the files and the tree at `target`, compared by their hashes."""
    digest = lambda data: hashlib.sha256(data).hexdigest()
    present = {}
    for folder, _, names in os.walk(target):
        for n in names:
            rel = os.path.relpath(os.path.join(folder, n), target)
            if rel not in keep:
                with open(os.path.join(folder, n), "rb") as f:
                    present[rel] = digest(f.read())
    problems = []
    for rel in sorted(set(files) | set(present)):
        if rel not in present:
            problems.append("%s: missing" % os.path.join(target, rel))
        elif rel not in files:
            problems.append("%s: not drawn by the generator" % os.path.join(target, rel))
        elif digest(files[rel]) != present[rel]:
            problems.append("%s: other bytes" % os.path.join(target, rel))
    return problems


def by_bundle(sprites):
    out = {b: {} for b in BUNDLES}
    for sp in sprites:
        seen = out[sp.bundle].get(sp.name)
        if seen and (seen.kind, seen.w, seen.h, seen.args, seen.caption) != (sp.kind, sp.w, sp.h, sp.args,
                                                                              sp.caption):
            raise ValueError("%s: %s is in bundle %s already (%s) with another picture" % (sp.where, sp.name,
                                                                                           sp.bundle, seen.where))
        out[sp.bundle][sp.name] = sp
    return out


def replace_dir(built, target, keep=()):
    """Puts `built`'s entries in `target`, removing what else was there (but `keep`)."""
    os.makedirs(target, exist_ok=True)
    for entry in sorted(os.listdir(target)):
        if entry in keep:
            continue
        path = os.path.join(target, entry)
        if os.path.isdir(path) and not os.path.islink(path):
            shutil.rmtree(path)
        else:
            os.remove(path)
    for entry in sorted(os.listdir(built)):
        os.replace(os.path.join(built, entry), os.path.join(target, entry))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--content", help="the content packages' folder (the stand-in web server's content/)")
    parser.add_argument("--app", help="the client's own picture bundle folder")
    parser.add_argument("--check", action="store_true",
                        help="write nothing: draw everything again and compare it with the folders, by hash")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1, help="processes drawing side by side")
    parser.add_argument("--captions", help="writes the words each picture carries here: NAME<tab>WORDS a line")
    opts = parser.parse_args()

    if opts.captions:
        # The screen check reads which pictures carry words of their own.
        with open(opts.captions, "w", encoding="utf-8") as f:
            sprites = load_pictures(os.path.join(HERE, "pictures.tsv"))
            for name, caption in sorted({(sp.name, sp.caption) for sp in sprites if sp.caption}):
                f.write("%s\t%s\n" % (name, caption))
        if not (opts.content or opts.app):
            return 0

    with multiprocessing.Pool(max(1, opts.jobs)) as pool:
        trees = build(opts, pool)
    targets = {"content": (opts.content, (".gitignore",)), "app": (opts.app, ())}
    if opts.check:
        problems = [p for name, files in trees.items() for p in check_tree(files, *targets[name])]
        for p in problems:
            print("generate: " + p, file=sys.stderr)
        if problems:
            return 1
        print("generate: every picture has the same bytes again")
        return 0
    for name, files in trees.items():
        write_tree(files, *targets[name])
    return 0


if __name__ == "__main__":
    sys.exit(main())
