"""Vehicle templates ("Prefabs/Players/..."): one per shape, three skins each, four racer
colours per skin. The tuning table here is the single source of the speeds; docs/terrain.md
is written from it."""
from palette import racer_material_path
from scene import Node, Ref, Res
import terrain_table

# PlayerType values.
PT = {"Boat": 1, "Car": 2, "Plane": 3, "Player": 4, "Bike": 5, "Wing": 6, "Zuandiji": 7, "Snowmobile": 8,
      "Canoe": 9, "SandCar": 10, "MotoCycle": 11, "Train": 12, "Weeder": 13}

PATHS = {"Boat": "Prefabs/Players/Boat", "Car": "Prefabs/Players/Car", "Plane": "Prefabs/Players/Plane",
         "Player": "Prefabs/Players/Player", "Bike": "Prefabs/Players/Bike", "Wing": "Prefabs/Players/Wing",
         "Zuandiji": "Prefabs/Players/Zuandiji", "Snowmobile": "Prefabs/Players/Snowmobile",
         "Canoe": "Prefabs/Players/BoatN", "SandCar": "Prefabs/Players/Sandcar", "MotoCycle": "Prefabs/Players/Moto",
         "Train": "Prefabs/Players/Train", "Weeder": "Prefabs/Players/Weeder"}

# Collider (width, height, length); the origin is the bottom centre of the collider.
SIZE = {"Boat": (1.2, 0.7, 2.2), "Car": (1.3, 1.0, 2.2), "Plane": (1.4, 0.8, 2.4), "Player": (0.6, 1.6, 0.6),
        "Bike": (0.6, 1.5, 1.6), "Wing": (0.6, 1.6, 0.6), "Zuandiji": (1.2, 1.0, 1.8),
        "Snowmobile": (1.1, 0.9, 2.0), "Canoe": (0.8, 0.6, 2.2), "SandCar": (1.3, 1.1, 2.0),
        "MotoCycle": (0.7, 1.4, 1.8), "Train": (1.3, 1.5, 2.8), "Weeder": (1.2, 1.1, 1.8)}

# The soft disc under each shape (width, length): a little wider than what it stands on, so it
# shows around the wheels. The glider's is its pilot's, not its sail's: a sail-wide disc hangs
# in the air under it and fills the bottom of the picture.
def blob_shadow(shape):
    w, _, l = SIZE[shape]
    return [round(max(w, 0.6) * 1.5, 3), 0.0, round(l * 1.3, 3)]


# Terrain pairs: (drive acceleration, speed cap) per drive pair of the terrain table, whose
# terrain rows say which pair applies where. "road" is _fowardSpeed/_fowardMaxSpeed.
CLASSES = terrain_table.DRIVES
FIELD = {"road": ("_fowardSpeed", "_fowardMaxSpeed"), "pool": ("_poolSpeed", "_poolMaxSpeed"),
         "singlePlank": ("_singlePlankSpeed", "_singlePlankMaxSpeed"),
         "elevator": ("_elevatorSpeed", "_elevatorMaxSpeed"), "softBridge": ("_softBridgeSpeed", "_softBridgeMaxSpeed"),
         "snowField": ("_snowFieldSpeed", "_snowFieldMaxSpeed"),
         "desertField": ("_desertFieldSpeed", "_desertFieldMaxSpeed"),
         "swampField": ("_swampFieldSpeed", "_swampFieldMaxSpeed"), "railWay": ("_railWaySpeed", "_railWayMaxSpeed"),
         "grassLand": ("_grassLandSpeed", "_grassLandMaxSpeed")}

CRAWL = (2.0, 1.5)
NONE = (0.0, 0.0)

