"""Things on the pavement and in the yards: trees, lamps, vehicles, stalls, crates, containers,
valves, and the pavement itself."""

import math
import random

from .draw import *  # noqa: F401,F403
from .fronts import awning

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
