"""House and shop fronts: windows, balconies, awnings, doors and whole facades."""

import random

from .draw import *  # noqa: F401,F403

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
