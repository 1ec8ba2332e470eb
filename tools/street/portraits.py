"""The conversation portraits of the people who had none (Yavar, Ekhtiar, the football boys, the
bully, Faramarz, the policeman), drawn as Reza's, Javad's and Farid's are: a 300 × 340 bust,
five faces each (Normal, Smile, Angry, Sad, Fear), and their Avatar_<Name> templates. The
pictures go to assets/portraits/, the templates to assets/templates/."""

import copy
import json
import os

from .draw import ROOT, TEMPLATES, ACCENT, AWNING, BRICK, BRICK_DEEP, HAZE, LEAF1, NIGHT, NIGHT2, PANEL, PAPER, STONE, \
    STONE_DARK, WOOD, WOOD_DARK, FAR1

PORTRAITS = os.path.join(ROOT, "assets", "portraits")
FACES = ["Normal", "Smile", "Angry", "Sad", "Fear"]
LIP = "#7A3B2E"

# name: Persian name (plain), name colour, coat, collar, skin, hair, hair style, and extras.
PEOPLE = {
    "Yavar": dict(fa="یاور", ink=BRICK, coat=NIGHT2, collar=BRICK_DEEP, skin="#C89370", hair="#2A1E17", style="short",
                  stubble=True, scar=True),
    "Ekhtiar": dict(fa="اختیار", ink=HAZE, coat=FAR1, collar=PAPER, skin="#C68A66", hair=PAPER, style="bald",
                    beard=PAPER, hat=WOOD, stripes=True, wrinkles=True),
    "Boy1": dict(fa="مهدی", ink=BRICK, coat=BRICK, collar=ACCENT, skin="#D9A07A", hair="#2A1E17", style="messy",
                 young=True),
    "Boy2": dict(fa="سامان", ink=ACCENT, coat=ACCENT, collar=NIGHT, skin="#E0B08A", hair="#3A2A20", style="messy",
                 young=True, freckles=True),
    "Boy3": dict(fa="امید", ink="#8DBF8A", coat="#4F7A5A", collar=PAPER, skin="#C89370", hair="#2A1E17", style="cap",
                 cap=AWNING, young=True),
    "Bully": dict(fa="قلدر", ink=STONE, coat=NIGHT2, collar=STONE, skin="#C89370", hair="#2A1E17", style="shaved",
                  stubble=True, wide=True),
    "Faramarz": dict(fa="فرامرز", ink=PAPER, coat=STONE_DARK, collar=PAPER, skin="#D9A27C", hair="#C9C5BE", style="side",
                     moustache="#C9C5BE", glasses=True, wrinkles=True),
    "Police": dict(fa="سروان", ink="#8DBF8A", coat=LEAF1, collar=LEAF1, skin="#C89370", hair="#2A1E17", style="short",
                   moustache="#2A1E17", police=True),
}

# Their names as the box under the portrait shows them: the plain names above, in display form
# (made with `kucheh text shape`, run again when a name changes).
DISPLAY = {
    "Yavar": "ﺭﻭﺎﯾ",
    "Ekhtiar": "ﺭﺎﯿﺘﺧﺍ",
    "Boy1": "ﯼﺪﻬﻣ",
    "Boy2": "ﻥﺎﻣﺎﺳ",
    "Boy3": "ﺪﯿﻣﺍ",
    "Bully": "ﺭﺪﻠﻗ",
    "Faramarz": "ﺯﺮﻣﺍﺮﻓ",
    "Police": "ﻥﺍﻭﺮﺳ",
}


def _brows(face, color, y0):
    y = {"Normal": (y0, y0, y0, y0), "Smile": (y0 - 4, y0 - 4, y0 - 4, y0 - 4), "Angry": (y0 + 4, y0 + 12, y0 + 12, y0 + 4),
         "Sad": (y0, y0 - 8, y0 - 8, y0), "Fear": (y0 - 10, y0 - 15, y0 - 15, y0 - 10)}[face]
    return (f'<path d="M112 {y[0]} L138 {y[1]}" stroke="{color}" stroke-width="6" stroke-linecap="round"/>\n'
            f'<path d="M162 {y[2]} L188 {y[3]}" stroke="{color}" stroke-width="6" stroke-linecap="round"/>\n')


