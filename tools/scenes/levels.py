"""The challenge levels and the free-ride world: each its own place.

A level is laid out from a theme: the arena's size and shape of ground, the props that stand
in it, the sky and fog, where the carrots lie, and the path the three ponies run. Layouts are
drawn from a seeded random generator, so running the generator again gives the same files.
The carrots lie in a trail (trail_shape), a little harder level by level. Each level's time was
set from rides of the rookie autoplay, our stand-in for a new player (`tools/ride-levels.py`,
both sticks, seeds 1-3): its slowest win leaves about 60 % of level 1's clock, falling to about
a fifth by the last level; the expert autoplay keeps more than half. Change a layout and ride again.
A win earns one star; stars=(two, three) are the seconds left it needs for two and for three:
two at the rookie's typical time left (rounded down), three at 85 % of the expert's, but at
least a second above two where the expert barely beats the rookie (levels 1-3).
THEMES is the table of levels, one row each, in order: a level more is a row more (and the game's
count, game::kLevelCount in game/state/static_variables.h, one higher).
"""
import math
import random

from level_hud import level_interface, set_layer
from scene_kit import ALL_BUT_UI, SOUND_BOARD, comp, interface_camera, obj, ring

CENTER = (466.0, -25.0)  # the arena's centre: the free-look camera starts beside it

THEMES = [
    dict(name="Meadow", ground=[1, 1, 1], carrots=5, radius=38, seed=1, seconds=30, stars=(23, 24), hills=3, hill_height=6,
         props={"Tree": 10, "Rock": 4, "HayBale": 6}, barn=True, swings=("Sign", "Flag", "Lantern"),
         sky=([0.28, 0.55, 0.92], [0.78, 0.88, 0.97]), fog=([0.75, 0.84, 0.92], 60, 190),
         light=[0.4, -1.0, 0.5], ambient=[0.46, 0.5, 0.58], clouds=0.35),
    dict(name="Orchard", ground=[0.92, 1.0, 0.82], carrots=7, radius=42, seed=2, seconds=25, stars=(15, 16), hills=2, hill_height=4,
         props={"Tree": 34, "HayBale": 4}, rows=True, swings=("Sign", "Flag"),
         sky=([0.32, 0.6, 0.95], [0.85, 0.92, 0.98]), fog=([0.8, 0.88, 0.94], 70, 200),
         light=[-0.3, -1.0, 0.6], ambient=[0.5, 0.52, 0.56], clouds=0.5),
    dict(name="Pine clearing", ground=[0.72, 0.86, 0.74], carrots=9, radius=44, seed=3, seconds=30, stars=(16, 17), hills=5, hill_height=9,
         props={"Pine": 40, "Rock": 10}, swings=("Lantern", "Sign"),
         sky=([0.22, 0.45, 0.8], [0.7, 0.82, 0.9]), fog=([0.62, 0.74, 0.8], 40, 150),
         light=[0.6, -1.0, 0.2], ambient=[0.4, 0.46, 0.5], clouds=0.6),
    dict(name="Hay fields", ground=[1.12, 1.02, 0.62], carrots=11, radius=48, seed=4, seconds=35, stars=(17, 18), hills=2, hill_height=3,
         props={"HayBale": 36, "Tree": 6}, barn=True, swings=("Flag", "Flag", "Sign"),
         sky=([0.35, 0.6, 0.9], [0.95, 0.9, 0.75]), fog=([0.92, 0.88, 0.76], 80, 220),
         light=[0.2, -1.0, 0.8], ambient=[0.55, 0.5, 0.42], clouds=0.2),
    dict(name="Rocky hills", ground=[0.86, 0.88, 0.78], carrots=13, radius=50, seed=5, seconds=45, stars=(20, 24), hills=7, hill_height=12,
         props={"Rock": 40, "Pine": 8}, swings=("Flag", "Lantern"),
         sky=([0.25, 0.5, 0.85], [0.8, 0.85, 0.88]), fog=([0.7, 0.75, 0.8], 60, 200),
         light=[-0.5, -1.0, -0.3], ambient=[0.45, 0.45, 0.5], clouds=0.7),
    dict(name="Sunset farm", ground=[1.1, 0.86, 0.62], carrots=15, radius=52, seed=6, seconds=50, stars=(22, 29), hills=3, hill_height=5,
         props={"HayBale": 16, "Tree": 12, "Fence": 14}, barn=True,
         swings=("Lantern", "Lantern", "Sign"),
         sky=([0.35, 0.3, 0.62], [1.0, 0.62, 0.38]), fog=([0.95, 0.66, 0.48], 50, 180),
         light=[0.9, -0.45, 0.2], ambient=[0.55, 0.42, 0.42], clouds=0.45),
    dict(name="Autumn wood", ground=[1.15, 0.88, 0.5], carrots=18, radius=54, seed=7, seconds=60, stars=(26, 32), hills=4, hill_height=7,
         props={"Tree": 46, "Rock": 8, "HayBale": 4}, swings=("Sign", "Lantern"),
         sky=([0.45, 0.58, 0.78], [0.95, 0.85, 0.7]), fog=([0.88, 0.78, 0.64], 45, 170),
         light=[0.3, -1.0, -0.6], ambient=[0.52, 0.46, 0.4], clouds=0.55),
    dict(name="Misty moor", ground=[0.78, 0.84, 0.8], carrots=21, radius=56, seed=8, seconds=65, stars=(22, 35), hills=6, hill_height=8,
         props={"Rock": 26, "Pine": 14}, swings=("Lantern", "Flag"),
         sky=([0.5, 0.58, 0.66], [0.8, 0.82, 0.84]), fog=([0.78, 0.8, 0.82], 20, 110),
         light=[0.2, -1.0, 0.3], ambient=[0.52, 0.54, 0.58], clouds=0.9),
    dict(name="Lantern evening", ground=[0.58, 0.62, 0.78], carrots=25, radius=58, seed=9, seconds=80, stars=(38, 44), hills=4, hill_height=6,
         props={"Tree": 20, "Pine": 10, "HayBale": 10, "Rock": 6}, barn=True,
         swings=("Lantern", "Lantern", "Lantern", "Lantern"),
         sky=([0.12, 0.16, 0.42], [0.55, 0.42, 0.62]), fog=([0.42, 0.38, 0.55], 40, 160),
         light=[-0.6, -0.6, 0.4], ambient=[0.36, 0.36, 0.5], clouds=0.3),
    dict(name="Grand course", ground=[1.0, 1.05, 0.9], carrots=30, radius=64, seed=10, seconds=85, stars=(31, 45), hills=6, hill_height=10,
         props={"Tree": 24, "Pine": 18, "Rock": 16, "HayBale": 16, "Fence": 18}, barn=True,
         swings=("Sign", "Flag", "Lantern", "Flag"),
         sky=([0.2, 0.5, 0.95], [0.8, 0.9, 1.0]), fog=([0.78, 0.86, 0.95], 70, 230),
         light=[0.5, -1.0, 0.4], ambient=[0.46, 0.5, 0.58], clouds=0.4),
]


