"""The screens before riding: loading, main menu, horse selection, mode and level selection."""
from level_hud import star_slot
from levels import LEVEL_COUNT, render_settings, THEMES
from prefabs import hair_springs
from scene_kit import (ALL_BUT_UI, PIXELS_PER_UNIT, SOUND_BOARD, UI_ORIGIN_Y, adapt, button, comp,
                       interface_camera, label, obj, sprite, ui_obj, ui_pos)
from settings_screen import opener, settings_dialog


# The banner ad takes a 320 x 50 strip at the top left of the menus; Back sits just under it.
BACK_PLACE = ui_pos(60, 530)


def background(art):
    return ui_obj("Background", [
        comp("SpriteRenderer", sprite=art, sortingOrder=-10),
        comp("MultiResGameObject", isBackground=True, camera="HudCamera"),
    ], position=[0, UI_ORIGIN_Y, 5])


def menu_scene(art, objects, world=None, sounds=SOUND_BOARD):
    scene = {"objects": [interface_camera(sounds, menu=world is None),
                         background(art) if art else None] + objects}
    scene["objects"] = [o for o in scene["objects"] if o]
    if world:
        scene.update(world)
    return scene


def loading():
    # Silent: the loading screen plays nothing, and decoding every sound before its first
    # frame would hold up the first picture; the main menu's sound board loads them.
    return menu_scene("bg_loading", [
        sprite("Title", "title", ui_pos(480, 400), order=1) | {"components": [
            comp("SpriteRenderer", sprite="title", sortingOrder=1), adapt()]},
        sprite("Spinner", "loading_spinner", ui_pos(480, 130), order=2) | {"components": [
            comp("SpriteRenderer", sprite="loading_spinner", sortingOrder=2),
            comp("Spin", degreesPerSecond=[0, 0, -240])]},
        label("Loading", None, ui_pos(480, 60), size=0.32, color=(0.25, 0.15, 0.05, 1),
              key="loading", width=6.0),
        obj("AdManager", [comp("adstest")]),
        obj("Screen", [comp("LoadingScene")]),
    ], sounds=None)


def main_menu():
    return menu_scene("bg_menu", [
        sprite("Title", "title", ui_pos(480, 430), order=1),
        button("Play", "play", ui_pos(480, 215), text="play"),
        button("RateUs", "rateus", ui_pos(480, 95), text="rate_us"),
        button("Sound", "sound", ui_pos(890, 570), pressed=False),
        opener("Settings", ui_pos(785, 570)),
        settings_dialog(),
        obj("Screen", [comp("MainMenuClickListeners", Sound="Sound", Play="Play",
                            RateUs="RateUs")]),
    ])


# The camera's z for each horse, in the order of the game's coat table (game/horse/coats.h),
# whose cameraZ values these are; horse n wears ponyTexture_0n.
HORSE_STOPS = [71.0, 45.5, 20.0, -7.0, -33.5]
CAMERA_X, CAMERA_Y = 510.7, 1.2


