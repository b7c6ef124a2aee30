#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora from the shipped package: one folder per target
under OUT, each file a real input the game reads. Large files are also cut down, so that
mutations start from inputs that run fast. Writes only the files that changed.

    make_seeds.py ASSETS OUT
"""
import hashlib
import json
import pathlib
import sys

# Tables in the order the table target numbers them (its first byte).
TABLES = ["coinRewardData", "speedUpgradeData", "skinData", "levelData", "randRoadData",
          "aiChangeData", "aiSpeedData", "roadResData", "blockResData"]
# Template seeds stay under this size; larger templates are cut down to it.
TEMPLATE_BYTES = 32 * 1024
COMMON_COMPONENTS = {"MeshFilter", "MeshRenderer", "PlayerMaterialItem"}

MARKUP = [
    "[b]Win[/b] [color=#ff0000]{0}[/color][br]",
    "[size=40][i]Level[/i] [u]7[/u][/size]",
    "[url=https://example.org]rate us[/url] [color=#80ffffff]x5[/color]",
    "[b][i]nested[/b] after[/i] [/u]",
]
SAVED_VALUES = [
    "ilevel=12\nicoin=350\niguide_wing_info=1\n",
    's' + 'speed_upgrade={"Car":2,"Boat":1,"Plane":3}\n'
    's' + 'shape_skin_get_process={"201":0.5,"102":1.0}\n'
    's' + 'shape_skin_get_info={"curGetPriority":3,"getCnt":2}\n',
    "ilevel=48\nicoin=99999\nsshape_skin_get_info={\"curGetPriority\":1,\"getCnt\":0}\n",
    "flevel=3.5\nscoin=12\nispeed_upgrade=2\n",
]


class Corpus:
    def __init__(self, root, name):
        self.dir = root / name
        self.dir.mkdir(parents=True, exist_ok=True)
        self.names = set()

    def add(self, data):
        if isinstance(data, str):
            data = data.encode("utf-8")
        name = hashlib.sha1(data).hexdigest()
        self.names.add(name)
        path = self.dir / name
        if not path.exists():
            path.write_bytes(data)

    def finish(self):
        for stale in self.dir.iterdir():
            if stale.name not in self.names:
                stale.unlink()


def dump(value):
    return json.dumps(value, indent=1, ensure_ascii=False)


def table_seeds(assets, out):
    tables = Corpus(out, "tables")
    roads = Corpus(out, "road_info")
    for index, name in enumerate(TABLES):
        text = (assets / "bundle" / (name + ".json")).read_text(encoding="utf-8")
        prefix = bytes([index])
        tables.add(prefix + text.encode("utf-8"))
        rows = json.loads(text)
        few = rows[:3] if isinstance(rows, list) else dict(list(rows.items())[:3])
        tables.add(prefix + dump(few).encode("utf-8"))
        for row in rows if isinstance(rows, list) else rows.values():
            for key in ("roadInfo", "playerInfo", "randWeight"):
                if isinstance(row.get(key), str):
                    roads.add(row[key])
    roads.add("7-3#1,12+2,1##0,+-4,3#")
    tables.finish()
    roads.finish()


def has_rare(node):
    types = {c.get("type") for c in node.get("components", []) if isinstance(c, dict)}
    return bool(types - COMMON_COMPONENTS) or any(has_rare(c) for c in node.get("children", []))


def cut_down(node):
    """The node with its first two children and every child holding a rarer component."""
    children = node.get("children", [])
    kept = [c for i, c in enumerate(children) if i < 2 or has_rare(c)]
    return dict(node, children=[cut_down(c) for c in kept]) if children else node


def template_seeds(assets, out):
    corpus = Corpus(out, "templates")
    files = sorted(p for folder in ("Prefabs", "FX", "Scenes") for p in (assets / folder).rglob("*.json"))
    for path in files:
        text = path.read_text(encoding="utf-8")
        if len(text) <= TEMPLATE_BYTES:
            corpus.add(text)
            continue
        doc = json.loads(text)
        if "objects" in doc:
            doc = dict(doc, objects=[cut_down(o) for o in doc["objects"]])
        else:
            doc = cut_down(doc)
        small = dump(doc)
        if len(small) <= TEMPLATE_BYTES:
            corpus.add(small)
    corpus.finish()


def referenced(item):
    """Names of the items that `item` builds inside itself."""
    found = set()

    def walk(value):
        if isinstance(value, dict):
            for key in ("src", "defaultItem"):
                if isinstance(value.get(key), str):
                    found.add(value[key])
            for v in value.values():
                walk(v)
        elif isinstance(value, list):
            for v in value:
                walk(v)

    walk(item)
    return found


def ui_seeds(assets, out):
    packages = Corpus(out, "ui_package")
    strings = Corpus(out, "strings_xml")
    markup = Corpus(out, "markup")
    for path in sorted((assets / "UI").glob("*.json")):
        text = path.read_text(encoding="utf-8")
        packages.add(text)
        doc = json.loads(text)
        by_name = {i.get("name"): i for i in doc.get("items", [])}
        for item in doc.get("items", []):
            names = {item.get("name")} | referenced(item)
            items = [by_name[n] for n in by_name if n in names]
            packages.add(dump(dict(doc, items=items)))
    xml = (assets / "Langue" / "en_US_ui.xml").read_text(encoding="utf-8")
    strings.add(xml)
    lines = xml.splitlines()
    head = [l for l in lines if not l.strip().startswith("<string")]
    body = [l for l in lines if l.strip().startswith("<string")]
    for start in range(0, len(body), 8):
        strings.add("\n".join(head[:-1] + body[start:start + 8] + head[-1:]) + "\n")
    for line in body:
        text = line.split(">", 1)[1].rsplit("<", 1)[0]
        markup.add(text)
    for text in MARKUP:
        markup.add(text)
    for corpus in (packages, strings, markup):
        corpus.finish()


def ad_config_seeds(assets, out):
    corpus = Corpus(out, "ad_config")
    text = (assets / "cfg" / "AdCfg.json").read_text(encoding="utf-8")
    corpus.add(text)
    doc = json.loads(text)
    for key, value in doc.items():
        if isinstance(value, list) and len(value) > 2:
            corpus.add(dump(dict(doc, **{key: value[:2]})))
    corpus.finish()


# The settings target's files, in the order of its first byte, as docs/services.md and
# docs/ad-mediation.md show them.
SETTINGS = [
    {"answer_delay_sec": 0.3, "backend_dependencies": "Available", "alternative_analytics": False,
     "install_referrer": "utm_source=google-play&utm_medium=organic", "fb_deep_link": "",
     "tenjin_deep_link": {"deferred_deeplink_url": "korvel://level/3"}, "device_model": "n/a"},
    {"values": {"Ignore_Event": "RATE", "AdsLTVThreshold": [0.05, 0.1], "ShowNativeAd": "true",
                "Itl_Cnt_To_New_Gift_Open": 2},
     "answer": "success", "throttle": {"fetches": 5, "window_sec": 3600}},
    {"latencySec": 1.0, "fillRate": 0.9, "failAll": False, "noFillMessage": "No fill",
     "errorMessage": "Network error", "interstitialCountdownSec": 5, "videoCountdownSec": 15,
     "bannerPaidUsd": 0.0003, "interstitialPaidUsd": 0.004, "videoPaidUsd": 0.012},
]


def settings_seeds(assets, out):
    corpus = Corpus(out, "settings")
    for index, doc in enumerate(SETTINGS):
        corpus.add(bytes([index]) + dump(doc).encode("utf-8"))
    diff = (assets / "cfg" / "DiffData.json").read_bytes()
    corpus.add(bytes([len(SETTINGS)]) + diff)
    corpus.finish()


def saved_value_seeds(out):
    corpus = Corpus(out, "saved_values")
    for text in SAVED_VALUES:
        corpus.add(text)
    corpus.finish()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    table_seeds(assets, out)
    template_seeds(assets, out)
    ui_seeds(assets, out)
    saved_value_seeds(out)
    ad_config_seeds(assets, out)
    settings_seeds(assets, out)


if __name__ == "__main__":
    main()
