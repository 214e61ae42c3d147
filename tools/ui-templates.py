#!/usr/bin/env python3
"""Writes the window templates ("Kestrel/UI/Win_<Window>") and the sprites they use.

    tools/ui-templates.py            # writes into assets/
    tools/ui-templates.py --check    # exits 1 when a committed file differs

Layout is in reference pixels of a 750 x 1334 portrait screen. The cash sits at the top, the income
per second under it, the four paid actions in one row at the bottom where a thumb reaches them, the
flying-bonus buttons in a row just above the actions, clear of the board's gate and track. Every fixed word is a UI term of the localization runtime
("INCOME", "MERGE", ...); every other text is a key of the "Language" sheet; numbers are filled in by
the windows. Texts are sized to fit their rects in Chinese and in English (best fit shrinks a long
translation, never below its minimum).
"""

import json
import struct
import sys
import zlib
from pathlib import Path

from generated_files import write_or_check

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
HEADER = "// Made by tools/ui-templates.py: edit the tool and run it again, not this file.\n"
SPRITES = "Kestrel/UI/Sprites/"

# --- palette -------------------------------------------------------------------------------------

INK = "#2B2B3A"
WHITE = "#FFFFFF"
CREAM = "#FFF8E7"
GOLD = "#FFC93C"
PANEL = "#3D3B5C"
PANEL_DARK = "#2A2842"
DIM = "#00000099"
GREEN = "#3FBF6F"
BLUE = "#3F8FE0"
ORANGE = "#F28C28"
PURPLE = "#9A5BD8"
RED = "#E5484D"
VIDEO = "#FF5A5F"
BAND = "#17151F"          # the solid bands above and below the board
BAND_EDGE = "#FFFFFF30"

# --- components ----------------------------------------------------------------------------------


def comp(kind, **fields):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    return c


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    anchor_max = anchor_min if anchor_max is None else anchor_max
    return comp("RectTransform", mAnchorMin=list(anchor_min), mAnchorMax=list(anchor_max), mPivot=list(pivot),
                mAnchoredPosition=list(pos), mSizeDelta=list(size))


def stretch(inset=0):
    return rect((0, 0), (1, 1), size=(-2 * inset, -2 * inset))


def image(color=WHITE, sprite=None, raycast=True, border=None, fill=None):
    fields = {"mColor": color, "mRaycastTarget": raycast}
    if sprite:
        fields["mSprite"] = SPRITES + sprite
    if border:
        fields["mType"] = "Sliced"
        fields["mBorder"] = list(border)
    if fill:
        fields["mType"] = "Filled"
        fields["mFillMethod"] = fill
        fields["mFillAmount"] = 1.0
    return comp("Image", **fields)


def panel(color, raycast=True):
    return image(color, "round", raycast, border=(24, 24, 24, 24))


ANCHORS = {"Left": "MiddleLeft", "Center": "MiddleCenter", "Right": "MiddleRight"}


def text(size, color=WHITE, align="Center", min_size=None):
    fields = {"mText": "", "mFontSize": size, "mColor": color, "mAlignment": ANCHORS[align],
              "mRaycastTarget": False}
    if min_size:
        fields["mBestFit"] = True
        fields["mMinSize"] = min_size
        fields["mMaxSize"] = size
    return comp("Text", **fields)


def term(name):
    """A fixed window word: a UI term of the localization runtime."""
    return comp("Localize", mTerm=name)


def sheet(key):
    """A game text: a key of the "Language" sheet."""
    return comp("I18NText", _key=key)


def button():
    # Every button a player taps shrinks under the finger and acts once per tap: no double click,
    # no long press bound.
    return comp("OrnButton", mInteractable=True)


def node(name, components=(), children=(), active=True):
    n = {"name": name, "layer": 5}
    if not active:
        n["active"] = False
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def label(name, r, size, words=None, key=None, color=WHITE, min_size=None, align="Center"):
    comps = [r, text(size, color, align, min_size)]
    if words:
        comps.append(term(words))
    if key is not None:
        comps.append(sheet(key))
    return node(name, comps)


def window(name, window_type, art, children, block=True, anim="None", group=0, canvas_group=True):
    comps = [stretch(), comp(name),
             comp("WindowInfo", mBlockCtrl=block, windowType=window_type, openAnimType=anim,
                  closeAnimType=anim, animTime=0.25, group=group)]
    if canvas_group:
        comps.append(comp("CanvasGroup", mAlpha=1.0))
    if art:
        comps.append(art)
    return node("Win_" + name, comps, children)


def dimmer():
    return node("Dim", [stretch(), image(DIM)])


# --- the main screen -----------------------------------------------------------------------------

ACTIONS = [  # art field, term on the button, colour
    ("mFreeIncome", "INCOME", GREEN),
    ("mFreeLayout", "SIZE", BLUE),
    ("mFreeRunner", "BALL", ORANGE),
    ("mFreeMerge", "MERGE", PURPLE),
]
ACTION_W, ACTION_H, ACTION_GAP = 168, 196, 12


def free_button(field, words, color, x):
    return node(field, [rect((0.5, 0), pivot=(0.5, 0), pos=(x, 0), size=(ACTION_W, ACTION_H)),
                        comp("FreeBtnArtView", btnMain="~/btnMain", txtSubDesc="~/btnMain/SubDesc",
                             txtCost="~/btnMain/Cost", goADInfo="~/btnMain/Video", txtAdDesc="~/btnMain/Video/Cost")],
                [node("btnMain", [stretch(), panel(color), button()], [
                    label("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(156, 48)), 34, words=words,
                          min_size=22),
                    label("SubDesc", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -62), size=(150, 36)), 28, color=CREAM,
                          min_size=20),
                    node("CostBar", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(150, 64)),
                                     panel("#00000040", raycast=False)]),
                    node("CoinIcon", [rect((0.5, 0), pos=(-52, 44), size=(40, 40)),
                                      image(WHITE, "coin", raycast=False)]),
                    label("Cost", rect((0.5, 0), pivot=(0.5, 0), pos=(18, 16), size=(106, 56)), 34, color=WHITE,
                          min_size=22),
                    node("Video", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(150, 64)),
                                   panel(VIDEO, raycast=False)], [
                        node("Icon", [rect((0, 0.5), pos=(30, 0), size=(40, 40)), image(WHITE, "video", False)]),
                        label("Cost", rect((0.5, 0.5), pos=(22, 0), size=(96, 56)), 30, min_size=20),
                    ], active=False),
                ])])


def time_button(field, icon, x, color):
    return node(field, [rect((0.5, 0), pivot=(0.5, 0), pos=(x, 0), size=(116, 116)),
                        comp("TimeBtnArtView", btnMain="~/btnMain", txtLeftTime="~/btnMain/Time")],
                [node("btnMain", [stretch(), panel(color), button()], [
                    node("Icon", [rect((0.5, 0.5), pos=(0, 14), size=(64, 64)), image(WHITE, icon, False)]),
                    node("Video", [rect((1, 1), pos=(-12, -12), size=(36, 36)), image(WHITE, "video", False)]),
                    label("Time", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 6), size=(108, 34)), 26, min_size=18),
                ])], active=False)


def time_bar(field, y, words, color):
    return node(field, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(420, 50)),
                        comp("TimeProgressArtView", imgProgress="~/Fill", txtLeftTime="~/Time"), panel(PANEL_DARK, False)],
                [node("Fill", [stretch(6), image(color, raycast=False, fill="Horizontal")]),
                 label("Title", rect((0, 0.5), pivot=(0, 0.5), pos=(18, 0), size=(200, 40)), 28, words=words,
                       min_size=18, align="Left"),
                 label("Time", rect((1, 0.5), pivot=(1, 0.5), pos=(-18, 0), size=(170, 40)), 28, min_size=18,
                       align="Right")], active=False)


# The bottom band, from the screen's edge up: the action row, then the flying-bonus row with the
# factory arrows at its ends. The camera keeps the board above it (its frame's bottom band).
FLY_ROW_Y = 24 + ACTION_H + 14
TOP_BAND_H = 240  # the cash, the income and the corner buttons
BOTTOM_H = FLY_ROW_Y + 116 + 10


