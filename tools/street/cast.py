"""The story's people and the street's passers-by, drawn as Reza is (people.py): flat shapes at
80 px a world unit, facing right, standing on the picture's bottom edge less SOLE_GAP, in
proportion to the doors. Each body has twelve poses: 0 idle, 1 idle breathing, 2-5 walk,
6-7 talk (a hand raised, the mouth open), 8-11 run. Grown-ups stand 0.8 to 0.9 of a door, the
boys less (docs/street_art.md)."""

import math

from .draw import *  # noqa: F401,F403
from .people import RUN_LEG, WALK_LEG, limb, shade

PERSON_W, PERSON_H = 2.4, 3.4   # the picture, world units
FRAMES = 12

# Sole to crown as drawn (px, before FIGURE_SCALE), colours and the things that tell each apart.
# coat: the top; trousers; hair; skin; head: the head's size against Reza's (children's are
# bigger for their height); build: the shoulders' width; extras: see person().
CAST = {
    "Javad": dict(h=252, coat="#6B4E3D", trousers=NIGHT, hair="#C9C5BE", skin="#D9A27C", build=1.15,
                  vest=AWNING, moustache="#8E8A84", apron=PAPER),
    "Farid": dict(h=262, coat=BRICK, trousers=NIGHT, hair="#1B1410", skin="#E8BC96", cap=NIGHT, collar=ACCENT),
    "Yavar": dict(h=268, coat=NIGHT2, trousers="#2A1E17", hair=HAIR, skin="#C89370", build=1.25,
                  shirt=BRICK_DEEP, stubble=True),
    "Ekhtiar": dict(h=242, coat=FAR1, trousers=NIGHT, hair=PAPER, skin="#C68A66", stoop=8, beard=PAPER,
                    felt=WOOD, stripes=True),
    "Faramarz": dict(h=248, coat=STONE_DARK, trousers=NIGHT2, hair="#C9C5BE", skin="#D9A27C", stoop=5,
                     fedora=NIGHT, moustache="#C9C5BE", cane=WOOD_DARK),
    "Bully": dict(h=246, coat=NIGHT2, trousers=FAR1, hair=HAIR, skin="#C89370", build=1.3, bald=True,
                  shirt=STONE, ball=True),
    "Boy1": dict(h=190, coat=BRICK, trousers=PAPER, hair=HAIR, skin="#D9A07A", head=1.2, build=0.85,
                 shorts=True, number=ACCENT),
    "Boy2": dict(h=178, coat=ACCENT, trousers=NIGHT, hair="#3A2A20", skin="#E0B08A", head=1.22, build=0.8,
                 shorts=True, number=NIGHT),
    "Boy3": dict(h=198, coat=LEAF2, trousers=PAPER, hair=HAIR, skin="#C89370", head=1.18, build=0.85,
                 shorts=True, number=PAPER, cap=AWNING),
    "Guard": dict(h=266, coat=LEAF1, trousers=LEAF1, hair=HAIR, skin="#D9A07A", build=1.15, police=LEAF1,
                  belt=NIGHT2),
    "Police": dict(h=264, coat=LEAF1, trousers=NIGHT, hair=HAIR, skin="#C89370", build=1.1, police=NIGHT,
                   belt=NIGHT2, moustache=HAIR),
}

# The passers-by of each place: plain people of the street, each with one thing to be known by.
PASSERS = {
    "WomanChador": dict(h=240, coat=NIGHT2, trousers=NIGHT2, hair=HAIR, skin="#D9A27C", chador=NIGHT2),
    "WomanScarf": dict(h=244, coat=PANEL, trousers=NIGHT, hair=HAIR, skin="#E0B08A", scarf=BRICK, manteau=True,
                       bag=AWNING),
    "OldMan": dict(h=244, coat=WOOD, trousers=NIGHT, hair="#C9C5BE", skin="#C68A66", stoop=9, cane=WOOD_DARK,
                   felt=NIGHT2, moustache="#C9C5BE"),
    "BreadMan": dict(h=258, coat=FAR2, trousers=NIGHT2, hair=HAIR, skin="#D9A07A", bread=True, moustache=HAIR),
    "Student": dict(h=214, coat=PANEL, trousers=NIGHT, hair="#3A2A20", skin="#E0B08A", head=1.1, backpack=BRICK),
    "Porter": dict(h=256, coat=STONE, trousers=NIGHT2, hair=HAIR, skin="#C89370", stoop=14, sack=PLASTER3,
                   build=1.15),
    "Nurse": dict(h=246, coat=PAPER, trousers=PAPER, hair=HAIR, skin="#E0B08A", scarf=HAZE, manteau=True),
    "Worker": dict(h=262, coat=ACCENT, trousers=NIGHT, hair=HAIR, skin="#C89370", cap=NIGHT2, toolbox=BRICK),
}

