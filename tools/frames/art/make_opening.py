#!/usr/bin/env python3
# Writes mishkat_opening.svg, the opening pages' picture of the Mishkat style, on the design's
# 1200 x 1457 canvas: head 0-493, a band 493-750 that may be repeated (it holds only vertical
# strokes, so copies join without a seam) and the foot 750-1457. The text window
# (339,407)-(860,1049) is left clear for the page's own paper; the cartouches sit at
# (455,225)-(745,380) and (454,1077)-(745,1231). render_art.sh turns it into the PNG asset.
import math
import os

W, H = 1200, 1457
WINDOW = (339, 407, 860, 1049)
CARTOUCHES = ((455, 225, 745, 380), (454, 1077, 745, 1231))
COLOURS = {"cream": "#F6ECD2", "lapis": "#1E3566", "gold": "#C9A24E", "teal": "#4A9A8A"}


def star(cx, cy, r1, r2, n=8, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.pi * i / n + rot
        pts.append(f"{cx + r * math.sin(a):.2f},{cy - r * math.cos(a):.2f}")
    return " ".join(pts)


def rect_path(x0, y0, x1, y1):
    return f"M{x0} {y0}H{x1}V{y1}H{x0}Z"


def holed(cls, outer, hole=WINDOW):
    # A filled rectangle with the text window cut out of it.
    return f'<path class="{cls}" fill-rule="evenodd" d="{rect_path(*outer)}{rect_path(*hole)}"/>'


def rosette(cx, cy, s):
    return (f'<polygon class="gold" points="{star(cx, cy, s, s * 0.62)}"/>'
            f'<circle class="lapis" cx="{cx}" cy="{cy}" r="{s * 0.52:.2f}"/>'
            f'<polygon class="gold" points="{star(cx, cy, s * 0.45, s * 0.25, 8, math.pi / 8)}"/>'
            f'<circle class="cream" cx="{cx}" cy="{cy}" r="{s * 0.14:.2f}"/>')


def pill(x0, y0, x1, y1):
    h = y1 - y0
    r = h / 2
    return (f'<rect class="gold" x="{x0 - 8}" y="{y0 - 8}" width="{x1 - x0 + 16}" height="{h + 16}" rx="{r + 8}"/>'
            f'<rect class="lapis" x="{x0 - 3}" y="{y0 - 3}" width="{x1 - x0 + 6}" height="{h + 6}" rx="{r + 3}"/>'
            f'<rect class="cream" x="{x0}" y="{y0}" width="{x1 - x0}" height="{h}" rx="{r}"/>'
            f'<rect x="{x0 + 7}" y="{y0 + 7}" width="{x1 - x0 - 14}" height="{h - 14}" rx="{r - 7}" '
            f'fill="none" stroke="#B08A3C" stroke-width="2"/>')


def main():
    fx0, fy0, fx1, fy1 = 222, 110, 978, 1347
    wx0, wy0, wx1, wy1 = WINDOW
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">',
           '<metadata>Opening pages art of the Mishkat style (Norvex).</metadata>',
           holed("cream", (0, 0, W, H)),
           holed("gold", (fx0, fy0, fx1, fy1)),
           holed("lapis", (fx0 + 6, fy0 + 6, fx1 - 6, fy1 - 6)),
           holed("gold", (fx0 + 40, fy0 + 40, fx1 - 40, fy1 - 40)),
           holed("cream", (fx0 + 46, fy0 + 46, fx1 - 46, fy1 - 46))]
    for x in range(300, 930, 42):  # head and foot only: the band holds no marks that could break
        out.append(f'<polygon class="gold" points="{star(x, fy0 + 23, 9, 4, 4)}"/>')
        out.append(f'<polygon class="gold" points="{star(x, fy1 - 23, 9, 4, 4)}"/>')
    for x0 in (282, 899):
        out.append(f'<rect class="teal" x="{x0}" y="{fy0 + 60}" width="18" height="{fy1 - fy0 - 120}"/>')
    for x in (310, 889):
        out.append(f'<rect class="gold" x="{x}" y="{fy0 + 60}" width="3" height="{fy1 - fy0 - 120}"/>')
    # The window's frame: a gold and a lapis ring drawn as strokes, outside the window.
    out.append(f'<rect x="{wx0 - 11}" y="{wy0 - 11}" width="{wx1 - wx0 + 22}" height="{wy1 - wy0 + 22}" rx="9" '
               f'fill="none" stroke="#C9A24E" stroke-width="6"/>')
    out.append(f'<rect x="{wx0 - 4}" y="{wy0 - 4}" width="{wx1 - wx0 + 8}" height="{wy1 - wy0 + 8}" '
               f'fill="none" stroke="#1E3566" stroke-width="8"/>')
    for (x0, y0, x1, y1) in CARTOUCHES:
        out.append(pill(x0, y0, x1, y1))
        cy = (y0 + y1) / 2
        out.append(rosette(x0 - 40, cy, 34))
        out.append(rosette(x1 + 40, cy, 34))
    for (cx, cy) in ((fx0 + 23, fy0 + 23), (fx1 - 23, fy0 + 23), (fx0 + 23, fy1 - 23), (fx1 - 23, fy1 - 23)):
        out.append(rosette(cx, cy, 30))
    for cy in (170, 1290):
        out.append(f'<rect class="gold" x="360" y="{cy - 3}" width="480" height="6"/>')
        out.append(rosette(600, cy, 26))
    for (cx, cy) in ((340, 300), (860, 300), (340, 1154), (860, 1154)):
        out.append(f'<polygon class="teal" points="{star(cx, cy, 26, 12)}"/>')
        out.append(f'<polygon class="gold" points="{star(cx, cy, 13, 6, 8, math.pi / 8)}"/>')
    out.append('</svg>')
    # Colours as plain fill attributes: Qt Svg does not apply a style sheet's class to every shape.
    text = "\n".join(out) + "\n"
    for name, colour in COLOURS.items():
        text = text.replace(f'class="{name}"', f'fill="{colour}"')
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "mishkat_opening.svg"), "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
