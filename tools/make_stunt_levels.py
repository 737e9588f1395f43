#!/usr/bin/env python3
"""Writes the stunt levels 3 and up (assets/levels/stunt<n>.json) from course pieces.

Levels 0 to 2 are drawn by hand; the rest are put together here, one piece list per level, so a
change to a piece reshapes every level that uses it. The output is plain data in the format read
by game/prefabs/stunt_level_prefab.h; edit a level by hand only after taking it off this list.

    tools/make_stunt_levels.py            # rewrites levels 3..37
"""
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")
FLOOR = -14.0  # bottom of every ground outline

IDS = [
    "SIMPLE STAIRS", "BIG DROP", "OBSTACLE COURSE", "FIRST JUMP", "TNT ALLEY", "BOUNCE HOUSE", "CLIFF DIVE",
    "DOUBLE STAIRS", "PENDULUM PASS", "THE DRUM", "CANYON GAP", "SKI JUMP", "SPIN CYCLE", "BRICK WALLS",
    "TRAMPOLINE PARK", "DEEP PIT", "HAMMER TIME", "DESERT DUNES", "ICE SLIDE", "NIGHT RIDE", "DYNAMITE DROP",
    "KICKER CITY", "LONG FALL", "PINBALL", "THE GAUNTLET", "METEOR VALLEY", "LAVA STEPS", "TOWER TUMBLE",
    "CRATE STORM", "DOUBLE DRUM", "SKY STAIRS", "BOMB FACTORY", "MOUNTAIN PASS", "CHAOS RAMP", "HELL DROP",
    "MEGA STAIRS", "FINAL GAUNTLET", "THE ABYSS",
]

THEMES = {
    "meadow": dict(sky=("#6ec3f0", "#d4f1fb"), ground="#8b5a3c", top="#5cb85c", pit="#6b4530", hill="#9fd58a", cloud="#ffffff"),
    "desert": dict(sky=("#f5b85a", "#fde9c4"), ground="#c98c4a", top="#e8c170", pit="#9c6a36", hill="#e9c48a", cloud="#fff4e0"),
    "snow": dict(sky=("#8fb8de", "#e8f2fb"), ground="#7c8ea3", top="#f4f8ff", pit="#5d6d80", hill="#dfe9f5", cloud="#ffffff"),
    "night": dict(sky=("#1b2347", "#4b4f8a"), ground="#4a3f5c", top="#7d6bb0", pit="#2f2840", hill="#3b3a6b", cloud="#8a8fc0"),
    "lava": dict(sky=("#5a1e1e", "#e0703a"), ground="#3d2b2b", top="#ff7a2f", pit="#26191a", hill="#7a3a2a", cloud="#f2b38a"),
    "city": dict(sky=("#7fa7c9", "#e2ecf4"), ground="#6e7681", top="#b8c0cc", pit="#4b525b", hill="#a3adbb", cloud="#ffffff"),
    "candy": dict(sky=("#e68ac2", "#fde0f0"), ground="#a0527a", top="#ffb3d9", pit="#7a3a5c", hill="#f5c0dd", cloud="#ffffff"),
}
THEME_ORDER = ["meadow", "desert", "snow", "city", "night", "candy", "lava"]


def r2(v):
    return round(v, 2)


