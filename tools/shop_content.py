#!/usr/bin/env python3
"""Writes the currency shop's content: the packs (assets/DataBases/CurrencyDB.json), the boosters
(assets/DataBases/BoosterDB.json), the shop window (assets/templates/CurrencyShop.json) and the
flying coins (assets/templates/CoinVisualizer.json).

Persian labels are stored in display form, made by `kucheh text shape`; their plain texts are kept
in each file's comment. Run from the project folder after a build:

    tools/shop_content.py build/default/kucheh
"""

import json
import subprocess
import sys

KUCHEH = sys.argv[1] if len(sys.argv) > 1 else "build/default/kucheh"

# The palette of the game.
NIGHT, DEEP, PANEL = "#1F3B4D", "#1B2631", "#2E5266"
PAPER, ACCENT, HAZE = "#F7F1E3", "#F2A541", "#9FB7C4"
BRICK, AWNING = "#E76F51", "#F2C14E"


def shape(plain):
    out = subprocess.run([KUCHEH, "text", "shape", "--", plain], check=True, capture_output=True, text=True).stdout
    return out.split("\n")[0]


class Labels:
    """The display forms of one file, with their plain texts for its comment."""

    def __init__(self):
        self.plain = {}

    def __call__(self, where, plain):
        self.plain[where] = plain
        return shape(plain)


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None, order=None):
    r = {"type": "UiRect", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    if order:
        r["sortingOrder"] = order
    return r


FULL = dict(amin=(0, 0), amax=(1, 1), size=(0, 0))


def image(color="#FFFFFF", sprite=None, raycast=False, preserve=False):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if raycast:
        i["raycastTarget"] = True
    if preserve:
        i["preserveAspect"] = True
    return i


def text(value, size=26, color=PAPER, align="MiddleCenter", font="default"):
    return {"type": "Text", "text": value, "font": font, "fontSize": size, "color": color, "alignment": align}


def call(target, component, operation, argument=None):
    a = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        a["argument"] = argument
    return a


def button(*actions):
    return {"type": "Button", "onClick": list(actions)}


def obj(name, components, children=(), active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    return o


# ---- The packs ----
#
# Gems are bought with coins earned at work and sold back for coins: a gem costs 96 to 120 coins
# in the gem packs and brings 80 to 90 in the coin packs, so a round trip always loses. The chests
# (paid in gems) give a mix a little better than the coin packs and still below what the gems
# cost. A shift pays 400 to 1,500 coins, the rent is 350: the smallest gem pack is half a shift.


def pack(name, farsi_plain, amount, currency, price, other=None, labels=None, where=None):
    p = {"Name": name, "FarsiName": labels(where, farsi_plain) if labels else farsi_plain, "Amount": amount,
         "BuyWithCurrency": currency, "Price": price, "OtherAmounts": other or []}
    return p


SPECIAL_COINS, SPECIAL_GEMS = 1000, 20


def fa_number(n):
    return "".join("۰۱۲۳۴۵۶۷۸۹"[int(c)] if c.isdigit() else c for c in f"{n:,}".replace(",", "٬"))


def currency_db():
    L = Labels()
    db = {
        "CoinPacks": [
            pack("Coin 1", "مشت سکه", 400, "Gem", 5, labels=L, where="CoinPacks[0].FarsiName"),
            pack("Coin 2", "کیسه‌ی سکه", 1000, "Gem", 12, labels=L, where="CoinPacks[1].FarsiName"),
            pack("Coin 3", "کوزه‌ی سکه", 2700, "Gem", 30, labels=L, where="CoinPacks[2].FarsiName"),
            pack("Coin 4", "گنج سکه", 10000, "Direct", 50000, labels=L, where="CoinPacks[3].FarsiName"),
        ],
        "GemPacks": [
            pack("Gem 1", "چند الماس", 5, "Coin", 600, labels=L, where="GemPacks[0].FarsiName"),
            pack("Gem 2", "مشت الماس", 12, "Coin", 1300, labels=L, where="GemPacks[1].FarsiName"),
            pack("Gem 3", "کیسه‌ی الماس", 30, "Coin", 3000, labels=L, where="GemPacks[2].FarsiName"),
            pack("Gem 4", "صندوقچه‌ی الماس", 75, "Coin", 7200, labels=L, where="GemPacks[3].FarsiName"),
        ],
        "Chests": [
            pack("Chest 1", "صندوق چوبی", 0, "Gem", 10, [3, 600], L, "Chests[0].FarsiName"),
            pack("Chest 2", "صندوق مسی", 0, "Gem", 25, [8, 1600], L, "Chests[1].FarsiName"),
            pack("Chest 3", "صندوق طلایی", 0, "Gem", 60, [15, 4200], L, "Chests[2].FarsiName"),
        ],
        # A special pack: coins and the second offline worker (OtherAmounts[0]), paid in gems.
        "SpecialPacks": [
            pack("Special 1", "امید و یک کیسه سکه", SPECIAL_COINS, "Gem", SPECIAL_GEMS, [1], L, "SpecialPacks[0].FarsiName"),
        ],
        "FirstSpecialOffer": pack("Welcome", "هدیه‌ی خوش‌آمد", 0, "Coin", 0, [10, 500], L, "FirstSpecialOffer.FarsiName"),
    }
    return {"comment": {"plain texts of the Persian names, by field": L.plain,
                        "what the packs give": "coin packs: Amount coins; gem packs: Amount gems; chests and the "
                                               "welcome offer: OtherAmounts [0] gems and [1] coins"}, **db}


def booster_db():
    L = Labels()
    boosters = [
        ("DoubleCoin", 2, True, "art/ui/Coin.svg", "سکه‌ی دوبرابر", "هر تحویل دو برابر سکه می‌دهد"),
        ("ExtraPatience", 10, True, "art/levels/clock.svg", "حوصله‌ی بیشتر", "مشتری‌ها ده ثانیه بیشتر صبر می‌کنند"),
        ("ShowItemsInfo", 0, False, "art/levels/scanner.svg", "چشم تیزبین", "بسته‌های مشکوک از دور پیداست"),
    ]
    out = []
    for i, (name, value, show, icon, line1, line2) in enumerate(boosters):
        out.append({"Name": name, "Type": name, "Value": value, "ShowValue": show, "Icon": icon,
                    "InfoLine1": L(f"Boosters[{i}].InfoLine1", line1), "InfoLine2": L(f"Boosters[{i}].InfoLine2", line2)})
    return {"comment": {"plain texts of the Persian lines, by field": L.plain}, "Boosters": out}


# ---- The window ----

ITEM_W, ITEM_H = 196, 300


def item(L, path, name, x, icon, direct_note):
    """One pack's card: icon, amount, price with its currency's icon, discount badge, store band."""
    return obj(name, [
        rect(pos=(x, 0), size=(ITEM_W, ITEM_H)),
        image(PANEL, "ui/Panel.svg", raycast=True),
        button(call(".", "UI_CurrencyShop_Item", "OnClick")),
        {"type": "UI_CurrencyShop_Item", "AmountText": "./Amount", "PriceText": "./Price/Label",
         "DirectValueObj": "./Price/Direct", "GemValueObj": "./Price/Gem", "CoinValueObj": "./Price/Coin",
         "DiscountObj": "./Discount", "DiscountPrice": "./Discount/Label", "UnavailableObj": "./Unavailable",
         "ChestContentsObj": "./Contents", "ChestGemsText": "./Contents/Gems", "ChestCoinsText": "./Contents/Coins"},
    ], [
        obj("Icon", [rect(amin=(0.5, 1), pos=(0, -84), size=(120, 108)), image(sprite=icon, preserve=True)]),
        obj("Amount", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -160), size=(-12, 44)), text("", 26, PAPER, font="bold")]),
        # A chest's gems and coins, read from the right: gems, then coins.
        obj("Contents", [rect(amin=(0.5, 0), pos=(0, 96), size=(184, 30))], [
            obj("GemIcon", [rect(amin=(1, 0.5), pos=(-14, 0), size=(28, 28)), image(sprite="art/ui/Gem.svg", preserve=True)]),
            obj("Gems", [rect(amin=(1, 0.5), pos=(-56, 0), size=(52, 30)), text("", 22, PAPER, font="bold")]),
            obj("CoinIcon", [rect(amin=(0, 0.5), pos=(86, 0), size=(28, 28)), image(sprite="art/ui/Coin.svg", preserve=True)]),
            obj("Coins", [rect(amin=(0, 0.5), pos=(38, 0), size=(66, 30)), text("", 22, PAPER, font="bold")]),
        ], active=False),
        obj("Price", [rect(amin=(0.5, 0), pos=(0, 44), size=(168, 56)), image(ACCENT, "ui/Button.svg")], [
            obj("Label", [rect(amin=(0, 0), amax=(1, 1), pos=(-22, 0), size=(-56, 0)), text("", 26, DEEP, font="bold")]),
            obj("Coin", [rect(amin=(1, 0.5), pos=(-30, 0), size=(40, 40)), image(sprite="art/ui/Coin.svg", preserve=True)], active=False),
            obj("Gem", [rect(amin=(1, 0.5), pos=(-30, 0), size=(40, 40)), image(sprite="art/ui/Gem.svg", preserve=True)], active=False),
            obj("Direct", [rect(amin=(1, 0.5), pos=(-30, 0), size=(44, 30)), image(sprite="art/shop/Banknote.svg", preserve=True)], active=False),
        ]),
        obj("Discount", [rect(amin=(1, 1), pos=(-20, -20), size=(96, 40)), image(BRICK, "ui/Button.svg")], [
            obj("Label", [rect(**FULL), text("", 22, PAPER, font="bold")]),
        ], active=False),
        obj("Unavailable", [rect(amin=(0, 0), amax=(1, 0), pos=(0, 44), size=(0, 64)), image(DEEP + "FA", raycast=True)], [
            obj("Label", [rect(**FULL), text(L(f"{path}/{name}/Unavailable/Label", direct_note), 20, HAZE)]),
        ], active=False),
    ])


