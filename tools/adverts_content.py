#!/usr/bin/env python3
"""Writes the content of the house adverts, the offline worker and the Nowruz gift: the adverts'
page and the advert manager with its adapters (assets/templates/Adverts.json), the authored house
adverts (assets/DataBases/HouseAdverts.json), the offline worker with its hire page
(assets/templates/OfflineWorker.json) and the Nowruz gift on the menu
(assets/templates/NowruzGift.json), the cross-promotion panel (assets/templates/AnotherGame.json), and the football boys' corner in the alley where the hired boy
works (assets/templates/FootBoys.json, with its conversations in assets/conversations/FootBoys_*).

Persian labels are stored in display form, made by `kucheh text shape`; their plain texts are kept
in each file's comment. Run from the project folder after a build:

    tools/adverts_content.py build/default/kucheh
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import shop_content as shop  # noqa: E402  (the shop's helpers and palette)
from shop_content import (ACCENT, BRICK, DEEP, FULL, HAZE, NIGHT, PANEL, PAPER, Labels, button, call, image,  # noqa: E402
                          obj, rect, text, write)

# The workers, by index: coins an hour and the most they keep for you.
WORKERS = [
    ("مهدی", 60, 600, "یک ساعت توپ‌بازی، شصت سکه"),
    ("امید", 120, 1200, "تندتر کار می‌کند، سقفش هم بالاتر"),
]


def fa_digits(n):
    return "".join("۰۱۲۳۴۵۶۷۸۹"[int(c)] if c.isdigit() else c for c in f"{n:,}".replace(",", "٬"))


def adverts_template():
    L = Labels()
    page = obj("Page", [
        rect(**FULL),
        {"type": "BackPage", "onBack": [call("..", "HouseAdverts", "OnCloseClick")]},
    ], [
        obj("Dim", [rect(**FULL), image(DEEP, raycast=True)]),
        obj("Poster", [rect(pos=(0, 46), size=(800, 400)), image(sprite="art/ads/NoonDagh.svg", preserve=True)]),
        obj("Title", [rect(pos=(0, -196), size=(700, 56)), text("", 36, PAPER, font="bold")]),
        obj("Install", [rect(pos=(0, -270), size=(280, 64)), image(ACCENT, "ui/Button.svg", raycast=True),
                        button(call("../..", "HouseAdverts", "OnInstallClick"))], [
            obj("Label", [rect(**FULL), text(L("Page/Install/Label", "دریافت بازی"), 28, DEEP, font="bold")]),
        ]),
        obj("Countdown", [rect(amin=(0, 1), pos=(74, -64), size=(88, 88)), image(sprite="art/ads/RingBack.svg")], [
            obj("Ring", [rect(**FULL), image(ACCENT, "art/ads/Ring.svg"), ]),
            obj("Hole", [rect(size=(70, 70)), image(DEEP, "art/ads/Ring.svg")]),
            obj("Seconds", [rect(size=(64, 52)), text("", 32, PAPER, font="bold")]),
            obj("Earned", [rect(size=(52, 52)), image(sprite="art/menu/Tick.svg", preserve=True)], active=False),
        ]),
        obj("Note", [rect(amin=(0.5, 1), pos=(0, -64), size=(520, 48)), text("", 24, HAZE)]),
        obj("Close", [rect(amin=(1, 1), pos=(-96, -64), size=(150, 56)), image(PANEL, "ui/Button.svg", raycast=True),
                      button(call("../..", "HouseAdverts", "OnCloseClick"))], [
            obj("Label", [rect(**FULL), text(L("Page/Close/Label", "بستن"), 26, PAPER, font="bold")]),
        ]),
    ], active=False)
    # The ring empties clockwise as the seconds go.
    page["children"][4]["children"][0]["components"][1].update({"fillMethod": "Radial", "fillAmount": 1})
    house = {
        "type": "HouseAdverts", "_page": "./Page", "_poster": "./Page/Poster", "_title": "./Page/Title",
        "_seconds": "./Page/Countdown/Seconds", "_ring": "./Page/Countdown/Ring", "_note": "./Page/Note",
        "_earnedMark": "./Page/Countdown/Earned",
        "_closeButton": "./Page/Close", "_installButton": "./Page/Install",
        "WaitNote": L("WaitNote", "تا آخر ببین تا جایزه بگیری"),
        "EarnedNote": L("EarnedNote", "جایزه‌ات رسید؛ حالا ببندش"),
        "RewardSeconds": 15, "InterstitialSeconds": 5, "LoadSeconds": 0.5,
    }
    manager = {"type": "InterestialAdManager", "adSystems": ["./Rewarded", "./Listener"], "TimingAd": False,
               "TimeToShow": 300}
    timing = {"type": "AdTiming", "LimitCount": 10}
    adapters = [
        obj("Rewarded", [{"type": "AdNetworkHelper", "systemName": "house", "AppId": "kucheh",
                          "RewardAd_ID": "house-rewarded", "Force_ID": "house-interstitial"}]),
        obj("Listener", [{"type": "NewAdNetworkHelper", "systemName": "house-listener", "AppId": "kucheh",
                          "RewardAd_ID": "house-rewarded-2", "Force_ID": "house-interstitial-2"}]),
    ]
    return {"name": "Adverts", "comment": {"plain texts of the Persian labels, by object path or field": L.plain},
            "components": [rect(**FULL, order=2), house, manager, timing], "children": adapters + [page]}


def house_adverts():
    return {
        "comment": "the house adverts shown when the game's services have no promotion catalogue: titles as written",
        "Adverts": [
            {"title": "نون داغ", "poster": "art/ads/NoonDagh.svg", "cafeUrl": "https://cafebazaar.ir/app/com.kucheh.noondagh",
             "myketUrl": "https://myket.ir/app/com.kucheh.noondagh"},
            {"title": "تاکسی خطی", "poster": "art/ads/TaxiKhati.svg", "cafeUrl": "https://cafebazaar.ir/app/com.kucheh.taxikhati",
             "myketUrl": "https://myket.ir/app/com.kucheh.taxikhati"},
            {"title": "کفترباز", "poster": "art/ads/KaftarBaz.svg", "cafeUrl": "https://cafebazaar.ir/app/com.kucheh.kaftarbaz",
             "myketUrl": "https://myket.ir/app/com.kucheh.kaftarbaz"},
        ],
    }


def worker_card(L, i, x):
    name, per_hour, cap, note = WORKERS[i]
    p = f"Page/Panel/Worker{i}"
    return obj(f"Worker{i}", [rect(pos=(x, -30), size=(380, 330)), image(PANEL, "art/menu/Panel.svg", raycast=True)], [
        obj("Face", [rect(amin=(0.5, 1), pos=(0, -62), size=(96, 96)),
                     image(sprite=f"portraits/{WORKER_BODIES[i]}_Smile.svg", preserve=True)]),
        obj("Name", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -130), size=(-30, 46)), text(L(f"{p}/Name", name), 32, ACCENT, font="bold")]),
        obj("Rate", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -174), size=(-30, 36)),
                     text(L(f"{p}/Rate", f"{fa_digits(per_hour)} سکه در ساعت، تا {fa_digits(cap)} سکه"), 22, PAPER)]),
        obj("Note", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -212), size=(-30, 34)), text(L(f"{p}/Note", note), 20, HAZE)]),
        obj("Hire", [rect(amin=(0.5, 0), pos=(0, 50), size=(200, 60)), image(ACCENT, "ui/Button.svg", raycast=True),
                     button(call("../../../..", "OfflineWorker", "OnShop_BuyClick", i))], [
            obj("Label", [rect(**FULL), text(L(f"{p}/Hire/Label", "استخدام"), 28, DEEP, font="bold")]),
        ]),
    ])


def offline_worker_template():
    L = Labels()
    panel = obj("Panel", [rect(size=(900, 540)), image("#FFFFFF", "ui/Panel.svg", raycast=True)], [
        obj("Title", [rect(amin=(0.5, 1), pos=(0, -40), size=(500, 56)), text(L("Page/Panel/Title", "شاگرد مغازه"), 36, PAPER, font="bold")]),
        obj("Lead", [rect(amin=(0.5, 1), pos=(0, -88), size=(760, 40)),
                     text(L("Page/Panel/Lead", "وقتی بازی بسته است، شاگردت برایت سکه جمع می‌کند"), 22, HAZE)]),
        obj("Close", [rect(amin=(0, 1), pos=(86, -40), size=(136, 50)), image(BRICK, "ui/Button.svg", raycast=True),
                      button(call("../../..", "OfflineWorker", "OnShop_CloseClick"))], [
            obj("Label", [rect(**FULL), text(L("Page/Panel/Close/Label", "بستن"), 24, PAPER, font="bold")]),
        ]),
        # Read from the right: the first worker on the right.
        worker_card(L, 0, 200),
        worker_card(L, 1, -200),
    ])
    page = obj("Page", [rect(**FULL), {"type": "BackPage", "onBack": [call("..", "OfflineWorker", "OnShop_CloseClick")]}], [
        obj("Dim", [rect(**FULL), image(DEEP + "D9", raycast=True)]),
        panel,
    ], active=False)
    worker = {"type": "OfflineWorker", "fakeMinutes": 0, "SaveTimeStep": 120,
              "InComeInHour": [w[1] for w in WORKERS], "MaxInCome": [w[2] for w in WORKERS], "BuyPage": "./Page"}
    return {"name": "OfflineWorker", "comment": {"plain texts of the Persian labels, by object path or field": L.plain},
            "components": [rect(**FULL, order=1), worker], "children": [page]}


def nowruz_template():
    L = Labels()
    gift = obj("Eydi", [rect(**FULL), image(BRICK, "ui/Button.svg", raycast=True), button(call("..", "Nowruz", "OnEydiClick"))], [
        obj("Box", [rect(amin=(1, 0.5), pos=(-40, 0), size=(64, 64)), image(sprite="art/menu/Eydi.svg", preserve=True)]),
        obj("Label", [rect(amin=(0, 0), amax=(1, 1), pos=(-36, 0), size=(-88, 0)), text(L("Eydi/Label", "عیدی نوروز"), 26, PAPER, font="bold")]),
    ], active=False)
    return {"name": "NowruzGift", "comment": {"plain texts of the Persian labels, by object path or field": L.plain},
            "components": [rect(pos=(345, -165), size=(250, 80)), {"type": "Nowruz", "_eydiObj": "./Eydi"}],
            "children": [gift]}


def menu_advert_template():
    """The menu's native advert: a chip with a game's icon and name in the room's lower corner."""
    chip = obj("Chip", [rect(amin=(0, 0), pos=(196, 64), size=(320, 80)), image(PANEL, "ui/Button.svg", raycast=True),
                        button(call("..", "AdNetworkMainMenu", "OnHamsanClick"))], [
        obj("Icon", [rect(amin=(1, 0.5), pos=(-44, 0), size=(60, 60)), image(sprite="art/ads/KaftarBaz.svg", preserve=True)]),
        obj("Headline", [rect(amin=(0, 0), amax=(1, 1), pos=(-40, 0), size=(-110, 0)), text("", 26, PAPER, font="bold")]),
    ], active=False)
    return {"name": "MenuAdvert", "components": [rect(**FULL), {
        "type": "AdNetworkMainMenu", "HamsanAdID": "house-native", "HamsanButtonObj": "./Chip",
        "HamsanButtonText": "./Chip/Headline", "HamsanButtonImage": "./Chip/Icon", "hamsanRect": "./Chip", "LetterSize": 20}],
            "children": [chip]}