def _eyes(face, glasses):
    k = {"Normal": 1.0, "Smile": 0.9, "Angry": 0.9, "Sad": 0.9, "Fear": 1.35}[face]
    out = ""
    for cx in (125, 175):
        out += (f'<ellipse cx="{cx}" cy="164" rx="{10 * k:.1f}" ry="{8 * k:.1f}" fill="{PAPER}"/>'
                f'<circle cx="{cx}" cy="165" r="{5 * k:.1f}" fill="{NIGHT2}"/>\n')
    if glasses:
        out += (f'<circle cx="125" cy="164" r="17" fill="none" stroke="{NIGHT2}" stroke-width="3"/>'
                f'<circle cx="175" cy="164" r="17" fill="none" stroke="{NIGHT2}" stroke-width="3"/>'
                f'<path d="M142 162 L158 162" stroke="{NIGHT2}" stroke-width="3"/>\n')
    return out


def _mouth(face):
    return {
        "Normal": f'<path d="M132 214 Q150 222 168 214" fill="none" stroke="{LIP}" stroke-width="3" stroke-linecap="round"/>\n',
        "Smile": (f'<path d="M128 208 Q150 236 172 208 Q150 218 128 208 Z" fill="{LIP}"/>'
                  f'<path d="M136 212 Q150 218 164 212 L162 214 Q150 219 138 214 Z" fill="{PAPER}"/>\n'
                  f'<ellipse cx="112" cy="196" rx="10" ry="6" fill="{BRICK}" opacity="0.35"/>'
                  f'<ellipse cx="188" cy="196" rx="10" ry="6" fill="{BRICK}" opacity="0.35"/>\n'),
        "Angry": f'<path d="M134 220 Q150 212 166 220" fill="none" stroke="{LIP}" stroke-width="3.5" stroke-linecap="round"/>\n',
        "Sad": f'<path d="M134 222 Q150 210 166 222" fill="none" stroke="{LIP}" stroke-width="3" stroke-linecap="round"/>\n',
        "Fear": f'<ellipse cx="150" cy="218" rx="8" ry="10" fill="{LIP}"/>\n',
    }[face]


def _hair(p):
    h, style = p["hair"], p["style"]
    if style == "short":
        return f'<path d="M92 150 Q88 92 150 90 Q212 92 208 150 Q204 118 184 110 Q150 120 116 110 Q96 118 92 150 Z" fill="{h}"/>\n'
    if style == "messy":
        return (f'<path d="M90 156 Q82 86 150 82 Q220 86 210 156 Q206 120 190 110 L182 124 L170 108 L158 122 L146 106 '
                f'L134 122 L122 108 L112 124 Q98 122 90 156 Z" fill="{h}"/>\n')
    if style == "shaved":
        return f'<path d="M94 140 Q94 96 150 94 Q206 96 206 140 Q196 112 150 110 Q104 112 94 140 Z" fill="{h}" opacity="0.55"/>\n'
    if style == "side":
        return (f'<path d="M92 160 Q86 104 112 100 Q110 126 100 160 Z" fill="{h}"/>'
                f'<path d="M208 160 Q214 104 188 100 Q190 126 200 160 Z" fill="{h}"/>'
                f'<path d="M112 100 Q150 86 188 100 Q150 94 112 100 Z" fill="{h}"/>\n')
    if style == "cap":
        return f'<path d="M92 158 Q88 100 150 98 Q212 100 208 158 Q204 126 150 124 Q96 126 92 158 Z" fill="{h}"/>\n'
    return ""  # bald


