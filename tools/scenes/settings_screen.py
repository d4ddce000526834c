"""The settings dialog, the same in the main menu and in every riding scene: a panel of rows,
each the name of a setting over its control. One entry of ROWS adds a row."""
from scene_kit import (PIXELS_PER_UNIT, adapt, area_box, area_center, button, comp, dialog_title,
                       label, sprite, sprite_info, ui_obj)

PANEL = "panel_settings"
NAME_COLOUR = (0.3, 0.17, 0.05, 1)

# (strings key of the row's name, kind of control, stored key of the setting), filling the
# panel's rows in order: its left column top to bottom, then its right column.
ROWS = [
    ("music", "slider", "MusicVolume"),
    ("effects", "slider", "EffectsVolume"),
    ("stick_size", "choice", "StickSize"),
    ("language_label", "language", "Language"),
    ("left_handed", "switch", "LeftHanded"),
    ("relaxed_timer", "switch", "RelaxedTimer"),
    ("reduce_motion", "switch", "ReduceMotion"),
    ("ghost", "switch", "Ghost"),
]

CONTROL_Y = -0.18  # the control's line, under the name (units from the row's centre)
NAME_Y = 0.3


def slider(path, setting):
    track = button("Track", "slider_track", [0, CONTROL_Y, 0], order=21, pressed=False)
    for c in track["components"]:
        if c["type"] == "DialogButton":
            c.update(offsetX=0, offsetY=0)  # the groove stays put under the finger
    track["children"] = [sprite("Knob", "slider_knob", [0, 0, -0.01], order=22)]
    return [button("Minus", "minus", [-1.5, CONTROL_Y, 0], order=21),
            track,
            button("Plus", "plus", [1.5, CONTROL_Y, 0], order=21)], \
        comp("SettingSlider", setting=setting, Minus=f"{path}/Minus", Plus=f"{path}/Plus",
             Track=f"{path}/Track", Knob=f"{path}/Track/Knob")


def switch(path, setting):
    return [button("Switch", "switch_off", [0, CONTROL_Y, 0], order=21, pressed=False)], \
        comp("SettingSwitch", setting=setting, Button=f"{path}/Switch")


def choice(path, setting):
    sizes = ["stick_small", "stick_medium", "stick_big"]
    options = ui_obj("Options", [], [button(f"Option{i + 1}", art, [(i - 1) * 1.05, 0, 0],
                                            order=21)
                                     for i, art in enumerate(sizes)],
                     position=[0, CONTROL_Y, 0])
    return [options], comp("SettingChoice", setting=setting, Options=f"{path}/Options")


def language(path, setting):
    _, _, width, _ = area_box(PANEL, "row1")
    name = label("Name", None, [0, CONTROL_Y, -0.02], size=0.36, color=NAME_COLOUR, order=21,
                 key="language", width=(width - 160) / 100)
    return [button("Previous", "previous", [-1.5, CONTROL_Y, 0], order=21), name,
            button("Following", "following", [1.5, CONTROL_Y, 0], order=21)], \
        comp("LanguageChoice", setting=setting, Previous=f"{path}/Previous",
             Following=f"{path}/Following")


CONTROLS = {"slider": slider, "switch": switch, "choice": choice, "language": language}


def row(dialog_path, index, key, kind, setting):
    name = f"Row{index + 1}"
    path = f"{dialog_path}/{name}"
    x, y, width, _ = area_box(PANEL, f"row{index + 1}")
    children, control = CONTROLS[kind](path, setting)
    title = label("Title", None, [0, NAME_Y, -0.02], size=0.32, color=NAME_COLOUR, order=21,
                  key=key, width=(width - 24) / 100)
    return ui_obj(name, [control], [title] + children, position=[x, y, -0.01])


def settings_dialog(z=-2.0):
    """The dialog, closed; scenes open it with a SettingsOpener on a gear button. It lies in
    front of the other dialogs (z), and its panel's collider keeps touches off what is behind."""
    info = sprite_info(PANEL)
    panel = sprite("Panel", PANEL, [0, 0, 0], order=20)
    panel["components"].append(comp("BoxCollider", size=[info["width"] / PIXELS_PER_UNIT,
                                                         info["height"] / PIXELS_PER_UNIT, 0.1]))
    close = button("Close", "close", area_center(PANEL, "close"), order=22)
    for c in close["components"]:
        if c["type"] == "DialogButton":
            c.update(MultiresPosition=False, MultiresScale=False)
    rows = [row("SettingsDialog", i, *entry) for i, entry in enumerate(ROWS)]
    for r in rows:
        for o in _buttons_of(r):
            for c in o["components"]:
                if c["type"] == "DialogButton":
                    c.update(MultiresPosition=False, MultiresScale=False)
    return ui_obj("SettingsDialog",
                  [adapt(), comp("SettingsScreen", Close="SettingsDialog/Close")],
                  [panel, dialog_title(PANEL, "settings", order=21), close] + rows,
                  position=[0, -1000, z], active=False)


def _buttons_of(o):
    for child in o.get("children", []):
        if any(c["type"] == "DialogButton" for c in child.get("components", [])):
            yield child
        yield from _buttons_of(child)


def opener(name, position, order=11):
    """The gear button that opens the dialog."""
    return button(name, "settings", position, order=order,
                  extra=[comp("SettingsOpener", Dialog="SettingsDialog")])
