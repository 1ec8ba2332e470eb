"""Street life: the templates of the story's people (Person_<Name>), their places in each
environment with the story events that show them, the passers-by, the cars and the pieces that
answer to Reza (the prison's camera, the sad corner)."""

from .cast import CAST, CHILDREN, FRAMES, PASSERS, PERSON_H, PERSON_W, car, person_frames, stature
from .draw import *  # noqa: F401,F403

PERSON_ORDER = 3     # behind Reza (5), in front of the fronts and the props
PASSER_ORDER = 2     # passers-by walk behind everyone the story placed
COUNTER_ORDER = 4    # Javad's counter stands in front of him, behind Reza
CAR_ORDER = 8        # cars pass on the road, in front of the pavement
ROAD_Y = GROUND - 1.3   # where the cars' wheels touch the road, below the pavement's kerb
STREET_ANIMATOR = "animators/StreetPerson"

_frames = {}


def frames_of(name):
    if name not in _frames:
        look = CAST.get(name) or PASSERS[name]
        _frames[name] = person_frames("people", name.lower(), look)
    return _frames[name]


def body(name, order=PERSON_ORDER):
    """The body object of a person: its sprite on the street's person animator, standing on
    its parent's origin (the soles)."""
    look = CAST.get(name) or PASSERS[name]
    return {"name": "Body", "position": [0, round(PERSON_H / 2 - SOLE_GAP / P, 3)], "components": [
        {"type": "SpriteRenderer", "frames": frames_of(name), "size": [PERSON_W, PERSON_H], "sortingOrder": order},
        {"type": "Story_Stature", "Height": round(stature(look), 3), "Sole": round(SOLE_GAP / P, 3),
         "Child": name in CHILDREN},
        {"type": "Animator", "controller": STREET_ANIMATOR}]}


def person_template(name):
    """Person_<Name>: the named body that zones turn and scenes move (Story_NPC)."""
    return {"name": name, "components": [
        {"type": "Story_NPC", "Name": name, "MyTransform": ".", "_animator": "./Body", "WalkSpeed": 1.6}],
        "children": [body(name)]}


def at(name, x, right=True, extra=None, obj_name=None, active=True):
    """A person of the story placed at x on the pavement, facing right or left."""
    obj = {"name": obj_name or name, "template": "Person_" + name, "position": [round(x, 3), GROUND],
           "scale": [1 if right else -1, 1], "active": active}
    if extra:
        obj["components"] = extra
    return obj


def gate(name, start, end, people):
    """Shows its people while every start event is raised and not every end event."""
    for p in people:
        p["active"] = False
    return {"name": name, "components": [
        {"type": "EventTrigger_Multi", "Event": {"StartName": start, "EndName": end,
                                                  "Objects": ["./" + p["name"] for p in people], "GoActive": True}}],
        "children": people}


def stepper(positions, speed=0.55):
    """Story_NPC_Move2 on a person: (x, event, facing right, event raised on arrival)."""
    return {"type": "Story_NPC_Move2", "m_transform": ".", "m_animator": "./Body", "m_speed": speed,
            "Positions": [{"X": x, "Event": e, "EndEvent": end, "FrontIsRight": right}
                          for x, e, right, end in positions]}


def follower(stop_event, distance=1.8):
    return {"type": "Story_NPC_Follower", "_transform": ".", "_animator": "./Body", "_minDistance": distance,
            "_speed": 1.6, "_stopEvent": stop_event}


def passers(names, left, right, speed=(1.1, 1.5), seed=0):
    """A loop of passers-by crossing between left and right, one at a time."""
    walkers = []
    for i, n in enumerate(names):
        walkers.append({"name": n, "active": False, "children": [body(n, PASSER_ORDER)]})
    entries = [{"_object": "./" + n, "_trasnform": "./" + n,
                "_walkSpeed": round(speed[0] + (speed[1] - speed[0]) * ((i * 7 + seed) % 5) / 4, 2), "NormalRight": 1}
               for i, n in enumerate(names)]
    return {"name": "Passers" + (str(seed) if seed else ""), "position": [0, GROUND], "components": [
        {"type": "Story_Passers", "Right": right, "Left": left, "Passerssss": ["./" + n for n in names],
         "Passers": entries}], "children": walkers}


def cars(kinds, left, right, pause=(5, 11)):
    objs, entries = [], []
    for name, colours in kinds:
        pic, w, h = car(name, *colours)
        objs.append({"name": name, "active": False, "children": [sprite("Body", pic, 0, h / 2, w, h, CAR_ORDER)]})
        entries.append({"_object": "./" + name, "_trasnform": "./" + name, "_walkSpeed": 7.5, "NormalRight": 1})
    return {"name": "Cars", "position": [0, ROAD_Y], "components": [
        {"type": "Story_MovingCars", "Right": right, "Left": left, "Min": pause[0], "Max": pause[1],
         "_sourceSfx": ".", "DistanceBeforeCameraPlay": 11, "Passerssss": ["./" + n for n, _ in kinds],
         "MovingCars": entries},
        {"type": "AudioPlayer", "clip": "audio/CarPass.wav", "volume": 0.8, "mixerGroup": "MainMixer/Car"}],
        "children": objs}