def portrait(name, face):
    p = PEOPLE[name]
    skin, coat = p["skin"], p["coat"]
    wide = 10 if p.get("wide") else 0
    young = p.get("young")
    out = f'<path d="M{40 - wide} 340 Q{44 - wide} 270 110 252 L190 252 Q{256 + wide} 270 {260 + wide} 340 Z" fill="{coat}"/>\n'
    if p.get("stripes"):
        for k in range(4):
            out += f'<path d="M{70 - k * 6} {282 + k * 16} L{230 + k * 6} {282 + k * 16}" stroke="{PAPER}" stroke-width="6" opacity="0.55"/>\n'
    if p.get("police"):
        out += f'<rect x="64" y="268" width="40" height="12" rx="4" fill="{ACCENT}"/><rect x="196" y="268" width="40" height="12" rx="4" fill="{ACCENT}"/>\n'
    out += f'<path d="M122 250 L150 282 L178 250 Z" fill="{p["collar"]}"/>\n'
    neck = 30 if young else 36
    out += f'<rect x="{150 - neck / 2:.0f}" y="222" width="{neck}" height="40" rx="10" fill="{skin}"/>\n'
    out += (f'<ellipse cx="94" cy="170" rx="12" ry="18" fill="{skin}"/>'
            f'<ellipse cx="206" cy="170" rx="12" ry="18" fill="{skin}"/>\n')
    out += f'<ellipse cx="150" cy="166" rx="{58 + wide / 2:.0f}" ry="{66 if young else 70}" fill="{skin}"/>\n'
    out += _hair(p)
    if p.get("wrinkles"):
        out += (f'<path d="M126 112 Q150 106 174 112 M130 122 Q150 117 170 122" fill="none" stroke="{WOOD_DARK}" '
                f'stroke-width="2" opacity="0.4"/>\n')
    brow = p["hair"] if p["style"] not in ("bald", "shaved") else "#5A4636"
    if p.get("beard"):
        brow = p["beard"]
    out += _brows(face, brow, 142)
    out += _eyes(face, p.get("glasses"))
    out += (f'<path d="M150 170 Q144 192 150 196 Q156 196 158 192" fill="none" stroke="{WOOD}" stroke-width="3" '
            f'stroke-linecap="round" opacity="0.7"/>\n')
    if p.get("freckles"):
        for fx, fy in ((116, 188), (124, 194), (110, 196), (184, 188), (176, 194), (190, 196)):
            out += f'<circle cx="{fx}" cy="{fy}" r="2.2" fill="{WOOD}" opacity="0.6"/>'
        out += "\n"
    if p.get("stubble"):
        out += (f'<path d="M100 190 Q104 236 150 240 Q196 236 200 190 Q190 222 150 226 Q110 222 100 190 Z" '
                f'fill="{p["hair"]}" opacity="0.28"/>\n')
    if p.get("scar"):
        out += f'<path d="M182 178 L194 196" stroke="{BRICK_DEEP}" stroke-width="3" stroke-linecap="round" opacity="0.7"/>\n'
    if p.get("beard"):
        out += (f'<path d="M96 180 Q98 250 150 262 Q202 250 204 180 Q196 214 170 206 Q150 200 130 206 Q104 214 96 180 Z" '
                f'fill="{p["beard"]}"/>\n')
    out += _mouth(face)
    if p.get("moustache"):
        out += (f'<path d="M124 206 Q150 192 176 206 Q160 204 150 208 Q140 204 124 206 Z" fill="{p["moustache"]}"/>\n')
    if p.get("beard"):
        out += f'<path d="M124 204 Q150 194 176 204 Q150 200 124 204 Z" fill="{p["beard"]}"/>\n'
    if p.get("hat"):
        out += (f'<path d="M90 128 L96 84 Q150 64 204 84 L210 128 Q150 116 90 128 Z" fill="{p["hat"]}"/>'
                f'<path d="M96 84 Q150 64 204 84 Q150 76 96 84 Z" fill="{WOOD_DARK}" opacity="0.5"/>\n')
    if p.get("cap"):
        out += (f'<path d="M88 130 Q92 76 150 74 Q208 76 212 130 Z" fill="{p["cap"]}"/>'
                f'<path d="M150 122 Q200 116 240 130 Q200 136 150 132 Z" fill="{p["cap"]}"/>\n')
    if p.get("police"):
        out += (f'<path d="M86 128 L92 86 L208 86 L214 128 Q150 120 86 128 Z" fill="{LEAF1}"/>'
                f'<rect x="84" y="118" width="132" height="14" rx="6" fill="{NIGHT2}"/>'
                f'<circle cx="150" cy="104" r="9" fill="{ACCENT}"/>\n')
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="300" height="340" viewBox="0 0 300 340">\n{out}</svg>\n'


def avatar_template(name, javad):
    """Avatar_<Name>, made from Javad's with this person's pictures, name and colour."""
    t = copy.deepcopy(javad)
    t["name"] = "Avatar_" + name
    t["comment"] = {"plain texts of the Persian labels, by object path or field": {
        f"Avatar_{name}/Name/Label": PEOPLE[name]["fa"]}}
    t["children"][0]["children"][0]["components"][1]["text"] = DISPLAY[name]
    t["children"][0]["children"][0]["components"][1]["color"] = PEOPLE[name]["ink"]
    for c in t["components"]:
        if c["type"] == "Image":
            c["frames"] = [f"portraits/{name}_{f}.svg" for f in FACES]
        if c["type"] == "ConversationAvatar":
            c["CharacterName"] = name
            if "ShownName" in c:
                c["ShownName"] = PEOPLE[name]["fa"]
            c["TextColor"] = PEOPLE[name]["ink"]
    return t


def write_portraits():
    with open(os.path.join(TEMPLATES, "Avatar_Javad.json")) as f:
        javad = json.load(f)
    for name in PEOPLE:
        for face in FACES:
            with open(os.path.join(PORTRAITS, f"{name}_{face}.svg"), "w") as f:
                f.write(portrait(name, face))
        with open(os.path.join(TEMPLATES, f"Avatar_{name}.json"), "w") as f:
            json.dump(avatar_template(name, javad), f, ensure_ascii=False, indent=1)
            f.write("\n")
