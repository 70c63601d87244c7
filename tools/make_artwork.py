#!/usr/bin/env python3
"""Draws the program's images as SVG and renders them into data/Images.

Needs rsvg-convert (Debian librsvg2-bin), ImageMagick's /usr/bin/convert for the icon file and
the DejaVu Sans font. Run from anywhere: python3 tools/make_artwork.py [--svg-dir DIR]
"""

import argparse
import math
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "data", "Images")

# Palette: two navies for the upper bars, light greys for the command and status bars.
TOP = "#17324f"
TABS = "#1f4468"
LIGHT = "#f3f6fa"
LIGHT2 = "#e2e9f1"
BORDER = "#bccad8"
INK = "#2f4356"
TEAL = "#1b8fb0"
TEAL_DARK = "#136b86"
ORANGE = "#f0932b"
RED = "#d64541"
GREEN = "#3a9d4b"
PURPLE = "#7657a8"
BLUE = "#2f7fd0"
AMBER = "#e0a21b"
PALE = "#d5e1ee"
DISABLED = "#a7b2bd"
FONT = "DejaVu Sans"
FONT_FILES = {"normal": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
              "bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}

TOP_H = 30
TAB_H = 34
CMD_H = 44
STATUS_H = 24
TILE_W = 64


def svg(width, height, body, defs=""):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
            "<defs>%s</defs>%s</svg>" % (width, height, width, height, defs, body))


def group(content, dx=0.0, dy=0.0, scale=1.0, opacity=1.0):
    return '<g transform="translate(%g %g) scale(%g)" opacity="%g">%s</g>' % (dx, dy, scale, opacity, content)


def text_width(label, size, weight="normal"):
    """Advance width of a label in pixels, measured by ImageMagick with the same font."""
    result = subprocess.run(["/usr/bin/convert", "-font", FONT_FILES[weight], "-pointsize", str(size),
                             "label:" + label, "-trim", "-format", "%w", "info:"],
                            check=True, capture_output=True, text=True)
    return int(result.stdout.strip())


def text(x, y, label, size, colour, weight="normal", anchor="start"):
    label = label.replace("&", "&amp;")
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" fill="%s" '
            'text-anchor="%s">%s</text>' % (x, y, FONT, size, weight, colour, anchor, label))


# Icons on a 24 x 24 grid. s: line colour, a: accent colour, f: light fill.
def stroke(s, w=1.6):
    return 'stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round"' % (s, w)


def line(s, w=1.6):
    return 'fill="none" ' + stroke(s, w)


def icon_file(s, a, f):
    return ('<path d="M6 3.5h8.5l4 4v13H6z" fill="%s" %s/>' % (f, stroke(s)) +
            '<path d="M14.5 3.5v4h4" %s/>' % line(s) +
            '<path d="M9 12h6M9 15h6M9 18h4" %s/>' % line(a, 1.4))


def gear_path(cx, cy, r_out, r_in, teeth):
    points = []
    for i in range(teeth * 2):
        angle = math.pi * i / teeth
        r = r_out if i % 2 == 0 else r_in
        for da in (-0.22, 0.22):
            points.append((cx + r * math.cos(angle + da * math.pi / teeth * 2),
                           cy + r * math.sin(angle + da * math.pi / teeth * 2)))
    return "M" + " L".join("%.2f %.2f" % p for p in points) + "Z"


def icon_tools(s, a, f):
    return ('<path d="%s" fill="%s" %s/>' % (gear_path(12, 12, 8.6, 6.4, 8), f, stroke(s, 1.4)) +
            '<circle cx="12" cy="12" r="2.6" fill="none" stroke="%s" stroke-width="1.6"/>' % a)


def icon_help(s, a, f):
    return ('<circle cx="12" cy="12" r="8.5" fill="%s" %s/>' % (f, stroke(s)) +
            '<path d="M9.4 9.6a2.7 2.7 0 1 1 3.9 2.4c-.9.5-1.3 1-1.3 2v.6" %s/>' % line(a, 1.9) +
            '<circle cx="12" cy="17.4" r="1.15" fill="%s"/>' % a)