def street_ends(width):
    """The traffic's ends: past the street's limits by more than a body or a car, so nothing is
    seen to appear or vanish (the camera never shows past the limits)."""
    return -3.0, width + 3.0


def counter():
    """Javad's counter: a wooden stand of crates with fruit, in front of his legs."""
    W, H = 2.2 * P, 1.15 * P
    out = rect(0, 26, W, H - 26, WOOD, rx=6) + rect(0, 20, W, 14, WOOD_DARK, rx=5)
    for k in range(3):
        out += rect(10 + k * 58, 40, 50, H - 52, WOOD_DARK, rx=4, opacity=0.5)
    for k in range(11):
        out += circle(14 + k * 15.5, 16, 8, [BRICK, AWNING, LEAF3, ACCENT][k % 4])
    for k in range(10):
        out += circle(22 + k * 15.5, 8, 7, [AWNING, BRICK, ACCENT, LEAF2][k % 4])
    return svg("props/counter", 2.2, 1.15, out)


def car_locator(car_path):
    """The arrow at the screen's edge that shows where the car is while it is out of sight."""
    badge = svg("props/car_arrow", 1.2, 1.2,
                circle(48, 48, 44, NIGHT, 0.9) + circle(48, 48, 40, ACCENT) +
                path("M22,58 L26,44 Q30,38 38,38 L58,38 Q66,38 70,46 L74,58 Z", NIGHT2) +
                circle(34, 60, 7, NIGHT2) + circle(62, 60, 7, NIGHT2) + rect(34, 42, 26, 8, HAZE, rx=3))
    return {"name": "CarArrow", "components": [
        {"type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "sizeDelta": [86, 86]},
        {"type": "Image", "sprite": badge},
        {"type": "Animator", "controller": "animators/CarLocator"},
        {"type": "Story_CarLocator", "Arrow": ".", "Car": car_path, "_animator": ".", "y": 250},
        # It follows the car along the screen's edge, over whatever the street shows there.
        {"type": "LayoutAllowance", "overlapsAnything": True}]}


def sad_corner(x, width=3.0):
    """A corner of the street that makes Reza sad: grey, a slow tune on the first visit (before
    the pharmacy, on the day he takes the blame for his mother's treatment)."""
    return {"name": "SadCorner", "position": [x, GROUND + 1.5], "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [width, 3.0]},
        {"type": "SadArea", "_music": "."},
        {"type": "AudioPlayer", "clip": "audio/SadStreet.wav", "volume": 0.6, "mixerGroup": "MainMixer/Music"}]}


def security_camera(x, y, zone_w=8.0):
    """A camera on the prison wall that turns to watch Reza while he is in its zone."""
    W, H = 1.0 * P, 0.6 * P
    head = svg("props/ccam_head", 1.0, 0.6, rect(4, 10, W - 24, H - 20, STONE, rx=8) + rect(W - 24, 16, 18, H - 32, NIGHT2, rx=4)
               + circle(W - 16, H / 2, 5, HAZE))
    mount = svg("props/ccam_mount", 0.4, 0.8, rect(12, 0, 8, 44, NIGHT2, rx=3) + rect(0, 0, 32, 10, NIGHT2, rx=3))
    light = svg("props/ccam_light", 0.3, 0.3, circle(12, 12, 10, BRICK))
    return {"name": "SecurityCamera", "position": [x, y], "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [zone_w, 6.0], "offset": [0, GROUND - y + 2.0]},
        {"type": "CCam", "_cam": "./Head", "_fake": "./Head", "_org": "./Rest", "_light": "./Head/Light",
         "_offset": [0, 1.6, 0]}],
        "children": [sprite("Mount", mount, 0, 0.3, 0.4, 0.8, -27),
                     {"name": "Rest", "rotation": [0, 0, -150]},
                     {"name": "Head", "rotation": [0, 0, -150], "children": [
                         sprite("Picture", head, 0.3, 0, 1.0, 0.6, -26),
                         {"name": "Light", "position": [0.1, 0.12], "components": [
                             {"type": "SpriteRenderer", "sprite": light, "size": [0.3, 0.3], "sortingOrder": -25,
                              "color": [1, 1, 1, 0.25]},
                             {"type": "Animator", "controller": "animators/CameraLight"}]}]}]}


# ---------------------------------------------------------------- each place's people

