#!/usr/bin/env python3
"""Writes the game's scene and prefab files under assets/.

  python3 tools/scenes/make_scenes.py

The files are committed beside this generator; run it again after changing a layout here.
The output is the same every time (layouts come from seeded random generators).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from levels import LEVEL_SCENES, free_mode, level  # noqa: E402
from menus import MENUS  # noqa: E402
from prefabs import PREFABS  # noqa: E402
from scene_kit import UI, write_json  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../assets")
SCENE_LIST = ["Loading", "MainMenuScene", "HorseSelection", "ModeSelection", "LevelSelection",
              "FreeModeScene"] + LEVEL_SCENES


def main():
    for name, make in PREFABS.items():
        write_json(os.path.join(ASSETS, "prefabs", name + ".json"), make())
    for n in range(1, len(LEVEL_SCENES) + 1):
        scene, seconds = level(n)
        write_json(os.path.join(ASSETS, "scenes", f"Level{n}.json"), scene)
        print(f"Level{n}: {scene['objects'][-1]['components'][0]['NoofCarrots']} carrots, "
              f"{seconds} s")
    write_json(os.path.join(ASSETS, "scenes", "FreeModeScene.json"), free_mode())
    for name, make in MENUS.items():
        write_json(os.path.join(ASSETS, "scenes", name + ".json"), make())
    write_json(os.path.join(ASSETS, "scenes", "build.json"),
               {"scenes": SCENE_LIST, "layers": {"Default": 0, "UI": UI}})


if __name__ == "__main__":
    main()
