"""Building blocks for the game's scene files: objects, interface pieces and the HUD.

Every function returns plain dicts in the engine's scene format (see
engine/core/scene_loader.h); make_scenes.py assembles them into scenes and writes JSON.
"""
import json
import math
import os

UI = 5                      # layer of the interface, seen only by the interface camera
UI_ORIGIN_Y = -1000.0       # the interface sits far below the world
PIXELS_PER_UNIT = 100.0
REF_W, REF_H = 960, 640     # the reference screen the interface is laid out for
ALL_BUT_UI = -1 & ~(1 << UI)

_SPRITES = None
_ENGLISH = None


def sprite_info(name):
    """Size and named areas of a sprite, from assets/sprites/sprites.json."""
    global _SPRITES
    if _SPRITES is None:
        here = os.path.dirname(os.path.abspath(__file__))
        with open(os.path.join(here, "../../assets/sprites/sprites.json")) as f:
            _SPRITES = {s["name"]: s for s in json.load(f)["sprites"]}
    return _SPRITES[name]


def english(key):
    """The English text of a strings key: what a label shows before the game sets its language."""
    global _ENGLISH
    if _ENGLISH is None:
        here = os.path.dirname(os.path.abspath(__file__))
        with open(os.path.join(here, "../../assets/strings/en.json"), encoding="utf-8") as f:
            _ENGLISH = json.load(f)["strings"]
    return _ENGLISH[key]


def ui_pos(px, py, z=0.0):
    """Interface units for a point given in reference-screen pixels from the bottom left."""
    return [round((px - REF_W / 2) / PIXELS_PER_UNIT, 4),
            round((py - REF_H / 2) / PIXELS_PER_UNIT + UI_ORIGIN_Y, 4), z]


def obj(name, components=None, children=None, **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def ui_obj(name, components=None, children=None, **keys):
    keys.setdefault("layer", UI)
    return obj(name, components, children, **keys)


def sprite(name, sprite_name, position, order=1, scale=None, color=None):
    fields = {"sprite": sprite_name, "sortingOrder": order}
    if color:
        fields["color"] = color
    keys = {"position": position}
    if scale:
        keys["scale"] = scale
    return ui_obj(name, [comp("SpriteRenderer", **fields)], **keys)


def label(name, text, position, size=0.36, anchor="MiddleCenter", color=(1, 1, 1, 1), order=12,
          key=None, width=None):
    """A text label; with a strings key it shows that text in the player's language. `width` is
    the room it has (units), checked for every language by the tests."""
    fields = {"text": english(key) if key else text, "font": "game", "characterSize": size,
              "anchor": anchor, "color": list(color), "sortingOrder": order}
    if width:
        fields["maxWidth"] = round(width, 4)
    components = [comp("TextLabel", **fields)]
    if key:
        components.append(comp("LocalizedText", key=key))
    return ui_obj(name, components, position=position)


def plate_label(key, area, order, shadow=(0.23, 0.16, 0.12, 0.6)):
    """White words with a soft dark shadow, filling a named area of a plate sprite: its
    centre, its width as room, a line height from its height."""
    x, y, width, height = area
    size = round(height * 0.55 / PIXELS_PER_UNIT, 4)
    room = width / PIXELS_PER_UNIT
    text = label("Label", None, [x, y, -0.02], size=size, order=order + 1, key=key, width=room)
    text["children"] = [label("Shadow", None, [0.02, -0.03, 0.005], size=size, order=order,
                              color=shadow, key=key, width=room)]
    return text


def area_box(sprite_name, area):
    """Centre (local units, z -0.01) and size (pixels) of a named area of a sprite."""
    centre = area_center(sprite_name, area)
    a = sprite_info(sprite_name)["areas"][area]
    return centre[0], centre[1], a["width"], a["height"]


def button(name, sprite_name, position, order=11, extra=None, pressed=True, text=None):
    """A sprite button: collider sized to its sprite, tagged for touches. A sprite with a
    "label" area carries the words of strings key `text` there."""
    info = sprite_info(sprite_name)
    size = [info["width"] / PIXELS_PER_UNIT, info["height"] / PIXELS_PER_UNIT, 0.1]
    fields = {"hasTexture": pressed, "texture1": sprite_name}
    if pressed:
        fields["texture2"] = sprite_name + "_pressed"
    components = [comp("SpriteRenderer", sprite=sprite_name, sortingOrder=order),
                  comp("BoxCollider", size=size),
                  comp("DialogButton", **fields)]
    if extra:
        components += extra
    children = [plate_label(text, area_box(sprite_name, "label"), order + 1)] if text else None
    return ui_obj(name, components, children, tag="Button", position=position)


def area_center(panel, area):
    """Local position (units) of the centre of a named area of a panel sprite."""
    info = sprite_info(panel)
    a = info["areas"][area]
    cx = a["x"] + a["width"] / 2 - info["width"] / 2
    cy = a["y"] + a["height"] / 2 - info["height"] / 2
    return [round(cx / PIXELS_PER_UNIT, 4), round(cy / PIXELS_PER_UNIT, 4), -0.01]


def adapt():
    """Screen adaptation of a whole group: it moves with the screen's aspect and keeps its
    proportions (game/ui/screen_adaptation.h)."""
    return comp("MultiResGameObject")


def dialog_title(panel, key, order=11):
    """The title of a dialog, in the header ribbon of its panel."""
    return plate_label(key, area_box(panel, "title"), order)


def interface_camera(clips, menu=False):
    """The object named "HudCamera", tagged "HUDCamera": the interface camera and, unless clips
    is None, the sound board."""
    camera = comp("Camera", orthographic=True, orthographicSize=REF_H / 2 / PIXELS_PER_UNIT,
                  nearClip=0.1, farClip=50, depth=1, clearFlags="Depth", cullingMask=1 << UI)
    if menu:
        camera.update(depth=0, clearFlags="SolidColor", backgroundColor=[0.45, 0.72, 0.95, 1])
    board = [] if clips is None else [comp("AudioScript", **clips)]
    return obj("HudCamera", [camera] + board, tag="HUDCamera", layer=UI,
               position=[0, UI_ORIGIN_Y, -10])


SOUND_BOARD = {
    "ElementGetClip": "sounds/carrot_pickup", "breathingClip": "sounds/breathing",
    "bgMusic": "sounds/music", "horseStandClip": "sounds/horse_stand",
    "SniffClip": "sounds/sniff", "kickGroundClip": "sounds/kick_ground",
    "lookAroundClip": "sounds/look_around", "eatingClip": "sounds/eating",
    "buttonClick": "sounds/button_click", "trotClip": "sounds/trot", "walkClip": "sounds/walk",
    "runClip": "sounds/gallop", "singleWheenClip": "sounds/whinny", "crashClip": "sounds/crash",
}


def ring(center, radius, count, phase=0.0):
    """Points on a circle around center (x, z), with the heading that faces along the ring."""
    for i in range(count):
        a = phase + 2 * math.pi * i / count
        x = center[0] + radius * math.sin(a)
        z = center[1] + radius * math.cos(a)
        yield x, z, math.degrees(a) + 90.0


def write_json(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