LEVEL_COUNT = len(THEMES)
LEVEL_SCENES = [f"Level{n}" for n in range(1, LEVEL_COUNT + 1)]


def world_point(x, z):
    return [round(CENTER[0] + x, 3), 0.0, round(CENTER[1] + z, 3)]


FENCE_LENGTH = 4.0  # the Fence prefab's length along its local X
FLAT_MARGIN = 6.0  # level ground beyond the fence ring before the hills rise


def fence_ring(radius):
    """The arena's edge: sections along the circle, each overlapping the next, so no gap opens."""
    count = math.ceil(2 * math.pi * radius / (FENCE_LENGTH - 0.2))
    # ring() gives the heading whose forward (local Z) runs along the circle; a section's length
    # is its local X, so it turns a quarter less.
    return [obj(f"Fence{i}", prefab="Fence", position=world_point(x, z),
                rotation=[0, round(heading - 90.0, 3), 0])
            for i, (x, z, heading) in enumerate(ring((0, 0), radius, count))]


class Layout:
    """Places things in the arena without overlapping what is already there."""

    def __init__(self, radius, seed, barn=False):
        self.radius = radius
        self.random = random.Random(seed)
        self.taken = [(0.0, 0.0, 6.0)]  # the horse's start
        # The barn's place is kept from the start, so nothing else is put inside it.
        self.barn = (radius * 0.55, radius * 0.5) if barn else None
        if self.barn:
            self.taken.append((*self.barn, 9.0))

    def is_free(self, x, z, clearance):
        return all(math.hypot(x - tx, z - tz) > clearance + tr for tx, tz, tr in self.taken)

    def free_spot(self, clearance, inner=0.0, outer=None):
        outer = outer if outer is not None else self.radius - 3.0
        for _ in range(400):
            a = self.random.uniform(0, 2 * math.pi)
            r = math.sqrt(self.random.uniform((inner / outer) ** 2, 1.0)) * outer
            x, z = r * math.sin(a), r * math.cos(a)
            if self.is_free(x, z, clearance):
                self.taken.append((x, z, clearance))
                return x, z
        raise RuntimeError("the arena is too full to place more")


