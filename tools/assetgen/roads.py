"""Road segment and block templates ("Prefabs/Roads/...") as the road catalogue
(docs/road-catalogue.md) describes them."""
import math
import random

from scene import Node, Ref, Res
from terrain_table import RT

WIDTH = 10.0

ROAD_MAT = Res("Material/green/paodao", "material")
TREE_MAT = Res("Material/green/poly", "material")
HILL_MAT = Res("Material/green/Hill_green", "material")
ROAD_PHYS = Res("Physics/RoadCollider", "physics")


def M(name):
    return Res("Material/Common/" + name, "material")


class Segment:
    """Builds one segment template and remembers which renderers the theme recolours."""

    def __init__(self, name, road_type, length, rise=0.0):
        self.root = Node(name)
        self.road_type = road_type
        self.length = length
        self.rise = rise
        self.roads, self.trees, self.hills = [], [], []
        self.visual = self.root.child("Visual")
        self.colliders = self.root.child("Colliders")
        self.scenery = self.root.child("Scenery")
        self.rng = random.Random(name)
        self.extra = {}

    # --- visuals -------------------------------------------------------------
    def mesh(self, parent, name, kind, size, pos, mat, rot=None, role=None, segments=None):
        n = parent.child(name, pos=pos, rot=rot)
        f = {"mesh": kind, "size": list(size)}
        if segments:
            f["segments"] = segments
        n.comp("MeshFilter", **f)
        n.comp("MeshRenderer", materials=[mat])
        if role == "road":
            self.roads.append(n)
        elif role == "tree":
            self.trees.append(n)
        elif role == "hill":
            self.hills.append(n)
        return n

    def road_surface(self, z0, z1, y=0.0, name="Road", kerbs=True, lanes=True):
        L = z1 - z0
        self.mesh(self.visual, name, "box", [WIDTH, 0.3, L], [0, y - 0.15, z0 + L / 2], ROAD_MAT, role="road")
        if kerbs:
            for side in (-1, 1):
                self.mesh(self.visual, "Kerb", "box", [0.3, 0.34, L], [side * 5.15, y - 0.13, z0 + L / 2], M("Kerb"))
        if lanes and L >= 2:
            dash, gap = 1.5, 1.5
            for x in (-2.0, 0.0, 2.0):
                z = z0 + 0.5
                while z + dash <= z1 - 0.25:
                    self.mesh(self.visual, "Lane", "box", [0.12, 0.02, dash], [x, y + 0.005, z + dash / 2], M("LaneMark"))
                    z += dash + gap

    def tree(self, x, z, y=0.0, kind="round"):
        rng = self.rng
        t = self.scenery.child("Tree", pos=[x, y, z], rot=[0, rng.randint(0, 359), 0])
        h = rng.uniform(1.6, 2.6)
        self.mesh(t, "Trunk", "cylinder", [0.35, h, 0.35], [0, h / 2, 0], M("Trunk"), segments=6)
        if kind == "fir":
            for i, (w, hh) in enumerate([(2.2, 1.2), (1.6, 1.0), (1.0, 0.9)]):
                self.mesh(t, "Crown", "cylinder", [w, hh, w], [0, h + 0.2 + i * 0.8, 0], TREE_MAT, role="tree", segments=7)
            self.mesh(t, "SnowCap", "cylinder", [0.7, 0.3, 0.7], [0, h + 2.1, 0], M("Snow"), segments=7)
        else:
            s = rng.uniform(1.6, 2.4)
            self.mesh(t, "Crown", "sphere", [s, s * 1.1, s], [0, h + s * 0.4, 0], TREE_MAT, role="tree", segments=8)
            if rng.random() < 0.5:
                s2 = s * 0.7
                self.mesh(t, "Crown", "sphere", [s2, s2, s2], [s * 0.35, h + s * 0.15, 0.2], TREE_MAT, role="tree",
                          segments=8)

    def hill(self, x, z, y=-0.5, w=None, h=None, mat=None, role="hill"):
        rng = self.rng
        w = w or rng.uniform(6, 11)
        h = h or rng.uniform(2.5, 5.5)
        self.mesh(self.scenery, "Hill", "sphere", [w, h * 2, w * rng.uniform(0.9, 1.4)], [x, y, z], mat or HILL_MAT,
                  role=role, segments=10)

    def dress(self, z0, z1, y=0.0, trees=True, hills=True, kind="round", density=0.22):
        """Trees beside the road and hills further out, both sides, |x| > 6."""
        rng = self.rng
        for side in (-1, 1):
            if trees:
                z = z0 + rng.uniform(0.5, 3.0)
                while z < z1:
                    self.tree(side * rng.uniform(7.0, 10.5), z, y, kind)
                    z += rng.uniform(1.0, 1.0 / density * 1.6)
            if hills:
                z = z0 + rng.uniform(0, 4)
                while z < z1:
                    self.hill(side * rng.uniform(15, 21), z, y - 0.5)
                    z += rng.uniform(7, 11)

    # --- colliders -----------------------------------------------------------
    def box(self, name, center, size, phys=ROAD_PHYS, parent=None):
        n = (parent or self.colliders).child(name, pos=center)
        n.comp("BoxCollider", center=[0, 0, 0], size=list(size), material=phys)
        return n

    def slab(self, z0, z1, top=0.0, name="Ground", width=14.0, thick=1.0, phys=ROAD_PHYS, parent=None):
        return self.box(name, [0, top - thick / 2, (z0 + z1) / 2], [width, thick, z1 - z0], phys, parent)

    def ramp(self, name, p0, p1, width=14.0, thick=1.0, parent=None, phys=ROAD_PHYS, lead=1.0):
        """A box collider whose top face runs from p0 to p1 (points (z, y)).

        A box's end face catches a racer's box at the seam with the ground before it: a
        rising ramp is therefore carried on `lead` units below the ground, so racers meet
        only its top face; a falling one starts 0.05 under the ledge it drops from."""
        (z0, y0), (z1, y1) = p0, p1
        if y1 > y0:
            z0, y0 = z0 - lead, y0 - lead * (y1 - y0) / (z1 - z0)
        elif y1 < y0:
            y0 -= 0.05
        dz, dy = z1 - z0, y1 - y0
        ln = math.hypot(dz, dy)
        th = math.atan2(dy, dz)
        nz, ny = -math.sin(th), math.cos(th)
        cz = (z0 + z1) / 2 - nz * thick / 2
        cy = (y0 + y1) / 2 - ny * thick / 2
        n = (parent or self.colliders).child(name, pos=[0, cy, cz], rot=[-math.degrees(th), 0, 0])
        n.comp("BoxCollider", center=[0, 0, 0], size=[width, thick, ln], material=phys)
        return n

    def water_surface(self, name, L, phys):
        """The surface racers float or wade on: one box rising from 0.03 under the road
        before it to 0.03 over the road after it. A racer that crawls, or is still sunk in
        after a drop, runs its nose into the end face of a next collider of its own height
        and stops dead; this way racers drop onto the water and leave it over the seam,
        with no seam inside."""
        self.ramp(name, (0.0, -0.03), (L, 0.03), phys=phys, lead=0.0)

    # --- finishing -----------------------------------------------------------
    def finish(self, block_point=None, block_collider=None, grass=None):
        end = self.root.child("NextStartPoint", pos=[0, self.rise, self.length])
        fields = {"NextStartPoint": Ref(end), "roadType": RT[self.road_type]}
        if block_point is not None:
            bp = self.root.child("blockPoint", pos=[0, 0, block_point])
            fields["blockPoint"] = Ref(bp)
        if block_collider is not None:
            fields["blockCollider"] = Ref(block_collider, "BoxCollider")
        if grass is not None:
            fields["grassLand"] = Ref(grass, "GeometryFlatGrassland")
        fields["lstRoadRender"] = [Ref(n, "MeshRenderer") for n in self.roads]
        fields["lstTreeRender"] = [Ref(n, "MeshRenderer") for n in self.trees]
        fields["lstHillRender"] = [Ref(n, "MeshRenderer") for n in self.hills]
        self.root.comps.insert(0, ("RoadPrefabItem", fields))
        for group in (self.visual, self.colliders, self.scenery):
            if not group.children:
                self.root.children.remove(group)
        return self.root