def icon_calendar(s, a, f, week=False):
    body = ('<rect x="3.5" y="5" width="17" height="15.5" rx="2" fill="%s" %s/>' % (f, stroke(s)) +
            '<path d="M3.5 9.5h17" %s/>' % line(s) +
            '<path d="M8 3v4M16 3v4" %s/>' % line(s, 1.8))
    if week:
        body += '<path d="M9.2 9.5v11M14.8 9.5v11" %s/>' % line(s, 1.2)
        body += '<rect x="10.2" y="12" width="3.6" height="5" rx=".8" fill="%s"/>' % a
    else:
        for row in range(2):
            for col in range(3):
                colour = a if (row, col) == (0, 1) else s
                body += '<rect x="%g" y="%g" width="2.6" height="2.4" rx=".5" fill="%s"/>' % (
                    6.4 + col * 4.4, 11.6 + row * 4.2, colour)
    return body


def icon_flask(s, a, f):
    return ('<path d="M9.5 3.5h5M10.3 3.5v5.8L5 18.2a1.6 1.6 0 0 0 1.4 2.3h11.2a1.6 1.6 0 0 0 1.4-2.3'
            'L13.7 9.3V3.5" fill="%s" %s/>' % (f, stroke(s)) +
            '<path d="M7.3 15h9.4l1.4 2.9a.9.9 0 0 1-.8 1.3H6.7a.9.9 0 0 1-.8-1.3z" fill="%s"/>' % a +
            '<circle cx="11" cy="12.6" r=".9" fill="%s"/><circle cx="13.4" cy="11" r=".6" fill="%s"/>' % (a, a))


def icon_box(s, a, f):
    return ('<path d="M3.5 8.5 12 4.5l8.5 4v10L12 22.5l-8.5-4z" fill="%s" %s/>' % (f, stroke(s)) +
            '<path d="M3.5 8.5 12 12.5l8.5-4M12 12.5v10" %s/>' % line(s) +
            '<path d="M7.6 6.6l8.5 4v3.4" %s/>' % line(a, 1.6))


def icon_basket(s, a, f):
    return ('<path d="M8.5 10 11 4.5M15.5 10 13 4.5" %s/>' % line(s) +
            '<path d="M3 10h18l-2.2 9.4a1.5 1.5 0 0 1-1.5 1.1H6.7a1.5 1.5 0 0 1-1.5-1.1z" fill="%s" %s/>'
            % (f, stroke(s)) +
            '<path d="M9 13.5v4M12 13.5v4M15 13.5v4" %s/>' % line(a, 1.6))


def icon_tag(s, a, f):
    return ('<path d="M3.5 4.8v6.4a1.5 1.5 0 0 0 .44 1.06l8.3 8.3a1.5 1.5 0 0 0 2.12 0l6.3-6.3a1.5 1.5 0 0 0 0-2.12'
            'l-8.3-8.3A1.5 1.5 0 0 0 11.3 3.4H4.9a1.4 1.4 0 0 0-1.4 1.4z" fill="%s" %s/>' % (f, stroke(s)) +
            '<circle cx="7.6" cy="7.6" r="1.5" %s/>' % line(s, 1.4) +
            '<path d="M14.2 9.3l3.4 3.4-3.4 3.4-3.4-3.4z" fill="none" stroke="%s" stroke-width="1.5"/>' % a)


def icon_printer(s, a, f):
    return ('<path d="M7 8.5V3.5h10v5" fill="%s" %s/>' % (f, stroke(s)) +
            '<rect x="3.5" y="8.5" width="17" height="8" rx="2" fill="%s" %s/>' % (f, stroke(s)) +
            '<rect x="7" y="13.5" width="10" height="7" fill="#ffffff" %s/>' % stroke(s) +
            '<path d="M9 16.3h6M9 18.5h4" %s/>' % line(a, 1.3) +
            '<circle cx="17" cy="11.2" r=".9" fill="%s"/>' % a)