TUNING = {
    "Car": {"road": (30, 15), "pool": (8, 3), "singlePlank": CRAWL, "elevator": NONE, "softBridge": CRAWL,
            "snowField": (15, 4.5), "desertField": (15, 4.5), "swampField": (8, 3), "railWay": (25, 11),
            "grassLand": (15, 4.5)},
    "MotoCycle": {"road": (28, 14), "pool": (8, 3.5), "singlePlank": (30, 11), "elevator": NONE,
                  "softBridge": (30, 11), "snowField": (16, 5), "desertField": (16, 5), "swampField": (8, 3.5),
                  "railWay": (25, 11), "grassLand": (16, 5)},
    "Bike": {"road": (25, 12), "pool": (8, 3.5), "singlePlank": (25, 10), "elevator": NONE, "softBridge": (25, 9),
             "snowField": (16, 5.5), "desertField": (16, 5.5), "swampField": (8, 3.5), "railWay": (22, 10),
             "grassLand": (16, 5.5)},
    "Player": {"road": (40, 8), "pool": (30, 4), "singlePlank": (40, 7), "elevator": (40, 6), "softBridge": (40, 6.5),
               "snowField": (30, 6), "desertField": (30, 6), "swampField": (30, 4), "railWay": (30, 7),
               "grassLand": (30, 6)},
    "Plane": {"road": (20, 7), "pool": (20, 7), "singlePlank": (20, 6), "elevator": (20, 5), "softBridge": (20, 6),
              "snowField": (20, 5.5), "desertField": (20, 5.5), "swampField": (20, 7), "railWay": (20, 6.5),
              "grassLand": (20, 5.5)},
    "Zuandiji": {"road": (25, 9), "pool": CRAWL, "singlePlank": CRAWL, "elevator": NONE, "softBridge": CRAWL,
                 "snowField": (15, 5), "desertField": (15, 5), "swampField": CRAWL, "railWay": (20, 6.5),
                 "grassLand": (15, 5)},
    "Snowmobile": {"road": (25, 10.5), "pool": CRAWL, "singlePlank": CRAWL, "elevator": NONE, "softBridge": CRAWL,
                   "snowField": (35, 14), "desertField": (25, 8), "swampField": CRAWL, "railWay": (20, 6.5),
                   "grassLand": (25, 8)},
    "SandCar": {"road": (25, 10.5), "pool": (8, 3), "singlePlank": CRAWL, "elevator": NONE, "softBridge": CRAWL,
                "snowField": (15, 4.5), "desertField": (35, 14), "swampField": (8, 3), "railWay": (20, 6.5),
                "grassLand": (16, 5)},
    "Weeder": {"road": (22, 9), "pool": CRAWL, "singlePlank": CRAWL, "elevator": NONE, "softBridge": CRAWL,
               "snowField": (15, 4.5), "desertField": (15, 4.5), "swampField": CRAWL, "railWay": (18, 6),
               "grassLand": (35, 12)},
    "Train": {"road": (15, 6), "pool": NONE, "singlePlank": NONE, "elevator": NONE, "softBridge": NONE,
              "snowField": NONE, "desertField": NONE, "swampField": NONE, "railWay": (40, 18), "grassLand": NONE},
    "Boat": {"road": CRAWL, "pool": (40, 13), "singlePlank": NONE, "elevator": NONE, "softBridge": NONE,
             "snowField": CRAWL, "desertField": CRAWL, "swampField": (30, 10), "railWay": CRAWL, "grassLand": CRAWL},
    "Canoe": {"road": CRAWL, "pool": (30, 10), "singlePlank": NONE, "elevator": NONE, "softBridge": NONE,
              "snowField": CRAWL, "desertField": CRAWL, "swampField": (35, 12), "railWay": CRAWL, "grassLand": CRAWL},
    "Wing": {"road": (20, 6), "pool": (10, 3), "singlePlank": (20, 5), "elevator": NONE, "softBridge": (20, 5),
             "snowField": (15, 4.5), "desertField": (15, 4.5), "swampField": (10, 3), "railWay": (15, 5),
             "grassLand": (15, 4.5)},
}

EXTRA = {
    # Cruise 5.5 above the exit of the segment below: clears the 2.4 block, the 3.5 wagon
    # and the 5.2 container stack without climbing; climbs further over cliffs.
    "Plane": {"_upSpeed": 45.0, "_upHeight": 5.5},
    # Glide at up to 18 while falling at g / 2.5 (about 3.9): 20 + 2 x drop units of flight.
    "Wing": {"_wingSpeed": 30.0, "_wingMaxSpeed": 18.0, "_wingGravityParam": 2.5},
    # 9 up the rock face: a 3 wall takes about 0.75 s, and the hop over the top stays small.
    "Player": {"_climbSpeed": 9.0},
}


def part(name, mesh, size, pos, mat, rot=None, seg=None):
    return (name, mesh, size, pos, mat, rot, seg)


C = "Material/Common/"


def wheel(name, d, w, pos):
    return part(name, "cylinder", [d, w, d], pos, C + "Tyre", [0, 0, 90], 12)


