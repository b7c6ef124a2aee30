"""docs/terrain.md: how each shape does on each terrain, written from the tuning table of
vehicles.py, the game's terrain table (terrain_table.py) and the times `korvel-sim
terrain-matrix` measured on these templates."""
import terrain_table
import vehicles

# What happens on each terrain; the drive pair and the shapes proposed come from the table.
NOTES = {
    "Normal": "Flat road. The car's 15 is the top road speed; the others follow the road column.",
    "Pool": "The water surface rises from 0.03 under the road before it to 0.03 over the road after it, so that "
            "racers drop onto it and leave it over the seam: a crawler, or a racer still sunk in after a drop, "
            "would otherwise run its nose into the next segment's end face. Hulls float fast, everybody else "
            "wades; hulls stick on leaving, unless the pool opens straight into a swamp.",
    "UpStairs": "A slope runs under the treads (surface `Physics/Stairs`, friction 3). Boats, cars, bikes and the "
                "other wheels are held by the stairs' entry rule; the motorcycle, which no rule holds, finds no grip "
                "either: the engine multiplies the surface's friction by the vehicle's (1 for tyres, 0 for the "
                "walker's feet), and a wheel pressed into the slope by its own drive stalls at the foot. The walker "
                "climbs at its road pace (slope gravity -1); the plane flies over at 7.",
    "UpSteep": "Smooth ramp, slope gravity -1: every wheel keeps its road speed, so the car leads. "
               "The ramp is carried on 1 below the road before it, so racers only meet its top face.",
    "Cliif": "Only the plane climbs (cruise 5.5, climbs to exit + 5.5); everyone else stalls at the face.",
    "PoolSteep": "As UpSteep.",
    "End": "The finish line: nobody is driven, a racer that reaches it has finished.",
    "DownStairs": "No drive for anyone: racers roll down at the speed they arrive with and fly off the top edge. "
                  "A racer standing still on them (held at the foot by stairs up and pushed back off their first "
                  "step) gets its road drive, or nothing would ever move it again.",
    "DownSteep": "No drive: racers roll down on momentum, so the car, arriving fastest, leads. A racer standing "
                 "still on it gets its road drive.",
    "Train": "Wagon 3.5 high across the road; the plane's cruise height 5.5 clears it.",
    "Bridge": "Hump of 1.5 on friction-free ramps; road pairs apply.",
    "SinglePlank": "Planks in the lanes over a gorge. Car, drill, snowmobile, sand car and weeder are stopped on "
                   "entry.",
    "Container": "Stack 5.2 high; the plane cruises at 5.5 and climbs to 10.7 over it.",
    "Elevator": "Everyone but the walker and the plane sticks; the walker rides at 6, the plane is held to 5 while "
                "it climbs the 4 or 6 rise.",
    "Trap": "Everyone but the plane loses its drive and falls 5 to the floor.",
    "ElevatorTop": "Landing on top of the escalator: road pairs.",
    "RockClimb": "The walker stops, climbs at +9 (about 0.75 s for 3, 1 s for 5) and hops over; the others stall "
                 "at the wall.",
    "SoftBridge": "Rope bridge of hinged planks sagging 0.8, resting on hidden stringers right under them so that "
                  "the deck cannot break into steps, and ending 0.03 above the road after it. Each plank starts "
                  "5 cm below the end of the one before, more than a racer's front sinks into a plank the others "
                  "pushed steeper, so none meets a plank's edge; the shapes stopped "
                  "on entry cannot climb out of the sag. The planks wake when a racer touches one and settle a "
                  "quarter second after the last racer is off (`sleepDelay` 0.25 on their Rigidbody; other "
                  "bodies keep the usual 2 s).",
    "SnowField": "Flat snow: only the snowmobile keeps a road pace.",
    "DesertField": "Flat sand: the sand car's 14, the snowmobile's skis 8.",
    "SwampField": "Murky water on a surface like the pool's: the canoe 12, the boat 10, the rest wade. Hulls stick "
                  "on leaving, unless the swamp opens straight into a pool.",
    "RailWay": "Rails are visual only; the train runs 18, wheels bump along at 11.",
    "GrassLand": "Tall grass: the weeder mows through at 12, others push at 4.5-8.",
}