def item_page(L, name, icons, direct_note, count, active=False):
    step = ITEM_W + 16
    first = (count - 1) * step / 2
    # Read from the right, as the tabs are: the first pack on the right.
    items = [item(L, f"Window/Panel/Pages/{name}", f"Item{i}", first - i * step, icons[i], direct_note) for i in range(count)]
    return obj(name, [rect(**FULL)], items, active=active)


def tab_button(L, name, tab, x, label):
    return obj(name, [
        rect(amin=(0.5, 1), pos=(x, -96), size=(136, 50)),
        image("#FFFFFF", "ui/Button.svg", raycast=True),
        button(call(".", "CurrencyShop_TabButton", "OnClick")),
        {"type": "CurrencyShop_TabButton", "MyRect": ".", "MyTab": tab, "MyImage": ".",
         "NormalColor": PANEL, "SelectedColor": ACCENT},
    ], [obj("Label", [rect(**FULL), text(L(f"Window/Panel/Tabs/{name}/Label", label), 22, PAPER, font="bold")])])


def social_row(L, name, y, icon, title, operation, tick_field):
    path = f"Window/Panel/Pages/Free/{name}"
    return obj(name, [
        rect(amin=(0.5, 1), pos=(0, y), size=(820, 74)),
        image(PANEL, "ui/Panel.svg", raycast=True),
        button(call("..", "CurrencyShop_FreeTab", operation)),
    ], [
        obj("Icon", [rect(amin=(1, 0.5), pos=(-48, 0), size=(58, 58)), image(sprite=icon, preserve=True)]),
        obj("Title", [rect(amin=(1, 0.5), pos=(-250, 0), size=(330, 60)), text(L(f"{path}/Title", title), 24, PAPER, "MiddleRight")]),
        obj("Amount", [rect(amin=(0, 0.5), pos=(190, 0), size=(180, 60)), text("", 26, ACCENT, font="bold")]),
        obj("Tick", [rect(amin=(0, 0.5), pos=(56, 0), size=(48, 48)), image(sprite="art/menu/Tick.svg", preserve=True)], active=False),
    ])