def badge_plus(cx, cy, r, colour):
    return ('<circle cx="%g" cy="%g" r="%g" fill="%s" stroke="#ffffff" stroke-width="1.2"/>' % (cx, cy, r, colour) +
            '<path d="M%g %gh%gM%g %gv%g" %s/>' % (cx - r * .5, cy, r, cx, cy - r * .5, r, line("#ffffff", 1.7)))


def icon_new(s, a, f):
    return ('<path d="M5.5 3.5h8l4 4v6" fill="none" %s/>' % stroke(s) +
            '<path d="M5.5 3.5v17h7" fill="none" %s/>' % stroke(s) +
            '<path d="M13.5 3.5v4h4" %s/>' % line(s) +
            badge_plus(17, 17, 5.2, GREEN))


def icon_delete(s, a, f):
    return ('<path d="M4.5 6.5h15M9.5 6.5V4h5v2.5" %s/>' % line(s) +
            '<path d="M6.3 6.5l1 13.2a1.5 1.5 0 0 0 1.5 1.3h6.4a1.5 1.5 0 0 0 1.5-1.3l1-13.2" fill="%s" %s/>'
            % (f, stroke(s)) +
            '<path d="M10 10v7.5M14 10v7.5" %s/>' % line(a, 1.6))


def icon_basket_add(s, a, f):
    return group(icon_basket(s, a, f), 0, 1.5, 0.86) + badge_plus(17.5, 6.2, 5, GREEN)


def icon_sheet(s, a, f):
    body = '<rect x="4.5" y="3" width="15" height="18.5" rx="1.5" fill="#ffffff" %s/>' % stroke(s)
    for row in range(3):
        for col in range(2):
            colour = a if (row, col) == (0, 0) else PALE
            body += '<rect x="%g" y="%g" width="5" height="4" rx=".8" fill="%s" stroke="%s" stroke-width=".9"/>' % (
                6.8 + col * 5.6, 5.4 + row * 5.2, colour, s)
    return body


def icon_custom_tag(s, a, f):
    return (group(icon_tag(s, a, f), 0, 0, 0.85) +
            '<path d="M13.5 21l.8-3.2 6.2-6.2a1.6 1.6 0 0 1 2.3 2.3l-6.2 6.2z" fill="%s" stroke="%s" '
            'stroke-width="1.2" stroke-linejoin="round"/>' % (ORANGE, s))


def icon_sds(s, a, f):
    return ('<path d="M5 3.5h9l4 4v13H5z" fill="#ffffff" %s/>' % stroke(s) +
            '<path d="M14 3.5v4h4" %s/>' % line(s) +
            '<path d="M7.5 8h4M7.5 10.5h3" %s/>' % line(s, 1.2) +
            '<path d="M16 10.8l5.7 5.7-5.7 5.7-5.7-5.7z" fill="#ffffff" stroke="%s" stroke-width="1.7" '
            'stroke-linejoin="round"/>' % a +
            '<path d="M16 13.9v3.1" %s/><circle cx="16" cy="19.1" r=".95" fill="%s"/>' % (line(INK, 1.7), INK))


def chevron(x, y, colour):
    return '<path d="M%g %gl2.5 2.5 2.5-2.5" %s/>' % (x, y, line(colour, 1.5))


# Top bar: white line icon, its name and a chevron (each tool opens a menu).
TOP_TOOLS = [("Accueil", "Fichier", icon_file), ("Outils", "Outils", icon_tools), ("Aide", "Aide", icon_help)]