# ---------------------------------------------------------------------------
def normal(name, L, block=None, start=False):
    s = Segment(name, "Normal", L)
    z0 = -8 if start else 0
    s.road_surface(z0, L)
    s.dress(z0, L)
    if start:
        # Apron behind the start line: the racers' bodies reach back over it.
        s.slab(-8, 0, name="Apron")
        for i in range(10):
            m = "Finish_Black" if i % 2 == 0 else "Finish_White"
            s.mesh(s.visual, "StartLine", "box", [1.0, 0.02, 0.4], [-4.5 + i, 0.01, 1.2], M(m))
        gate = s.visual.child("StartGate", pos=[0, 0, -1.5])
        # Tall and thin: the camera looks through the gate at the start.
        for side in (-1, 1):
            s.mesh(gate, "Post", "box", [0.4, 6.0, 0.4], [side * 5.6, 3.0, 0], M("Kerb"))
        s.mesh(gate, "Banner", "box", [11.6, 0.5, 0.2], [0, 5.75, 0], M("Banner"))
    return s.finish(block_point=block)


def end_segment():
    s = Segment("Road_End", "End", 10)
    # The player's racer rolls on for a second after the line: 40 units of run-out.
    s.road_surface(0, 40, lanes=False)
    s.slab(0, 40)
    s.dress(0, 40)
    for row in range(2):
        for i in range(10):
            m = "Finish_Black" if (i + row) % 2 == 0 else "Finish_White"
            s.mesh(s.visual, "FinishLine", "box", [1.0, 0.02, 0.5], [-4.5 + i, 0.01, 0.25 + row * 0.5], M(m))
    arch = s.visual.child("FinishArch", pos=[0, 0, 0.5])
    for side in (-1, 1):
        s.mesh(arch, "Post", "box", [0.6, 5.5, 0.6], [side * 5.8, 2.75, 0], M("KerbRed"))
        s.mesh(arch, "Flag", "box", [0.05, 1.2, 0.9], [side * 5.8, 6.1, 0.45], M("Hazard"))
    s.mesh(arch, "Beam", "box", [12.2, 1.2, 0.5], [0, 5.1, 0], M("Banner"))
    for i in range(12):
        m = "Finish_Black" if i % 2 == 0 else "Finish_White"
        s.mesh(arch, "Chequer", "box", [0.9, 0.5, 0.05], [-4.95 + i * 0.9, 5.1, -0.28], M(m))
    return s.finish()