class Course:
    """A course drawn left to right: a walkable top line, pits that split it, and what stands on it."""

    def __init__(self, level, theme):
        self.level = level
        self.t = THEMES[theme]
        self.rng = random.Random(1000 + level)
        self.segments = [[]]  # top lines, one per stretch of ground between pits
        self.pits = []
        self.blocks, self.props, self.arcs, self.scenery = [], [], [], []
        self.x, self.y = 0.0, 0.0

    # -------------------------------------------------------------- the top line
    def point(self, x, y):
        self.x, self.y = x, y
        self.segments[-1].append([r2(x), r2(y)])

    def flat(self, length):
        self.point(self.x + length, self.y)

    def slope(self, length, drop):
        steps = max(2, int(length / 2))
        x0, y0 = self.x, self.y
        for i in range(1, steps + 1):
            f = i / steps
            # eased, so the slope meets the flats without a kink
            e = (1 - math.cos(f * math.pi)) / 2
            self.point(x0 + length * f, y0 - drop * e)

    def stairs(self, count, width, height):
        for _ in range(count):
            self.point(self.x + width, self.y)
            self.point(self.x, self.y - height)
        self.flat(width)

    def kicker(self, length, rise):
        self.point(self.x + length, self.y + rise)
        self.point(self.x, self.y - rise * 0.9)

    def bump(self, length, rise):
        x0, y0 = self.x, self.y
        for i in range(1, 7):
            f = i / 6
            self.point(x0 + length * f, y0 + rise * math.sin(f * math.pi))

    def pit(self, width, depth):
        """A gap in the ground with a floor to land on."""
        x0 = self.x
        self.pits.append((x0, x0 + width, self.y - depth))
        self.segments.append([])
        self.x += width
        self.point(self.x, self.y)
        return x0

    def drop(self, height):
        self.point(self.x, self.y - height)

    def wall(self, height, width=1.2, hazard=False):
        self.blocks.append(block(self.x + width / 2, self.y + height / 2, width, height,
                                 "#e23c2e" if hazard else "#9aa3ad", stripe="#f2f2f2" if hazard else None,
                                 name="Wall", layer=29 if hazard else None))

    # -------------------------------------------------------------- things on it
    def prop(self, kind, x, y, **params):
        p = {"type": kind, "at": [r2(x), r2(y)]}
        p.update(params)
        self.props.append(p)

    def coins(self, x, y, count=5, step=(1.1, 0)):
        self.prop("Coins", x, y, count=count, step=[r2(step[0]), r2(step[1])])

    def crates(self, x, count=3, tnt=False):
        for i in range(count):
            if tnt:
                self.prop("TNTScript", x + i * 1.7, self.y + 0.85)
            else:
                self.blocks.append(block(x + i * 1.5, self.y + 0.7, 1.4, 1.4, "#c9a26b", stripe="#a57f4a",
                                         name="Crate", dynamic=True, mass=3))
        if count >= 3 and not tnt:
            self.blocks.append(block(x + 0.75, self.y + 2.1, 1.3, 1.3, "#c9a26b", stripe="#a57f4a", name="Crate", dynamic=True, mass=2))

    # -------------------------------------------------------------- output
    def outline(self, top):
        pts = [[top[0][0], FLOOR]] + top + [[top[-1][0], FLOOR]]
        return pts

    def ground(self):
        out = []
        for seg in self.segments:
            if len(seg) < 2:
                continue
            # paint the walkable edges: the ones that face up
            bands = []
            for a, b in zip(seg, seg[1:]):
                dx, dy = b[0] - a[0], b[1] - a[1]
                if dx > 0.2 and abs(dy) <= dx * 1.2:
                    bands.append({"from": a, "to": b, "color": self.t["top"]})
            out.append({"points": self.outline(seg), "color": self.t["ground"], "top": bands})
        for x0, x1, floor in self.pits:
            top = [[r2(x0 - 0.5), r2(floor)], [r2(x1 + 0.5), r2(floor)]]
            out.append({"points": self.outline(top), "color": self.t["pit"], "order": -1})
        return out


def block(x, y, w, h, color, stripe=None, name=None, layer=None, dynamic=False, mass=None, rotation=None, bounciness=None):
    b = {"at": [r2(x), r2(y)], "size": [r2(w), r2(h)], "color": color}
    if name:
        b["name"] = name
    if stripe:
        b["stripe"] = stripe
    if layer is not None:
        b["layer"] = layer
    if dynamic:
        b["dynamic"] = True
        b["mass"] = mass or 1
    if rotation:
        b["rotation"] = rotation
    if bounciness is not None:
        b["bounciness"] = bounciness
    return b


# -------------------------------------------------------------------- the course pieces
# Each piece draws from the current end of the top line and may place props; `d` is the level's
# difficulty 0..1.