def props(theme, layout):
    placed = []
    # Wide enough between props for a horse to pass anywhere.
    clearance = {"Tree": 2.6, "Pine": 2.5, "Rock": 2.8, "HayBale": 2.6, "Fence": 3.4}
    for kind, count in theme["props"].items():
        for i in range(count):
            if theme.get("rows") and kind == "Tree":
                row, col = divmod(i, 6)
                x, z = -25 + col * 10, -18 + row * 8
                if not layout.is_free(x, z, 2.0):
                    continue  # a gap in the row where the carrot trail runs
                layout.taken.append((x, z, 2.0))
            else:
                x, z = layout.free_spot(clearance[kind], inner=8.0)
            heading = layout.random.uniform(0, 360)
            scale = round(layout.random.uniform(0.85, 1.25), 2)
            placed.append(obj(f"{kind}{i}", prefab=kind, position=world_point(x, z),
                              rotation=[0, round(heading, 1), 0], scale=scale))
    # Trees beyond the fence give the world its edge.
    kinds = [k for k in ("Tree", "Pine") if k in theme["props"]] or ["Tree"]
    for i, (x, z, _) in enumerate(ring((0, 0), theme["radius"] + 9, 36, phase=0.05)):
        jitter = layout.random.uniform(-3, 3)
        placed.append(obj(f"Edge{i}", prefab=kinds[i % len(kinds)],
                          position=world_point(x + jitter, z - jitter),
                          scale=round(layout.random.uniform(1.1, 1.6), 2)))
    if layout.barn:
        placed.append(obj("Barn", prefab="Barn", position=world_point(*layout.barn),
                          rotation=[0, 210, 0]))
    for i, kind in enumerate(theme["swings"]):
        x, z = layout.free_spot(2.0, inner=6.0, outer=theme["radius"] - 6.0)
        placed.append(obj(f"{kind}{i}", prefab=kind, position=world_point(x, z)))
    return placed


def trail_shape(number):
    """How the carrots of level `number` lie: a trail from the horse's start, each carrot a
    stride from the last, turning a little more and lying a little further apart level by
    level, with a few carrots more than the goal so one missed carrot is not the end."""
    step = number - 1
    return dict(near=12.0 + 0.5 * step, far=16.0 + 1.0 * step, turn=30.0 + 10.0 * step,
                spare=1 if number == 1 else 2 if number <= 5 else 3)


def carrots(theme, layout, shape):
    """The first carrot straight ahead of the horse, in view; each next one seen from the last
    (within the shape's turn of the way the trail runs), bending back inward at the fence."""
    clearance = 3.0
    count = theme["carrots"] + shape["spare"]
    x, z, heading = 0.0, 0.0, 0.0
    spots = []
    for _ in range(count):
        for attempt in range(400):
            spread = shape["turn"] * (1.0 + attempt / 40.0)  # widen the search when boxed in
            first = not spots and attempt == 0
            turn = 0.0 if first else layout.random.uniform(-spread, spread)
            a = math.radians(heading + turn)
            stride = 10.0 if first else layout.random.uniform(shape["near"], shape["far"])
            nx, nz = x + stride * math.sin(a), z + stride * math.cos(a)
            if math.hypot(nx, nz) < layout.radius - 6.0 and layout.is_free(nx, nz, clearance):
                layout.taken.append((nx, nz, clearance))
                x, z, heading = nx, nz, heading + turn
                spots.append((x, z))
                break
        else:
            raise RuntimeError("no room for the carrot trail")
    return [obj(f"Carrot{i}", prefab="Carrot", position=world_point(x, z))
            for i, (x, z) in enumerate(spots)]


RAIL_CLEARANCE = 3.0  # room kept round a rail: props stand clear of its run-up and landing


def rail(name, x, z, heading, layout):
    """A jumping rail at (x, z) lying across the way `heading` runs (its length is its local X)."""
    layout.taken.append((x, z, RAIL_CLEARANCE))
    return obj(name, prefab="Rail", position=world_point(x, z), rotation=[0, round(heading, 1), 0])