def alley_life(width):
    left, right = street_ends(width)
    people = [
        # Javad and Farid come to the locked door when the rent is paid, and go back to their
        # shops once the knock has been heard.
        at("Javad", 19.6, right=True, extra=[stepper([(53.9, "buy_rent", True, ""),
                                                       (19.6, "e1_knock_heard", True, "")], speed=0.45)]),
        sprite("JavadCounter", counter(), 19.6, GROUND + 0.575, 2.2, 1.15, COUNTER_ORDER),
        at("Farid", 39.4, right=False, extra=[stepper([(52.8, "buy_rent", True, ""),
                                                        (39.4, "e1_knock_heard", False, "")], speed=0.42)]),
        gate("Gate_Boys", ["e1_cafenet_duel_won"], ["e2_blame_taken"], [
            at("Boy1", 44.4, right=True), at("Boy3", 47.0, right=False),
            at("Boy2", 46.1, right=False, extra=[stepper([
                (46.1, "e1_cafenet_duel_won", False, ""),
                (24.9, "e1_boys_hired", False, ""),
                (46.1, "e1_ball_returned", False, "")])])]),
        gate("Gate_Bully", ["e1_boys_hired"], ["e1_ball_returned"], [at("Bully", 23.4, right=False)]),
        gate("Gate_YavarDebt", ["e2_tape_heard"], ["e2_dog_run_won"], [at("Yavar", 26.4, right=False)]),
        gate("Gate_YavarBench", ["e2_dog_run_won"], ["e2_night_over"], [at("Yavar", 46.9, right=False, obj_name="YavarBench")]),
        at("Faramarz", 57.2, right=False, active=False),
    ]
    traffic = [
        passers(["WomanChador", "BreadMan", "Student"], left, right, seed=0),
        passers(["WomanScarf", "OldMan"], left, right, speed=(0.9, 1.3), seed=1),
        cars([("Paykan", (BRICK, BRICK_DARK, PAPER)), ("Pickup", (PANEL, None, None, "pickup")),
              ("Taxi", (AWNING, AWNING, NIGHT2))], left, right),
    ]
    return people, traffic


def prison_life(width):
    left, right = street_ends(width)
    people = [
        gate("Gate_EkhtiarBench", ["e2_blame_taken"], ["e3_ekhtiar_met"], [at("Ekhtiar", 17.5, right=False)]),
        gate("Gate_EkhtiarFollows", ["e3_ekhtiar_met"], ["e3_tunnel_dug"],
             [at("Ekhtiar", 17.5, right=False, obj_name="EkhtiarFollowing", extra=[follower("e3_tunnel_dug")])]),
        gate("Gate_EkhtiarYard", ["e3_tunnel_dug"], ["e3_walked_out"],
             [at("Ekhtiar", 29.9, right=False, obj_name="EkhtiarAtTheBlock")]),
        gate("Gate_Visit", ["e3_laundry_done"], ["e3_boys_visited"], [
            at("Boy1", 10.2, right=True), at("Boy2", 12.6, right=False), at("Boy3", 13.6, right=False)]),
        gate("Gate_Freedom", ["e3_ledger_found"], ["e3_walked_out"], [
            at("Javad", 13.0, right=False), at("Farid", 14.1, right=False)]),
        {"name": "YardStops", "children": [{"name": n, "position": [x, GROUND]} for n, x in
                                           [("gate", 9.5), ("laundry", 21.0), ("block", 27.5), ("door", 31.5), ("bench", 15.0)]]},
        security_camera(7.5, GROUND + 5.5),
        guard("Guard", 4.0, ["gate", "laundry", "block"]),
        guard("Guard", 30.0, ["door", "bench"], obj_name="Guard2"),
    ]
    traffic = []
    return people, traffic


def guard(name, x, stops, obj_name=None):
    """A guard patrolling the yard: walk to a stop and wait there, or just stand a while."""
    obj = at(name, x, right=True, obj_name=obj_name)
    obj["components"] = [
        {"type": "Actor", "_transform": ".", "_speed": 1.1, "_animator": "./Body", "MinScale": 0.97, "MaxScale": 1.0},
        {"type": "Patrol", "_actor": ".", "States": (
            [{"Name": n, "CurrentType": "Loc", "Loc": "../YardStops/" + n, "WaitTime": 3.5} for n in stops] +
            [{"Name": "stand", "CurrentType": "Wait", "WaitTime": 2.5}])}]
    return obj


def cargo_life(width):
    left, right = street_ends(width)
    return [], [passers(["Porter", "Worker", "BreadMan"], left, right),
                cars([("Pickup", (PANEL, None, None, "pickup")), ("Paykan", (PAPER, PAPER, BRICK))], left, right, pause=(4, 8))]


def plant_life(width):
    left, right = street_ends(width)
    people = [gate("Gate_YavarWatches", ["e2_door_opened"], ["e2_water_plant_done"], [at("Yavar", 31.8, right=False)])]
    return people, [passers(["Worker", "OldMan"], left, right)]


def hospital_life(width):
    left, right = street_ends(width)
    pic, w, h = car("PoliceCar", PAPER, LEAF1, LEAF1)
    police_car = {"name": "PoliceCar", "position": [35.2, ROAD_Y], "children": [sprite("Body", pic, 0, h / 2, w, h, CAR_ORDER)]}
    people = [
        gate("Gate_Arrest", ["e2_robbery_seen"], ["e2_blame_taken"], [
            at("Police", 31.9, right=False), police_car, car_locator("../PoliceCar"), sad_corner(26.4)]),
    ]
    return people, [passers(["Nurse", "WomanChador", "OldMan"], left, right),
                    cars([("Taxi", (AWNING, AWNING, NIGHT2)), ("Paykan", (BRICK, BRICK_DARK, PAPER))], left, right)]
