#!/usr/bin/env python3
"""Draws the story street: the SVG pictures under assets/street/ and the templates that place
them (assets/templates/Story_*.json). Run it again after changing the street's look:

    python3 tools/street_art.py

Everything is flat shapes in the game's palette (see the art notes of the project), sized at
80 px a world unit; signs are boards here and their words are Persian text labels placed on
them by the templates. The pieces live in tools/street/, one module for each kind of thing:
draw (palette, proportions, shapes, sprites and signs), fronts, props, sky, people (Reza), cast
(the story's people, the passers-by, the cars), life (where they stand and walk), portraits (the
conversation faces of those who had none) and places (the five environments); this file puts
them together and writes the templates.
"""


import json
import os

from street.draw import *  # noqa: F401,F403
from street.cast import CAST
from street.life import person_template
from street.people import avatar_frames
from street.portraits import write_portraits
from street.places import alley, cargo, hospital, plant, prison
from street.props import lamp_post
from street.sky import sky_pictures


# ---------------------------------------------------------------- templates

def write_template(name, obj, comment=None):
    os.makedirs(TEMPLATES, exist_ok=True)
    with open(os.path.join(TEMPLATES, name + ".json"), "w") as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    post, glow = lamp_post()
    envs = [("Alley", alley(post, glow), "GamePlay_4", 0, 0, 6.0,
             [(1, 54.0), (2, 54.0), (3, 54.0), (4, 5.0)]),
            ("Prison", prison(post, glow), "GamePlay_1", 1, 1, 7.0, [(0, 7.0)]),
            ("CargoTerminal", cargo(post, glow), "GamePlay_3", 2, 2, 5.5, [(0, 5.5), (3, 44.0)]),
            ("WaterPlant", plant(post, glow), "GamePlay_2", 2, 0, 5.5, [(0, 5.5), (2, 36.0)]),
            ("Hospital", hospital(post, glow), "GamePlay_5", 0, 1, 5.5, [(0, 5.5)])]
    manager = {"name": "Environments", "components": [
        {"type": "Story_EnvManager", "CurrentEnv": 0, "SetOnStart": False, "Envs": [
            {"Name": name, "Obj": "./" + name, "Limit": "./" + name, "DefaultPos": [x, -1.4, 0], "IsLeaf": False,
             "AvatarIndex": avatar, "CamProfileIndex": profile, "GamePlayScene": scene,
             "ShagerdPos": "./" + name + "/Apprentice",
             "Points": [{"EnvIndex": e, "Pos": [px, -1.4, 0]} for e, px in points]}
            for name, _, scene, avatar, profile, x, points in envs]}],
        "children": [{"name": name, "template": "Story_Env_" + name, "active": i == 0}
                     for i, (name, *_rest) in enumerate(envs)]}
    for name, obj, *_ in envs:
        obj["name"] = name
        write_template("Story_Env_" + name, obj)
    write_template("Story_Environments", manager)

    avatars = [("Street", "#2E5266", "#1F3B4D"), ("Prison", "#3C6478", "#1F3B4D"), ("Worker", "#F2A541", "#1F3B4D")]
    frames = {}
    for name, coat, trousers in avatars:
        extra = ""
        if name == "Prison":
            extra = "".join(f'<path d="M TX,SY m-19,{14 + k * 15} l38,0" stroke="{PAPER}" stroke-width="4" opacity="0.7" fill="none"/>\n'
                            for k in range(5))
        if name == "Worker":
            extra = (f'<path d="M TX,SY m-14,6 l0,60 M TX,SY m14,6 l0,60" stroke="{PAPER}" stroke-width="5" fill="none"/>\n')
        frames[name] = avatar_frames(name.lower(), coat, trousers, extra)
    character = {"name": "StoryCharacter", "tag": "Player", "position": [6, -1.4], "components": [
        {"type": "CharacterBase", "MyTransform": ".", "MyObject": ".",
         "Avatars": [{"Obj": "./" + n, "Animator": "./" + n} for n, *_ in avatars],
         "CurrentAvatar": 0, "StepValue": 2.6, "RunStepValue": 6.2},
        {"type": "Story_CharacterMove", "MyDriver": ".", "_sfxSource": ".",
         "FootStetpSfxs": ["audio/Footstep1.wav", "audio/Footstep2.wav", "audio/Footstep3.wav"]},
        {"type": "AudioPlayer", "volume": 0.7, "mixerGroup": "EnvironmentMixer/Environment"},
        {"type": "BoxCollider2D", "isTrigger": False, "size": [0.8, 3.0]}],
        "children": [{"name": n, "active": i == 0, "components": [
            {"type": "SpriteRenderer", "frames": frames[n], "size": [2.4, 3.2], "sortingOrder": 5},
            {"type": "Story_Stature", "Height": round(FIGURE_H, 3), "Sole": round(SOLE_GAP / P, 3)},
            {"type": "Animator", "controller": "animators/StoryCharacter"}]} for i, (n, *_) in enumerate(avatars)]}
    write_template("Story_Character", character)

    day, dusk, night, stars, sun, moon, clouds, shade_pic = sky_pictures()
    cloud_objs = []
    for k in range(6):
        pic, w, h = clouds[k % len(clouds)]
        cloud_objs.append(sprite(f"Cloud{k}", pic, -12 + k * 5, 2.2 + (k % 3) * 0.8, w, h, -95))
    sky = {"name": "Sky", "components": [
        {"type": "Story_Sky", "Clouds": [f"./Cloud{k}" for k in range(6)], "LimitX": [-16, 16], "LimitY": [1.6, 4.4],
         "Speeds": [2.5, 5], "SkyAnimator": "."},
        {"type": "Animator", "controller": "animators/StorySky"}],
        "children": [sprite("Day", day, 0, 0, 44, 26, -100), sprite("Dusk", dusk, 0, 0, 44, 26, -99, color=[1, 1, 1, 0]),
                     sprite("Night", night, 0, 0, 44, 26, -98, color=[1, 1, 1, 0]),
                     sprite("Stars", stars, 0, 0, 44, 26, -97, color=[1, 1, 1, 0]),
                     sprite("Sun", sun, 5, 3.2, 3, 3, -96), sprite("Moon", moon, -6, -9, 2, 2, -96)] + cloud_objs +
                    [sprite("Shade", shade_pic, 0, 0, 46, 28, 30, color=[1, 1, 1, 0])]}
    camera = {"name": "StoryCamera", "components": [
        {"type": "Story_Camera", "Camera": ".", "MyCamera": "./View", "MyCameraT": "./View", "FollowSpeed": 3.5,
         "ZoomSpeed": 2, "_currentTarget": "Character", "SkyRise": 6,
         "Profiles": [{"Offset": [0, 2.1, -10], "Zoom": 5.6}, {"Offset": [0, 1.5, -10], "Zoom": 4.8},
                      {"Offset": [0, 2.8, -10], "Zoom": 6.4}], "CurrentProfile": 0}],
        "children": [{"name": "View", "tag": "MainCamera", "components": [
            {"type": "Camera", "orthographicSize": 6.4, "main": True, "backgroundColor": [0.12, 0.23, 0.3, 1]},
            {"type": "GreyEffect", "blend": 0}, {"type": "BWEffect", "material": "."},
            {"type": "AddImageEffectToCamera", "material": "."}]}, sky]}
    write_template("Story_Camera", camera)


    # The story's people, one template each, placed by the environments and by name from code.
    for name in CAST:
        write_template("Person_" + name, person_template(name))

    # The portraits of the people who speak in conversations and had none.
    write_portraits()

    # Pictures no longer drawn are removed.
    for folder, _, files in os.walk(ART):
        for f in files:
            p = os.path.join(folder, f)
            if p not in written:
                os.remove(p)


if __name__ == "__main__":
    main()