def another_game_template():
    """The cross-promotion panel: a card for another of the studio's games in the room's lower right
    corner, across from the native advert's chip; the menu decides when it shows (menu/menu.h)."""
    L = Labels()
    game = next(a for a in house_adverts()["Adverts"] if a["poster"].endswith("TaxiKhati.svg"))
    # Both authored hidden, as the panel keeps them until it has started: no frame shows them early.
    item = obj("Item", [rect(**FULL)], [
        obj("Poster", [rect(amin=(1, 0.5), pos=(-40, 0), size=(64, 64)), image(sprite=game["poster"], preserve=True)]),
        obj("Title", [rect(amin=(1, 0.5), pos=(-170, 0), size=(160, 60)),
                      text(L("Panel/Item/Title", game["title"]), 26, PAPER, font="bold")]),
        obj("Download", [rect(amin=(0, 0.5), pos=(124, 0), size=(130, 56)), image(ACCENT, "ui/Button.svg", raycast=True),
                         button(call("../../..", "AnotherGameAd", "Download"))], [
            obj("Label", [rect(**FULL), text(L("Panel/Item/Download/Label", "دانلود"), 24, DEEP, font="bold")]),
        ]),
        obj("Close", [rect(amin=(0, 0.5), pos=(32, 0), size=(40, 40)), image(sprite="art/menu/Close.svg", raycast=True),
                      button(call("../../..", "AnotherGameAd", "Deactive"))]),
    ], active=False)
    panel = obj("Panel", [rect(amin=(1, 0), pos=(-256, 64), size=(440, 88)), image(PANEL, "ui/Button.svg", raycast=True)], [item],
                active=False)
    return {"name": "AnotherGame", "comment": {"plain texts of the Persian labels, by object path or field": L.plain},
            "components": [rect(**FULL), {"type": "AnotherGameAd", "_obj": "./Panel", "_item": "./Panel/Item",
                                          "MyketLink": game["myketUrl"], "CafeLink": game["cafeUrl"]}],
            "children": [panel]}