def rails_across(carrot_objects, number, layout):
    """A few rails across the carrot trail, each halfway between two carrots, where jumping is
    the quicker way: one on every other stretch of the trail, more in the later levels."""
    spots = [(o["position"][0] - CENTER[0], o["position"][2] - CENTER[1]) for o in carrot_objects]
    count = 2 + number // 3
    placed = []
    for i in range(0, len(spots) - 1, 2):
        if len(placed) == count:
            break
        (ax, az), (bx, bz) = spots[i], spots[i + 1]
        x, z = (ax + bx) / 2, (az + bz) / 2
        if not layout.is_free(x, z, 1.0):
            continue
        heading = math.degrees(math.atan2(bx - ax, bz - az))
        placed.append(rail(f"Rail{len(placed)}", x, z, heading, layout))
    return placed


def jump_course(layout):
    """Free mode's jumping course: rails along a wide curve ahead of the start, a stride of
    gallop apart."""
    course = []
    for i in range(6):
        a = math.radians(i * 14.0)
        radius = 60.0
        # Along a circle that leaves the start straight ahead and bends right.
        x, z = radius * (1 - math.cos(a)), 26.0 + radius * math.sin(a)
        course.append(rail(f"Rail{i}", x, z, math.degrees(a), layout))
    return course


def ponies(theme):
    r = theme["radius"] - 7
    waypoints = [world_point(x, z) for x, z, _ in ring((0, 0), r, 12)]
    return obj("Ponies", [comp("PonyPathBrain", CubeTrans1="Ponies/Pony1",
                               CubeTrans2="Ponies/Pony2", CubeTrans3="Ponies/Pony3")], [
        obj("Pony1", [comp("TweenPath", waypoints=waypoints, closed=True)], prefab="Pony",
            position=waypoints[0]),
        obj("Pony2", prefab="Pony", position=waypoints[0]),
        obj("Pony3", prefab="Pony", position=waypoints[0]),
    ])


def terrain(theme, layout):
    hills = []
    for _ in range(theme["hills"]):
        a = layout.random.uniform(0, 2 * math.pi)
        r = layout.random.uniform(theme["radius"] + 14, theme["radius"] + 40)
        hills.append([round(r * math.sin(a), 1), round(r * math.cos(a), 1),
                      round(layout.random.uniform(0.5, 1.0) * theme["hill_height"], 1)])
    size = 2 * theme["radius"] + 110
    track = [[round(x, 1), 0, round(z, 1)] for x, z, _ in ring((0, 0), theme["radius"] - 7, 24)]
    return obj("Terrain", [
        comp("TerrainCollider", size=[size, 0, size], cellSize=2.5, hills=hills, hillRadius=16,
             rimHeight=6, flatRadius=theme["radius"] + FLAT_MARGIN),
        comp("TerrainRenderer", grassTiling=size / 12.0, path=track, pathWidth=4.5, pathClosed=True,
             color=theme.get("ground", [1, 1, 1]) + [1]),
    ], position=[CENTER[0], 0, CENTER[1]])


def render_settings(theme):
    top, horizon = theme["sky"]
    fog_color, start, end = theme["fog"]
    return {"light": {"direction": theme["light"], "color": [1.0, 0.96, 0.88], "intensity": 1.05,
                      "ambient": theme["ambient"]},
            "fog": {"enabled": True, "color": fog_color, "start": start, "end": end},
            "sky": {"top": top, "horizon": horizon, "cloudCover": theme["clouds"], "sun": True}}


