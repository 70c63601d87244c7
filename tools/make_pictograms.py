#!/usr/bin/env python3
"""Draws the nine hazard pictograms GHS01 to GHS09 (red diamond border, black symbol, white ground) as SVG
and renders them into data/Base/Pictogrammes as square JPEG images of 1000 x 1000 pixels.

Needs rsvg-convert (Debian librsvg2-bin) and ImageMagick's /usr/bin/convert.
Run from anywhere: python3 tools/make_pictograms.py [--svg-dir DIR]
"""

import argparse
import math
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "Base", "Pictogrammes")
SIZE = 1000
RED = "#e4051f"
BLACK = "#000000"
WHITE = "#ffffff"


def frame(symbol):
    """The diamond with its corners on the square's edges, the symbol drawn in a 100 x 100 box centred in it."""
    c = SIZE / 2
    outer = "M%g 8 L%g %g L%g %g L8 %g Z" % (c, SIZE - 8, c, c, SIZE - 8, c)
    inset = 84
    inner = "M%g %g L%g %g L%g %g L%g %g Z" % (c, inset, SIZE - inset, c, c, SIZE - inset, inset, c)
    scale = 5.8
    offset = c - 50 * scale
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            '<rect width="%d" height="%d" fill="%s"/>'
            '<path d="%s" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="miter"/>'
            '<path d="%s" fill="%s"/>'
            '<g transform="translate(%g %g) scale(%g)" fill="%s">%s</g></svg>'
            % (SIZE, SIZE, SIZE, SIZE, SIZE, SIZE, WHITE, outer, RED, RED, inner, WHITE,
               offset, offset, scale, BLACK, symbol))


def polygon(points):
    return '<path d="M%s Z"/>' % " L".join("%.2f %.2f" % p for p in points)


