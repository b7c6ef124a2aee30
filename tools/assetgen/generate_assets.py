#!/usr/bin/env python3
"""Generates Korvel's scene content: road segments, blocks, vehicles, effects, materials,
animator controllers, physics surfaces, the first scene "Preload" and the race scene "Demo", plus
docs/terrain.md.

    python3 tools/assetgen/generate_assets.py          write everything under assets/
    python3 tools/assetgen/generate_assets.py --check  exit 1 if the files on disk differ

Output is deterministic (seeded scenery, sorted keys). Before writing, the generator checks
its own output: every reference resolves inside its tree to an object with the component
the field needs, and every resource path it names is one of the files it writes.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(1, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

import generated_files  # noqa: E402
import palette  # noqa: E402
import roads  # noqa: E402
import terrain_table  # noqa: E402
from terrain_doc import NOTES, terrain_doc  # noqa: E402
import vehicles  # noqa: E402
from scene import Node, Ref, Res, find_path, lobby_roots, preload_roots, to_json  # noqa: E402

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(REPO, "assets")
GENERATOR = "tools/assetgen/generate_assets.py"
# Folders under assets/ that hold nothing but this generator's files.
OWNED = ["Animations", "FX", "Material", "Physics", "Prefabs", "Scenes", "Skybox"]
KIND_EXT = {"template": ".json", "material": ".json", "physics": ".json", "controller": ".json", "scene": ".json"}


class Output:
    def __init__(self):
        self.files = {}  # resource path -> (kind, json object or text)
        self.problems = []
        self.resources = []
        self.trees = {}

    def add_json(self, path, kind, doc):
        if path in self.files:
            self.problems.append(f"{path} written twice")
        self.files[path] = (kind, doc)

    def add_tree(self, path, node, kind="template"):
        res = []
        doc = to_json(node, self.problems, res, path)
        self.resources.extend(res)
        self.trees[path] = [node]
        self.add_json(path, kind, doc)

    def add_scene(self, path, roots):
        res = []
        doc = {"objects": [to_json(r, self.problems, res, path) for r in roots]}
        self.resources.extend(res)
        self.trees[path] = roots
        self.add_json(path, "scene", doc)


# --------------------------------------------------------------------------- effects
def particle(name, **fields):
    n = Node(name)
    n.comp("ParticleSystem", **fields)
    return n


def effects(out):
    # Boat wake: white spray thrown back and up, and a foam trail left on the water.
    wake = Node("WaterFX")
    spray = wake.add(particle("Spray", duration=1.0, loop=True, startLifetime=0.6, startSpeed=3.0, startSize=0.25,
                              startColor=[0.95, 0.98, 1.0, 0.9], rateOverTime=45, shape="cone", shapeAngle=30,
                              shapeRadius=0.4, gravityModifier=0.6, worldSpace=True, maxParticles=200, randomSeed=11))
    spray.pos, spray.rot = [0, 0.1, -1.0], [-25, 180, 0]
    foam = wake.add(particle("Foam", duration=1.0, loop=True, startLifetime=1.4, startSpeed=0.3, startSize=0.5,
                             startColor=[1, 1, 1, 0.6], rateOverTime=25, shape="box", shapeSize=[1.2, 0.05, 0.4],
                             worldSpace=True, maxParticles=200, randomSeed=12))
    foam.pos, foam.rot = [0, 0.02, -1.1], [0, 180, 0]
    out.add_tree("FX/WaterFX", wake)

    def burst_fx(path, name, color, count, speed, size, life, gravity, exist, shape="sphere", seed=1, extra=None):
        root = Node(name)
        root.comp("AutoDes", existTime=exist)
        main = root.add(particle("Burst", duration=0.5, loop=False, startLifetime=life, startSpeed=speed,
                                 startSize=size, startColor=color, rateOverTime=0, bursts=[[0, count, 0]],
                                 shape=shape, shapeRadius=0.4, gravityModifier=gravity, worldSpace=True,
                                 maxParticles=count * 2, randomSeed=seed))
        main.pos = [0, 0.2, 0]
        if extra:
            root.add(extra)
        out.add_tree(path, root)

    burst_fx("FX/WoodBreakFX", "WoodBreakFX", [0.72, 0.50, 0.28], 18, 4.5, 0.22, 0.9, 1.5, 1.5, seed=21,
             extra=particle("Dust", duration=0.5, loop=False, startLifetime=0.8, startSpeed=1.0, startSize=0.6,
                            startColor=[0.85, 0.75, 0.60, 0.5], rateOverTime=0, bursts=[[0, 6, 0]], shape="sphere",
                            shapeRadius=0.3, worldSpace=True, randomSeed=22))
    burst_fx("FX/RockBreakFX", "RockBreakFX", [0.55, 0.52, 0.50], 14, 3.5, 0.3, 1.0, 2.0, 1.5, seed=31,
             extra=particle("Dust", duration=0.5, loop=False, startLifetime=1.2, startSpeed=1.2, startSize=0.9,
                            startColor=[0.75, 0.72, 0.68, 0.55], rateOverTime=0, bursts=[[0, 10, 0]], shape="sphere",
                            shapeRadius=0.4, worldSpace=True, randomSeed=32))
    # Win: confetti fountain in the four racer colours plus gold, over the player.
    win = Node("WinFX")
    win.comp("AutoDes", existTime=3.0)
    for i, (cname, col) in enumerate(palette.RACERS + [("Gold", [1.0, 0.85, 0.3])]):
        p = win.add(particle(f"Confetti{cname}", duration=1.0, loop=False, startLifetime=2.2, startSpeed=9.0,
                             startSize=0.18, startColor=col, rateOverTime=0, bursts=[[0, 30, 0], [0.3, 20, 0]],
                             shape="cone", shapeAngle=35, shapeRadius=0.5, gravityModifier=0.5, worldSpace=True,
                             randomSeed=41 + i))
        p.pos, p.rot = [0, 1.0, 0], [-90, 0, 0]
    sparkle = win.add(particle("Sparkle", duration=1.5, loop=False, startLifetime=0.8, startSpeed=2.0, startSize=0.35,
                               startColor=[1, 1, 0.8], rateOverTime=30, shape="sphere", shapeRadius=1.2,
                               randomSeed=47))
    sparkle.pos = [0, 1.5, 0]
    out.add_tree("FX/WinFX", win)
    # Result ribbons: long-lived streamers that drift down over the finish screen.
    for path, name, cols, seed in (("Prefabs/Common/Settle_caidai", "Settle_caidai",
                                    [[0.98, 0.35, 0.45], [0.35, 0.70, 0.98], [1.0, 0.85, 0.25]], 51),
                                   ("Prefabs/Common/Settle_caidai01", "Settle_caidai01",
                                    [[0.55, 0.90, 0.45], [0.95, 0.55, 0.95], [1.0, 1.0, 1.0]], 61)):
        root = Node(name)
        root.comp("AutoDes", existTime=4.0)
        for i, col in enumerate(cols):
            p = root.add(particle(f"Ribbon{i}", duration=2.0, loop=False, startLifetime=3.0, startSpeed=1.5,
                                  startSize=0.4, startColor=col, rateOverTime=20, bursts=[[0, 25, 0]], shape="box",
                                  shapeSize=[8, 0.5, 1], gravityModifier=0.15, randomSeed=seed + i))
            p.pos, p.rot = [0, 6, 0], [90, 0, 0]
        out.add_tree(path, root)


# --------------------------------------------------------------------------- animations
def key(t, v):
    return {"time": t, "value": v}


def animations(out):
    vehicle = {
        "defaultState": "IdleAni",
        "states": {
            # Shrink and spin away; the event at the end lets the race put the new shape in place.
            "DestroyAni": {"length": 0.3, "loop": False, "tracks": [
                {"path": "", "property": "scale", "keys": [key(0, [1, 1, 1]), key(0.1, [1.15, 1.15, 1.15]),
                                                            key(0.3, [0.05, 0.05, 0.05])]},
                {"path": "", "property": "rotation", "keys": [key(0, [0, 0, 0]), key(0.3, [0, 540, 0])]}],
                "events": [{"time": 0.3, "function": "OnPlayerAniDestroyEvent", "intParameter": 0}]},
            # Leaning into the wall, bobbing hand over hand.
            "StartClimbAni": {"length": 0.5, "loop": True, "tracks": [
                {"path": "Model", "property": "rotation", "keys": [key(0, [-20, 0, 0]), key(0.25, [-26, 0, 4]),
                                                                    key(0.5, [-20, 0, 0])]},
                {"path": "Model", "property": "position", "keys": [key(0, [0, 0, 0]), key(0.25, [0, 0.08, 0]),
                                                                    key(0.5, [0, 0, 0])]}]},
            "StopClimbAni": {"length": 0.25, "loop": False, "tracks": [
                {"path": "Model", "property": "rotation", "keys": [key(0, [-20, 0, 0]), key(0.25, [0, 0, 0])]},
                {"path": "Model", "property": "position", "keys": [key(0, [0, 0.08, 0]), key(0.25, [0, 0, 0])]}]},
            # A slow sway while waiting (the canoe on dry ground, any racer before the start).
            "IdleAni": {"length": 1.6, "loop": True, "tracks": [
                {"path": "Model", "property": "rotation", "keys": [key(0, [0, 0, 0]), key(0.8, [0, 0, 2.5]),
                                                                    key(1.6, [0, 0, 0])]}]},
        },
    }
    out.add_json("Animations/Vehicle", "controller", vehicle)
    escalator = {"defaultState": "Run", "states": {"Run": {"length": 1.0, "loop": True, "tracks": [
        {"path": "", "property": "position", "keys": [key(0, [0, 0, 0]), key(1.0, [0, 0.5, 1.0])]}]}}}
    out.add_json("Animations/Escalator", "controller", escalator)


# --------------------------------------------------------------------------- materials
def materials(out):
    for name, t in palette.THEMES.items():
        suf = t["suffix"]
        out.add_json(f"Material/{name}/Hill_{name}", "material", palette.lit(t["hill"], 0.1))
        out.add_json(f"Material/{name}/paodao{suf}", "material", palette.lit(t["road"], 0.25))
        out.add_json(f"Material/{name}/poly{suf}", "material", palette.lit(t["tree"], 0.15))
    for path, s in palette.SKIES.items():
        out.add_json(path, "material", {"shader": "Skybox/Gradient", "properties": {
            "_TopColor": s["top"], "_HorizonColor": s["horizon"], "_GroundColor": s["ground"], "_SunColor": s["sun"],
            "_SunSize": 0.04, "_Exponent": 1.4, "_Exposure": 1.0}})
    for name, m in palette.COMMON.items():
        out.add_json("Material/Common/" + name, "material", m)
    for skin in range(3):
        for racer in range(4):
            for part in ("Body", "Trim"):
                out.add_json(palette.racer_material_path(racer, skin, part), "material",
                             palette.racer_material(racer, skin, part))
    for path, m in palette.PHYSICS.items():
        out.add_json(path, "physics", m)


# --------------------------------------------------------------------------- scene
def demo_scene(out):
    gc = Node("GameControl")
    for name, x in (("StartNormal", -3), ("StartAi_1", -1), ("StartAi_2", 1), ("StartAi_3", 3)):
        gc.child(name, pos=[x, 0, 0])
    scenery = Node("Scenery")
    hills = []
    import random
    rng = random.Random("Demo")
    ground = scenery.child("Ground", pos=[0, -9, 300])
    ground.comp("MeshFilter", mesh="plane", size=[400, 0, 1000])
    ground.comp("MeshRenderer", materials=[roads.HILL_MAT])
    hills.append(ground)
    for side, label in ((-1, "L"), (1, "R")):
        z = -40.0
        i = 0
        while z < 700:
            w = rng.uniform(30, 55)
            h = rng.uniform(14, 32)
            n = scenery.child(f"Hill{label}{i:02d}", pos=[side * rng.uniform(45, 70), -6, z])
            n.comp("MeshFilter", mesh="sphere", size=[w, h * 2, w * rng.uniform(0.8, 1.3)], segments=14)
            n.comp("MeshRenderer", materials=[roads.HILL_MAT])
            hills.append(n)
            z += rng.uniform(28, 40)
            i += 1
    gc.comp("GameControl", lstHillRender=[Ref(h, "MeshRenderer", absolute=True) for h in hills])
    # Behind and above the lanes, so that the whole field is in view at the start.
    cam = Node("Main Camera", pos=[-1, 7, -12], rot=[22, 0, 0])
    cam.comp("Camera", fieldOfView=64, nearClip=0.3, farClip=600)
    # A portrait 640 x 1136 screen frames the track; narrower phones widen the view.
    cam.comp("CameraAutoAdapt", designWidth=640, designHeight=1136)
    cams = Node("CameraManager")
    cams.comp("CameraManager", mainCamera=Ref(cam, "Camera", absolute=True))
    apm = Node("AssetPrefabsManager")
    apm.comp("AssetPrefabsManager", roadStartPrefab=Res("Prefabs/Roads/Road_Start", "template"),
             roadEndPrefab=Res("Prefabs/Roads/Road_End", "template"),
             roadColliderMaterial=Res("Physics/RoadCollider", "physics"), winPrefab=Res("FX/WinFX", "template"))
    pm = Node("PrefabManager")
    pm.comp("PrefabManager")
    out.add_scene("Scenes/Demo", [gc, cam, cams, scenery, apm, pm] + lobby_roots())


# --------------------------------------------------------------------------- driver
def build():
    out = Output()
    with open(os.path.join(ASSETS, "bundle", "roadResData.json")) as f:
        road_rows = json.load(f)
    with open(os.path.join(ASSETS, "bundle", "blockResData.json")) as f:
        block_rows = json.load(f)
    for key_ in sorted(road_rows, key=int):
        name = road_rows[key_]["resName"]
        out.add_tree("Prefabs/Roads/" + name, roads.build_road(name))
    out.add_tree("Prefabs/Roads/Road_Start", roads.normal("Road_Start", 10, start=True))
    out.add_tree("Prefabs/Roads/Road_End", roads.end_segment())
    for key_ in sorted(block_rows, key=int):
        name = block_rows[key_]["resName"]
        out.add_tree("Prefabs/Roads/" + name, roads.block(name, 0 if "Wood" in name else 1))
    for shape in vehicles.PT:
        out.add_tree(vehicles.PATHS[shape], vehicles.vehicle(shape, vehicles.tuning_fields(shape)))
    effects(out)
    animations(out)
    materials(out)
    demo_scene(out)
    out.add_scene("Scenes/Preload", preload_roots())
    validate(out)
    return out


def validate(out):
    for path, kind, where in out.resources:
        have = out.files.get(path)
        if have is None:
            out.problems.append(f"{where}: names \"{path}\", which is not generated")
        elif have[0] != kind and not (kind == "template" and have[0] == "scene"):
            out.problems.append(f"{where}: \"{path}\" is a {have[0]}, expected a {kind}")
    # Every written reference resolves, by the engine's first-child rule, to its target.
    for path, roots in out.trees.items():
        for root in roots:
            for node in root.walk():
                for ctype, fields in node.comps:
                    for k, v in fields.items():
                        for ref in (v if isinstance(v, list) else [v]):
                            if not isinstance(ref, Ref):
                                continue
                            written = ref.node.path_from_root() if not ref.absolute else None
                            if ref.absolute:
                                parts = []
                                n = ref.node
                                while n is not None:
                                    parts.append(n.name)
                                    n = n.parent
                                written = "/" + "/".join(reversed(parts))
                            target = find_path(root, written, roots)
                            if target is not ref.node:
                                out.problems.append(f"{path}: {node.name} {ctype}.{k}: \"{written}\" does not resolve")
    # Road templates follow the catalogue's frame: NextStartPoint present on every segment.
    for path, roots in out.trees.items():
        if path.startswith("Prefabs/Roads/Road_"):
            root = roots[0]
            if not any(t == "RoadPrefabItem" for t, _ in root.comps) or not find_path(root, "NextStartPoint"):
                out.problems.append(f"{path}: no RoadPrefabItem with NextStartPoint")
    # Segments carry an obstacle collider exactly where the terrain table lets the plane climb by it.
    for path, roots in out.trees.items():
        for ctype, fields in roots[0].comps:
            terrain = terrain_table.BY_VALUE.get(fields.get("roadType")) if ctype == "RoadPrefabItem" else None
            if terrain and ("blockCollider" in fields) != terrain["checkOverBlock"]:
                out.problems.append(f"{path}: a {terrain['name']} segment "
                                    f"{'needs' if terrain['checkOverBlock'] else 'has'} a blockCollider")
    for name in sorted(set(terrain_table.RT) - set(NOTES)):
        out.problems.append(f"terrain_doc.NOTES: no note on {name} for docs/terrain.md")
    # Every shape tunes each drive pair the terrain table names, through the template fields for it.
    drives = set(terrain_table.DRIVES)
    for where, pairs in [("vehicles.FIELD", vehicles.FIELD)] + [
            (f"vehicles.TUNING[{shape}]", pairs) for shape, pairs in vehicles.TUNING.items()]:
        missing, unknown = sorted(drives - set(pairs)), sorted(set(pairs) - drives)
        if missing or unknown:
            out.problems.append(f"{where}: no pair for the terrain table's {missing}; "
                                f"{unknown} not in the terrain table")
    # Animator controllers carry the states the vehicle code plays.
    states = out.files["Animations/Vehicle"][1]["states"]
    for s in ("DestroyAni", "StartClimbAni", "StopClimbAni", "IdleAni"):
        if s not in states:
            out.problems.append(f"Animations/Vehicle: no state {s}")


def serialise(path, kind, doc):
    text = json.dumps(doc, indent=2, sort_keys=True, ensure_ascii=False) + "\n"
    # The template loader takes no keys but its own, so templates and scenes carry no banner.
    return text if kind in ("template", "scene") else generated_files.with_banner(GENERATOR, path, text)


def main():
    check = generated_files.check_requested(__doc__)
    out = build()
    if out.problems:
        for p in out.problems:
            print("assetgen: " + p, file=sys.stderr)
        print(f"assetgen: {len(out.problems)} problem(s); nothing written", file=sys.stderr)
        return 2
    files = {}
    for p, (k, d) in out.files.items():
        path = os.path.join(ASSETS, p + KIND_EXT[k])
        files[path] = serialise(path, k, d)
    doc = os.path.join(REPO, "docs", "terrain.md")
    files[doc] = generated_files.with_banner(GENERATOR, doc, terrain_doc())
    return generated_files.sync(GENERATOR, files, check, [os.path.join(ASSETS, f) for f in OWNED])


if __name__ == "__main__":
    sys.exit(main())
