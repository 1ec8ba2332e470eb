"""Reza's figure in its poses, drawn to the street's proportions (FIGURE_H, DOOR_H)."""

import math

from .draw import *  # noqa: F401,F403

# ---------------------------------------------------------------- the character

WALK_LEG = [(24, 4), (8, 16), (-20, 8), (0, 42)]     # thigh from upright (forward +), knee bend
RUN_LEG = [(42, 22), (16, 58), (-34, 34), (28, 70)]


def limb(px, py, a1, l1, bend, l2, width, color, foot=None, backward=True):
    """A leg or an arm: two strokes from (px, py), the first at a1 degrees, the second bent by
    `bend` (backward for a knee, forward for an elbow), a foot at its end if asked. Returns the
    SVG and where the limb ends."""
    x1 = px + l1 * math.sin(math.radians(a1))
    y1 = py + l1 * math.cos(math.radians(a1))
    a2 = a1 - bend if backward else a1 + bend
    x2 = x1 + l2 * math.sin(math.radians(a2))
    y2 = y1 + l2 * math.cos(math.radians(a2))
    s = (f'<path d="M{px:.1f},{py:.1f} L{x1:.1f},{y1:.1f} L{x2:.1f},{y2:.1f}" fill="none" stroke="{color}" '
         f'stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>\n')
    if foot:
        s += ellipse(x2 + 9, y2 + 2, 14, 6, foot)
    return s, (x2, y2)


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

    # The far leg and arm first, a shade darker.
    out += limb(hip_x, hip_y, far_leg[0], 60, far_leg[1], 58, 20, shade(trousers), NIGHT2)[0]
    out += limb(shoulder_x - 4, shoulder_y + 8, far_arm[0] + lean, 38, far_arm[1], 36, 14, shade(coat), backward=False)[0]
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
    out += limb(hip_x, hip_y, near_leg[0], 60, near_leg[1], 58, 21, trousers, NIGHT2)[0]
    out += limb(shoulder_x + 2, shoulder_y + 8, near_arm[0] + lean, 38, near_arm[1], 36, 15, coat, backward=False)[0]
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
