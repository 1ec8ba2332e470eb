#!/usr/bin/env python3
"""Draws the water plant's repair level art (assets/art/levels/repair/) in the game's palette.

Run from the repository root: python3 tools/repair_art.py
"""
import math
import os

OUT = os.path.join("assets", "art", "levels", "repair")

NIGHT, DEEP, PANEL = "#1F3B4D", "#1B2631", "#2E5266"
PAPER, ACCENT, HAZE = "#F7F1E3", "#F2A541", "#9FB7C4"
BRICK, GOLD = "#E76F51", "#F2C14E"
GREEN, GREEN_DIM = "#7BC47F", "#3F6E5A"   # a working lamp, in the palette's muted spirit
RED_DIM = "#7A3B33"
STEEL, STEEL_DARK = "#5E7F93", "#3E5A6B"


def svg(name, w, h, body):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


def arc(cx, cy, r, a0, a1, width, colour):
    """An arc of a gauge, angles as the game turns a needle: 0 up, counter-clockwise."""
    def point(a):
        t = math.radians(a)
        return cx - r * math.sin(t), cy - r * math.cos(t)
    x0, y0 = point(a0)
    x1, y1 = point(a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    # counter-clockwise in the game is clockwise-negative on screen: sweep 0
    return (f'<path d="M{x0:.1f} {y0:.1f} A{r} {r} 0 {large} 0 {x1:.1f} {y1:.1f}" fill="none" '
            f'stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>')


def backdrop():
    w, h = 4200, 1000
    parts = [f'<defs><linearGradient id="hall" x1="0%" y1="0%" x2="0%" y2="100%">'
             f'<stop offset="0%" stop-color="{DEEP}"/><stop offset="100%" stop-color="{NIGHT}"/></linearGradient>'
             f'<linearGradient id="floor" x1="0%" y1="0%" x2="0%" y2="100%">'
             f'<stop offset="0%" stop-color="{PANEL}"/><stop offset="100%" stop-color="{DEEP}"/></linearGradient></defs>',
             f'<rect width="{w}" height="{h}" fill="url(#hall)"/>']
    # far wall: tall arched windows with a haze of night outside, brick piers between them
    for i in range(14):
        x = 80 + i * 300
        parts.append(f'<rect x="{x - 40}" y="40" width="40" height="660" fill="{PANEL}"/>')
        parts.append(f'<path d="M{x + 30} 330 V160 Q{x + 130} 70 {x + 230} 160 V330 Z" fill="{DEEP}"/>')
        parts.append(f'<path d="M{x + 44} 320 V166 Q{x + 130} 92 {x + 216} 166 V320 Z" fill="#243F55"/>')
        parts.append(f'<path d="M{x + 130} 100 V320 M{x + 44} 230 H{x + 216}" stroke="{PANEL}" stroke-width="8"/>')
        if i % 3 == 1:
            parts.append(f'<circle cx="{x + 175}" cy="150" r="16" fill="{HAZE}" opacity="0.35"/>')
    # overhead pipes running the length of the hall
    parts.append(f'<rect x="0" y="372" width="{w}" height="26" fill="{STEEL_DARK}"/>')
    parts.append(f'<rect x="0" y="372" width="{w}" height="8" fill="{STEEL}"/>')
    parts.append(f'<rect x="0" y="420" width="{w}" height="16" fill="{PANEL}"/>')
    for i in range(0, w, 240):
        parts.append(f'<rect x="{i + 100}" y="364" width="18" height="42" rx="4" fill="{PANEL}"/>')
    # a painted band with rivets, like old plant walls
    parts.append(f'<rect x="0" y="470" width="{w}" height="18" fill="{GOLD}" opacity="0.55"/>')
    for i in range(0, w, 60):
        parts.append(f'<circle cx="{i + 30}" cy="479" r="4" fill="{DEEP}" opacity="0.6"/>')
    # lower wall panels
    for i in range(0, w, 200):
        parts.append(f'<rect x="{i + 8}" y="505" width="184" height="215" rx="6" fill="#24465C"/>')
    # floor: steel plates with a yellow safety line
    parts.append(f'<rect x="0" y="720" width="{w}" height="{h - 720}" fill="url(#floor)"/>')
    parts.append(f'<rect x="0" y="720" width="{w}" height="10" fill="{STEEL_DARK}"/>')
    for i in range(0, w, 160):
        parts.append(f'<path d="M{i} 730 L{i - 60} {h}" stroke="{DEEP}" stroke-width="3" opacity="0.7"/>')
    parts.append(f'<rect x="0" y="800" width="{w}" height="8" fill="{GOLD}" opacity="0.7"/>')
    # hanging lamps
    for i in range(6):
        x = 350 + i * 700
        parts.append(f'<path d="M{x} 0 V250" stroke="{DEEP}" stroke-width="4"/>')
        parts.append(f'<path d="M{x - 50} 290 Q{x} 230 {x + 50} 290 Z" fill="{PANEL}"/>')
        parts.append(f'<ellipse cx="{x}" cy="292" rx="22" ry="9" fill="{ACCENT}"/>')
        parts.append(f'<path d="M{x - 40} 296 L{x - 170} 720 H{x + 170} L{x + 40} 296 Z" fill="{ACCENT}" opacity="0.06"/>')
    svg("plant_back.svg", w, h, "\n".join(parts))


def meter():
    w, h = 300, 380
    body = f'''
<rect x="30" y="60" width="240" height="300" rx="14" fill="{PANEL}"/>
<rect x="30" y="60" width="240" height="300" rx="14" fill="none" stroke="{DEEP}" stroke-width="3"/>
<rect x="52" y="84" width="196" height="110" rx="10" fill="{DEEP}"/>
<path d="M70 170 L100 130 L125 150 L160 110 L190 140 L230 100" fill="none" stroke="{HAZE}" stroke-width="6" stroke-linejoin="round"/>
<rect x="52" y="262" width="196" height="70" rx="8" fill="{NIGHT}"/>
<circle cx="90" cy="297" r="16" fill="{STEEL}"/><circle cx="150" cy="297" r="16" fill="{STEEL}"/><circle cx="210" cy="297" r="16" fill="{STEEL}"/>
<path d="M90 285 V297 M150 285 V297 M210 285 V297" stroke="{DEEP}" stroke-width="5" stroke-linecap="round"/>
<rect x="0" y="350" width="300" height="24" rx="8" fill="{NIGHT}"/>
<rect x="120" y="36" width="60" height="30" rx="6" fill="{STEEL_DARK}"/>
'''
    svg("meter.svg", w, h, body)

    def lights(name, on, off):
        parts = [f'<rect x="0" y="0" width="200" height="44" rx="10" fill="{NIGHT}"/>']
        for i in range(5):
            colour = on if i % 2 == 0 else off
            parts.append(f'<circle cx="{24 + i * 38}" cy="22" r="12" fill="{colour}"/>')
        svg(name, 200, 44, "\n".join(parts))
    lights("meter_lights_green.svg", GREEN, GREEN_DIM)
    lights("meter_lights_red.svg", BRICK, RED_DIM)

    for name, colour, glow in (("lamp_green.svg", GREEN, GREEN), ("lamp_red.svg", BRICK, BRICK)):
        svg(name, 120, 120, f'''
<circle cx="60" cy="60" r="56" fill="{glow}" opacity="0.25"/>
<circle cx="60" cy="60" r="34" fill="{colour}"/>
<circle cx="50" cy="48" r="10" fill="{PAPER}" opacity="0.6"/>
''')


def pipe():
    # a pipe run: risers from the floor into the ceiling at both ends, the main run between them
    # with two flanged valve seats, a pressure box in the middle
    w, h = 900, 525
    body = f'''
<rect x="40" y="0" width="60" height="{h - 30}" fill="{STEEL_DARK}"/><rect x="40" y="0" width="16" height="{h - 30}" fill="{STEEL}"/>
<rect x="800" y="0" width="60" height="{h - 30}" fill="{STEEL_DARK}"/><rect x="800" y="0" width="16" height="{h - 30}" fill="{STEEL}"/>
<rect x="28" y="60" width="84" height="26" rx="6" fill="{PANEL}"/><rect x="788" y="60" width="84" height="26" rx="6" fill="{PANEL}"/>
<rect x="28" y="230" width="84" height="26" rx="6" fill="{PANEL}"/><rect x="788" y="230" width="84" height="26" rx="6" fill="{PANEL}"/>
<path d="M70 330 Q70 300 100 300 H800 Q830 300 830 330 V400 Q830 412 800 412 H100 Q70 412 70 400 Z" fill="{STEEL_DARK}"/>
<rect x="100" y="300" width="700" height="22" fill="{STEEL}"/>
<rect x="100" y="392" width="700" height="18" fill="{PANEL}"/>
<rect x="160" y="282" width="130" height="148" rx="16" fill="{PANEL}"/>
<rect x="610" y="282" width="130" height="148" rx="16" fill="{PANEL}"/>
<g fill="{DEEP}"><circle cx="178" cy="300" r="6"/><circle cx="272" cy="300" r="6"/><circle cx="178" cy="412" r="6"/><circle cx="272" cy="412" r="6"/>
<circle cx="628" cy="300" r="6"/><circle cx="722" cy="300" r="6"/><circle cx="628" cy="412" r="6"/><circle cx="722" cy="412" r="6"/></g>
<rect x="395" y="250" width="110" height="120" rx="12" fill="{NIGHT}"/>
<rect x="410" y="266" width="80" height="36" rx="6" fill="{DEEP}"/>
<rect x="418" y="276" width="40" height="16" rx="4" fill="{GOLD}" opacity="0.8"/>
<rect x="30" y="{h - 30}" width="840" height="30" rx="8" fill="{NIGHT}"/>
<rect x="60" y="{h - 60}" width="20" height="30" fill="{PANEL}"/><rect x="820" y="{h - 60}" width="20" height="30" fill="{PANEL}"/>
<rect x="440" y="370" width="20" height="{h - 400}" fill="{PANEL}"/>
'''
    svg("pipe.svg", w, h, body)
    spokes = "".join(
        f'<path d="M100 100 L{100 + 62 * math.cos(math.radians(a)):.1f} {100 + 62 * math.sin(math.radians(a)):.1f}" '
        f'stroke="{BRICK}" stroke-width="12" stroke-linecap="round"/>' for a in (0, 60, 120, 180, 240, 300))
    svg("valve_wheel.svg", 200, 200, f'''
<circle cx="100" cy="100" r="70" fill="none" stroke="{BRICK}" stroke-width="18"/>
{spokes}
<circle cx="100" cy="100" r="20" fill="{GOLD}"/>
<circle cx="100" cy="100" r="8" fill="{DEEP}"/>
''')
    svg("steam.svg", 240, 260, f'''
<circle cx="120" cy="200" r="46" fill="{PAPER}" opacity="0.55"/>
<circle cx="80" cy="150" r="40" fill="{PAPER}" opacity="0.45"/>
<circle cx="150" cy="120" r="50" fill="{PAPER}" opacity="0.4"/>
<circle cx="110" cy="60" r="44" fill="{HAZE}" opacity="0.35"/>
<circle cx="170" cy="50" r="30" fill="{HAZE}" opacity="0.3"/>
''')


def tank():
    w, h = 360, 460
    body = f'''
<rect x="60" y="60" width="240" height="360" rx="110" fill="{STEEL_DARK}"/>
<rect x="60" y="60" width="240" height="360" rx="110" fill="none" stroke="{DEEP}" stroke-width="3"/>
<rect x="96" y="70" width="28" height="340" rx="14" fill="{STEEL}" opacity="0.6"/>
<rect x="60" y="170" width="240" height="14" fill="{PANEL}"/><rect x="60" y="330" width="240" height="14" fill="{PANEL}"/>
<rect x="80" y="410" width="30" height="40" fill="{PANEL}"/><rect x="250" y="410" width="30" height="40" fill="{PANEL}"/>
<rect x="40" y="440" width="280" height="20" rx="6" fill="{NIGHT}"/>
<rect x="150" y="20" width="60" height="50" rx="8" fill="{PANEL}"/>
<rect x="300" y="250" width="60" height="30" fill="{STEEL_DARK}"/>
'''
    svg("tank.svg", w, h, body)
    # the gauge's dial: green arc where the needle rests while it works, red where it drops
    svg("gauge.svg", 200, 200, f'''
<circle cx="100" cy="100" r="92" fill="{PAPER}"/>
<circle cx="100" cy="100" r="92" fill="none" stroke="{DEEP}" stroke-width="3"/>
{arc(100, 100, 72, 240, 340, 16, GREEN)}
{arc(100, 100, 72, 110, 165, 16, BRICK)}
<circle cx="100" cy="100" r="12" fill="{DEEP}"/>
''')
    svg("gauge_needle.svg", 24, 140, f'''
<path d="M12 0 L22 120 Q12 136 2 120 Z" fill="{DEEP}"/>
''')
    svg("gauge_red.svg", 200, 200, f'''
<circle cx="100" cy="100" r="98" fill="{BRICK}" opacity="0.45"/>
''')


def marks():
    # the mark over a broken machine: a warning sign
    svg("broken_mark.svg", 200, 200, f'''
<path d="M100 14 L188 172 Q192 184 180 184 H20 Q8 184 12 172 Z" fill="{ACCENT}"/>
<path d="M100 14 L188 172 Q192 184 180 184 H20 Q8 184 12 172 Z" fill="none" stroke="{DEEP}" stroke-width="3"/>
<rect x="88" y="62" width="24" height="72" rx="10" fill="{DEEP}"/>
<circle cx="100" cy="156" r="13" fill="{DEEP}"/>
''')
    # the edge arrows pointing to broken machines out of view
    svg("edge_arrow_left.svg", 160, 200, f'''
<path d="M150 20 V180 L20 100 Z" fill="{BRICK}"/>
<path d="M150 20 V180 L20 100 Z" fill="none" stroke="{PAPER}" stroke-width="3"/>
<rect x="104" y="66" width="18" height="44" rx="7" fill="{PAPER}"/><circle cx="113" cy="128" r="9" fill="{PAPER}"/>
''')
    svg("edge_arrow_right.svg", 160, 200, f'''
<path d="M10 20 V180 L140 100 Z" fill="{BRICK}"/>
<path d="M10 20 V180 L140 100 Z" fill="none" stroke="{PAPER}" stroke-width="3"/>
<rect x="38" y="66" width="18" height="44" rx="7" fill="{PAPER}"/><circle cx="47" cy="128" r="9" fill="{PAPER}"/>
''')
    # the repair button's ring, filled round as the repair goes on
    svg("button_ring.svg", 200, 200, f'''
<circle cx="100" cy="100" r="88" fill="none" stroke="{PAPER}" stroke-width="16"/>
''')
    svg("bar_back.svg", 300, 50, f'''
<rect x="0" y="0" width="300" height="50" rx="18" fill="{DEEP}"/>
<rect x="0" y="0" width="300" height="50" rx="18" fill="none" stroke="{PAPER}" stroke-width="3"/>
''')


def tools():
    wrench = f'''
<path d="M60 150 L140 70" stroke="{HAZE}" stroke-width="26" stroke-linecap="round"/>
<path d="M140 70 m-34 -8 a40 40 0 1 1 42 42 l-16 -16 l18 -18 l-10 -10 l-18 18 Z" fill="{HAZE}"/>
<circle cx="56" cy="154" r="10" fill="{DEEP}"/>
'''
    screwdriver = f'''
<path d="M120 80 L176 24" stroke="{HAZE}" stroke-width="12" stroke-linecap="round"/>
<path d="M30 170 L96 104" stroke="{BRICK}" stroke-width="40" stroke-linecap="round"/>
<path d="M96 104 L118 82" stroke="{DEEP}" stroke-width="22" stroke-linecap="round"/>
'''
    glove = f'''
<path d="M60 180 V110 Q60 96 70 90 V40 Q70 28 82 28 Q94 28 94 40 V84 V28 Q94 16 106 16 Q118 16 118 28 V84 V34 Q118 22 130 22 Q142 22 142 34 V90 V56 Q142 44 154 44 Q166 44 166 56 V130 Q166 170 130 180 Z" fill="{GOLD}"/>
<path d="M60 150 H144" stroke="{ACCENT}" stroke-width="14"/>
<path d="M70 110 Q48 96 38 112 Q32 124 52 140 L66 150" fill="{GOLD}"/>
'''
    for name, shape in (("wrench", wrench), ("screwdriver", screwdriver), ("gloves", glove)):
        svg(f"tool_{name}.svg", 200, 200, shape)
    svg("rack.svg", 520, 360, f'''
<rect x="10" y="10" width="500" height="300" rx="14" fill="#3B2F2A"/>
<rect x="10" y="10" width="500" height="300" rx="14" fill="none" stroke="{DEEP}" stroke-width="3"/>
<g fill="#4A3B33">{"".join(f'<circle cx="{40 + 40 * i}" cy="{40 + 40 * j}" r="7"/>' for i in range(12) for j in range(7))}</g>
<rect x="40" y="50" width="440" height="18" rx="6" fill="{STEEL_DARK}"/>
<rect x="100" y="56" width="10" height="40" fill="{HAZE}"/><rect x="255" y="56" width="10" height="40" fill="{HAZE}"/><rect x="410" y="56" width="10" height="40" fill="{HAZE}"/>
<rect x="0" y="300" width="520" height="20" rx="6" fill="{NIGHT}"/>
<rect x="40" y="320" width="20" height="40" fill="{NIGHT}"/><rect x="460" y="320" width="20" height="40" fill="{NIGHT}"/>
''')
    # the pick-up button's icon: an open hand reaching for a tool
    svg("button_pick.svg", 200, 200, f'''
<path d="M60 110 V70 Q60 58 72 58 Q84 58 84 70 V100 V46 Q84 34 96 34 Q108 34 108 46 V100 V52 Q108 40 120 40 Q132 40 132 52 V104 V72 Q132 60 144 60 Q156 60 156 72 V124 Q156 176 108 176 Q76 176 60 148 L34 110 Q28 98 40 94 Q50 90 60 110 Z" fill="{PAPER}"/>
<path d="M120 128 L160 88" stroke="{GOLD}" stroke-width="14" stroke-linecap="round"/>
''')


def worker():
    """The plant's worker: the level worker's shape in blue overalls with a hard hat."""
    for frame, legs in ((0, "M52 210 L52 292 M88 210 L88 292"), (1, "M52 210 L40 292 M88 210 L100 292")):
        svg(f"repairman_{frame}.svg", 140, 300, f'''
<path d="{legs}" stroke="{PANEL}" stroke-width="26" stroke-linecap="round"/>
<rect x="30" y="96" width="80" height="126" rx="26" fill="#3A6EA5"/>
<rect x="46" y="112" width="48" height="44" rx="8" fill="#2F5C8C"/>
<path d="M46 100 V160 M94 100 V160" stroke="{GOLD}" stroke-width="6"/>
<circle cx="70" cy="62" r="34" fill="#D9A77E"/>
<circle cx="84" cy="60" r="4" fill="{DEEP}"/>
<path d="M100 60 Q110 68 100 74" fill="#C98F66"/>
<path d="M76 78 Q84 82 90 76" stroke="{DEEP}" stroke-width="3" fill="none" stroke-linecap="round"/>
<path d="M34 52 Q36 18 70 18 Q104 18 106 52 Z" fill="{ACCENT}"/>
<rect x="34" y="48" width="92" height="10" rx="5" fill="{ACCENT}"/>
<path d="M60 20 V48" stroke="{GOLD}" stroke-width="6"/>
''')
    svg("repairman_arm.svg", 90, 30, f'''
<rect x="0" y="4" width="90" height="22" rx="11" fill="#3A6EA5"/>
<circle cx="80" cy="15" r="13" fill="#D9A77E"/>
''')


def main():
    os.makedirs(OUT, exist_ok=True)
    backdrop()
    meter()
    pipe()
    tank()
    marks()
    tools()
    worker()


if __name__ == "__main__":
    main()
