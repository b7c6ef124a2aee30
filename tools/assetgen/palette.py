"""Colours and materials of Korvel: the five level themes, the terrain surfaces, the
racers' paint and the physics surfaces."""

# Theme colours. Road is the running track ("paodao"), tree the low-poly foliage ("poly"),
# hill the rolling scenery. Sky gradients are top, horizon and ground colours.
THEMES = {
    "green": {
        "road": [0.93, 0.58, 0.40], "tree": [0.38, 0.73, 0.32], "hill": [0.50, 0.77, 0.42],
        "suffix": "",
    },
    "blue": {
        "road": [0.52, 0.66, 0.86], "tree": [0.27, 0.56, 0.66], "hill": [0.74, 0.85, 0.95],
        "suffix": "_blue",
    },
    "pink": {
        "road": [0.95, 0.60, 0.70], "tree": [0.98, 0.74, 0.84], "hill": [0.86, 0.58, 0.78],
        "suffix": "_pink",
    },
    "red": {
        "road": [0.82, 0.38, 0.33], "tree": [0.93, 0.50, 0.22], "hill": [0.72, 0.40, 0.32],
        "suffix": "_red",
    },
    "yellow": {
        "road": [0.96, 0.78, 0.44], "tree": [0.72, 0.70, 0.28], "hill": [0.95, 0.78, 0.50],
        "suffix": "_yellow",
    },
}

SKIES = {
    "Skybox/Skybox00": {"top": [0.30, 0.58, 0.95], "horizon": [0.80, 0.92, 1.00], "ground": [0.86, 0.93, 0.80],
                        "sun": [1.00, 0.96, 0.85]},
    "Skybox/SK_blue": {"top": [0.16, 0.36, 0.78], "horizon": [0.70, 0.86, 1.00], "ground": [0.88, 0.93, 0.98],
                       "sun": [0.92, 0.97, 1.00]},
    "Skybox/SK_PinkRed": {"top": [0.50, 0.32, 0.72], "horizon": [1.00, 0.66, 0.60], "ground": [0.98, 0.84, 0.78],
                          "sun": [1.00, 0.80, 0.62]},
    "Skybox/Sk_yellow": {"top": [0.40, 0.64, 0.95], "horizon": [1.00, 0.88, 0.62], "ground": [0.96, 0.86, 0.66],
                         "sun": [1.00, 0.92, 0.70]},
}


def lit(color, gloss=0.2, metal=0.0, alpha=None, emission=None, tex=None):
    c = list(color) + ([alpha] if alpha is not None else [])
    props = {"_Color": c, "_Glossiness": gloss, "_Metallic": metal}
    if emission is not None:
        props["_EmissionColor"] = list(emission)
    if tex is not None:
        props["_DetailStripe"] = tex
    return {"shader": "Standard", "properties": props}