def riding_objects(theme, seconds, carrot_count, challenge=True, number=0, horseshoes=0):
    """What every riding scene has: camera, horse, sounds, interface, referee."""
    start = world_point(0, 0)
    follow = dict(distance=6.5, height=2.7)
    horse_set = {"ClickListeners.JumpButton": "Buttons/JumpButton",
                 "ClickListeners.Controls": "Buttons/Controls",
                 "ClickListeners.Pause": "Buttons/PauseButton",
                 "ClickListeners.PauseObj": "PauseDialog",
                 "Animation.eventReceiver": "HudCamera"}
    objects = [
        interface_camera(SOUND_BOARD),
        # Close and quick enough that the horse is seen from behind in turns. The free-look
        # camera orbits at the follow camera's own distance, so handing over does not jump;
        # free mode has no level controller to make the choice between them.
        obj("MainCamera", [
            comp("Camera", fieldOfView=55, nearClip=0.3, farClip=500, cullingMask=ALL_BUT_UI),
            comp("SmoothFollowCS", target="Horse", distance=follow["distance"],
                 height=follow["height"], rotationDamping=6, heightDamping=3),
            comp("OrbitCamera", target="Horse",
                 distance=round(math.hypot(follow["distance"], follow["height"]), 3)),
        ] + ([] if challenge else [comp("RidingCameraChoice")]), tag="MainCamera",
            position=[start[0], follow["height"], start[2] - follow["distance"]],
            rotation=[round(math.degrees(math.atan2(follow["height"], follow["distance"])), 3), 0,
                      0]),
        obj("Horse", prefab="Horse", position=start, set=horse_set),
        obj("HorseSound", [comp("AudioSource", clip="sounds/win_whinny", playOnAwake=False,
                                volume=1.0)]),
    ]
    objects += [set_layer(o) if o["name"] not in ("Buttons", "Bars") else o
                for o in level_interface(carrot_count, seconds, challenge, horseshoes)]
    if challenge:
        # The best ride's ghost, shown by the referee's GhostRider when one is stored.
        objects.append(obj("Ghost", prefab="GhostHorse", position=start, active=False))
        objects.append(obj("GameController", [
            comp("MainScript", NoofCarrots=carrot_count, targetTime=float(seconds),
                 Level=number, TwoStarSeconds=float(theme["stars"][0]),
                 ThreeStarSeconds=float(theme["stars"][1]),
                 Buttons="Buttons", Bars="Bars", MainCamera="MainCamera", Player="Horse",
                 SideCamera="Horse/SideCamera", PauseScreen="PauseDialog",
                 ObjFail="LevelFailed", ObjSuccess="LevelComplete", Objective="Objective",
                 TimeText="Bars/TimePlate/Text", CarrotText="Bars/CarrotPlate/Text"),
            comp("GhostRider", Referee="GameController", Player="Horse", Ghost="Ghost"),
            comp("ScreenShotsScript"),
        ]))
    else:
        objects.append(obj("GameController", [comp("ScreenShotsScript")]))
    return objects


def level(number):
    theme = THEMES[number - 1]
    layout = Layout(theme["radius"], theme["seed"], theme.get("barn", False))
    # The trail first, so the props stand clear of it.
    carrot_objects = carrots(theme, layout, trail_shape(number))
    jumps = rails_across(carrot_objects, number, layout)
    world = props(theme, layout)
    seconds = theme["seconds"]
    objects = [terrain(theme, layout)] + fence_ring(theme["radius"]) + world + carrot_objects + jumps
    objects.append(ponies(theme))
    objects += riding_objects(theme, seconds, theme["carrots"], number=number)
    return {"render": render_settings(theme), "objects": objects}, seconds


HORSESHOES = 10  # game::kHorseshoeCount
JUMP_SHOES = 3  # the last ones hang where only a jumping horse reaches
# A jump shoe's trigger starts this high: above a standing horse's reach (its "PlayerSide"
# sphere tops out at 1.75), well inside a jump that lifts it 0.7.
JUMP_SHOE_HEIGHT = 1.95


def horseshoes(layout):
    """Free mode's golden horseshoes, scattered away from the start, a few out at the edge."""
    shoes = []
    for n in range(1, HORSESHOES + 1):
        x, z = layout.free_spot(3.0, inner=18.0, outer=layout.radius - 8.0)
        y = JUMP_SHOE_HEIGHT if n > HORSESHOES - JUMP_SHOES else 0.0
        shoes.append(obj(f"Horseshoe{n}", prefab="Horseshoe",
                         position=[world_point(x, z)[0], y, world_point(x, z)[2]],
                         set={"HorseshoePickup.Number": n}))
    return shoes


def free_mode():
    theme = dict(name="Open country", radius=110, seed=42, hills=12, hill_height=14,
                 props={"Tree": 70, "Pine": 50, "Rock": 30, "HayBale": 20}, barn=True,
                 swings=("Sign", "Flag", "Lantern", "Flag", "Lantern"),
                 sky=THEMES[0]["sky"], fog=([0.75, 0.84, 0.92], 80, 260),
                 light=[0.4, -1.0, 0.5], ambient=[0.46, 0.5, 0.58], clouds=0.4)
    layout = Layout(theme["radius"], theme["seed"], theme.get("barn", False))
    course = jump_course(layout)
    objects = [terrain(theme, layout)] + fence_ring(theme["radius"]) + props(theme, layout) + course
    objects += horseshoes(layout)
    objects.append(ponies(theme))
    objects += riding_objects(theme, 0, 0, challenge=False, horseshoes=HORSESHOES)
    return {"render": render_settings(theme), "objects": objects}