def top_tool(label, draw, state):
    width = 29 + text_width(label, 12) + 26
    body = ""
    if state == "h":
        body += '<rect x="2" y="3" width="%d" height="%d" rx="4" fill="#ffffff" fill-opacity=".14"/>' % (width - 4, TOP_H - 6)
    elif state == "p":
        body += '<rect x="2" y="3" width="%d" height="%d" rx="4" fill="#000000" fill-opacity=".28"/>' % (width - 4, TOP_H - 6)
    shift = 1 if state == "p" else 0
    colour = "#ffffff" if state else "#e4edf6"
    body += group(draw(colour, "#8fd3ea", "none"), 8, 7 + shift, 16 / 24.0)
    body += text(29, 19.5 + shift, label, 12, colour)
    body += chevron(width - 14, 13 + shift, colour)
    return svg(width, TOP_H, body)


# Tabs: a line icon and the page's name; the selected tab joins the command bar below it.
TABS_LIST = [("Agenda", "Agenda", icon_calendar), ("Manipulations", "Manipulations", icon_flask),
             ("Articles", "Articles", icon_box), ("Panier2", "Panier", icon_basket),
             ("Etiquettes", "Etiquettes", icon_tag)]


def tab(label, draw, state):
    TAB_W = 38 + max(text_width(label, 12, "bold"), 48) + 18
    shape = 'M3 %d V11 a5 5 0 0 1 5 -5 H%d a5 5 0 0 1 5 5 V%d z' % (TAB_H, TAB_W - 8, TAB_H)
    body = ""
    if state == "p":
        body += '<path d="%s" fill="%s"/>' % (shape, LIGHT)
        colour, accent, fill, weight = INK, TEAL, "#ffffff", "bold"
    elif state == "h":
        body += '<path d="%s" fill="#ffffff" fill-opacity=".13"/>' % shape
        colour, accent, fill, weight = "#ffffff", "#8fd3ea", "none", "bold"
    else:
        colour, accent, fill, weight = "#d3dfeb", "#8fc6da", "none", "bold"
    body += group(draw(colour, accent, fill), 14, 11, 18 / 24.0)
    body += text(38, 25, label, 12, colour, weight)
    return svg(TAB_W, TAB_H, body)



# Command bar: two-tone icons, 40 x 44 tools; menus get a chevron.
CMD_TOOLS = [("Imprimer", icon_printer, False), ("Nouveau", icon_new, False), ("Supprimer", icon_delete, False),
             ("Calendrier", lambda s, a, f: icon_calendar(s, a, f, week=True), True), ("Panier", icon_basket_add, False),
             ("Etiquette", icon_sheet, True), ("Identifier", icon_custom_tag, False), ("FDS", icon_sds, False)]
CMD_W = 40
ACCENTS = {"Imprimer": TEAL, "Nouveau": TEAL, "Supprimer": RED, "Calendrier": TEAL, "Panier": TEAL,
           "Etiquette": TEAL, "Identifier": TEAL, "FDS": RED}


def command_tool(name, draw, menu, state):
    body = ""
    if state == "h":
        body += '<rect x="2.5" y="4.5" width="35" height="35" rx="5" fill="#ffffff" stroke="#a9c2da"/>'
    elif state == "p":
        body += '<rect x="2.5" y="4.5" width="35" height="35" rx="5" fill="#d3e2f0" stroke="#8eabc8"/>'
    shift = 1 if state == "p" else 0
    if state == "d":
        icon = draw(DISABLED, DISABLED, "#f1f3f5")
        icon = icon.replace(GREEN, DISABLED).replace(ORANGE, DISABLED).replace(INK, DISABLED)
        body += group(icon, 8, 8, 1.0, 0.75)
    else:
        body += group(draw(INK, ACCENTS[name], "#ffffff"), 8, 8 + shift)
    if menu:
        body += chevron(31.5, 34 + shift, DISABLED if state == "d" else INK)
    return svg(CMD_W, CMD_H, body)