def main_window():
    art = comp("MergeMainArtWin", mSpeedTopBuffView="Top/SpeedBar", mProfitTopBuffView="Top/ProfitBar",
               txtIncomePerSec="Top/Income/Value", btnBoost="Bottom/Fly/btnBoost", btnCoins="Bottom/Fly/btnCoins",
               btnProfit="Bottom/Fly/btnProfit", btnAddHero="Bottom/Fly/btnAddHero",
               mContainerOfHeroModel="Bottom/Fly/btnAddHero/btnMain/Model", rectBottom="Bottom",
               btnPre="Bottom/btnPre", btnNext="Bottom/btnNext", NextRedPoint="Bottom/btnNext/RedPoint",
               mBtnUnlock="Bottom/btnUnlock", mTxtUnlockCost="Bottom/btnUnlock/Cost",
               mFreeIncome="Bottom/mFreeIncome", mFreeLayout="Bottom/mFreeLayout",
               mFreeRunner="Bottom/mFreeRunner", mFreeMerge="Bottom/mFreeMerge", btnSttings="btnSttings",
               btnBalls="btnBalls", mGuide="Bottom/Guide", mSpecialTopBuffView="Top/SpecialBar",
               btnRefresh="btnRefresh", btnSpecialHero="Bottom/Fly/btnSpecialHero",
               mContainerOfSpecialHeroModel="Bottom/Fly/btnSpecialHero/btnMain/Model")
    span = 4 * ACTION_W + 3 * ACTION_GAP
    actions = [free_button(f, w, c, -span / 2 + ACTION_W / 2 + i * (ACTION_W + ACTION_GAP))
               for i, (f, w, c) in enumerate(ACTIONS)]
    for child in actions:
        child["components"][0]["fields"]["mAnchoredPosition"][1] = 24
    top = node("Top", [rect((0.5, 1), (0.5, 1), (0.5, 1), (0, -112), (750, 240))], [
        node("Income", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, 0), size=(330, 56)), panel("#00000055", False)], [
            label("Value", rect((0.5, 0.5), size=(300, 48)), 34, color=GOLD, min_size=22),
        ]),
        time_bar("SpeedBar", -66, "Speed", ORANGE),
        time_bar("ProfitBar", -122, "PROFIT", GREEN),
        time_bar("SpecialBar", -178, "SPECIAL", PURPLE),  # no boost of this game fills it: stays hidden
    ])
    fly = node("Fly", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, FLY_ROW_Y), size=(540, 116))], [
        time_button("btnCoins", "coin", -201, GOLD),
        time_button("btnBoost", "boost", -67, ORANGE),
        time_button("btnAddHero", "ball", 67, BLUE),
        time_button("btnProfit", "profit", 201, GREEN),
        time_button("btnSpecialHero", "ball", 201, PURPLE),  # hidden: nothing offers a special ball
    ])
    for i in (2, 4):
        fly["children"][i]["children"][0]["children"].append(model_holder("Model", (0, 14), scale=44))
    arrows = [
        node("btnPre", [rect((0, 0), pivot=(0, 0), pos=(8, FLY_ROW_Y - 2), size=(88, 120)), panel("#00000055"),
                        button()],
             [node("Arrow", [rect(size=(48, 48)), image(WHITE, "arrow_left", False)])], active=False),
        node("btnNext", [rect((1, 0), pivot=(1, 0), pos=(-8, FLY_ROW_Y - 2), size=(88, 120)), panel("#00000055"),
                         button()],
             [node("Arrow", [rect(size=(48, 48)), image(WHITE, "arrow_right", False)]),
              node("RedPoint", [rect((1, 1), pos=(-10, -10), size=(28, 28)), image(RED, "circle", False)],
                   active=False)], active=False),
        # Over the board's lower edge, clear of the gate at its top; shown only when a factory can be unlocked.
        node("btnUnlock", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, BOTTOM_H + 8), size=(360, 110)), panel(GREEN),
                           button()],
             [label("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(330, 50)), 36, words="UNLOCK!",
                    min_size=24),
              label("Cost", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 8), size=(330, 44)), 30, color=CREAM,
                    min_size=20)], active=False),
    ]
    # The first minute's pointing hand: the window moves it over BALL, then over MERGE. Taps pass
    # through it to the button under it.
    guide = node("Guide", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24 + ACTION_H - 28), size=(124, 124)),
                           image(WHITE, "hand", raycast=False)], active=False)
    # The bands the board is framed between are solid: a board taller than its frame slides behind
    # them, and a ball that falls away at the bottom is never seen crossing the buttons. The bottom
    # one reaches below the screen's edge, so it still covers when a banner raises the row.
    bottom_band = node("Band", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, -600), size=(2400, BOTTOM_H + 600)),
                                image(BAND, raycast=False)],
                       [node("Edge", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 4)), image(BAND_EDGE, raycast=False)])])
    top_band = node("TopBand", [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, TOP_BAND_H)), image(BAND, raycast=False)],
                    [node("Edge", [rect((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 4)), image(BAND_EDGE, raycast=False)])])
    bottom = node("Bottom", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 0), size=(750, BOTTOM_H))],
                  [bottom_band] + actions + [fly] + arrows + [guide])
    corners = [
        node("btnSttings", [rect((1, 1), pivot=(1, 1), pos=(-20, -28), size=(92, 92)), panel("#00000077"), button()],
             [node("Icon", [rect(size=(60, 60)), image(WHITE, "gear", False)])]),
        node("btnBalls", [rect((0, 1), pivot=(0, 1), pos=(20, -28), size=(92, 92)), panel("#00000077"), button()],
             [node("Icon", [rect(size=(60, 60)), image(WHITE, "list", False)])]),
        # No action of this game refreshes the board: the button stays hidden.
        node("btnRefresh", [rect((0, 1), pivot=(0, 1), pos=(20, -132), size=(92, 92)), panel("#00000077"), button()],
             [node("Icon", [rect(size=(60, 60)), image(WHITE, "refresh", False)])], active=False),
    ]
    # Tip offers stack down the right edge; each slot shows one tip.
    tips = node("Tips", [rect((1, 0.5), (1, 0.5), (1, 0.5), (-8, -120), (116, 600))],
                [tip_button("Tip%d" % i, 240 - i * 120) for i in range(TIP_SLOTS)])
    return window("MainWindow", "Normal", art, [top_band, top, tips] + corners + [bottom], block=False,
                  canvas_group=False)


TIP_SLOTS = 5  # two gifts, two guides and one news item can be offered at once


def tip_button(name, y):
    return node(name, [rect((0.5, 0.5), pos=(0, y), size=(104, 104)),
                       comp("TipBtnArtView", btnTip="~/btnTip", imgIcon="~/btnTip/Icon")],
                [node("btnTip", [stretch(), panel(GOLD), button()], [
                    node("Icon", [rect(size=(72, 72)), image(WHITE, "gift", False)]),
                    node("Dot", [rect((1, 1), pos=(-12, -12), size=(26, 26)), image(RED, "circle", False)]),
                ])], active=False)


def coin_window():
    art = comp("CoinArtWin", mGoCoin="Cash", mImgCoin="Cash/Icon", mTxtCoin="Cash/Value", mGoDiamond="Diamond",
               mImgDiamond="Diamond/Icon", mTxtDiamond="Diamond/Value")
    cash = node("Cash", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(400, 80)), panel("#000000AA", False)], [
        node("Icon", [rect((0, 0.5), pos=(44, 0), size=(64, 64)), image(WHITE, "coin", False)]),
        label("Value", rect((0.5, 0.5), pos=(32, 0), size=(300, 68)), 48, color=WHITE, min_size=28),
    ])
    # Under the ball-list button: clear of the settings button and of the list windows' close crosses.
    diamond = node("Diamond", [rect((0, 1), pivot=(0, 1), pos=(16, -136), size=(180, 64)), panel("#000000AA", False)],
                   [node("Icon", [rect((0, 0.5), pos=(34, 0), size=(44, 44)), image(WHITE, "diamond", False)]),
                    label("Value", rect((0.5, 0.5), pos=(22, 0), size=(120, 52)), 32, min_size=20)], active=False)
    return window("CoinWindow", "Coins", art, [cash, diamond], block=False, canvas_group=False)


# --- flying bonus --------------------------------------------------------------------------------

FLY_ICONS = [("AddHero", "ball"), ("AutoCollect", "coin"), ("Boost", "boost"), ("Coin", "coin"),
             ("Profit", "profit"), ("SpecialHero", "ball")]


def fly_wrapper_window():
    art = comp("FlyWrapperArtWin", mFlyRewardTrans="Fly", btnReward="Fly", rewardModelContainer="Fly/Rewards",
               addHeroContainer="Fly/Rewards/AddHero/Model", specialHeroContainer="Fly/Rewards/SpecialHero/Model")
    rewards = []
    for name, icon in FLY_ICONS:
        children = [node("Icon", [rect(size=(80, 80)), image(WHITE, icon, False)])]
        if name in ("AddHero", "SpecialHero"):
            children.append(model_holder("Model", scale=60))
        rewards.append(node(name, [rect(size=(120, 120))], children, active=False))
    fly = node("Fly", [rect(size=(150, 150)), image(GOLD, "circle"), button()], [
        node("Ring", [rect(size=(134, 134)), image("#FFFFFF66", "circle", False)]),
        node("Rewards", [rect(size=(120, 120))], rewards),
        node("Video", [rect((1, 1), pos=(-20, -20), size=(44, 44)), image(WHITE, "video", False)]),
    ])
    return window("FlyWrapperWindow", "Normal", art, [fly], block=False, canvas_group=False)


def fly_reward_window():
    art = comp("FlyRewardArtWin", bg="Panel", btnClose="Panel/Close", txtTitle="Panel/Title", imgIcon="Panel/Icon",
               mContainerOfHeroModel="Panel/Model", txtDesc="Panel/Desc", txtReward="Panel/Reward",
               btnSumit="Panel/Claim",
               Sprite_FLY_Coin=SPRITES + "coin", Sprite_FLY_AutoCollect=SPRITES + "coin",
               Sprite_FLY_Boost=SPRITES + "boost", Sprite_FLY_AddRunner=SPRITES + "ball",
               Sprite_FLY_profit=SPRITES + "profit", Sprite_FLY_SpecialHero=SPRITES + "ball")
    panel_node = node("Panel", [rect(size=(620, 760)), panel(PANEL)], [
        label("Header", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(560, 44)), 30, key="Fly_Title",
              color=CREAM, min_size=20),
        label("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -84), size=(560, 72)), 56, color=GOLD, min_size=32),
        node("Glow", [rect(pos=(0, 90), size=(240, 240)), image("#FFFFFF22", "circle", False)]),
        node("Icon", [rect(pos=(0, 90), size=(180, 180)), image(WHITE, "coin", False)]),
        dict(model_holder("Model", (0, 90), scale=130), active=False),
        label("Desc", rect(pos=(0, -90), size=(560, 110)), 38, min_size=24),
        label("Reward", rect(pos=(0, -90), size=(560, 90)), 60, color=GOLD, min_size=32),
        node("Claim", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(400, 110)), panel(GREEN), button()], [
            node("Icon", [rect((0, 0.5), pos=(60, 0), size=(56, 56)), image(WHITE, "video", False)]),
            label("Text", rect(pos=(30, 0), size=(280, 80)), 44, words="Claim", min_size=26),
        ]),
        node("Close", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 22), size=(360, 88)), image("#FFFFFF00"), button()], [
            label("Text", stretch(), 32, words="No Thanks!", color="#FFFFFFB0", min_size=22),
        ]),
    ])
    return window("FlyRewardWindow", "Modal", art, [dimmer(), panel_node], anim="Alpha")