def pool(name, L):
    s = Segment(name, "Pool", L)
    s.mesh(s.visual, "Water", "plane", [WIDTH, 0, L], [0, -0.02, L / 2], M("Water"))
    s.mesh(s.visual, "Basin", "box", [WIDTH, 1.6, L], [0, -0.85, L / 2], M("WaterDeep"))
    for side in (-1, 1):
        s.mesh(s.visual, "Rim", "box", [0.5, 0.5, L], [side * 5.25, -0.1, L / 2], M("Stone"))
    s.water_surface("WaterSurface", L, Res("Physics/Water", "physics"))
    rng = s.rng
    for side in (-1, 1):
        z = 0.6
        while z < L:
            clump = s.scenery.child("Reeds", pos=[side * rng.uniform(5.7, 6.4), 0, z])
            for k in range(3):
                hgt = rng.uniform(0.9, 1.5)
                dx, dz = rng.uniform(-0.25, 0.25), rng.uniform(-0.25, 0.25)
                s.mesh(clump, "Reed", "cylinder", [0.08, hgt, 0.08], [dx, hgt / 2, dz], M("Reed"), segments=5)
                s.mesh(clump, "Head", "cylinder", [0.14, 0.28, 0.14], [dx, hgt, dz], M("ReedTop"), segments=5)
            z += rng.uniform(1.2, 2.6)
    s.dress(0, L, density=0.15)
    return s.finish()


def stairs(name, n, up):
    L = n * 1.0
    rise = 0.5 * n * (1 if up else -1)
    s = Segment(name, "UpStairs" if up else "DownStairs", L, rise)
    for k in range(n):
        top = 0.5 * (k + 1) if up else -0.5 * (k + 1)
        base = min(0.0, rise) - 0.3
        h = top - base
        s.mesh(s.visual, "Step", "box", [WIDTH, h, 1.0], [0, base + h / 2, k + 0.5], ROAD_MAT, role="road")
        s.mesh(s.visual, "Nosing", "box", [WIDTH, 0.04, 0.12], [0, top + 0.01, k + (0.06 if up else 0.94)],
               M("Hazard"))
        for side in (-1, 1):
            s.mesh(s.visual, "Wall", "box", [0.3, h + 0.6, 1.0], [side * 5.15, base + (h + 0.6) / 2, k + 0.5],
                   M("Concrete"))
    if up:
        # The walkers' slope: through the middle of every tread, from half a step before the
        # first riser (where the stairs start to count as under the racer) to the top tread.
        s.ramp("Ramp", (-0.5, 0.0), (L - 0.5, rise), phys=Res("Physics/Stairs", "physics"))
        s.slab(L - 0.5, L, top=rise, name="Top")
    else:
        s.ramp("Ramp", (0.0, -0.25), (L - 0.5, rise))
        s.slab(L - 0.5, L, top=rise, name="Bottom")
    s.dress(0, L, y=min(0, rise))
    return s.finish()


def steep(name, L, rise, kind="UpSteep"):
    s = Segment(name, kind, L, rise)
    mat = M("ConcreteWet") if kind == "PoolSteep" else ROAD_MAT
    role = None if kind == "PoolSteep" else "road"
    h = abs(rise)
    if rise > 0:
        s.mesh(s.visual, "Slope", "wedge", [WIDTH, h, L], [0, h / 2, L / 2], mat, role=role)
    else:
        s.mesh(s.visual, "Slope", "wedge", [WIDTH, h, L], [0, -h / 2, L / 2], mat, rot=[0, 180, 0], role=role)
    s.mesh(s.visual, "Base", "box", [WIDTH, 0.6, L], [0, min(0, rise) - 0.3, L / 2], M("Concrete"))
    for side in (-1, 1):
        if rise > 0:
            s.mesh(s.visual, "Side", "wedge", [0.3, h + 0.3, L], [side * 5.15, (h + 0.3) / 2 - 0.15, L / 2], M("Kerb"))
        else:
            s.mesh(s.visual, "Side", "wedge", [0.3, h + 0.3, L], [side * 5.15, -(h + 0.3) / 2 + 0.15, L / 2], M("Kerb"),
                   rot=[0, 180, 0])
    if kind == "PoolSteep":
        for k in range(int(L)):
            y = rise * (k + 0.5) / L
            s.mesh(s.visual, "Groove", "box", [WIDTH - 0.4, 0.03, 0.08], [0, y + 0.02, k + 0.5], M("Stone"),
                   rot=[-math.degrees(math.atan2(rise, L)), 0, 0])
    s.ramp("Slope", (0.0, 0.0), (L, rise))
    s.dress(0, L, y=min(0, rise))
    return s.finish()


def cliff(name, L, h):
    s = Segment(name, "Cliif", L, h)
    s.road_surface(0, 5)
    s.slab(0, 5, name="RunUp")
    s.box("Cliff", [0, (h - 1) / 2, (5 + L) / 2], [30, h + 1, L - 5], Res("Physics/Rock", "physics"))
    rng = s.rng
    s.mesh(s.visual, "Face", "box", [30, h + 1, L - 5], [0, (h - 1) / 2, (5 + L) / 2], HILL_MAT, role="hill")
    for i in range(9):
        x = -13 + i * 3.25 + rng.uniform(-0.5, 0.5)
        bh = rng.uniform(0.4, 0.8) * h
        s.mesh(s.visual, "Crag", "box", [rng.uniform(2.0, 3.2), bh, 0.8], [x, bh / 2, 5.0 - 0.2], M("RockDark"),
               rot=[0, rng.uniform(-12, 12), 0])
    s.road_surface(5, L, y=h, name="Plateau")
    s.dress(5, L, y=h, hills=False)
    s.dress(0, 5, trees=True, hills=False)
    return s.finish()


