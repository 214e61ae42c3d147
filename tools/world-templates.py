#!/usr/bin/env python3
"""Writes the ball world's templates: the three factory boards, their layouts for layout levels
1 to 8, the balls of levels 1 to 8 with their display models, the score point and the earn text.

    tools/world-templates.py            # writes into assets/
    tools/world-templates.py --check    # exits 1 when a committed template differs

The board stands in the x-y plane (the camera looks at it from -z), balls are held to z = 0. The
track of a layout is a zig-zag of ramps: a ball rolls down one ramp, drops through the gap at the
wall onto the next one, and at the end falls through a field of pegs out of the board. Layout level
L has L + 2 ramps and L score points (one per ramp, from the second ramp on); from level 3 on some
ramps are ladders and the track has accelerators, so the longer tracks of the higher levels take
about as long to run as the short ones: a round trip (born line, track, fall, re-entry) of about
30 s, with L paying touches, is what the income per second promises.
"""

import json
import math
import struct
import sys
import zlib
from pathlib import Path

from generated_files import write_or_check

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
HEADER = "// Made by tools/world-templates.py: edit the tool and run it again, not this file.\n"

# --- board geometry ------------------------------------------------------------------------------

INNER = 4.75          # half the inner width of the board (wall faces)
WALL = 1.0            # wall thickness: a ball squeezed into a wall by a heap comes back out on the inside
GAP = 1.5             # the gap at the low end of a ramp, where a ball drops to the next ramp
KICK_RUN = 1.0        # a kicker under each gap turns a falling ball away from the wall
KICK_DEG = 30.0
DROP_CLEAR = 1.45     # vertical room between a ramp's low end and the next ramp below
TOP = 8.2             # height of the first ramp's high end
THICK = 0.2           # ramp thickness
DEPTH = 1.2           # ramp and wall depth (z)
BALL_CENTRE = 0.3     # height of the track spline above a ramp's surface
BORN_Y = 10.0         # height of the born line
BORN_START_X = -5.2   # a ball enters the born line inside the gate house, at the board's top left
DROP_X = 4.3          # end of the born line: above the first kicker, clear of the wall
ROOF_Y = 11.2         # underside of the roof that closes the board above the born line's end
WALL_TOP = ROOF_Y + 0.5  # walls reach up to the roof's top (a ball on the born line passes through fixed parts)
MAX_RADIUS = 0.32     # the largest ball (level 8); two of them pass a gap side by side
# Seconds between two spawn steps, for every layout of a factory: a full level-8 board (33 balls on
# a trip of about 30 s) re-makes a ball about every 0.9 s, so a bunch of balls leaving together
# waits at most a few seconds to come back.
BORN_INTERVAL = 0.4
GATE_HOUSE_RIGHT = -1.35  # the gate house's door, where a new ball comes out onto the rail (4 units on)
RAIL_DROP = 0.36      # the born line's rail runs this far under the balls' centres
LIGHT_DIR = (0.35, -0.55, 0.75)   # the way the light shines: down, right and into the board
SHADOW_DIR = (0.35, -1.0, 0.8)    # the way shadows are thrown: mostly back onto the board

FACTORIES = {
    "Workshop": {
        "ramp": "#8B5A2B", "ladder": "#C9A227", "wall": "#5C3A1E", "back": "#3B2414",
        "ring": "#E0B84A", "accel": "#FF8F3F", "peg": "#B08D57", "line": "#C9A227",
        "bg": ((0.36, 0.22, 0.12), (0.16, 0.09, 0.05)), "glow": 0.0,
        "light": "#FFE9C8", "light_intensity": 1.05, "ambient": "#8A6E58", "spark": "#FFD37A", "shadow": 0.6,
    },
    "Lab": {
        "ramp": "#DDE6F0", "ladder": "#7FB3E6", "wall": "#9FB4C8", "back": "#EEF3F8",
        "ring": "#4FC3F7", "accel": "#3A7BD5", "peg": "#B8C7D6", "line": "#3A7BD5",
        "bg": ((0.92, 0.95, 0.98), (0.70, 0.80, 0.90)), "glow": 0.1,
        "light": "#FFFFFF", "light_intensity": 0.95, "ambient": "#9FB2C8", "spark": "#7FDBFF", "shadow": 0.45,
    },
    "NightPlant": {
        "ramp": "#46357E", "ladder": "#00F0FF", "wall": "#2C2158", "back": "#151030",
        "ring": "#39FF14", "accel": "#FF2E88", "peg": "#7A4DFF", "line": "#FF2E88",
        "bg": ((0.10, 0.06, 0.20), (0.02, 0.01, 0.05)), "glow": 0.8,
        "light": "#D8C8FF", "light_intensity": 0.9, "ambient": "#5A4A8E", "spark": "#FF4FD8", "shadow": 0.7,
    },
}