# --- notices -------------------------------------------------------------------------------------

def dialog(name, art, height, children, window_type="Modal", anim="Scale", with_dim=True):
    body = node("Panel", [rect(size=(620, height)), panel(PANEL)], children)
    return window(name, window_type, art, ([dimmer()] if with_dim else []) + [body], anim=anim)


def wide_button(name, words=None, key=None, color=GREEN, y=40, width=440, video=False):
    # Beside the play icon the words keep a gap of about 20 pixels from it, in every language.
    children = [label("Text", rect(pos=(38 if video else 0, 0), size=(width - (130 if video else 40), 80)), 40,
                      words=words, key=key, min_size=24)]
    if video:
        children.insert(0, node("Icon", [rect((0, 0.5), pos=(56, 0), size=(56, 56)), image(WHITE, "video", False)]))
    return node(name, [rect((0.5, 0), pivot=(0.5, 0), pos=(0, y), size=(width, 104)), panel(color), button()],
                children)


def title(words=None, key=None, y=-36):
    return label("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(560, 76)), 50, words=words, key=key,
                 color=GOLD, min_size=30)


def offline_window():
    art = comp("OfflineArtWin", btnClose="Panel/Close", txtCount="Panel/Count", btnAD="Panel/Double",
               btnDiamond="Panel/Diamond", diamondCost=50)
    return dialog("OfflineWindow", art, 700, [
        title(words="OfflineTitle"),
        label("Desc", rect(pos=(0, 165), size=(560, 80)), 34, key="Offline_Title", color=CREAM, min_size=22),
        node("Icon", [rect(pos=(0, 65), size=(110, 110)), image(WHITE, "coin", False)]),
        label("Count", rect(pos=(0, -45), size=(560, 90)), 64, color=GOLD, min_size=34),
        wide_button("Double", key="Offline_Double", y=140, video=True),
        node("Diamond", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 260), size=(300, 80)), panel(BLUE), button()],
             [label("Cost", rect(size=(260, 60)), 32, min_size=20)], active=False),
        node("Close", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(360, 88)), image("#FFFFFF00"), button()], [
            label("Text", stretch(), 32, words="No Thanks!", color="#FFFFFFB0", min_size=22)]),
    ])


def new_world_window():
    art = comp("NewWorldArtWin", mBtnEnter="Panel/Enter", mTextCost="Panel/Enter/Cost")
    enter = node("Enter", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(460, 130)), panel(GREEN), button()], [
        label("Text", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -10), size=(420, 60)), 42, words="UNLOCK!",
              min_size=26),
        node("Icon", [rect((0.5, 0), pos=(-80, 36), size=(44, 44)), image(WHITE, "coin", False)]),
        label("Cost", rect((0.5, 0), pivot=(0.5, 0), pos=(24, 10), size=(300, 54)), 38, color=CREAM, min_size=24),
    ])
    return dialog("NewWorldWindow", art, 420, [
        title(words="ENTER NEXT WORLD!"),
        label("Desc", rect(pos=(0, 40), size=(560, 90)), 34, key="NewWorld_Desc", color=CREAM, min_size=22),
        enter,
    ], window_type="Normal", anim="None", with_dim=False)


def new_floor_window():
    art = comp("NewFloorArtWin", mModelShowView="Panel/Show", mPrice="Panel/Price", btnMore="Panel/More",
               btnOK="Panel/OK")
    show = node("Show", [rect(pos=(0, 110), size=(260, 260)),
                         comp("ModelShowArtView", mModelRotateContainer="~/Rotate", mFinalSelectEffect="~/Final")], [
        node("Final", [rect(size=(260, 260)), image("#FFFFFF30", "circle", False)]),
        model_holder("Rotate", scale=100),
    ])
    return dialog("NewFloorWindow", art, 820, [
        title(key="NewLevel_Title"),
        show,
        # What a ball of the new level earns at each score touch, as the ball list shows it.
        node("CoinIcon", [rect(pos=(-44, -60), size=(48, 48)), image(WHITE, "coin", False)]),
        label("Price", rect(pivot=(0, 0.5), pos=(-12, -60), size=(260, 60)), 40, color=GOLD, min_size=24,
              align="Left"),
        wide_button("More", words="Do you want 1 more?", color=ORANGE, y=150, video=True, width=500),
        wide_button("OK", words="O K", y=32, width=300),
    ])


def rate_window():
    art = comp("RateArtWin", btnYes="Panel/Yes", btnNo="Panel/No")
    return dialog("RateWindow", art, 520, [
        title(words="Do you like this game?"),
        label("Desc", rect(pos=(0, 50), size=(560, 110)), 34, key="Rate_Desc", color=CREAM, min_size=22),
        node("Yes", [rect((0.5, 0), pivot=(0.5, 0), pos=(140, 40), size=(250, 104)), panel(GREEN), button()],
             [label("Text", rect(size=(220, 80)), 40, words="Yes", min_size=24)]),
        node("No", [rect((0.5, 0), pivot=(0.5, 0), pos=(-140, 40), size=(250, 104)), panel("#77748F"), button()],
             [label("Text", rect(size=(220, 80)), 40, words="No", min_size=24)]),
    ])


def close_cross(name="Close"):
    """A round close button in the panel's top right corner, a thumb wide."""
    return node(name, [rect((1, 1), pivot=(1, 1), pos=(-12, -12), size=(88, 88)), image("#00000055", "circle"),
                       button()],
                [node("Icon", [rect(size=(40, 40)), image(WHITE, "cross", False)])])


def tip_guide_window():
    art = comp("TipGuideArtWin", btnClose="Panel/Close", imgIcon="Panel/Icon", txtDesc="Panel/Desc",
               btnOK="Panel/OK", txtBtn="Panel/OK/Text")
    return dialog("TipGuideWindow", art, 600, [
        node("Icon", [rect(pos=(0, 130), size=(150, 150)), image(WHITE, "gift", False)]),
        label("Desc", rect(pos=(0, -30), size=(560, 130)), 36, key="TipGuide_Research", color=CREAM, min_size=22),
        wide_button("OK", key="OK", y=40, width=340),
        close_cross(),
    ])


def tip_news_window():
    art = comp("TipNewsArtWin", txtNewsTitle="Panel/Title", txtNewsDesc="Panel/Desc", btnOK="Panel/OK")
    return dialog("TipNewsWindow", art, 520, [
        title(key="TipNews_Title"),
        label("Desc", rect(pos=(0, 30), size=(560, 160)), 36, key="TipNews_1", color=CREAM, min_size=22),
        wide_button("OK", key="OK", y=40, width=340),
    ])


def tip_gift_window():
    art = comp("TipGiftArtWin", imgIcon="Panel/Icon", txtDesc="Panel/Desc", txtRewardCount="Panel/Count",
               btnAD="Panel/Video", txtAdMul="Panel/Video/Mul", txtADReward="Panel/Video/Reward", btnOK="Panel/OK")
    video = node("Video", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(500, 120)), panel(VIDEO), button()], [
        node("Icon", [rect((0, 0.5), pos=(60, 0), size=(60, 60)), image(WHITE, "video", False)]),
        label("Mul", rect((0, 0.5), pivot=(0, 0.5), pos=(104, 0), size=(120, 70)), 44, color=GOLD, min_size=26,
              align="Left"),
        node("CoinIcon", [rect((0.5, 0.5), pos=(40, 0), size=(48, 48)), image(WHITE, "coin", False)]),
        label("Reward", rect((0.5, 0.5), pivot=(0, 0.5), pos=(74, 0), size=(170, 70)), 44, min_size=26,
              align="Left"),
    ])
    ok = node("OK", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 38), size=(360, 88)), image("#FFFFFF00"), button()], [
        label("Text", stretch(), 34, key="TipGift_Take", color="#FFFFFFC0", min_size=22)], active=False)
    return dialog("TipGiftWindow", art, 760, [
        title(words="Free Cash"),
        node("Icon", [rect(pos=(0, 170), size=(140, 140)), image(WHITE, "gift", False)]),
        label("Desc", rect(pos=(0, 60), size=(560, 70)), 34, key="TipGift_Cash", color=CREAM, min_size=22),
        node("CountIcon", [rect(pos=(-60, -15), size=(56, 56)), image(WHITE, "coin", False)]),
        label("Count", rect(pivot=(0, 0.5), pos=(-22, -15), size=(240, 80)), 56, color=GOLD, min_size=30,
              align="Left"),
        video,
        ok,
    ])


def tip_gold_item_window():
    art = comp("TipGoldItemArtWin", btnSell="Panel/Sell", txtCount="Panel/Sell/Count", imgIcon="Panel/Icon")
    sell = node("Sell", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 40), size=(440, 120)), panel(GREEN), button()], [
        label("Text", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -6), size=(400, 54)), 38, key="TipGold_Sell",
              min_size=24),
        node("CoinIcon", [rect((0.5, 0), pos=(-56, 34), size=(44, 44)), image(WHITE, "coin", False)]),
        label("Count", rect((0.5, 0), pivot=(0, 0), pos=(-26, 8), size=(200, 52)), 38, color=CREAM, min_size=24,
              align="Left"),
    ])
    return dialog("TipGoldItemWindow", art, 620, [
        title(key="TipGold_Title"),
        node("Icon", [rect(pos=(0, 70), size=(170, 170)), image(WHITE, "gold_ball", False)]),
        sell,
    ])


