"""The street's drawing kit: the palette, the proportions, SVG shapes written at 80 px a world
unit, and the scene-graph pieces (sprites, signs, doorways) the templates are made of."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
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


def doorways(doors, w, h):
    """Marks the doors of a front w × h units (from facade()) for the game: each a Story_Doorway
    at the door's foot, the front's middle being the parent's origin."""
    return [{"name": f"Door{i}", "position": [round(dx - w / 2, 3), round(-h / 2, 3)],
             "components": [{"type": "Story_Doorway", "Height": round(dh, 3)}]}
            for i, (dx, dh) in enumerate(doors)]