# ---- The football boys' corner in the alley ----

GROUND = -3.0       # the pavement, where the soles stand (tools/street/draw.py)
ZONE_Y = -1.6       # where the street's zones stand
# The two workers: the football boys Boy1 and Boy3, at their places by the bench (facing each other),
# where the story's street puts them too.
WORKER_BODIES = ["Boy1", "Boy3"]
CORNER_X = [44.4, 47.0]


def narration(text):
    return {"AvatarIndex": -1, "WithoutAvatar": True, "DialogueID": text, "Vision": "Right", "TextColor": HAZE}


def reza(text, face="Normal"):
    return {"AvatarIndex": 0, "DialogueID": text, "FaceMode": face, "FaceModeAnim": face, "Vision": "Right"}


def boy(index, text, face="Smile"):
    """A line of the worker `index` (Boy1 or Boy3), who is the conversation's second avatar."""
    return {"AvatarIndex": 1, "DialogueID": text, "FaceMode": face, "FaceModeAnim": face, "Vision": "Left"}


def conversation(comment, lines, with_boy=None):
    avatars = ["Avatar_Reza"] + ([f"Avatar_{WORKER_BODIES[with_boy]}"] if with_boy is not None else [])
    return {"comment": comment, "Avatars": avatars, "Dialogues": lines}