def ad_hint_window():
    art = comp("AdHintArtWin", mTxtReward="Panel/Reward", mBtnClaim="Panel/Claim")
    return dialog("AdHintWindow", art, 560, [
        title(words="Watch an ad and take a break!"),
        node("Icon", [rect(pos=(0, 50), size=(100, 100)), image(WHITE, "coin", False)]),
        label("Reward", rect(pos=(0, -50), size=(560, 80)), 56, color=GOLD, min_size=30),
        wide_button("Claim", words="Claim", y=40),
    ], window_type="ModalUpCoins")


def msg_tip_window():
    art = comp("MsgTipArtWin", txtTitle="Tip/Text", m_anim="Tip", btnClose="Tip")
    tip = node("Tip", [rect(pos=(0, 160), size=(640, 120)), panel("#000000CC"), button()], [
        label("Text", rect(size=(600, 100)), 36, min_size=22)])
    return window("MsgTipWindow", "Tips", art, [tip], block=False)


def loading_window():
    return window("LoadingWindow", "System", None, [
        node("Bg", [stretch(), image(PANEL_DARK)]),
        node("Logo", [rect(pos=(0, 140), size=(220, 220)), image(GOLD, "circle", False)], [
            node("Ball", [rect(size=(120, 120)), image(WHITE, "ball", False)])]),
        label("Name", rect(pos=(0, -60), size=(660, 100)), 64, words="App_Name", color=GOLD, min_size=36),
        label("Tip", rect(pos=(0, -170), size=(660, 60)), 32, key="Loading_Tip", color=CREAM, min_size=20),
    ], canvas_group=False)


# --- settings ------------------------------------------------------------------------------------

def setting_row(name, icon, y, children):
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(540, 112)), panel(PANEL_DARK), button()],
                [node("Icon", [rect((0, 0.5), pos=(56, 0), size=(60, 60)), image(WHITE, icon, False)])] + children)


def switch_row(name, icon, key, y):
    """A setting that is on or off: the whole row flips it, the pill at the right shows its state."""
    return setting_row(name, icon, y, [
        label("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(104, 0), size=(260, 64)), 40, key=key, min_size=24,
              align="Left"),
        node("On", [rect((1, 0.5), pos=(-82, 0), size=(112, 56)), image(WHITE, "toggle_on", False)]),
        node("Off", [rect((1, 0.5), pos=(-82, 0), size=(112, 56)), image(WHITE, "toggle_off", False)],
             active=False),
    ])


def settings_window():
    # The game has no music: the template leaves the music switch out.
    art = comp("SettingsArtWin", mBtnClose="Panel/Close", mBtnSound="Panel/Sound", mImgSoundOn="Panel/Sound/On",
               mImgSoundOff="Panel/Sound/Off", mBtnVibration="Panel/Vibration",
               mImgVibrationOn="Panel/Vibration/On", mImgVibrationOff="Panel/Vibration/Off",
               mBtnLanguage="Panel/Language", mTxtLanguage="Panel/Language/Current")
    language = setting_row("Language", "globe", -380, [
        label("Label", rect((0, 0.5), pivot=(0, 0.5), pos=(104, 0), size=(180, 64)), 40, words="Language",
              min_size=24, align="Left"),
        label("Current", rect((1, 0.5), pivot=(1, 0.5), pos=(-64, 0), size=(190, 56)), 34, color=GOLD,
              min_size=22, align="Right"),
        node("Arrow", [rect((1, 0.5), pos=(-36, 0), size=(32, 32)), image(CREAM, "arrow_right", False)]),
    ])
    # The version line (seven taps open the captured log, for testers) and the rights-holder lines.
    version_text = text(24, "#FFFFFF99", min_size=16)
    version_text["fields"]["mRaycastTarget"] = True  # the label itself takes the taps
    about = [
        node("Version", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 92), size=(560, 40)), version_text, button(),
                         comp("Version")]),
        node("Auther", [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 24), size=(560, 64)), comp("Auther")], [
            node("auther", [rect((0.5, 1), pivot=(0.5, 1), size=(560, 32)), text(22, "#FFFFFF80", min_size=14)]),
            node("auther_number", [rect((0.5, 0), pivot=(0.5, 0), size=(560, 32)),
                                   text(22, "#FFFFFF80", min_size=14)]),
        ]),
    ]
    return dialog("SettingsWindow", art, 680, [
        label("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -30), size=(400, 76)), 50, words="Settings",
              color=GOLD, min_size=30),
        close_cross(),
        switch_row("Sound", "speaker", "Settings_Sound", -128),
        switch_row("Vibration", "vibrate", "Settings_Vibration", -254),
        language,
    ] + about)


LANGUAGE_SLOTS = 5  # buttons beyond the offered languages stay hidden


def languages_window():
    """A header card with one row per language under it, so the card is as long as the offered
    languages and hidden slots leave no empty space. Each row has square top corners and rounded
    bottom ones and reaches 24 px up under its predecessor's foot: the last shown row closes the card."""
    art = comp("LanguagesArtWin", mBtnClose="List/Header/Close", mBtnContainer="List/Buttons")
    header = node("Header", [rect((0.5, 1), pivot=(0.5, 1), size=(620, 124)), panel(PANEL)], [
        label("Title", rect(size=(400, 76)), 50, words="Languages", color=GOLD, min_size=30),
        close_cross(),
    ])
    step, tuck = 116, 24
    rows = []
    for i in range(LANGUAGE_SLOTS):
        rows.append(node("Lang%d" % i, [
            rect((0.5, 1), pivot=(0.5, 1), pos=(0, tuck - i * step), size=(620, step + tuck)),
            image(PANEL, "round_bottom", raycast=False, border=(24, 24, 24, 24)), button()], [
            node("Pill", [rect(pos=(0, -tuck / 2 + 8), size=(540, 80)), panel(BLUE)], [
                label("Name", rect(size=(500, 68)), 42, min_size=26)]),
        ]))
    buttons = node("Buttons", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -124), size=(620, LANGUAGE_SLOTS * step))],
                   rows)
    body = node("List", [rect(pos=(0, 300), pivot=(0.5, 1), size=(620, 124 + LANGUAGE_SLOTS * step))],
                [header, buttons])
    return window("LanguagesWindow", "Modal", art, [dimmer(), body], anim="Scale")
# --- ball list and look selection -----------------------------------------------------------------

BALL_LEVELS = 8
BALL_CELL_W, BALL_CELL_H, BALL_CELL_GAP = 308, 212, 12


def model_holder(name, pos=(0, 0), scale=60):
    """A plain object among the UI where a 3-D display model goes; its scale sizes the model (a
    level-1 ball is 1.2 units across, one unit being one reference pixel here)."""
    return {"name": name, "layer": 5, "transform": {"position": [pos[0], pos[1], 0], "scale": scale},
            "components": []}


def ball_row():
    """One ball level: its model (or a lock), level, price per score, count and free ball."""
    art = comp("BallsInfoItemArtView", mCountTxt="~/Count", mPriceTxt="~/Price", mLock="~/Lock",
               mUnlock="~/Model", mBtnReward="~/Reward", mAD="~/Reward/Video")
    return node("Item", [rect((0, 1), pivot=(0.5, 0.5), pos=((BALL_CELL_W + BALL_CELL_GAP) / 2, -(BALL_CELL_H + BALL_CELL_GAP) / 2),
                              size=(BALL_CELL_W, BALL_CELL_H)), panel(PANEL_DARK, False), art], [
        label("Level", rect((0, 1), pivot=(0, 1), pos=(16, -10), size=(140, 40)), 30, key="BallsInfo_Level",
              color=GOLD, min_size=20, align="Left"),
        node("Glow", [rect(pos=(-78, -14), size=(132, 132)), image("#FFFFFF18", "circle", False)]),
        node("Lock", [rect(pos=(-78, -14), size=(84, 84)), image("#FFFFFFB0", "lock", False)], active=False),
        model_holder("Model", (-78, -14)),
        node("CoinIcon", [rect(pos=(12, 62), size=(34, 34)), image(WHITE, "coin", False)]),
        label("Price", rect((0.5, 0.5), (0.5, 0.5), (0, 0.5), (34, 62), (116, 44)), 32, color=GOLD, min_size=18,
              align="Left"),
        node("BallIcon", [rect(pos=(12, 18), size=(30, 30)), image(WHITE, "ball", False)]),
        label("Count", rect((0.5, 0.5), (0.5, 0.5), (0, 0.5), (34, 18), (116, 40)), 30, min_size=18, align="Left"),
        node("Reward", [rect(pos=(72, -54), size=(152, 88)), panel(GREEN), button()], [
            node("Video", [rect((0, 0.5), pos=(24, 0), size=(30, 30)), image(WHITE, "video", False)]),
            label("Text", rect(pos=(10, 0), size=(100, 48)), 30, words="FREE", min_size=18),
        ]),
    ])


def balls_info_window():
    art = comp("BallsInfoArtWin", mCloseBtn="Panel/Close", mItem="Panel/Grid/Item")
    columns = 2
    rows = (BALL_LEVELS + columns - 1) // columns
    grid_w = columns * (BALL_CELL_W + BALL_CELL_GAP)
    grid_h = rows * (BALL_CELL_H + BALL_CELL_GAP)
    grid = node("Grid", [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -126), size=(grid_w, grid_h))], [ball_row()])
    body = node("Panel", [rect(size=(grid_w + 40, grid_h + 126 + 28)), panel(PANEL)], [
        title(words="My Balls"), close_cross(), grid])
    return window("BallsInfoWindow", "Modal", art, [dimmer(), body], anim="Scale")


