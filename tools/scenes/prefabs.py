"""The prefabs the scenes place: the ridden horse, ponies, carrots and the world's props."""
from scene_kit import comp, obj


def hair_springs():
    """The tail's hair swings after the body's turns and the clips' swishes; the mane, short
    and lying on the neck, lags the neck's nods and turns a little and soon settles."""
    return [comp("JointSpring", joints=["Tail0", "Tail1", "Tail2"], frequency=2.2, maxAngle=28),
            comp("JointSpring", joints=["Mane0", "Mane1", "Mane2", "Mane3"], frequency=1.8,
                 maxAngle=12)]


def horse():
    """The ridden horse: the model's body is its first child; trails sit on two legs."""
    trail = dict(time=0.7, width=0.22, minVertexDistance=0.08, color=[1.0, 0.85, 0.2, 1.0],
                 tailColor=[1.0, 0.4, 0.7, 0.0])
    return obj("Horse", [
        comp("CharacterController", radius=0.45, height=1.8, center=[0, 0.95, 0], stepOffset=0.35,
             slopeLimit=50, gravity=25),
        comp("Animation", model="models/horse", clip="Idle",
             loopingClips=["Idle", "Walk", "Trot", "Gallop"], blendSeconds=0.2),
        *hair_springs(),
        comp("ClickListeners"),
        comp("GaitPace"),
        comp("JumpLift", height=1.0, cameraDip=0.25),
        comp("FallRescue"),
        comp("BlobShadow", radius=1.1, opacity=0.4),
    ], [
        obj("Side", [comp("SphereCollider", radius=0.75)], tag="PlayerSide",
            position=[0, 1.0, 0.8]),
        obj("FrontLegTrail", [comp("TrailRenderer", enabled=False, **trail)], tag="Leg1",
            position=[-0.22, 0.2, 0.62]),
        obj("HindLegTrail", [comp("TrailRenderer", enabled=False, **trail)], tag="Leg2",
            position=[0.22, 0.2, -0.62]),
        obj("SideCamera", [comp("Camera", fieldOfView=45, nearClip=0.2, farClip=400)],
            active=False, position=[5.2, 1.7, 1.2], rotation=[8, -100, 0]),
    ], tag="Player", model="models/horse")


def ghost_horse():
    """The best ride's ghost: the horse's model and clips, pale and see-through, with no
    collider (nothing bumps into it or takes a carrot) and no sounds (no event receiver)."""
    return obj("GhostHorse", [
        comp("Animation", model="models/horse", clip="Idle",
             loopingClips=["Idle", "Trot", "Gallop"]),
    ], model="models/horse", set={"Body:SkinnedMeshRenderer.transparent": True,
                                  "Body:SkinnedMeshRenderer.color": [0.72, 0.86, 1.0, 0.55]})


def pony():
    return obj("Pony", [
        comp("Animation", model="models/horse", clip="Gallop", loopingClips=["Gallop"]),
        *hair_springs(),
        comp("GaitPace"),
        comp("BlobShadow", radius=0.7, opacity=0.35),
    ], scale=0.62, model="models/horse")


def carrot():
    """A carrot that catches the eye: it hovers, turns and glows; when taken, its burst stays
    behind for a moment. The trigger stays put on the ground while the body bobs."""
    glow = obj("Glow", [comp("SpriteRenderer", sprite="carrot_glow", billboard=True,
                             color=[1, 1, 1, 0.9])], position=[0, 0.45, 0], scale=1.35)
    return obj("Carrot", [
        comp("SphereCollider", isTrigger=True, radius=1.2, center=[0, 0.6, 0]),
        comp("CarrotBehaviour", Pop="Pop"),
        comp("BlobShadow", radius=0.45, opacity=0.35),
    ], [
        obj("Body", [comp("BobAndSpin", bobHeight=0.1, bobSeconds=1.8, spinDegreesPerSecond=70)],
            [glow], model="models/carrot", position=[0, 0.12, 0]),
        obj("Pop", [comp("SpriteRenderer", sprite="carrot_pop", billboard=True, sortingOrder=1),
                    comp("PickupPop", seconds=0.45, growTo=2.6)],
            active=False, position=[0, 0.6, 0], scale=0.8),
    ], scale=1.4)