CONVERSATIONS = {
    "FootBoys_Intro": conversation("The football boys' corner: before the hire page, the first time in a visit.", [
        narration("بچه‌ها کنار دیوار گل‌کوچیک بازی می‌کنند و توپ هر چند دقیقه یک بار به جوی می‌افتد."),
        reza("یکی‌تون می‌خواد شاگرد مغازه‌م بشه؟ وقتی نیستم، کار رو بچرخونه و سهمش رو بگیره.", "Smile"),
    ]),
    "FootBoys_IntroPrison": conversation("The corner, from the prison: before the hire page, the first time in a visit.", [
        reza("از این‌جا هم می‌شه یکی رو سر کار گذاشت؟ بچه‌های کوچه هنوز منتظرن."),
    ]),
    "FootBoys_Hired": conversation("The corner: a boy was hired.", [
        narration("پسر توپ را زیر بغلش می‌زند و جلو می‌آید."),
        reza("آفرین. فقط حواست به مغازه باشه، نه به توپ.", "Smile"),
    ]),
    "FootBoys_HiredPrison": conversation("The corner, from the prison: a boy was hired.", [
        reza("خوبه. وقتی بیام بیرون، یه کیسه سکه منتظرمه.", "Smile"),
    ]),
    "FootBoys_NotHired": conversation("The corner: the hire page was closed.", [
        reza("فعلاً نه. شاید یه روز دیگه."),
        narration("بچه‌ها شانه بالا می‌اندازند و دوباره سراغ توپ می‌روند."),
    ]),
    "FootBoys_NotHiredPrison": conversation("The corner, from the prison: the hire page was closed.", [
        reza("بذار ببینم از این‌جا چی می‌شه."),
    ]),
    "FootBoys_Pay0_Normal": conversation("Mehdi brings what he earned.", [
        narration("مهدی دوان‌دوان می‌آید و دستش را جلو می‌گیرد."),
        reza("خب مهدی، چقدر کار کردی؟", "Smile"),
        boy(0, "کم نیست! بشمار."),
    ], 0),
    "FootBoys_Pay0_Long": conversation("Mehdi brings what he earned: his cap was reached.", [
        narration("مهدی روی پله نشسته و جیب‌هایش پر از سکه است."),
        boy(0, "کجا بودی؟ دیگه جا نداشتم سکه نگه دارم!", "Angry"),
        reza("ببخشید، گرفتار بودم. بده ببینم.", "Sad"),
    ], 0),
    "FootBoys_Pay1_Normal": conversation("Omid brings what he earned.", [
        narration("امید توپ را روی پا نگه می‌دارد و با دست دیگر کیسه را می‌دهد."),
        reza("دمت گرم امید. بده ببینم.", "Smile"),
    ], 1),
    "FootBoys_Pay1_Long": conversation("Omid brings what he earned: his cap was reached.", [
        boy(1, "آقا رضا، مغازه که از دست نرفت، ولی من دیگه خسته شدم!", "Sad"),
        reza("حق داری. خیلی وقته نیومدم.", "Sad"),
    ], 1),
}