# Shared scenery and terrain materials ("Material/Common/...").
COMMON = {
    "Kerb": lit([0.96, 0.96, 0.94], 0.3),
    "KerbRed": lit([0.86, 0.22, 0.20], 0.3),
    "LaneMark": lit([1.0, 1.0, 1.0], 0.4),
    "Finish_Black": lit([0.08, 0.08, 0.10], 0.3),
    "Finish_White": lit([0.98, 0.98, 0.98], 0.3),
    "Banner": lit([0.98, 0.30, 0.25], 0.2, emission=[0.25, 0.05, 0.03]),
    "Water": {"shader": "Water", "properties": {"_Color": [0.20, 0.60, 0.90, 0.80], "_DeepColor": [0.05, 0.25, 0.55, 1],
                                                  "_Glossiness": 0.9, "_WaveSpeed": 0.6, "_WaveScale": 0.35}},
    "WaterDeep": lit([0.06, 0.22, 0.45], 0.6),
    "River": {"shader": "Water", "properties": {"_Color": [0.22, 0.55, 0.70, 0.85], "_DeepColor": [0.06, 0.20, 0.35, 1],
                                                  "_Glossiness": 0.85, "_WaveSpeed": 1.2, "_WaveScale": 0.5}},
    "Swamp": {"shader": "Water", "properties": {"_Color": [0.30, 0.38, 0.18, 0.92], "_DeepColor": [0.14, 0.18, 0.08, 1],
                                                  "_Glossiness": 0.55, "_WaveSpeed": 0.2, "_WaveScale": 0.15}},
    "Mud": lit([0.36, 0.27, 0.17], 0.15),
    "LilyPad": lit([0.30, 0.62, 0.25], 0.3),
    "Reed": lit([0.55, 0.62, 0.28], 0.1),
    "ReedTop": lit([0.45, 0.30, 0.16], 0.1),
    "Stone": lit([0.62, 0.62, 0.60], 0.15),
    "Concrete": lit([0.70, 0.70, 0.68], 0.1),
    "ConcreteWet": lit([0.48, 0.52, 0.56], 0.7),
    "Rock": lit([0.52, 0.47, 0.43], 0.1),
    "RockDark": lit([0.34, 0.31, 0.29], 0.1),
    "Snow": lit([0.95, 0.97, 1.00], 0.35),
    "SnowShade": lit([0.82, 0.88, 0.96], 0.3),
    "Ice": lit([0.70, 0.88, 0.98], 0.9),
    "Sand": lit([0.93, 0.80, 0.54], 0.05),
    "SandDark": lit([0.83, 0.66, 0.40], 0.05),
    "Cactus": lit([0.32, 0.60, 0.30], 0.2),
    "Ballast": lit([0.50, 0.46, 0.42], 0.05),
    "Rail": lit([0.72, 0.74, 0.78], 0.8, 0.9),
    "Sleeper": lit([0.42, 0.29, 0.18], 0.1),
    "Meadow": lit([0.40, 0.66, 0.27], 0.1),
    "GrassBlades": {"shader": "GrassBlades", "properties": {"_Color": [0.45, 0.78, 0.30], "_TipColor": [0.78, 0.92, 0.45],
                                                             "_WindStrength": 0.25, "_WindSpeed": 1.5}},
    "Flower": lit([0.98, 0.90, 0.35], 0.2),
    "FlowerPink": lit([0.96, 0.55, 0.72], 0.2),
    "Wood": lit([0.62, 0.43, 0.25], 0.15),
    "WoodDark": lit([0.42, 0.28, 0.16], 0.15),
    "Plank": lit([0.74, 0.55, 0.33], 0.15),
    "Rope": lit([0.80, 0.70, 0.48], 0.05),
    "Trunk": lit([0.48, 0.33, 0.20], 0.1),
    "Metal": lit([0.60, 0.63, 0.68], 0.6, 0.8),
    "SteelDark": lit([0.25, 0.27, 0.30], 0.5, 0.7),
    "Hazard": lit([0.98, 0.78, 0.10], 0.3),
    "HazardBlack": lit([0.10, 0.10, 0.10], 0.3),
    "PitDark": lit([0.12, 0.10, 0.10], 0.05),
    "Spike": lit([0.55, 0.57, 0.60], 0.7, 0.9),
    "WagonRed": lit([0.70, 0.20, 0.15], 0.3, 0.2),
    "WagonRoof": lit([0.35, 0.36, 0.38], 0.3, 0.4),
    "SignalRed": lit([1.0, 0.15, 0.10], 0.5, emission=[1.0, 0.1, 0.05]),
    "SignalWhite": lit([0.97, 0.97, 0.97], 0.3),
    "ContainerRed": lit([0.80, 0.24, 0.18], 0.3, 0.3),
    "ContainerBlue": lit([0.18, 0.42, 0.75], 0.3, 0.3),
    "ContainerOrange": lit([0.96, 0.55, 0.15], 0.3, 0.3),
    "ContainerGreen": lit([0.22, 0.58, 0.36], 0.3, 0.3),
    "Escalator": lit([0.36, 0.38, 0.42], 0.6, 0.7),
    "EscalatorRail": lit([0.10, 0.10, 0.12], 0.5),
    "Glass": lit([0.65, 0.85, 0.95], 0.95, alpha=0.55),
    "Crate": lit([0.78, 0.56, 0.30], 0.1),
    "CrateBand": lit([0.50, 0.33, 0.18], 0.1),
    "Boulder": lit([0.58, 0.55, 0.52], 0.1),
    # Vehicle parts that keep their colour for every racer.
    "Tyre": lit([0.10, 0.10, 0.11], 0.2),
    "Chrome": lit([0.85, 0.87, 0.90], 0.95, 1.0),
    "Skin": lit([0.96, 0.78, 0.62], 0.2),
    "Hair": lit([0.25, 0.17, 0.10], 0.1),
    "Cloth": lit([0.20, 0.24, 0.36], 0.1),
    "Headlight": lit([1.0, 0.96, 0.80], 0.6, emission=[0.9, 0.85, 0.6]),
    "Blade": lit([0.78, 0.80, 0.82], 0.8, 0.9),
    "Sail": lit([0.97, 0.97, 0.95], 0.2),
}