# Shapes the race does not propose that still cross, with the matrix's time (seconds over
# the segment, by road id) and why.
UNPROPOSED = [
    ("Normal", [("Boat", {0: 3.26, 1: 6.54, 2: 9.84, 3: 13.12}), ("Canoe", {0: 3.26, 1: 6.54, 2: 9.84, 3: 13.12})],
               "hulls crawl on land (drive 2, cap 1.5)"),
    ("Normal", [("Train", {0: 0.82, 1: 1.66, 2: 2.48, 3: 3.32})],
                "the locomotive rolls on road at 6, slower than every proposed shape and level with the wing"),
    ("Pool", [("Zuandiji", {4: 4.96, 5: 11.36, 6: 17.64}), ("Snowmobile", {4: 4.58, 5: 11.00, 6: 17.26}),
              ("Weeder", {4: 4.94, 5: 11.12, 6: 17.30})],
             "they keep part of their road momentum and then crawl at 1.5; far slower than any hull or wader"),
    ("DownStairs", [("Boat", {9: 1.50, 10: 2.24}), ("Canoe", {9: 1.50, 10: 2.24}), ("Train", {9: 0.62, 10: 1.18})],
                   "nobody is driven down stairs; these roll down on the speed they arrive with"),
    ("UpSteep", [("Plane", {11: 0.82, 12: 1.38}), ("Wing", {11: 0.62, 12: 0.82}), ("Zuandiji", {11: 0.64, 12: 1.08}),
                 ("Train", {11: 0.98, 12: 1.62})],
                "a smooth ramp holds nobody but the hulls; the plane flies over it, the wing glides up on its road "
                "pair, the drill and the locomotive drive up at their road pace, all behind the car"),
    ("PoolSteep", [("Plane", {15: 0.82}), ("Wing", {15: 0.62}), ("Zuandiji", {15: 0.66}), ("Train", {15: 0.98})],
                  "as on UpSteep"),
    ("DownSteep", [("Boat", {13: 2.24, 14: 2.94}), ("Canoe", {13: 2.24, 14: 2.94}), ("Plane", {13: 0.82, 14: 1.38}),
                   ("Wing", {13: 1.00, 14: 1.64}), ("Zuandiji", {13: 0.64, 14: 1.06}), ("Train", {13: 0.94, 14: 1.54})],
                  "no drive on the way down: everyone rolls on its momentum, the plane flies level"),
    ("Bridge", [("Train", {19: 2.56})], "the locomotive drives over the hump at its road pace of 6"),
    ("SinglePlank", [("Car", {20: 6.86, 21: 10.80}), ("Zuandiji", {20: 6.88, 21: 10.82}),
                     ("Snowmobile", {20: 6.82, 21: 10.76}), ("SandCar", {20: 6.82, 21: 10.76}),
                     ("Weeder", {20: 6.84, 21: 10.78})],
                    "stopped on entry (not held), then they crawl along the plank at 1.5"),
    ("SinglePlank", [("Wing", {20: 2.04, 21: 3.18})],
                     "a wing arriving on the ground is stopped, then walks the plank at its pair of 5"),
    ("SinglePlank", [("Boat", {20: 19.84, 21: 32.06}), ("Canoe", {20: 19.84, 21: 32.06}),
                       ("Train", {20: 16.94, 21: 29.30})],
                      "no drive on planks: they drift on at 0.5, the least speed the brake leaves"),
    ("SoftBridge", [("Wing", {28: 3.16})], "stopped on entry, then walks the bridge at 5"),
    ("SnowField", [("Boat", {29: 6.54, 30: 13.12}), ("Canoe", {29: 6.54, 30: 13.12}), ("Train", {29: 16.94, 30: 37.52})],
                  "hulls crawl at 1.5; the locomotive has no drive off rails and drifts at 0.5"),
    ("DesertField", [("Boat", {31: 6.54, 32: 13.12}), ("Canoe", {31: 6.54, 32: 13.12}),
                     ("Train", {31: 16.94, 32: 37.52})], "as on snow"),
    ("SwampField", [("Zuandiji", {33: 5.24, 34: 11.66}), ("Snowmobile", {33: 4.92, 34: 11.36}),
                    ("Weeder", {33: 5.24, 34: 11.42})], "as in the pool"),
    ("RailWay", [("Boat", {35: 6.54, 36: 13.12}), ("Canoe", {35: 6.54, 36: 13.12})], "hulls crawl at 1.5"),
    ("GrassLand", [("Boat", {37: 6.54, 38: 13.12}), ("Canoe", {37: 6.54, 38: 13.12}), ("Train", {37: 20.48, 38: 41.06})],
                  "as on snow"),
]