CHILDREN = {"Boy1", "Boy2", "Boy3", "Student"}


def person(look, frame):
    """One pose of a person facing right, as SVG shapes on a PERSON_W × PERSON_H picture."""
    W, H = PERSON_W * P, PERSON_H * P
    cx = W / 2
    lean, bounce = look.get("stoop", 0), 0
    near_leg, far_leg = (3, 2), (-3, 2)
    near_arm, far_arm = (4, 10), (-4, 10)
    talk = frame in (6, 7)
    if 2 <= frame <= 5:
        i = frame - 2
        near_leg, far_leg = WALK_LEG[i], WALK_LEG[(i + 2) % 4]
        near_arm, far_arm = (-far_leg[0] * 0.9, 18), (-near_leg[0] * 0.9, 18)
        bounce = 3 if i in (1, 3) else 0
    elif 8 <= frame <= 11:
        i = frame - 8
        near_leg, far_leg = RUN_LEG[i], RUN_LEG[(i + 2) % 4]
        near_arm, far_arm = (-far_leg[0] * 1.1, 85), (-near_leg[0] * 1.1, 85)
        bounce, lean = (9 if i in (1, 3) else 0), lean + 10
    elif frame == 1:
        bounce = 2
    elif talk:
        # The near hand up and open towards whoever listens; the second pose a little higher.
        near_arm = (62, 70) if frame == 6 else (78, 62)
    if look.get("cane"):
        far_arm = (34, 8)
    if look.get("sack"):
        near_arm, far_arm = (-30, 120), (-20, 125)
    if look.get("ball") and not talk:
        near_arm = (20, 80)
    sole = H - SOLE_GAP
    build = look.get("build", 1.0)
    head = look.get("head", 1.0)
    sw = 21 * build  # half the shoulders
    hip_x, hip_y = cx, sole - 126 - bounce
    shoulder_x, shoulder_y = hip_x + lean * 0.9, hip_y - 76
    coat, trousers, skin = look["coat"], look["trousers"], look["skin"]
    out = ""
    leg_color = PAPER if look.get("shorts") else trousers
    # The far leg and arm first, a shade darker.
    if look.get("shorts"):
        s, _ = limb(hip_x, hip_y, far_leg[0], 60, far_leg[1], 58, 15, shade(skin), NIGHT2)
        out += s + limb(hip_x, hip_y, far_leg[0], 34, 0, 0, 22, shade(trousers))[0]
    else:
        out += limb(hip_x, hip_y, far_leg[0], 60, far_leg[1], 58, 20, shade(leg_color), NIGHT2)[0]
    far_hand = limb(shoulder_x - 4, shoulder_y + 8, far_arm[0] + lean, 38, far_arm[1], 36, 14, shade(coat), backward=False)
    out += far_hand[0]
    if look.get("cane"):
        hx, hy = far_hand[1]
        out += line(hx, hy, hx + 10, sole - 2, look["cane"], 6)
        out += circle(hx, hy, 7, skin)
    if look.get("backpack"):
        out += rect(shoulder_x - sw - 16, shoulder_y + 6, 22, 52, look["backpack"], rx=8)
    # The body.
    bottom = hip_y + 6
    if look.get("manteau"):
        bottom = hip_y + 62
    out += path(f"M{shoulder_x - sw:.1f},{shoulder_y:.1f} Q{shoulder_x:.1f},{shoulder_y - 10:.1f} {shoulder_x + sw:.1f},{shoulder_y:.1f} "
                f"L{hip_x + 18 * build + (6 if look.get('manteau') else 0):.1f},{bottom:.1f} "
                f"L{hip_x - 18 * build - (6 if look.get('manteau') else 0):.1f},{bottom:.1f} Z", coat)
    if look.get("vest"):
        out += path(f"M{shoulder_x - sw + 6:.1f},{shoulder_y + 4:.1f} L{shoulder_x - 4:.1f},{shoulder_y + 2:.1f} "
                    f"L{hip_x - 2:.1f},{hip_y + 2:.1f} L{hip_x - 16 * build:.1f},{hip_y + 2:.1f} Z", look["vest"])
        out += path(f"M{shoulder_x + sw - 6:.1f},{shoulder_y + 4:.1f} L{shoulder_x + 4:.1f},{shoulder_y + 2:.1f} "
                    f"L{hip_x + 2:.1f},{hip_y + 2:.1f} L{hip_x + 16 * build:.1f},{hip_y + 2:.1f} Z", look["vest"])
    if look.get("apron"):
        out += rect(hip_x - 14 * build + lean * 0.5, hip_y - 34, 30 * build, 78, look["apron"], rx=5, opacity=0.92)
    if look.get("shirt"):
        out += path(f"M{shoulder_x - 8:.1f},{shoulder_y - 2:.1f} L{shoulder_x + 8:.1f},{shoulder_y - 2:.1f} "
                    f"L{shoulder_x + 2:.1f},{shoulder_y + 40:.1f} L{shoulder_x - 4:.1f},{shoulder_y + 40:.1f} Z", look["shirt"])
    if look.get("collar"):
        out += path(f"M{shoulder_x - 10:.1f},{shoulder_y - 3:.1f} L{shoulder_x:.1f},{shoulder_y + 12:.1f} "
                    f"L{shoulder_x + 10:.1f},{shoulder_y - 3:.1f} Z", look["collar"])
    if look.get("number"):
        out += rect(shoulder_x - 5, shoulder_y + 18, 12, 22, look["number"], rx=3, opacity=0.9)
    if look.get("stripes"):
        for k in range(4):
            out += line(shoulder_x - sw + 3, shoulder_y + 14 + k * 15, shoulder_x + sw - 3, shoulder_y + 14 + k * 15, PAPER, 4, 0.6)
    if look.get("belt"):
        out += rect(hip_x - 19 * build, hip_y - 6, 38 * build, 9, look["belt"], rx=2)
        out += rect(hip_x - 4, hip_y - 6, 8, 9, ACCENT, rx=1)
    else:
        out += rect(hip_x - 18, hip_y - 8, 36, 10, NIGHT2, rx=3, opacity=0.5)
    if look.get("shorts"):
        out += path(f"M{hip_x - 19:.1f},{hip_y - 4:.1f} L{hip_x + 19:.1f},{hip_y - 4:.1f} L{hip_x + 21:.1f},{hip_y + 30:.1f} "
                    f"L{hip_x - 21:.1f},{hip_y + 30:.1f} Z", trousers)

    # The head, about the neck; children's heads are bigger for their size.
    hx, hy = shoulder_x + lean * 0.4 + 3, shoulder_y - 30 * head
    rx, ry = 20 * head, 23 * head
    out += rect(hx - 7, shoulder_y - 14, 12, 16, skin, rx=4)
    if look.get("chador"):
        c = look["chador"]
        out += ellipse(hx, hy - 2, rx + 7, ry + 7, c)
        out += ellipse(hx + 5, hy + 2, rx * 0.72, ry * 0.85, skin)
        out += path(f"M{hx - rx - 6:.1f},{hy:.1f} Q{hx - rx - 20:.1f},{hip_y:.1f} {hip_x - 40:.1f},{sole - 14:.1f} "
                    f"L{hip_x + 40:.1f},{sole - 14:.1f} Q{hx + rx + 14:.1f},{hip_y - 20:.1f} {hx + rx * 0.6:.1f},{hy + ry + 6:.1f} "
                    f"Q{hx:.1f},{hy + ry + 2:.1f} {hx - rx * 0.4:.1f},{hy + ry:.1f} Z", c)
    else:
        out += ellipse(hx, hy, rx, ry, skin)
        if look.get("scarf"):
            s = look["scarf"]
            out += path(f"M{hx - rx - 4:.1f},{hy + ry * 0.5:.1f} Q{hx - rx - 6:.1f},{hy - ry - 8:.1f} {hx + 2:.1f},{hy - ry - 6:.1f} "
                        f"Q{hx + rx + 6:.1f},{hy - ry - 4:.1f} {hx + rx * 0.7:.1f},{hy - ry * 0.3:.1f} "
                        f"Q{hx + 2:.1f},{hy - ry * 0.6:.1f} {hx - rx * 0.3:.1f},{hy + ry * 0.2:.1f} "
                        f"Q{hx - rx * 0.2:.1f},{hy + ry + 8:.1f} {hx + 6:.1f},{shoulder_y + 4:.1f} "
                        f"L{hx - rx - 10:.1f},{shoulder_y + 10:.1f} Z", s)
        elif not look.get("bald"):
            out += path(f"M{hx - rx - 1:.1f},{hy - 2:.1f} Q{hx - rx:.1f},{hy - ry - 5:.1f} {hx + 2:.1f},{hy - ry - 3:.1f} "
                        f"Q{hx + rx + 2:.1f},{hy - ry - 3:.1f} {hx + rx + 1:.1f},{hy - ry * 0.35:.1f} L{hx + rx * 0.6:.1f},{hy - ry * 0.5:.1f} "
                        f"L{hx - rx * 0.5:.1f},{hy - ry * 0.45:.1f} L{hx - rx * 0.7:.1f},{hy + ry * 0.17:.1f} Z", look["hair"])
        else:
            out += path(f"M{hx - rx:.1f},{hy - 4:.1f} Q{hx - rx:.1f},{hy - ry - 2:.1f} {hx + 4:.1f},{hy - ry:.1f}", "none", 0.5, HAIR, 3)
    # Eyes, brow, nose, mouth.
    eye_y = hy - 2 * head
    out += circle(hx + 11 * head, eye_y, 2.6, NIGHT2)
    brow = look.get("hair") if not look.get("chador") else NIGHT2
    if look.get("bald") or look.get("beard"):
        brow = HAIR if look.get("bald") else look["hair"]
    out += path(f"M{hx + 6 * head:.1f},{eye_y - 7:.1f} L{hx + 15 * head:.1f},{eye_y - 8 + (3 if look.get('bald') else 0):.1f}",
                "none", None, brow, 3)
    out += path(f"M{hx + rx - 1:.1f},{hy + 1:.1f} L{hx + rx + 3:.1f},{hy + 7:.1f} L{hx + rx - 2:.1f},{hy + 8:.1f}", skin)
    if look.get("beard"):
        out += path(f"M{hx - rx * 0.7:.1f},{hy + 4:.1f} Q{hx - 2:.1f},{hy + ry + 16:.1f} {hx + rx - 2:.1f},{hy + 8:.1f} "
                    f"Q{hx + 8:.1f},{hy + 18:.1f} {hx - rx * 0.7:.1f},{hy + 4:.1f} Z", look["beard"])
    if look.get("stubble"):
        out += path(f"M{hx - rx * 0.7:.1f},{hy + 6:.1f} Q{hx:.1f},{hy + ry + 6:.1f} {hx + rx - 3:.1f},{hy + 9:.1f}", "none", 0.45, HAIR, 6)
    if talk:
        out += ellipse(hx + 13 * head, hy + 13, 4, 3 if frame == 6 else 4.5, BRICK_DEEP)
    elif not look.get("beard"):
        out += path(f"M{hx + 8 * head:.1f},{hy + 12:.1f} Q{hx + 13 * head:.1f},{hy + 15:.1f} {hx + 17 * head:.1f},{hy + 12:.1f}",
                    "none", None, BRICK_DEEP, 2.5)
    if look.get("moustache"):
        out += path(f"M{hx + 7:.1f},{hy + 9:.1f} Q{hx + 14:.1f},{hy + 5:.1f} {hx + 20:.1f},{hy + 9:.1f}", "none", None, look["moustache"], 4)
    # What they wear on their heads.
    if look.get("cap"):
        out += path(f"M{hx - rx - 1:.1f},{hy - ry * 0.3:.1f} Q{hx:.1f},{hy - ry - 12:.1f} {hx + rx + 1:.1f},{hy - ry * 0.3:.1f} Z", look["cap"])
        out += path(f"M{hx + rx * 0.4:.1f},{hy - ry * 0.4:.1f} L{hx + rx + 16:.1f},{hy - ry * 0.25:.1f} L{hx + rx * 0.4:.1f},{hy - ry * 0.1:.1f} Z", look["cap"])
    if look.get("felt"):
        out += path(f"M{hx - rx + 1:.1f},{hy - ry * 0.45:.1f} L{hx - rx + 5:.1f},{hy - ry - 8:.1f} Q{hx:.1f},{hy - ry - 14:.1f} "
                    f"{hx + rx - 5:.1f},{hy - ry - 8:.1f} L{hx + rx - 1:.1f},{hy - ry * 0.45:.1f} Z", look["felt"])
    if look.get("fedora"):
        out += rect(hx - rx - 10, hy - ry * 0.55, 2 * rx + 20, 6, look["fedora"], rx=3)
        out += path(f"M{hx - rx + 2:.1f},{hy - ry * 0.5:.1f} L{hx - rx + 4:.1f},{hy - ry - 10:.1f} Q{hx:.1f},{hy - ry - 4:.1f} "
                    f"{hx + rx - 4:.1f},{hy - ry - 10:.1f} L{hx + rx - 2:.1f},{hy - ry * 0.5:.1f} Z", look["fedora"])
    if look.get("police"):
        out += path(f"M{hx - rx - 2:.1f},{hy - ry * 0.35:.1f} L{hx - rx:.1f},{hy - ry - 8:.1f} L{hx + rx + 4:.1f},{hy - ry - 10:.1f} "
                    f"L{hx + rx + 2:.1f},{hy - ry * 0.35:.1f} Z", look["police"])
        out += path(f"M{hx + 4:.1f},{hy - ry * 0.4:.1f} L{hx + rx + 14:.1f},{hy - ry * 0.25:.1f} L{hx + 4:.1f},{hy - ry * 0.15:.1f} Z", NIGHT2)
        out += circle(hx + 6, hy - ry * 0.75, 3.5, ACCENT)

    # The near leg and arm, and what the near hand holds.
    if look.get("chador"):
        for leg in (far_leg, near_leg):
            x2 = hip_x + 118 * math.sin(math.radians(leg[0])) * 0.6
            out += ellipse(x2 + 9, sole - 4, 14, 6, NIGHT2)
    elif look.get("shorts"):
        out += limb(hip_x, hip_y, near_leg[0], 60, near_leg[1], 58, 16, skin, NIGHT2)[0]
        out += limb(hip_x, hip_y, near_leg[0], 34, 0, 0, 23, trousers)[0]
    else:
        out += limb(hip_x, hip_y, near_leg[0], 60, near_leg[1], 58, 21, trousers, NIGHT2)[0]
    arm_color = look["chador"] if look.get("chador") else coat
    near, (nhx, nhy) = limb(shoulder_x + 2, shoulder_y + 8, near_arm[0] + lean, 38, near_arm[1], 36, 15, arm_color, backward=False)
    out += near + circle(nhx, nhy, 6.5, skin)
    if look.get("ball") and not talk:
        out += circle(nhx + 4, nhy + 12, 15, PAPER) + path(f"M{nhx - 6:.1f},{nhy + 6:.1f} l8,-5 l8,6 l-3,9 l-10,0 Z", NIGHT2)
    if look.get("bread"):
        out += path(f"M{shoulder_x - 24:.1f},{shoulder_y + 30:.1f} Q{shoulder_x:.1f},{shoulder_y + 6:.1f} {shoulder_x + 30:.1f},{shoulder_y + 26:.1f} "
                    f"Q{shoulder_x + 4:.1f},{shoulder_y + 44:.1f} {shoulder_x - 24:.1f},{shoulder_y + 30:.1f} Z", "#C9893F")
    if look.get("bag"):
        out += rect(nhx - 10, nhy, 20, 24, look["bag"], rx=5)
    if look.get("toolbox"):
        out += rect(nhx - 16, nhy + 2, 32, 18, look["toolbox"], rx=3) + rect(nhx - 4, nhy - 4, 8, 6, NIGHT2, rx=2)
    if look.get("sack"):
        out += ellipse(shoulder_x - 4, shoulder_y - 20, 34, 22, look["sack"])
    shadow = ellipse(cx, H - 4, 34 * build, 5, NIGHT2, 0.25)
    k = FIGURE_SCALE * look["h"] / FIGURE_PX
    return (shadow + f'<g transform="translate({cx:.1f},{sole:.1f}) scale({k:.4f}) translate({-cx:.1f},{-sole:.1f})">\n'
            + out + '</g>\n')