def person(y=0.0, z=0.0, seated=False, body="trim"):
    legs = [] if seated else [part("LegL", "box", [0.18, 0.7, 0.2], [-0.12, y + 0.35, z], C + "Cloth"),
                              part("LegR", "box", [0.18, 0.7, 0.2], [0.12, y + 0.35, z], C + "Cloth")]
    ty = y + (0.35 if seated else 0.7)
    return legs + [
        part("Torso", "box", [0.46, 0.6, 0.28], [0, ty + 0.3, z], body),
        part("Head", "sphere", [0.32, 0.34, 0.32], [0, ty + 0.78, z], C + "Skin", seg=10),
        part("Hair", "sphere", [0.34, 0.18, 0.34], [0, ty + 0.9, z - 0.02], C + "Hair", seg=10),
        part("ArmL", "box", [0.14, 0.52, 0.16], [-0.31, ty + 0.3, z], body),
        part("ArmR", "box", [0.14, 0.52, 0.16], [0.31, ty + 0.3, z], body),
    ]


def model(shape):
    """Low-poly parts: (name, mesh, size, pos, material, rotation, segments); "body" and
    "trim" take the racer's paint."""
    if shape == "Car":
        return [part("Chassis", "box", [1.3, 0.45, 2.2], [0, 0.42, 0], "body"),
                part("Cabin", "box", [1.1, 0.42, 1.1], [0, 0.85, -0.15], "body"),
                part("Windshield", "box", [1.0, 0.36, 0.05], [0, 0.85, 0.42], C + "Glass", [-20, 0, 0]),
                part("Bumper", "box", [1.32, 0.14, 0.12], [0, 0.3, 1.1], "trim"),
                part("LightL", "box", [0.22, 0.1, 0.04], [-0.4, 0.5, 1.11], C + "Headlight"),
                part("LightR", "box", [0.22, 0.1, 0.04], [0.4, 0.5, 1.11], C + "Headlight"),
                wheel("WheelFL", 0.5, 0.22, [-0.62, 0.25, 0.7]), wheel("WheelFR", 0.5, 0.22, [0.62, 0.25, 0.7]),
                wheel("WheelRL", 0.5, 0.22, [-0.62, 0.25, -0.7]), wheel("WheelRR", 0.5, 0.22, [0.62, 0.25, -0.7])]
    if shape == "Plane":
        return [part("Fuselage", "cylinder", [0.6, 2.3, 0.6], [0, 0.4, 0], "body", [90, 0, 0], 12),
                part("Nose", "sphere", [0.6, 0.6, 0.5], [0, 0.4, 1.15], "trim", seg=12),
                part("Wing", "box", [2.4, 0.08, 0.6], [0, 0.4, 0.2], "body"),
                part("Tail", "box", [0.9, 0.06, 0.35], [0, 0.45, -1.0], "body"),
                part("Fin", "box", [0.06, 0.5, 0.4], [0, 0.7, -1.0], "trim"),
                part("Canopy", "sphere", [0.36, 0.3, 0.6], [0, 0.7, 0.3], C + "Glass", seg=10),
                part("Propeller", "box", [0.9, 0.08, 0.03], [0, 0.4, 1.42], C + "SteelDark")]
    if shape == "Player":
        return person(body="body") + [part("Cap", "cylinder", [0.36, 0.08, 0.36], [0, 1.56, 0.03], "trim", seg=10)]
    if shape == "Wing":
        return person(body="body") + [
            part("Sail", "box", [2.2, 0.05, 0.9], [0, 1.85, -0.05], "trim", [8, 0, 0]),
            part("SailTipL", "box", [0.5, 0.05, 0.6], [-1.25, 1.8, -0.15], "body", [8, 0, -10]),
            part("SailTipR", "box", [0.5, 0.05, 0.6], [1.25, 1.8, -0.15], "body", [8, 0, 10]),
            part("Strut", "box", [0.04, 0.5, 0.04], [0, 1.6, 0.05], C + "Metal")]
    if shape == "Bike":
        return [wheel("WheelF", 0.62, 0.06, [0, 0.31, 0.55]), wheel("WheelR", 0.62, 0.06, [0, 0.31, -0.55]),
                part("Frame", "box", [0.08, 0.08, 1.0], [0, 0.6, 0], "body", [-15, 0, 0]),
                part("Fork", "box", [0.06, 0.5, 0.06], [0, 0.55, 0.5], C + "Metal", [-15, 0, 0]),
                part("Saddle", "box", [0.16, 0.06, 0.26], [0, 0.82, -0.25], C + "Tyre")] + \
            [(n, m, s, [p[0], p[1] + 0.0, p[2] - 0.1], mt, r, sg) for (n, m, s, p, mt, r, sg) in person(0.45, 0, True)]
    if shape == "MotoCycle":
        return [wheel("WheelF", 0.62, 0.16, [0, 0.31, 0.65]), wheel("WheelR", 0.62, 0.18, [0, 0.31, -0.6]),
                part("Tank", "box", [0.42, 0.35, 0.8], [0, 0.72, 0.1], "body"),
                part("Fairing", "wedge", [0.5, 0.45, 0.4], [0, 0.85, 0.6], "body"),
                part("Engine", "box", [0.36, 0.3, 0.5], [0, 0.45, 0.0], C + "SteelDark"),
                part("Exhaust", "cylinder", [0.1, 0.6, 0.1], [0.22, 0.38, -0.45], C + "Chrome", [80, 0, 0], 8)] + \
            [(n, m, s, [p[0], p[1], p[2] - 0.25], mt, r, sg) for (n, m, s, p, mt, r, sg) in person(0.55, 0, True)]
    if shape == "Zuandiji":
        return [part("Body", "box", [1.2, 0.6, 1.2], [0, 0.6, -0.2], "body"),
                part("TrackL", "box", [0.25, 0.4, 1.6], [-0.5, 0.2, 0], C + "Tyre"),
                part("TrackR", "box", [0.25, 0.4, 1.6], [0.5, 0.2, 0], C + "Tyre"),
                part("DrillBase", "cylinder", [0.6, 0.3, 0.6], [0, 0.55, 0.5], "trim", [90, 0, 0], 10),
                part("Bit1", "cylinder", [0.5, 0.2, 0.5], [0, 0.55, 0.7], C + "Chrome", [90, 0, 0], 8),
                part("Bit2", "cylinder", [0.32, 0.2, 0.32], [0, 0.55, 0.82], C + "Chrome", [90, 0, 0], 8),
                part("Bit3", "cylinder", [0.14, 0.15, 0.14], [0, 0.55, 0.92], C + "Chrome", [90, 0, 0], 6),
                part("Hatch", "box", [0.6, 0.12, 0.5], [0, 0.96, -0.35], "trim")]
    if shape == "Snowmobile":
        return [part("Hood", "wedge", [0.9, 0.45, 0.9], [0, 0.55, 0.45], "body", [0, 180, 0]),
                part("Seat", "box", [0.6, 0.3, 0.9], [0, 0.55, -0.45], "body"),
                part("Track", "box", [0.7, 0.3, 1.2], [0, 0.18, -0.4], C + "Tyre"),
                part("SkiL", "box", [0.12, 0.06, 1.0], [-0.45, 0.05, 0.55], "trim"),
                part("SkiR", "box", [0.12, 0.06, 1.0], [0.45, 0.05, 0.55], "trim"),
                part("Screen", "box", [0.7, 0.3, 0.04], [0, 0.9, 0.2], C + "Glass", [-30, 0, 0])] + \
            [(n, m, s, [p[0], p[1], p[2] - 0.4], mt, r, sg) for (n, m, s, p, mt, r, sg) in person(0.55, 0, True)]
    if shape == "SandCar":
        return [part("Floor", "box", [1.1, 0.2, 1.8], [0, 0.45, 0], "body"),
                part("Nose", "wedge", [1.0, 0.35, 0.6], [0, 0.6, 0.7], "body", [0, 180, 0]),
                part("CageL", "box", [0.06, 0.7, 0.06], [-0.5, 0.9, -0.2], "trim"),
                part("CageR", "box", [0.06, 0.7, 0.06], [0.5, 0.9, -0.2], "trim"),
                part("CageTop", "box", [1.06, 0.06, 0.9], [0, 1.25, -0.4], "trim"),
                wheel("WheelFL", 0.7, 0.3, [-0.6, 0.35, 0.65]), wheel("WheelFR", 0.7, 0.3, [0.6, 0.35, 0.65]),
                wheel("WheelRL", 0.8, 0.36, [-0.6, 0.4, -0.6]), wheel("WheelRR", 0.8, 0.36, [0.6, 0.4, -0.6])] + \
            [(n, m, s, [p[0], p[1], p[2] - 0.3], mt, r, sg) for (n, m, s, p, mt, r, sg) in person(0.5, 0, True)
             if n in ("Torso", "Head", "Hair")]
    if shape == "Train":
        return [part("Boiler", "cylinder", [1.0, 1.7, 1.0], [0, 0.95, 0.45], "body", [90, 0, 0], 12),
                part("Cab", "box", [1.3, 1.1, 0.9], [0, 0.95, -0.9], "body"),
                part("CabRoof", "box", [1.4, 0.1, 1.0], [0, 1.55, -0.9], "trim"),
                part("Chimney", "cylinder", [0.3, 0.45, 0.3], [0, 1.6, 0.9], C + "SteelDark", seg=10),
                part("Frame", "box", [1.2, 0.2, 2.7], [0, 0.35, 0], C + "SteelDark"),
                part("Cowcatcher", "wedge", [1.2, 0.35, 0.4], [0, 0.2, 1.25], "trim", [0, 180, 0]),
                part("Lamp", "cylinder", [0.25, 0.1, 0.25], [0, 1.2, 1.32], C + "Headlight", [90, 0, 0], 10)] + \
            [wheel(f"Wheel{s}{i}", 0.6, 0.12, [s2 * 0.62, 0.3, z]) for i, z in enumerate((0.9, 0.1, -0.9))
             for s, s2 in (("L", -1), ("R", 1))]
    if shape == "Weeder":
        return [part("Body", "box", [1.0, 0.45, 1.4], [0, 0.6, -0.1], "body"),
                part("Hood", "box", [0.9, 0.25, 0.5], [0, 0.9, 0.4], "body"),
                part("Deck", "box", [1.2, 0.15, 0.8], [0, 0.18, 0.3], "trim"),
                part("Seat", "box", [0.5, 0.12, 0.4], [0, 0.9, -0.45], C + "Tyre"),
                wheel("WheelFL", 0.4, 0.2, [-0.5, 0.2, 0.55]), wheel("WheelFR", 0.4, 0.2, [0.5, 0.2, 0.55]),
                wheel("WheelRL", 0.7, 0.28, [-0.58, 0.35, -0.5]), wheel("WheelRR", 0.7, 0.28, [0.58, 0.35, -0.5])] + \
            [(n, m, s, [p[0], p[1], p[2] - 0.45], mt, r, sg) for (n, m, s, p, mt, r, sg) in person(0.6, 0, True)]
    if shape == "Boat":
        return [part("Hull", "box", [1.2, 0.5, 1.7], [0, 0.0, -0.2], "body"),
                part("Bow", "wedge", [1.2, 0.5, 0.6], [0, 0.0, 0.9], "body", [0, 180, 0]),
                part("Deck", "box", [1.1, 0.06, 1.6], [0, 0.27, -0.2], C + "Wood"),
                part("Cabin", "box", [0.8, 0.4, 0.6], [0, 0.5, 0.0], "trim"),
                part("Window", "box", [0.7, 0.2, 0.04], [0, 0.55, 0.31], C + "Glass"),
                part("Motor", "box", [0.3, 0.5, 0.3], [0, 0.25, -1.15], C + "SteelDark")]
    if shape == "Canoe":
        return [part("Hull", "box", [0.7, 0.3, 1.6], [0, 0.05, 0], "body"),
                part("BowTip", "sphere", [0.7, 0.3, 0.7], [0, 0.05, 0.85], "body", seg=10),
                part("SternTip", "sphere", [0.7, 0.3, 0.7], [0, 0.05, -0.85], "body", seg=10),
                part("Gunwale", "box", [0.74, 0.05, 1.7], [0, 0.22, 0], "trim"),
                part("Paddle", "box", [0.05, 0.05, 1.6], [0, 0.75, 0.05], C + "Wood", [0, 75, 20]),
                part("BladeL", "box", [0.25, 0.03, 0.12], [-0.72, 0.48, 0.12], C + "Wood", [0, 75, 20]),
                part("BladeR", "box", [0.25, 0.03, 0.12], [0.72, 1.02, -0.02], C + "Wood", [0, 75, 20])] + \
            [(n, m, s, p, mt, r, sg) for (n, m, s, p, mt, r, sg) in person(0.15, 0, True)
             if n in ("Torso", "Head", "Hair", "ArmL", "ArmR")]
    raise ValueError(shape)