HORSESHOE_REACH = 1.2  # half the width of a horseshoe's trigger box


def horseshoe():
    """A golden horseshoe: it hovers, spins and glows like a carrot. Its trigger is a flat box
    round the shoe, so a horse passing near takes it; a shoe set high (free mode's jump shoes)
    is out of a standing horse's reach and in a jumping one's."""
    glow = obj("Glow", [comp("SpriteRenderer", sprite="carrot_glow", billboard=True,
                             color=[1, 0.9, 0.5, 0.9])], position=[0, 0.4, 0], scale=1.2)
    reach = 2 * HORSESHOE_REACH
    return obj("Horseshoe", [
        comp("BoxCollider", isTrigger=True, size=[reach, 0.8, reach], center=[0, 0.4, 0]),
        comp("HorseshoePickup", Pop="Pop"),
    ], [
        obj("Body", [comp("BobAndSpin", bobHeight=0.08, bobSeconds=1.6, spinDegreesPerSecond=90)],
            [glow], model="models/horseshoe", position=[0, 0.1, 0], scale=1.4),
        obj("Pop", [comp("SpriteRenderer", sprite="carrot_pop", billboard=True, sortingOrder=1),
                    comp("PickupPop", seconds=0.45, growTo=2.6)],
            active=False, position=[0, 0.4, 0], scale=0.8),
    ])


def prop(name, model, collider=None):
    components = [collider] if collider else []
    return obj(name, components, model="models/" + model)


def tree(name, model, trunk_radius, crown_height, crown_radius):
    """A trunk the horse bumps into, and a crown the cameras stop in front of; the crown's
    underside stays above the horse's back at the smallest scale the layouts use (0.85)."""
    t = prop(name, model, comp("CapsuleCollider", radius=trunk_radius, height=4, center=[0, 2, 0]))
    t["children"] = [obj("Crown", [comp("SphereCollider", radius=crown_radius,
                                        center=[0, crown_height, 0])])]
    return t


def swinging(name, model):
    """A decoration whose hanging part swings to and fro."""
    return obj(name, [comp("BoxCollider", size=[0.4, 3.0, 0.4], center=[0, 1.5, 0]),
                      comp("ElementMovement", on="Swing")], model="models/" + model)


PREFABS = {
    "Horse": horse,
    "Pony": pony,
    "Carrot": carrot,
    "GhostHorse": ghost_horse,
    "Horseshoe": horseshoe,
    "Fence": lambda: prop("Fence", "fence", comp("BoxCollider", size=[4.0, 1.4, 0.3],
                                                 center=[0, 0.7, 0])),
    "Tree": lambda: tree("Tree", "tree_broadleaf", trunk_radius=0.45, crown_height=3.4,
                         crown_radius=1.2),
    "Pine": lambda: tree("Pine", "tree_pine", trunk_radius=0.4, crown_height=3.3,
                         crown_radius=0.9),
    # Low enough to jump (the jump lifts the horse 1.0), too tall to step over.
    # Tagged so the autoplays know it is meant to be jumped.
    "Rail": lambda: dict(prop("Rail", "rail", comp("BoxCollider", size=[4.2, 0.68, 0.2],
                                                   center=[0, 0.34, 0])), tag="Rail"),
    "Rock": lambda: prop("Rock", "rock", comp("SphereCollider", radius=0.9, center=[0, 0.4, 0])),
    "HayBale": lambda: prop("HayBale", "haybale", comp("BoxCollider", size=[1.6, 1.1, 1.1],
                                                       center=[0, 0.55, 0])),
    "Barn": lambda: prop("Barn", "barn", comp("BoxCollider", size=[8.4, 6.0, 10.4],
                                              center=[0, 3.0, 0])),
    "Sign": lambda: swinging("Sign", "sign"),
    "Lantern": lambda: swinging("Lantern", "lantern"),
    "Flag": lambda: swinging("Flag", "flag"),
}