BALL_COLOURS = ["#E53935", "#FB8C00", "#FDD835", "#43A047", "#1E88E5", "#8E24AA", "#ECEFF1", "#FFD700"]
BALL_GLOW = [0.0, 0.0, 0.0, 0.0, 0.1, 0.2, 0.4, 0.7]

# Ball physics, the same for every level. No swept collision: on the board a ball moves at most
# about 0.15 a step, well inside the smallest ball's radius plus a peg's or a ramp's half-thickness. so a track runs alike for each: size and look grow with
# the level, the mass a little (the ladder force grows with it, so every ball climbs alike).
BALL_DRAG = 0.25
BALL_ANGULAR_DRAG = 0.2
BALL_BOUNCE = 0.15
BALL_FRICTION = 0.0   # balls slide on each other: a heap of balls flows off a ramp instead of locking
LADDER_ACCEL = 1.0    # a ladder is a conveyor: its push per unit of mass
RAMP_BOUNCE = 0.05
RAMP_FRICTION = 1.2   # with the ball's: 0.6, enough to roll
WALL_FRICTION = 0.0   # balls slide down walls instead of wedging in a gap
PEG_BOUNCE = 0.35
FREEZE_Z_AND_TILT = 4 | 8 | 16  # position z, rotation x and y

# Per layout level: ramps, their slope in degrees, how many of the last ramps are ladders, how
# many accelerators (one per ramp from the second on, then a second one per ramp), rows of pegs
# at the exit, and the accelerators' push (velocity change per physics step inside). Ladders and
# accelerators push on every step of contact; slope and push are tuned so that a full board's
# round trip, with either small or large balls, takes 30 s (bench: income_truth_L1..L8).
LEVELS = {
    1: (3, 1.13, 0, 0, 1, 0.0),
    2: (4, 2.060, 0, 0, 2, 0.0),
    3: (5, 2.510, 0, 1, 2, 0.09),
    4: (6, 3.000, 1, 2, 3, 0.09),
    5: (7, 2.960, 2, 4, 3, 0.10),
    6: (8, 3.025, 3, 7, 4, 0.125),
    7: (9, 3.075, 5, 10, 4, 0.18),
    8: (10, 3.100, 7, 14, 5, 0.29),
}


def ball_radius(level):
    return round(0.2 + 0.017 * (level - 1), 3)


def ball_mass(level):
    return round(1.0 + 0.05 * (level - 1), 3)


# --- maths ---------------------------------------------------------------------------------------

