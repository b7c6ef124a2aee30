#!/usr/bin/env python3
"""The layer check itself: upward includes and GL outside the renderer are caught, downward
ones pass."""
import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_layers  # noqa: E402

CASES = [
    # (file, include, fails)
    ("engine/core/Log.cpp", "engine/core/Clock.h", False),
    ("engine/core/Log.cpp", "uikit/GRoot.h", True),
    ("uikit/GRoot.cpp", "engine/core/Log.h", False),
    ("uikit/GRoot.cpp", "game/app/Message.h", True),
    ("game/app/SoundTool.cpp", "game/race/GameControl.h", True),
    ("game/progress/KorvelModel.cpp", "game/app/Message.h", False),
    ("game/progress/GameDataReader.cpp", "game/race/AssetManager.h", True),
    ("game/race/GameControl.cpp", "game/vehicles/PlayerControl.h", False),
    ("game/vehicles/PlayerControl.cpp", "game/race/GameControl.h", False),
    ("game/race/GameControl.cpp", "game/camera/CameraManager.h", True),
    ("game/ui/framework/WinTool.cpp", "game/main/HeadlessGame.h", True),
    ("game/main/KorvelMain.cpp", "game/ui/gallery/UiGallery.h", False),
    ("game/newfolder/Thing.cpp", "game/app/Message.h", True),
    ("engine/render/gl/GlPass2D.cpp", "<epoxy/gl.h>", False),
    ("engine/platform/SdlPlatform.cpp", "<epoxy/gl.h>", False),
    ("uikit/render/UiStage.cpp", "<epoxy/gl.h>", True),
    ("game/ui/gallery/UiGallery.cpp", "<GL/gl.h>", True),
    ("game/ui/gallery/UiGallery.cpp", "<glm/glm.hpp>", False),
]


class IncludeLayersTest(unittest.TestCase):
    def test_cases(self):
        for source, include, fails in CASES:
            with self.subTest(source=source, include=include), tempfile.TemporaryDirectory() as d:
                root = pathlib.Path(d)
                path = root / source
                path.parent.mkdir(parents=True)
                line = include if include.startswith("<") else f'"{include}"'
                path.write_text(f"#include {line}\n#include <vector>\n")
                self.assertEqual(bool(include_layers.check(root)), fails)


if __name__ == "__main__":
    unittest.main()