HERO_LOOKS = ["Normal", "Rare", "Legend"]


def look_slot(name, x, words):
    art = comp("ModelShowArtView", mMainBtn="~/Button", mModelRotateContainer="~/Rotate",
               mSelectedEffect="~/Selected", mFinalSelectEffect="~/Final")
    return node(name, [rect(pos=(x, 20), size=(176, 230)), art], [
        # The final choice's gold frame covers the running highlight's white one.
        node("Selected", [stretch(-8), panel("#FFFFFFD0", False)], active=False),
        node("Final", [stretch(-8), panel(GOLD, False)], active=False),
        node("Button", [stretch(), panel(PANEL_DARK), button()]),
        label("Look", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 12), size=(156, 40)), 30, words=words, color=CREAM,
              min_size=20),
        model_holder("Rotate", (0, 24), scale=70),
    ])


def hero_select_window():
    slots = [look_slot("Look%d" % i, (i - 1) * 190, words) for i, words in enumerate(HERO_LOOKS)]
    art = comp("HeroSelectArtWin", bntAD="Panel/Again", btnOK="Panel/OK",
               mModelShowViews=["Panel/" + s["name"] for s in slots], mDefaultIndex=0, RANGE=len(slots),
               RANDOM_TIME=2.0, mBaseRandomInterval=0.04, mAccel=0.1)
    return dialog("HeroSelectWindow", art, 860, [
        title(words="SpecialHeroTitle"),
        label("Desc", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -116), size=(560, 100)), 30, words="SpecialHeroDesc",
              color=CREAM, min_size=20),
    ] + slots + [
        wide_button("Again", words="PickAgain", color=ORANGE, y=152, video=True, width=440),
        wide_button("OK", words="O K", y=32, width=300),
    ])


# --- spin wheel and shop -------------------------------------------------------------------------

def spin_prizes():
    """The wheel has one segment per prize row of the spin table."""
    lines = (ASSETS / "refdata" / "spin.txt").read_text(encoding="utf-8").splitlines()[2:]
    return max(1, sum(1 for line in lines if line.strip()))


WHEEL_SIZE, WHEEL_RADIUS = 580, 196
SEGMENT_COLOURS = [RED, GOLD, GREEN, BLUE, ORANGE, PURPLE]


def spin_segment(i, count):
    """A prize bubble; the window places it around the wheel's centre at the wheel's angle."""
    import math
    a = math.radians(-360.0 / count * i)
    pos = (-WHEEL_RADIUS * math.sin(a), WHEEL_RADIUS * math.cos(a))
    art = comp("SpinItemArtView", imgIcon="~/Icon", txtCount="~/Count")
    return node("Item%d" % i, [rect(pos=(round(pos[0], 2), round(pos[1], 2)), size=(150, 150)), art], [
        node("Bubble", [stretch(), image(SEGMENT_COLOURS[i % len(SEGMENT_COLOURS)], "circle", False)]),
        node("Icon", [rect(pos=(0, 24), size=(64, 64)), image(WHITE, "coin", False)]),
        label("Count", rect(pos=(0, -36), size=(130, 44)), 32, min_size=18),
    ])


def spin_window():
    count = spin_prizes()
    art = comp("SpinArtWin", btnSpin="Panel/Spin", btnClose="Panel/Close", spinParent="Panel/Wheel/Segments")
    wheel = node("Wheel", [rect(pos=(0, 60), size=(WHEEL_SIZE, WHEEL_SIZE)), image(PANEL_DARK, "circle", False)], [
        node("Rim", [rect(size=(WHEEL_SIZE - 24, WHEEL_SIZE - 24)), image("#FFFFFF18", "circle", False)]),
        node("Segments", [rect(size=(0, 0))], [spin_segment(i, count) for i in range(count)]),
        node("Hub", [rect(size=(120, 120)), image(PANEL, "circle", False)], [
            node("Icon", [rect(size=(72, 72)), image(WHITE, "star", False)])]),
        # The prize that stops under the pointer is the one paid.
        node("Pointer", [rect((0.5, 1), pos=(0, 6), size=(72, 72)), image(GOLD, "pointer_down", False)]),
    ])
    return dialog("SpinWindow", art, 1000, [
        title(words="Lucky Spin"),
        close_cross(),
        wheel,
        wide_button("Spin", words="SPIN", color=VIDEO, y=40, width=380, video=True),
    ])


SHOP_ROW_W, SHOP_ROW_H = 560, 116


def shop_row(name, y, icon):
    art = comp("ShopItemArtView", txtTitle="~/Title", imgIcon="~/Icon", txtMul="~/Mul", button="~/Buy",
               txtCost="~/Buy/Cost")
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(SHOP_ROW_W, SHOP_ROW_H)),
                       panel(PANEL_DARK, False), art], [
        node("Icon", [rect((0, 0.5), pos=(58, 0), size=(72, 72)), image(WHITE, icon, False)]),
        # Either text may show the item's table text (a sheet key) or a number, by the item's type.
        label("Title", rect((0, 0.5), pivot=(0, 0.5), pos=(108, 20), size=(240, 48)), 34, key="", color=GOLD,
              min_size=20, align="Left"),
        label("Mul", rect((0, 0.5), pivot=(0, 0.5), pos=(108, -24), size=(240, 40)), 26, key="", color=CREAM,
              min_size=16, align="Left"),
        node("Buy", [rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(170, 88)), panel(BLUE), button()], [
            node("Icon", [rect((0, 0.5), pos=(36, 0), size=(40, 40)), image(WHITE, "diamond", False)]),
            label("Cost", rect((0, 0.5), pivot=(0, 0.5), pos=(62, 0), size=(96, 56)), 34, min_size=20,
                  align="Left"),
        ]),
    ])


def shop_window():
    art = comp("ShopArtWin", btnClose="Panel/Close", txtTimeTitle="Panel/TimeTitle",
               mTimeItemPrefab="Panel/TimeItem", txtBoostTitle="Panel/BoostTitle",
               mBoostItemPrefab="Panel/BoostItem")
    # Two rows per section as the table ships; the window adds rows below for a longer table.
    section = 2 * (SHOP_ROW_H + 12)
    time_top, boost_title = -132, -132 - 56 - section - 8
    return dialog("ShopV2Window", art, 132 + 2 * (56 + section + 8) + 40, [
        title(words="Shop"),
        close_cross(),
        label("TimeTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, time_top), size=(560, 48)), 34, words="Time Warp",
              color=CREAM, min_size=20, align="Left"),
        shop_row("TimeItem", time_top - 56, "coin"),
        label("BoostTitle", rect((0.5, 1), pivot=(0.5, 1), pos=(0, boost_title), size=(560, 48)), 34,
              words="Profit Boost", color=CREAM, min_size=20, align="Left"),
        shop_row("BoostItem", boost_title - 56, "profit"),
    ])


# --- module list windows (upgrades, missions, achievements) ------------------------------------------

LIST_PANEL_W, LIST_PANEL_H = 680, 1120
LIST_ROW_W = 600


def list_view(top, row, bottom=28, padding=(0, 0, 8, 8), spacing=12, width=LIST_ROW_W + 20):
    """The list object of a list window: a masked scroll view whose content gets one copy of `row` per
    visible entry (only those exist; the list recycles them as it scrolls). The row itself stays
    hidden in the content as the template the rows are copied from. The list reaches from `top`
    below the panel's top edge to `bottom` above its foot."""
    art = comp("OSAListArtView", mScrollRect="~/", mItemPrefab="~/Content/" + row["name"],
               mPadding=list(padding), mSpacing=[0, spacing])
    row = dict(row)
    row["active"] = False
    # Named as the window record's field up front: the scroll view's own reference to its content
    # must not go stale when the element is named after the field.
    return node("mOSAListArtView", [rect((0.5, 0), (0.5, 1), (0.5, 1), pos=(0, -top), size=(width, -(top + bottom))),
                         image("#00000030", "round", border=(24, 24, 24, 24)), comp("Mask"),
                         comp("ScrollRect", mContent="~/Content", mHorizontal=False, mVertical=True), art],
                [node("Content", [rect((0, 1), (1, 1), (0, 1), size=(0, 0))], [row])])


def list_panel(name, art, children):
    body = node("Panel", [rect(size=(LIST_PANEL_W, LIST_PANEL_H)), panel(PANEL)], children)
    return window(name, "Modal", art, [dimmer(), body], anim="Scale")


def tab_button(name, words, x):
    """One tab of a list: the tab on show cannot be pressed and reads bright; the other is dimmed."""
    tab = button()
    tab["fields"].update(mNormalColor="#8E8CA8FF", mHighlightedColor="#A09EBAFF", mDisabledColor="#FFFFFFFF")
    return node(name, [rect((0.5, 1), pivot=(0.5, 1), pos=(x, -112), size=(280, 88)), panel(BLUE), tab],
                [label("Text", rect(size=(250, 70)), 38, words=words, min_size=24)])


def progress_bar(name, r, color=GREEN, text_size=26):
    """A bar whose fill shows progress, with its value written over it."""
    width, height = r["fields"]["mSizeDelta"]
    return node(name, [r, panel("#00000066", False)],
                [node("Fill", [stretch(4), image(color, raycast=False, fill="Horizontal")]),
                 label("Value", rect(size=(width - 16, height - 4)), text_size, min_size=14)])


UPGRADE_ROW_H = 200


