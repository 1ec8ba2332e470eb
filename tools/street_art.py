#!/usr/bin/env python3
"""Draws the story street: the SVG pictures under assets/street/ and the templates that place
them (assets/templates/Story_*.json). Run it again after changing the street's look:

    python3 tools/street_art.py

Everything is flat shapes in the game's palette (see the art notes of the project), sized at
80 px a world unit; signs are boards here and their words are Persian text labels placed on
them by the templates.
"""

import json
import math
import os
import random

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ART = os.path.join(ROOT, "assets", "street")
TEMPLATES = os.path.join(ROOT, "assets", "templates")
P = 80  # pixels per world unit
GROUND = -3.0

# The palette and the few tones derived from it in the same spirit.
NIGHT, NIGHT2, PANEL = "#1F3B4D", "#1B2631", "#2E5266"
PAPER, ACCENT, HAZE = "#F7F1E3", "#F2A541", "#9FB7C4"
BRICK, AWNING = "#E76F51", "#F2C14E"
BRICK_DARK, BRICK_DEEP = "#C8553D", "#A9472F"
PLASTER, PLASTER2, PLASTER3 = "#E9DCC3", "#D8C7A6", "#C9B48E"
WOOD, WOOD_DARK = "#8A5A3B", "#6E4630"
LEAF1, LEAF2, LEAF3 = "#3E6B52", "#4F7A5A", "#5E8B62"
STONE, STONE_DARK = "#7F97A3", "#5D7682"
SKIN, HAIR = "#D9A07A", "#2A1E17"
FAR1, FAR2, FAR3 = "#3C6478", "#4E7488", "#6F8FA0"
GLASS = FAR3      # shop windows: the far haze seen through glass
SCREEN = HAZE     # the café's monitors

# People and doors in proportion: Reza stands FIGURE_H tall, a door is DOOR_H, a ground floor
# GROUND_FLOOR_H (door, lintel and awning). docs/street_art.md gives the figures.
FIGURE_SCALE = 0.9
SOLE_GAP = 6                               # pixels from the picture's bottom to the soles
FIGURE_PX = 260                            # sole to crown as drawn, before FIGURE_SCALE
FIGURE_H = FIGURE_PX * FIGURE_SCALE / P    # sole to crown on the street, world units
DOOR_H = 3.375
GROUND_FLOOR_H = 3.7
SIGN_ORDER = 31   # a sign's board lies in front of the trees, the lamps and the evening's shade, as its words do

written = set()


def svg(name, w, h, body):
    """Writes assets/street/<name>.svg, w × h world units, and returns its asset path."""
    path = os.path.join(ART, name + ".svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{round(w * P)}" height="{round(h * P)}" '
            f'viewBox="0 0 {round(w * P)} {round(h * P)}">\n{body}</svg>\n')
    with open(path, "w") as f:
        f.write(text)
    written.add(path)
    return "street/" + name + ".svg"


def rect(x, y, w, h, fill, rx=0, opacity=None, extra=""):
    o = f' opacity="{opacity}"' if opacity is not None else ""
    r = f' rx="{rx:.1f}"' if rx else ""
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}"{r} fill="{fill}"{o}{extra}/>\n'


def circle(cx, cy, r, fill, opacity=None):
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" fill="{fill}"{o}/>\n'


def ellipse(cx, cy, rx, ry, fill, opacity=None):
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{rx:.1f}" ry="{ry:.1f}" fill="{fill}"{o}/>\n'


def path(d, fill, opacity=None, stroke=None, sw=0):
    o = f' opacity="{opacity}"' if opacity is not None else ""
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{o}{s}/>\n'


def line(x1, y1, x2, y2, color, width=3, opacity=None):
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round"{o}/>\n')


def vgradient(gid, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="100" gradientUnits="userSpaceOnUse">'
            f'{s}</linearGradient></defs>\n')


def vgrad_abs(gid, y1, y2, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}"/>' for o, c in stops)
    return (f'<defs><linearGradient id="{gid}" x1="0" y1="{y1}" x2="0" y2="{y2}" gradientUnits="userSpaceOnUse">'
            f'{s}</linearGradient></defs>\n')


def radial(gid, cx, cy, r, stops):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return (f'<defs><radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}" gradientUnits="userSpaceOnUse">'
            f'{s}</radialGradient></defs>\n')


# ---------------------------------------------------------------- scene-graph helpers

def sprite(name, picture, x, y, w, h, order, children=None, components=None, color=None):
    comp = {"type": "SpriteRenderer", "sprite": picture, "size": [round(w, 3), round(h, 3)], "sortingOrder": order}
    if color:
        comp["color"] = color
    obj = {"name": name, "position": [round(x, 3), round(y, 3)], "components": [comp] + (components or [])}
    if children:
        obj["children"] = children
    return obj


def on_ground(name, picture, x, w, h, order, lift=0.0, **kw):
    """A picture standing on the pavement with its left edge at x."""
    return sprite(name, picture, x + w / 2, GROUND + lift + h / 2, w, h, order, **kw)


def sign_label(text, w, h, size=30, font="bold", color=PAPER, dx=0.0, dy=0.0):
    """A Persian word on a board: a text label that follows the board's place on screen."""
    return {"name": "Label", "components": [
        {"type": "UiRect", "sizeDelta": [round(w * 72), round(h * 72)]},
        {"type": "Text", "font": font, "fontSize": size, "color": color, "alignment": "MiddleCenter",
         "horizontalOverflow": "Overflow"},
        {"type": "Story_SignLabel", "Plain": text, "Offset": [dx, dy], "ReferenceZoom": 5},
        # It moves with the street, under the HUD and off the screen's edges.
        {"type": "LayoutAllowance", "overlapsAnything": True, "leavesPanel": True}]}


def board(name, text, x, y, w, h, order, fill=NIGHT, edge=ACCENT, size=30, font="bold", ink=PAPER):
    """A sign: its plate and its words. The words are a label over the street, so the plate lies
    in front of everything else in the street too (SIGN_ORDER) and nothing comes between them."""
    order = SIGN_ORDER
    pic = svg(f"signs/board_{round(w * 100)}x{round(h * 100)}_{fill[1:]}_{edge[1:]}", w, h,
              rect(2, 2, w * P - 4, h * P - 4, edge, rx=10) + rect(6, 6, w * P - 12, h * P - 12, fill, rx=8))
    return sprite(name, pic, x, y, w, h, order, children=[sign_label(text, w, h, size, font, ink)])


# ---------------------------------------------------------------- pieces of the street

def doorways(doors, w, h):
    """Marks the doors of a front w × h units (from facade()) for the game: each a Story_Doorway
    at the door's foot, the front's middle being the parent's origin."""
    return [{"name": f"Door{i}", "position": [round(dx - w / 2, 3), round(-h / 2, 3)],
             "components": [{"type": "Story_Doorway", "Height": round(dh, 3)}]}
            for i, (dx, dh) in enumerate(doors)]


def arched_window(x, y, w, h, frame=WOOD, glass=HAZE, shutters=True):
    """A window with a round top; x, y the top-left in pixels."""
    r = w / 2
    out = path(f"M{x:.1f},{y + h:.1f} L{x:.1f},{y + r:.1f} A{r:.1f},{r:.1f} 0 0 1 {x + w:.1f},{y + r:.1f} "
               f"L{x + w:.1f},{y + h:.1f} Z", frame)
    i = 6
    out += path(f"M{x + i:.1f},{y + h - i:.1f} L{x + i:.1f},{y + r:.1f} A{r - i:.1f},{r - i:.1f} 0 0 1 "
                f"{x + w - i:.1f},{y + r:.1f} L{x + w - i:.1f},{y + h - i:.1f} Z", glass)
    out += rect(x + w / 2 - 2, y + r * 0.4, 4, h - r * 0.4 - i, frame)
    out += rect(x + i, y + h * 0.62, w - 2 * i, 4, frame)
    out += path(f"M{x + i + 4:.1f},{y + h - i - 6:.1f} L{x + w * 0.42:.1f},{y + r:.1f}", "none", 0.45, PAPER, 3)
    if shutters:
        out += rect(x - w * 0.32, y + r * 0.6, w * 0.28, h - r * 0.6, frame, rx=3)
        out += rect(x + w + w * 0.04, y + r * 0.6, w * 0.28, h - r * 0.6, frame, rx=3)
        for k in range(4):
            yy = y + r * 0.6 + 10 + k * (h - r * 0.6 - 14) / 4
            out += rect(x - w * 0.3, yy, w * 0.24, 3, WOOD_DARK)
            out += rect(x + w + w * 0.06, yy, w * 0.24, 3, WOOD_DARK)
    out += rect(x - 6, y + h - 2, w + 12, 8, PLASTER3, rx=2)
    return out