def backgrounds():
    grad = lambda gid, c1, c2: ('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                                '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                                '</linearGradient>' % (gid, c1, c2))
    top = svg(TILE_W, TOP_H, '<rect width="%d" height="%d" fill="url(#g)"/>' % (TILE_W, TOP_H),
              grad("g", "#1a3858", TOP))
    tabs = svg(TILE_W, TAB_H, '<rect width="%d" height="%d" fill="url(#g)"/>'
               '<rect width="%d" height="1" fill="#2a5379"/>' % (TILE_W, TAB_H, TILE_W), grad("g", TOP, TABS))
    command = svg(TILE_W, CMD_H, '<rect width="%d" height="%d" fill="url(#g)"/>'
                  '<rect y="%d" width="%d" height="1" fill="%s"/>' % (TILE_W, CMD_H, CMD_H - 1, TILE_W, BORDER),
                  grad("g", LIGHT, LIGHT2))
    status = svg(TILE_W, STATUS_H, '<rect width="%d" height="%d" fill="url(#g)"/>'
                 '<rect width="%d" height="1" fill="%s"/>' % (TILE_W, STATUS_H, TILE_W, BORDER),
                 grad("g", "#eef2f7", "#dfe6ee"))
    return {"Fond": top, "Fond2": tabs, "Fond3": command, "Fond4": status}


# Calendar status images, 16 x 16, file name -> drawing (the grid maps 1 -> alerte2, 2 -> alerte3, 3 -> alerte1).
def status_images():
    def disc(colour, glyph):
        return svg(16, 16, '<circle cx="8" cy="8" r="7.3" fill="%s" stroke="#ffffff" stroke-width="1"/>%s' % (colour, glyph))
    white = lambda w=1.8: line("#ffffff", w)
    important = svg(16, 16, '<path d="M8 1.2 15.2 14.2H.8z" fill="%s" stroke="#ffffff" stroke-width="1" '
                    'stroke-linejoin="round"/><path d="M8 5.6v4.2" %s/><circle cx="8" cy="12" r="1" fill="#ffffff"/>'
                    % (ORANGE, white(1.9)))
    info = disc(BLUE, '<circle cx="8" cy="4.7" r="1.1" fill="#ffffff"/><path d="M8 7.3v5" %s/>' % white(2))
    question = disc(PURPLE, '<path d="M5.9 6.1a2.2 2.2 0 1 1 3.1 2c-.7.4-1 .8-1 1.6v.4" %s/>'
                    '<circle cx="8" cy="12.2" r="1" fill="#ffffff"/>' % white(1.7))
    refused = disc(RED, '<path d="M5.3 5.3l5.4 5.4M10.7 5.3l-5.4 5.4" %s/>' % white(2))
    valid = disc(GREEN, '<path d="M4.6 8.3l2.3 2.3 4.5-4.8" %s/>' % white(2))
    waiting = disc(AMBER, '<path d="M8 4.3V8l2.6 1.6" %s/>' % white(1.7))
    return {"alerte1": important, "alerte2": info, "alerte3": question, "alerte4": refused,
            "alerte5": valid, "alerte6": waiting}


def app_icon_svg(size):
    # Teal tile with a white flask and an orange hazard tag; fewer details at 16 and 24 px.
    body = ('<rect x="1" y="1" width="46" height="46" rx="10" fill="url(#g)"/>'
            '<path d="M19 9h10M20.5 9v10.5L11 35.5a3 3 0 0 0 2.6 4.5h20.8a3 3 0 0 0 2.6-4.5L27.5 19.5V9" '
            'fill="#ffffff" stroke="#ffffff" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>'
            '<path d="M15.2 30h17.6l2.9 5.2a1.6 1.6 0 0 1-1.4 2.3H13.7a1.6 1.6 0 0 1-1.4-2.3z" fill="%s"/>' % ORANGE)
    if size >= 32:
        body += '<circle cx="22" cy="25" r="1.6" fill="%s"/><circle cx="26" cy="22" r="1.1" fill="%s"/>' % (TEAL, TEAL)
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (TEAL, TEAL_DARK))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 48 48"><defs>%s</defs>%s</svg>'
            % (size, size, defs, body))