def upgrade_row():
    """One upgrade: icon, name and level, what a level adds, the bonus bought so far over a progress
    bar, and the buy button (cash or diamonds) with the video offer under it when cash is short."""
    art = comp("UpgradeItemArtView", imgOver="~/Max", imgIcon="~/Icon", txtLv="~/Level", txtName="~/Name",
               txtDesc="~/Desc", imgFill="~/Bar/Fill", txtFill="~/Bar/Value", btnUpgrade="~/Buy",
               txtCost="~/Buy/Cost", imgCost="~/Buy/CostIcon", btnFree="~/Free", txtFreeCount="~/Free/Count")
    return node("Item", [rect(size=(LIST_ROW_W, UPGRADE_ROW_H)), panel(PANEL_DARK, False), art], [
        node("IconBack", [rect((0, 0.5), pos=(64, 20), size=(104, 104)), image("#FFFFFF18", "circle", False)]),
        node("Icon", [rect((0, 0.5), pos=(64, 20), size=(84, 84)), image(WHITE, raycast=False)]),
        label("Level", rect((0, 0.5), pos=(64, -56), size=(112, 36)), 26, color=GOLD, min_size=16),
        label("Name", rect((0, 1), pivot=(0, 1), pos=(128, -16), size=(280, 44)), 32, color=WHITE, min_size=20,
              align="Left"),
        label("Desc", rect((0, 1), pivot=(0, 1), pos=(128, -62), size=(280, 70)), 26, color=CREAM, min_size=16,
              align="Left"),
        progress_bar("Bar", rect((0, 0), pivot=(0, 0), pos=(128, 18), size=(280, 40))),
        node("Buy", [rect((1, 1), pivot=(1, 1), pos=(-14, -10), size=(166, 88)), panel(GREEN), button()], [
            node("CostIcon", [rect((0, 0.5), pos=(30, 0), size=(36, 36)), image(WHITE, "coin", False)]),
            label("Cost", rect((0, 0.5), pivot=(0, 0.5), pos=(54, 0), size=(104, 60)), 32, min_size=18, align="Left"),
        ]),
        node("Max", [rect((1, 1), pivot=(1, 1), pos=(-14, -10), size=(166, 88)), panel("#00000055", False)], [
            label("Text", rect(size=(140, 64)), 36, words="MAX", color=GOLD, min_size=22)], active=False),
        node("Free", [rect((1, 0), pivot=(1, 0), pos=(-14, 10), size=(166, 88)), panel(VIDEO), button()], [
            node("Icon", [rect((0, 0.5), pos=(30, 0), size=(36, 36)), image(WHITE, "video", False)]),
            label("Count", rect((0, 0.5), pivot=(0, 0.5), pos=(54, 0), size=(104, 60)), 30, min_size=16,
                  align="Left"),
        ], active=False),
    ])


def upgrade_v2_window():
    art = comp("UpgradeArtWin", btnClose="Panel/Close", btnCommon="Panel/Common", btnEpic="Panel/Epic",
               mOSAListArtView="Panel/mOSAListArtView")
    return list_panel("UpgradeV2Window", art, [
        title(words="Research"),
        close_cross(),
        tab_button("Common", "Factory", -146),
        tab_button("Epic", "Epic", 146),
        list_view(220, upgrade_row()),
    ])


MISSION_ROW_H = 170


def mission_row():
    """One mission: its goal, the progress bar with the count, and the claim button with the reward
    (a video skips a mission not yet done). Everything sits on `bg`, which slides sideways."""
    art = comp("MissionItemArtView", bg="~/bg", txtDesc="~/bg/Desc", imgFill="~/bg/Bar/Fill",
               txtProgress="~/bg/Bar/Value", btnComplete="~/bg/Claim", imgReward="~/bg/Claim/btnMain/RewardIcon")
    claim_art = comp("ConditionBtnArtView", btnMain="~/btnMain", txtReward="~/btnMain/Reward",
                     goADInfo="~/btnMain/Video")
    claim = node("Claim", [rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(176, 128)), claim_art], [
        node("btnMain", [stretch(), panel(GREEN), button()], [
            label("Title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -8), size=(160, 48)), 34, words="Claim",
                  min_size=20),
            node("RewardIcon", [rect((0.5, 0), pos=(-44, 34), size=(40, 40)), image(WHITE, "diamond", False)]),
            label("Reward", rect((0.5, 0), pivot=(0, 0.5), pos=(-18, 34), size=(96, 48)), 32, color=GOLD,
                  min_size=18, align="Left"),
            node("Video", [rect((1, 1), pos=(-26, -26), size=(32, 32)), image(WHITE, "video", False)],
                 active=False),
        ]),
    ])
    bg = node("bg", [stretch(), panel(PANEL_DARK, False)], [
        node("Icon", [rect((0, 0.5), pos=(58, 0), size=(80, 80)), image(WHITE, "list", False)]),
        label("Desc", rect((0, 1), pivot=(0, 1), pos=(112, -18), size=(290, 76)), 32, color=WHITE, min_size=18,
              align="Left"),
        progress_bar("Bar", rect((0, 0), pivot=(0, 0), pos=(112, 22), size=(290, 44))),
        claim,
    ])
    return node("Item", [rect(size=(LIST_ROW_W, MISSION_ROW_H)), art], [bg])


def mission_v2_window():
    art = comp("MissionArtWin", btnClose="Panel/Close", mOSAListArtView="Panel/mOSAListArtView")
    rows = 3
    list_h = rows * MISSION_ROW_H + (rows - 1) * 12 + 16
    body = node("Panel", [rect(size=(LIST_PANEL_W, 140 + list_h + 28)), panel(PANEL)], [
        title(words="Missions"),
        close_cross(),
        list_view(140, mission_row()),
    ])
    return window("MissionV2Window", "Modal", art, [dimmer(), body], anim="Scale")


# --- achievements ---------------------------------------------------------------------------------

ACHIEVEMENT_ROW_H = 176


def achievement_row():
    """One achievement: the goal, its reward, a progress bar with the count, and the collect button
    (dimmed until the goal is reached), or the collected badge."""
    art = comp("AchievementItemArtView", txtReward="~/Reward", txtDesc="~/Desc", txtFill="~/Bar/Value",
               imgFill="~/Bar/Fill", imgComplete="~/Done", btnComplete="~/Collect",
               unActive="~/Collect/Locked")
    return node("Item", [rect(size=(LIST_ROW_W, ACHIEVEMENT_ROW_H)), panel(PANEL_DARK, False), art], [
        node("Icon", [rect((0, 0.5), pos=(58, 14), size=(80, 80)), image(WHITE, "star", False)]),
        label("Desc", rect((0, 1), pivot=(0, 1), pos=(112, -16), size=(290, 48)), 32, color=WHITE, min_size=18,
              align="Left"),
        label("Reward", rect((0, 1), pivot=(0, 1), pos=(112, -66), size=(290, 40)), 26, color=GOLD, min_size=16,
              align="Left"),
        progress_bar("Bar", rect((0, 0), pivot=(0, 0), pos=(112, 18), size=(290, 40))),
        node("Collect", [rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(166, 96)), panel(GREEN), button()], [
            label("Text", rect(size=(150, 70)), 34, words="Claim", min_size=20),
            # Covers the button while the goal is not reached: it takes the tap, so nothing happens.
            node("Locked", [stretch(), panel("#5A5874"), comp("Button", mInteractable=False, mDisabledColor="#FFFFFFFF")], [
                node("Icon", [rect(size=(48, 48)), image("#FFFFFFC0", "lock", False)])]),
        ]),
        node("Done", [rect((1, 0.5), pivot=(1, 0.5), pos=(-14, 0), size=(166, 96)), panel("#00000055", False)], [
            node("Icon", [rect((0, 0.5), pos=(36, 0), size=(44, 44)), image(WHITE, "star", False)]),
            label("Text", rect((0, 0.5), pivot=(0, 0.5), pos=(62, 0), size=(96, 64)), 30, words="Done", color=GOLD,
                  min_size=18, align="Left"),
        ], active=False),
    ])


def achievement_v2_window():
    art = comp("AchievementArtWin", btnClose="Panel/Close", mOSAListArtView="Panel/mOSAListArtView")
    return list_panel("AchievementV2Window", art, [
        title(words="Achievements"),
        close_cross(),
        list_view(124, achievement_row()),
    ])


def achievement_complete_window():
    # The reward line is a sheet key with its own translation; the window fills in the numbers.
    art = comp("AchievementCompleteArtWin", txtTip="Panel/Tip", mTipFormat="Reward: Factory {0} profit +{1}",
               btnOK="Panel/OK")
    return dialog("AchievementCompleteWindow", art, 560, [
        title(words="Achievement Complete!"),
        node("Icon", [rect(pos=(0, 70), size=(140, 140)), image(WHITE, "star", False)]),
        label("Tip", rect(pos=(0, -60), size=(560, 90)), 38, color=CREAM, min_size=22),
        wide_button("OK", words="O K", y=36, width=300),
    ])


# --- sprites -------------------------------------------------------------------------------------

def png(width, height, pixel):
    rows = []
    for y in range(height):
        row = bytearray(b"\x00")
        for x in range(width):
            row += bytes(pixel(x + 0.5, y + 0.5))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def cover(d):
    """Alpha 0..255 of a pixel whose centre is d pixels inside (positive) an edge: one pixel of anti-aliasing."""
    return int(255 * max(0.0, min(1.0, d + 0.5)))


def rounded(size=64, radius=24, top=True):
    def pixel(x, y):
        cx = min(max(x, radius), size - radius)
        cy = min(max(y, radius if top else 0), size - radius)
        d = radius - ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        return (255, 255, 255, cover(d))
    return png(size, size, pixel)


