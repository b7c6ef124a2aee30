"""Scene object trees for the Korvel asset generator.

A `Node` is one scene object; `Ref(node)` in a field value becomes the node's path when
the tree is written, so templates never spell child paths by hand. Names are made unique
among siblings (the engine resolves a path by the first child of each name).
"""


def r3(v):
    """Rounds a vector or number so that the output is stable and readable."""
    if isinstance(v, (list, tuple)):
        return [r3(x) for x in v]
    if isinstance(v, float):
        x = round(v, 4)
        if x == int(x) and abs(x) < 1e9:
            return int(x) if x != 0 else 0
        return x
    return v


class Ref:
    """A reference to an object of the same tree (or of another root of a scene)."""

    def __init__(self, node, needs=None, absolute=False):
        self.node = node
        self.needs = needs  # component type the target must carry
        self.absolute = absolute


class Node:
    def __init__(self, name, pos=None, rot=None, scale=None, active=True):
        self.name = name
        self.pos = pos
        self.rot = rot
        self.scale = scale
        self.active = active
        self.comps = []
        self.children = []
        self.parent = None

    def add(self, child):
        taken = {c.name for c in self.children}
        if child.name in taken:
            base, n = child.name, 1
            while f"{base}_{n}" in taken:
                n += 1
            child.name = f"{base}_{n}"
        child.parent = self
        self.children.append(child)
        return child

    def child(self, name, pos=None, rot=None, scale=None, active=True):
        return self.add(Node(name, pos, rot, scale, active))

    def comp(self, ctype, **fields):
        self.comps.append((ctype, fields))
        return self

    def has(self, ctype):
        return any(t == ctype for t, _ in self.comps)

    def root(self):
        n = self
        while n.parent is not None:
            n = n.parent
        return n

    def path_from_root(self):
        parts = []
        n = self
        while n.parent is not None:
            parts.append(n.name)
            n = n.parent
        return "/".join(reversed(parts)) if parts else "."

    def walk(self):
        yield self
        for c in self.children:
            yield from c.walk()


class TreeError(Exception):
    pass


def _resolve(ref, holder_root):
    node = ref.node
    if ref.absolute:
        parts = []
        n = node
        while n is not None:
            parts.append(n.name)
            n = n.parent
        return "/" + "/".join(reversed(parts))
    if node.root() is not holder_root:
        raise TreeError(f"reference to {node.name} leaves its tree")
    return node.path_from_root()


def _value(v, holder_root, problems, where, resources):
    if isinstance(v, Ref):
        if v.needs and not v.node.has(v.needs):
            problems.append(f"{where}: {v.node.name} has no {v.needs}")
        return _resolve(v, holder_root)
    if isinstance(v, Res):
        resources.append((v.path, v.kind, where))
        return v.path
    if isinstance(v, (list, tuple)):
        return [_value(x, holder_root, problems, where, resources) for x in v]
    return r3(v)


class Res:
    """A resource path with the kind of file it must be (template, material, ...)."""

    def __init__(self, path, kind):
        self.path = path
        self.kind = kind


def to_json(node, problems, resources, where_file):
    out = {"name": node.name}
    if not node.active:
        out["active"] = False
    if node.pos is not None and any(abs(x) > 1e-9 for x in node.pos):
        out["position"] = r3(list(node.pos))
    if node.rot is not None and any(abs(x) > 1e-9 for x in node.rot):
        out["rotation"] = r3(list(node.rot))
    if node.scale is not None and any(abs(x - 1) > 1e-9 for x in node.scale):
        out["scale"] = r3(list(node.scale))
    root = node.root()
    if node.comps:
        comps = []
        for ctype, fields in node.comps:
            where = f"{where_file}: {node.path_from_root()} {ctype}"
            c = {"type": ctype}
            if fields:
                c["fields"] = {k: _value(v, root, problems, f"{where}.{k}", resources) for k, v in fields.items()}
            comps.append(c)
        out["components"] = comps
    if node.children:
        out["children"] = [to_json(c, problems, resources, where_file) for c in node.children]
    return out


def find_path(root, path, scene_roots=None):
    """Resolves a written path the way the engine does: first child of each name."""
    if path == ".":
        return root
    if path.startswith("/"):
        parts = path[1:].split("/")
        cur = next((r for r in (scene_roots or []) if r.name == parts[0]), None)
        parts = parts[1:]
    else:
        cur = root
        parts = path.split("/")
    for p in parts:
        if cur is None:
            return None
        cur = next((c for c in cur.children if c.name == p), None)
    return cur


# --------------------------------------------------------------------------- the two scenes
def preload_roots():
    """The first scene "Preload": the start-up objects, each on a root of its own, since the
    persistent ones keep their whole tree across scene loads. Order is creation order: the
    start-up component first, the preload starter (which opens the preload window) last."""
    roots = []
    for name, ctype in (("GameInit", "GameInit"), ("Core", "Core"), ("MainThreadDispatcher", "MainThreadDispatcher"),
                        ("AdAgent", "AdAgent"), ("FGUIInit", "FGUIInit"), ("InitPreload", "InitPreload")):
        roots.append(Node(name).comp(ctype))
    # The preload window covers the screen; the camera only gives the frame under it.
    roots.append(Node("Main Camera").comp("Camera"))
    return roots


def lobby_roots():
    """What the race scene "Demo" carries for the interface: its starter and the panel that
    hosts the advertising set-up frame."""
    return [Node("InitLobby").comp("InitLobby"), Node("UIGameLobbyPanel").comp("GameLobbyPanel")]