def star(cx, cy, r_out, r_in, spikes, rotation=0.0):
    points = []
    for i in range(spikes * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rotation + math.pi * i / spikes
        points.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return points


FLAME = ("M50 4 C56 18 70 24 70 42 C74 36 74 30 72 26 C82 36 86 48 84 60 C82 74 70 82 56 84 "
         "C64 76 64 66 58 58 C56 66 52 70 46 72 C50 62 46 52 40 46 C40 56 34 62 30 66 C28 58 30 52 30 46 "
         "C22 54 18 62 20 70 C22 78 28 82 34 84 C20 82 14 72 14 60 C14 44 26 36 34 26 C40 18 46 12 50 4 Z")


def ghs01():
    """Exploding bomb: a bomb with its burst and flying fragments."""
    body = '<circle cx="50" cy="70" r="20"/>'
    body += polygon([(44, 49), (56, 49), (55, 44), (45, 44)])
    body += polygon(star(50, 38, 30, 14, 9, 0.1))
    body += '<circle cx="50" cy="38" r="9" fill="%s"/>' % WHITE
    for angle, distance in ((-70, 42), (-35, 44), (0, 46), (35, 44), (70, 42), (-110, 36), (110, 36)):
        a = math.radians(angle)
        x, y = 50 + distance * math.sin(a), 40 - distance * math.cos(a)
        w = 3.2
        dx, dy = math.cos(a) * w, math.sin(a) * w
        ux, uy = math.sin(a) * 6, -math.cos(a) * 6
        body += polygon([(x - dx, y - dy), (x + dx, y + dy), (x + ux * 0.3 + dx * 0.4, y + uy * 0.3 + dy * 0.4),
                         (x + ux, y + uy), (x + ux * 0.3 - dx * 0.4, y + uy * 0.3 - dy * 0.4)])
    return body


def ghs02():
    """Flame over a line."""
    return '<path d="%s"/><rect x="14" y="88" width="72" height="7"/>' % FLAME


def ghs03():
    """Flame over a circle."""
    flame = '<g transform="translate(20 0) scale(0.6)"><path d="%s"/></g>' % FLAME
    ring = '<circle cx="50" cy="68" r="17" fill="none" stroke="%s" stroke-width="7"/>' % BLACK
    return flame + ring + '<rect x="14" y="90" width="72" height="6"/>'


def ghs04():
    """Gas cylinder lying across, valve to the upper right."""
    cylinder = ('<g transform="rotate(-28 50 55)">'
                '<rect x="4" y="40" width="70" height="32" rx="16"/>'
                '<rect x="72" y="49" width="9" height="14"/>'
                '<rect x="80" y="45" width="8" height="22" rx="2"/>'
                '<rect x="86" y="52" width="10" height="8"/>'
                '<rect x="16" y="46" width="44" height="4" rx="2" fill="%s"/>'
                '</g>' % WHITE)
    return cylinder


def ghs05():
    """Corrosion: two tubes pouring onto a surface and onto a hand, both eaten away."""
    tube_left = '<g transform="rotate(25 30 20)"><rect x="22" y="-2" width="16" height="40" rx="7"/></g>'
    tube_right = '<g transform="rotate(-25 70 20)"><rect x="62" y="-2" width="16" height="40" rx="7"/></g>'
    drops = ''.join('<ellipse cx="%g" cy="%g" rx="3" ry="4.2"/>' % p
                    for p in ((22, 45), (22, 55), (78, 45), (78, 55)))
    surface = polygon([(4, 63), (16, 63), (19, 58), (26, 58), (29, 63), (44, 63), (44, 77), (4, 77)])
    hand = ('<path d="M56 65 L62 58 L68 58 L71 63 L77 61 L82 65 L94 65 L96 71 L94 77 L56 77 Z"/>'
            '<rect x="60" y="70" width="32" height="3" fill="%s"/>' % WHITE)
    ground = '<rect x="8" y="84" width="84" height="10"/>'
    bite = polygon([(24, 84), (30, 79), (36, 84)]).replace('<path ', '<path fill="%s" ' % WHITE)
    return tube_left + tube_right + drops + surface + hand + ground + bite


def ghs06():
    """Skull and crossbones."""
    bones = ''
    for angle in (32, -32):
        bones += ('<g transform="rotate(%g 50 70)"><rect x="12" y="66" width="76" height="8" rx="4"/>'
                  '<circle cx="12" cy="64" r="5"/><circle cx="12" cy="76" r="5"/>'
                  '<circle cx="88" cy="64" r="5"/><circle cx="88" cy="76" r="5"/></g>' % angle)
    skull = ('<path d="M50 10 C68 10 80 22 80 38 C80 48 74 54 70 56 L70 64 L30 64 L30 56 '
             'C26 54 20 48 20 38 C20 22 32 10 50 10 Z"/>')
    eyes = ('<ellipse cx="38" cy="38" rx="8" ry="9" fill="%s"/><ellipse cx="62" cy="38" rx="8" ry="9" fill="%s"/>'
            % (WHITE, WHITE))
    nose = polygon([(50, 46), (45, 55), (55, 55)]).replace('<path ', '<path fill="%s" ' % WHITE)
    teeth = ''.join('<rect x="%g" y="58" width="2" height="6" fill="%s"/>' % (x, WHITE) for x in (38, 45, 52, 59))
    return bones + skull + eyes + nose + teeth


def ghs07():
    """Exclamation mark."""
    return ('<path d="M40 4 L60 4 L55 66 L45 66 Z"/>'
            '<circle cx="50" cy="83" r="10"/>')


def ghs08():
    """Health hazard: a bust with a star burst on its chest."""
    head = '<circle cx="50" cy="20" r="13"/>'
    body = ('<path d="M50 36 C66 36 80 42 82 56 L85 90 L15 90 L18 56 C20 42 34 36 50 36 Z"/>')
    burst = polygon(star(50, 66, 20, 8, 8)).replace('<path ', '<path fill="%s" ' % WHITE)
    return head + body + burst


def ghs09():
    """Environment: a dead tree and a dead fish on the bank."""
    tree = ('<path d="M17 86 L22 42 L8 24 L13 21 L23 33 L23 12 L30 12 L30 32 L41 18 L46 22 L32 42 L31 86 Z"/>')
    ground = '<path d="M6 86 L58 86 L54 92 L6 92 Z"/>'
    fish = ('<g transform="rotate(180 70 74)">'
            '<path d="M44 74 C54 60 74 60 84 69 L97 61 L94 74 L97 87 L84 79 C74 88 54 88 44 74 Z"/>'
            '<circle cx="53" cy="72" r="3" fill="%s"/></g>' % WHITE)
    water = ''.join('<rect x="%g" y="%g" width="26" height="2.5" rx="1.2"/>' % (x, y)
                    for x, y in ((58, 90), (66, 95)))
    return tree + ground + fish + water


SYMBOLS = [ghs01, ghs02, ghs03, ghs04, ghs05, ghs06, ghs07, ghs08, ghs09]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--svg-dir", help="also keep the SVG sources there")
    args = parser.parse_args()
    os.makedirs(OUT, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for number, draw in enumerate(SYMBOLS, start=1):
            name = "GHS%02d" % number
            source = frame(draw())
            svg_path = os.path.join(args.svg_dir or work, name + ".svg")
            if args.svg_dir:
                os.makedirs(args.svg_dir, exist_ok=True)
            with open(svg_path, "w", encoding="utf-8") as out:
                out.write(source)
            png = os.path.join(work, name + ".png")
            subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", png, svg_path], check=True)
            subprocess.run(["/usr/bin/convert", png, "-background", "white", "-alpha", "remove",
                            "-quality", "90", "-sampling-factor", "4:4:4", "-strip",
                            os.path.join(OUT, name + ".jpg")], check=True)


if __name__ == "__main__":
    main()
