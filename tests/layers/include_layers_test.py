#!/usr/bin/env python3
"""The layer check itself: upward includes are caught, downward ones pass."""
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
]


class IncludeLayersTest(unittest.TestCase):
    def test_cases(self):
        for source, include, fails in CASES:
            with self.subTest(source=source, include=include), tempfile.TemporaryDirectory() as d:
                root = pathlib.Path(d)
                path = root / source
                path.parent.mkdir(parents=True)
                path.write_text(f'#include "{include}"\n#include <vector>\n')
                self.assertEqual(bool(include_layers.check(root)), fails)


if __name__ == "__main__":
    unittest.main()