def train(name):
    L = 12
    s = Segment(name, "Train", L)
    s.road_surface(0, L)
    s.slab(0, L, name="Road")
    wagon = s.root.child("Wagon", pos=[0, 0, 6.5])
    wagon.comp("BoxCollider", center=[0, 1.75, 0], size=[14, 3.5, 3], material=ROAD_PHYS)
    s.mesh(wagon, "Body", "box", [14, 2.6, 3], [0, 2.0, 0], M("WagonRed"))
    s.mesh(wagon, "Roof", "box", [14.2, 0.25, 3.2], [0, 3.38, 0], M("WagonRoof"))
    for k in range(6):
        s.mesh(wagon, "Rib", "box", [0.12, 2.6, 3.06], [-6.0 + k * 2.4, 2.0, 0], M("WagonRoof"))
    s.mesh(wagon, "Chassis", "box", [13.6, 0.4, 2.6], [0, 0.55, 0], M("SteelDark"))
    for x in (-5.5, -4.3, 4.3, 5.5):
        for zz in (-1.1, 1.1):
            s.mesh(wagon, "Wheel", "cylinder", [0.7, 0.2, 0.7], [x, 0.35, zz], M("SteelDark"), rot=[90, 0, 0],
                   segments=10)
    for zz in (5.6, 7.4):
        s.mesh(s.visual, "CrossRail", "box", [16, 0.05, 0.12], [0, 0.02, zz], M("Rail"))
    for side in (-1, 1):
        sign = s.visual.child("Signal", pos=[side * 6.0, 0, 3.8])
        s.mesh(sign, "Pole", "cylinder", [0.15, 3.0, 0.15], [0, 1.5, 0], M("SignalWhite"), segments=8)
        s.mesh(sign, "CrossA", "box", [1.2, 0.18, 0.05], [0, 2.7, 0], M("SignalWhite"), rot=[0, 0, 35])
        s.mesh(sign, "CrossB", "box", [1.2, 0.18, 0.05], [0, 2.7, 0], M("SignalWhite"), rot=[0, 0, -35])
        s.mesh(sign, "Lamp", "sphere", [0.25, 0.25, 0.25], [0, 2.2, -0.1], M("SignalRed"), segments=8)
    s.dress(0, L)
    return s.finish(block_collider=wagon)


def bridge(name):
    L = 16
    s = Segment(name, "Bridge", L)
    s.ramp("DeckUp", (0, 0), (5, 1.5), width=10.4, thick=0.6)
    # The level span with its girder: 2.5 high, the obstacle height the plane climbs by.
    span = s.colliders.child("DeckSpan", pos=[0, 0.25, 8])
    span.comp("BoxCollider", center=[0, 0, 0], size=[10.4, 2.5, 6], material=Res("Physics/Wood", "physics"))
    s.ramp("DeckDown", (11, 1.5), (16, 0), width=10.4, thick=0.6)
    ang = math.degrees(math.atan2(1.5, 5))
    s.mesh(s.visual, "DeckUp", "box", [10.4, 0.3, math.hypot(5, 1.5)], [0, 0.6, 2.5], M("Plank"), rot=[-ang, 0, 0])
    s.mesh(s.visual, "Deck", "box", [10.4, 0.3, 6], [0, 1.35, 8], M("Plank"))
    s.mesh(s.visual, "DeckDown", "box", [10.4, 0.3, math.hypot(5, 1.5)], [0, 0.6, 13.5], M("Plank"), rot=[ang, 0, 0])
    s.mesh(s.visual, "Girder", "box", [10.0, 1.8, 6], [0, 0.3, 8], M("WoodDark"))
    for side in (-1, 1):
        for z in range(0, 17, 2):
            y = 1.5 * min(z, 5, 16 - z) / 5 if (z < 5 or z > 11) else 1.5
            s.mesh(s.visual, "Post", "box", [0.15, 1.0, 0.15], [side * 5.1, y + 0.5, z], M("WoodDark"))
        s.mesh(s.visual, "RailUp", "box", [0.1, 0.1, math.hypot(5, 1.5)], [side * 5.1, 1.75, 2.5], M("Wood"), rot=[-ang, 0, 0])
        s.mesh(s.visual, "Rail", "box", [0.1, 0.1, 6], [side * 5.1, 2.5, 8], M("Wood"))
        s.mesh(s.visual, "RailDown", "box", [0.1, 0.1, math.hypot(5, 1.5)], [side * 5.1, 1.75, 13.5], M("Wood"), rot=[ang, 0, 0])
    s.mesh(s.visual, "River", "plane", [40, 0, 8], [0, -2.0, 8], M("River"))
    for side in (-1, 1):
        s.mesh(s.visual, "Bank", "box", [40, 2.2, 4], [0, -1.1, 8 + side * 6], HILL_MAT, role="hill")
    s.dress(0, 3, hills=False)
    s.dress(13, 16, hills=False)
    return s.finish(block_collider=span)


def single_plank(name, L):
    s = Segment(name, "SinglePlank", L)
    bow = 0.2 if L > 12 else 0.0
    pieces = 4 if bow else 1
    for x in (-3, -1, 1, 3):
        s.box("Plank", [x, -0.1, L / 2], [0.8, 0.2, L], Res("Physics/Wood", "physics"))
        for k in range(pieces):
            za, zb = L * k / pieces, L * (k + 1) / pieces
            zm = (za + zb) / 2
            y = -bow * 4 * zm * (L - zm) / (L * L)
            s.mesh(s.visual, "Plank", "box", [0.8, 0.16, zb - za + 0.02], [x, y - 0.08, zm], M("Plank"))
        for z in (0.15, L - 0.15):
            s.mesh(s.visual, "EndPost", "cylinder", [0.22, 1.0, 0.22], [x - 0.5, 0.2, z], M("WoodDark"), segments=6)
            s.mesh(s.visual, "EndPost", "cylinder", [0.22, 1.0, 0.22], [x + 0.5, 0.2, z], M("WoodDark"), segments=6)
    s.mesh(s.visual, "Water", "plane", [14, 0, L], [0, -3.0, L / 2], M("River"))
    for side in (-1, 1):
        s.mesh(s.visual, "GorgeWall", "box", [1.5, 3.4, L], [side * 6.0, -1.5, L / 2], M("Rock"))
    s.dress(0, L, trees=False)
    return s.finish()


