"""The riding interface of a level: joystick, jump and pause buttons, time and carrot bars, and
the four dialogs (objective, pause, level complete, level failed)."""
from scene_kit import (PIXELS_PER_UNIT, REF_H, REF_W, UI, adapt, area_box, area_center, button,
                       comp, dialog_title, label, obj, sprite, ui_obj, ui_pos)
from settings_screen import opener, settings_dialog

# The joystick's geometry (game/horse/stick_geometry.h): the knob's rest place in normalised
# screen units (the left thumb's place), how far it goes in screen heights, and the knob's and
# the ring's pictures in reference pixels. The knob at full reach stays inside the ring's rim.
KNOB_REST = [0.16, 0.26]
KNOB_REACH = 0.09
KNOB_SIZE = 88
RING_SIZE = 240


def joystick():
    """Both joystick variants; the picker keeps the one for the player's input. A press
    anywhere on the ring takes the stick, not only one on the knob."""
    def knob(name, variant):
        return obj(name, [
            comp("ScreenImage", texture="joystick_knob"),
            comp(variant, player="Horse", MainCamera="MainCamera",
                 Ring="Buttons/Controls/JoystickBase", maxJoyDelta=KNOB_REACH,
                 knobSize=KNOB_SIZE, ringSize=RING_SIZE,
                 playerSpeed=3.0 if variant == "PlayerJoyStick" else 4.0),
        ], position=[KNOB_REST[0], KNOB_REST[1], 2])
    return obj("Controls", [comp("JoystickPicker", TouchKnob="Buttons/Controls/TouchKnob",
                                 MouseKnob="Buttons/Controls/MouseKnob")], [
        obj("JoystickBase", [comp("ScreenImage", texture="joystick_base",
                                  color=[1, 1, 1, 0.85])],
            position=[KNOB_REST[0], KNOB_REST[1], 1]),
        knob("TouchKnob", "PlayerJoyStick"),
        knob("MouseKnob", "PlayerJoyStickMouse"),
    ])


def carrot_pointer():
    """The arrow toward the nearest carrot out of view; it places itself in screen terms."""
    return ui_obj("CarrotPointer", [
        comp("SpriteRenderer", sprite="carrot_pointer", sortingOrder=3, enabled=False),
        comp("CarrotPointer", MainCamera="MainCamera", HudCamera="HudCamera", Player="Horse",
             edgeMargin=0.3, viewDistance=60),
    ], position=ui_pos(REF_W / 2, REF_H / 2))


def bars(carrots):
    def plate(name, art, px, py, text):
        text_at = area_center(art, "text")
        plate = sprite(name, art, ui_pos(px, py), order=1)
        plate["components"].append(adapt())
        plate["children"] = [label("Text", text, text_at, size=0.34, order=2,
                                   color=(0.25, 0.15, 0.05, 1))]
        return plate
    carrot_plate = plate("CarrotPlate", "hud_carrot", 120, 508, f"0/{carrots}")
    carrot_plate["components"].append(comp("CountBump", grow=1.35, seconds=0.6))
    return obj("Bars", children=[
        plate("TimePlate", "hud_time", 140, 590, "00:00"),
        carrot_plate,
        carrot_pointer(),
    ])


def horseshoe_bar(count):
    """Free mode's plate: the golden horseshoes found so far, of all of them."""
    art = "hud_horseshoe"
    plate = sprite("HorseshoePlate", art, ui_pos(120, 590), order=1)
    plate["components"] += [adapt(), comp("HorseshoeCounter", Text="Bars/HorseshoePlate/Text")]
    plate["children"] = [label("Text", f"0/{count}", area_center(art, "text"), size=0.34, order=2,
                               color=(0.25, 0.15, 0.05, 1))]
    return obj("Bars", children=[plate])


def controls():
    """The stick, jump and pause; the layout follows the left-handed and stick size settings
    and mirrors the plates of the bars with them."""
    layout = {"Controls": "Buttons/Controls", "Buttons": "Buttons", "Bars": "Bars"}
    return obj("Buttons", [comp("RidingLayout", **layout)], children=[
        joystick(),
        button("JumpButton", "jump", ui_pos(845, 115)),
        button("PauseButton", "pause", ui_pos(905, 585)),
    ])