def piece_stairs(c, d):
    n = 4 + int(d * 6)
    c.coins(c.x + 2, c.y + 2.5, count=4, step=(1.2, -0.5))
    c.stairs(n, 2.0 + c.rng.random(), 0.9 + d * 0.8)


def piece_slope(c, d):
    c.slope(10 + c.rng.random() * 6, 5 + d * 6)
    c.flat(3)


def piece_kicker(c, d):
    c.flat(3)
    c.kicker(3.5, 1.6 + d * 1.2)
    c.coins(c.x + 2, c.y + 4, count=5, step=(1.2, 0.3))
    c.flat(4)


def piece_gap(c, d):
    c.flat(2)
    width = 5 + d * 6
    x0 = c.pit(width, 6 + d * 4)
    if d > 0.35:
        # a crate that goes off under whoever falls in
        c.prop("TNTScript", x0 + width / 2, c.pits[-1][2] + 0.85)
    c.coins(x0 + 1, c.y + 3, count=4, step=(width / 4, 0.4))
    c.flat(4)


def piece_drop(c, d):
    c.flat(2)
    c.drop(4 + d * 7)
    c.flat(5)


def piece_wall(c, d):
    c.flat(4)
    c.wall(3 + d * 3, hazard=d > 0.5)
    c.x += 1.2
    c.point(c.x, c.y)
    c.flat(4)


def piece_trampoline(c, d):
    c.flat(2)
    for i in range(1 + int(d * 2)):
        c.prop("Trampoline", c.x + 2.5, c.y + 0.25, size=[4, 0.5], bounciness=1.1 + d * 0.3)
        c.flat(6)
    c.coins(c.x - 6, c.y + 6, count=4, step=(1.3, 0))


def piece_tnt(c, d):
    c.flat(3)
    c.crates(c.x + 1, count=2 + int(d * 2), tnt=True)
    c.flat(8)


def piece_crates(c, d):
    c.flat(2)
    c.crates(c.x + 1, count=3)
    c.flat(6)


def piece_pendulum(c, d):
    c.flat(3)
    c.prop("Pendulum", c.x + 3, c.y + 8.5, rotation=-60 + c.rng.random() * 20, length=6, mass=25 + d * 30, head=[1.8, 1.8])
    c.flat(7)


def piece_spinner(c, d):
    c.flat(2)
    width = 7
    x0 = c.pit(width, 7)
    c.prop("Spinner", x0 + width / 2, c.y + 1.5, size=[6, 0.5], speed=(90 + d * 150) * (1 if c.rng.random() < 0.5 else -1))
    c.flat(4)


def piece_drum(c, d):
    """A ring open at the top the rider falls into and tumbles round."""
    c.flat(2)
    width = 9
    x0 = c.pit(width, 8)
    floor = c.pits[-1][2]
    cx, cy, r = x0 + width / 2, floor + 3.6, 3.2
    c.arcs.append({"center": [r2(cx), r2(cy)], "radius": r, "thickness": 0.5, "from": 115, "to": 425,
                   "color": "#f0a030", "friction": 0.4})
    c.coins(cx - 1, cy, count=3, step=(1, 0))
    c.flat(4)


def piece_quarter(c, d):
    """A curved kicker: the line bends up into a quarter pipe that throws the rider high."""
    c.flat(2)
    r = 4 + d * 2
    cx, cy = c.x, c.y + r
    c.arcs.append({"center": [r2(cx), r2(cy)], "radius": r, "thickness": 0.6, "from": 270, "to": 330,
                   "color": c.t["top"], "friction": 0.3})
    # the ground under the curve, then a landing past it
    end = cx + r * math.cos(math.radians(330))
    c.point(end + 0.4, c.y)
    c.flat(3)
    x0 = c.pit(6 + d * 4, 5)
    c.coins(x0, c.y + 6, count=5, step=(1.2, 0))
    c.flat(5)


def piece_slider(c, d):
    c.flat(3)
    c.prop("Slider", c.x + 3, c.y + 2.2, size=[0.7, 4.4], travel=[4, 0], period=2.4 - d, phase=c.rng.random())
    c.flat(8)