def container(name):
    L = 14
    s = Segment(name, "Container", L)
    s.road_surface(0, L)
    s.slab(0, L, name="Road")
    stack = s.root.child("Stack", pos=[0, 0, 7.5])
    stack.comp("BoxCollider", center=[0, 2.6, 0], size=[16, 5.2, 5], material=ROAD_PHYS)
    colours = ["ContainerRed", "ContainerBlue", "ContainerOrange", "ContainerGreen"]
    i = 0
    for row, zz in enumerate((-1.25, 1.25)):
        for tier in range(2):
            for col in range(3):
                x = -5.35 + col * 5.35
                c = colours[(i * 3 + row) % 4]
                i += 1
                box = s.mesh(stack, "Container", "box", [5.25, 2.56, 2.46], [x, 1.3 + tier * 2.6, zz], M(c))
                for k in range(5):
                    s.mesh(box, "Rib", "box", [0.08, 2.4, 2.5], [-2.0 + k, 0, 0], M(c))
    s.dress(0, L)
    return s.finish(block_collider=stack)


def elevator(name, rise):
    run = rise * 2.0
    L = run + 3
    s = Segment(name, "Elevator", L, rise)
    s.ramp("Escalator", (0.0, 0.0), (run, rise), width=10.4)
    ang = math.degrees(math.atan2(rise, run))
    s.mesh(s.visual, "Truss", "wedge", [WIDTH, rise, run], [0, rise / 2 - 0.3, run / 2], M("SteelDark"))
    steps = s.visual.child("Steps")
    steps.comp("Animator", controller=Res("Animations/Escalator", "controller"))
    for k in range(int(run) + 1):
        z = k - 1.0
        y = max(0.0, z * rise / run)
        if z < 0:
            continue
        s.mesh(steps, "Step", "box", [9.6, 0.5, 1.0], [0, y + 0.25 - 0.5, z + 0.5], M("Escalator"))
    for side in (-1, 1):
        s.mesh(s.visual, "Handrail", "box", [0.25, 0.2, math.hypot(run, rise)], [side * 5.1, rise / 2 + 1.0, run / 2],
               M("EscalatorRail"), rot=[-ang, 0, 0])
        s.mesh(s.visual, "Balustrade", "box", [0.12, 0.9, math.hypot(run, rise)], [side * 5.1, rise / 2 + 0.5, run / 2],
               M("Glass"), rot=[-ang, 0, 0])
    top = s.root.child("ElevatorTop", pos=[0, rise, run])
    tvis = top.child("Visual")
    tn = Node("Landing")
    n = tvis.add(tn)
    n.pos = [0, -0.15, 1.5]
    n.comp("MeshFilter", mesh="box", size=[WIDTH, 0.3, 3])
    n.comp("MeshRenderer", materials=[ROAD_MAT])
    s.roads.append(n)
    plate = tvis.child("CombPlate", pos=[0, 0.01, 0.15])
    plate.comp("MeshFilter", mesh="box", size=[9.6, 0.02, 0.3]).comp("MeshRenderer", materials=[M("Metal")])
    tcol = top.child("Colliders")
    g = tcol.child("Landing", pos=[0, -0.5, 1.5])
    g.comp("BoxCollider", center=[0, 0, 0], size=[14, 1, 3], material=ROAD_PHYS)
    tend = top.child("NextStartPoint", pos=[0, 0, 3])
    top.comps.append(("RoadPrefabItem", {"NextStartPoint": Ref(tend), "roadType": RT["ElevatorTop"],
                                         "lstRoadRender": [], "lstTreeRender": [], "lstHillRender": []}))
    s.dress(0, L, y=0)
    return s.finish()