def horse_selection():
    theme = THEMES[0]
    horses = []
    for i, z in enumerate(HORSE_STOPS):
        horses.append(obj(f"Horse{i + 1}", [
            comp("Animation", model="models/horse", clip="Idle", loopingClips=["Idle"]),
            *hair_springs(),
            comp("BlobShadow", radius=1.1, opacity=0.4),
            comp("StandOnGround"),
        ], model="models/horse", position=[CAMERA_X + 6.5, 0, z + 1.5], rotation=[0, -115, 0],
            set={"Body:SkinnedMeshRenderer.texture": f"ponyTexture_0{i + 1}"}))
    world = {"render": render_settings(theme)}
    ground = obj("Ground", [
        comp("TerrainCollider", size=[80, 0, 170], cellSize=4, hills=[[34, 45, 6], [36, -15, 8]],
             hillRadius=14),
        comp("TerrainRenderer", grassTiling=12, path=[[6.5, 0, z] for z in (-75, 75)],
             pathWidth=5),
    ], position=[CAMERA_X, 0, 17])
    fences = [obj(f"Fence{i}", prefab="Fence", position=[CAMERA_X + 10, 0, z],
                  rotation=[0, 90, 0]) for i, z in enumerate(range(-48, 90, 4))]
    trees = [obj(f"Tree{i}", prefab="Tree" if i % 2 else "Pine",
                 position=[CAMERA_X + 16 + (i % 3) * 3, 0, -46 + i * 7.5]) for i in range(18)]
    camera = obj("MainCamera", [comp("Camera", fieldOfView=45, farClip=400,
                                     cullingMask=ALL_BUT_UI)],
                 tag="MainCamera", position=[CAMERA_X, CAMERA_Y, HORSE_STOPS[0]],
                 rotation=[4, 90, 0])
    return menu_scene(None, [
        ground, camera, *horses, *fences, *trees,
        button("Back", "back", BACK_PLACE),
        button("Select", "select", ui_pos(480, 70), text="select"),
        button("Forward", "arrow_forward", ui_pos(890, 320)),
        button("Backward", "arrow_backward", ui_pos(70, 320)),
        label("CoatName", "", ui_pos(480, 575), size=0.42, color=(1, 1, 1, 1)),
        label("LockedHint", "", ui_pos(480, 540), size=0.3, color=(1, 1, 1, 1),
              key="locked_horse_hint", width=900 / PIXELS_PER_UNIT) | {"active": False},
        obj("Screen", [comp("HorseSelection", Back="Back", Select="Select", Forward="Forward",
                            Backward="Backward", CoatName="CoatName",
                            LockedHint="LockedHint")]),
    ], world)


def mode_selection():
    return menu_scene("bg_menu", [
        label("Heading", None, ui_pos(480, 520), size=0.5, color=(0.3, 0.17, 0.05, 1),
              key="how_to_ride", width=9.0),
        button("FreeMode", "freemode", ui_pos(275, 300), text="free_ride"),
        button("Challenge", "challenge", ui_pos(685, 300), text="challenge"),
        button("Back", "back", BACK_PLACE),
        obj("Screen", [comp("FreeModeOrChallengeClickListeners", FreeMode="FreeMode",
                            Challenge="Challenge", Back="Back")]),
    ])


def level_selection():
    def spot(n):
        row, col = divmod(n, 5)
        return 480 + (col - 2) * 150, 390 - row * 170
    bright = [button(f"Level{n + 1}", f"level_{n + 1:02d}", ui_pos(*spot(n)))
              for n in range(LEVEL_COUNT)]
    # The overlays adapt to the screen as the buttons under them do, so they stay on top.
    dark = [sprite(f"Locked{n + 1}", f"locked_{n + 1:02d}", ui_pos(*spot(n), -0.05), order=12)
            for n in range(LEVEL_COUNT)]
    for overlay in dark:
        overlay["components"].append(adapt())
    # Under each tile the stars of its best win, adapting to the screen as the tiles do.
    def tile_stars(n):
        x, y = spot(n)
        return ui_obj(f"Level{n + 1}", [adapt()],
                      [star_slot(f"Star{k + 1}", [round((k - 1) * 0.34, 4), 0, 0], 0.26,
                                 order=12) for k in range(3)], position=ui_pos(x, y - 72))
    refs = {f"Level{n + 1}": f"BrightButtons/Level{n + 1}" for n in range(LEVEL_COUNT)}
    return menu_scene("bg_menu", [
        label("Heading", None, ui_pos(480, 560), size=0.5, color=(0.3, 0.17, 0.05, 1),
              key="choose_level", width=5.6),
        obj("BrightButtons", children=bright),
        obj("DarkButtons", children=dark),
        obj("TileStars", children=[tile_stars(n) for n in range(LEVEL_COUNT)]),
        button("Back", "back", BACK_PLACE),
        obj("Screen", [comp("LevelClickListeners", Back="Back", **refs)]),
    ])


MENUS = {
    "Loading": loading,
    "MainMenuScene": main_menu,
    "HorseSelection": horse_selection,
    "ModeSelection": mode_selection,
    "LevelSelection": level_selection,
}
