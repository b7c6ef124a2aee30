"""The names the game's code binds to in the two UI packages: per item its class, kind,
URL, controllers, children (name, kind) and transitions. Both the component classes and
the packages are generated from this one list, so they cannot drift apart."""

LOBBY_ID = "tfa86gaa"
PRELOAD_ID = "t2hlk33n"

# kind of a child: button, text, input, image, graph, loader, list, component, or a class name
ITEMS = [
    # class, package, item kind, item id, controllers, children, transitions
    ("UIChangeShapeBtn", "Lobby", "button", "pesr2b", ["ctrlState", "ctrlShape", "ctrlSkin", "ctrlKey"],
     [("guideFinger", "UIGuideFingerCom"), ("lblKey", "text")], []),
    ("UICoinMoveFrame", "Lobby", "component", "pw2b36", [], [], ["tGetCoin"]),
    ("UIContactUsFrame", "Lobby", "component", "kfjb1n", ["ctrlTheme"],
     [("frame", "UIWindowBase"), ("btnContactUs", "component")], []),
    ("UIFakeBannerBg", "Lobby", "component", "kfjb1g", ["ctrlTheme"], [("imgBg", "loader")], []),
    ("UIFakeBannerFrame", "Lobby", "component", "kfjb1h", ["ctrlTheme"],
     [("frmBg", "UIFakeBannerBg"), ("adInit", "UIGameLobbyFrame")], []),
    ("UIFinishCoinInfoCom", "Lobby", "component", "vvaha46", [], [("lblCoin", "text")], []),
    ("UIFinishCoinRateCom", "Lobby", "component", "r688a81", [], [("arrow", "image")], ["tTurn", "tScaleMax"]),
    ("UIFinishFrame", "Lobby", "component", "kfjb16", ["ctrlResult", "ctrlCoinState", "ctrlReward"],
     [("btnAgain", "button"), ("btnWatch", "button"), ("lblLose", "text"), ("skinProcessCom", "UIShapeSkinProcessFrame"),
      ("coinRateCom", "UIFinishCoinRateCom"), ("finishGetCom", "UIFinishGetCom"), ("coinInfo", "UIFinishCoinInfoCom"),
      ("lblSkinProcess", "text")], ["tFadeIn", "tCoinScale1", "tCoinScale2"]),
    ("UIFinishGetCom", "Lobby", "component", "lsv1a41", ["ctrlGetState"],
     [("btnGetSkin", "UIShapeSkinGetBtn"), ("btnLoseSkin", "button"), ("btnVideoCoin", "UIFinishVideoAdBtn"),
      ("btnGetCoin", "button")], ["tScaleMax"]),
    ("UIFinishVideoAdBtn", "Lobby", "button", "pyd82m", [], [("lblCoin", "text")], []),
    ("UIGameLobbyFrame", "Lobby", "component", "kfjb1i", [], [("y", "graph")], []),
    ("UIGameMain", "Lobby", "component", "kfjb19", ["ctrlState"],
     [("imgBangs", "graph"), ("frmClick", "component"), ("btnBack", "button"), ("btnSetting", "button"),
      ("lblLevel", "text"), ("lblStartGame", "text"), ("processFrame", "UIGameProcessFrame"),
      ("upgradeSpeedFrm", "UIUpgradeSpeedFrame"), ("leveEditCom", "UILevelEditCom"), ("lstChangeBtn", "list"),
      ("showCoinCom", "UIShowCoinCom")], ["t0"]),
    ("UIGameProcessFrame", "Lobby", "component", "kfjb1a", ["ctrlState"],
     [("imgBar", "image"), ("imgOther1", "image"), ("imgOther2", "image"), ("imgOther3", "image"),
      ("imgSelf", "image")], []),
    ("UIGameTipFrame", "Lobby", "component", "tcy832", [], [("lblTip", "text")], ["tShow"]),
    ("UIGuideFingerCom", "Lobby", "component", "p2p5a7o", [], [], ["tClick"]),
    ("UILanguageBtn", "Lobby", "button", "kfjb1s", [], [("lblLanguage", "text")], []),
    ("UILanguageFrame", "Lobby", "component", "kfjb1k", [],
     [("imgBg", "graph"), ("frame", "UIWindowBase"), ("lstLanguage", "list")], []),
    ("UILanguageRender", "Lobby", "button", "kfjb1l", ["ctrlState"], [("lblLanguage", "text")], []),
    ("UILevelEditCom", "Lobby", "component", "v4c52a", [],
     [("lblLevel", "input"), ("btnChange", "button"), ("lblCoin", "input"), ("lblSkin", "input"),
      ("lblPosZ", "text")], []),
    ("UILoadingWindow", "Lobby", "component", "kfjb1c", [], [], ["In", "Out"]),
    ("UIMusicBtn", "Lobby", "button", "kfjb1t", ["ctrlState"], [("lblState", "text")], []),
    ("UIRateFrame", "Lobby", "component", "kfjb1p", [],
     [("imgBg", "graph"), ("frame", "UIWindowBase"), ("btnRate", "component"), ("lstStar", "list"),
      ("imgFinger", "image")], ["tFadeIn", "tGuide"]),
    ("UIRateStar", "Lobby", "component", "kfjb1q", ["ctrlSelected"], [], []),
    ("UISettingFrame", "Lobby", "component", "kfjb1w", ["ctrlPfSize", "ctrlPfPos"],
     [("imgBg", "graph"), ("frame", "UIWindowBase"), ("btnRate", "button"), ("btnLanguage", "UILanguageBtn"),
      ("btnMusic", "UIMusicBtn")], []),
    ("UIShapeSkinGetBtn", "Lobby", "button", "lsv1a43", [], [], ["tScaleShow"]),
    ("UIShapeSkinProcessFrame", "Lobby", "component", "9l41a40", ["ctrlShape", "ctrlGetShow"],
     [(n, "image") for n in ["boat", "car_skin1", "plane", "player_skin1", "bike", "wing", "zuandiji", "snowmobile",
                             "sandcar", "canoe", "motocycle", "train", "car_skin2", "player_skin2", "weeder"]], []),
    ("UIShapeSpeedUpgradeCom", "Lobby", "button", "zzwd2w", ["ctrlShape", "ctrlUpgrade", "ctrlSkin"],
     [("lblLevel", "text"), ("lblDesc", "text"), ("frmClick", "graph"), ("btnCoin", "UIUpgradeSpeedCoinBtn"),
      ("btnVideo", "UIUpgradeSpeedVideoBtn")], ["tHide", "tShow"]),
    ("UIShowCoinCom", "Lobby", "component", "zzwd2p", [], [("lblCoin", "text")], []),
    ("UIUpgradeSpeedCoinBtn", "Lobby", "button", "zzwd2y", ["ctrlCoin"], [("lblCoin1", "text"), ("lblCoin2", "text")], []),
    ("UIUpgradeSpeedFrame", "Lobby", "component", "zzwd2t", [], [("lstPlayerUpgrade", "list")], []),
    ("UIUpgradeSpeedVideoBtn", "Lobby", "button", "hnks31", [], [("lblCoin", "text")], []),
    ("UIWindowBase", "Lobby", "label", "kfjb1j", [], [("btnClose", "component")], []),
    # The house ads of the game's own ad network: full screen over the game, and the banner strip.
    ("UIHouseAdFrame", "Lobby", "component", "hsad1f", ["ctrlType", "ctrlClose"],
     [("imgCard", "graph"), ("ldrPic", "loader"), ("lblTitle", "text"), ("lblText", "text"),
      ("lblCountdown", "text"), ("imgBar", "image"), ("btnPlay", "button"), ("btnClose", "button"),
      ("frmClick", "graph")], ["tShow"]),
    ("UIHouseAdBanner", "Lobby", "component", "hsad1b", [],
     [("imgBg", "graph"), ("ldrIcon", "loader"), ("lblTitle", "text"), ("lblText", "text"), ("frmClick", "graph")], []),
    ("UIFullBannerRootFrame", "Preload", "component", "kfjb2", [], [("comBannerHolder", "component")], []),
    ("UIModalWaitingFrame", "Preload", "component", "kfjb3", [], [("imgTop", "graph"), ("imgBottom", "graph")], ["tShow"]),
    ("UIPreloadFrame", "Preload", "component", "kfjb4", [],
     [("imgBG", "loader"), ("imgProgressBg", "graph"), ("imgProgress", "graph")], []),
]

PACKAGE_IDS = {"Lobby": LOBBY_ID, "Preload": PRELOAD_ID}

# Classes that do more than bind: the generator writes their bound parts as <class>Base, and
# the class itself, hand-written in game/ui/windows, derives from it and adds what it does.
BEHAVIOUR = {"UIChangeShapeBtn", "UIShapeSpeedUpgradeCom", "UIModalWaitingFrame", "UIGameLobbyFrame"}


def url(package, item_id):
    return "ui://" + PACKAGE_IDS[package] + item_id


def item_name(cls):
    return cls[2:]