def drag_image():
    # A label card held at two thirds of the image, where the arrow's tip is.
    body = ('<rect x="1.5" y="2.5" width="21" height="17" rx="2" fill="#000000" fill-opacity=".18"/>'
            '<rect x="0.5" y="1.5" width="21" height="17" rx="2" fill="#ffffff" stroke="%s"/>'
            '<path d="M6 6.2l3 3-3 3-3-3z" fill="#ffffff" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>'
            '<path d="M11 6.5h8M11 9.5h6M4 14.5h15" %s/>'
            '<path d="M21 21v10.2l2.5-2.4 2 4.6 2-.9-2-4.5 3.5-.1z" fill="#ffffff" stroke="#000000" '
            'stroke-width="1" stroke-linejoin="round"/>' % (INK, RED, line(INK, 1.3)))
    return svg(32, 32, body)


def logo():
    # Label logo, 4:1, printed in the header of standard labels.
    body = ('<rect x="8" y="8" width="184" height="184" rx="38" fill="url(#g)"/>' +
            group('<path d="M19 9h10M20.5 9v10.5L11 35.5a3 3 0 0 0 2.6 4.5h20.8a3 3 0 0 0 2.6-4.5L27.5 19.5V9" '
                  'fill="#ffffff" stroke="#ffffff" stroke-width="3" stroke-linejoin="round" stroke-linecap="round"/>'
                  '<path d="M15.2 30h17.6l2.9 5.2a1.6 1.6 0 0 1-1.4 2.3H13.7a1.6 1.6 0 0 1-1.4-2.3z" fill="%s"/>'
                  % ORANGE, 4, 4, 4.0) +
            text(222, 128, "Tessaroc", 112, TOP, "bold") +
            '<rect x="226" y="150" width="548" height="10" rx="5" fill="%s"/>' % TEAL)
    defs = ('<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>' % (TEAL, TEAL_DARK))
    return svg(800, 200, body, defs)


def render(source, path, width=None, height=None):
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as handle:
        handle.write(source)
        name = handle.name
    try:
        command = ["rsvg-convert", "-f", "png", "-o", path]
        if width:
            command += ["-w", str(width), "-h", str(height)]
        subprocess.run(command + [name], check=True)
    finally:
        os.unlink(name)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--svg-dir", help="also keep the SVG sources there")
    args = parser.parse_args()
    images = {}
    for base, label, draw in TOP_TOOLS:
        for state in ("", "h", "p"):
            images[base + ("_" + state if state else "")] = top_tool(label, draw, state)
    for base, label, draw in TABS_LIST:
        for state in ("", "h", "p"):
            images[base + ("_" + state if state else "")] = tab(label, draw, state)
    for base, draw, menu in CMD_TOOLS:
        for state in ("", "h", "p", "d"):
            images[base + ("_" + state if state else "")] = command_tool(base, draw, menu, state)
    images.update(backgrounds())
    images.update(status_images())
    images["dd"] = drag_image()
    images["download_image"] = logo()

    os.makedirs(OUT, exist_ok=True)
    for name, source in sorted(images.items()):
        if args.svg_dir:
            os.makedirs(args.svg_dir, exist_ok=True)
            with open(os.path.join(args.svg_dir, name + ".svg"), "w") as handle:
                handle.write(source)
        render(source, os.path.join(OUT, name + ".png"))

    with tempfile.TemporaryDirectory() as folder:
        sizes = [16, 24, 32, 48, 64, 128, 256]
        pngs = []
        for size in sizes:
            png = os.path.join(folder, "icon%d.png" % size)
            render(app_icon_svg(size), png, size, size)
            pngs.append(png)
        subprocess.run(["/usr/bin/convert"] + pngs + [os.path.join(OUT, "appli2.ico")], check=True)
    print("%d images written to %s" % (len(images) + 1, OUT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