def terrain_rules():
    """The terrain table itself, as the racers, the track builder and the opponents use it."""
    lines = ["", "## What each terrain means", "",
             "From the game's terrain table (`game/progress/TerrainTable.h`). *Pair*: the drive and cap",
             "pair that applies (none: nobody is driven, the road cap still brakes). *Slope*: slope",
             "gravity instead of ordinary ground's, and no brake on rolling back. *Slab*: flat ground",
             "without colliders of its own; the track lays one slab under each run of it. *Ahead*: how",
             "far before its start the segment already counts as under a racer. *Obstacle*: the plane",
             "climbs by the height of the segment's `blockCollider` too. *Stopped on entry*: shapes",
             "that arriving on the ground stops (a wing only when it is not gliding); the opponents",
             "hold back a shape that the ground under them would stop. *Afloat*: water; these hulls",
             "are proposed first once a racer is over it, and a hull leaving it runs aground unless",
             "more water follows.", "",
             "| terrain | value | pair | slope | slab | ahead | obstacle | stopped on entry | afloat |",
             "|---|---|---|---|---|---|---|---|---|"]

    def mark(flag):
        return "yes" if flag else ""

    for t in terrain_table.TERRAINS:
        pair = "none" if t["noDrive"] else t["drive"]
        ahead = f"{-t['checkStartOffset']:g}" if t["checkStartOffset"] else ""
        lines.append(f"| {t['name']} | {t['value']} | {pair} | {mark(t['slope'])} | {mark(t['groundCollider'])} | "
                     f"{ahead} | {mark(t['checkOverBlock'])} | {', '.join(t['stopsOnEntry'])} | "
                     f"{', '.join(t['afloat'])} |")
    return lines


