#!/usr/bin/env python3
"""Writes the game's UI packages "UI/Lobby" and "UI/Preload" (assets/UI/<name>.json and
their atlases) and the English strings source "Langue/en_US_ui". Every item of
contract.py is in them with all its named parts. With --check it writes nothing and lists
the files that differ."""
import json
import os
import sys
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(1, os.path.join(HERE, ".."))
import art  # noqa: E402
import contract  # noqa: E402
import generated_files  # noqa: E402
import raster  # noqa: E402

GENERATOR = "tools/uigen/gen_packages.py"
# The texts of text gears ("Level failed", "OFF") as keys "<child>@<page>" of the strings
# source; --check-data asks every language's _ui file for them.
GEAR_TEXT_KEYS = True
ASSETS = os.path.join(generated_files.REPO, "assets")

W, H = 640, 1136
FONT = "default"
INK = "#ff2b2d42"
SHAPE_ORDER = ["boat", "car", "plane", "player", "bike", "wing", "zuandiji", "snowmobile", "canoe", "sandcar",
               "motocycle", "train", "weeder"]  # PlayerType 1..13
SHAPE_PAGES = [str(i) for i in range(14)]       # page index = PlayerType value
SKIN_PAGES = ["normal", "skin1", "skin2"]


# ---- children ---------------------------------------------------------------------------

def text(name, xy, size, txt, font_size=32, align="center", colour="#ffffffff", outline=True, bold=True,
         translate=True, **kw):
    """A one-line label. A translated one shrinks its font (to the toolkit's floor) rather than
    overflow in a longer language; one that only ever shows numbers or what the code puts in
    (translate=False) is left out of the strings source and keeps its alignment in a
    right-to-left language, since the icons beside it do not move."""
    d = {"type": "text", "name": name, "xy": list(xy), "size": list(size), "text": txt, "font": FONT,
         "fontSize": font_size, "align": align, "valign": "middle", "bold": bold, "color": colour,
         "autoSize": "shrink" if translate else "none", "singleLine": True}
    if not translate:
        d["translate"] = False
        d["mirror"] = False
    if not kw.get("singleLine", True):
        d["autoSize"] = "none"  # wraps at its width instead
    if outline:
        d["outline"] = {"color": INK, "size": 3}
        d["shadow"] = {"color": "#66000000", "offset": [0, 3]}
    d.update(kw)
    return d


def graph(name, xy, size, fill, radius=0, line=0, line_colour="#ffffffff", shape="rect", **kw):
    d = {"type": "graph", "name": name, "xy": list(xy), "size": list(size), "shape": shape, "fillColor": fill,
         "cornerRadius": radius, "lineSize": line, "lineColor": line_colour}
    d.update(kw)
    return d


def image(name, xy, sprite, **kw):
    d = {"type": "image", "name": name, "xy": list(xy), "src": sprite}
    d.update(kw)
    return d


def child(name, src, xy, kind="component", **kw):
    d = {"type": kind, "name": name, "src": src, "xy": list(xy)}
    d.update(kw)
    return d


def show_on(controller, pages):
    return {"kind": "display", "controller": controller, "pages": [str(p) for p in pages]}


def rel(*types, target="parent"):
    return [{"target": target, "type": t} for t in types]


def item(name, kind, size, children=(), controllers=(), transitions=(), **kw):
    d = {"name": name, "type": kind, "size": list(size), "children": list(children),
         "controllers": [{"name": n, "pages": p} for n, p in controllers], "transitions": list(transitions)}
    d.update(kw)
    return d


def track(target, prop, keys):
    return {"target": target, "property": prop,
            "keys": [{"time": k[0], "value": k[1], "ease": k[2] if len(k) > 2 else "linear"} for k in keys]}


def trans(name, tracks, labels=None):
    d = {"name": name, "tracks": tracks}
    if labels:
        d["labels"] = labels
    return d


def pulse(name, target, big=1.12, t=0.5):
    return trans(name, [track(target, "scale", [(0, [1, 1], "quadOut"), (t / 2, [big, big], "quadIn"), (t, [1, 1])])])


# ---- reusable parts -----------------------------------------------------------------------

def button_item(name, size, fill, title="", icon=None, title_size=34, radius=None, extra=()):
    w, h = size
    r = h / 2 if radius is None else radius
    kids = [graph("shadow", (0, 6), (w, h - 6), "#40000000", r),
            graph("bg", (0, 0), (w, h - 6), fill, r, 4, "#ffffffff",
                  gears=[{"kind": "xy", "controller": "button", "values": {"down": [0, 4]}}])]
    if icon:
        ix = 18 if title or extra else (w - 64) / 2
        kids.append(image("icon", (ix, (h - 6 - 64) / 2), icon,
                          gears=[{"kind": "xy", "controller": "button", "values": {"down": [ix, (h - 6 - 64) / 2 + 4]}}]))
    if title:
        x0 = 80 if icon else 0
        kids.append(text("title", (x0, 0), (w - x0, h - 6), title, title_size,
                         gears=[{"kind": "xy", "controller": "button", "values": {"down": [x0, 4]}}]))
    kids += list(extra)
    return item(name, "button", size, kids, [("button", ["up", "down"])])


