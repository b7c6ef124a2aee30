#!/usr/bin/env python3
"""Fails when an #include of engine/, uikit/ or game/ points up a layer, or GL is reached
from outside the engine's renderer and platform.

The layers, lowest first, are engine, uikit, game; inside game the folders stack as the
README's layout section says. A folder may include its own files and any folder below it.
Usage: include_layers.py SOURCE_ROOT
"""
import pathlib
import re
import sys

# Rank of each layer; a file may include a rank below its own, or its own folder.
LAYERS = {"engine": 0, "uikit": 1, "game": 2}
GAME_FOLDERS = {
    "app": 0,
    "admediation": 1,
    "services": 2,
    "progress": 3,
    "race": 4, "vehicles": 4, "camera": 4,
    "ui": 5,
    "main": 6,
}
# The race hands each racer its terrain and the racer reports back to the race.
ALLOWED_PAIRS = {("race", "vehicles"), ("vehicles", "race")}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# Raw GL belongs to engine/render/; the platform only makes the context.
GL_INCLUDE = re.compile(r'^\s*#\s*include\s+<((?:epoxy|GL|GLES\d*)/[^>]+)>')
GL_FOLDERS = ("engine/render/", "engine/platform/")


def place(path):
    parts = pathlib.PurePosixPath(path).parts
    if not parts or parts[0] not in LAYERS:
        return None
    sub = parts[1] if parts[0] == "game" and len(parts) > 2 else None
    return parts[0], sub


def violation(src, dst):
    (src_layer, src_sub), (dst_layer, dst_sub) = src, dst
    if LAYERS[dst_layer] != LAYERS[src_layer]:
        return LAYERS[dst_layer] > LAYERS[src_layer]
    if src_layer != "game" or src_sub == dst_sub:
        return False
    if src_sub not in GAME_FOLDERS or dst_sub not in GAME_FOLDERS:
        return True  # a folder with no place in the order is a fault of its own
    if (src_sub, dst_sub) in ALLOWED_PAIRS:
        return False
    return GAME_FOLDERS[dst_sub] >= GAME_FOLDERS[src_sub]


def check(root):
    problems = []
    for layer in LAYERS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp") or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            src = place(rel)
            if src[0] == "game" and src[1] not in GAME_FOLDERS:
                problems.append(f"{rel}: folder game/{src[1]} has no place in the layer order")
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                gl = GL_INCLUDE.match(line)
                if gl and not rel.startswith(GL_FOLDERS):
                    problems.append(f"{rel}:{number}: includes <{gl.group(1)}>; GL is drawn through engine/render/")
                m = INCLUDE.match(line)
                dst = place(m.group(1)) if m else None
                if dst and violation(src, dst):
                    problems.append(f"{rel}:{number}: includes {m.group(1)}, which is above it")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"include layers: {len(problems)} include(s) out of place")
        return 1
    print("include layers: every include points down, and GL stays in the engine")
    return 0


if __name__ == "__main__":
    sys.exit(main())