def terrain_doc():
    T = vehicles.TUNING
    lines = ["# Terrain and vehicle tuning", "",
             "Generated by `tools/assetgen/generate_assets.py` from its tuning table and the game's terrain",
             "table (`game/progress/TerrainTable.h`, exported to `tools/assetgen/terrain_table.json` by",
             "`korvel-sim terrain-table`); edit those and run the generator, not this file.",
             "`korvel-sim terrain-matrix` measures every shape on every terrain template; `korvel-sim",
             "terrain-matrix --check` lists where the measured times and the shapes the race proposes (the",
             "opponents' and the guide's knowledge) disagree.", "",
             "## How the numbers work", "",
             "- Every racer's body has engine gravity off. On ordinary ground the controller pulls it down",
             "  with -29; on slopes (stairs up, steep ramps, pool bank, escalator) with only -1, so a racer",
             "  that is driven up a slope keeps its pace. The plane (a climber) gets neither.",
             "- A drive value is an acceleration (units/s^2) applied while the forward speed is below",
             "  the cap. Drives of 25-40 reach the cap within half a second; a cap is the cruise speed.",
             "  A drive below 0.1 is no push at all; a cap of 0 brakes anything above 0.5.",
             "- \"Crawl\" is drive 2, cap 1.5: the racer is not stuck, but it is clearly the wrong shape.",
             "- Surfaces are friction-free, so the drives alone set the pace; the one exception is the",
             "  slope under stairs up (`Physics/Stairs`, friction 3). The engine multiplies the two",
             "  frictions of a contact: vehicles carry 1 (`Physics/Vehicle`), the walker and the wing 0",
             "  (`Physics/Walker`), so only wheels, tracks and hulls lose grip there.",
             "- Nothing on friction-free ground would stop a racer that rolls backwards: one held at an",
             "  escalator or a pool bank slides back off the slope with nothing to drive it. Off the",
             "  slopes the controller therefore keeps 85 % of any backward speed per physics step and",
             "  drops it below 0.1, so a racer knocked back comes to rest within about half a unit.",
             "- A box's end face catches a racer's box at a seam between two colliders of one height and",
             "  stops it dead. Rising ramps are therefore carried on 1 unit below the ground before them,",
             "  falling ones start 0.05 under their ledge, and water surfaces rise from 0.03 under the",
             "  road before them to 0.03 over the road after them.",
             "- The same holds for a box sliding up a wall of stacked boxes: every piece of a barricade",
             "  collides as its whole column, so a plane taking off against the wall climbs over it.",
             "- Racer bodies have rotation and x frozen (constraints 57): they never tumble and never",
             "  leave their lane.",
             "- Plane: `_upSpeed` 45, `_upHeight` 5.5. It cruises 5.5 above the exit of the segment",
             "  under it, which clears the 2.4 block, the 3.5 wagon and the 5.2 containers without",
             "  climbing, and climbs to exit + obstacle + 5.5 over cliffs, trains, bridges and stacks.",
             "  It is deliberately slow (7): it passes everything, so it must never be the fastest",
             "  where another shape is proposed.",
             "- Wing: glides at up to 18 (`_wingSpeed` 30, `_wingMaxSpeed` 18) while falling at",
             "  g / 2.5 (about 3.9), which carries it roughly 20 + 2 x drop units after a ledge.",
             "- Walker: `_climbSpeed` 9 up rock walls; the climb gravity decays by 0.5 per step after",
             "  the top, which gives the small hop over the edge.",
             "- Drill: road 9; blocks break one piece per physics step in its lane (six pieces, 0.12 s).",
             "", "## Speed caps by shape (drive / cap)", ""]
    hdr = "| shape | " + " | ".join(vehicles.CLASSES) + " |"
    lines += [hdr, "|" + "---|" * (len(vehicles.CLASSES) + 1)]
    for shape in vehicles.PT:
        lines.append(f"| {shape} | " + " | ".join(f"{T[shape][c][0]:g} / {T[shape][c][1]:g}" for c in vehicles.CLASSES)
                     + " |")
    lines += terrain_rules()
    lines += ["", "## By terrain", "",
              "The shapes the race proposes, best first; speed is the cap that applies there.", ""]
    for terrain in terrain_table.TERRAINS:
        name = terrain["name"]
        lines += [f"### {name}", "", NOTES[name], ""]
        if not terrain_table.proposed(terrain):
            lines += ["The race proposes no shape here.", ""]
            continue
        lines += ["| shape | pair | expected speed |", "|---|---|---|"]
        for sh in terrain_table.proposed(terrain):
            if terrain["noDrive"]:
                lines.append(f"| {sh} | none | rolls on momentum |")
                continue
            d, c = T[sh][terrain["drive"]]
            lines.append(f"| {sh} | {d:g} / {c:g} | {c:g} |")
        lines.append("")
    lines += ["## Shapes that cross where the race does not propose them", "",
              "Times are seconds over the segment, by road id, from `korvel-sim terrain-matrix` (a lone",
              "racer coming off plain road). Everywhere else an unproposed shape is held, stalls or falls.",
              "On cliffs, trains, container stacks, traps and through blocks none crosses.", "",
              "| terrain | shape | time by road id | why |", "|---|---|---|---|"]
    for terr, entries, why in UNPROPOSED:
        for shape, times in entries:
            t = ", ".join(f"{road}: {s:.2f}" for road, s in times.items())
            lines.append(f"| {terr} | {shape} | {t} | {why} |")
    lines += ["", "## Known limits of the tuning", "",
              "- Down stairs: the race proposes the walker first, but it is not the fastest there. Nobody",
              "  is driven down stairs and every shape keeps the speed it arrives with (the walker's cap of",
              "  8 brakes it, the car keeps 15), so the car rolls down road 9 in 0.26 s against the",
              "  walker's 0.46 s, and every wheel beats the walker. No template can change that without",
              "  making the walker faster than the car on the road. The levels put stairs down after stairs",
              "  up, where the racer arrives as the walker anyway.",
              "- The motorcycle stalls at the foot of stairs up (no grip), although no entry rule holds it",
              "  there; shapes held by the stairs' rule stall at the same place before their rule applies.",
              ""]
    return "\n".join(lines)