def disc(size, colour_at):
    r = size / 2

    def pixel(x, y):
        d = ((x - r) ** 2 + (y - r) ** 2) ** 0.5
        c = colour_at(d / r, x / size, y / size)
        return (c[0], c[1], c[2], min(c[3] if len(c) > 3 else 255, cover(r - 1 - d)))
    return png(size, size, pixel)


def coin_sprite():
    def colour(rel, u, v):
        if rel > 0.78:
            return (214, 150, 20)
        if rel > 0.66:
            return (255, 214, 90)
        shade = int(40 * (v - 0.5))
        return (255 - max(0, shade), 196 - shade, 40, 255)
    return disc(64, colour)


def ball_sprite(base=(70, 140, 255), size=64):
    def colour(rel, u, v):
        hl = max(0.0, 1.0 - (((u - 0.35) ** 2 + (v - 0.32) ** 2) ** 0.5) * 3.5)
        return tuple(int(c + (255 - c) * hl) for c in base) + (255,)
    return disc(size, colour)


def mask_sprite(size, solid, colour=(255, 255, 255)):
    """A one-colour sprite from a predicate on (u, v) in 0..1, four samples per pixel."""
    def pixel(x, y):
        n = sum(solid((x + dx) / size, (y + dy) / size) for dx in (-0.25, 0.25) for dy in (-0.25, 0.25))
        return (*colour, int(255 * n / 4))
    return png(size, size, pixel)


def polygon_sprite(size, points, colour=(255, 255, 255)):
    """A filled polygon (points in 0..1), four samples per pixel for smooth edges."""
    def inside(u, v):
        hit = False
        for i in range(len(points)):
            (x1, y1), (x2, y2) = points[i], points[i - 1]
            if (y1 > v) != (y2 > v) and u < (x2 - x1) * (v - y1) / (y2 - y1) + x1:
                hit = not hit
        return hit
    return mask_sprite(size, inside, colour)


def gear_sprite(size=64, teeth=8):
    """A cog: a toothed ring around a hole, four samples per pixel."""
    import math

    def solid(u, v):
        du, dv = u - 0.5, v - 0.5
        r = (du * du + dv * dv) ** 0.5 * 2
        tooth = math.cos(math.atan2(dv, du) * teeth) > 0.2
        return 0.3 < r < (0.94 if tooth else 0.72)
    return mask_sprite(size, solid)


def list_sprite(size=64):
    """Three rows, each a dot and a bar: the ball list."""
    def solid(u, v):
        for row in (0.22, 0.5, 0.78):
            if abs(v - row) < 0.09:
                if ((u - 0.16) ** 2 + (v - row) ** 2) ** 0.5 < 0.1 or 0.34 < u < 0.92:
                    return True
        return False
    return mask_sprite(size, solid)


def gift_sprite(size=64):
    """A wrapped box with a ribbon."""
    def colour(x, y):
        u, v = x / size, y / size
        if not (0.12 < u < 0.88 and 0.3 < v < 0.9):
            bow = ((u - 0.38) ** 2 + (v - 0.22) ** 2) ** 0.5 < 0.1 or ((u - 0.62) ** 2 + (v - 0.22) ** 2) ** 0.5 < 0.1
            return (229, 72, 77, 255) if bow else None
        if abs(u - 0.5) < 0.07 or abs(v - 0.45) < 0.05:
            return (229, 72, 77, 255)
        return (255, 255, 255, 255)

    def pixel(x, y):
        hits = [colour(x + dx, y + dy) for dx in (-0.25, 0.25) for dy in (-0.25, 0.25)]
        solid = [h for h in hits if h]
        if not solid:
            return (0, 0, 0, 0)
        r, g, b = (sum(h[i] for h in solid) // len(solid) for i in range(3))
        return (r, g, b, int(255 * len(solid) / 4))
    return png(size, size, pixel)


def speaker_sprite(size=64):
    def solid(u, v):
        if 0.1 < u < 0.3 and 0.37 < v < 0.63:
            return True
        if 0.28 <= u < 0.52 and abs(v - 0.5) < 0.13 + (u - 0.28) * 1.3:
            return True
        r = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
        ahead = u > 0.58 and abs(v - 0.5) < (u - 0.5) * 1.2
        return ahead and (abs(r - 0.2) < 0.045 or abs(r - 0.34) < 0.045)
    return mask_sprite(size, solid)


def vibrate_sprite(size=64):
    """A phone between two pairs of shake marks."""
    def solid(u, v):
        in_body = 0.32 < u < 0.68 and 0.12 < v < 0.88
        in_screen = 0.39 < u < 0.61 and 0.2 < v < 0.74
        if in_body and not in_screen and not (abs(u - 0.5) < 0.04 and 0.79 < v < 0.83):
            return True
        for x, half in ((0.2, 0.17), (0.8, 0.17), (0.07, 0.1), (0.93, 0.1)):
            if abs(u - x) < 0.035 and abs(v - 0.5) < half:
                return True
        return False
    return mask_sprite(size, solid)


def globe_sprite(size=64):
    def solid(u, v):
        dx, dy = u - 0.5, v - 0.5
        r = (dx * dx + dy * dy) ** 0.5
        if abs(r - 0.42) < 0.04:
            return True
        if r > 0.42:
            return False
        meridian = abs(((dx / 0.18) ** 2 + (dy / 0.42) ** 2) ** 0.5 - 1.0) < 0.16
        return meridian or abs(dx) < 0.03 or abs(dy) < 0.03 or abs(abs(dy) - 0.22) < 0.03
    return mask_sprite(size, solid)


def toggle_sprite(on, width=128, height=64):
    """A switch pill: green with the knob at the right when on, grey with the knob at the left when off."""
    r = height / 2
    track = (63, 191, 111) if on else (119, 116, 143)
    knob_x = width - r if on else r

    def pixel(x, y):
        cx = min(max(x, r), width - r)
        inside = r - ((x - cx) ** 2 + (y - r) ** 2) ** 0.5
        if inside < -0.5:
            return (0, 0, 0, 0)
        knob = (r - 6) - ((x - knob_x) ** 2 + (y - r) ** 2) ** 0.5
        if knob > -0.5:
            k = cover(knob)
            return tuple(int(t + (255 - t) * k / 255) for t in track) + (cover(inside),)
        return (*track, cover(inside))
    return png(width, height, pixel)


def lock_sprite(size=64):
    """A padlock: a shackle over a body with a keyhole."""
    def solid(u, v):
        if 0.2 < u < 0.8 and 0.44 < v < 0.9:
            hole = ((u - 0.5) ** 2 + (v - 0.6) ** 2) ** 0.5 < 0.07 or (abs(u - 0.5) < 0.03 and 0.6 < v < 0.76)
            return not hole
        r = ((u - 0.5) ** 2 + (v - 0.44) ** 2) ** 0.5
        return v <= 0.44 and 0.16 < r < 0.26 or (v > 0.44 and v < 0.5 and 0.16 < abs(u - 0.5) < 0.26)
    return mask_sprite(size, solid)


def sprites():
    return {
        "round": rounded(),
        "round_bottom": rounded(top=False),
        "circle": disc(64, lambda rel, u, v: (255, 255, 255)),
        "coin": coin_sprite(),
        "ball": ball_sprite(),
        "diamond": polygon_sprite(64, [(0.5, 0.06), (0.94, 0.4), (0.5, 0.94), (0.06, 0.4)], (120, 220, 255)),
        "video": polygon_sprite(64, [(0.25, 0.15), (0.88, 0.5), (0.25, 0.85)]),
        "arrow_left": polygon_sprite(64, [(0.7, 0.1), (0.25, 0.5), (0.7, 0.9), (0.78, 0.78), (0.44, 0.5),
                                          (0.78, 0.22)]),
        "arrow_right": polygon_sprite(64, [(0.3, 0.1), (0.75, 0.5), (0.3, 0.9), (0.22, 0.78), (0.56, 0.5),
                                           (0.22, 0.22)]),
        "boost": polygon_sprite(64, [(0.58, 0.04), (0.18, 0.56), (0.46, 0.56), (0.36, 0.96), (0.82, 0.4),
                                     (0.54, 0.4)], (255, 240, 120)),
        "gear": gear_sprite(),
        "list": list_sprite(),
        "gift": gift_sprite(),
        "cross": polygon_sprite(64, [(0.2, 0.1), (0.5, 0.4), (0.8, 0.1), (0.9, 0.2), (0.6, 0.5), (0.9, 0.8),
                                     (0.8, 0.9), (0.5, 0.6), (0.2, 0.9), (0.1, 0.8), (0.4, 0.5), (0.1, 0.2)]),
        "gold_ball": ball_sprite((230, 160, 20), 128),
        "lock": lock_sprite(),
        "profit": polygon_sprite(64, [(0.5, 0.06), (0.92, 0.5), (0.66, 0.5), (0.66, 0.94), (0.34, 0.94),
                                      (0.34, 0.5), (0.08, 0.5)], (200, 255, 200)),
        "speaker": speaker_sprite(),
        "vibrate": vibrate_sprite(),
        "globe": globe_sprite(),
        "toggle_on": toggle_sprite(True),
        "toggle_off": toggle_sprite(False),
        "pointer_down": polygon_sprite(64, [(0.12, 0.12), (0.88, 0.12), (0.5, 0.9)]),
        "refresh": refresh_sprite(),
        "star": star_sprite(64),
        "hand": hand_sprite(),
    }


def refresh_sprite(size=64):
    """A ring broken at the top right with an arrow head: start again."""
    import math

    def solid(u, v):
        du, dv = u - 0.5, v - 0.5
        r = (du * du + dv * dv) ** 0.5
        a = math.degrees(math.atan2(-dv, du)) % 360
        if 0.26 < r < 0.38 and not (20 < a < 80):
            return True
        # the arrow head at the ring's end, pointing along the turn
        return v < 0.42 and u > 0.6 and (u - 0.6) + (0.42 - v) < 0.22 and u < 0.86 and v > 0.14
    return mask_sprite(size, solid)


def hand_sprite(size=96):
    """A white glove pointing down with its index finger, a blue cuff at the wrist, outlined in ink
    so it reads on every button colour."""
    def capsule(u, v, a, b, rad):
        ax, ay = u - a[0], v - a[1]
        bx, by = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, (ax * bx + ay * by) / (bx * bx + by * by)))
        return rad - ((ax - bx * t) ** 2 + (ay - by * t) ** 2) ** 0.5

    def rounded_box(u, v, cx, cy, hw, hh, rad):
        qx, qy = abs(u - cx) - hw + rad, abs(v - cy) - hh + rad
        outside = (max(qx, 0.0) ** 2 + max(qy, 0.0) ** 2) ** 0.5
        return rad - outside - min(max(qx, qy), 0.0)

    def glove(u, v):  # signed distance, positive inside, in units of the sprite
        return max(capsule(u, v, (0.40, 0.42), (0.40, 0.88), 0.085),   # the pointing finger
                   rounded_box(u, v, 0.57, 0.34, 0.2, 0.16, 0.1),       # the back of the hand
                   capsule(u, v, (0.56, 0.5), (0.58, 0.5), 0.08),      # folded fingers
                   capsule(u, v, (0.71, 0.47), (0.72, 0.47), 0.075),
                   capsule(u, v, (0.37, 0.26), (0.27, 0.44), 0.065))   # the thumb

    def cuff(u, v):
        return rounded_box(u, v, 0.58, 0.11, 0.22, 0.075, 0.04)

    ink = (43, 43, 58)

    def pixel(x, y):
        u, v = x / size, y / size
        g, c = glove(u, v) * size, cuff(u, v) * size
        d = max(g, c)
        fill = (80, 150, 240) if c > g else (255, 255, 255)
        if d > 4.0:
            f = min(1.0, d - 4.0)
            return tuple(int(i + (k - i) * f) for i, k in zip(ink, fill)) + (255,)
        return (*ink, cover(d))
    return png(size, size, pixel)