def skin_extras(shape, skin):
    """What makes the earnable skins look different beyond their paint."""
    w, h, l = SIZE[shape]
    if skin == 1:  # Stripe: a racing stripe over the top, a flag or spoiler at the back
        return [part("Stripe", "box", [min(0.3, w * 0.35), 0.03, l * 0.9], [0, h * 0.98, 0], "trim"),
                part("Spoiler", "box", [w * 0.9, 0.05, 0.25], [0, h * 0.95, -l * 0.45], "trim"),
                part("SpoilerPost", "box", [0.05, 0.18, 0.05], [0, h * 0.86, -l * 0.45], C + "SteelDark")]
    if skin == 2:  # Midnight: side fins and a glowing underglow strip
        return [part("FinL", "wedge", [0.05, h * 0.35, l * 0.4], [-w * 0.5, h * 0.45, -l * 0.2], "trim"),
                part("FinR", "wedge", [0.05, h * 0.35, l * 0.4], [w * 0.5, h * 0.45, -l * 0.2], "trim"),
                part("Underglow", "box", [w * 0.8, 0.03, l * 0.8], [0, 0.04, 0], "trim"),
                part("Beacon", "sphere", [0.16, 0.16, 0.16], [0, h * 1.02, 0.1], "trim", seg=8)]
    return []