def piece_bumps(c, d):
    for _ in range(2 + int(d * 2)):
        c.bump(5, 1 + d * 1.2)
    c.flat(2)


def piece_bombs(c, d):
    c.flat(3)
    for i in range(2):
        c.prop("TimeBomb", c.x + 2 + i * 3, c.y + 0.8)
    c.flat(8)


def piece_meteors(c, d):
    """A long slope under a meteor shower: nothing comes to rest on it, so the shower only meets
    riders passing through."""
    x0, y0 = c.x, c.y
    c.slope(16, 7 + d * 3)
    c.prop("MeteorScript", x0 + 8, y0 + 12, pointSpawn=[[r2(x0 + 3), r2(y0 + 14)], [r2(x0 + 8), r2(y0 + 13)],
                                                         [r2(x0 + 13), r2(y0 + 12)]], number=3, secondsDrop=2.5)
    c.flat(2)


def piece_tower(c, d):
    """A stack of loose planks to crash through."""
    c.flat(3)
    for i in range(4 + int(d * 3)):
        c.blocks.append(block(c.x + 1.5, c.y + 0.4 + i * 0.8, 3.2, 0.6, "#d9a066", stripe="#b07b45", name="Plank",
                              dynamic=True, mass=1.5))
    c.flat(7)


PIECES = {
    "stairs": piece_stairs, "slope": piece_slope, "kicker": piece_kicker, "gap": piece_gap, "drop": piece_drop,
    "wall": piece_wall, "trampoline": piece_trampoline, "tnt": piece_tnt, "crates": piece_crates,
    "pendulum": piece_pendulum, "spinner": piece_spinner, "drum": piece_drum, "quarter": piece_quarter,
    "slider": piece_slider, "bumps": piece_bumps, "bombs": piece_bombs, "meteors": piece_meteors, "tower": piece_tower,
}

# Each level's character: its theme and the pieces it strings together after the start.
LEVELS = {
    3: ("meadow", ["slope", "kicker", "crates"]),
    4: ("meadow", ["stairs", "tnt", "tnt"]),
    5: ("candy", ["slope", "trampoline", "crates"]),
    6: ("desert", ["drop", "slope", "gap"]),
    7: ("meadow", ["stairs", "gap", "stairs"]),
    8: ("snow", ["slope", "pendulum", "pendulum", "crates"]),
    9: ("candy", ["slope", "drum", "tnt"]),
    10: ("desert", ["kicker", "gap", "gap", "wall"]),
    11: ("snow", ["slope", "quarter", "crates"]),
    12: ("city", ["stairs", "spinner", "spinner", "tnt"]),
    13: ("city", ["slope", "wall", "wall", "tower"]),
    14: ("candy", ["drop", "trampoline", "trampoline", "gap"]),
    15: ("night", ["stairs", "drop", "gap", "drum"]),
    16: ("meadow", ["slope", "pendulum", "wall", "pendulum", "tnt"]),
    17: ("desert", ["bumps", "kicker", "bumps", "gap", "tnt"]),
    18: ("snow", ["slope", "slope", "quarter", "tower"]),
    19: ("night", ["stairs", "kicker", "spinner", "bombs"]),
    20: ("lava", ["drop", "tnt", "gap", "tnt", "wall"]),
    21: ("city", ["kicker", "quarter", "kicker", "crates", "tnt"]),
    22: ("snow", ["drop", "drop", "slope", "gap", "tower"]),
    23: ("candy", ["trampoline", "spinner", "trampoline", "pendulum", "drum"]),
    24: ("night", ["stairs", "slider", "gap", "pendulum", "wall", "tnt"]),
    25: ("desert", ["slope", "meteors", "gap", "crates"]),
    26: ("lava", ["stairs", "gap", "stairs", "gap", "tnt"]),
    27: ("city", ["drop", "tower", "wall", "tower", "bombs"]),
    28: ("meadow", ["slope", "crates", "tnt", "crates", "tnt", "tower"]),
    29: ("candy", ["stairs", "drum", "kicker", "drum", "tnt"]),
    30: ("snow", ["stairs", "stairs", "quarter", "spinner", "gap"]),
    31: ("night", ["slope", "bombs", "tnt", "bombs", "slider", "tnt"]),
    32: ("desert", ["bumps", "slope", "quarter", "gap", "pendulum", "wall"]),
    33: ("city", ["kicker", "spinner", "quarter", "slider", "trampoline", "tnt"]),
    34: ("lava", ["drop", "drop", "gap", "meteors", "drum", "tnt"]),
    35: ("meadow", ["stairs", "stairs", "stairs", "gap", "tower", "tnt"]),
    36: ("night", ["stairs", "pendulum", "spinner", "gap", "slider", "bombs", "wall", "tnt"]),
    37: ("lava", ["drop", "gap", "drum", "meteors", "quarter", "pendulum", "tnt", "wall"]),
}

