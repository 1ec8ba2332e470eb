"""The five environments: each one's fronts, props, foreground and limits."""

import math
import random

from .draw import *  # noqa: F401,F403
from .fronts import *  # noqa: F401,F403
from .props import *  # noqa: F401,F403
from .sky import *  # noqa: F401,F403
from .life import alley_life, cargo_life, hospital_life, plant_life, prison_life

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
                {"name": "People", "children": layers.get("people", [])},
                {"name": "Traffic", "children": layers.get("traffic", [])},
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
    layers["people"], layers["traffic"] = alley_life(width)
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
    layers["people"], layers["traffic"] = prison_life(width)
    return env_template("prison", "Prison", width, layers, (0, width, 2, 34))


def warehouse(name, w, h, seed, text):
    return facade(name, w, h, "stone" if seed % 2 else "plaster2", seed, shop="shutter", upper="shed")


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
    layers["people"], layers["traffic"] = cargo_life(width)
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
    layers["people"], layers["traffic"] = plant_life(width)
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
                            [board("Sign", "بیمارستان", -5.2, 0.9, 4.2, 0.9, -28, fill=PANEL, edge=PAPER, size=34),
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
    layers["people"], layers["traffic"] = hospital_life(width)
    return env_template("hospital", "Hospital", width, layers, (0, width, 2, 42))
