#!/usr/bin/env python3
"""Writes the flat icons of content/icons/ (one JSON file each), the same text every run.

    python3 tools/make_icons.py [OUTPUT_DIR]

An icon is a list of shapes in its unit square (0..1, origin bottom left): rectangles with
rounded corners, discs, rings and convex polygons, drawn in order. An image whose sprite names
the icon draws it in its rectangle, the shapes' colours times the image's colour. Unit icons
share one look: light shapes with one accent colour, readable at 80 pixels on the dark cards.
"""
import json
import math
import os
import sys

STEEL = [0.86, 0.89, 0.94, 1]
DARK = [0.2, 0.22, 0.28, 1]
GUN = [0.55, 0.59, 0.68, 1]
WOOD = [0.66, 0.45, 0.26, 1]
GOLD = [1, 0.8, 0.25, 1]
RED = [0.92, 0.33, 0.27, 1]
GREEN = [0.4, 0.82, 0.45, 1]
STONE = [0.66, 0.63, 0.58, 1]
STONE_DARK = [0.45, 0.42, 0.4, 1]
OLIVE = [0.47, 0.58, 0.32, 1]
OLIVE_DARK = [0.32, 0.4, 0.22, 1]
BLUE = [0.4, 0.66, 1, 1]
WHITE = [1, 1, 1, 1]


def r(v):
    return round(v, 4)


def pt(p):
    return [r(p[0]), r(p[1])]


def rect(lo, hi, color, radius=0.0):
    s = {"kind": "Rect", "min": pt(lo), "max": pt(hi), "color": color}
    if radius:
        s["radius"] = r(radius)
    return s


def circle(c, radius, color):
    return {"kind": "Circle", "centre": pt(c), "radius": r(radius), "color": color}


def ring(c, radius, width, color):
    return {"kind": "Ring", "centre": pt(c), "radius": r(radius), "width": r(width), "color": color}


def poly(points, color):
    return {"kind": "Polygon", "points": [pt(p) for p in points], "color": color}