def star_sprite(size=64):
    import math
    pts = []
    for i in range(10):
        r = 0.46 if i % 2 == 0 else 0.2
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((0.5 + r * math.cos(a), 0.54 + r * math.sin(a)))
    return polygon_sprite(size, pts, (255, 214, 90))


def wheel_sprite(size=64):
    import math
    colours = [(229, 72, 77), (255, 201, 60), (63, 191, 111), (63, 143, 224)]

    def colour(rel, u, v):
        if rel > 0.86:
            return (255, 255, 255)
        seg = int((math.atan2(v - 0.5, u - 0.5) + math.pi) / (math.pi / 2)) % 4
        return colours[seg]
    return disc(size, colour)


def ref_icons():
    """The module tables' icons ("RefTextures/<IconStr>"): the tips the main screen can offer."""
    gift, gold, news, gear = gift_sprite(128), ball_sprite((230, 160, 20), 128), list_sprite(128), gear_sprite(128)
    star, shop, wheel = star_sprite(128), polygon_sprite(128, [(0.5, 0.06), (0.94, 0.4), (0.5, 0.94), (0.06, 0.4)],
                                                          (120, 220, 255)), wheel_sprite(128)
    icons = {"Icon_CashGift": gift, "Icon_GoldGift": gold, "Icon_News": news}
    for name, picture in [("Research", gear), ("Achievement", star), ("Mission", news), ("Shop", shop),
                          ("Spin", wheel)]:
        icons["Icon_" + name] = picture
        icons["Title_" + name] = picture
    return icons


def upgrade_icons():
    """The research table's icons ("RefTextures/<IconStr>"), one picture per kind of bonus."""
    def chevrons(u, v):  # two arrow heads pointing right: faster rails
        return any(0.18 < v < 0.82 and abs(v - 0.5) * 0.9 + x0 < u < abs(v - 0.5) * 0.9 + x0 + 0.16
                   for x0 in (0.12, 0.44))

    def clock(u, v):  # a ring with two hands: auto collect lasts longer
        d = ((u - 0.5) ** 2 + (v - 0.5) ** 2) ** 0.5
        hand = (abs(u - 0.5) < 0.04 and 0.2 < v < 0.52) or (abs(v - 0.5) < 0.04 and 0.48 < u < 0.74)
        return 0.34 < d < 0.44 or hand
    return {
        "Icon_Speed": mask_sprite(128, chevrons, (120, 220, 255)),
        "Icon_Price": ball_sprite((70, 140, 255), 128),
        "Icon_Boost": polygon_sprite(128, [(0.58, 0.04), (0.18, 0.56), (0.46, 0.56), (0.36, 0.96), (0.82, 0.4),
                                           (0.54, 0.4)], (255, 240, 120)),
        "Icon_Auto": mask_sprite(128, clock, (160, 255, 190)),
        "Icon_Gold": ball_sprite((230, 160, 20), 128),
        "Icon_Gift": gift_sprite(128),
        "Icon_Revenue": polygon_sprite(128, [(0.5, 0.06), (0.92, 0.5), (0.66, 0.5), (0.66, 0.94), (0.34, 0.94),
                                             (0.34, 0.5), (0.08, 0.5)], (200, 255, 200)),
    }

# --- writing ------------------------------------------------------------------------------------

def dump(value, indent=0):
    """JSON with one object member per line and short lists (points, sizes) on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ["%s  %s: %s" % (pad, json.dumps(k, ensure_ascii=False), dump(v, indent + 1))
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v, ensure_ascii=False) for v in value) + "]"
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def fx_fly():
    """One coin of the coin-fly burst (pooled as "Particle/FxFly")."""
    return node("FxFly", [rect(size=(56, 56)), comp("FxCoinProxy")],
                [node("imgIcon", [stretch(), image(WHITE, "coin", raycast=False)])])


WINDOWS = [main_window, coin_window, fly_wrapper_window, fly_reward_window, offline_window, new_world_window,
           new_floor_window, rate_window, ad_hint_window, msg_tip_window, loading_window, tip_guide_window,
           tip_news_window, tip_gift_window, tip_gold_item_window]
WINDOWS += [settings_window, languages_window]
WINDOWS += [balls_info_window, hero_select_window]
WINDOWS += [spin_window, shop_window, achievement_v2_window, achievement_complete_window]
WINDOWS += [upgrade_v2_window, mission_v2_window]


def resolve_paths(n, path=""):
    """Template references are paths from the root; "~/x" in a nested record means x under its own node."""
    for c in n.get("components", []):
        for k, v in c.get("fields", {}).items():
            if isinstance(v, str) and v.startswith("~/"):
                c["fields"][k] = "/".join(part for part in (path, v[2:]) if part)
    for child in n.get("children", []):
        resolve_paths(child, (path + "/" if path else "") + child["name"])
    return n


def name_after_fields(root):
    """Names each element after the art-record field that binds it ("btnOK", "txtCount"), so a path
    and a field name say the same thing; a button's own field wins when several bind one node."""
    nodes = {}

    def walk(n, path):
        for child in n.get("children", []):
            child_path = (path + "/" if path else "") + child["name"]
            nodes[child_path] = child
            walk(child, child_path)
    walk(root, "")
    refs = []

    def collect(n):
        for c in n.get("components", []):
            if c["type"].endswith(("ArtWin", "ArtView")):
                for k, v in c.get("fields", {}).items():
                    if isinstance(v, str) and v in nodes:
                        refs.append((c["fields"], k))
        for child in n.get("children", []):
            collect(child)
    collect(root)

    def has_button(n):
        return any(c["type"] in ("Button", "OrnButton") for c in n.get("components", []))
    def is_button_field(key):
        return key.startswith(("btn", "mBtn"))
    refs.sort(key=lambda r: (not has_button(nodes[r[0][r[1]]]), not is_button_field(r[1])))
    renamed = set()
    for fields, key in refs:
        path = fields[key]
        node = nodes.get(path)
        if node is None or id(node) in renamed or node["name"] == key:
            renamed.add(id(node))
            continue
        parent = path.rsplit("/", 1)[0] if "/" in path else ""
        new_path = (parent + "/" if parent else "") + key
        if new_path in nodes:
            continue  # a sibling has that name already
        node["name"] = key
        renamed.add(id(node))
        for old in sorted(list(nodes), key=len):
            if old == path or old.startswith(path + "/"):
                nodes[new_path + old[len(path):]] = nodes.pop(old)
        for f, k in refs:
            v = f[k]
            if v == path or v.startswith(path + "/"):
                f[k] = new_path + v[len(path):]
    return root


def outputs():
    files = {}
    for make in WINDOWS:
        t = name_after_fields(resolve_paths(make()))
        files["Kestrel/UI/%s.json" % t["name"]] = HEADER + dump(t) + "\n"
    files["Particle/FxFly.json"] = HEADER + dump(fx_fly()) + "\n"
    for name, data in sprites().items():
        files[SPRITES + name + ".png"] = data
    for name, data in ref_icons().items():
        files["RefTextures/" + name + ".png"] = data
    for name, data in upgrade_icons().items():
        files["RefTextures/" + name + ".png"] = data
    return files


def main():
    return write_or_check(outputs(), ASSETS)


if __name__ == "__main__":
    sys.exit(main())
