"""The far layer's skylines and the sky's pictures (carried by the camera)."""

import random

from .draw import *  # noqa: F401,F403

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
