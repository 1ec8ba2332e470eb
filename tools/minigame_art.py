#!/usr/bin/env python3
"""Draws the minigames' pictures (assets/art/minigames/) in the street's palette and writes their
scenes (assets/scenes/MG_Boxing.json, MG_Cafenet.json, Minigame_Dog.json) and animators.

Run from the repository root after a build (the Persian labels are shaped by the game itself):
    python3 tools/minigame_art.py
"""
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from street.draw import circle, ellipse  # noqa: E402  (the street's own shapes)
from street import people  # noqa: E402  (the street's shading of a colour, for the far limbs)

ART = os.path.join("assets", "art", "minigames")
KUCHEH = os.path.join("build", "default", "kucheh")

NIGHT, DEEP, PANEL = "#1F3B4D", "#1B2631", "#2E5266"
PAPER, ACCENT, HAZE = "#F7F1E3", "#F2A541", "#9FB7C4"
BRICK, GOLD = "#E76F51", "#F2C14E"
SKIN, HAIR = "#D9A07A", "#2A1E17"
SKIN2 = "#B9805E"
WOOD, STONE = "#8A5A3B", "#7F97A3"
PLASTER = "#C9B79C"


def svg(name, w, h, body):
    os.makedirs(ART, exist_ok=True)
    with open(os.path.join(ART, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")
    return "art/minigames/" + name


def rect(x, y, w, h, fill, rx=0, opacity=None):
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="{rx}" fill="{fill}"{o}/>\n'


def path(d, fill, stroke=None, sw=0, opacity=None):
    s = f' stroke="{stroke}" stroke-width="{sw}" stroke-linecap="round" stroke-linejoin="round"' if stroke else ""
    o = f' opacity="{opacity}"' if opacity is not None else ""
    return f'<path d="{d}" fill="{fill}"{s}{o}/>\n'


def line(points, color, width):
    d = "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return path(d, "none", color, width)


# ---------------------------------------------------------------- boxers

# Arm poses: (elbow, glove) of the near and the far arm, relative to the shoulder; lean of the
# body; head offset. Facing right.
POSES = {
    "idle":  dict(near=((26, 42), (52, -8)), far=((16, 46), (36, -20)), lean=4, head=(0, 0), crouch=0),
    "punch": dict(near=((58, 4), (116, -6)), far=((14, 46), (30, -18)), lean=16, head=(6, 2), crouch=0),
    "guard": dict(near=((34, 34), (44, -36)), far=((28, 38), (36, -44)), lean=0, head=(-4, 8), crouch=10),
    "hurt":  dict(near=((-12, 50), (20, 84)), far=((-22, 46), (-6, 88)), lean=-14, head=(-16, 4), crouch=4),
    "cheer": dict(near=((22, -52), (32, -108)), far=((-16, -52), (-22, -108)), lean=0, head=(0, -4), crouch=0),
    "down":  dict(near=((-20, 46), (-4, 90)), far=((-26, 44), (-12, 88)), lean=-6, head=(-4, 6), crouch=0),
}
POSE_ORDER = ["idle", "punch", "guard", "hurt", "cheer", "down"]


def boxer(pose_name, skin, hair, top, trunks, glove, big=False, moustache=False):
    W, H = 320, 420
    p = POSES[pose_name]
    hip_x, hip_y = 150, 250 + p["crouch"]
    shoulder_x, shoulder_y = hip_x + p["lean"], hip_y - (96 if big else 88)
    dark = people.shade
    out = ellipse(hip_x + 10, H - 10, 80, 9, DEEP, 0.3)
    # Legs: the far one first, a shade darker.
    foot_y = H - 18
    out += line([(hip_x - 8, hip_y), (hip_x - 30, hip_y + 80 - p["crouch"]), (hip_x - 40, foot_y)], dark(SKIN2 if big else skin), 24)
    out += ellipse(hip_x - 34, foot_y + 2, 20, 8, DEEP)
    # The far arm.
    (e1, g1) = p["far"]
    out += line([(shoulder_x - 6, shoulder_y + 10), (shoulder_x - 6 + e1[0], shoulder_y + 10 + e1[1]),
                 (shoulder_x - 6 + g1[0], shoulder_y + 10 + g1[1])], dark(skin), 20)
    out += circle(shoulder_x - 6 + g1[0], shoulder_y + 10 + g1[1], 19, dark(glove))
    # Body: a vest or a bare chest, the trunks.
    wide = 34 if big else 28
    out += path(f"M{shoulder_x - wide:.1f},{shoulder_y:.1f} Q{shoulder_x:.1f},{shoulder_y - 12:.1f} {shoulder_x + wide:.1f},{shoulder_y:.1f} "
                f"L{hip_x + wide - 6:.1f},{hip_y:.1f} L{hip_x - wide + 6:.1f},{hip_y:.1f} Z", top)
    out += rect(hip_x - wide + 4, hip_y - 14, 2 * wide - 8, 40, trunks, rx=8)
    out += rect(hip_x - wide + 4, hip_y - 14, 2 * wide - 8, 8, PAPER, rx=3, opacity=0.8)
    # The near leg.
    out += line([(hip_x + 10, hip_y + 20), (hip_x + 34, hip_y + 90 - p["crouch"]), (hip_x + 30, foot_y)], skin if not big else SKIN2, 26)
    out += ellipse(hip_x + 38, foot_y + 2, 22, 9, DEEP)
    # Head.
    hx, hy = shoulder_x + 6 + p["head"][0], shoulder_y - 44 + p["head"][1]
    r = 30 if big else 27
    out += rect(hx - 10, shoulder_y - 22, 20, 24, skin, rx=6)
    out += ellipse(hx, hy, r, r + 3, skin)
    if big:
        out += path(f"M{hx - r:.1f},{hy - 6:.1f} Q{hx - r + 2:.1f},{hy - r - 8:.1f} {hx + 4:.1f},{hy - r - 4:.1f} "
                    f"Q{hx + r:.1f},{hy - r:.1f} {hx + r - 2:.1f},{hy - 14:.1f} Z", hair, opacity=0.55)
    else:
        out += path(f"M{hx - r - 1:.1f},{hy - 2:.1f} Q{hx - r:.1f},{hy - r - 10:.1f} {hx + 2:.1f},{hy - r - 6:.1f} "
                    f"Q{hx + r + 2:.1f},{hy - r - 6:.1f} {hx + r:.1f},{hy - 10:.1f} L{hx + 14:.1f},{hy - 15:.1f} "
                    f"L{hx - 12:.1f},{hy - 12:.1f} L{hx - 18:.1f},{hy + 6:.1f} Z", hair)
    hurt = pose_name in ("hurt", "down")
    eye_x, eye_y = hx + r * 0.45, hy - 2
    if hurt:
        out += line([(eye_x - 5, eye_y - 4), (eye_x + 5, eye_y + 4)], DEEP, 3)
        out += line([(eye_x - 5, eye_y + 4), (eye_x + 5, eye_y - 4)], DEEP, 3)
    else:
        out += circle(eye_x, eye_y, 3.2, DEEP)
    brow = -9 if pose_name in ("punch", "guard") else -10
    out += line([(eye_x - 7, eye_y + brow + (4 if pose_name == "punch" else 0)), (eye_x + 7, eye_y + brow)], hair, 4)
    out += path(f"M{hx + r - 2:.1f},{hy + 1:.1f} L{hx + r + 5:.1f},{hy + 9:.1f} L{hx + r - 3:.1f},{hy + 10:.1f}", skin)
    mouth_y = hy + 15
    if pose_name == "cheer":
        out += path(f"M{hx + 6:.1f},{mouth_y - 2:.1f} Q{hx + 13:.1f},{mouth_y + 9:.1f} {hx + 20:.1f},{mouth_y - 2:.1f} Z", "#8C4A3A")
    elif hurt:
        out += ellipse(hx + 14, mouth_y + 2, 5, 6, "#8C4A3A")
    else:
        out += line([(hx + 7, mouth_y), (hx + 19, mouth_y - 1)], "#8C4A3A", 3)
    if moustache:
        out += path(f"M{hx + 4:.1f},{mouth_y - 6:.1f} Q{hx + 14:.1f},{mouth_y - 12:.1f} {hx + 25:.1f},{mouth_y - 5:.1f} "
                    f"Q{hx + 14:.1f},{mouth_y - 4:.1f} {hx + 4:.1f},{mouth_y - 6:.1f} Z", hair)
    # The near arm, over everything.
    (e2, g2) = p["near"]
    out += line([(shoulder_x + 8, shoulder_y + 10), (shoulder_x + 8 + e2[0], shoulder_y + 10 + e2[1]),
                 (shoulder_x + 8 + g2[0], shoulder_y + 10 + g2[1])], skin, 22)
    gx, gy = shoulder_x + 8 + g2[0], shoulder_y + 10 + g2[1]
    out += circle(gx, gy, 22, glove)
    out += path(f"M{gx - 12:.1f},{gy - 8:.1f} Q{gx:.1f},{gy - 18:.1f} {gx + 12:.1f},{gy - 8:.1f}", "none", PAPER, 3, 0.5)
    if pose_name == "punch":
        for i, (dx, dy) in enumerate(((30, -22), (36, 0), (30, 22))):
            out += line([(gx + dx, gy + dy), (gx + dx + 22, gy + dy * 1.3)], ACCENT, 5 - i % 2)
    if pose_name == "down":
        # Laid flat on the ground, head to the front, smaller so the whole body fits the frame.
        out = f'<g transform="translate(22 372) scale(0.8) rotate(84) translate({-hip_x} {-foot_y})">\n' + out + "</g>\n"
        for i in range(3):
            a = i * 2.1
            out += path(star(250 + 34 * math.cos(a), 318 + 12 * math.sin(a), 9), GOLD)
    return W, H, out


def star(cx, cy, r):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((cx + rr * math.cos(a), cy - rr * math.sin(a)))
    return "M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z"


def mirrored(w, body):
    return f'<g transform="translate({w} 0) scale(-1 1)">\n{body}</g>\n'


def boxer_frames():
    reza, bully = [], []
    for pose in POSE_ORDER:
        w, h, body = boxer(pose, SKIN, HAIR, PANEL, ACCENT, BRICK)
        reza.append(svg(f"Reza_Boxer_{POSE_ORDER.index(pose)}.svg", w, h, body))
        w, h, body = boxer(pose, SKIN2, HAIR, "#6E4630", NIGHT, "#2E5266", big=True, moustache=True)
        bully.append(svg(f"Bully_Boxer_{POSE_ORDER.index(pose)}.svg", w, h, mirrored(w, body)))
    return reza, bully


def boxing_yard():
    W, H = 1680, 720
    out = f'<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%">' \
          f'<stop offset="0%" stop-color="{DEEP}"/><stop offset="100%" stop-color="{NIGHT}"/></linearGradient>' \
          f'<radialGradient id="lamp" cx="50%" cy="40%" r="50%"><stop offset="0%" stop-color="{GOLD}" stop-opacity="0.35"/>' \
          f'<stop offset="100%" stop-color="{GOLD}" stop-opacity="0"/></radialGradient></defs>\n'
    out += rect(0, 0, W, H, "url(#sky)")
    # The yard's walls: plaster with brick showing, a water tank on the roof.
    out += rect(0, 150, W, 400, "#2B4A5C")
    for i in range(0, W, 120):
        out += rect(i + 10, 170, 100, 150, PANEL, rx=8, opacity=0.7)
        out += rect(i + 30, 190, 60, 90, "#F2C14E" if (i // 120) % 4 == 1 else DEEP, rx=30, opacity=0.85 if (i // 120) % 4 == 1 else 0.9)
    for y in range(340, 550, 22):
        off = 0 if (y // 22) % 2 else 30
        for x in range(-off, W, 60):
            out += rect(x, y, 56, 18, "#9C5A45", rx=2, opacity=0.55)
    out += rect(1320, 70, 150, 90, STONE, rx=10) + rect(1340, 160, 12, 40, STONE) + rect(1440, 160, 12, 40, STONE)
    # Laundry on a line across the yard.
    out += path("M0,240 Q840,300 1680,240", "none", HAZE, 3)
    for i, c in enumerate((BRICK, PAPER, GOLD, HAZE, BRICK, PAPER, GOLD)):
        x = 150 + i * 210
        y = 240 + 60 * (1 - ((x - 840) / 840) ** 2)
        out += rect(x, y - 2, 60, 70 if i % 2 else 50, c, rx=6, opacity=0.85)
    # The ground, chalk lines of a ring, boys watching at the sides.
    out += rect(0, 540, W, 180, "#5D7682")
    out += rect(0, 540, W, 10, "#7F97A3")
    out += path("M440,600 L1240,600 L1300,690 L380,690 Z", "none", PAPER, 4, 0.6)
    out += ellipse(840, 330, 520, 300, "url(#lamp)")
    for i, x in enumerate((120, 220, 1460, 1560)):
        h = 150 + (i % 2) * 25
        out += rect(x - 24, 600 - h, 48, h - 60, (BRICK, HAZE, GOLD, PANEL)[i], rx=18)
        out += circle(x, 600 - h - 10, 26, SKIN if i % 2 else SKIN2)
        out += rect(x - 22, 540 - 10, 18, 70, DEEP, rx=8) + rect(x + 4, 540 - 10, 18, 70, DEEP, rx=8)
    return svg("BoxingYard.svg", W, H, out)


# ---------------------------------------------------------------- cafe-net

def cafenet_room():
    W, H = 1680, 720
    out = rect(0, 0, W, H, DEEP)
    out += rect(0, 0, W, 470, "#24404F")
    # Posters of games on the wall, a clock, the counter's shelf.
    for i, (x, c) in enumerate(((120, BRICK), (330, PANEL), (1250, GOLD), (1460, BRICK))):
        out += rect(x, 70, 150, 200, c, rx=10, opacity=0.85)
        out += rect(x + 20, 95, 110, 110, DEEP, rx=8, opacity=0.6)
        out += path(star(x + 75, 150, 34), PAPER, opacity=0.7)
    # Rows of computers along the back.
    for row, (y, scale, alpha) in enumerate(((250, 0.55, 0.55), (330, 0.75, 0.8))):
        for i in range(9):
            x = 60 + i * 190 + row * 95
            w, h = 120 * scale, 80 * scale
            out += rect(x, y, w, h, "#0F1A22", rx=6, opacity=alpha)
            out += rect(x + 6, y + 6, w - 12, h - 12, HAZE if (i + row) % 3 else ACCENT, rx=4, opacity=alpha * 0.6)
            out += rect(x + w / 2 - 6, y + h, 12, 20 * scale, "#0F1A22", opacity=alpha)
        out += rect(0, y + 80 * scale + 18 * scale, W, 14, WOOD, opacity=alpha)
    # The desk in front, two players from behind: Reza on the left, Farid on the right.
    out += rect(0, 560, W, 160, "#6E4630")
    out += rect(0, 552, W, 16, WOOD)
    for x, coat, hair in ((560, PANEL, HAIR), (1120, BRICK, "#3B2A1E")):
        out += rect(x - 110, 420, 220, 140, "#0F1A22", rx=10)
        out += rect(x - 100, 430, 200, 118, HAZE, rx=6, opacity=0.5)
        out += rect(x - 70, 640, 140, 60, "#0F1A22", rx=12)
        out += path(f"M{x - 95},720 Q{x - 90},600 {x},590 Q{x + 90},600 {x + 95},720 Z", coat)
        out += ellipse(x, 560, 46, 52, hair)
        out += rect(x - 120, 690, 70, 22, "#0F1A22", rx=10) + rect(x + 50, 690, 70, 22, "#0F1A22", rx=10)
    # The big screen where the duel plays, above the desk.
    out += rect(560, 110, 560, 300, "#0F1A22", rx=16)
    return svg("CafeNetRoom.svg", W, H, out)


def duel_screen():
    W, H = 520, 260
    out = f'<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%" stop-color="{PANEL}"/>' \
          f'<stop offset="100%" stop-color="{NIGHT}"/></linearGradient></defs>\n'
    out += rect(0, 0, W, H, "url(#g)", rx=10)
    out += rect(0, 190, W, 70, "#3F6E5A", rx=10)
    for x in (60, 420):
        out += rect(x, 150, 60, 60, WOOD, rx=4)
        out += rect(x + 6, 156, 48, 48, "#6E4630", rx=3)
    # Two little soldiers of the game: amber (Reza's) and brick (Farid's).
    for x, c, face in ((150, ACCENT, 1), (370, BRICK, -1)):
        out += rect(x - 16, 120, 32, 60, c, rx=8)
        out += circle(x, 105, 16, SKIN)
        out += rect(x - 18, 88, 36, 12, DEEP, rx=6)
        out += rect(x + face * 12 - (0 if face > 0 else 34), 130, 34, 9, DEEP, rx=3)
        out += rect(x - 14, 180, 10, 14, DEEP) + rect(x + 4, 180, 10, 14, DEEP)
    out += path("M195,132 L330,128", "none", GOLD, 4, 0.8)
    return svg("DuelScreen.svg", W, H, out)


def screen_glow():
    W, H = 700, 440
    out = '<defs><radialGradient id="glow" cx="50%" cy="50%" r="50%">' \
          '<stop offset="0%" stop-color="#FFFFFF" stop-opacity="0.65"/>' \
          '<stop offset="60%" stop-color="#FFFFFF" stop-opacity="0.25"/>' \
          '<stop offset="100%" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>\n'
    out += ellipse(W / 2, H / 2, W / 2, H / 2, "url(#glow)")
    return svg("ScreenGlow.svg", W, H, out)


# ---------------------------------------------------------------- prompts

def prompt_art():
    disc = svg("PromptDisc.svg", 200, 200, circle(100, 100, 92, DEEP, 0.92) + circle(100, 100, 80, NIGHT))
    ring = svg("PromptRing.svg", 200, 200,
               '<circle cx="100" cy="100" r="92" fill="none" stroke="' + ACCENT + '" stroke-width="14"/>\n')
    fist = svg("IconFist.svg", 120, 120,
               rect(22, 34, 70, 56, BRICK, rx=22) + rect(80, 48, 22, 34, BRICK, rx=10) +
               path("M36,52 Q58,44 80,52", "none", PAPER, 4, 0.6) + rect(30, 88, 50, 20, PAPER, rx=6))
    shield = svg("IconGuard.svg", 120, 120,
                 rect(20, 26, 36, 60, HAZE, rx=16) + rect(64, 26, 36, 60, HAZE, rx=16) +
                 rect(24, 84, 28, 16, PAPER, rx=5) + rect(68, 84, 28, 16, PAPER, rx=5))
    fire = svg("IconFire.svg", 120, 120,
               rect(14, 50, 70, 20, HAZE, rx=6) + rect(30, 66, 18, 30, HAZE, rx=5) +
               path("M86,60 L112,46 L106,60 L112,74 Z", GOLD))
    cover = svg("IconCover.svg", 120, 120,
                rect(18, 56, 84, 44, WOOD, rx=6) + rect(24, 62, 72, 32, "#6E4630", rx=4) + circle(60, 40, 16, HAZE))
    up = svg("IconJump.svg", 120, 120, path("M60,14 L102,62 L76,62 L76,104 L44,104 L44,62 L18,62 Z", GOLD))
    down = svg("IconDuck.svg", 120, 120, path("M60,106 L102,58 L76,58 L76,16 L44,16 L44,58 L18,58 Z", HAZE))
    shade = svg("SlowMotionShade.svg", 640, 360,
                '<defs><radialGradient id="v" cx="50%" cy="50%" r="70%">'
                '<stop offset="55%" stop-color="#1B2631" stop-opacity="0"/>'
                '<stop offset="100%" stop-color="#1B2631" stop-opacity="0.75"/></radialGradient></defs>\n' +
                rect(0, 0, 640, 360, "url(#v)"))
    bar = svg("BarFrame.svg", 330, 40, rect(0, 0, 330, 40, DEEP, rx=14) + rect(4, 4, 322, 32, NIGHT, rx=11))
    return dict(disc=disc, ring=ring, fist=fist, guard=shield, fire=fire, cover=cover, up=up, down=down,
                shade=shade, bar=bar)


# ---------------------------------------------------------------- the runner

def dog(frame):
    W, H = 180, 110
    bob = (0, -5, 0)[frame]
    legs = ((-16, 14), (16, -14), (0, 0))[frame]
    coat, dark = "#5E4B3C", "#3E3128"
    out = ellipse(90, 104, 60, 5, DEEP, 0.3)
    for x0, a in ((52, legs[0]), (120, legs[1])):
        out += line([(x0, 62 + bob), (x0 + a * 0.6, 84 + bob), (x0 + a, 100)], dark, 10)
    out += path(f"M30,{50 + bob} Q40,{30 + bob} 90,{34 + bob} Q130,{30 + bob} 140,{44 + bob} L140,{66 + bob} "
                f"Q100,{74 + bob} 44,{68 + bob} Z", coat)
    out += path(f"M32,{50 + bob} Q10,{34 + bob} 6,{18 + bob}", "none", coat, 8)
    for x0, a in ((62, -legs[0]), (130, -legs[1])):
        out += line([(x0, 64 + bob), (x0 + a * 0.6, 86 + bob), (x0 + a, 102)], coat, 11)
    out += path(f"M132,{44 + bob} Q140,{18 + bob} 160,{22 + bob} L176,{34 + bob} Q172,{46 + bob} 156,{48 + bob} Z", coat)
    out += path(f"M146,{24 + bob} L150,{8 + bob} L158,{22 + bob} Z", dark)
    out += circle(160, 30 + bob, 3, PAPER) + circle(176, 35 + bob, 4, DEEP)
    out += path(f"M134,{44 + bob} L146,{50 + bob}", "none", BRICK, 6)
    out += path(f"M160,{42 + bob} L172,{44 + bob} L166,{48 + bob} Z", PAPER)
    return svg(f"Dog_{frame}.svg", W, H, out)


def obstacles():
    barrier = svg("Barrier.svg", 160, 100,
                  rect(8, 20, 144, 34, PAPER, rx=6) +
                  "".join(path(f"M{18 + i * 36},20 L{40 + i * 36},20 L{26 + i * 36},54 L{4 + i * 36},54 Z", BRICK) for i in range(4)) +
                  rect(16, 54, 12, 44, "#5D7682") + rect(132, 54, 12, 44, "#5D7682") +
                  rect(4, 92, 36, 8, DEEP, rx=3) + rect(120, 92, 36, 8, DEEP, rx=3) + circle(80, 12, 9, ACCENT))
    crates = svg("BreadCrates.svg", 160, 110,
                 rect(4, 50, 150, 58, WOOD, rx=6) + rect(12, 58, 134, 12, "#6E4630", rx=3) +
                 rect(12, 84, 134, 12, "#6E4630", rx=3) + rect(20, 8, 118, 44, "#A9744F", rx=6) +
                 "".join(ellipse(40 + i * 26, 14, 14, 7, GOLD) for i in range(4)))
    laundry = svg("LaundryLine.svg", 260, 400,
                  rect(8, 0, 14, 400, STONE) + rect(238, 0, 14, 400, STONE) +
                  path("M15,30 Q130,60 245,30", "none", HAZE, 4) +
                  rect(44, 40, 52, 110, BRICK, rx=8) + rect(104, 48, 56, 130, PAPER, rx=8) +
                  rect(168, 42, 48, 104, GOLD, rx=8) + rect(96, 46, 8, 10, DEEP) + rect(160, 46, 8, 10, DEEP))
    banner = svg("ShopBanner.svg", 280, 400,
                 rect(8, 0, 12, 400, WOOD) + rect(260, 0, 12, 400, WOOD) +
                 rect(14, 36, 252, 110, NIGHT, rx=10) + rect(24, 46, 232, 90, PANEL, rx=8) +
                 path("M14,146 L40,176 L66,146 L92,176 L118,146 L144,176 L170,146 L196,176 L222,146 L248,176 L266,146 Z", BRICK))
    return dict(barrier=barrier, crates=crates, laundry=laundry, banner=banner)


# ---------------------------------------------------------------- scene helpers

def shape(text):
    out = subprocess.run([KUCHEH, "text", "shape", "--", text], check=True, capture_output=True, text=True).stdout
    return out.split("\n")[0]  # the display text; the code points follow on the next line


PLAIN = {}


def ui(name, amin, amax, pos, size, components=(), children=(), active=True):
    o = {"name": name, "components": [{"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax),
                                       "anchoredPosition": list(pos), "sizeDelta": list(size)}] + list(components)}
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def full(name, components=(), children=(), active=True):
    return ui(name, (0, 0), (1, 1), (0, 0), (0, 0), components, children, active)


def image(sprite=None, color=None, **kw):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    c.update(kw)
    return c


def text(plain, size, color=PAPER, align="MiddleCenter", font=None, persian=True):
    c = {"type": "Text", "text": shape(plain) if persian else plain, "fontSize": size, "color": color, "alignment": align}
    if font:
        c["font"] = font
    return c


def label(scene, path_, plain, size, color=PAPER, align="MiddleCenter", font=None):
    PLAIN.setdefault(scene, {})[path_] = plain
    return text(plain, size, color, align, font)


def action(target, component, operation, argument=None):
    a = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        a["argument"] = argument
    return a


def slider_bar(scene, root, name, x_anchor, pos, title, colour, start):
    return ui(name, (x_anchor, 1), (x_anchor, 1), pos, (330, 90), children=[
        ui("Title", (0, 1), (1, 1), (0, -20), (0, 40), [label(scene, f"{root}/{name}/Title", title, 26, HAZE, "MiddleRight", "bold")]),
        ui("Frame", (0, 0), (1, 0), (0, 24), (0, 40), [image(ART_PROMPTS["bar"])], children=[
            ui("Fill", (0, 0), (1, 1), (0, 0), (-12, -12), [image(color=colour, fillMethod="Horizontal", fillAmount=start)]),
        ]),
    ], components=[{"type": "Slider", "value": start, "interactable": False, "fill": "./Frame/Fill"}])


def prompt(scene, root, name, x_anchor, pos, icon, word, keys, key_text, owner_path):
    lit = ui("Lit", (0.5, 0.5), (0.5, 0.5), (0, 0), (200, 200), [
        image(ART_PROMPTS["disc"], raycastTarget=True),
        {"type": "Button", "onClick": [action(owner_path, "Minigame_Dog_Button", "OnClick")]},
    ], children=[
        ui("Ring", (0, 0), (1, 1), (0, 0), (0, 0), [image(ART_PROMPTS["ring"], fillMethod="Radial", fillAmount=1)]),
        ui("Icon", (0.5, 0.5), (0.5, 0.5), (0, 22), (100, 100), [image(icon, preserveAspect=True)]),
        ui("Word", (0.5, 0.5), (0.5, 0.5), (0, -48), (180, 44), [label(scene, f"{root}/Prompts/{name}/Lit/Word", word, 30, PAPER, "MiddleCenter", "bold")]),
        ui("Key", (0.5, 0), (0.5, 0), (0, -28), (220, 40), [image(color="#1B2631CC")], children=[
            ui("Text", (0, 0), (1, 1), (0, 0), (0, 0), [text(key_text, 24, GOLD, "MiddleCenter", "bold", persian=False)]),
        ]),
    ], active=False)
    return ui(name, (x_anchor, 0), (x_anchor, 0), pos, (200, 200), [
        {"type": "Minigame_Dog_Button", "_obj": "./Lit", "_outline": "./Lit/Ring", "Keys": keys, "_maxTimer": 1},
    ], children=[lit])


def slow_motion(scene, root):
    sign = full("Sign", [image(ART_PROMPTS["shade"])], children=[
        ui("Label", (0.5, 0), (0.5, 0), (0, 60), (420, 50), [image(color="#1B2631B3")], children=[
            ui("Text", (0, 0), (1, 1), (0, 0), (0, 0), [label(scene, f"{root}/SlowMotion/Sign/Label/Text", "حرکت آهسته: زود بزن!", 28, GOLD, "MiddleCenter", "bold")]),
        ]),
    ], active=False)
    return full("SlowMotion", [{"type": "SlowMotionSign", "Sign": "./Sign"}], children=[sign])


def game_over(scene, root, title, line1, on_continue):
    PLAIN.setdefault(scene, {})
    return full("GameOver", [{"type": "BackPage", "onBack": on_continue}], children=[
        full("Dim", [image(color="#1B2631CC", raycastTarget=True)]),
        ui("Panel", (0.5, 0.5), (0.5, 0.5), (0, 0), (760, 380), [image("ui/Panel.svg")], children=[
            ui("Title", (0, 1), (1, 1), (0, -70), (-80, 70), [label(scene, f"{root}/GameOver/Panel/Title", title, 46, ACCENT, "MiddleCenter", "bold")]),
            ui("Line", (0, 0.5), (1, 0.5), (0, 10), (-80, 100), [label(scene, f"{root}/GameOver/Panel/Line", line1, 28, PAPER, "MiddleCenter")]),
            ui("Continue", (0.5, 0), (0.5, 0), (0, 70), (260, 76), [
                image(color=ACCENT), {"type": "Button", "onClick": on_continue},
                {"type": "KeyClick", "Keys": ["Space", "Return"]},
            ], children=[
                ui("Label", (0, 0.5), (1, 0.5), (0, 8), (0, 50), [label(scene, f"{root}/GameOver/Panel/Continue/Label", "ادامه", 34, DEEP, "MiddleCenter", "bold")]),
                ui("Key", (0, 0), (1, 0), (0, 12), (0, 22), [text("Space / Enter", 18, DEEP, "MiddleCenter", persian=False)]),
            ]),
        ]),
    ], active=False)


def write_scene(name, root, comment_extra=""):
    doc = {"name": name, "comment": {"plain texts of the Persian labels, by object path": PLAIN.get(name, {})},
           "objects": [root]}
    if comment_extra:
        doc["comment"]["about"] = comment_extra
    with open(os.path.join("assets", "scenes", name + ".json"), "w") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_animator(name, doc):
    with open(os.path.join("assets", "animators", name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def pose_state(name, frame, duration, back=None, extra_tracks=(), scale_pop=None):
    tracks = [{"target": ".", "property": "frame", "keys": [{"time": 0, "value": frame}]}]
    if scale_pop:
        tracks.append({"target": ".", "property": "scale", "keys": [
            {"time": 0, "value": [1, 1]}, {"time": duration * 0.3, "value": scale_pop}, {"time": duration, "value": [1, 1]}]})
    tracks += list(extra_tracks)
    s = {"name": name, "duration": duration, "tracks": tracks}
    return s


def boxer_controller(frames, with_banner):
    """Trigger names are the match's; `frames` maps each reaction to this boxer's pose."""
    states = [pose_state("Idle", 0, 0.6, scale_pop=[1.0, 1.02])]
    states[0]["loop"] = True
    reactions = ("Attack", "Defend", "GetHit")
    for r in reactions:
        states.append(pose_state(r, frames[r], 0.35, scale_pop=[1.06, 1.06] if frames[r] == 1 else [0.96, 0.97]))
    win_tracks = []
    if with_banner:
        win_tracks = [{"target": "../../WinBanner", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.6, "value": 1}]}]
    states.append(pose_state("Win", frames["Win"], 1.0, extra_tracks=win_tracks))
    states.append(pose_state("Dead", frames["Dead"], 1.0))
    params = [{"name": n, "type": "trigger"} for n in reactions + ("Win", "Dead")]
    transitions = []
    for r in reactions:
        transitions.append({"from": "any", "to": r, "conditions": [{"parameter": r}], "toSelf": True})
        transitions.append({"from": r, "to": "Idle", "exitTime": 1})
    transitions.append({"from": "any", "to": "Win", "conditions": [{"parameter": "Win"}]})
    transitions.append({"from": "any", "to": "Dead", "conditions": [{"parameter": "Dead"}]})
    return {"parameters": params, "defaultState": "Idle", "states": states, "transitions": transitions}


ART_PROMPTS = {}


def boxing_scene(reza, bully, yard):
    scene, root = "MG_Boxing", "Boxing"
    owner = lambda n: f"{root}/Prompts/{n}"  # noqa: E731
    write_animator("BoxerReza", boxer_controller({"Attack": 1, "Defend": 2, "GetHit": 3, "Win": 4, "Dead": 5}, True))
    write_animator("BoxerBully", boxer_controller({"Attack": 3, "Defend": 1, "GetHit": 1, "Win": 5, "Dead": 4}, False))
    write_animator("BoxingStage", {
        "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "GetHit", "type": "trigger"}],
        "defaultState": "Still",
        "states": [
            {"name": "Still", "tracks": [{"target": ".", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]},
            {"name": "Attack", "duration": 0.25, "tracks": [{"target": ".", "property": "scale", "keys": [
                {"time": 0, "value": [1, 1]}, {"time": 0.08, "value": [1.03, 1.03]}, {"time": 0.25, "value": [1, 1]}]}]},
            {"name": "GetHit", "duration": 0.3, "tracks": [{"target": ".", "property": "scale", "keys": [
                {"time": 0, "value": [1, 1]}, {"time": 0.06, "value": [1.05, 0.98]}, {"time": 0.14, "value": [0.98, 1.03]},
                {"time": 0.3, "value": [1, 1]}]}]},
        ],
        "transitions": [
            {"from": "any", "to": "Attack", "conditions": [{"parameter": "Attack"}], "toSelf": True},
            {"from": "any", "to": "GetHit", "conditions": [{"parameter": "GetHit"}], "toSelf": True},
            {"from": "Attack", "to": "Still", "exitTime": 1}, {"from": "GetHit", "to": "Still", "exitTime": 1},
        ]})
    stage = full("Stage", [{"type": "Animator", "controller": "animators/BoxingStage"}], children=[
        full("Back", [image(color=DEEP)]),
        ui("Yard", (0.5, 0.5), (0.5, 0.5), (0, 0), (1680, 720), [image(yard)]),
        ui("Reza", (0.5, 0.5), (0.5, 0.5), (-150, -70), (320, 420),
           [image(frames=reza), {"type": "Animator", "controller": "animators/BoxerReza"}]),
        ui("Bully", (0.5, 0.5), (0.5, 0.5), (150, -70), (320, 420),
           [image(frames=bully), {"type": "Animator", "controller": "animators/BoxerBully"}]),
    ])
    hud = full("Hud", children=[
        ui("Title", (0.5, 1), (0.5, 1), (0, -40), (600, 60), [label(scene, f"{root}/Hud/Title", "بوکس با قلدر محل", 38, PAPER, "MiddleCenter", "bold")]),
        slider_bar(scene, f"{root}/Hud", "WinBar", 0, (189, -215), "ضربه‌های رضا", ACCENT, 0),
        slider_bar(scene, f"{root}/Hud", "LoseBar", 1, (-189, -215), "نفس رضا", BRICK, 1),
    ])
    prompts = full("Prompts", children=[
        prompt(scene, root, "Attack", 0.5, (-330, 190), ART_PROMPTS["fist"], "مشت", ["Space", "Left"], "Space / ←", owner("Attack")),
        prompt(scene, root, "Defend", 0.5, (330, 190), ART_PROMPTS["guard"], "گارد", ["Space", "Right"], "Space / →", owner("Defend")),
    ])
    sfx = {"name": "Sfx", "children": [
        {"name": n, "components": [{"type": "AudioPlayer", "clip": f"audio/{n}.wav", "mixerGroup": "MainMixer/Sfx"}]}
        for n in ("Punch1", "Punch2", "Block")]}
    banner = ui("WinBanner", (0.5, 0.5), (0.5, 0.5), (0, 150), (700, 90), [label(scene, f"{root}/WinBanner", "بردی! توپ رو پس گرفتی.", 52, GOLD, "MiddleCenter", "bold")])
    banner["components"][1]["color"] = GOLD + "00"
    on_continue = [action(root, "MG_Boxing", "OnContinueClick")]
    root_obj = full(root, [{
        "type": "MG_Boxing", "MyObject": root, "MyCamera": None,
        "_minTime": 0.35, "_maxTime": 0.6, "_winCount": 3, "_loseCount": 3,
        "_gameOver": f"{root}/GameOver", "_winSlider": f"{root}/Hud/WinBar", "_loseSlider": f"{root}/Hud/LoseBar",
        "Moves": [{"Button": owner("Attack")}, {"Button": owner("Defend")}],
        "SuccesEvent": "e1_ball_returned", "ReachCheckPoint": True, "RefreshEnv": True, "Prize": 0,
        "_hoshangAnimator": f"{root}/Stage/Reza", "_guyAnimator": f"{root}/Stage/Bully", "_camAnimator": f"{root}/Stage",
        "_punchSfx": [f"{root}/Sfx/Punch1", f"{root}/Sfx/Punch2"], "_defendSfx": f"{root}/Sfx/Block",
    }], children=[stage, hud, slow_motion(scene, root), prompts, banner,
                  game_over(scene, root, "باختی!", "قلدر این دست رو برد. یه نفسی بگیر و دوباره برو سراغش.", on_continue), sfx])
    write_scene(scene, root_obj, "Reza against the bully who took the boys' ball: a punch (Space or Left) or a guard "
                                 "(Space or Right) when its prompt lights. Won: the ball comes back, the story moves on "
                                 "and the street reloads.")


def cafenet_scene(room, screen, glow):
    scene, root = "MG_Cafenet", "CafeNet"
    owner = lambda n: f"{root}/Prompts/{n}"  # noqa: E731
    write_animator("CafeNetRoom", {
        "parameters": [{"name": "Win", "type": "trigger"}, {"name": "Lose", "type": "trigger"}],
        "defaultState": "Playing",
        "states": [
            {"name": "Playing", "tracks": [{"target": "WinBanner", "property": "alpha", "keys": [{"time": 0, "value": 0}]},
                                           {"target": "Screen", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]},
            {"name": "Win", "duration": 3, "tracks": [
                {"target": "WinBanner", "property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]},
                {"target": "Screen", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.3, "value": [1.06, 1.06]}, {"time": 0.6, "value": [1, 1]}]}],
             "events": [{"time": 3, "component": "MG_Cafenet", "operation": "EndAdditive", "argument": True}]},
            {"name": "Lose", "duration": 0.6, "tracks": [
                {"target": "Screen", "property": "alpha", "keys": [{"time": 0, "value": 1}, {"time": 0.6, "value": 0.5}]}]},
        ],
        "transitions": [
            {"from": "Playing", "to": "Win", "conditions": [{"parameter": "Win"}]},
            {"from": "Playing", "to": "Lose", "conditions": [{"parameter": "Lose"}]},
        ]})
    hud = full("Hud", children=[
        ui("Title", (0.5, 1), (0.5, 1), (0, -40), (640, 60), [label(scene, f"{root}/Hud/Title", "مسابقه با فرید در کافی‌نت", 36, PAPER, "MiddleCenter", "bold")]),
        slider_bar(scene, f"{root}/Hud", "WinBar", 0, (189, -215), "امتیاز رضا", ACCENT, 0),
        slider_bar(scene, f"{root}/Hud", "LoseBar", 1, (-189, -215), "جون رضا", BRICK, 1),
    ])
    prompts = full("Prompts", children=[
        prompt(scene, root, "Fire", 0.5, (-330, 190), ART_PROMPTS["fire"], "شلیک", ["Space", "Left"], "Space / ←", owner("Fire")),
        prompt(scene, root, "Cover", 0.5, (330, 190), ART_PROMPTS["cover"], "سنگر", ["Space", "Right"], "Space / →", owner("Cover")),
    ])
    banner = ui("WinBanner", (0.5, 0.5), (0.5, 0.5), (0, 40), (760, 130), [
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False}, image(color="#1B2631E6")], children=[
        ui("Text", (0, 0.5), (1, 0.5), (0, 24), (0, 60), [label(scene, f"{root}/WinBanner/Text", "بردی! فرید کم آورد.", 46, GOLD, "MiddleCenter", "bold")]),
        ui("Prize", (0, 0.5), (1, 0.5), (0, -30), (0, 44), [label(scene, f"{root}/WinBanner/Prize", "جایزه‌ی فرید: ۳۰۰ سکه", 32, PAPER, "MiddleCenter")]),
    ])
    on_continue = [action(root, "MG_Cafenet", "EndAdditive", False)]
    root_obj = full(root, [{
        "type": "MG_Cafenet", "MyObject": root, "MyCamera": None,
        "_minTime": 0.35, "_maxTime": 0.6, "_winCount": 3, "_loseCount": 3,
        "_gameOver": f"{root}/GameOver", "_winSlider": f"{root}/Hud/WinBar", "_loseSlider": f"{root}/Hud/LoseBar",
        "Moves": [{"Button": owner("Fire")}, {"Button": owner("Cover")}],
        "SuccesEvent": "e1_cafenet_duel_won", "ReachCheckPoint": True, "RefreshEnv": False, "Prize": 300,
        "_light": f"{root}/Light", "_animator": root,
        "_loseColor": BRICK, "_normalColor": HAZE, "_winColor": GOLD, "_wrongColor": "#7A3B33",
    }, {"type": "Animator", "controller": "animators/CafeNetRoom"}], children=[
        full("Back", [image(color=DEEP)]),
        ui("Room", (0.5, 0.5), (0.5, 0.5), (0, 0), (1680, 720), [image(room)]),
        ui("Light", (0.5, 0.5), (0.5, 0.5), (0, 100), (760, 420), [image(glow, color=HAZE)]),
        ui("Screen", (0.5, 0.5), (0.5, 0.5), (0, 100), (520, 260), [image(screen)]),
        hud, slow_motion(scene, root), prompts, banner,
        game_over(scene, root, "فرید برد!", "یه دست دیگه؟ هر وقت آماده بودی برگرد سراغش.", on_continue),
    ])
    write_scene(scene, root_obj, "The duel with Farid: fire (Space or Left) or take cover (Space or Right) when its "
                                 "prompt lights. The room's animator ends its Win animation with EndAdditive(true); the "
                                 "defeat panel's continue button calls EndAdditive(false). A win pays Farid's prize.")


def sprite(name, picture, pos, size, order, extra=(), children=(), frames=None, active=True, color=None):
    c = {"type": "SpriteRenderer", "size": list(size), "sortingOrder": order}
    if frames:
        c["frames"] = frames
    else:
        c["sprite"] = picture
    if color:
        c["color"] = color
    o = {"name": name, "position": list(pos), "components": [c] + list(extra)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


BASE_Y = 100.0   # the run takes place far above the street, out of the street camera's way
HERO_Y = BASE_Y - 1.4
CHUNK = 32.0


def chunk(name, x, fronts, friend):
    kids = []
    for pic, lx, w, h, y in fronts:
        kids.append(sprite(pic.split("/")[-1].split(".")[0].title(), pic, (lx, y - 0.0), (w, h), -30))
    kids.append(sprite("Pavement0", "street/ground/alley_0.svg", (8, -5.0), (16.02, 4.0), -25))
    kids.append(sprite("Pavement1", "street/ground/alley_1.svg", (24, -5.0), (16.02, 4.0), -25))
    kids.append(sprite("Tree", "street/props/plane_tree1.svg", (12, -0.15), (4.2, 7.5), 12))
    kids.append(sprite("Lamp", "street/props/lamp_post.svg", (27, -0.6), (1.0, 6.0), 11))
    kids.append({"name": "End", "position": [CHUNK, 0]})
    return {"name": name, "position": [x, BASE_Y], "components": [{
        "type": "Minigame_Dog_Chunk", "_transform": f"DogRun/Ground/{name}", "_end": f"DogRun/Ground/{name}/End",
        "_friend": f"DogRun/Ground/{friend}", "_deactivePointTransform": "DogRun/Rig/DeactivePoint", "_speed": 0}],
        "children": kids}


def obstacle(name, kind, picture, size, art_y):
    # The zones sit at the hero's height; the warning zone 2.4 units in front of the impact zone,
    # so the prompt lasts 0.4 s of game time at the rig's speed of 6 (four seconds slowed).
    path_ = f"DogRun/Obstacles/{name}"
    zone = lambda n, x: {"name": n, "position": [x, 0], "tag": "Untagged", "components": [  # noqa: E731
        {"type": "BoxCollider3D", "isTrigger": True, "size": [0.4, 3.0, 1.0]}, {"type": "Minigame_Dog_Trigger"}]}
    obj = {"name": "Obj", "active": False, "children": [
        sprite("Art", picture, (0, art_y), size, -8),
        zone("Impact", 0.0), zone("Warning", -2.4),
        {"name": "End", "position": [1.5, 0]},
    ]}
    return {"name": name, "position": [-50, HERO_Y], "components": [{
        "type": "Minigame_Dog_Obstacle", "_obj": f"{path_}/Obj", "_transform": path_,
        "_trigger": f"{path_}/Obj/Impact", "_startTrigger": f"{path_}/Obj/Warning",
        "_deactivePointTransform": "DogRun/Rig/DeactivePoint", "_end": f"{path_}/Obj/End", "MyType": kind}],
        "children": [obj]}


def dog_scene(dog_frames, obs):
    scene, root = "Minigame_Dog", "DogRun"
    run = [f"street/character/street_{i}.svg" for i in (5, 6, 7, 8)]
    write_animator("DogRunner", {
        "parameters": [{"name": n, "type": "trigger"} for n in ("Jump", "Cooky", "Dead2")],
        "defaultState": "Run",
        "states": [
            {"name": "Run", "duration": 0.48, "loop": True, "tracks": [
                {"target": "Body", "property": "frame", "keys": [{"time": 0, "value": 0}, {"time": 0.12, "value": 1}, {"time": 0.24, "value": 2}, {"time": 0.36, "value": 3}]},
                {"target": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]},
                {"target": "Body", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]},
                {"target": "Body", "property": "rotation", "keys": [{"time": 0, "value": 0}]}]},
            {"name": "Jump", "duration": 0.8, "tracks": [
                {"target": "Body", "property": "frame", "keys": [{"time": 0, "value": 1}]},
                {"target": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.4, "value": [0, 1.8]}, {"time": 0.8, "value": [0, 0]}]}]},
            {"name": "Cooky", "duration": 0.8, "tracks": [
                {"target": "Body", "property": "frame", "keys": [{"time": 0, "value": 2}]},
                {"target": "Body", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.15, "value": [1.1, 0.55]}, {"time": 0.65, "value": [1.1, 0.55]}, {"time": 0.8, "value": [1, 1]}]},
                {"target": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.15, "value": [0, -0.72]}, {"time": 0.65, "value": [0, -0.72]}, {"time": 0.8, "value": [0, 0]}]}]},
            {"name": "Dead2", "duration": 0.5, "tracks": [
                {"target": "Body", "property": "frame", "keys": [{"time": 0, "value": 0}]},
                {"target": "Body", "property": "rotation", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 80}]},
                {"target": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [-0.6, -1.1]}]}]},
        ],
        "transitions": [
            {"from": "any", "to": "Dead2", "conditions": [{"parameter": "Dead2"}]},
            {"from": "Run", "to": "Jump", "conditions": [{"parameter": "Jump"}]},
            {"from": "Run", "to": "Cooky", "conditions": [{"parameter": "Cooky"}]},
            {"from": "Jump", "to": "Run", "exitTime": 1}, {"from": "Cooky", "to": "Run", "exitTime": 1},
        ]})
    write_animator("DogChaser", {
        "parameters": [{"name": "Stop", "type": "trigger"}],
        "defaultState": "Run",
        "states": [
            {"name": "Run", "duration": 0.3, "loop": True, "tracks": [{"target": ".", "property": "frame", "keys": [{"time": 0, "value": 0}, {"time": 0.15, "value": 1}]}]},
            {"name": "Stop", "tracks": [{"target": ".", "property": "frame", "keys": [{"time": 0, "value": 2}]}]},
        ],
        "transitions": [{"from": "any", "to": "Stop", "conditions": [{"parameter": "Stop"}]}]})
    write_animator("DogCamera", {
        "parameters": [{"name": "Stop", "type": "trigger"}],
        "defaultState": "Run",
        "states": [
            {"name": "Run", "tracks": [{"target": ".", "property": "position", "keys": [{"time": 0, "value": [0, 0]}]}]},
            {"name": "Stop", "duration": 0.4, "tracks": [{"target": ".", "property": "position", "keys": [
                {"time": 0, "value": [0, 0]}, {"time": 0.08, "value": [0.15, -0.1]}, {"time": 0.16, "value": [-0.12, 0.08]},
                {"time": 0.26, "value": [0.06, -0.04]}, {"time": 0.4, "value": [0, 0]}]}]},
        ],
        "transitions": [{"from": "any", "to": "Stop", "conditions": [{"parameter": "Stop"}]}]})

    hero = {"name": "Hero", "position": [0, HERO_Y - BASE_Y], "tag": "Player", "components": [
        {"type": "BoxCollider3D", "isTrigger": False, "size": [0.7, 2.8, 1.0], "offset": [0.1, -0.1, 0]},
        {"type": "Animator", "controller": "animators/DogRunner"}],
        "children": [sprite("Body", None, (0, 0), (2.4, 3.2), -5, frames=run)]}
    rig = {"name": "Rig", "position": [0, BASE_Y], "components": [{
        "type": "Minigame_Dog_Base", "_transform": "DogRun/Rig", "_playerTransform": "DogRun/Rig/Hero",
        "_playerAnimator": "DogRun/Rig/Hero", "_camAnimator": "DogRun/CamRig/Camera", "_dogAnimator": "DogRun/Rig/Dog",
        "_playerCollider": "DogRun/Rig/Hero", "_speed": 6}],
        "children": [
            hero,
            sprite("Dog", None, (-2.9, -2.45), (1.8, 1.1), -6, frames=dog_frames,
                   extra=[{"type": "Animator", "controller": "animators/DogChaser"}]),
            {"name": "DeactivePoint", "position": [-12, 0]},
        ]}
    cam = {"name": "CamRig", "position": [3, HERO_Y + 2.1, -10], "components": [{
        "type": "CameraFollow", "player": "DogRun/Rig/Hero", "followSpeed": 6, "offset": [3, 2.1, 0],
        "minX": -14, "maxX": 100000, "cam": "DogRun/CamRig/Camera"}],
        "children": [
            {"name": "Camera", "components": [
                {"type": "Camera", "orthographicSize": 5.6, "backgroundColor": NIGHT, "main": True, "depth": 20},
                {"type": "Animator", "controller": "animators/DogCamera"}]},
            sprite("Sky", "street/sky/dusk.svg", (0, 0), (30, 12), -70),
            sprite("Skyline", "street/far/alley.svg", (0, -0.5), (58.4, 7), -60),
        ]}
    fronts_a = [("street/fronts/alley_0.svg", 3.5, 7, 7.2, 0.6), ("street/fronts/alley_1.svg", 9.85, 5.5, 8.0, 1.0),
                ("street/fronts/alley_2.svg", 16.45, 7.5, 7.0, 0.5), ("street/fronts/alley_3.svg", 23.3, 6, 8.4, 1.2),
                ("street/fronts/alley_4.svg", 29.3, 6, 7.4, 0.7)]
    fronts_b = [("street/fronts/alley_5.svg", 3.75, 7.5, 7.6, 0.8), ("street/fronts/alley_6.svg", 10.25, 5.5, 8.2, 1.1),
                ("street/fronts/alley_7.svg", 16.25, 6.5, 7.8, 0.9), ("street/fronts/alley_8.svg", 22.5, 6.0, 8.6, 1.3),
                ("street/fronts/alley_2.svg", 29.0, 7.5, 7.0, 0.5)]
    ground = {"name": "Ground", "children": [chunk("ChunkA", -14, fronts_a, "ChunkB"), chunk("ChunkB", -14 + CHUNK, fronts_b, "ChunkA")]}
    obstacles_obj = {"name": "Obstacles", "children": [
        obstacle("Barrier", "Jump", obs["barrier"], (1.6, 1.0), -1.1),
        obstacle("Crates", "Jump", obs["crates"], (1.6, 1.1), -1.05),
        obstacle("Laundry", "Cooky", obs["laundry"], (2.6, 4.0), 0.55),
        obstacle("Banner", "Cooky", obs["banner"], (2.8, 4.0), 0.75),
    ]}
    prompts = full("Prompts", children=[
        prompt(scene, f"{root}/Canvas", "Duck", 0.5, (-420, 330), ART_PROMPTS["down"], "خم شو", [], "↓ Down", f"{root}/Canvas/Prompts/Duck"),
        prompt(scene, f"{root}/Canvas", "Jump", 0.5, (420, 330), ART_PROMPTS["up"], "بپر", [], "↑ Up", f"{root}/Canvas/Prompts/Jump"),
    ])
    canvas = full("Canvas", children=[
        slow_motion(scene, f"{root}/Canvas"),
        prompts,
        game_over(scene, f"{root}/Canvas", "سگ بهت رسید!", "یاور می‌خنده. یه بار دیگه، این دفعه حواست جمع باشه.",
                  [action(f"{root}/System", "Minigame_Dog_System", "OnContinueClick")]),
    ])
    root_obj = {"name": root, "components": [{
        "type": "Minigame_Dog", "MyObject": root, "MyCamera": f"{root}/CamRig/Camera",
        "SuccesEvent": "e2_dog_run_won", "ReachCheckPoint": True, "RefreshEnv": False}],
        "children": [
            {"name": "System", "components": [{
                "type": "Minigame_Dog_System", "_gameOverObj": f"{root}/Canvas/GameOver", "_spawnPoint": f"{root}/Spawn",
                "_base": f"{root}/Rig", "_obstacles": [f"{root}/Obstacles/{n}" for n in ("Barrier", "Crates", "Laundry", "Banner")],
                "_jumpButton": f"{root}/Canvas/Prompts/Jump", "_cookyButton": f"{root}/Canvas/Prompts/Duck", "_winCount": 4}]},
            {"name": "Spawn", "position": [0, HERO_Y, 0]},
            ground, obstacles_obj, rig, cam, canvas,
        ]}
    write_scene(scene, root_obj, "Yavar's dog at Reza's heels down the alley: jump (Up) over what stands on the ground, "
                                 "duck (Down) under what hangs across, when its prompt lights. Four cleared wins.")


def main():
    reza, bully = boxer_frames()
    ART_PROMPTS.update(prompt_art())
    yard = boxing_yard()
    boxing_scene(reza, bully, yard)
    cafenet_scene(cafenet_room(), duel_screen(), screen_glow())
    dog_scene([dog(i) for i in range(3)], obstacles())


if __name__ == "__main__":
    main()