def shape_images(x, y, scale=1.0, controller="ctrlShape", prefix="img_"):
    return [image(prefix + s, (x, y), "shape_" + s, scale=[scale, scale], gears=[show_on(controller, [i + 1])])
            for i, s in enumerate(SHAPE_ORDER)]


# ---- Lobby ------------------------------------------------------------------------------

def lobby_items():
    items = []
    # Buttons and frames shared by the screens.
    items.append(button_item("GreenBtn", (300, 110), "#ff27ae60", "Continue"))
    items.append(button_item("OrangeBtn", (300, 110), "#fff2994a", "Retry"))
    items.append(button_item("WideGreenBtn", (460, 110), "#ff27ae60", "Rate us"))
    items.append(button_item("SmallGreenBtn", (220, 92), "#ff27ae60", "No, thanks", title_size=28))
    items.append(button_item("SmallOrangeBtn", (132, 92), "#fff2994a", "Go", title_size=30))
    items.append(button_item("RoundBtn", (96, 96), "#ff2f80ed", icon="icon_gear"))
    items.append(button_item("CloseBtn", (88, 88), "#ffeb5757", icon="icon_close", radius=44))

    items.append(item("WindowBase", "label", (560, 760), [
        graph("shadow", (0, 10), (560, 760), "#44000000", 36),
        graph("bg", (0, 0), (560, 750), "#fffdf6ec", 36, 6, "#ff2b2d42"),
        graph("titleBar", (0, 0), (560, 120), "#ff2f80ed", 36),
        text("title", (0, 14), (560, 92), "Settings", 46),
        child("btnClose", "CloseBtn", (486, -22), "button"),
    ]))

    # Race screen.
    items.append(item("ShowCoinCom", "component", (220, 76), [
        graph("bg", (20, 10), (180, 56), "#aa1d2033", 28),
        image("imgCoin", (0, 0), "coin", scale=[0.8, 0.8]),
        # Ends where the level label's box begins, so the two never meet in any language.
        text("lblCoin", (80, 10), (110, 56), "0", 36, align="left", translate=False, autoSize="shrink"),
    ]))
    items.append(item("GameProcessFrame", "component", (460, 70), [
        image("imgBar", (20, 24), "bar_bg"),
        image("imgFlag", (430, 10), "star_on", scale=[0.5, 0.5]),
        image("imgOther1", (10, 0), "marker_other1"),
        image("imgOther2", (10, 0), "marker_other2"),
        image("imgOther3", (10, 0), "marker_other3"),
        image("imgSelf", (10, 0), "marker_self", sortingOrder=1),
    ], [("ctrlState", ["idle", "race"])]))
    items.append(item("GuideFingerCom", "component", (110, 140), [image("finger", (0, 0), "finger")],
                      transitions=[trans("tClick", [track("finger", "xy", [(0, [0, 0], "quadOut"), (0.35, [10, 16], "quadIn"),
                                                                            (0.7, [0, 0])]),
                                                    track("finger", "scale", [(0, [1, 1]), (0.35, [0.9, 0.9]), (0.7, [1, 1])])])]))
    items.append(item("ChangeShapeBtn", "button", (136, 136), [
        graph("shadow", (4, 10), (128, 124), "#40000000", 30),
        # The chosen button stands on gold.
        graph("ring", (0, 0), (136, 136), "#ffffd54f", 32, gears=[show_on("ctrlState", ["chosen"])]),
        *shape_images(20, 18, 1.0),
        image("imgSkin1", (92, 4), "star_on", scale=[0.4, 0.4], gears=[show_on("ctrlSkin", ["skin1"])]),
        image("imgSkin2", (92, 4), "star_on", scale=[0.4, 0.4], color="#ffff7eb6", gears=[show_on("ctrlSkin", ["skin2"])]),
        graph("keyBg", (98, 96), (34, 34), "#cc1d2033", 10, gears=[show_on("ctrlKey", ["shown"])]),
        text("lblKey", (98, 96), (34, 34), "1", 24, translate=False, gears=[show_on("ctrlKey", ["shown"])]),
        child("guideFinger", "GuideFingerCom", (60, 70), visible=False, touchable=False),
    ], [("ctrlState", ["normal", "chosen"]), ("ctrlShape", SHAPE_PAGES), ("ctrlSkin", SKIN_PAGES),
        ("ctrlKey", ["hidden", "shown"])]))
    items.append(button_item("UpgradeSpeedCoinBtn", (170, 66), "#ff27ae60", extra=[
        image("imgCoin", (10, 10), "coin_small", scale=[0.85, 0.85]),
        text("lblCoin1", (56, 0), (110, 60), "100", 30, translate=False, gears=[show_on("ctrlCoin", ["enough"])]),
        text("lblCoin2", (56, 0), (110, 60), "100", 30, colour="#ffffb3b3", translate=False, gears=[show_on("ctrlCoin", ["short"])]),
    ]))
    items[-1]["controllers"].append({"name": "ctrlCoin", "pages": ["enough", "short"]})
    items.append(button_item("UpgradeSpeedVideoBtn", (170, 66), "#fff2994a", extra=[
        image("imgVideo", (8, 4), "icon_video", scale=[0.85, 0.85]),
        text("lblCoin", (60, 0), (104, 60), "Free", 28),
    ]))
    items.append(item("ShapeSpeedUpgradeCom", "button", (196, 236), [
        graph("shadow", (0, 8), (196, 228), "#40000000", 28),
        graph("bg", (0, 0), (196, 228), "#fffdf6ec", 28, 5, "#ff2b2d42"),
        *shape_images(50, 14, 1.0),
        # One under the other, each line box inside its field.
        text("lblLevel", (0, 104), (196, 38), "Lv.1", 26, colour="#ff2b2d42", outline=False),
        text("lblDesc", (0, 142), (196, 28), "Speed +5%", 20, colour="#ff5b6b8c", outline=False),
        child("btnCoin", "UpgradeSpeedCoinBtn", (13, 166), "button", gears=[show_on("ctrlUpgrade", ["coin"])]),
        child("btnVideo", "UpgradeSpeedVideoBtn", (13, 166), "button", gears=[show_on("ctrlUpgrade", ["video"])]),
        graph("frmClick", (0, 0), (196, 236), "#00000000"),
    ], [("ctrlShape", SHAPE_PAGES), ("ctrlUpgrade", ["coin", "video"]), ("ctrlSkin", SKIN_PAGES)],
        [trans("tHide", [track("", "scale", [(0, [1, 1], "backIn"), (0.25, [0, 0])]),
                         track("", "alpha", [(0, 1), (0.25, 0)])]),
         trans("tShow", [track("", "scale", [(0, [0, 0], "backOut"), (0.35, [1, 1])]),
                         track("", "alpha", [(0, 0), (0.2, 1)])])], pivot=[0.5, 0.5]))
    items.append(item("UpgradeSpeedFrame", "component", (640, 250), [
        {"type": "list", "name": "lstPlayerUpgrade", "xy": [14, 0], "size": [612, 250], "layout": "row",
         "columnGap": 12, "defaultItem": "ShapeSpeedUpgradeCom", "selectionMode": "none"},
    ]))
    items.append(item("LevelEditCom", "component", (600, 170), [
        graph("bg", (0, 0), (600, 170), "#cc1d2033", 20),
        text("lblTitle", (16, 6), (300, 40), "Level editor", 24, align="left", outline=False),
        graph("bgLevel", (16, 50), (130, 60), "#ffffffff", 12),
        {"type": "input", "name": "lblLevel", "xy": [20, 50], "size": [122, 60], "restrict": "digits", "maxLength": 4,
         "prompt": "level", "fontSize": 28, "color": "#ff2b2d42", "valign": "middle"},
        graph("bgCoin", (160, 50), (130, 60), "#ffffffff", 12),
        {"type": "input", "name": "lblCoin", "xy": [164, 50], "size": [122, 60], "restrict": "-0123456789",
         "maxLength": 7, "prompt": "coins", "fontSize": 28, "color": "#ff2b2d42", "valign": "middle"},
        graph("bgSkin", (304, 50), (130, 60), "#ffffffff", 12),
        {"type": "input", "name": "lblSkin", "xy": [308, 50], "size": [122, 60], "restrict": "digits", "maxLength": 5,
         "prompt": "skin", "fontSize": 28, "color": "#ff2b2d42", "valign": "middle"},
        child("btnChange", "SmallOrangeBtn", (452, 40), "button"),
        text("lblPosZ", (16, 120), (560, 40), "z 0", 22, align="left", outline=False, translate=False),
    ]))
    items.append(item("GameMain", "component", (W, H), [
        {"type": "component", "name": "frmClick", "src": "TapArea", "xy": [0, 0], "size": [W, H],
         "relations": rel("width", "height")},
        graph("imgBangs", (0, 0), (W, 0), "#00000000"),
        # What only tells lets a tap through to the start.
        child("showCoinCom", "ShowCoinCom", (24, 120), touchable=False),
        child("btnBack", "RoundBtn", (24, 110), "button", button={"icon": "ui://Lobby/icon_back"},
              gears=[show_on("ctrlState", ["race"])]),
        child("btnSetting", "RoundBtn", (520, 110), "button", gears=[show_on("ctrlState", ["idle"])],
              relations=rel("right")),
        # Centred between the coin count (up to x 214) and its mirror image.
        text("lblLevel", (216, 116), (208, 84), "Level 1", 50, touchable=False),
        child("processFrame", "GameProcessFrame", (90, 214), touchable=False),
        text("lblStartGame", (0, 700), (W, 90), "Tap to start", 48, pivot=[0.5, 0.5], relations=rel("bottom"),
             touchable=False),
        child("upgradeSpeedFrm", "UpgradeSpeedFrame", (0, 850), relations=rel("bottom")),
        child("leveEditCom", "LevelEditCom", (20, 300), visible=False),
        # Wide enough for five buttons at the scale the screen gives more than three.
        {"type": "list", "name": "lstChangeBtn", "xy": [20, 960], "size": [730, 150], "layout": "row",
         "columnGap": 10, "defaultItem": "ChangeShapeBtn", "visible": False, "selectionMode": "none",
         "relations": rel("bottom")},
    ], [("ctrlState", ["idle", "race"])],
        [pulse("t0", "lblStartGame", 1.1, 1.0)]))
    items.append(item("TapArea", "component", (W, H), [], opaque=True))
    items.append(item("GameTipFrame", "component", (520, 90), [
        graph("bg", (0, 0), (520, 90), "#dd1d2033", 45),
        text("lblTip", (20, 0), (480, 90), "Tip", 30),
    ], transitions=[trans("tShow", [track("", "alpha", [(0, 0), (0.2, 1), (1.6, 1), (2.0, 0)]),
                                    track("", "scale", [(0, [0.6, 0.6], "backOut"), (0.3, [1, 1])])])], pivot=[0.5, 0.5]))

    # Finish screen.
    skin_imgs = []
    for i, s in enumerate(SHAPE_ORDER):
        v = i + 1
        if s == "car":
            skin_imgs += [image("car_skin1", (0, 0), "pic_car_skin1", gears=[show_on("ctrlShape", [v])]),
                          image("car_skin2", (0, 0), "pic_car_skin2", gears=[show_on("ctrlShape", [v + 13])])]
        elif s == "player":
            skin_imgs += [image("player_skin1", (0, 0), "pic_player_skin1", gears=[show_on("ctrlShape", [v])]),
                          image("player_skin2", (0, 0), "pic_player_skin2", gears=[show_on("ctrlShape", [v + 13])])]
        else:
            skin_imgs.append(image(s, (0, 0), "pic_" + s, gears=[show_on("ctrlShape", [v, v + 13])]))
    for img in skin_imgs:
        img["fillMethod"] = "vertical"
        img["pivot"] = [0.5, 0.5]  # grows from its middle when the skin is won
    items.append(item("ShapeSkinProcessFrame", "component", (192, 192), [
        graph("card", (0, 0), (192, 192), "#33ffffff", 40),
        graph("glow", (-24, -24), (240, 240), "#55ffd54f", shape="ellipse", gears=[show_on("ctrlGetShow", ["won"])]),
        *skin_imgs,
    ], [("ctrlShape", [str(i) for i in range(27)]), ("ctrlGetShow", ["progress", "won"])], pivot=[0.5, 0.5]))
    rate_texts = [("x5", 22, 150), ("x3", 92, 58), ("x2", 190, 20), ("x3", 290, 58), ("x5", 358, 150)]
    swing = 1.2
    t_of = lambda a, start, end, t0: t0 + swing * (start - a) / (start - end)  # noqa: E731
    labels = {"a0": t_of(60, 80, -80, 0), "a1": t_of(30, 80, -80, 0), "a2": t_of(-30, 80, -80, 0),
              "a3": t_of(-60, 80, -80, 0), "a4": t_of(-60, -80, 80, swing), "a5": t_of(-30, -80, 80, swing),
              "a6": t_of(30, -80, 80, swing), "a7": t_of(60, -80, 80, swing)}
    items.append(item("FinishCoinRateCom", "component", (440, 250), [
        image("dial", (0, 10), "dial"),
        *[text("lblRate%d" % i, (x, y), (60, 40), t, 30, translate=False) for i, (t, x, y) in enumerate(rate_texts)],
        image("arrow", (198, 66), "arrow", pivot=[0.5, 0.878], rotation=80),
    ], transitions=[trans("tTurn", [track("arrow", "rotation", [(0, 80), (swing, -80), (2 * swing, 80)])],
                          {k: round(v, 4) for k, v in labels.items()}),
                    pulse("tScaleMax", "", 1.12, 0.4)], pivot=[0.5, 0.5]))
    items.append(item("FinishCoinInfoCom", "component", (400, 90), [
        image("imgCoin", (40, 0), "coin"),
        text("lblCoin", (140, 0), (240, 96), "+100", 56, align="left", translate=False),
    ], pivot=[0.5, 0.5]))
    items.append(button_item("FinishVideoAdBtn", (300, 110), "#fff2994a", icon="icon_video", extra=[
        text("lblCoin", (80, 0), (210, 104), "+500", 40, translate=False)]))
    items.append(button_item("ShapeSkinGetBtn", (300, 110), "#ff27ae60", "Get it!", icon="icon_video"))
    items[-1]["transitions"] = [trans("tScaleShow", [track("", "scale", [(0, [0, 0], "backOut"), (0.4, [1, 1])])])]
    items[-1]["pivot"] = [0.5, 0.5]
    items.append(item("FinishGetCom", "component", (620, 250), [
        child("btnVideoCoin", "FinishVideoAdBtn", (160, 0), "button", gears=[show_on("ctrlGetState", ["coin"])]),
        child("btnGetCoin", "SmallGreenBtn", (200, 140), "button",
              gears=[show_on("ctrlGetState", ["coin"])]),
        child("btnGetSkin", "ShapeSkinGetBtn", (160, 0), "button", gears=[show_on("ctrlGetState", ["skin"])]),
        child("btnLoseSkin", "SmallGreenBtn", (200, 140), "button", button={"title": "Lose it"},
              gears=[show_on("ctrlGetState", ["skin"])]),
    ], [("ctrlGetState", ["filling", "coin", "skin"])], [pulse("tScaleMax", "", 1.08, 0.4)], pivot=[0.5, 0.5]))
    items.append(item("FinishFrame", "component", (W, H), [
        graph("imgDim", (0, 0), (W, H), "#b31d2033", relations=rel("width", "height")),
        graph("ribbon", (40, 96), (560, 120), "#ff27ae60", 60, 6, "#ffffffff",
              gears=[{"kind": "look", "controller": "ctrlResult", "values": {"lose": {"alpha": 0}}}]),
        graph("ribbonLose", (40, 96), (560, 120), "#ff5b6b8c", 60, 6, "#ffffffff", gears=[show_on("ctrlResult", ["lose"])]),
        text("lblTitle", (40, 96), (560, 120), "Level complete!", 54,
             gears=[{"kind": "text", "controller": "ctrlResult", "values": {"lose": "Level failed"}}]),
        child("skinProcessCom", "ShapeSkinProcessFrame", (224, 260), gears=[show_on("ctrlCoinState", ["full", "filling"])]),
        text("lblSkinProcess", (170, 470), (300, 50), "50%", 40, translate=False, visible=False),
        child("coinRateCom", "FinishCoinRateCom", (100, 520), gears=[show_on("ctrlResult", ["win"])]),
        child("coinInfo", "FinishCoinInfoCom", (140, 780), gears=[show_on("ctrlResult", ["win"])]),
        child("finishGetCom", "FinishGetCom", (10, 880), gears=[show_on("ctrlResult", ["win"])], relations=rel("bottom")),
        text("lblLose", (40, 560), (560, 80), "So close! Try again", 44, gears=[show_on("ctrlResult", ["lose"])]),
        child("btnAgain", "OrangeBtn", (170, 880), "button", button={"title": "Try again"},
              gears=[show_on("ctrlResult", ["lose"])], relations=rel("bottom")),
        child("btnWatch", "SmallGreenBtn", (200, 1010), "button", button={"title": "Watch again"},
              gears=[show_on("ctrlResult", ["lose"])], relations=rel("bottom")),
    ], [("ctrlResult", ["win", "lose"]), ("ctrlCoinState", ["full", "filling", "none"]),
        ("ctrlReward", ["result", "offer", "taken"])],
        [trans("tFadeIn", [track("imgDim", "alpha", [(0, 0), (0.3, 1)]),
                           track("lblTitle", "scale", [(0, [0, 0], "backOut"), (0.4, [1, 1])])]),
         pulse("tCoinScale1", "coinInfo", 1.25, 0.5), pulse("tCoinScale2", "coinInfo", 1.1, 0.4)]))
    # No skin shows until a win says which one fills.
    items[-1]["controllers"][1]["selected"] = 2

    # Side windows.
    items.append(item("MusicBtn", "button", (460, 110), [
        graph("bg", (0, 0), (460, 104), "#ff2f80ed", 52, 4, "#ffffffff", gears=[show_on("ctrlState", ["on"])]),
        graph("bgOff", (0, 0), (460, 104), "#ff9aa0b0", 52, 4, "#ffffffff", gears=[show_on("ctrlState", ["off"])]),
        image("icon", (24, 20), "icon_music"),
        text("title", (96, 0), (220, 104), "Sound", 38, align="left"),
        # The code writes "ON" or "OFF" in the player's language.
        text("lblState", (300, 0), (140, 104), "ON", 34),
    ], [("ctrlState", ["off", "on"])]))
    items[-1]["controllers"][0]["selected"] = 1
    items.append(button_item("LanguageBtn", (460, 110), "#ff9b51e0", extra=[
        text("lblLanguage", (20, 0), (420, 104), "English", 38, translate=False)]))
    items.append(item("SettingFrame", "component", (W, H), [
        graph("imgBg", (0, 0), (W, H), "#991d2033", relations=rel("width", "height")),
        child("frame", "WindowBase", (40, 170), "label", label={"title": "Settings"}),
        child("btnMusic", "MusicBtn", (90, 340), "button"),
        child("btnLanguage", "LanguageBtn", (90, 490), "button"),
        child("btnRate", "WideGreenBtn", (90, 640), "button"),
        text("lblVersion", (40, 820), (560, 40), "Korvel 0.1", 24, colour="#ff9aa0b0", outline=False, translate=False),
    ], [("ctrlPfSize", ["normal", "small"]), ("ctrlPfPos", ["normal", "high"])]))
    items.append(item("LanguageRender", "button", (460, 96), [
        graph("bg", (0, 0), (460, 90), "#ff27ae60", 45, 4, "#ffffffff", gears=[show_on("ctrlState", ["current"])]),
        graph("bgOther", (0, 0), (460, 90), "#ffffffff", 45, 4, "#ff2b2d42", gears=[show_on("ctrlState", ["other"])]),
        text("lblLanguage", (0, 0), (460, 90), "English", 34, outline=False, colour="#ff2b2d42", translate=False,
             gears=[{"kind": "look", "controller": "ctrlState", "values": {"current": {"alpha": 1}}}]),
    ], [("ctrlState", ["current", "other"])]))
    items.append(item("LanguageFrame", "component", (W, H), [
        graph("imgBg", (0, 0), (W, H), "#991d2033", relations=rel("width", "height")),
        child("frame", "WindowBase", (40, 170), "label", label={"title": "Language"}),
        {"type": "list", "name": "lstLanguage", "xy": [90, 310], "size": [460, 590], "layout": "column",
         "lineGap": 12, "defaultItem": "LanguageRender", "selectionMode": "single"},
    ]))
    # The star itself takes the finger, so a drag across the row rolls over each star.
    items.append(item("RateStar", "component", (96, 96), [
        image("imgOff", (0, 0), "star_off", touchable=False, gears=[show_on("ctrlSelected", ["dark"])]),
        image("imgOn", (0, 0), "star_on", touchable=False, gears=[show_on("ctrlSelected", ["lit"])]),
    ], [("ctrlSelected", ["dark", "lit"])], opaque=True))
    items.append(item("RateFrame", "component", (W, H), [
        graph("imgBg", (0, 0), (W, H), "#991d2033", relations=rel("width", "height")),
        child("frame", "WindowBase", (40, 170), "label", label={"title": "Rate us"}),
        text("lblAsk", (80, 320), (480, 120), "Enjoying Korvel?", 40, colour="#ff2b2d42", outline=False),
        {"type": "list", "name": "lstStar", "xy": [70, 470], "size": [500, 100], "layout": "row", "columnGap": 5,
         "defaultItem": "RateStar", "selectionMode": "none"},
        child("btnRate", "GreenBtn", (170, 640), "button", button={"title": "Rate"}),
        image("imgFinger", (420, 520), "finger", touchable=False),
    ], transitions=[trans("tFadeIn", [track("btnRate", "alpha", [(0, 0), (0.3, 1)]),
                                      track("btnRate", "scale", [(0, [0.6, 0.6], "backOut"), (0.3, [1, 1])])]),
                    trans("tGuide", [track("imgFinger", "xy", [(0, [120, 520], "quadInOut"), (0.8, [420, 520], "quadInOut"),
                                                               (1.6, [120, 520])])])]))
    items.append(item("ContactUsFrame", "component", (W, H), [
        graph("imgBg", (0, 0), (W, H), "#991d2033", relations=rel("width", "height")),
        child("frame", "WindowBase", (40, 170), "label", label={"title": "Contact us"}),
        text("lblAsk", (80, 320), (480, 160), "Questions or ideas? Write to us!", 36, colour="#ff2b2d42", outline=False,
             singleLine=False),
        child("btnContactUs", "GreenBtn", (170, 560), "button", button={"title": "Send mail"}),
    ], [("ctrlTheme", ["default"])]))
    coins = []
    tracks = []
    for i in range(8):
        sx, sy = 290 + (i % 4 - 1.5) * 40, 560 + (i // 4) * 40
        coins.append(image("coin%d" % i, (sx, sy), "coin", scale=[0.6, 0.6], alpha=0))
        t0 = i * 0.06
        tracks.append(track("coin%d" % i, "alpha", [(0, 0), (t0, 1), (t0 + 0.7, 1), (t0 + 0.72, 0)]))
        tracks.append(track("coin%d" % i, "xy", [(0, [sx, sy]), (t0, [sx, sy], "quadIn"), (t0 + 0.7, [40, 130])]))
    items.append(item("CoinMoveFrame", "component", (W, H), coins,
                      transitions=[trans("tGetCoin", tracks, {"firstReach": 0.7})]))
    items.append(item("GameLobbyFrame", "component", (W, 100), [graph("y", (0, 0), (W, 100), "#00000000")]))
    items.append(item("FakeBannerBg", "component", (W, 100), [
        {"type": "loader", "name": "imgBg", "xy": [0, 0], "size": [W, 100], "url": ""}], [("ctrlTheme", ["default"])]))
    items.append(item("FakeBannerFrame", "component", (W, 100), [
        child("frmBg", "FakeBannerBg", (0, 0)), child("adInit", "GameLobbyFrame", (0, 0))], [("ctrlTheme", ["default"])]))
    items += house_ad_items()
    items.append(item("LoadingWindow", "component", (W, H), [
        graph("bg", (0, 0), (W, H), "#ff2f80ed", relations=rel("width", "height")),
        text("lblLoading", (0, 520), (W, 90), "Loading...", 44),
    ], transitions=[trans("In", [track("", "alpha", [(0, 0), (0.25, 1)])]),
                    trans("Out", [track("", "alpha", [(0, 1), (0.25, 0)])])]))
    return items


def house_ad_items():
    """The house ads: a card over a dimmed game with a countdown, then a close button, and
    the banner strip. The card and the strip take the ad's own colour in code."""
    counting, closable = show_on("ctrlClose", ["counting"]), show_on("ctrlClose", ["closable"])
    frame = item("HouseAdFrame", "component", (W, H), [
        graph("imgDim", (0, 0), (W, H), "#e6101422", relations=rel("width", "height")),
        graph("imgCard", (40, 170), (560, 760), "#ff2e7d32", 44, 6, "#ffffffff", relations=rel("center", "middle")),
        graph("imgShine", (46, 176), (548, 300), "#1fffffff", 40, relations=rel("center", "middle")),
        graph("imgBadge", (70, 200), (84, 44), "#aa000000", 22, relations=rel("center", "middle")),
        text("lblSponsor", (70, 200), (84, 44), "Ad", 26, outline=False, relations=rel("center", "middle")),
        graph("imgHalo", (200, 250), (240, 240), "#33ffffff", shape="ellipse", relations=rel("center", "middle")),
        {"type": "loader", "name": "ldrPic", "xy": [224, 274], "size": [192, 192], "url": "ui://Lobby/pic_car",
         "relations": rel("center", "middle")},
        text("lblTitle", (60, 500), (520, 80), "KORVEL", 58, translate=False, relations=rel("center", "middle")),
        text("lblText", (90, 584), (460, 150), "Pick the shape before the ground changes", 32,
             singleLine=False, translate=False, relations=rel("center", "middle")),
        graph("frmClick", (40, 170), (560, 760), "#00000000", shape="none", relations=rel("center", "middle")),
        child("btnPlay", "OrangeBtn", (170, 770), "button", button={"title": "Play now"},
              relations=rel("center", "middle")),
        image("imgBarBg", (110, 960), "bar_bg", relations=rel("bottom")),
        image("imgBar", (110, 960), "bar_fill", fillMethod="horizontal", fillAmount=1, relations=rel("bottom")),
        text("lblInfo", (40, 1000), (560, 60), "Watch to the end for your reward", 30,
             gears=[show_on("ctrlType", ["video"]),
                    {"kind": "text", "controller": "ctrlClose", "values": {"closable": "Reward earned!"}}],
             relations=rel("bottom")),
        graph("imgTimer", (500, 194), (80, 80), "#cc1d2033", line=4, shape="ellipse", gears=[counting],
              relations=rel("center", "middle")),
        text("lblCountdown", (500, 194), (80, 80), "5", 38, translate=False, gears=[counting], relations=rel("center", "middle")),
        child("btnClose", "CloseBtn", (496, 190), "button", gears=[closable], relations=rel("center", "middle")),
    ], [("ctrlType", ["interstitial", "video"]), ("ctrlClose", ["counting", "closable"])],
        [trans("tShow", [track("imgDim", "alpha", [(0, 0), (0.25, 1)]),
                         track("imgCard", "scale", [(0, [0.85, 0.85], "backOut"), (0.3, [1, 1])]),
                         track("ldrPic", "scale", [(0, [0.6, 0.6], "backOut"), (0.4, [1, 1])])])])
    banner = item("HouseAdBanner", "component", (W, 110), [
        graph("imgBg", (0, 0), (W, 110), "#ff2e7d32", relations=rel("width")),
        graph("imgEdge", (0, 0), (W, 4), "#ffffffff", relations=rel("width")),
        {"type": "loader", "name": "ldrIcon", "xy": [14, 11], "size": [88, 88], "url": "ui://Lobby/shape_car"},
        text("lblTitle", (118, 10), (420, 52), "KORVEL", 34, align="left", translate=False),
        text("lblText", (118, 58), (420, 42), "Pick the shape before the ground changes", 22, align="left",
             outline=False, translate=False),
        graph("imgBadge", (556, 33), (64, 44), "#aa000000", 22, relations=rel("right")),
        text("lblSponsor", (556, 33), (64, 44), "Ad", 24, outline=False, relations=rel("right")),
        graph("frmClick", (0, 0), (W, 110), "#00000000", shape="none", relations=rel("width")),
    ])
    return [frame, banner]


def preload_items():
    return [
        item("PreloadFrame", "component", (W, H), [
            graph("bg", (0, 0), (W, H), "#ff2f80ed", relations=rel("width", "height")),
            {"type": "loader", "name": "imgBG", "xy": [0, 0], "size": [W, H], "url": "",
             "relations": rel("width", "height")},
            image("imgLogo", (256, 380), "logo_coin"),
            text("lblTitle", (0, 520), (W, 110), "KORVEL", 84, translate=False),
            text("lblLoading", (0, 900), (W, 60), "Loading...", 36, relations=rel("bottom")),
            # The start-up's progress: the window widens the fill over the track.
            graph("imgProgressBg", (120, 980), (400, 20), "#66ffffff", radius=10, relations=rel("bottom")),
            graph("imgProgress", (120, 980), (400, 20), "#ffffd34d", radius=10, relations=rel("bottom")),
        ]),
        item("ModalWaitingFrame", "component", (W, H), [
            graph("imgTop", (0, 0), (W, H / 2), "#ff1d2033", relations=rel("width")),
            graph("imgBottom", (0, H / 2), (W, H / 2), "#ff1d2033", relations=rel("width", "bottom")),
            image("imgSpin", (280, 528), "logo_star"),
        ], transitions=[trans("tShow", [track("imgSpin", "rotation", [(0, 0), (1.0, 360)])])]),
        item("FullBannerRootFrame", "component", (W, H), [
            {"type": "component", "name": "comBannerHolder", "src": "BannerHolder", "xy": [0, H - 100],
             "relations": rel("bottom")}]),
        item("BannerHolder", "component", (W, 100), [], opaque=False),
    ]


def assign_ids(package, items):
    ids = {c[0][2:]: c[3] for c in contract.ITEMS if c[1] == package}
    used = set(ids.values())
    n = 0
    for it in items:
        if it["name"] in ids:
            it["id"] = ids[it["name"]]
        else:
            while True:
                n += 1
                cand = "x%03d" % n
                if cand not in used:
                    break
            used.add(cand)
            it["id"] = cand
    for it in items:
        it["children"] = [c for c in it["children"] if c]


def strings_of(package, items):
    out = {}
    for it in items:
        for c in it["children"]:
            key = f"{package}/{it['name']}/{c['name']}"
            if c.get("translate") is False:
                continue
            if c.get("type") in ("text", "richtext", "input") and c.get("text"):
                out[key] = c["text"]
            # A text gear's text on a page: "<child>@<page>".
            for gear in c.get("gears", []) if GEAR_TEXT_KEYS else []:
                if gear["kind"] == "text":
                    for page, value in gear["values"].items():
                        out[f"{key}@{page}"] = value
            for section in ("button", "label"):
                if c.get(section, {}).get("title"):
                    out[key] = c[section]["title"]
    return out


def package_files(package, items, sprites):
    assign_ids(package, items)
    atlas = f"UI/{package}_atlas0"
    height, rows, rects = raster.pack(sprites)
    doc = {"name": package, "id": contract.PACKAGE_IDS[package], "atlases": {"main": atlas},
           "sprites": {n: {"atlas": "main", "rect": list(r)} for n, r in sorted(rects.items())}, "items": items}
    path = os.path.join(ASSETS, f"UI/{package}.json")
    return {os.path.join(ASSETS, atlas + ".png"): raster.png_bytes(1024, height, rows),
            path: generated_files.with_banner(GENERATOR, path, json.dumps(doc, indent=1, ensure_ascii=False) + "\n")}


def strings_file(strings):
    path = os.path.join(ASSETS, "Langue/en_US_ui.xml")
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<resources>"]
    lines += [f"  <string name={quoteattr(k)}>{escape(v)}</string>" for k, v in sorted(strings.items())]
    return {path: generated_files.with_banner(GENERATOR, path, "\n".join(lines + ["</resources>", ""]))}


def main():
    check = generated_files.check_requested(__doc__)
    lobby, preload = lobby_items(), preload_items()
    files = {**package_files("Lobby", lobby, art.lobby_sprites()),
             **package_files("Preload", preload, art.preload_sprites()),
             **strings_file({**strings_of("Lobby", lobby), **strings_of("Preload", preload)})}
    return generated_files.sync(GENERATOR, files, check, [os.path.join(ASSETS, "UI")])


if __name__ == "__main__":
    sys.exit(main())