POSTURES = [("stand2", (3, 0.1)), ("dive", (4, 1.2)), ("tuck", (3.5, 2.4))]


def make_level(n):
    theme, pieces = LEVELS[n]
    d = min(1.0, (n - 3) / 34)
    c = Course(n, theme)
    # The start: a tower on the left, high enough to give the first flight, with a back wall.
    start_h = 10 + d * 10
    c.segments[0] = [[-18.0, r2(start_h + 8)], [-14.0, r2(start_h + 8)], [-14.0, r2(start_h)]]
    c.x, c.y = -14.0, start_h
    c.point(-4.0, start_h)
    for name in pieces:
        PIECES[name](c, d)
    # The run-out: a long flat ending at a wall, so that whatever reaches it comes to rest.
    c.flat(24)
    end_x = c.x
    c.point(end_x, c.y + 9)
    c.point(end_x + 4, c.y + 9)
    ground = c.ground()
    lowest = min(p[1] for g in ground for p in g["points"] if p[1] > FLOOR)
    highest = start_h + 8
    width = end_x + 4 + 18
    centre = [r2((end_x + 4 - 18) / 2), r2((lowest + highest) / 2 + 1)]
    size = max((highest - lowest) / 2 + 3, (width / 2 + 2) * 9 / 16)
    t = c.t
    scenery = []
    rng = c.rng
    for i in range(4):
        scenery.append({"kind": "cloud", "at": [r2(-10 + i * width / 4 + rng.random() * 6), r2(highest + 2 + rng.random() * 4)],
                        "size": [r2(4 + rng.random() * 3), r2(1.6 + rng.random())], "color": t["cloud"]})
    for i in range(3):
        scenery.append({"kind": "hill", "at": [r2(i * width / 3), r2(lowest + 1)], "size": [r2(30 + rng.random() * 20), r2(14 + rng.random() * 6)],
                        "color": t["hill"], "order": -5})
    scenery.append({"kind": "flag", "at": [r2(end_x - 2), r2(c.y)], "size": [1.2, 2.2], "color": "#e23c2e"})
    poses = []
    for posture, (dx, dy) in POSTURES:
        start = [-12.0, r2(start_h + 0.1 + (0.4 if posture != "stand2" else 0))]
        poses.append({"start": start, "toward": [r2(start[0] + dx), r2(start[1] + dy)], "posture": posture})
    level = {
        "id": IDS[n],
        "name": IDS[n].title(),
        "price": 300 + n * 150,
        "pointLevel": 500 + n * 60,
        "rewardLevel": 200 + n * 25,
        "overview": {"center": centre, "size": r2(min(size, 120))},
        "cameraSize": r2(6 + d * 1.2),
        "sky": {"top": t["sky"][0], "bottom": t["sky"][1]},
        "ground": ground,
        "arcs": c.arcs,
        "blocks": c.blocks,
        "props": c.props,
        "scenery": scenery,
        "end": {"at": [r2(end_x - 12), r2(c.y + 3)], "size": [24, 6]},
        "poses": poses,
        "vehicleSpawn": [-13.0, r2(start_h + 0.95)],
    }
    return level


def main():
    for n in sorted(LEVELS):
        path = os.path.join(ROOT, "stunt%d.json" % n)
        with open(path, "w") as f:
            json.dump(make_level(n), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