def free_page(L):
    p = "Window/Panel/Pages/Free"
    advert = obj("Advert", [rect(amin=(0.5, 1), pos=(0, -48), size=(820, 80)), image(DEEP, "ui/Panel.svg", raycast=True),
                            button(call("..", "CurrencyShop_FreeTab", "OnClickShowAd"))], [
        obj("Icon", [rect(amin=(1, 0.5), pos=(-48, 0), size=(62, 62)), image(sprite="art/shop/Video.svg", preserve=True)]),
        obj("Reward", [rect(amin=(0, 0.5), pos=(190, 0), size=(180, 60)), text("", 26, ACCENT, font="bold")]),
        obj("NotAvailable", [rect(amin=(1, 0.5), pos=(-300, 0), size=(430, 70))], [
            obj("Label", [rect(**FULL), text(L(f"{p}/Advert/NotAvailable/Label", "ویدیوی جایزه فعلاً در دسترس نیست"), 22, HAZE, "MiddleRight")]),
        ], active=False),
        obj("Timer", [rect(amin=(1, 0.5), pos=(-300, 0), size=(430, 70))], [
            obj("Title", [rect(amin=(1, 0.5), pos=(-110, 0), size=(220, 60)), text(L(f"{p}/Advert/Timer/Title", "ویدیوی بعدی تا"), 22, HAZE, "MiddleRight")]),
            obj("Label", [rect(amin=(0, 0.5), pos=(100, 0), size=(180, 60)), text("", 26, PAPER, font="bold")]),
        ], active=False),
        obj("Available", [rect(amin=(1, 0.5), pos=(-300, 0), size=(430, 70))], [
            obj("Label", [rect(**FULL), text(L(f"{p}/Advert/Available/Label", "یک ویدیو ببین و سکه بگیر"), 24, PAPER, "MiddleRight")]),
        ], active=False),
    ])
    return obj("Free", [
        rect(**FULL),
        {"type": "CurrencyShop_FreeTab", "Ad_NotAvailble": "./Advert/NotAvailable", "Ad_Timer": "./Advert/Timer",
         "AdAvailble": "./Advert/Available", "Ad_TimerText": "./Advert/Timer/Label", "Ad_RewardCoinText": "./Advert/Reward",
         "TelegramCoinTex": "./Telegram/Amount", "InstagramCoinText": "./Instagram/Amount", "ShareCoinText": "./Share/Amount",
         "TelegramTick": "./Telegram/Tick", "InstagramTick": "./Instagram/Tick", "ShareTick": "./Share/Tick",
         "TelegramURL": "https://t.me/kucheh_game", "InstagramURL": "https://www.instagram.com/kucheh_game",
         "SecondToConfirm": 3},
    ], [
        advert,
        social_row(L, "Telegram", -140, "art/shop/Telegram.svg", "کانال تلگرام ما را ببین", "OnTelegramClick", "TelegramTick"),
        social_row(L, "Instagram", -226, "art/shop/Instagram.svg", "صفحه‌ی اینستاگرام ما را ببین", "OnInstagramClick", "InstagramTick"),
        social_row(L, "Share", -312, "art/shop/Share.svg", "بازی را به دوستانت معرفی کن", "OnShareClick", "ShareTick"),
    ], active=False)