def balcony(x, y, w, laundry=True, seed=0):
    rnd = random.Random(seed)
    out = rect(x, y, w, 10, STONE_DARK, rx=3)
    for k in range(int(w // 14) + 1):
        out += rect(x + 4 + k * 14, y - 46, 3, 46, NIGHT2)
    out += rect(x, y - 50, w, 5, NIGHT2, rx=2)
    if laundry:
        out += line(x + 6, y - 88, x + w - 6, y - 84, NIGHT2, 2)
        cx = x + 14
        while cx < x + w - 30:
            cw, ch = rnd.uniform(18, 34), rnd.uniform(26, 44)
            color = rnd.choice([ACCENT, BRICK, PAPER, PANEL, AWNING, HAZE])
            out += rect(cx, y - 87, cw, ch, color, rx=3)
            out += rect(cx + 3, y - 90, 3, 8, NIGHT2)
            cx += cw + rnd.uniform(6, 14)
    return out


def awning(x, y, w, h, a=AWNING, b=BRICK):
    out = ""
    n = max(4, int(w // 26))
    sw = w / n
    for k in range(n):
        out += path(f"M{x + k * sw:.1f},{y:.1f} L{x + (k + 1) * sw:.1f},{y:.1f} L{x + (k + 1) * sw + 4:.1f},{y + h:.1f} "
                    f"L{x + k * sw + 4:.1f},{y + h:.1f} Z", a if k % 2 == 0 else b)
    for k in range(n):
        cx = x + k * sw + sw / 2 + 4
        out += path(f"M{cx - sw / 2:.1f},{y + h:.1f} A{sw / 2:.1f},{sw / 3:.1f} 0 0 0 {cx + sw / 2:.1f},{y + h:.1f} Z",
                    a if k % 2 == 0 else b)
    return out


def door(x, y, w, h, wood=WOOD, knockers=True):
    r = w / 2
    out = path(f"M{x - 8:.1f},{y + h:.1f} L{x - 8:.1f},{y + r:.1f} A{r + 8:.1f},{r + 8:.1f} 0 0 1 {x + w + 8:.1f},{y + r:.1f} "
               f"L{x + w + 8:.1f},{y + h:.1f} Z", PLASTER3)
    out += path(f"M{x:.1f},{y + h:.1f} L{x:.1f},{y + r:.1f} A{r:.1f},{r:.1f} 0 0 1 {x + w:.1f},{y + r:.1f} "
                f"L{x + w:.1f},{y + h:.1f} Z", wood)
    out += rect(x + w / 2 - 1.5, y + 4, 3, h - 4, WOOD_DARK)
    for k in range(3):
        yy = y + r + 14 + k * (h - r - 24) / 3
        out += rect(x + 8, yy, w / 2 - 14, (h - r - 40) / 3, WOOD_DARK, rx=4, opacity=0.55)
        out += rect(x + w / 2 + 6, yy, w / 2 - 14, (h - r - 40) / 3, WOOD_DARK, rx=4, opacity=0.55)
    if knockers:
        for kx in (x + w / 2 - 12, x + w / 2 + 12):
            out += circle(kx, y + h * 0.52, 6, AWNING)
            out += path(f"M{kx - 7:.1f},{y + h * 0.52 + 4:.1f} A8,10 0 0 0 {kx + 7:.1f},{y + h * 0.52 + 4:.1f}",
                        "none", None, ACCENT, 3)
    out += rect(x - 10, y + h - 4, w + 20, 8, STONE_DARK, rx=2)
    return out


def bricks(w, h, base, line_color, y0=0):
    out = rect(0, y0, w, h - y0, base)
    row = 0
    y = y0 + 14
    while y < h:
        out += rect(0, y, w, 2, line_color, opacity=0.5)
        off = 0 if row % 2 == 0 else 22
        x = off
        while x < w:
            out += rect(x, y - 12, 2, 12, line_color, opacity=0.4)
            x += 44
        y += 14
        row += 1
    return out


def facade(name, w, h, style, seed, shop=None, upper="windows", door_at=None, sign=None):
    """A house front w × h units standing on the pavement; returns (picture, board placement,
    doors), the doors as (x of the door's middle from the front's left edge, door height)."""
    rnd = random.Random(seed)
    W, H = w * P, h * P
    base = {"brick": BRICK_DARK, "brick2": BRICK, "plaster": PLASTER, "plaster2": PLASTER2,
            "stone": STONE, "white": PAPER}[style]
    out = ""
    if style.startswith("brick"):
        out += bricks(W, H, base, BRICK_DEEP, 18)
    elif upper == "shed":
        # Corrugated sheet: a ridge every 16 px.
        out += rect(0, 18, W, H - 18, base)
        for k in range(int(W // 16)):
            out += rect(k * 16 + 6, 18, 4, H - 18, STONE_DARK, opacity=0.35)
    else:
        out += rect(0, 18, W, H - 18, base)
        for k in range(6):
            out += rect(rnd.uniform(0, W - 60), rnd.uniform(40, H - 60), rnd.uniform(30, 90), rnd.uniform(10, 30),
                        PLASTER3, rx=8, opacity=0.35)
    # The cornice and the roof's line, with something on the roof.
    out += rect(-4, 10, W + 8, 16, STONE_DARK if style != "white" else HAZE, rx=4)
    out += rect(0, 26, W, 6, NIGHT2, opacity=0.25)
    roof = {"industrial": "vents", "shed": "ridge", "barred": "wire"}.get(upper) or rnd.choice(["dish", "heater", "none", "tank"])
    if roof == "vents":
        for k in range(int(W // 180)):
            out += rect(60 + k * 180, -6, 34, 18, STONE_DARK, rx=4) + rect(64 + k * 180, -12, 26, 8, PANEL, rx=3)
    elif roof == "ridge":
        out += path(f"M-4,14 L{W / 2:.1f},-12 L{W + 4:.1f},14 Z", STONE_DARK)
    elif roof == "wire":
        for k in range(int(W // 40)):
            out += path(f"M{k * 40},8 l20,-12 l20,12", "none", None, NIGHT2, 2.5)
    if roof == "dish":
        out += ellipse(W * 0.75, 4, 16, 10, PAPER) + rect(W * 0.75 - 2, 4, 4, 10, NIGHT2)
    elif roof == "heater":
        out += rect(W * 0.2, -2, 40, 14, HAZE, rx=5)
    elif roof == "tank":
        out += rect(W * 0.6, -4, 30, 16, PANEL, rx=6)
    # Floors above the ground floor.
    ground_h = GROUND_FLOOR_H * P
    door_px = DOOR_H * P
    doors = []
    top = 40
    floors_h = H - ground_h - top
    if upper == "industrial" and floors_h > 90:
        # A works' tall steel-framed windows in a row, a concrete band over them.
        n = max(1, int(w // 2.0))
        ww, wh = min(90, W / n * 0.6), min(floors_h - 60, 200)
        out += rect(0, top + 12, W, 14, PLASTER3)
        for k in range(n):
            x0 = W * (k + 0.5) / n - ww / 2
            out += rect(x0 - 6, top + 40, ww + 12, wh + 12, STONE_DARK, rx=4) + rect(x0, top + 46, ww, wh, FAR2)
            for j in range(1, 4):
                out += rect(x0 + ww * j / 4 - 2, top + 46, 4, wh, STONE_DARK)
            for j in range(1, 5):
                out += rect(x0, top + 46 + wh * j / 5 - 2, ww, 4, STONE_DARK)
    elif upper == "barred" and floors_h > 90:
        n = max(1, int(w // 1.6))
        for f in range(max(1, int(floors_h // 130))):
            fy = top + 30 + f * 130
            for k in range(n):
                cx = W * (k + 0.5) / n
                out += rect(cx - 24, fy, 48, 56, NIGHT, rx=3)
                for j in range(4):
                    out += rect(cx - 20 + j * 12, fy, 4, 56, STONE_DARK)
    elif upper == "shed" and floors_h > 90:
        n = max(1, int(w // 3))
        for k in range(n):
            cx = W * (k + 0.5) / n
            out += rect(cx - 50, top + 30, 100, 30, HAZE, rx=4, opacity=0.8)
    elif upper == "windows" and floors_h > 90:
        n = max(1, int(w // 2.2))
        ww = min(64, W / n * 0.45)
        for f in range(max(1, int(floors_h // 150))):
            fy = top + 20 + f * 150
            for k in range(n):
                cx = W * (k + 0.5) / n
                out += arched_window(cx - ww / 2, fy, ww, min(120, floors_h - 30), shutters=rnd.random() < 0.6)
            if rnd.random() < 0.55:
                bx = W * rnd.uniform(0.1, 0.4)
                out += balcony(bx, fy + 130, W * 0.45, laundry=rnd.random() < 0.8, seed=seed + f)
    board_place = None
    gy = H - ground_h
    if shop:
        kind = shop
        sx, sw = W * 0.08, W * 0.84
        out += rect(sx - 6, gy + 30, sw + 12, ground_h - 30, NIGHT2, rx=4)
        if kind == "shutter":
            out += rect(sx, gy + 36, sw * 0.62, ground_h - 36, HAZE)
            for k in range(int((ground_h - 36) // 10)):
                out += rect(sx, gy + 40 + k * 10, sw * 0.62, 3, STONE_DARK, opacity=0.6)
            out += rect(sx + sw * 0.31 - 16, H - 14, 32, 6, NIGHT2, rx=3)
        else:
            out += rect(sx, gy + 36, sw * 0.62, ground_h - 36, GLASS)
            out += path(f"M{sx + 14:.1f},{H - 20:.1f} L{sx + sw * 0.3:.1f},{gy + 50:.1f}", "none", 0.35, PAPER, 3)
            out += goods(kind, sx, gy + 36, sw * 0.62, ground_h - 36, rnd)
        # Every shop front has its door beside the window or the shutter.
        dw = min(sw * 0.34, 96)
        dx, dy = sx + sw * 0.66 + (sw * 0.34 - dw) / 2, H - door_px
        out += rect(dx, dy, dw, door_px, WOOD)
        out += rect(dx + 8, dy + 12, dw - 16, door_px * 0.45, GLASS)
        out += circle(dx + 12, dy + door_px * 0.55, 4, AWNING)
        doors.append(((dx + dw / 2) / P, DOOR_H))
        if upper == "windows":
            out += awning(sx - 10, gy + 6, sw + 20, 22)
        else:   # a works' plain steel canopy
            out += rect(sx - 10, gy + 8, sw + 20, 16, STONE_DARK, rx=3) + rect(sx - 10, gy + 24, sw + 20, 5, NIGHT2, opacity=0.3)
        board_place = (sx / P + sw / P / 2, (H - gy + 4) / P)
    elif door_at is not None:
        out += door(W * door_at - 44, H - door_px, 88, door_px)
        doors.append((W * door_at / P, DOOR_H))
        out += rect(W * 0.1, gy + 70, W * 0.18, 60, WOOD, rx=4) if W > 400 else ""
    out += rect(0, H - 10, W, 10, STONE_DARK)
    pic = svg(f"fronts/{name}", w, h, out)
    return pic, board_place, doors


def goods(kind, x, y, w, h, rnd):
    """What the shop window shows."""
    out = ""
    if kind == "bakery":
        for k in range(4):
            out += path(f"M{x + 12 + k * w / 4:.1f},{y + h - 20:.1f} q{w / 10:.1f},-{h * 0.7:.1f} {w / 5:.1f},0 Z", AWNING)
            out += path(f"M{x + 18 + k * w / 4:.1f},{y + h - 26:.1f} q{w / 14:.1f},-{h * 0.5:.1f} {w / 7:.1f},0", "none",
                        0.8, ACCENT, 3)
    elif kind == "grocery":
        for row in range(3):
            out += rect(x + 6, y + 20 + row * h / 3.2, w - 12, 4, WOOD)
            for k in range(int(w // 18)):
                out += circle(x + 14 + k * 18, y + 12 + row * h / 3.2, 7, rnd.choice([BRICK, AWNING, LEAF3, ACCENT]))
    elif kind == "tailor":
        out += ellipse(x + w * 0.3, y + h * 0.25, 16, 20, PAPER)
        out += path(f"M{x + w * 0.3 - 30:.1f},{y + h * 0.35:.1f} L{x + w * 0.3 + 30:.1f},{y + h * 0.35:.1f} "
                    f"L{x + w * 0.3 + 22:.1f},{y + h * 0.85:.1f} L{x + w * 0.3 - 22:.1f},{y + h * 0.85:.1f} Z", PANEL)
        out += rect(x + w * 0.3 - 3, y + h * 0.85, 6, h * 0.15, NIGHT2)
        for k in range(5):
            out += rect(x + w * 0.55 + k * 12, y + 20, 9, h * 0.5, rnd.choice([BRICK, AWNING, HAZE, PAPER]), rx=3)
    elif kind == "cafenet":
        for k in range(3):
            mx = x + 16 + k * (w - 20) / 3
            out += rect(mx, y + h * 0.3, (w - 40) / 3.4, h * 0.3, NIGHT2, rx=4)
            out += rect(mx + 4, y + h * 0.3 + 4, (w - 40) / 3.4 - 8, h * 0.3 - 8, SCREEN if k != 1 else ACCENT)
            out += rect(mx + (w - 40) / 6.8 - 3, y + h * 0.6, 6, 10, NIGHT2)
        out += rect(x + 6, y + h * 0.66, w - 12, 6, WOOD)
    elif kind == "pharmacy":
        out += rect(x + w / 2 - 8, y + h * 0.2, 16, h * 0.4, BRICK)
        out += rect(x + w / 2 - h * 0.2, y + h * 0.4 - 8, h * 0.4, 16, BRICK)
    return out


def plane_tree(name, w=4.2, h=7.5, seed=0):
    rnd = random.Random(seed)
    W, H = w * P, h * P
    out = path(f"M{W * 0.45:.1f},{H:.1f} L{W * 0.47:.1f},{H * 0.35:.1f} L{W * 0.53:.1f},{H * 0.35:.1f} L{W * 0.57:.1f},{H:.1f} Z",
               PLASTER3)
    for k in range(8):
        out += ellipse(W * rnd.uniform(0.46, 0.55), H * rnd.uniform(0.45, 0.95), rnd.uniform(3, 7), rnd.uniform(6, 14),
                       rnd.choice([HAZE, PAPER, STONE]), 0.8)
    out += path(f"M{W * 0.5:.1f},{H * 0.45:.1f} L{W * 0.3:.1f},{H * 0.3:.1f}", "none", None, PLASTER3, 10)
    out += path(f"M{W * 0.52:.1f},{H * 0.5:.1f} L{W * 0.72:.1f},{H * 0.32:.1f}", "none", None, PLASTER3, 9)
    blobs = [(0.5, 0.22, 0.34), (0.28, 0.3, 0.24), (0.72, 0.3, 0.24), (0.38, 0.14, 0.22), (0.63, 0.14, 0.22),
             (0.5, 0.36, 0.22), (0.2, 0.4, 0.16), (0.8, 0.4, 0.16)]
    for i, (bx, by, br) in enumerate(blobs):
        out += circle(W * bx, H * by, W * br, [LEAF1, LEAF2, LEAF3][i % 3])
    for k in range(26):
        out += circle(W * rnd.uniform(0.15, 0.85), H * rnd.uniform(0.06, 0.44), W * rnd.uniform(0.03, 0.07),
                      rnd.choice([LEAF1, LEAF2, LEAF3, "#6E9B6A"]), 0.9)
    return svg(f"props/{name}", w, h, out)


def lamp_post():
    W, H = 1.0 * P, 6.0 * P
    out = rect(W / 2 - 5, 40, 10, H - 40, NIGHT2, rx=4)
    out += rect(W / 2 - 12, H - 30, 24, 30, NIGHT2, rx=5)
    out += path(f"M{W / 2:.1f},44 q0,-30 -26,-30", "none", None, NIGHT2, 8)
    out += path(f"M{W / 2 - 44:.1f},18 L{W / 2 - 10:.1f},18 L{W / 2 - 16:.1f},30 L{W / 2 - 38:.1f},30 Z", NIGHT2)
    out += rect(W / 2 - 36, 28, 18, 8, AWNING, rx=3)
    glow = svg("props/lamp_glow", 3, 3, radial("g", 120, 120, 120, [(0, ACCENT, 0.95), (35, ACCENT, 0.45), (100, ACCENT, 0)])
               + circle(120, 120, 120, "url(#g)"))
    return svg("props/lamp_post", 1.0, 6.0, out), glow


def motorbike():
    W, H = 2.4 * P, 1.4 * P
    out = circle(34, H - 28, 26, NIGHT2) + circle(34, H - 28, 12, HAZE)
    out += circle(W - 34, H - 28, 26, NIGHT2) + circle(W - 34, H - 28, 12, HAZE)
    out += path(f"M34,{H - 28:.1f} L80,{H - 60:.1f} L140,{H - 60:.1f} L{W - 34:.1f},{H - 28:.1f}", "none", None, STONE_DARK, 8)
    out += path(f"M60,{H - 70:.1f} Q100,{H - 95:.1f} 130,{H - 70:.1f} L126,{H - 56:.1f} L66,{H - 56:.1f} Z", BRICK)
    out += rect(70, H - 84, 46, 12, NIGHT2, rx=6)
    out += path(f"M{W - 50:.1f},{H - 60:.1f} L{W - 44:.1f},{H - 100:.1f} L{W - 26:.1f},{H - 104:.1f}", "none", None, NIGHT2, 6)
    out += circle(W - 26, H - 92, 7, AWNING)
    return svg("props/motorbike", 2.4, 1.4, out)


def tea_stall():
    W, H = 3.4 * P, 3.2 * P
    out = rect(10, 60, W - 20, H - 60, WOOD) + rect(0, 40, W, 26, BRICK, rx=6)
    out += awning(0, 30, W, 24, ACCENT, PAPER)
    out += rect(20, H * 0.5, W - 40, 10, WOOD_DARK)
    out += rect(30, H * 0.5 - 46, 30, 40, AWNING, rx=8) + rect(36, H * 0.5 - 60, 18, 14, ACCENT, rx=4)
    out += rect(40, H * 0.5 - 14, 10, 10, NIGHT2)
    for k in range(5):
        out += rect(90 + k * 24, H * 0.5 - 20, 12, 18, "#C8553D", rx=3, opacity=0.9)
        out += rect(92 + k * 24, H * 0.5 - 18, 8, 6, PAPER, opacity=0.7)
    out += rect(30, H * 0.62, W - 60, H * 0.3, WOOD_DARK, rx=6)
    return svg("props/tea_stall", 3.4, 3.2, out)


def bench():
    W, H = 2.2 * P, 1.0 * P
    out = rect(0, 20, W, 14, WOOD, rx=4) + rect(0, 44, W, 12, WOOD, rx=4)
    out += rect(14, 56, 8, H - 56, NIGHT2) + rect(W - 22, 56, 8, H - 56, NIGHT2)
    return svg("props/bench", 2.2, 1.0, out)


def crates(seed):
    rnd = random.Random(seed)
    W, H = 2.6 * P, 1.8 * P
    out = ""
    boxes = [(0, H - 64, 74, 64), (78, H - 64, 74, 64), (40, H - 124, 70, 60), (156, H - 50, 50, 50)]
    for (x, y, w, h) in boxes:
        out += rect(x, y, w, h, rnd.choice([PLASTER3, "#B89A6A"]), rx=3)
        out += path(f"M{x + 4},{y + 4} L{x + w - 4},{y + h - 4} M{x + w - 4},{y + 4} L{x + 4},{y + h - 4}", "none", 0.6, WOOD, 3)
        out += rect(x, y, w, 6, WOOD, opacity=0.7)
    return svg(f"props/crates{seed}", 2.6, 1.8, out)


def truck():
    W, H = 5.2 * P, 2.6 * P
    out = rect(0, 40, W * 0.68, H - 86, PLASTER3, rx=6)
    for k in range(6):
        out += rect(8 + k * 46, 48, 6, H - 100, WOOD, opacity=0.5)
    out += path(f"M{W * 0.7:.1f},{H - 46:.1f} L{W * 0.7:.1f},60 L{W * 0.86:.1f},60 L{W - 6:.1f},{H * 0.5:.1f} L{W - 6:.1f},{H - 46:.1f} Z", PANEL)
    out += path(f"M{W * 0.73:.1f},72 L{W * 0.85:.1f},72 L{W * 0.94:.1f},{H * 0.48:.1f} L{W * 0.73:.1f},{H * 0.48:.1f} Z", HAZE)
    out += rect(0, H - 50, W, 14, NIGHT2, rx=4)
    for cx in (60, W * 0.5, W - 60):
        out += circle(cx, H - 30, 28, NIGHT2) + circle(cx, H - 30, 12, STONE)
    out += rect(W - 18, H * 0.55, 12, 16, AWNING, rx=3)
    return svg("props/truck", 5.2, 2.6, out)


def ambulance():
    W, H = 4.6 * P, 2.4 * P
    out = rect(0, 30, W * 0.72, H - 70, PAPER, rx=10)
    out += path(f"M{W * 0.72:.1f},{H - 40:.1f} L{W * 0.72:.1f},60 L{W * 0.86:.1f},60 L{W - 4:.1f},{H * 0.52:.1f} L{W - 4:.1f},{H - 40:.1f} Z", PAPER)
    out += path(f"M{W * 0.75:.1f},72 L{W * 0.85:.1f},72 L{W * 0.94:.1f},{H * 0.48:.1f} L{W * 0.75:.1f},{H * 0.48:.1f} Z", HAZE)
    out += rect(0, H * 0.55, W - 4, 14, BRICK)
    out += rect(W * 0.3 - 10, 56, 20, 56, BRICK) + rect(W * 0.3 - 28, 74, 56, 20, BRICK)
    out += rect(W * 0.5, 16, 40, 16, PANEL, rx=5)
    for cx in (70, W - 70):
        out += circle(cx, H - 26, 26, NIGHT2) + circle(cx, H - 26, 11, STONE)
    return svg("props/ambulance", 4.6, 2.4, out)


def pavement(name, w, tile=STONE, top=PLASTER3, gutter=True):
    """The pavement, the kerb, the water channel and the road, w units long, 4 units deep."""
    W, H = w * P, 4.0 * P
    out = rect(0, 0, W, 0.55 * P, tile)
    x = 0
    while x < W:
        out += rect(x, 0, 2, 0.55 * P, STONE_DARK, opacity=0.6)
        x += 0.6 * P
    out += rect(0, 0, W, 5, top)
    out += rect(0, 0.55 * P, W, 0.14 * P, PAPER, opacity=0.85)
    if not gutter:
        out += rect(0, 0.69 * P, W, 0.55 * P, STONE_DARK)
    if gutter:
        out += rect(0, 0.69 * P, W, 0.45 * P, NIGHT)
        for k in range(int(w * 1.5)):
            xx = (k * 53) % W
            out += rect(xx, 0.8 * P + (k % 3) * 8, 26, 3, HAZE, rx=1.5, opacity=0.55)
        out += rect(0, 1.14 * P, W, 0.1 * P, STONE_DARK)
    out += rect(0, 1.24 * P, W, H - 1.24 * P, "#2B3A46")
    x = 20
    while x < W:
        out += rect(x, 2.3 * P, 60, 6, AWNING, opacity=0.7)
        x += 160
    return svg(f"ground/{name}", w, 4.0, out)


def skyline(name, w, h, seed, kind):
    """A far layer: silhouettes darker and bluer with distance."""
    rnd = random.Random(seed)
    W, H = w * P, h * P
    out = ""
    # Mountains behind everything.
    pts = [(0, H * 0.55)]
    x = 0
    while x < W:
        x += rnd.uniform(120, 260)
        pts.append((x, H * rnd.uniform(0.25, 0.5)))
    pts.append((W, H))
    pts.append((0, H))
    out += path("M" + " L".join(f"{px:.0f},{py:.0f}" for px, py in pts) + " Z", FAR3, 0.75)
    for px, py in pts[1:-2]:
        out += path(f"M{px - 30:.0f},{py + 18:.0f} L{px:.0f},{py:.0f} L{px + 30:.0f},{py + 18:.0f} Z", PAPER, 0.5)
    x = 0
    while x < W:
        bw = rnd.uniform(70, 170)
        bh = rnd.uniform(0.25, 0.6) * H
        out += rect(x, H - bh, bw, bh, FAR2)
        for k in range(int(bh // 34)):
            for j in range(int(bw // 30)):
                if rnd.random() < 0.2:
                    out += rect(x + 10 + j * 30, H - bh + 14 + k * 34, 10, 12, ACCENT, opacity=0.35)
        x += bw + rnd.uniform(0, 16)
    # Landmarks of the place.
    if kind in ("alley", "bazaar"):
        cx = W * 0.35
        out += rect(cx - 90, H * 0.5, 180, H * 0.5, FAR1)
        out += path(f"M{cx - 80:.0f},{H * 0.5:.0f} Q{cx:.0f},{H * 0.05:.0f} {cx + 80:.0f},{H * 0.5:.0f} Z", "#4F8FA0")
        out += rect(cx - 3, H * 0.08, 6, 26, AWNING)
        for mx in (cx - 130, cx + 130):
            out += rect(mx - 12, H * 0.12, 24, H * 0.88, FAR1)
            out += path(f"M{mx - 16:.0f},{H * 0.14:.0f} L{mx:.0f},{H * 0.02:.0f} L{mx + 16:.0f},{H * 0.14:.0f} Z", "#4F8FA0")
    if kind in ("alley", "plant"):
        cx = W * 0.75
        out += rect(cx - 60, H * 0.3, 120, 70, FAR1, rx=12)
        for lx in (cx - 50, cx - 10, cx + 30):
            out += rect(lx, H * 0.3 + 60, 12, H * 0.7, FAR1)
    if kind == "alley":
        cx = W * 0.56
        out += rect(cx - 8, H * 0.05, 16, H * 0.95, FAR1)
        out += ellipse(cx, H * 0.2, 46, 22, FAR1)
        out += rect(cx - 2, -20, 4, H * 0.1, FAR1)
    if kind == "bazaar":
        for k in range(5):
            cx = W * (0.1 + k * 0.2)
            out += path(f"M{cx - 60:.0f},{H * 0.7:.0f} Q{cx:.0f},{H * 0.4:.0f} {cx + 60:.0f},{H * 0.7:.0f} Z", "#B5533C", 0.6)
    if kind == "prison":
        out += rect(0, H * 0.62, W, H * 0.38, FAR1)
        for k in range(int(W // 60)):
            out += path(f"M{k * 60:.0f},{H * 0.62:.0f} l30,-18 l30,18", "none", 0.8, NIGHT2, 3)
    if kind == "hospital":
        cx = W * 0.6
        out += rect(cx - 120, H * 0.2, 240, H * 0.8, FAR1)
        for k in range(6):
            for j in range(5):
                out += rect(cx - 100 + j * 44, H * 0.26 + k * 40, 24, 18, HAZE, opacity=0.4)
    return svg(f"far/{name}", w, h, out)


# ---------------------------------------------------------------- the sky (on the camera)

def sky_pictures():
    day = svg("sky/day", 44, 26, vgrad_abs("d", 0, 26 * P, [(0, "#5E8FB3"), (55, HAZE), (100, PAPER)])
              + rect(0, 0, 44 * P, 26 * P, "url(#d)"))
    dusk = svg("sky/dusk", 44, 26, vgrad_abs("k", 0, 26 * P, [(0, PANEL), (45, BRICK), (75, ACCENT), (100, AWNING)])
               + rect(0, 0, 44 * P, 26 * P, "url(#k)"))
    night = svg("sky/night", 44, 26, vgrad_abs("n", 0, 26 * P, [(0, NIGHT2), (60, NIGHT), (100, PANEL)])
                + rect(0, 0, 44 * P, 26 * P, "url(#n)"))
    rnd = random.Random(7)
    stars_body = "".join(circle(rnd.uniform(0, 44 * P), rnd.uniform(0, 14 * P), rnd.uniform(1.5, 3.5), PAPER,
                                round(rnd.uniform(0.5, 1), 2)) for _ in range(220))
    stars = svg("sky/stars", 44, 26, stars_body)
    sun = svg("sky/sun", 3, 3, radial("s", 120, 120, 120, [(0, AWNING, 1), (42, AWNING, 1), (44, ACCENT, 0.5), (100, ACCENT, 0)])
              + circle(120, 120, 120, "url(#s)"))
    moon = svg("sky/moon", 2, 2, circle(80, 80, 52, PAPER) + circle(64, 70, 10, HAZE, 0.6) + circle(96, 96, 7, HAZE, 0.5)
               + circle(90, 58, 5, HAZE, 0.5))
    clouds = []
    for k in range(4):
        rnd = random.Random(20 + k)
        w, h = rnd.uniform(3.5, 5.5), 1.6
        body = ""
        for j in range(6):
            body += ellipse(rnd.uniform(0.25, 0.75) * w * P, rnd.uniform(0.45, 0.7) * h * P, rnd.uniform(0.14, 0.24) * w * P,
                            rnd.uniform(0.22, 0.34) * h * P, PAPER, 0.92)
        body += rect(0.15 * w * P, 0.62 * h * P, 0.7 * w * P, 0.2 * h * P, PAPER, rx=20, opacity=0.92)
        clouds.append((svg(f"sky/cloud{k}", w, h, body), w, h))
    shade = svg("sky/shade", 4, 4, rect(0, 0, 4 * P, 4 * P, NIGHT2))
    return day, dusk, night, stars, sun, moon, clouds, shade


# ---------------------------------------------------------------- the character

WALK_LEG = [(24, 4), (8, 16), (-20, 8), (0, 42)]     # thigh from upright (forward +), knee bend
RUN_LEG = [(42, 22), (16, 58), (-34, 34), (28, 70)]


def figure(coat, trousers, frame, extra=""):
    """Reza facing right in one pose: 0 idle, 1-4 walk, 5-8 run, 9 sad, 10 dig, 11 idle breathing."""
    W, H = 2.4 * P, 3.2 * P
    cx = W / 2
    lean, bounce = 0, 0
    near_leg, far_leg = (3, 2), (-3, 2)
    near_arm, far_arm = (4, 10), (-4, 10)   # upper arm from upright (forward +), elbow bend forward
    if 1 <= frame <= 4:
        i = frame - 1
        near_leg, far_leg = WALK_LEG[i], WALK_LEG[(i + 2) % 4]
        near_arm, far_arm = (-far_leg[0] * 0.9, 18), (-near_leg[0] * 0.9, 18)
        bounce = 3 if i in (1, 3) else 0
    elif 5 <= frame <= 8:
        i = frame - 5
        near_leg, far_leg = RUN_LEG[i], RUN_LEG[(i + 2) % 4]
        near_arm, far_arm = (-far_leg[0] * 1.1, 85), (-near_leg[0] * 1.1, 85)
        bounce, lean = (9 if i in (1, 3) else 0), 10
    elif frame == 9:
        lean = 5
        near_arm, far_arm = (2, 4), (-2, 4)
    elif frame == 10:
        lean = 22
        near_arm, far_arm = (70, 40), (55, 50)
        near_leg, far_leg = (18, 30), (-12, 6)
    elif frame == 11:
        bounce = 2
    sole = H - SOLE_GAP
    # Standing, the legs (60 + 58) and the foot (8) reach from the hip down to the sole.
    hip_x, hip_y = cx, sole - 126 - bounce
    shoulder_x, shoulder_y = hip_x + lean * 0.9, hip_y - 76
    shadow = ellipse(cx, H - 4, 34, 5, NIGHT2, 0.25)
    out = ""

    def limb(px, py, a1, l1, bend, l2, width, color, foot=None, backward=True):
        x1 = px + l1 * math.sin(math.radians(a1))
        y1 = py + l1 * math.cos(math.radians(a1))
        a2 = a1 - bend if backward else a1 + bend
        x2 = x1 + l2 * math.sin(math.radians(a2))
        y2 = y1 + l2 * math.cos(math.radians(a2))
        s = (f'<path d="M{px:.1f},{py:.1f} L{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}" fill="none" stroke="{color}" '
             f'stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>\n')
        if foot:
            s += ellipse(x2 + 9, y2 + 2, 14, 6, foot)
        return s

    # The far leg and arm first, a shade darker.
    out += limb(hip_x, hip_y, far_leg[0], 60, far_leg[1], 58, 20, shade(trousers), NIGHT2)
    out += limb(shoulder_x - 4, shoulder_y + 8, far_arm[0] + lean, 38, far_arm[1], 36, 14, shade(coat), backward=False)
    out += path(f"M{shoulder_x - 21:.1f},{shoulder_y:.1f} Q{shoulder_x:.1f},{shoulder_y - 10:.1f} {shoulder_x + 21:.1f},{shoulder_y:.1f} "
                f"L{hip_x + 18:.1f},{hip_y + 6:.1f} L{hip_x - 18:.1f},{hip_y + 6:.1f} Z", coat)
    out += rect(hip_x - 18, hip_y - 8, 36, 10, NIGHT2, rx=3, opacity=0.6)
    out += extra.replace("TX", f"{shoulder_x:.1f}").replace("SY", f"{shoulder_y:.1f}")
    sad = frame == 9
    hx, hy = shoulder_x + lean * 0.4 + 3, shoulder_y - 30 + (6 if sad else 0)
    out += rect(hx - 7, shoulder_y - 14, 12, 16, SKIN, rx=4)
    out += ellipse(hx, hy, 20, 23, SKIN)
    out += path(f"M{hx - 21:.1f},{hy - 2:.1f} Q{hx - 20:.1f},{hy - 28:.1f} {hx + 2:.1f},{hy - 26:.1f} "
                f"Q{hx + 22:.1f},{hy - 26:.1f} {hx + 21:.1f},{hy - 8:.1f} L{hx + 12:.1f},{hy - 12:.1f} "
                f"L{hx - 10:.1f},{hy - 10:.1f} L{hx - 14:.1f},{hy + 4:.1f} Z", HAIR)
    eye_y = hy - 2 + (3 if sad else 0)
    out += circle(hx + 11, eye_y, 2.6, NIGHT2)
    out += path(f"M{hx + 6:.1f},{eye_y - 7 + (2 if sad else 0):.1f} L{hx + 15:.1f},{eye_y - 8 + (5 if sad else 0):.1f}",
                "none", None, HAIR, 3)
    out += path(f"M{hx + 19:.1f},{hy + 1:.1f} L{hx + 23:.1f},{hy + 7:.1f} L{hx + 18:.1f},{hy + 8:.1f}", SKIN)
    smile = hy + (9 if sad else 15)
    out += path(f"M{hx + 8:.1f},{hy + 12:.1f} Q{hx + 13:.1f},{smile:.1f} {hx + 17:.1f},{hy + 12:.1f}", "none", None, BRICK_DEEP, 2.5)
    out += path(f"M{hx - 14:.1f},{hy + 6:.1f} Q{hx:.1f},{hy + 26:.1f} {hx + 14:.1f},{hy + 12:.1f}", "none", 0.3, HAIR, 3)
    out += limb(hip_x, hip_y, near_leg[0], 60, near_leg[1], 58, 21, trousers, NIGHT2)
    out += limb(shoulder_x + 2, shoulder_y + 8, near_arm[0] + lean, 38, near_arm[1], 36, 15, coat, backward=False)
    if frame == 10:
        tip_x, tip_y = shoulder_x + 70, H - 8
        out += line(shoulder_x + 40, shoulder_y + 40, tip_x, tip_y - 14, WOOD, 6)
        out += path(f"M{tip_x - 14:.1f},{tip_y - 18:.1f} L{tip_x + 12:.1f},{tip_y - 12:.1f} L{tip_x + 2:.1f},{tip_y:.1f} Z", STONE_DARK)
    # Scaled about the soles, so he keeps standing on the pavement at the size of the doors.
    return (shadow + f'<g transform="translate({cx:.1f},{sole:.1f}) scale({FIGURE_SCALE}) translate({-cx:.1f},{-sole:.1f})">\n'
            + out + '</g>\n')


def shade(color):
    c = color.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % (int(r * 0.75), int(g * 0.75), int(b * 0.78))


def avatar_frames(name, coat, trousers, extra=""):
    return [svg(f"character/{name}_{f}", 2.4, 3.2, figure(coat, trousers, f, extra)) for f in range(12)]


# ---------------------------------------------------------------- environments

def tree_with_fade(name, x, seed, order=12):
    pic = plane_tree(f"plane_tree{seed % 3}", seed=seed % 3)
    obj = on_ground(name, pic, x, 4.2, 7.5, order, lift=-0.9)
    obj["components"] += [
        {"type": "Animator", "controller": "animators/FrontObject"},
        {"type": "Story_FrontObjects", "_animator": "."},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 3.0], "offset": [0, -2.0]}]
    return obj


def lamp(name, x, post, glow, order=11):
    obj = on_ground(name, post, x, 1.0, 6.0, order, lift=-0.6)
    obj["children"] = [sprite("Glow", glow, -0.26, 2.45, 3, 3, 35, color=[1, 1, 1, 0.55])]
    obj["components"] += [
        {"type": "Animator", "controller": "animators/StreetLamp"},
        {"type": "Light", "_animator": "."},
        {"type": "BoxCollider2D", "isTrigger": True, "size": [1.4, 3.0], "offset": [0, -1.5]}]
    return obj


def parallax_fix(obj, ratio, span):
    obj["components"].append({"type": "PerspectiveObj_Fix", "Ratio": ratio, "MinX": -span, "MaxX": span})
    return obj


def env_template(key, title, width, layers, limits, blocks=()):
    """One environment: its limits, its far layer, its fronts and pavement, its foreground."""
    children = [{"name": "Far", "children": layers["far"]},
                {"name": "Fronts", "children": layers["fronts"]},
                {"name": "Ground", "children": layers["ground"]},
                {"name": "Props", "children": layers.get("props", [])},
                {"name": "Foreground", "children": layers["front"]},
                {"name": "Apprentice", "position": [limits[2] + 6, -1.4]}]
    for i, (direction, pos, label) in enumerate(blocks):
        children.append({"name": f"Block{i}", "components": [{"type": "Story_EnvBlock", "BlockDirection": direction, "Pos": pos}]})
    return {"name": title, "components": [
        {"type": "Story_Env", "LeftLimit": limits[0], "RightLimit": limits[1], "PlayerLeftLimit": limits[2],
         "PlayerRightLimit": limits[3]},
        {"type": "Story_SideWalk", "_rainDrops": "./Ground/Rain"}],
        "children": children}


def rain(width):
    rnd = random.Random(3)
    body = "".join(line(x := rnd.uniform(0, 18 * P), y := rnd.uniform(0, 11 * P), x - 8, y + 30, HAZE, 2, 0.6)
                   for _ in range(160))
    pic = svg("props/rain", 18, 11, body)
    return sprite("Rain", pic, 0, 2, 18, 11, 32, components=[
        {"type": "PerspectiveObj_Fix", "Ratio": -1, "MinX": -200, "MaxX": 200}])


def ground_strip(key, width, **kw):
    out = []
    seg = 16
    for i in range(int(math.ceil((width + 8) / seg))):
        pic = pavement(f"{key}_{i % 2}", seg, **kw)
        out.append(sprite(f"Pavement{i}", pic, i * seg + seg / 2 - 4, GROUND - 2.0, seg + 0.02, 4.0, -25))
    return out


def far_layer(key, width, kind, seed):
    pic = skyline(f"{key}", width * 0.6 + 20, 7, seed, kind)
    obj = sprite("Skyline", pic, width / 2, GROUND + 3.2, width * 0.6 + 20, 7, -60)
    return [parallax_fix(obj, -0.6, 400)]


def alley(post, glow):
    width = 64
    fronts, props, front = [], [], []
    shops = [
        ("bakery", "نانوایی سنگکی", "brick", 7, 8.3, "bakery"),
        (None, None, "plaster", 5.5, 9.1, None),
        ("grocery", "بقالی جواد", "plaster2", 7.5, 8.1, "grocery"),
        ("tailor", "خیاطی", "brick2", 6, 9.5, "tailor"),
        (None, None, "plaster", 6, 8.5, None),
        ("cafenet", "کافی‌نت فرید", "brick", 7.5, 8.7, "cafenet"),
        (None, None, "plaster2", 5.5, 9.3, None),
        ("house", None, "brick2", 6.5, 8.9, None),
        ("locked", None, "stone", 6.0, 9.7, None),
    ]
    x = 1.0
    for i, (kind, text, style, w, h, shop) in enumerate(shops):
        name = f"Alley{i}"
        door_at = None if shop else (0.3 if i % 2 else 0.62)
        pic, place, doors = facade(f"alley_{i}", w, h, style, 100 + i, shop=shop, door_at=door_at)
        children = doorways(doors, w, h)
        if text:
            bw = min(w * 0.7, 3.4)
            children.append(board("Sign", text, place[0] - w / 2, place[1] - h / 2 + 0.45, bw, 0.78, -28))
        if kind == "locked":
            # Over the door, where a name plate hangs.
            children.append(board("Plate", "خانه‌ی فرامرز", w * door_at - w / 2, -h / 2 + DOOR_H + 0.55, 2.2, 0.56, -28,
                                  fill=WOOD_DARK, edge=AWNING, size=22))
        fronts.append(on_ground(name, pic, x, w, h, -30, children=children))
        x += w + (0.6 if i % 3 == 2 else 0.1)
    # The tea stall at the corner, a motorbike, trees along the water channel and lamps.
    props.append(on_ground("TeaStall", tea_stall(), 30.6, 3.4, 3.2, -10,
                           children=[board("Sign", "چای", 0, 2.0, 1.3, 0.5, -9, fill=BRICK, edge=PAPER, size=24)]))
    props.append(on_ground("Motorbike", motorbike(), 20.5, 2.4, 1.4, -9))
    props.append(on_ground("Bench", bench(), 44.2, 2.2, 1.0, -9))
    for i, tx in enumerate([5.5, 16, 27.5, 39, 50.5]):
        front.append(tree_with_fade(f"Tree{i}", tx, i))
    for i, lx in enumerate([11, 34, 57]):
        front.append(lamp(f"Lamp{i}", lx, post, glow))
    for obj in front:
        parallax_fix(obj, 0.18, 200)
    layers = {"far": far_layer("alley", width, "alley", 1), "fronts": fronts, "ground": ground_strip("alley", width) + [rain(width)],
              "props": props, "front": front}
    return env_template("alley", "Alley", width, layers, (0, width, 2, 62), blocks=[("Right", 57.4, "door")])


def prison(post, glow):
    width = 36
    fronts, props, front = [], [], []
    W, H = 36, 6.5
    body = rect(0, 30, W * P, H * P - 30, PLASTER2)
    for k in range(int(W // 3)):
        body += rect(k * 3 * P, 30, 4, H * P - 30, PLASTER3, opacity=0.9)
        body += rect(k * 3 * P + 40, 110, 60, 10, PLASTER3, opacity=0.5)
    body += rect(0, 22, W * P, 14, STONE_DARK)
    for k in range(int(W * P // 40)):
        body += path(f"M{k * 40},16 l20,-14 l20,14", "none", None, NIGHT2, 2.5)
    body += rect(0, 4, W * P, 3, NIGHT2)
    wall = svg("fronts/prison_wall", W, H, body)
    fronts.append(on_ground("Wall", wall, 0, W, H, -31))
    tw, th = 3.2, 10.0
    tb = rect(0.6 * P, 2.6 * P, 2.0 * P, th * P - 2.6 * P, STONE_DARK)
    tb += rect(0, 1.6 * P, tw * P, 1.1 * P, PANEL, rx=6) + rect(0.2 * P, 1.8 * P, 2.8 * P, 0.5 * P, HAZE)
    tb += path(f"M0,{1.6 * P} L{tw * P / 2},{0.4 * P} L{tw * P},{1.6 * P} Z", NIGHT)
    tb += rect(1.5 * P, 0.1 * P, 6, 0.4 * P, NIGHT2)
    tower = svg("fronts/prison_tower", tw, th, tb)
    fronts.append(on_ground("Tower", tower, 2.0, tw, th, -30))
    gw, gh = 6.0, 5.4
    gb = rect(0, 0, gw * P, gh * P, STONE_DARK, rx=6) + rect(0.5 * P, 1.2 * P, 5.0 * P, 4.2 * P, PANEL)
    for k in range(12):
        gb += rect(0.6 * P + k * 32, 1.3 * P, 8, 4.1 * P, NIGHT)
    gb += rect(0.5 * P, 3.0 * P, 5.0 * P, 10, NIGHT)
    gate = svg("fronts/prison_gate", gw, gh, gb)
    fronts.append(on_ground("Gate", gate, 8.5, gw, gh, -29,
                            children=[board("Sign", "زندان", 0, 2.15, 2.6, 0.7, -28, fill=NIGHT, edge=HAZE, size=30)]))
    lpic, place, ldoors = facade("prison_laundry", 8, 7.5, "plaster2", 300, shop="shutter", upper="barred")
    fronts.append(on_ground("Laundry", lpic, 19, 8, 7.5, -29,
                            children=doorways(ldoors, 8, 7.5) +
                            [board("Sign", "رختشوی‌خانه", place[0] - 4, place[1] - 3.75 + 0.45, 3.4, 0.78, -28)]))
    bw, bh = 4, 6.2
    cb = rect(0, 0, bw * P, bh * P, PLASTER3) + rect(0.4 * P, 0.5 * P, 3.2 * P, 1.4 * P, NIGHT)
    for k in range(9):
        cb += rect(0.45 * P + k * 28, 0.5 * P, 6, 1.4 * P, STONE_DARK)
    cb += door(1.3 * P, (bh - DOOR_H) * P, 1.4 * P, DOOR_H * P, wood=STONE_DARK, knockers=False)
    block = svg("fronts/prison_block", bw, bh, cb)
    fronts.append(on_ground("CellBlock", block, 29, bw, bh, -29, children=doorways([(2.0, DOOR_H)], bw, bh)))
    props.append(on_ground("Bench", bench(), 15.5, 2.2, 1.0, -9))
    props.append(on_ground("Baskets", crates(9), 27.4, 2.6, 1.8, -9))
    front.append(lamp("Lamp0", 6.4, post, glow))
    front.append(lamp("Lamp1", 26, post, glow))
    front.append(tree_with_fade("Tree0", 13.2, 4))
    for obj in front:
        parallax_fix(obj, 0.18, 200)
    layers = {"far": far_layer("prison", width, "prison", 2),
              "fronts": fronts, "ground": ground_strip("prison", width, tile=STONE_DARK, gutter=False) + [rain(width)],
              "props": props, "front": front}
    return env_template("prison", "Prison", width, layers, (0, width, 2, 34))


def warehouse(name, w, h, seed, text):
    return facade(name, w, h, "stone" if seed % 2 else "plaster2", seed, shop="shutter", upper="shed")


def container(color):
    """A shipping container standing in the cargo yard."""
    W, H = 4.6 * P, 2.5 * P
    out = rect(0, 0, W, H, color, rx=4)
    for k in range(int(W // 18)):
        out += rect(10 + k * 18, 10, 6, H - 20, NIGHT2, opacity=0.22)
    out += rect(0, 0, W, 10, NIGHT2, opacity=0.3) + rect(0, H - 10, W, 10, NIGHT2, opacity=0.3)
    for lx in (W - 40, W - 24):
        out += rect(lx, 14, 5, H - 28, STONE_DARK)
    return svg(f"props/container_{color[1:]}", 4.6, 2.5, out)


def valve():
    """A valve wheel on its riser, by the water plant's pipes."""
    W, H = 1.2 * P, 1.8 * P
    out = rect(W / 2 - 10, 40, 20, H - 40, STONE_DARK, rx=4) + rect(W / 2 - 22, H - 14, 44, 14, STONE_DARK, rx=3)
    out += circle(W / 2, 34, 30, BRICK)
    out += circle(W / 2, 34, 20, STONE) + circle(W / 2, 34, 7, BRICK)
    for a in range(0, 360, 60):
        out += line(W / 2, 34, W / 2 + 24 * math.cos(math.radians(a)), 34 + 24 * math.sin(math.radians(a)), BRICK, 5)
    return svg("props/valve", 1.2, 1.8, out)


def cargo(post, glow):
    width = 48
    fronts, props, front = [], [], []
    x = 1.0
    names = [("باربری", 9), ("ترمینال بار بازار", 10), ("حمل‌ونقل", 8.5), ("انبار", 8)]
    for i, (text, w) in enumerate(names):
        h = 7.1 + (i % 2) * 0.8
        pic, place, doors = warehouse(f"cargo_{i}", w, h, 400 + i, text)
        fronts.append(on_ground(f"Warehouse{i}", pic, x, w, h, -30,
                                children=doorways(doors, w, h) + [board("Sign", text, place[0] - w / 2, place[1] - h / 2 + 0.45, min(3.8, w * 0.5), 0.8, -28)]))
        x += w + 1.4
    props.append(on_ground("Truck", truck(), 13.5, 5.2, 2.6, -10))
    props.append(on_ground("Crates0", crates(1), 6.0, 2.6, 1.8, -9))
    props.append(on_ground("Crates1", crates(2), 27.0, 2.6, 1.8, -9))
    props.append(on_ground("Crates2", crates(3), 36.0, 2.6, 1.8, -9))
    # The cargo yard's containers, one on another.
    props.append(on_ground("Container0", container(PANEL), 41.8, 4.6, 2.5, -11))
    props.append(on_ground("Container1", container(BRICK), 42.4, 4.6, 2.5, -12, lift=2.5))
    for i, lx in enumerate([10.5, 30.5, 44]):
        front.append(lamp(f"Lamp{i}", lx, post, glow))
    front.append(tree_with_fade("Tree0", 22.0, 5))
    for obj in front:
        parallax_fix(obj, 0.18, 200)
    layers = {"far": far_layer("cargo", width, "bazaar", 3),
              "fronts": fronts, "ground": ground_strip("cargo", width, gutter=False) + [rain(width)],
              "props": props, "front": front}
    return env_template("cargo", "CargoTerminal", width, layers, (0, width, 2, 46))


def plant(post, glow):
    width = 40
    fronts, props, front = [], [], []
    pic, place, doors = facade("plant_hall", 12, 9.1, "brick", 500, door_at=0.5, upper="industrial")
    fronts.append(on_ground("PumpHall", pic, 1, 12, 9.1, -30,
                            children=doorways(doors, 12, 9.1) +
                            [board("Sign", "تصفیه‌خانه‌ی آب", 0, -4.55 + GROUND_FLOOR_H + 0.6, 4.0, 0.8, -28, fill=PANEL, edge=AWNING)]))
    tw, th = 5.0, 10.5
    tb = rect(0.3 * P, 0.3 * P, 4.4 * P, 3.4 * P, STONE, rx=30) + rect(0.3 * P, 1.6 * P, 4.4 * P, 10, STONE_DARK)
    tb += rect(0.3 * P, 2.6 * P, 4.4 * P, 10, STONE_DARK)
    for lx in (0.6, 2.3, 4.0):
        tb += rect(lx * P, 3.6 * P, 16, (th - 3.6) * P, STONE_DARK)
    tb += path(f"M{0.7 * P},{4.4 * P} L{4.2 * P},{6.8 * P} M{4.2 * P},{4.4 * P} L{0.7 * P},{6.8 * P}", "none", None, STONE_DARK, 6)
    tb += rect(2.4 * P, 0.3 * P, 12, 3.3 * P, NIGHT2, opacity=0.4)
    tower = svg("fronts/plant_tower", tw, th, tb)
    fronts.append(on_ground("WaterTower", tower, 14.5, tw, th, -31))
    pb = ""
    for k in range(3):
        y = (0.6 + k * 0.9) * P
        pb += rect(0, y, 14 * P, 26, HAZE, rx=13) + rect(0, y + 18, 14 * P, 8, STONE_DARK, opacity=0.4)
        for j in range(7):
            pb += rect(j * 2 * P + 30, y - 6, 16, 38, STONE_DARK, rx=4)
    pb += rect(0, 3.4 * P, 14 * P, 0.6 * P, STONE_DARK)
    pipes = svg("fronts/plant_pipes", 14, 4, pb)
    fronts.append(on_ground("Pipes", pipes, 20, 14, 4, -29))
    pic2, place2, doors2 = facade("plant_office", 6.5, 7.7, "plaster", 501, door_at=0.4)
    fronts.append(on_ground("Office", pic2, 33, 6.5, 7.7, -30,
                            children=doorways(doors2, 6.5, 7.7) +
                            [board("Sign", "دفتر", 0.6, -3.85 + GROUND_FLOOR_H + 0.5, 1.8, 0.6, -28, size=24)]))
    # The pump house the pipes run into, its valves beside it.
    ppic, _, pdoors = facade("plant_pumphouse", 5, 5.2, "brick2", 502, door_at=0.5, upper="industrial")
    fronts.append(on_ground("PumpHouse", ppic, 22.5, 5, 5.2, -28,
                            children=doorways(pdoors, 5, 5.2) +
                            [board("Sign", "پمپ‌خانه", 0, -2.6 + GROUND_FLOOR_H + 0.5, 2.4, 0.6, -27, fill=PANEL, edge=AWNING, size=24)]))
    props.append(on_ground("Valve0", valve(), 28.0, 1.2, 1.8, -9))
    props.append(on_ground("Valve1", valve(), 29.6, 1.2, 1.8, -9))
    props.append(on_ground("Crates", crates(4), 30.4, 2.6, 1.8, -9))
    front.append(lamp("Lamp0", 13.6, post, glow))
    front.append(tree_with_fade("Tree0", 6.0, 6))
    front.append(tree_with_fade("Tree1", 30.5, 7))
    for obj in front:
        parallax_fix(obj, 0.18, 200)
    layers = {"far": far_layer("plant", width, "plant", 4),
              "fronts": fronts, "ground": ground_strip("plant", width) + [rain(width)], "props": props, "front": front}
    return env_template("plant", "WaterPlant", width, layers, (0, width, 2, 38))


def hospital(post, glow):
    width = 44
    fronts, props, front = [], [], []
    W, H = 20, 10.0
    hb = rect(0, 30, W * P, H * P - 30, PAPER) + rect(-4, 20, W * P + 8, 16, HAZE, rx=4)
    for f in range(3):
        for k in range(10):
            hb += rect(40 + k * 158, 90 + f * 150, 90, 100, PANEL, rx=6) + rect(48 + k * 158, 98 + f * 150, 74, 84, HAZE)
            hb += rect(84 + k * 158, 98 + f * 150, 3, 84, PANEL)
    hb += rect(W * P / 2 - 180, H * P - (DOOR_H + 0.3) * P, 360, (DOOR_H + 0.3) * P, PANEL, rx=8)
    hb += rect(W * P / 2 - 160, H * P - DOOR_H * P, 150, DOOR_H * P, HAZE) + rect(W * P / 2 + 10, H * P - DOOR_H * P, 150, DOOR_H * P, HAZE)
    hb += rect(W * P / 2 - 230, H * P - (DOOR_H + 0.6) * P, 460, 26, PANEL, rx=8)
    hb += rect(W * P - 140, 50, 40, 110, BRICK) + rect(W * P - 175, 88, 110, 36, BRICK)
    hb += rect(0, H * P - 10, W * P, 10, STONE_DARK)
    hall = svg("fronts/hospital", W, H, hb)
    fronts.append(on_ground("Hospital", hall, 6, W, H, -30,
                            children=doorways([(W / 2 - 85 / P, DOOR_H), (W / 2 + 85 / P, DOOR_H)], W, H) +
                            [board("Sign", "بیمارستان", 0, 1.4, 4.2, 0.9, -28, fill=PANEL, edge=PAPER, size=34),
                             board("Emergency", "اورژانس", 0, -H / 2 + DOOR_H + 1.05, 2.4, 0.56, -28, fill=BRICK, edge=PAPER, size=22)]))
    pic, place, doors = facade("pharmacy", 7, 7.9, "plaster2", 600, shop="pharmacy")
    fronts.append(on_ground("Pharmacy", pic, 27, 7, 7.9, -30,
                            children=doorways(doors, 7, 7.9) +
                            [board("Sign", "داروخانه", place[0] - 3.5, place[1] - 3.95 + 0.45, 3.0, 0.78, -28)]))
    pic2, _, doors2 = facade("hospital_house", 6, 8.5, "brick2", 601, door_at=0.5)
    fronts.append(on_ground("House", pic2, 35, 6, 8.5, -30, children=doorways(doors2, 6, 8.5)))
    props.append(on_ground("Ambulance", ambulance(), 1.0, 4.6, 2.4, -10))
    props.append(on_ground("Bench", bench(), 23.5, 2.2, 1.0, -9))
    for i, tx in enumerate([3.5, 24.5, 40]):
        front.append(tree_with_fade(f"Tree{i}", tx, 8 + i))
    front.append(lamp("Lamp0", 32.6, post, glow))
    for obj in front:
        parallax_fix(obj, 0.18, 200)
    layers = {"far": far_layer("hospital", width, "hospital", 5),
              "fronts": fronts, "ground": ground_strip("hospital", width) + [rain(width)], "props": props, "front": front}
    return env_template("hospital", "Hospital", width, layers, (0, width, 2, 42))


# ---------------------------------------------------------------- templates

def write_template(name, obj, comment=None):
    os.makedirs(TEMPLATES, exist_ok=True)
    with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    post, glow = lamp_post()
    envs = [("Alley", alley(post, glow), "GamePlay_4", 0, 0, 6.0,
             [(1, 54.0), (2, 54.0), (3, 54.0), (4, 5.0)]),
            ("Prison", prison(post, glow), "GamePlay_1", 1, 1, 7.0, [(0, 7.0)]),
            ("CargoTerminal", cargo(post, glow), "GamePlay_3", 2, 2, 5.5, [(0, 5.5), (3, 44.0)]),
            ("WaterPlant", plant(post, glow), "GamePlay_2", 2, 0, 5.5, [(0, 5.5), (2, 36.0)]),
            ("Hospital", hospital(post, glow), "GamePlay_5", 0, 1, 5.5, [(0, 5.5)])]
    manager = {"name": "Environments", "components": [
        {"type": "Story_EnvManager", "CurrentEnv": 0, "SetOnStart": False, "Envs": [
            {"Name": name, "Obj": "./" + name, "Limit": "./" + name, "DefaultPos": [x, -1.4, 0], "IsLeaf": False,
             "AvatarIndex": avatar, "CamProfileIndex": profile, "GamePlayScene": scene,
             "ShagerdPos": "./" + name + "/Apprentice",
             "Points": [{"EnvIndex": e, "Pos": [px, -1.4, 0]} for e, px in points]}
            for name, _, scene, avatar, profile, x, points in envs]}],
        "children": [{"name": name, "template": "Story_Env_" + name, "active": i == 0}
                     for i, (name, *_rest) in enumerate(envs)]}
    for name, obj, *_ in envs:
        obj["name"] = name
        write_template("Story_Env_" + name, obj)
    write_template("Story_Environments", manager)

    avatars = [("Street", "#2E5266", "#1F3B4D"), ("Prison", "#3C6478", "#1F3B4D"), ("Worker", "#F2A541", "#1F3B4D")]
    frames = {}
    for name, coat, trousers in avatars:
        extra = ""
        if name == "Prison":
            extra = "".join(f'<path d="M TX,SY m-19,{14 + k * 15} l38,0" stroke="{PAPER}" stroke-width="4" opacity="0.7" fill="none"/>\n'
                            for k in range(5))
        if name == "Worker":
            extra = (f'<path d="M TX,SY m-14,6 l0,60 M TX,SY m14,6 l0,60" stroke="{PAPER}" stroke-width="5" fill="none"/>\n')
        frames[name] = avatar_frames(name.lower(), coat, trousers, extra)
    character = {"name": "StoryCharacter", "tag": "Player", "position": [6, -1.4], "components": [
        {"type": "CharacterBase", "MyTransform": ".", "MyObject": ".",
         "Avatars": [{"Obj": "./" + n, "Animator": "./" + n} for n, *_ in avatars],
         "CurrentAvatar": 0, "StepValue": 2.6, "RunStepValue": 6.2},
        {"type": "Story_CharacterMove", "MyDriver": ".", "_sfxSource": ".",
         "FootStetpSfxs": ["audio/Footstep1.wav", "audio/Footstep2.wav", "audio/Footstep3.wav"]},
        {"type": "AudioPlayer", "volume": 0.7, "mixerGroup": "EnvironmentMixer/Environment"},
        {"type": "BoxCollider2D", "isTrigger": False, "size": [0.8, 3.0]}],
        "children": [{"name": n, "active": i == 0, "components": [
            {"type": "SpriteRenderer", "frames": frames[n], "size": [2.4, 3.2], "sortingOrder": 5},
            {"type": "Story_Stature", "Height": round(FIGURE_H, 3), "Sole": round(SOLE_GAP / P, 3)},
            {"type": "Animator", "controller": "animators/StoryCharacter"}]} for i, (n, *_) in enumerate(avatars)]}
    write_template("Story_Character", character)

    day, dusk, night, stars, sun, moon, clouds, shade_pic = sky_pictures()
    cloud_objs = []
    for k in range(6):
        pic, w, h = clouds[k % len(clouds)]
        cloud_objs.append(sprite(f"Cloud{k}", pic, -12 + k * 5, 2.2 + (k % 3) * 0.8, w, h, -95))
    sky = {"name": "Sky", "components": [
        {"type": "Story_Sky", "Clouds": [f"./Cloud{k}" for k in range(6)], "LimitX": [-16, 16], "LimitY": [1.6, 4.4],
         "Speeds": [2.5, 5], "SkyAnimator": "."},
        {"type": "Animator", "controller": "animators/StorySky"}],
        "children": [sprite("Day", day, 0, 0, 44, 26, -100), sprite("Dusk", dusk, 0, 0, 44, 26, -99, color=[1, 1, 1, 0]),
                     sprite("Night", night, 0, 0, 44, 26, -98, color=[1, 1, 1, 0]),
                     sprite("Stars", stars, 0, 0, 44, 26, -97, color=[1, 1, 1, 0]),
                     sprite("Sun", sun, 5, 3.2, 3, 3, -96), sprite("Moon", moon, -6, -9, 2, 2, -96)] + cloud_objs +
                    [sprite("Shade", shade_pic, 0, 0, 46, 28, 30, color=[1, 1, 1, 0])]}
    camera = {"name": "StoryCamera", "components": [
        {"type": "Story_Camera", "Camera": ".", "MyCamera": "./View", "MyCameraT": "./View", "FollowSpeed": 3.5,
         "ZoomSpeed": 2, "_currentTarget": "Character", "SkyRise": 6,
         "Profiles": [{"Offset": [0, 2.1, -10], "Zoom": 5.6}, {"Offset": [0, 1.5, -10], "Zoom": 4.8},
                      {"Offset": [0, 2.8, -10], "Zoom": 6.4}], "CurrentProfile": 0}],
        "children": [{"name": "View", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographicSize": 6.4, "main": True, "backgroundColor": [0.12, 0.23, 0.3, 1]},
            {"type": "GreyEffect", "blend": 0}, {"type": "BWEffect", "material": "."},
            {"type": "AddImageEffectToCamera", "material": "."}]}, sky]}
    write_template("Story_Camera", camera)


    # Pictures no longer drawn are removed.
    for folder, _, files in os.walk(ART):
        for f in files:
            p = os.path.join(folder, f)
            if p not in written:
                os.remove(p)


if __name__ == "__main__":
    main()