def trap(name):
    L = 8
    s = Segment(name, "Trap", L)
    s.slab(0, 6, top=-5, name="PitFloor")
    s.box("Lip", [0, -2.5, 7], [14, 5, 2])
    s.mesh(s.visual, "PitFloor", "box", [WIDTH, 0.4, 6], [0, -5.2, 3], M("PitDark"))
    for side in (-1, 1):
        s.mesh(s.visual, "PitWall", "box", [0.4, 5.4, 6], [side * 5.2, -2.5, 3], M("RockDark"))
    s.mesh(s.visual, "BackWall", "box", [WIDTH, 5.2, 0.3], [0, -2.6, 0.15], M("RockDark"))
    s.mesh(s.visual, "FrontWall", "box", [WIDTH, 5.0, 0.3], [0, -2.5, 5.85], M("RockDark"))
    rng = s.rng
    for i in range(18):
        x = -4.5 + (i % 9) * 1.1 + rng.uniform(-0.2, 0.2)
        z = 1.5 + (i // 9) * 3.0 + rng.uniform(-0.4, 0.4)
        s.mesh(s.visual, "Spike", "wedge", [0.35, 0.9, 0.35], [x, -4.55, z], M("Spike"))
    s.road_surface(6, 8, lanes=False)
    s.mesh(s.visual, "LipFace", "box", [WIDTH, 5.0, 0.2], [0, -2.5, 6.1], M("Concrete"))
    for i in range(10):
        m = "Hazard" if i % 2 == 0 else "HazardBlack"
        s.mesh(s.visual, "Warning", "box", [1.0, 0.03, 0.3], [-4.5 + i, 0.015, 6.2], M(m))
    marker = s.root.child("TrapFloor", pos=[0, -5, 3])
    marker.comp("TrapPrefabItem")
    s.dress(0, L, trees=False)
    return s.finish()


def rock_climb(name, L, h):
    s = Segment(name, "RockClimb", L)
    s.box("Wall", [0, (h - 1) / 2, L / 2], [14, h + 1, L], Res("Physics/Rock", "physics"))
    s.mesh(s.visual, "Wall", "box", [WIDTH + 2, h + 1, L], [0, (h - 1) / 2, L / 2], HILL_MAT, role="hill")
    rng = s.rng
    for i in range(14):
        x = -5 + (i % 7) * 1.6 + rng.uniform(-0.3, 0.3)
        y = 0.5 + (i // 7) * (h / 2) + rng.uniform(0, 0.4)
        s.mesh(s.visual, "Hold", "sphere", [0.3, 0.22, 0.18], [x, y, -0.05], M("Hazard"), segments=6)
    for i in range(6):
        x = -6 + i * 2.4
        s.mesh(s.visual, "Ledge", "box", [2.0, 0.3, 0.5], [x, h * rng.uniform(0.3, 0.8), -0.1], M("RockDark"))
    s.road_surface(0, L, y=h, name="Top", lanes=False)
    s.dress(0, L, y=0, trees=False)
    for side in (-1, 1):
        s.tree(side * 7.5, L * 0.6, h)
    return s.finish()


EXIT_LIFT = 0.03
STRINGER_GAP = 0.005
JOINT_STEP = 0.05


def soft_bridge(name):
    L = 16
    sag = 0.8
    s = Segment(name, "SoftBridge", L)
    n = 8
    pts = [(L * k / n, -4 * sag * (L * k / n) * (L - L * k / n) / (L * L)) for k in range(n + 1)]
    # The far end is hung a little above the road that follows: under a racer's weight the
    # hinges give a few millimetres, and a deck that ends below the road's edge is a lip that
    # stops a frictionless racer dead. Rolling down a step of this size is never felt.
    pts[-1] = (L, EXIT_LIFT)
    deck = s.root.child("Deck")
    planks = []
    for i in range(n):
        (za, ya), (zb, yb) = pts[i], pts[i + 1]
        # Every plank starts a little below the end of the one before, so a racer rolling
        # forward always steps down onto the next plank and never meets its edge: more than
        # the three centimetres the front of a level box sinks into a plank that the racers
        # have pushed steeper than it hangs.
        ya -= JOINT_STEP
        ln = math.hypot(zb - za, yb - ya)
        ang = math.degrees(math.atan2(yb - ya, zb - za))
        p = deck.child(f"Plank{i:02d}", pos=[0, (ya + yb) / 2 - 0.08, (za + zb) / 2], rot=[-ang, 0, 0])
        # Free to swing about x only; the racers push them down, the hinges hold them. Once the
        # last racer is off, the bridge settles in a quarter second instead of the usual two.
        p.comp("Rigidbody", mass=3.0, useGravity=True, isKinematic=False, constraints=1 + 16 + 32, drag=0.5,
               angularDrag=2.0, sleepDelay=0.25)
        p.comp("BoxCollider", center=[0, 0, 0], size=[10.0, 0.16, ln], material=Res("Physics/Wood", "physics"))
        p.comp("HingeJoint", connectedBody=Ref(planks[-1], "Rigidbody") if planks else None,
               anchor=[0, 0.08, -ln / 2], axis=[1, 0, 0])
        if i == n - 1:
            p.comp("HingeJoint", connectedBody=None, anchor=[0, 0.08, ln / 2], axis=[1, 0, 0])
        vis = p.child("Board")
        vis.comp("MeshFilter", mesh="box", size=[9.8, 0.14, ln - 0.06])
        vis.comp("MeshRenderer", materials=[M("Plank" if i % 3 else "Wood")])
        planks.append(p)
        # Hidden stringers right under the planks: the hinges give under the deck's own weight,
        # and planks that sag onto supports further down stand out of line at every joint,
        # a lip a few millimetres high that stops a frictionless racer climbing the far half.
        th = math.atan2(yb - ya, zb - za)
        top = 0.16 + STRINGER_GAP
        cy = (ya + yb) / 2 - (top + 0.15) * math.cos(th)
        cz = (za + zb) / 2 + (top + 0.15) * math.sin(th)
        st = s.colliders.child(f"Stringer{i:02d}", pos=[0, cy, cz], rot=[-math.degrees(th), 0, 0])
        st.comp("BoxCollider", center=[0, 0, 0], size=[9.6, 0.3, ln + 0.1], material=Res("Physics/Wood", "physics"))
    for side in (-1, 1):
        for i in range(n):
            (za, ya), (zb, yb) = pts[i], pts[i + 1]
            ang = math.degrees(math.atan2(yb - ya, zb - za))
            s.mesh(s.visual, "Rope", "box", [0.07, 0.07, math.hypot(zb - za, yb - ya)],
                   [side * 5.2, (ya + yb) / 2 + 1.1, (za + zb) / 2], M("Rope"), rot=[-ang, 0, 0])
        for z in (0.0, L):
            s.mesh(s.visual, "Pillar", "cylinder", [0.35, 2.2, 0.35], [side * 5.2, 0.6, z], M("WoodDark"), segments=8)
    s.mesh(s.visual, "Chasm", "box", [40, 0.5, L - 1], [0, -9, L / 2], M("RockDark"))
    for side in (-1, 1):
        s.mesh(s.visual, "Cliff", "box", [30, 9, 1.0], [0, -4.5, 0.5 if side < 0 else L - 0.5], HILL_MAT, role="hill")
    s.dress(0, 2, hills=False)
    s.dress(L - 2, L, hills=False)
    return s.finish()


def flat_field(name, kind, L):
    rt = {"snow": "SnowField", "desert": "DesertField", "rail": "RailWay", "grass": "GrassLand"}[kind]
    s = Segment(name, rt, L)
    rng = s.rng
    grass = None
    if kind == "snow":
        s.mesh(s.visual, "Snow", "box", [WIDTH, 0.3, L], [0, -0.15, L / 2], M("Snow"))
        for side in (-1, 1):
            z = rng.uniform(0, 2)
            while z < L:
                w = rng.uniform(1.2, 2.4)
                s.mesh(s.scenery, "Drift", "sphere", [w, rng.uniform(0.6, 1.2), w * 1.6],
                       [side * rng.uniform(5.6, 6.5), 0, z], M("SnowShade"), segments=8)
                z += rng.uniform(1.5, 3)
        s.dress(0, L, kind="fir")
    elif kind == "desert":
        s.mesh(s.visual, "Sand", "box", [WIDTH, 0.3, L], [0, -0.15, L / 2], M("Sand"))
        for i in range(int(L / 2)):
            s.mesh(s.visual, "Ripple", "box", [rng.uniform(1.5, 3.5), 0.03, 0.2],
                   [rng.uniform(-4, 4), 0.01, rng.uniform(0.3, L - 0.3)], M("SandDark"), rot=[0, rng.uniform(-15, 15), 0])
        for side in (-1, 1):
            z = rng.uniform(0, 4)
            while z < L:
                self_h = rng.uniform(1.2, 2.2)
                c = s.scenery.child("Cactus", pos=[side * rng.uniform(6.5, 10), 0, z])
                s.mesh(c, "Stem", "cylinder", [0.45, self_h, 0.45], [0, self_h / 2, 0], M("Cactus"), segments=7)
                s.mesh(c, "Arm", "cylinder", [0.3, 0.7, 0.3], [0.4, self_h * 0.6, 0], M("Cactus"), segments=7)
                z += rng.uniform(3, 6)
            z = rng.uniform(0, 4)
            while z < L:
                s.hill(side * rng.uniform(13, 20), z, y=-0.5, mat=M("SandDark"), role=None)
                z += rng.uniform(6, 10)
    elif kind == "rail":
        s.mesh(s.visual, "Ballast", "box", [WIDTH, 0.3, L], [0, -0.15, L / 2], M("Ballast"))
        for x in (-3, -1, 1, 3):
            for dx in (-0.36, 0.36):
                s.mesh(s.visual, "Rail", "box", [0.08, 0.05, L], [x + dx, 0.025, L / 2], M("Rail"))
            z = 0.3
            while z < L:
                s.mesh(s.visual, "Sleeper", "box", [1.1, 0.03, 0.22], [x, 0.012, z], M("Sleeper"))
                z += 0.7
        for side in (-1, 1):
            for z in range(0, int(L), 10):
                pole = s.scenery.child("Catenary", pos=[side * 6.2, 0, z + 5])
                s.mesh(pole, "Pole", "box", [0.2, 4.5, 0.2], [0, 2.25, 0], M("SteelDark"))
                s.mesh(pole, "Arm", "box", [1.6, 0.12, 0.12], [-side * 0.7, 4.3, 0], M("SteelDark"))
        s.dress(0, L, density=0.12)
    else:
        s.mesh(s.visual, "Meadow", "box", [WIDTH, 0.3, L], [0, -0.15, L / 2], M("Meadow"))
        grass = s.root.child("Grass", pos=[0, 0.0, L / 2])
        frame = grass.child("DiggerFrame", scale=[WIDTH, 1, L])
        digger = frame.child("Digger")
        grass.comp("MeshFilter")
        grass.comp("MeshRenderer", materials=[M("GrassBlades")])
        grass.comp("GeometryFlatGrassland", AdjustedColor=[0.46, 0.80, 0.30, 1.0], sizeWidth=0.09, sizeLength=0.38,
                   _densityXZ=[40, int(4 * L)], _normalFlat=[0, 1, 0], _tlDigger=Ref(digger))
        for i in range(int(L)):
            m = "Flower" if i % 2 else "FlowerPink"
            s.mesh(s.scenery, "Flower", "sphere", [0.25, 0.18, 0.25],
                   [rng.choice((-1, 1)) * rng.uniform(5.5, 6.8), 0.2, rng.uniform(0, L)], M(m), segments=6)
        s.dress(0, L)
    return s.finish(grass=grass)


def swamp(name, L):
    s = Segment(name, "SwampField", L)
    rng = s.rng
    s.mesh(s.visual, "Swamp", "plane", [WIDTH, 0, L], [0, -0.03, L / 2], M("Swamp"))
    s.mesh(s.visual, "Bed", "box", [WIDTH, 1.2, L], [0, -0.65, L / 2], M("Mud"))
    s.water_surface("SwampSurface", L, Res("Physics/Water", "physics"))
    for i in range(int(L * 0.8)):
        w = rng.uniform(0.4, 0.8)
        s.mesh(s.visual, "LilyPad", "cylinder", [w, 0.02, w], [rng.uniform(-4.7, 4.7), 0.0, rng.uniform(0.3, L - 0.3)],
               M("LilyPad"), segments=8)
    for side in (-1, 1):
        s.mesh(s.visual, "MudBank", "box", [1.4, 0.5, L], [side * 5.6, -0.1, L / 2], M("Mud"))
        z = 0.4
        while z < L:
            clump = s.scenery.child("Reeds", pos=[side * rng.uniform(5.6, 6.6), 0.1, z])
            for k in range(4):
                hgt = rng.uniform(1.0, 1.8)
                dx, dz = rng.uniform(-0.3, 0.3), rng.uniform(-0.3, 0.3)
                s.mesh(clump, "Reed", "cylinder", [0.08, hgt, 0.08], [dx, hgt / 2, dz], M("Reed"), segments=5)
            z += rng.uniform(1.0, 2.2)
    s.dress(0, L, density=0.12)
    return s.finish()


def build_road(res_name):
    parts = res_name.split("_")
    kind = parts[1]
    L = int(parts[2]) if len(parts) > 2 else 0
    if kind == "Normal":
        return normal(res_name, L, block={10: 6, 15: 9, 20: 12}.get(L))
    if kind == "Pool":
        return pool(res_name, L)
    if kind == "UpStairs":
        return stairs(res_name, L * 2, True)
    if kind == "DownStairs":
        return stairs(res_name, L * 2, False)
    if kind == "UpSteep":
        return steep(res_name, {2: 6, 4: 10}[L], L)
    if kind == "DownSteep":
        return steep(res_name, {2: 6, 4: 10}[L], -L, "DownSteep")
    if kind == "PoolSteep":
        return steep(res_name, 6, 2, "PoolSteep")
    if kind == "Cliif":
        return cliff(res_name, {6: 12, 10: 14}[L], L)
    if kind == "Train":
        return train(res_name)
    if kind == "Bridge":
        return bridge(res_name)
    if kind == "SinglePlank":
        return single_plank(res_name, L)
    if kind == "Container":
        return container(res_name)
    if kind == "Elevator":
        return elevator(res_name, L)
    if kind == "Trap":
        return trap(res_name)
    if kind == "RockClimb":
        return rock_climb(res_name, {3: 6, 5: 7}[L], L)
    if kind == "SoftBridge":
        return soft_bridge(res_name)
    if kind == "SnowField":
        return flat_field(res_name, "snow", L)
    if kind == "DesertField":
        return flat_field(res_name, "desert", L)
    if kind == "RailWay":
        return flat_field(res_name, "rail", L)
    if kind == "GrassLand":
        return flat_field(res_name, "grass", L)
    if kind == "SwampField":
        return swamp(res_name, L)
    raise ValueError(f"no builder for road template {res_name}")


def block(name, block_type):
    root = Node(name)
    fx = "FX/WoodBreakFX" if block_type == 0 else "FX/RockBreakFX"
    root.comp("BlockPrefabItem", destroyEffectAni=Res(fx, "template"))
    rng = random.Random(name)
    for row in range(3):
        for col in range(8):
            p = root.child(f"Piece_{row}_{col}", pos=[-3.5 + col, 0.4 + 0.8 * row, 0.5])
            p.comp("BlockEffectItem", blockType=block_type)
            # 1.02 wide: the lanes (x -3, -1, +1, +3) fall on the seams between columns, and
            # the drill breaks the pieces whose x range holds its own x (bounds exclusive).
            # Every piece's collider covers its whole column: a wall stacked of separate rows
            # has seams that catch a racer sliding up its face (a plane taking off against
            # it). The drill still breaks a column piece by piece, and passes once all are down.
            p.comp("BoxCollider", center=[0, 0.8 * (1 - row), 0], size=[1.02, 2.4, 1.0],
                   material=Res("Physics/Block", "physics"))
            p.comp("AudioSource", loop=False, playOnAwake=False, volume=0.8)
            if block_type == 0:
                m = p.child("Crate")
                m.comp("MeshFilter", mesh="box", size=[0.96, 0.76, 0.96])
                m.comp("MeshRenderer", materials=[M("Crate")])
                for dy in (-0.3, 0.3):
                    b = p.child("Band", pos=[0, dy, 0])
                    b.comp("MeshFilter", mesh="box", size=[0.98, 0.08, 0.98])
                    b.comp("MeshRenderer", materials=[M("CrateBand")])
                d = p.child("Brace", rot=[0, 0, 40 if (row + col) % 2 else -40])
                d.comp("MeshFilter", mesh="box", size=[1.1, 0.08, 0.99])
                d.comp("MeshRenderer", materials=[M("CrateBand")])
            else:
                m = p.child("Boulder", rot=[rng.uniform(-10, 10), rng.uniform(0, 90), rng.uniform(-10, 10)])
                m.comp("MeshFilter", mesh="box", size=[0.95, 0.76, 0.95])
                m.comp("MeshRenderer", materials=[M("Boulder")])
                k = p.child("Chip", pos=[rng.uniform(-0.2, 0.2), 0.3, -0.35], rot=[20, rng.uniform(0, 90), 10])
                k.comp("MeshFilter", mesh="sphere", size=[0.5, 0.3, 0.4], segments=6)
                k.comp("MeshRenderer", materials=[M("RockDark")])
    return root