def special_page(L):
    p = "Window/Panel/Pages/SpecialOffer"
    offer = obj("WelcomeOffer", [rect(amin=(0.5, 0.5), pos=(210, 0), size=(400, 320)), image(PANEL, "ui/Panel.svg", raycast=True)], [
        obj("Title", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -40), size=(-40, 56)), text(L(f"{p}/WelcomeOffer/Title", "هدیه‌ی خوش‌آمد"), 34, ACCENT, font="bold")]),
        obj("Note", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -88), size=(-40, 40)), text(L(f"{p}/WelcomeOffer/Note", "فقط یک بار، برای شروع کار"), 22, HAZE)]),
        obj("GemIcon", [rect(amin=(0.5, 0.5), pos=(120, -6), size=(64, 64)), image(sprite="art/ui/Gem.svg", preserve=True)]),
        obj("Gems", [rect(amin=(0.5, 0.5), pos=(44, -6), size=(90, 60)), text("", 34, PAPER, font="bold")]),
        obj("CoinIcon", [rect(amin=(0.5, 0.5), pos=(-50, -6), size=(64, 64)), image(sprite="art/ui/Coin.svg", preserve=True)]),
        obj("Coins", [rect(amin=(0.5, 0.5), pos=(-130, -6), size=(96, 60)), text("", 34, PAPER, font="bold")]),
        obj("Take", [rect(amin=(0.5, 0), pos=(0, 54), size=(220, 64)), image(ACCENT, "ui/Button.svg", raycast=True),
                     button(call("/".join([".."] * 6), "CurrencyShop", "BuyWellcomeOffer"))], [
            obj("Label", [rect(**FULL), text(L(f"{p}/WelcomeOffer/Take/Label", "بگیر"), 30, DEEP, font="bold")]),
        ]),
    ])
    empty = obj("Empty", [rect(amin=(0.5, 0.5), pos=(210, 10), size=(400, 160))], [
        obj("Label", [rect(**FULL), text(L(f"{p}/Empty/Label", "هدیه‌ی خوش‌آمد را گرفته‌اید"), 26, HAZE)]),
    ], active=False)
    # The special pack: the second worker with a bag of coins, for gems.
    special = obj("Special0", [rect(amin=(0.5, 0.5), pos=(-210, 0), size=(400, 320)), image(PANEL, "ui/Panel.svg", raycast=True)], [
        obj("Title", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -40), size=(-40, 56)), text(L(f"{p}/Special0/Title", "امید و یک کیسه سکه"), 30, ACCENT, font="bold")]),
        obj("Note", [rect(amin=(0, 1), amax=(1, 1), pos=(0, -88), size=(-40, 40)), text(L(f"{p}/Special0/Note", "امید شاگرد مغازه‌ات می‌شود"), 22, HAZE)]),
        obj("Face", [rect(amin=(0.5, 0.5), pos=(110, -6), size=(72, 72)), image(sprite="portraits/Boy3_Smile.svg", preserve=True)]),
        obj("CoinIcon", [rect(amin=(0.5, 0.5), pos=(10, -6), size=(56, 56)), image(sprite="art/ui/Coin.svg", preserve=True)]),
        obj("Coins", [rect(amin=(0.5, 0.5), pos=(-80, -6), size=(110, 60)), text(L(f"{p}/Special0/Coins", fa_number(SPECIAL_COINS)), 32, PAPER, font="bold")]),
        obj("Buy", [rect(amin=(0.5, 0), pos=(0, 54), size=(220, 64)), image(ACCENT, "ui/Button.svg", raycast=True),
                    button(call("/".join([".."] * 6), "CurrencyShop", "OnSpecialBuyClick", 0))], [
            obj("Label", [rect(amin=(0, 0), amax=(1, 1), pos=(18, 0), size=(-60, 0)), text(L(f"{p}/Special0/Buy/Label", fa_number(SPECIAL_GEMS)), 30, DEEP, font="bold")]),
            obj("Gem", [rect(amin=(1, 0.5), pos=(-34, 0), size=(40, 40)), image(sprite="art/ui/Gem.svg", preserve=True)]),
        ]),
    ])
    return obj("SpecialOffer", [rect(**FULL)], [offer, empty, special], active=False)