def vehicle(shape, tuning_fields):
    w, h, l = SIZE[shape]
    root = Node(PATHS[shape].split("/")[-1])
    # Rotation frozen (racers never tumble) and x frozen (racers keep their lanes).
    root.comp("Rigidbody", mass=1.0, useGravity=False, isKinematic=False, constraints=56 + 1, drag=0.0,
              angularDrag=0.05)
    root.comp("BoxCollider", center=[0, h / 2, 0], size=[w, h, l], isTrigger=False,
              material=Res("Physics/Walker" if shape in ("Player", "Wing") else "Physics/Vehicle", "physics"))
    root.comp("AudioSource", loop=True, playOnAwake=False, volume=1.0)
    root.comp("BlobShadow", size=blob_shadow(shape))
    skins = []
    for s in range(3):
        sk = root.child(f"Skin{s}", active=(s == 0))
        mdl = sk.child("Model")
        paint = []
        for (name, mesh, size, pos, mat, rot, seg) in model(shape) + skin_extras(shape, s):
            n = mdl.child(name, pos=pos, rot=rot)
            f = {"mesh": mesh, "size": size}
            if seg:
                f["segments"] = seg
            n.comp("MeshFilter", **f)
            if mat in ("body", "trim"):
                part_name = "Body" if mat == "body" else "Trim"
                mats = [Res(racer_material_path(r, s, part_name), "material") for r in range(4)]
                n.comp("MeshRenderer", materials=[mats[0]])
                n.comp("PlayerMaterialItem", lstMaterial=mats)
                paint.append(n)
            else:
                n.comp("MeshRenderer", materials=[Res(mat, "material")])
        sk.comp("PlayerSkinItem")
        sk.comp("Animator", controller=Res("Animations/Vehicle", "controller"))
        sk.comp("PlayerAniEvent")
        sk.comp("PlayerMaterialControl", lstChangeMaterial=[Ref(n, "PlayerMaterialItem") for n in paint])
        skins.append(sk)
    if shape == "Weeder":
        cutter = root.child("Cutter", pos=[0, 0.05, 0.3])
        cutter.comp("GrassFlatCutter", radius=0.75)
    fields = {"_playerType": PT[shape]}
    fields.update(tuning_fields)
    fields["lstSkinItem"] = [Ref(sk, "PlayerSkinItem") for sk in skins]
    root.comps.append(("PlayerControl", fields))
    return root


def tuning_fields(shape):
    out = {}
    # A pair missing on either side is a problem the generator's validation reports.
    for cls, (speed_field, cap_field) in FIELD.items():
        d, c = TUNING[shape].get(cls, NONE)
        out[speed_field] = float(d)
        out[cap_field] = float(c)
    for k in ("_wingSpeed", "_wingMaxSpeed", "_upSpeed", "_upHeight", "_wingGravityParam", "_climbSpeed"):
        out[k] = float(EXTRA.get(shape, {}).get(k, 0.0))
    return out
