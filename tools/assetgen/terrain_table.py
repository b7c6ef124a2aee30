"""The game's terrain table (game/progress/TerrainTable.h) as `korvel-sim terrain-table` writes
it to terrain_table.json: what each RoadType means, in value order. The C++ table is the
source; after changing it, run

    ./build/tools/sim/korvel-sim terrain-table > tools/assetgen/terrain_table.json

and the generator. A test fails while the file and the table differ."""
import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "terrain_table.json"), encoding="utf-8") as _f:
    _DOC = json.load(_f)

# Drive pair names, as the shape templates' fields spell them ("pool": _poolSpeed, _poolMaxSpeed).
DRIVES = _DOC["drives"]
# One dict per terrain, in RoadType order.
TERRAINS = _DOC["terrains"]
# RoadType values by name.
RT = {t["name"]: t["value"] for t in TERRAINS}
BY_VALUE = {t["value"]: t for t in TERRAINS}


def proposed(terrain):
    """The shapes the race proposes there, best first: over water the hulls lead."""
    return terrain["afloat"] + terrain["candidates"]