def stature(look):
    """The person's height on the street, sole to crown, in world units."""
    return look["h"] * FIGURE_SCALE / P


def person_frames(folder, name, look):
    return [svg(f"{folder}/{name}_{f}", PERSON_W, PERSON_H, person(look, f)) for f in range(FRAMES)]


# ---------------------------------------------------------------- cars

def car(name, body, roof=None, stripe=None, kind="sedan"):
    """A car seen from its side, facing right, its wheels on the picture's bottom edge."""
    W, H = 4.6, 1.9
    w, h = W * P, H * P
    roof = roof or body
    out = ellipse(w / 2, h - 4, w * 0.46, 6, NIGHT2, 0.3)
    if kind == "pickup":
        out += rect(12, h * 0.42, w * 0.58, h * 0.36, body, rx=8)
        out += path(f"M{w * 0.6:.1f},{h * 0.78:.1f} L{w * 0.6:.1f},{h * 0.12:.1f} L{w * 0.8:.1f},{h * 0.12:.1f} "
                    f"L{w - 10:.1f},{h * 0.46:.1f} L{w - 8:.1f},{h * 0.78:.1f} Z", body)
        out += path(f"M{w * 0.64:.1f},{h * 0.2:.1f} L{w * 0.78:.1f},{h * 0.2:.1f} L{w * 0.9:.1f},{h * 0.44:.1f} L{w * 0.64:.1f},{h * 0.44:.1f} Z", HAZE)
        out += rect(18, h * 0.3, w * 0.52, 10, shade(body), rx=4)
    else:
        out += path(f"M10,{h * 0.78:.1f} L14,{h * 0.46:.1f} Q{w * 0.1:.1f},{h * 0.4:.1f} {w * 0.22:.1f},{h * 0.4:.1f} "
                    f"L{w * 0.32:.1f},{h * 0.12:.1f} L{w * 0.66:.1f},{h * 0.12:.1f} L{w * 0.78:.1f},{h * 0.4:.1f} "
                    f"Q{w - 14:.1f},{h * 0.42:.1f} {w - 8:.1f},{h * 0.56:.1f} L{w - 6:.1f},{h * 0.78:.1f} Z", body)
        out += path(f"M{w * 0.34:.1f},{h * 0.18:.1f} L{w * 0.48:.1f},{h * 0.18:.1f} L{w * 0.48:.1f},{h * 0.4:.1f} L{w * 0.27:.1f},{h * 0.4:.1f} Z", HAZE)
        out += path(f"M{w * 0.51:.1f},{h * 0.18:.1f} L{w * 0.64:.1f},{h * 0.18:.1f} L{w * 0.73:.1f},{h * 0.4:.1f} L{w * 0.51:.1f},{h * 0.4:.1f} Z", HAZE)
        out += rect(w * 0.32, h * 0.1, w * 0.34, 6, roof, rx=3)
    if stripe:
        out += rect(14, h * 0.54, w - 28, 9, stripe, rx=3)
    out += rect(w - 18, h * 0.5, 10, 8, AWNING, rx=3) + rect(8, h * 0.5, 8, 8, BRICK_DEEP, rx=3)
    out += rect(6, h * 0.74, w - 12, 8, STONE_DARK, rx=4)
    for wx in (w * 0.2, w * 0.8):
        out += circle(wx, h - 22, 21, NIGHT2) + circle(wx, h - 22, 9, STONE)
    return svg(f"cars/{name}", W, H, out), W, H