def quat_from_basis(x, y, z):
    """Quaternion [x, y, z, w] of the rotation whose columns are the given axes."""
    m00, m01, m02 = x[0], y[0], z[0]
    m10, m11, m12 = x[1], y[1], z[1]
    m20, m21, m22 = x[2], y[2], z[2]
    trace = m00 + m11 + m22
    if trace > 0:
        s = math.sqrt(trace + 1.0) * 2
        w, qx, qy, qz = 0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        w, qx, qy, qz = (m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        w, qx, qy, qz = (m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        w, qx, qy, qz = (m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s
    return [r(qx), r(qy), r(qz), r(w)]


def look_rotation(forward):
    """Quaternion [x, y, z, w] turning +z to `forward`, keeping +y as near up as it can."""
    f = normalize(forward)
    x = normalize(cross((0.0, 1.0, 0.0), f))
    return quat_from_basis(x, cross(f, x), f)


def normalize(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def r(v):
    return round(v, 4)


def rv(v):
    return [r(c) for c in v]


def catmull_rom_length_at(points):
    """Arc length from the start to each control point, as the engine's curve measures it."""
    n = len(points)

    def at(i):
        if i < 0:
            return tuple(2 * a - b for a, b in zip(points[0], points[1]))
        if i >= n:
            return tuple(2 * a - b for a, b in zip(points[n - 1], points[n - 2]))
        return points[i]

    lengths = [0.0]
    total = 0.0
    for s in range(n - 1):
        p0, p1, p2, p3 = at(s - 1), at(s), at(s + 1), at(s + 2)
        b = [0.5 * (c2 - c0) for c0, c2 in zip(p0, p2)]
        c = [0.5 * (2 * c0 - 5 * c1 + 4 * c2 - c3) for c0, c1, c2, c3 in zip(p0, p1, p2, p3)]
        d = [0.5 * (-c0 + 3 * c1 - 3 * c2 + c3) for c0, c1, c2, c3 in zip(p0, p1, p2, p3)]
        steps = 200
        for k in range(steps):
            u = (k + 0.5) / steps
            der = [bb + u * (2 * cc + u * 3 * dd) for bb, cc, dd in zip(b, c, d)]
            total += math.sqrt(sum(v * v for v in der)) / steps
        lengths.append(total)
    return lengths


# --- template pieces -----------------------------------------------------------------------------

def node(name, position=None, rotation=None, scale=None, components=None, children=None, tag=None, active=True):
    n = {"name": name}
    if tag:
        n["tag"] = tag
    if not active:
        n["active"] = False
    t = {}
    if position is not None:
        t["position"] = rv(position)
    if rotation is not None:
        t["rotation"] = rotation
    if scale is not None:
        t["scale"] = scale if isinstance(scale, (int, float)) else rv(scale)
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def comp(kind, **fields):
    return {"type": kind, "fields": fields} if fields else {"type": kind}


def paint(shape, colour, glow=0.0, **extra):
    """The engine's MeshRenderer: a lit primitive in a colour, glowing by `glow`."""
    fields = {"mShape": shape, "mColor": colour}
    if glow:
        fields["mEmissive"] = glow
    fields.update(extra)
    return comp("MeshRenderer", **fields)


def box(name, centre, size, rotation=None, tag=None, colour=None, glow=0.0, bounce=None, friction=None,
        trigger=False, extra=None, children=None):
    fields = {"mSize": rv(size)}
    if trigger:
        fields["mIsTrigger"] = True
    if bounce is not None:
        fields["mBounciness"] = bounce
    if friction is not None:
        fields["mFriction"] = friction
    components = [comp("BoxCollider", **fields)]
    if extra:
        components += extra
    kids = list(children or [])
    if colour:
        kids.insert(0, node("Visual", scale=rv(size), components=[paint("Box", colour, glow)]))
    return node(name, position=centre, rotation=rotation, tag=tag, components=components, children=kids)


# --- layouts -------------------------------------------------------------------------------------

class Ramp:
    """Ramp k of a layout: its surface from the high end at one wall down to the gap at the other."""

    def __init__(self, level, k):
        ramps, slope = LEVELS[level][:2]
        self.k = k
        self.slope = slope
        self.direction = -1 if k % 2 == 0 else 1  # the first ramp runs from right to left
        run = 2 * INNER - GAP
        self.drop = run * math.tan(math.radians(slope))
        x_high = INNER if self.direction < 0 else -INNER
        y_top = TOP
        for j in range(k):
            y_top -= Ramp.step(level, j)
        self.high = (x_high, y_top)
        self.low = (x_high + self.direction * run, y_top - self.drop)
        self.gap_x = self.low[0] + self.direction * GAP / 2

    @staticmethod
    def step(level, k):
        slope = LEVELS[level][1]
        return (2 * INNER - GAP) * math.tan(math.radians(slope)) + DROP_CLEAR

    def frame(self, degrees=None):
        a = math.radians(self.slope if degrees is None else degrees)
        down = (self.direction * math.cos(a), -math.sin(a), 0.0)  # along the ramp, downhill
        up = (self.direction * math.sin(a), math.cos(a), 0.0)
        return down, up, cross(up, down)

    def at(self, f, lift):
        _, up, _ = self.frame()
        x = self.high[0] + (self.low[0] - self.high[0]) * f
        y = self.high[1] + (self.low[1] - self.high[1]) * f
        return (x + up[0] * lift, y + up[1] * lift, 0.0)


def slab(name, start, end, up, tag, colour, glow, friction, bounce):
    """A box whose top face runs from `start` to `end` (x, y)."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    length = math.hypot(dx, dy)
    down = (dx / length, dy / length, 0.0)
    rotation = quat_from_basis(cross(up, down), up, down)
    centre = ((start[0] + end[0]) / 2 - up[0] * THICK / 2, (start[1] + end[1]) / 2 - up[1] * THICK / 2, 0.0)
    return box(name, centre, (DEPTH, THICK, length), rotation=rotation, tag=tag, colour=colour, glow=glow,
               bounce=bounce, friction=friction)


def layout_template(factory, level):
    palette = FACTORIES[factory]
    ramps, _, ladder_count, accel_count, peg_rows, accel_force = LEVELS[level]
    ladders = set(range(ramps - ladder_count, ramps))
    slots = [(k, 0.22) for k in range(1, ramps)] + [(k, 0.6) for k in range(1, ramps)]
    accels = {}
    for k, f in slots[:accel_count]:
        accels.setdefault(k, []).append(f)
    score_ramps = set(range(ramps - level, ramps)) if level < ramps else set(range(ramps))
    children = []
    track = []  # control points of the track spline
    score_points = []
    for k in range(ramps):
        ramp = Ramp(level, k)
        down, up, right = ramp.frame()
        ladder = k in ladders
        # The main ramp, from a little inside the wall (where the kicker meets it) to the gap.
        kick_end = (ramp.high[0] + ramp.direction * KICK_RUN, ramp.high[1] - KICK_RUN * math.tan(math.radians(ramp.slope)))
        children.append(slab("Ladder%d" % k if ladder else "Ramp%d" % k, kick_end, ramp.low, up,
                             "Ladder" if ladder else "Ground", palette["ladder" if ladder else "ramp"],
                             palette["glow"] * 0.3, RAMP_FRICTION, RAMP_BOUNCE))
        # The kicker: a steep start against the wall, so a ball dropping in leaves the wall at once.
        kick_rise = KICK_RUN * math.tan(math.radians(KICK_DEG))
        kick_start = (ramp.high[0] - ramp.direction * 0.1, kick_end[1] + kick_rise)
        _, kick_up, _ = ramp.frame(KICK_DEG)
        children.append(slab("Kicker%d" % k, kick_start, kick_end, kick_up, "Ground", palette["ramp"],
                             palette["glow"] * 0.3, RAMP_FRICTION, RAMP_BOUNCE))
        # The track: down the kicker and along the ramp at the height of a ball's centre, then the gap.
        track.append((ramp.high[0] + ramp.direction * 0.35, kick_end[1] + kick_rise * 0.65 + BALL_CENTRE, 0.0))
        for f in (0.15, 0.4, 0.65, 1.0):
            track.append(ramp.at(f, BALL_CENTRE))
        if k in score_ramps:
            score_points.append(len(track) - 3)  # at 0.4 of the ramp
        for n, f in enumerate(accels.get(k, [])):
            at = ramp.at(f, 0.45)
            name = "Accel%d_%d" % (k, n)
            children.append(node(name, position=at, rotation=quat_from_basis(right, up, down), tag="CheckPoint",
                                 components=[
                comp("BoxCollider", mSize=[DEPTH, 0.9, 0.6], mIsTrigger=True),
                # Paths name objects from the template's root: its own animation is at its own name.
                comp("BallCheckPoint", mCheckPointType="Accel", mAnimation=name, mIsTriggerAddCoin=False,
                     mIsTriggerForce=True, mForce=accel_force),
                comp("Animation", mClips={"pulse": 0.4}, mDefaultClip="pulse"),
            ], children=[node("Visual", scale=[DEPTH, 0.08, 0.6], position=[0, -0.4, 0],
                              components=[paint("Box", palette["accel"], max(0.5, palette["glow"]))])]))
        if k + 1 < ramps:
            below = Ramp(level, k + 1)
            track.append((ramp.gap_x, (ramp.low[1] + below.high[1]) / 2 + 0.4, 0.0))
        else:
            track.append((ramp.gap_x, ramp.low[1] - 1.0, 0.0))
    # Pegs under the last gap: the ball leaves the machine through them.
    last = Ramp(level, ramps - 1)
    for row in range(peg_rows):
        y = last.low[1] - 1.3 - row * 0.9
        offsets = (-1.3, 0.0, 1.3) if row % 2 == 0 else (-0.65, 0.65)
        for offset in offsets:
            x = last.gap_x - last.direction * 0.4 + offset
            if abs(x) > INNER - 0.55:
                continue
            children.append(node("Peg", position=(x, y, 0.0), components=[
                comp("CapsuleCollider", mRadius=0.12, mHeight=DEPTH, mDirection=2, mBounciness=PEG_BOUNCE,
                     mFriction=BALL_FRICTION),
            ], children=[node("Visual", rotation=[90, 0, 0], scale=[0.24, DEPTH, 0.24],
                              components=[paint("Cylinder", palette["peg"], palette["glow"], mSpecular=0.6)])]))
    bottom = last.low[1] - 1.3 - peg_rows * 0.9
    wall_height = WALL_TOP - bottom
    for side, x in (("WallL", -INNER - WALL / 2), ("WallR", INNER + WALL / 2)):
        children.append(box(side, (x, WALL_TOP - wall_height / 2, 0.0), (WALL, wall_height, DEPTH),
                            colour=palette["wall"], bounce=0.1, friction=WALL_FRICTION))
    # The roof closes the box over the walls: a ball thrown up off a heap at the drop point falls
    # back into the board, and no wall top is left for it to come to rest on.
    children.append(box("Roof", (0.0, ROOF_Y + 0.25, 0.0), (2 * INNER + 2 * WALL, 0.5, DEPTH),
                        colour=palette["wall"], bounce=0.1, friction=WALL_FRICTION))
    # The back plate is only seen; the balls are held to the board's plane.
    children.append(node("BackPlate", position=(0, WALL_TOP - wall_height / 2, 0.7),
                         scale=[2 * INNER + 2 * WALL, wall_height, 0.1], components=[paint("Box", palette["back"])]))
    lengths = catmull_rom_length_at(track)
    cfgs = [{"mPos": r(lengths[i])} for i in score_points]
    assert len(cfgs) == level, (factory, level, len(cfgs))
    children.insert(0, node("Track", components=[comp("Spline", mControlPoints=[rv(p) for p in track])]))
    return node("Layout_%s_Lv%d" % (factory, level), components=[
        comp("BallLayout", mCurvySpline="Track", mAccelPosCfges=cfgs, mAccelPrefab="ScorePointForRoundAccel"),
    ], children=children)


# --- boards --------------------------------------------------------------------------------------

def factory_template(factory):
    palette = FACTORIES[factory]
    born = [(BORN_START_X, BORN_Y, 0.0), (-3.4, BORN_Y, 0.0), (-1.2, BORN_Y, 0.0), (0.8, BORN_Y, 0.0),
            (3.2, BORN_Y, 0.0), (DROP_X, BORN_Y - 0.1, 0.0)]
    kick_top = TOP + KICK_RUN * math.tan(math.radians(KICK_DEG))
    assert BORN_Y - 0.1 - MAX_RADIUS > kick_top + MAX_RADIUS, "the born line passes above the balls below"
    assert BORN_Y + MAX_RADIUS + 0.5 < ROOF_Y, "a ball leaves the born line well under the roof"
    assert DROP_X + MAX_RADIUS < INNER, "the born line ends inside the walls"
    children = [
        node("BornLine", components=[comp("Spline", mControlPoints=[rv(p) for p in born])], children=[
            # The rail the balls ride on, just under their centres.
            node("Rail", position=(0.0, -RAIL_DROP, 0.0), components=[
                comp("Spline", mControlPoints=[rv(p) for p in born]),
                paint("Tube", palette["line"], palette["glow"], mTubeRadius=0.07, mSpecular=0.6)]),
        ]),
        # The gate at the gate house's door; it opens as a ball passes (4 units along the born line).
        node("Gate", position=(GATE_HOUSE_RIGHT + 0.1, BORN_Y, 0.0), components=[
            comp("Animation", mClips={"open": 0.6}, mDefaultClip="open"),
        ], children=[node("Door", scale=[0.2, 1.0, DEPTH], components=[paint("Box", palette["ladder"], palette["glow"])])]),
        # Inside the frame the camera keeps on screen: the balls come out of it onto the rail.
        node("GateHouse", position=((BORN_START_X - 0.6 + GATE_HOUSE_RIGHT) / 2, BORN_Y + 0.2, 0.0),
             scale=[r(GATE_HOUSE_RIGHT - BORN_START_X + 0.6), 1.6, DEPTH + 0.2],
             components=[paint("Box", palette["wall"])]),
        # Merges gather in front of the board, clear of the track and its score points.
        node("MergePoint", position=(0.0, 4.0, -2.0)),
        node("MergeEffect", position=(0.0, 4.0, -2.0), components=[
            comp("ParticleEffect", mDuration=0.8, mColor=palette["spark"], mCount=36, mSpeed=4.0, mSize=0.35)]),
        node("UpEffect", position=(0.0, 4.0, -1.0), components=[
            comp("ParticleEffect", mDuration=1.2, mColor=palette["spark"], mCount=64, mSpeed=6.0, mSize=0.45,
                 mGravity=-2.0)]),
        # The light of this factory, from the upper left in front of the board.
        node("Light", rotation=look_rotation(LIGHT_DIR), components=[
            comp("Light", mColor=palette["light"], mIntensity=palette["light_intensity"], mAmbient=palette["ambient"])]),
        # Soft shadows of the balls, thrown back onto the board along the light.
        node("Shadow", position=(0.0, -1.5, 0.0), rotation=look_rotation(SHADOW_DIR), components=[
            comp("ShadowProjector", mSize=15.0, mTextureSize=2048, mCasterLayers=1 << 7, mIgnoreReceiverLayers=1 << 5,
                 mStrength=palette["shadow"], mSoftness=2.0)]),
        node("LayoutContainer"),
    ]
    return node("Factory_" + factory, components=[
        comp("BallFactory", mFaMen="Gate", mBornLines="BornLine", mBornInterval=BORN_INTERVAL, mMergeBallPos="MergePoint",
             mMergeEffect="MergeEffect", mUpEffect="UpEffect", mLayoutContainer="LayoutContainer",
             mBackGroundTex="Kestrel/Factory/Bg_" + factory),
    ], children=children)


# --- balls, score point, earn text -------------------------------------------------------------------

def ball_template(level):
    radius = ball_radius(level)
    return node("Ball_Lv%d" % level, components=[
        comp("Rigidbody", mMass=ball_mass(level), mDrag=BALL_DRAG, mAngularDrag=BALL_ANGULAR_DRAG, mIsKinematic=True,
             mConstraints=FREEZE_Z_AND_TILT),
        comp("SphereCollider", mRadius=radius, mBounciness=BALL_BOUNCE, mFriction=BALL_FRICTION),
        comp("BallHero", mAnimation=".", mAnimationName="score", mBornSpeed=80,
             mLadderForce=r(LADDER_ACCEL * ball_mass(level)), mRigidbody="."),
        comp("Animation", mClips={"score": 0.25}, mDefaultClip="score"),
    ], children=[node("Body", scale=2 * radius, components=[ball_paint(level)])])


def ball_paint(level):
    """A ball's look: its colour and mark baked into its texture, glowing at the top levels."""
    return paint("Sphere", "#FFFFFF", BALL_GLOW[level - 1], mTexture="Kestrel/Hero/BallMark_Lv%d" % level,
                 mSpecular=0.7, mReceiveShadow=False)


def ball_show_template(level):
    radius = ball_radius(level)
    return node("BallShow_Lv%d" % level, components=[
        comp("Animation", mClips={"turn": 6.0}, mLoopingClips=["turn"], mDefaultClip="turn", mPlayAutomatically=True),
    ], children=[node("Body", scale=r(2 * radius * 3.0), components=[ball_paint(level)])])


def score_point_template():
    return node("ScorePointForRoundAccel", tag="CheckPoint", components=[
        comp("BoxCollider", mSize=[DEPTH, 1.1, 0.4], mIsTrigger=True),
        comp("BallCheckPoint", mCheckPointType="RoundAccel", mAnimation=".", mIsTriggerAddCoin=True,
             mIsTriggerForce=False),
        comp("Animation", mClips={"hit": 0.3}, mDefaultClip="hit"),
    ], children=[node("Ring", rotation=[0, 90, 0], scale=[0.9, 0.9, 0.9], components=[paint("Ring", "#FFD54F", 0.5, mSpecular=0.8)])])


def coin_fly_txt_template():
    return node("CoinFlyTxt", components=[comp("FxEarnProxy", mPreStr="+", mImg="Icon", txtEarn="Text (TMP)")],
                children=[node("Text (TMP)", components=[comp("TextMesh", mColor="#FFE082", mFontSize=8.0)]),
                          node("Icon", position=(-1.2, 0.0, 0.0), active=False,
                               components=[comp("SpriteMesh", mSize=3.0)])])


# --- backgrounds ---------------------------------------------------------------------------------

def gradient_png(top, bottom, width=64, height=128):
    """The backdrop behind a board: its palette's gradient from top to bottom, a soft light behind the
    board's middle and darker corners, so the machine stands out of its room."""
    rows = []
    for y in range(height):
        f = y / (height - 1)
        row = bytearray()
        for x in range(width):
            dx = (x + 0.5) / width - 0.5
            dy = (y + 0.5) / height - 0.42
            glow = max(0.0, 1.0 - math.hypot(dx * 1.6, dy * 1.1) * 1.6)
            shade = 0.72 + 0.28 * glow + 0.12 * glow * glow
            row += bytes(min(255, int(255 * (a + (b - a) * f) * shade)) for a, b in zip(top, bottom))
        rows.append(bytes(row))
    return rgb_png(width, height, rows)


# Digits as strokes in a box of x -1..1, y -1..1 (y up): what a ball's mark draws.
DIGIT_STROKES = {
    1: [[(-0.35, 0.55), (0.1, 1.0), (0.1, -1.0)], [(-0.45, -1.0), (0.6, -1.0)]],
    2: [[(-0.7, 0.55), (-0.4, 0.92), (0.0, 1.0), (0.45, 0.9), (0.7, 0.5), (0.55, 0.05), (-0.7, -1.0), (0.75, -1.0)]],
    3: [[(-0.7, 0.8), (-0.2, 1.0), (0.4, 0.95), (0.65, 0.55), (0.4, 0.1), (-0.15, 0.05)],
        [(0.4, 0.1), (0.72, -0.4), (0.45, -0.9), (-0.15, -1.0), (-0.72, -0.78)]],
    4: [[(0.35, -1.0), (0.35, 1.0), (-0.75, -0.45), (0.8, -0.45)]],
    5: [[(0.65, 1.0), (-0.55, 1.0), (-0.65, 0.1), (0.0, 0.2), (0.55, 0.0), (0.72, -0.45), (0.45, -0.9),
         (-0.1, -1.0), (-0.7, -0.8)]],
    6: [[(0.5, 0.95), (0.0, 1.0), (-0.5, 0.7), (-0.7, 0.0), (-0.65, -0.6), (-0.3, -0.98), (0.25, -0.98),
         (0.65, -0.6), (0.6, -0.15), (0.2, 0.12), (-0.3, 0.05), (-0.68, -0.25)]],
    7: [[(-0.75, 1.0), (0.75, 1.0), (-0.1, -1.0)]],
    8: [[(0.0, 0.08), (-0.55, 0.35), (-0.5, 0.85), (0.0, 1.0), (0.5, 0.85), (0.55, 0.35), (0.0, 0.08),
         (-0.65, -0.3), (-0.55, -0.85), (0.0, -1.0), (0.55, -0.85), (0.65, -0.3), (0.0, 0.08)]],
}


def segment_distance(p, a, b):
    ax, ay = p[0] - a[0], p[1] - a[1]
    bx, by = b[0] - a[0], b[1] - a[1]
    t = max(0.0, min(1.0, (ax * bx + ay * by) / (bx * bx + by * by)))
    return math.hypot(ax - bx * t, ay - by * t)


def hex_rgb(colour):
    return tuple(int(colour[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def ball_mark_png(level, width=256, height=128):
    """A ball's texture, wrapped around the sphere (longitude across, latitude up from the first row):
    the level's colour with a white disc carrying its number in front and behind, as on a pool ball,
    so a player who cannot tell the colours apart still reads the level."""
    body = hex_rgb(BALL_COLOURS[level - 1])
    disc = (0.97, 0.96, 0.93)
    ink = (0.12, 0.11, 0.13)
    strokes = DIGIT_STROKES[level]
    # Large enough to read on a level-1 ball of about 20 pixels: the disc covers most of the face.
    disc_r, digit_half, pen = 0.8, 0.54, 0.26  # on the ball's front, in units of its radius
    rows = []
    for y in range(height):
        lat = ((y + 0.5) / height - 0.5) * math.pi
        row = bytearray()
        for x in range(width):
            lon = (x + 0.5) / width * 2.0 * math.pi
            d = (math.cos(lat) * math.cos(lon), math.sin(lat), math.cos(lat) * math.sin(lon))
            # The front (-z) is seen with +x to the right; the back (+z) with -x to the right.
            fx, fy = (d[0], d[1]) if d[2] < 0 else (-d[0], d[1])
            radial = math.hypot(fx, fy)
            # The edge of a texel, in the same units, for smooth edges.
            edge = 2.0 * math.pi / width
            disc_cover = max(0.0, min(1.0, (disc_r - radial) / edge + 0.5))
            ink_d = min(segment_distance((fx / digit_half, fy / digit_half), a, b)
                        for stroke in strokes for a, b in zip(stroke, stroke[1:])) * digit_half
            ink_cover = max(0.0, min(1.0, (pen * 0.5 - ink_d) / edge + 0.5)) * disc_cover
            colour = [b + (c - b) * disc_cover for b, c in zip(body, disc)]
            colour = [c + (k - c) * ink_cover for c, k in zip(colour, ink)]
            row += bytes(int(round(255 * c)) for c in colour)
        rows.append(bytes(row))
    return rgb_png(width, height, rows)


def rgb_png(width, height, rows):
    raw = zlib.compress(b"".join(b"\x00" + row for row in rows), 9)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", raw) + chunk(b"IEND", b""))


# --- writing ------------------------------------------------------------------------------------

def dump(value, indent=0):
    """JSON with one object member per line and short lists (points, sizes) on one line."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = ["%s  %s: %s" % (pad, json.dumps(k), dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return "[" + ", ".join(json.dumps(v) for v in value) + "]"
        if all(isinstance(v, list) and all(not isinstance(x, (dict, list)) for x in v) for v in value):
            return "[" + ", ".join(dump(v) for v in value) + "]"
        items = [pad + "  " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)


def outputs():
    files = {}

    def put(path, template):
        files[path] = HEADER + dump(template) + "\n"

    for factory, palette in FACTORIES.items():
        put("Kestrel/Factory/Factory_%s.json" % factory, factory_template(factory))
        files["Kestrel/Factory/Bg_%s.png" % factory] = gradient_png(*palette["bg"])
        for level in range(1, 9):
            put("Kestrel/Layout/Layout_%s_Lv%d.json" % (factory, level), layout_template(factory, level))
    for level in range(1, 9):
        files["Kestrel/Hero/BallMark_Lv%d.png" % level] = ball_mark_png(level)
        put("Kestrel/Hero/Ball_Lv%d.json" % level, ball_template(level))
        put("Kestrel/Hero/BallShow_Lv%d.json" % level, ball_show_template(level))
    put("Kestrel/ScorePoint/ScorePointForRoundAccel.json", score_point_template())
    put("Particle/CoinFlyTxt.json", coin_fly_txt_template())
    return files


def main():
    return write_or_check(outputs(), ASSETS)


if __name__ == "__main__":
    sys.exit(main())