BUBBLE_Y = GROUND + 3.0   # over a boy's head


def bubble(name, x, icon, operation):
    """A speech bubble over the boys that the player taps (StreetTap): no zone, so no marker."""
    return {"name": name, "active": False, "position": [x, BUBBLE_Y, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "art/ads/Bubble.svg", "size": [1.1, 1.0], "sortingOrder": 6},
        {"type": "BoxCollider2D", "size": [1.1, 1.0]},
        {"type": "StreetTap", "onClick": [call("..", "FootBoys", operation)]},
    ], "children": [
        {"name": "Icon", "position": [0, 0.08, 0], "components": [
            {"type": "SpriteRenderer", "sprite": icon, "size": [0.6, 0.6], "sortingOrder": 7}]},
    ]}


def foot_boys_template(body_of):
    workers = []
    for i, x in enumerate(CORNER_X):
        workers.append(body_of(WORKER_BODIES[i], f"Worker{i}", x, i == 1))
    zones = [bubble("Hire", CORNER_X[1], "art/ads/Football.svg", "OnBuyClick")]
    zones += [bubble(f"Collect{i}", x, "art/ui/Coin.svg", "OnGetCoinClick") for i, x in enumerate(CORNER_X)]
    c = "conversations/"
    boys = {"type": "FootBoys", "Workers": [f"./Worker{i}" for i in range(2)], "WorkerNames": WORKER_BODIES,
            "GiveCoinInteract": [f"./Collect{i}" for i in range(2)], "BuyInteract": "./Hire",
            "IntroCon": c + "FootBoys_Intro", "IntroConPrison": c + "FootBoys_IntroPrison",
            "BuyyedCon": c + "FootBoys_Hired", "BuyyedConPrison": c + "FootBoys_HiredPrison",
            "NotBuyyedCon": c + "FootBoys_NotHired", "NotBuyyedConPrison": c + "FootBoys_NotHiredPrison",
            "ConPacks": [{"NormalPay": [c + f"FootBoys_Pay{i}_Normal"], "LongTimePay": [c + f"FootBoys_Pay{i}_Long"]}
                         for i in range(2)],
            "Environment": 0, "OpenEvent": ""}
    return {"name": "FootBoys", "comment": "the offline worker's corner in the alley: the football boys, the hired one "
                                           "working there, the zones that hire him and collect his coins",
            "components": [boys], "children": workers + zones}



def street_person(name, obj_name, x, facing_left):
    """A worker's own body: the street's drawing of the boy (the Body of its Person_<Name>
    template), without the story's name, so that a zone or a scene looking for the boy finds
    the story's one."""
    with open(f"assets/templates/Person_{name}.json", encoding="utf-8") as f:
        body = next(c for c in json.load(f)["children"] if c["name"] == "Body")
    return {"name": obj_name, "position": [x, GROUND, 0], "scale": [-1 if facing_left else 1, 1, 1], "active": False,
            "children": [body]}


if __name__ == "__main__":
    shop.KUCHEH = sys.argv[1] if len(sys.argv) > 1 else "build/default/kucheh"
    write("assets/templates/Adverts.json", adverts_template())
    write("assets/DataBases/HouseAdverts.json", house_adverts())
    write("assets/templates/OfflineWorker.json", offline_worker_template())
    write("assets/templates/NowruzGift.json", nowruz_template())
    write("assets/templates/MenuAdvert.json", menu_advert_template())
    write("assets/templates/AnotherGame.json", another_game_template())
    for name, value in CONVERSATIONS.items():
        write(f"assets/conversations/{name}.json", value)
    write("assets/templates/FootBoys.json", foot_boys_template(street_person))