def bar(a, b, width, color):
    """A straight bar of the given width from point a to point b (a turned rectangle)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * width / 2, dx / n * width / 2
    return poly([(a[0] + ox, a[1] + oy), (a[0] - ox, a[1] - oy), (b[0] - ox, b[1] - oy),
                 (b[0] + ox, b[1] + oy)], color)


def arc(c, radius, width, start, end, color, steps=10):
    """A band along a circle from angle start to end (degrees), as convex pieces."""
    out = []
    for k in range(steps):
        a0 = math.radians(start + (end - start) * k / steps)
        a1 = math.radians(start + (end - start) * (k + 1) / steps)
        ro, ri = radius, radius - width
        out.append(poly([(c[0] + ro * math.cos(a0), c[1] + ro * math.sin(a0)),
                         (c[0] + ro * math.cos(a1), c[1] + ro * math.sin(a1)),
                         (c[0] + ri * math.cos(a1), c[1] + ri * math.sin(a1)),
                         (c[0] + ri * math.cos(a0), c[1] + ri * math.sin(a0))], color))
    return out


def turned(points, angle, about=(0.5, 0.5)):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(about[0] + (x - about[0]) * ca - (y - about[1]) * sa,
             about[1] + (x - about[0]) * sa + (y - about[1]) * ca) for x, y in points]


def swordsman():
    # A sword pointing up and right.
    t = lambda pts: turned(pts, -45)
    return [poly(t([(0.44, 0.36), (0.56, 0.36), (0.56, 0.82), (0.5, 0.95), (0.44, 0.82)]), STEEL),
            poly(t([(0.3, 0.3), (0.7, 0.3), (0.7, 0.37), (0.3, 0.37)]), GOLD),
            poly(t([(0.46, 0.12), (0.54, 0.12), (0.54, 0.3), (0.46, 0.3)]), WOOD),
            circle(t([(0.5, 0.09)])[0], 0.06, GOLD)]


def archer():
    # A bow drawn with an arrow on the string.
    out = arc((0.28, 0.5), 0.42, 0.08, -62, 62, WOOD, 12)
    top = (0.28 + 0.42 * math.cos(math.radians(62)), 0.5 + 0.42 * math.sin(math.radians(62)))
    bottom = (top[0], 1 - top[1])
    out += [bar(top, (0.36, 0.5), 0.025, STEEL), bar((0.36, 0.5), bottom, 0.025, STEEL),
            bar((0.3, 0.5), (0.8, 0.5), 0.045, WOOD),
            poly([(0.78, 0.56), (0.93, 0.5), (0.78, 0.44)], STEEL),
            poly([(0.24, 0.5), (0.34, 0.5), (0.3, 0.6), (0.2, 0.6)], RED),
            poly([(0.24, 0.5), (0.2, 0.4), (0.3, 0.4), (0.34, 0.5)], RED)]
    return out


def runner():
    # Three chevrons: speed.
    out = []
    for i, x in enumerate((0.12, 0.37, 0.62)):
        color = GREEN if i == 2 else [0.4, 0.82, 0.45, 0.45 + 0.25 * i]
        out.append(poly([(x, 0.82), (x + 0.14, 0.82), (x + 0.3, 0.5), (x + 0.16, 0.5)], color))
        out.append(poly([(x + 0.16, 0.5), (x + 0.3, 0.5), (x + 0.14, 0.18), (x, 0.18)], color))
    return out


def mortar():
    # A squat tube on its base plate, a shell on its way.
    return [bar((0.3, 0.3), (0.58, 0.68), 0.2, GUN),
            bar((0.55, 0.64), (0.62, 0.74), 0.26, GUN),
            rect((0.1, 0.1), (0.7, 0.2), STONE_DARK, 0.03),
            poly([(0.25, 0.2), (0.45, 0.2), (0.38, 0.36)], STONE_DARK),
            circle((0.8, 0.85), 0.09, RED),
            circle((0.77, 0.88), 0.03, [1, 0.7, 0.6, 1])]


def golem():
    # A block figure of stone with glowing eyes.
    return [rect((0.3, 0.55), (0.7, 0.9), STONE, 0.05),
            rect((0.12, 0.1), (0.88, 0.58), STONE_DARK, 0.06),
            rect((0.22, 0.16), (0.78, 0.52), STONE, 0.05),
            rect((0.38, 0.7), (0.46, 0.76), GOLD),
            rect((0.54, 0.7), (0.62, 0.76), GOLD),
            rect((0.3, 0.28), (0.7, 0.34), STONE_DARK, 0.02)]


def harpooner():
    # A barbed harpoon with its rope.
    return [
        ring((0.28, 0.3), 0.18, 0.045, WOOD),
        bar((0.1, 0.1), (0.74, 0.74), 0.07, WOOD),
        poly([(0.68, 0.78), (0.92, 0.92), (0.78, 0.68)], STEEL),
        poly([(0.66, 0.76), (0.72, 0.7), (0.62, 0.62), (0.6, 0.68)], STEEL),
        poly([(0.7, 0.72), (0.76, 0.66), (0.68, 0.6), (0.64, 0.66)], STEEL)]


def wyvern():
    # A spread wing.
    root = (0.15, 0.3)
    tips = [(0.95, 0.9), (0.9, 0.55), (0.75, 0.3), (0.55, 0.15)]
    out = [bar(root, (0.78, 0.86), 0.07, GUN)]
    prev = (0.78, 0.86)
    for tip in tips[1:]:
        out.append(poly([root, prev, tip], RED))
        prev = tip
    out.append(bar(root, (0.78, 0.86), 0.06, [0.55, 0.18, 0.16, 1]))
    out.append(poly([(0.78, 0.86), (0.95, 0.9), (0.84, 0.8)], [0.55, 0.18, 0.16, 1]))
    out.append(circle(root, 0.08, [0.55, 0.18, 0.16, 1]))
    return out


def marksman():
    # A scope's crosshair.
    return [ring((0.5, 0.5), 0.38, 0.07, RED),
            rect((0.47, 0.05), (0.53, 0.32), STEEL, 0.02), rect((0.47, 0.68), (0.53, 0.95), STEEL, 0.02),
            rect((0.05, 0.47), (0.32, 0.53), STEEL, 0.02), rect((0.68, 0.47), (0.95, 0.53), STEEL, 0.02),
            circle((0.5, 0.5), 0.06, RED)]


def grenadier():
    # A grenade with its lever and pin.
    return [circle((0.48, 0.42), 0.32, OLIVE),
            rect((0.36, 0.16), (0.6, 0.2), OLIVE_DARK), rect((0.24, 0.38), (0.72, 0.42), OLIVE_DARK),
            rect((0.38, 0.7), (0.58, 0.82), GUN, 0.02),
            poly([(0.56, 0.82), (0.6, 0.76), (0.82, 0.6), (0.78, 0.66)], GUN),
            ring((0.34, 0.86), 0.08, 0.025, STEEL)]


def drone():
    # A quad rotor from above.
    out = [bar((0.24, 0.24), (0.76, 0.76), 0.07, GUN), bar((0.24, 0.76), (0.76, 0.24), 0.07, GUN)]
    for c in ((0.22, 0.22), (0.78, 0.22), (0.22, 0.78), (0.78, 0.78)):
        out.append(ring(c, 0.17, 0.04, STEEL))
        out.append(circle(c, 0.05, GUN))
    out += [rect((0.36, 0.36), (0.64, 0.64), BLUE, 0.06), circle((0.5, 0.5), 0.06, WHITE)]
    return out


def tank():
    # A tank from the side: tracks, hull, turret and barrel.
    out = [rect((0.08, 0.14), (0.92, 0.36), GUN, 0.11),
           rect((0.14, 0.34), (0.86, 0.5), OLIVE, 0.03),
           rect((0.3, 0.5), (0.64, 0.66), OLIVE, 0.06),
           rect((0.62, 0.55), (0.96, 0.61), OLIVE_DARK, 0.02)]
    for x in (0.2, 0.35, 0.5, 0.65, 0.8):
        out.append(circle((x, 0.25), 0.055, STONE))
    return out


def rifleman():
    # A rifle lying level, stock to the left.
    return [poly([(0.04, 0.36), (0.3, 0.46), (0.3, 0.56), (0.04, 0.56)], WOOD),
            rect((0.28, 0.46), (0.7, 0.58), GUN, 0.02),
            rect((0.68, 0.5), (0.97, 0.55), GUN),
            rect((0.48, 0.3), (0.56, 0.47), GUN, 0.01),
            poly([(0.34, 0.46), (0.42, 0.46), (0.4, 0.36), (0.36, 0.38)], GUN),
            rect((0.4, 0.58), (0.6, 0.63), STEEL, 0.02)]


def sentry():
    # A shield with a stripe.
    return [poly([(0.14, 0.86), (0.86, 0.86), (0.86, 0.5), (0.5, 0.08), (0.14, 0.5)], BLUE),
            poly([(0.22, 0.78), (0.78, 0.78), (0.78, 0.52), (0.5, 0.18), (0.22, 0.52)], [0.25, 0.45, 0.8, 1]),
            rect((0.44, 0.28), (0.56, 0.78), STEEL),
            rect((0.22, 0.56), (0.78, 0.66), STEEL)]


def pause():
    return [rect((0.22, 0.14), (0.42, 0.86), DARK, 0.05), rect((0.58, 0.14), (0.78, 0.86), DARK, 0.05)]


def play():
    return [poly([(0.26, 0.12), (0.86, 0.5), (0.26, 0.88)], WHITE)]


def tab_stage():
    # A castle: wall, towers with battlements, a gate.
    out = [rect((0.2, 0.1), (0.8, 0.62), WHITE),
           rect((0.06, 0.1), (0.3, 0.78), WHITE), rect((0.7, 0.1), (0.94, 0.78), WHITE)]
    for x in (0.06, 0.22, 0.7, 0.86):
        out.append(rect((x, 0.78), (x + 0.08, 0.9), WHITE))
    for x in (0.36, 0.56):
        out.append(rect((x, 0.62), (x + 0.08, 0.72), WHITE))
    out.append(rect((0.4, 0.1), (0.6, 0.34), [0.3, 0.3, 0.35, 1], 0.08))
    return out


def tab_field():
    # A flag on a hill.
    return [poly([(0.04, 0.08), (0.96, 0.08), (0.8, 0.24), (0.2, 0.24)], WHITE),
            rect((0.44, 0.24), (0.5, 0.92), WHITE),
            poly([(0.5, 0.92), (0.9, 0.78), (0.5, 0.62)], WHITE)]


def tab_cards():
    # Two cards fanned out.
    back = turned([(0.24, 0.14), (0.66, 0.14), (0.66, 0.8), (0.24, 0.8)], 14, (0.45, 0.47))
    front = turned([(0.36, 0.16), (0.78, 0.16), (0.78, 0.82), (0.36, 0.82)], -10, (0.57, 0.49))
    inner = turned([(0.42, 0.24), (0.72, 0.24), (0.72, 0.74), (0.42, 0.74)], -10, (0.57, 0.49))
    return [poly(back, [1, 1, 1, 0.55]), poly(front, WHITE), poly(inner, [0.55, 0.57, 0.65, 1])]


CHEVRON = [[(0.62, 0.1), (0.86, 0.1), (0.48, 0.5), (0.24, 0.5)],
           [(0.24, 0.5), (0.48, 0.5), (0.86, 0.9), (0.62, 0.9)]]


def arrow_left():
    # A chevron beside the selected tab, pointing to the tabs on its left.
    return [poly(piece, WHITE) for piece in CHEVRON]


def arrow_right():
    return [poly([(1 - x, y) for x, y in reversed(piece)], WHITE) for piece in CHEVRON]


def coin():
    return [circle((0.5, 0.5), 0.45, [0.85, 0.62, 0.12, 1]), circle((0.5, 0.5), 0.36, GOLD),
            rect((0.44, 0.3), (0.56, 0.7), [0.85, 0.62, 0.12, 1], 0.04)]


def gem():
    return [poly([(0.2, 0.66), (0.8, 0.66), (0.5, 0.08)], [0.3, 0.6, 0.95, 1]),
            poly([(0.2, 0.66), (0.32, 0.86), (0.68, 0.86), (0.8, 0.66)], [0.55, 0.82, 1, 1]),
            poly([(0.38, 0.66), (0.62, 0.66), (0.5, 0.2)], [0.45, 0.75, 1, 1])]


ICONS = {
    "swordsman": swordsman, "archer": archer, "runner": runner, "mortar": mortar, "golem": golem,
    "harpooner": harpooner, "wyvern": wyvern,
    "marksman": marksman, "grenadier": grenadier, "drone": drone, "tank": tank, "rifleman": rifleman,
    "sentry": sentry,
    "pause": pause, "play": play, "tab_stage": tab_stage, "tab_field": tab_field, "tab_cards": tab_cards,
    "arrow_left": arrow_left, "arrow_right": arrow_right, "coin": coin, "gem": gem,
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "content", "icons")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in sorted(ICONS.items()):
        shapes = ",\n".join("    " + json.dumps(s) for s in make())
        with open(os.path.join(out_dir, name + ".json"), "w") as f:
            f.write('{\n  "type": "Icon",\n  "shapes": [\n' + shapes + "\n  ]\n}\n")
    print(f"{len(ICONS)} icons in {os.path.normpath(out_dir)}")


if __name__ == "__main__":
    main()