def dialog(name, panel, title, children, components=None, active=False):
    """A dialog adapts to the screen as one piece, so its buttons keep their places on its
    panel."""
    children = [dialog_title(panel, title)] + children
    for child in children:
        for c in child.get("components", []):
            if c["type"] == "DialogButton":
                c.update(MultiresPosition=False, MultiresScale=False)
    return ui_obj(name, [adapt()] + (components or []), [
        sprite("Panel", panel, [0, 0, 0], order=10)] + children,
        position=[0, -1000, -1], active=active)


def objective(carrots, seconds):
    minutes, rest = divmod(int(seconds), 60)
    line = area_box("panel_objective", "line1")[2] / PIXELS_PER_UNIT
    return dialog("Objective", "panel_objective", "objective", [
        label("Goal", f"Collect {carrots} carrots", area_center("panel_objective", "line1"),
              size=0.4, color=(0.3, 0.17, 0.05, 1), width=line),
        label("Time", f"within {minutes:02d}:{rest:02d}", area_center("panel_objective", "line2"),
              size=0.4, color=(0.3, 0.17, 0.05, 1), width=line),
        button("OK", "ok", area_center("panel_objective", "button"), text="ok"),
    ], [comp("OkButton", OKbutton="Objective/OK", Objective="Objective"),
        comp("ObjectiveText", Referee="GameController", Goal="Objective/Goal",
             Time="Objective/Time")], active=True)


def pause():
    return dialog("PauseDialog", "panel_pause", "paused", [
        button("MainMenu", "mainmenu", area_center("panel_pause", "button1"), text="menu"),
        button("NotNow", "notnow", area_center("panel_pause", "button2"), text="resume"),
        button("Restart", "restart", area_center("panel_pause", "button3"), text="restart"),
        opener("Settings", area_center("panel_pause", "settings")),
    ], [comp("PauseMenuButtons", MainMenuButton="PauseDialog/MainMenu",
             NotNowButton="PauseDialog/NotNow", PauseObj="PauseDialog",
             Restart="PauseDialog/Restart")])


def star_slot(name, position, scale=1.0, order=11):
    """A star that WinStars lights: its gold sprite first, the empty one second."""
    size = [scale, scale, 1]
    return ui_obj(name, [], [sprite("Gold", "star_gold", [0, 0, 0], order=order, scale=size),
                             sprite("Empty", "star_empty", [0, 0, 0], order=order, scale=size)],
                  position=position)


def complete():
    # The side stars are drawn smaller than the middle one, as on a podium.
    stars = [star_slot(f"Star{n}", area_center("panel_complete", f"star{n}"),
                       1.0 if n == 2 else 0.76) for n in (1, 2, 3)]
    return dialog("LevelComplete", "panel_complete", "level_complete", [
        ui_obj("Stars", [], stars),
        label("Message", None, area_center("panel_complete", "message"), size=0.36,
              color=(0.3, 0.17, 0.05, 1), key="found_carrots",
              width=area_box("panel_complete", "message")[2] / PIXELS_PER_UNIT),
        button("Next", "next", area_center("panel_complete", "button"), text="next"),
    ], [comp("GameCompletionClickListeners", NextButton="LevelComplete/Next"),
        comp("WinStars", Referee="GameController", Stars="LevelComplete/Stars",
             Message="LevelComplete/Message")])


def failed():
    return dialog("LevelFailed", "panel_failed", "times_up", [
        label("Message", None, area_center("panel_failed", "message"), size=0.34,
              color=(0.3, 0.17, 0.05, 1), key="time_ran_out",
              width=area_box("panel_failed", "message")[2] / PIXELS_PER_UNIT),
        button("MainMenu", "mainmenu", area_center("panel_failed", "button1"), text="menu"),
        button("Retry", "retry", area_center("panel_failed", "button2"), text="retry"),
    ], [comp("GameFailerClickListeners", MainMenuButton="LevelFailed/MainMenu",
             RetryButton="LevelFailed/Retry")])


def level_interface(carrots, seconds, challenge=True, horseshoes=0):
    """Everything of the interface, and the wiring the horse and the referee need."""
    objects = [controls(), pause(), settings_dialog()]
    if challenge:
        objects += [bars(carrots), objective(carrots, seconds), complete(), failed()]
    else:
        objects.append(horseshoe_bar(horseshoes))
    return objects


def set_layer(o, layer=UI):
    o.setdefault("layer", layer)
    for child in o.get("children", []):
        set_layer(child, layer)
    return o