# Racer paint: element 0 the player, 1..3 the opponents Ai_1..Ai_3. The markers of the race
# screen have the same colours (tools/uigen/art.py); the four stay apart for the common
# colour-vision deficiencies (tests/tools/racer_colours_test.py).
RACERS = [
    ("Vermilion", [0.835, 0.369, 0.0]),
    ("Blue", [0.110, 0.427, 0.714]),
    ("Sky", [0.282, 0.722, 1.0]),
    ("Yellow", [0.941, 0.894, 0.259]),
]

# Skins: Classic (solid paint, white trim), Stripe (pastel paint, dark racing trim),
# Midnight (dark metallic paint with glowing trim in the racer's colour).
SKINS = ["Classic", "Stripe", "Midnight"]


def mix(a, b, t):
    return [round(a[i] * (1 - t) + b[i] * t, 3) for i in range(3)]


def racer_material(racer, skin, part):
    """The paint of one racer on one skin; part is "Body" or "Trim"."""
    base = RACERS[racer][1]
    if skin == 0:
        return lit(base, 0.45, 0.1) if part == "Body" else lit([0.97, 0.97, 0.97], 0.4)
    if skin == 1:
        return lit(mix(base, [1, 1, 1], 0.35), 0.7, 0.2) if part == "Body" else lit([0.10, 0.11, 0.16], 0.6)
    if part == "Body":
        return lit(mix(base, [0.05, 0.05, 0.08], 0.65), 0.85, 0.85)
    return lit(mix(base, [1, 1, 1], 0.2), 0.5, 0.0, emission=mix(base, [0, 0, 0], 0.1))


def racer_material_path(racer, skin, part):
    return f"Material/vehicle/{SKINS[skin]}_{part}_{RACERS[racer][0]}"


PHYSICS = {
    # Racers are pushed by their controllers and never steer: every surface they touch is
    # friction-free so that the drive values alone set the pace.
    "Physics/RoadCollider": {"dynamicFriction": 0.0, "staticFriction": 0.0, "bounciness": 0.0},
    # Grip only matters where a surface has friction too (the engine multiplies the two):
    # tyres and tracks have it, the walker's feet do not.
    "Physics/Vehicle": {"dynamicFriction": 1.0, "staticFriction": 1.0, "bounciness": 0.0},
    "Physics/Walker": {"dynamicFriction": 0.0, "staticFriction": 0.0, "bounciness": 0.0},
    # The slope under the treads of stairs up: a wheel pressed into it by its own drive
    # spins and stalls; the walker climbs it as a ramp.
    "Physics/Stairs": {"dynamicFriction": 3.0, "staticFriction": 3.0, "bounciness": 0.0},
    "Physics/Water": {"dynamicFriction": 0.0, "staticFriction": 0.0, "bounciness": 0.0},
    "Physics/Wood": {"dynamicFriction": 0.0, "staticFriction": 0.0, "bounciness": 0.0},
    "Physics/Rock": {"dynamicFriction": 0.0, "staticFriction": 0.0, "bounciness": 0.0},
    # Block pieces: a little bounce so that debris in the effect reads as solid.
    "Physics/Block": {"dynamicFriction": 0.0, "staticFriction": 0.0, "bounciness": 0.1},
}