def shop_template():
    L = Labels()
    tabs = [("CoinTab", "Coin", "سکه"), ("GemTab", "Gem", "الماس"), ("SpecialTab", "SpecialOffer", "پیشنهاد ویژه"),
            ("ChestTab", "Chest", "صندوق"), ("FreeTab", "Free", "سکه‌ی مجانی")]
    tab_objs = [tab_button(L, name, tab, 336 - i * 168, label) for i, (name, tab, label) in enumerate(tabs)]
    # The alert badge sits on the special-offer tab.
    tab_objs[2].setdefault("children", []).append(
        obj("Alert", [rect(amin=(1, 1), pos=(-6, -6), size=(30, 30)), image(sprite="art/shop/Dot.svg")], active=False))
    note = "فقط در بازار و مایکت"
    coin_icons = ["art/ui/Coin.svg"] * 4
    gem_icons = ["art/ui/Gem.svg"] * 4
    chest_icons = ["art/shop/Chest.svg"] * 3
    pages = obj("Pages", [rect(amin=(0, 0), amax=(1, 1), pos=(0, -62), size=(-40, -144))], [
        item_page(L, "Coin", coin_icons, note, 4, active=True),
        item_page(L, "Gem", gem_icons, note, 4),
        special_page(L),
        item_page(L, "Chest", chest_icons, note, 3),
        free_page(L),
    ])
    # Below the coin boards (top left), which stay in view over the shop, at every shape down to 4:3.
    panel = obj("Panel", [rect(pos=(0, -82), size=(900, 540)), image(NIGHT, "ui/Panel.svg", raycast=True)], [
        obj("Title", [rect(amin=(0.5, 1), pos=(0, -36), size=(400, 52)), text(L("Window/Panel/Title", "فروشگاه"), 34, PAPER, font="bold")]),
        obj("Close", [rect(amin=(0, 1), pos=(86, -36), size=(136, 50)), image(PANEL, "ui/Button.svg", raycast=True),
                      button(call("../../..", "CurrencyShop", "OnCloseClick"))], [
            obj("Label", [rect(**FULL), text(L("Window/Panel/Close/Label", "بستن"), 24, PAPER, font="bold")]),
        ]),
        obj("Discount", [rect(amin=(1, 1), pos=(-96, -36), size=(150, 44)), image(BRICK, "ui/Button.svg")], [
            obj("Label", [rect(**FULL), text("", 22, PAPER, font="bold")]),
        ], active=False),
        obj("Tabs", [rect(**FULL)], tab_objs),
        pages,
    ])
    window = obj("Window", [
        rect(**FULL),
        {"type": "BackPage", "onBack": [call("..", "CurrencyShop", "OnCloseClick")]},
    ], [
        obj("Dim", [rect(**FULL), image(DEEP + "D9", raycast=True)]),
        panel,
    ], active=False)
    pp = "./Window/Panel/Pages"
    shop = {
        "type": "CurrencyShop", "MyObject": "./Window",
        "CoinTab": pp + "/Coin", "GemTab": pp + "/Gem", "SpecialOfferTab": pp + "/SpecialOffer",
        "ChestTab": pp + "/Chest", "FreeTab": pp + "/Free",
        "TabButtons": [f"./Window/Panel/Tabs/{name}" for name, _, _ in tabs],
        "SpecialOfferAlertObj": "./Window/Panel/Tabs/SpecialTab/Alert",
        "DiscountBoard": ["./Window/Panel/Discount"], "DiscountBoardText": ["./Window/Panel/Discount/Label"],
        "CoinTab_ItemButtons": [f"{pp}/Coin/Item{i}" for i in range(4)],
        "GemTab_ItemButtons": [f"{pp}/Gem/Item{i}" for i in range(4)],
        "ChestTab_ItemButtons": [f"{pp}/Chest/Item{i}" for i in range(3)],
        "WellComeOfferButtonObject": pp + "/SpecialOffer/WelcomeOffer",
        "SpecialOfferPageDontHaveAny": pp + "/SpecialOffer/Empty",
        "WellcomeOfferIsAvailble": True,
        "WellcomeOfferGemsText": pp + "/SpecialOffer/WelcomeOffer/Gems",
        "WellcomeOfferCoinsText": pp + "/SpecialOffer/WelcomeOffer/Coins",
        "FlyingCoins": 12,
    }
    return {"name": "CurrencyShop", "comment": {"plain texts of the Persian labels, by object path or field": L.plain},
            "components": [rect(**FULL), shop], "children": [window]}


def visualizer_template(count=16):
    coins = [obj(f"Coin{i}", [rect(amin=(0, 0), size=(48, 48)), image(sprite="art/ui/Coin.svg", preserve=True),
                              {"type": "CoinVisualizer_Coin", "MyRect": "."}], active=False) for i in range(count)]
    return {"name": "CoinVisualizer",
            "components": [rect(**FULL), {"type": "CoinVisualizer", "Coins": [f"./Coin{i}" for i in range(count)],
                                          "SpawnDelay": 0.05, "MoveDuration": 0.6}, {"type": "TestCoin"}],
            "children": coins}


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("assets/DataBases/CurrencyDB.json", currency_db())
    write("assets/DataBases/BoosterDB.json", booster_db())
    write("assets/templates/CurrencyShop.json", shop_template())
    write("assets/templates/CoinVisualizer.json", visualizer_template())
