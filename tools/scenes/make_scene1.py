#!/usr/bin/env python3
"""Builds scenes/Scene1.json, the level, and the prefab files it uses, from
the layout in layout.py: the forest on its terrain, the farmhouse with its
rooms and cellar, the stall, the shed, the car, the generator, the record
player, the lock box, the metal box, the chest and the gate; the player rig,
the maniac and the ghost; the fourteen waypoints, the item places, every
trigger volume; and the level's whole interface.

    python3 tools/scenes/make_scene1.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout as L  # noqa: E402
from scene_kit import (Node, anim, audio, button, image, label, light, pic, renderer, snd, solid, text,  # noqa: E402
                       ui, visual, volume, write_json)

G = L.GROUND
F = L.FLOOR
IGNORE = "Ignore Raycast"

# Palette (sRGB, as the renderer takes it).
WOOD = (0.62, 0.5, 0.4, 1)
WOOD_DARK = (0.42, 0.33, 0.26, 1)
BOARDS = (0.72, 0.66, 0.6, 1)
CONCRETE = (0.78, 0.76, 0.72, 1)
STONE = (0.7, 0.7, 0.68, 1)
RUST = (0.8, 0.7, 0.62, 1)
IRON = (0.16, 0.15, 0.15, 1)
BONE = (0.86, 0.82, 0.72, 1)
PAINT = (0.75, 0.8, 0.78, 1)
GLASS_DARK = (0.03, 0.04, 0.05, 1)
WARM_WINDOW = (0.45, 0.3, 0.12, 1)


def rotate_y(dx, dz, deg):
    """A horizontal offset turned by a heading (positive turns right: north to east)."""
    r = math.radians(deg)
    return (dx * math.cos(r) + dz * math.sin(r), -dx * math.sin(r) + dz * math.cos(r))


def on_ground(x, z, up=0.0):
    return (x, L.ground_height(x, z) + up, z)


# ----------------------------------------------------------------- prefabs

def prefabs():
    """Things that repeat: trees, rocks, keys, item bodies, doors."""
    def tree_pine():
        n = Node("Pine", comps=[{"type": "BoxCollider", "size": [0.55, 4.0, 0.55], "center": [0, 2.0, 0]}])
        n.add(visual("Trunk", "cylinder", (0, 3.0, 0), (0.42, 6.0, 0.42), (0.8, 0.75, 0.7, 1), "tex_bark", (1, 3)))
        n.add(visual("Crown1", "cone", (0, 1.6, 0), (3.6, 3.6, 3.6), (0.55, 0.65, 0.6, 1), "tex_needles", (3, 2)))
        n.add(visual("Crown2", "cone", (0, 3.6, 0), (2.8, 3.2, 2.8), (0.55, 0.65, 0.6, 1), "tex_needles", (3, 2)))
        n.add(visual("Crown3", "cone", (0, 5.6, 0), (1.8, 2.8, 1.8), (0.55, 0.65, 0.6, 1), "tex_needles", (2, 2)))
        return n

    def tree_dead():
        n = Node("DeadTree", comps=[{"type": "BoxCollider", "size": [0.6, 4.0, 0.6], "center": [0, 2.0, 0]}])
        n.add(visual("Trunk", "cylinder", (0, 2.8, 0), (0.5, 5.6, 0.5), (0.7, 0.66, 0.62, 1), "tex_bark", (1, 3)))
        n.add(visual("Branch1", "cylinder", (0.55, 3.9, 0), (0.16, 1.8, 0.16), (0.7, 0.66, 0.62, 1), "tex_bark",
                     rot=(0, 0, -50)))
        n.add(visual("Branch2", "cylinder", (-0.45, 4.6, 0.2), (0.14, 1.5, 0.14), (0.7, 0.66, 0.62, 1), "tex_bark",
                     rot=(20, 0, 45)))
        n.add(visual("Branch3", "cylinder", (0.1, 5.2, -0.4), (0.1, 1.2, 0.1), (0.7, 0.66, 0.62, 1), "tex_bark",
                     rot=(-40, 0, 10)))
        return n

    def rock():
        n = Node("Rock", comps=[{"type": "BoxCollider", "size": [1.2, 0.7, 1.0], "center": [0, 0.2, 0]}])
        n.add(visual("Stone", "sphere", (0, 0.15, 0), (1.4, 0.8, 1.1), STONE, "tex_stone", (1, 1)))
        return n

    def bush():
        n = Node("Bush")
        n.add(visual("Leaves", "sphere", (0, 0.35, 0), (1.4, 0.9, 1.3), (0.35, 0.45, 0.35, 1), "tex_needles", (2, 2)))
        return n

    def key():
        # A chest key: small, so its tap volume is generous; it glints a little in the dark.
        n = Node("Key", tag="kistKey", active=False,
                 comps=[{"type": "BoxCollider", "is_trigger": True, "size": [0.55, 0.4, 0.55], "center": [0, 0.12, 0]}])
        gold = (0.7, 0.55, 0.25, 1)
        glint = (0.16, 0.11, 0.03, 1)
        n.add(visual("Bow", "cylinder", (-0.07, 0.02, 0), (0.07, 0.012, 0.07), gold, emissive=glint, rot=(90, 0, 0)))
        n.add(visual("Shaft", "box", (0.03, 0.02, 0), (0.14, 0.014, 0.014), gold, emissive=glint))
        n.add(visual("Bit", "box", (0.09, 0.02, 0.018), (0.02, 0.012, 0.035), gold, emissive=glint))
        return n

    def crowbar():
        n = Node("Crowbar", tag="crowbar", active=False,
                 comps=[{"type": "BoxCollider", "is_trigger": True, "size": [0.9, 0.35, 0.4], "center": [0, 0.1, 0]}])
        n.add(visual("Bar", "box", (0, 0.03, 0), (0.75, 0.03, 0.03), (0.55, 0.2, 0.14, 1), "tex_rust"))
        n.add(visual("Claw", "box", (0.38, 0.06, 0), (0.04, 0.08, 0.03), (0.55, 0.2, 0.14, 1), "tex_rust", rot=(0, 0, 30)))
        return n

    def fuel_can():
        n = Node("FuelCan", tag="bensindunk", active=False,
                 comps=[{"type": "BoxCollider", "is_trigger": True, "size": [0.6, 0.6, 0.5], "center": [0, 0.22, 0]}])
        n.add(visual("Can", "box", (0, 0.2, 0), (0.36, 0.4, 0.17), (0.6, 0.1, 0.07, 1), "tex_paint"))
        n.add(visual("Cap", "cylinder", (0.12, 0.43, 0), (0.05, 0.06, 0.05), IRON))
        n.add(visual("Handle", "box", (-0.04, 0.43, 0), (0.18, 0.03, 0.04), (0.5, 0.08, 0.05, 1)))
        return n

    return {"Pine": tree_pine(), "DeadTree": tree_dead(), "Rock": rock(), "Bush": bush(), "Key": key(),
            "Crowbar": crowbar(), "FuelCan": fuel_can()}


# ----------------------------------------------------------------- building helpers

def wall_x(parent, name, x0, x1, z, y0, y1, thick, gaps=(), **kw):
    """A wall along x at `z`, from x0 to x1, with openings (a, b, top) in it."""
    pieces = []
    cur = x0
    for (a, b, top) in sorted(gaps):
        if a > cur:
            pieces.append((cur, a, y0, y1))
        if top < y1:
            pieces.append((a, b, top, y1))
        cur = b
    if cur < x1:
        pieces.append((cur, x1, y0, y1))
    for i, (a, b, lo, hi) in enumerate(pieces):
        parent.add(solid("%s%d" % (name, i), ((a + b) / 2, (lo + hi) / 2, z), (b - a, hi - lo, thick), **kw))


def wall_z(parent, name, z0, z1, x, y0, y1, thick, gaps=(), **kw):
    pieces = []
    cur = z0
    for (a, b, top) in sorted(gaps):
        if a > cur:
            pieces.append((cur, a, y0, y1))
        if top < y1:
            pieces.append((a, b, top, y1))
        cur = b
    if cur < z1:
        pieces.append((cur, z1, y0, y1))
    for i, (a, b, lo, hi) in enumerate(pieces):
        parent.add(solid("%s%d" % (name, i), (x, (lo + hi) / 2, (a + b) / 2), (thick, hi - lo, b - a), **kw))


def hinged(name, frame_pos, yaw, width, height, thick, tag, clips, scripts, color=WOOD_DARK, tex="tex_boards",
           auto=None, knob=True):
    """A door (or lid) on a hinge: the frame carries the placement, the hinge
    object the tag, the collider, the clips and the door script; its leaf runs
    along local +x from the hinge and swings toward local +z."""
    frame = Node(name + "Frame", pos=frame_pos, rot=(0, yaw, 0))
    door = Node(name, tag=tag)
    door.comps.append(renderer("box", (width, height, thick), (width / 2, height / 2, 0), static=False,
                               color=color, tex=tex, tiles=(max(1, width / 1.2), max(1, height / 1.2))))
    door.comps.append({"type": "BoxCollider", "size": [width, height, max(thick, 0.06)],
                       "center": [width / 2, height / 2, 0], "navigation_static": False})
    door.comps.append(anim(clips, auto or "", bool(auto)))
    door.comps.extend(scripts)
    if knob:
        door.add(visual("Knob", "sphere", (width - 0.1, height * 0.45, 0.05), (0.06, 0.06, 0.06), (0.55, 0.45, 0.25, 1),
                        static=False))
        door.add(visual("KnobBack", "sphere", (width - 0.1, height * 0.45, -0.05), (0.06, 0.06, 0.06),
                        (0.55, 0.45, 0.25, 1), static=False))
    frame.add(door)
    return frame, door


def window(parent, name, pos, size, facing, lit=False):
    """A window pane a hair outside the wall: dark glass, or a dim warm glow."""
    w, h = size
    dims = (w, h, 0.04) if facing in ("south", "north") else (0.04, h, w)
    parent.add(visual(name, "box", pos, dims, GLASS_DARK if not lit else (0.3, 0.2, 0.1, 1),
                      emissive=WARM_WINDOW if lit else (0.01, 0.012, 0.02, 1)))
    fdims = (w + 0.16, 0.1, 0.1) if facing in ("south", "north") else (0.1, 0.1, w + 0.16)
    parent.add(visual(name + "Sill", "box", (pos[0], pos[1] - h / 2 - 0.04, pos[2]), fdims, WOOD_DARK, "tex_planks"))
    parent.add(visual(name + "Head", "box", (pos[0], pos[1] + h / 2 + 0.04, pos[2]), fdims, WOOD_DARK, "tex_planks"))


def stairs(parent, name, x0, x1, z_top, z_bottom, y_top, y_bottom, count, ground_name="House", tex="tex_planks",
           color=WOOD):
    """A flight of steps from (z_top, y_top) down to (z_bottom, y_bottom), either
    way along z. The steps are drawn; what is walked on is one ramp under their
    noses, named as the ground it is for: both the character and the navigation
    mesh take a gentle ramp, where steps one cell deep read as a row of ledges."""
    down = 1.0 if z_bottom > z_top else -1.0   # the direction along z in which the stairs go down
    run, rise = abs(z_bottom - z_top), y_top - y_bottom
    tread = run / count
    for k in range(count):
        top = y_top - rise * (k + 1) / (count + 1)
        za = z_top + down * tread * k
        zb = za + down * tread
        lo = y_bottom - 0.3
        parent.add(visual(name + "Step%d" % k, "box", ((x0 + x1) / 2, (top + lo) / 2, (za + zb) / 2),
                          (x1 - x0, top - lo, tread), color, tex, (max(1, (x1 - x0) / 0.8), 1)))
    slope = math.degrees(math.atan2(rise, run))
    t = 0.2
    length = math.hypot(run, rise) + 0.3
    sn, cs = math.sin(math.radians(slope)), math.cos(math.radians(slope))
    # The ramp's top face is the slope; its normal leans toward the foot of the stairs.
    centre = ((x0 + x1) / 2, (y_top + y_bottom) / 2 - cs * t / 2, (z_top + z_bottom) / 2 - down * sn * t / 2)
    ramp = Node(ground_name, pos=centre, rot=(down * slope, 0, 0), comment=name + ": the ramp under the steps")
    ramp.comps.append({"type": "BoxCollider", "size": [round(x1 - x0, 4), t, round(length, 4)]})
    parent.add(ramp)


# ----------------------------------------------------------------- the level

class Level:
    def __init__(self):
        self.roots = []
        self.prefab_nodes = prefabs()

    def root(self, node):
        self.roots.append(node)
        return node

    # -- terrain, sky, forest
    def build_ground(self):
        ox, oy, oz = L.TERRAIN_ORIGIN
        t = self.root(Node("Terrain", tag="Terrain", layer="Terrain", pos=(ox, oy, oz)))
        t.comps.append({"type": "Terrain", "size_x": L.TERRAIN_SIZE, "size_z": L.TERRAIN_SIZE,
                        "samples": L.TERRAIN_SAMPLES, "hill_height": L.HILL_HEIGHT, "hill_scale": L.HILL_SCALE,
                        "seed": L.TERRAIN_SEED, "flat_areas": [round(v, 3) for v in L.terrain_clearings()],
                        "color": [0.62, 0.66, 0.58, 1], "texture": pic("tex_grass")})
        t.comps.append({"type": "TerrainCollider"})
        # The dirt road and the path, laid a hair over the ground.
        road = self.root(Node("Road"))
        for i, ((ax, az), (bx, bz)) in enumerate(zip(L.ROAD, L.ROAD[1:])):
            self.strip(road, "RoadPart%d" % i, (ax, az), (bx, bz), L.ROAD_WIDTH, "tex_dirt")
        for i, ((ax, az), (bx, bz)) in enumerate(zip(L.NORTH_PATH, L.NORTH_PATH[1:])):
            self.strip(road, "PathPart%d" % i, (ax, az), (bx, bz), L.NORTH_PATH_WIDTH, "tex_dirt")
        moon = self.root(light("Moon", (0, 40, 0), "directional", (0.55, 0.62, 0.85, 1), 0.9, rot=(38, -35, 0)))
        moon.add(visual("MoonDisc", "sphere", (0, 0, -300), (14, 14, 14), (0.8, 0.82, 0.9, 1),
                        emissive=(0.75, 0.78, 0.85, 1)))

    def strip(self, parent, name, a, b, width, tex):
        (ax, az), (bx, bz) = a, b
        length = math.hypot(bx - ax, bz - az) + width * 0.6
        yaw = math.degrees(math.atan2(bx - ax, bz - az))
        mx, mz = (ax + bx) / 2, (az + bz) / 2
        y = L.ground_height(mx, mz) + 0.03
        parent.add(visual(name, "plane", (mx, y, mz), (width, 1, length), (0.8, 0.75, 0.7, 1), tex,
                          (width / 3.0, length / 3.0), rot=(0, yaw, 0)))

    def build_forest(self):
        forest = self.root(Node("Forest"))
        for i, (kind, x, z, s, yaw) in enumerate(L.trees()):
            n = Node(kind, prefab=kind, pos=on_ground(x, z, -0.1), rot=(0, yaw, 0), scale=(s, s, s))
            forest.add(n)
        props = self.root(Node("Wilds"))
        import random
        rnd = random.Random(77)
        placed = 0
        while placed < 60:
            x, z = rnd.uniform(-45, 45), rnd.uniform(-47, 46)
            if L.keep_clear(x, z) and math.hypot(x, z - 2) < 30:
                continue
            if abs(x) < 9 and abs(z) < 8:
                continue
            kind = "Rock" if placed % 3 == 0 else "Bush"
            s = rnd.uniform(0.7, 1.5)
            props.add(Node(kind, prefab=kind, pos=on_ground(x, z, -0.05), rot=(0, rnd.uniform(0, 360), 0),
                           scale=(s, s * rnd.uniform(0.7, 1.1), s)))
            placed += 1
        # A fallen tree closes the road south: the way the player came is no way out.
        fx, fz = -8.2, -46.0
        props.add(solid("FallenTree", on_ground(fx, fz, 0.45), (9.0, 0.9, 0.9), (0.7, 0.66, 0.62, 1), "tex_bark", 2.0,
                        rot=(0, 12, 4)))
        props.add(visual("FallenCrown", "cone", on_ground(fx + 4.5, fz - 1.0, 0.6), (3.0, 4.0, 3.0),
                         (0.45, 0.5, 0.45, 1), "tex_needles", (3, 2), rot=(0, 0, -80)))
        # Logs and stumps along the north path.
        props.add(solid("Log", on_ground(3.2, 27.0, 0.25), (3.0, 0.5, 0.5), (0.7, 0.66, 0.62, 1), "tex_bark", rot=(0, 70, 0)))
        props.add(solid("Stump", on_ground(-2.6, 36.5, 0.3), (0.7, 0.6, 0.7), (0.7, 0.66, 0.62, 1), "tex_bark"))
        # Old graves by the gate.
        for i, (gx, gz, tilt) in enumerate([(-6.5, 42.5, 6), (-4.8, 43.3, -8), (6.8, 42.8, 10)]):
            props.add(solid("Grave%d" % i, on_ground(gx, gz, 0.4), (0.6, 0.9, 0.14), STONE, "tex_stone", rot=(tilt, 5, 0)))
        # Invisible walls behind the trees keep the night in one place.
        x0, x1, z0, z1 = L.BOUNDS
        b = self.root(Node("Bounds", comment="invisible walls at the edge of the playable area"))
        for name, c, s in (("West", (x0 - 0.5, 0, (z0 + z1) / 2), (1, 12, z1 - z0 + 2)),
                           ("East", (x1 + 0.5, 0, (z0 + z1) / 2), (1, 12, z1 - z0 + 2)),
                           ("South", ((x0 + x1) / 2, 0, z0 - 0.5), (x1 - x0 + 2, 12, 1)),
                           ("North", ((x0 + x1) / 2, 0, z1 + 0.5), (x1 - x0 + 2, 12, 1))):
            b.add(Node(name, pos=c, comps=[{"type": "BoxCollider", "size": list(s)}]))

    # -- the farmhouse
    def build_house(self):
        x0, x1, z0, z1 = L.HOUSE
        h = self.root(Node("Farmhouse"))
        self.house = h
        fb = F - L.FLOOR_THICKNESS
        # Foundation round the cellar, and its concrete slab.
        wall_x(h, "FoundationS", x0, x1, z0, G - 0.3, fb, 0.3, color=STONE, tex="tex_stone")
        wall_x(h, "FoundationN", x0, x1, z1, G - 0.3, fb, 0.3, color=STONE, tex="tex_stone")
        wall_z(h, "FoundationW", z0, z1, x0, G - 0.3, fb, 0.3, color=STONE, tex="tex_stone")
        wall_z(h, "FoundationE", z0, z1, x1, G - 0.3, fb, 0.3, color=STONE, tex="tex_stone")
        h.add(solid("Concrete", (0, (G - 0.2 + L.CELLAR_FLOOR) / 2, 0), (x1 - x0 - 0.2, L.CELLAR_FLOOR - G + 0.2, z1 - z0 - 0.2),
                    CONCRETE, "tex_concrete", 2.0))
        # The wooden floor, with the hatch's hole in the kitchen.
        hx0, hx1, hz0, hz1 = L.HATCH
        yc = F - L.FLOOR_THICKNESS / 2
        th = L.FLOOR_THICKNESS
        for (ax, bx, az, bz) in ((x0, hx0, z0, z1), (hx1, x1, z0, z1), (hx0, hx1, z0, hz0), (hx0, hx1, hz1, z1)):
            h.add(solid("House", ((ax + bx) / 2, yc, (az + bz) / 2), (bx - ax, th, bz - az), WOOD, "tex_planks", 1.2))
        # Outer walls with the front door and windows.
        top = L.CEILING
        d = L.DOORWAYS
        wall_x(h, "WallS", x0, x1, z0, fb, top, 0.25, gaps=[(d["FrontDoor"][1], d["FrontDoor"][2], F + L.DOOR_HEIGHT)],
               color=BOARDS, tex="tex_boards")
        wall_x(h, "WallN", x0, x1, z1, fb, top, 0.25, color=BOARDS, tex="tex_boards")
        wall_z(h, "WallW", z0, z1, x0, fb, top, 0.25, color=BOARDS, tex="tex_boards")
        wall_z(h, "WallE", z0, z1, x1, fb, top, 0.25, color=BOARDS, tex="tex_boards")
        # Inner walls with their doorways.
        dh = F + L.DOOR_HEIGHT
        gaps = {side: [(a, b, dh) for (wall, a, b) in d.values() if wall == side] for side in ("hall_west", "hall_east")}
        wall_z(h, "HallWallW", z0, z1, -L.HALL_X, F, top, 0.15, gaps=gaps["hall_west"], color=BOARDS, tex="tex_boards")
        wall_z(h, "HallWallE", z0, z1, L.HALL_X, F, top, 0.15, gaps=gaps["hall_east"], color=BOARDS, tex="tex_boards")
        wall_x(h, "BedroomWall", x0, -L.HALL_X, 0.6, F, top, 0.15, color=BOARDS, tex="tex_boards")
        wall_x(h, "StorageWall", L.HALL_X, x1, L.ROOMS["Storage"][2], F, top, 0.15, color=BOARDS, tex="tex_boards")
        # Ceiling: the ghost's downward ray stops here, so she never appears indoors.
        h.add(solid("Ceiling", (0, top + 0.08, 0), (x1 - x0 + 0.3, 0.16, z1 - z0 + 0.3), WOOD_DARK, "tex_planks", 2.0))
        # Gable roof along x.
        run, rise = (z1 - z0) / 2 + 0.6, 2.2
        slope = math.degrees(math.atan2(rise, run))
        length = math.hypot(run, rise)
        for name, zc, ang in (("RoofS", -run / 2, -slope), ("RoofN", run / 2, slope)):
            h.add(visual(name, "box", (0, top + 0.2 + rise / 2, zc), (x1 - x0 + 1.2, 0.14, length), (0.75, 0.7, 0.68, 1),
                         "tex_shingles", (6, 3), rot=(ang, 0, 0)))
        for name, x in (("GableW", x0), ("GableE", x1)):
            for k in range(5):
                w = (z1 - z0) * (1 - (k + 0.5) / 5)
                h.add(visual("%s%d" % (name, k), "box", (x, top + 0.2 + rise * (k + 0.5) / 5, 0), (0.2, rise / 5, w),
                             BOARDS, "tex_boards", (2, 1)))
        h.add(visual("Chimney", "box", (4.0, top + 2.4, 1.5), (0.7, 2.2, 0.7), STONE, "tex_stone", (1, 2)))
        # Windows (two rooms still show a faint light inside).
        wy = F + 1.45
        window(h, "WindowLiving", (x0 - 0.14, wy, -2.8), (1.2, 1.1), "west", lit=True)
        window(h, "WindowBed", (x0 - 0.14, wy, 2.8), (1.1, 1.1), "west")
        window(h, "WindowFrontW", (-4.2, wy, z0 - 0.14), (1.3, 1.1), "south", lit=True)
        window(h, "WindowFrontE", (4.4, wy, z0 - 0.14), (1.3, 1.1), "south")
        window(h, "WindowKitchen", (x1 + 0.14, wy, -2.0), (1.2, 1.1), "east")
        window(h, "WindowStorage", (x1 + 0.14, wy, 3.2), (0.8, 0.7), "east")
        window(h, "WindowHallN", (0, wy, z1 + 0.14), (1.0, 1.1), "north")
        window(h, "WindowBedN", (-4.2, wy, z1 + 0.14), (1.2, 1.1), "north")
        # Porch: landing, steps, posts, roof and a lantern that flickers.
        px0, px1, pz0, pz1 = L.PORCH
        h.add(solid("House", ((px0 + px1) / 2, (F + G - 0.3) / 2, (pz0 + pz1) / 2), (px1 - px0, F - G + 0.3, pz1 - pz0),
                    WOOD, "tex_planks", 1.0))
        stairs(h, "Porch", px0 + 0.2, px1 - 0.2, pz0, pz0 - L.PORCH_STEPS * L.PORCH_TREAD, F, G, L.PORCH_STEPS)
        for i, x in enumerate((px0 + 0.1, px1 - 0.1)):
            h.add(visual("PorchPost%d" % i, "box", (x, F + 1.3, pz0 + 0.1), (0.14, 2.6, 0.14), WOOD_DARK, "tex_planks"))
            h.add(visual("Rail%d" % i, "box", (x, (F + G) / 2 + 0.5, pz0 - 1.4), (0.08, 0.08, 3.0), WOOD_DARK,
                         rot=(-36, 0, 0)))
        h.add(visual("PorchRoof", "box", (0, F + 2.65, (pz0 + pz1) / 2 - 0.2), (px1 - px0 + 0.6, 0.1, pz1 - pz0 + 0.6),
                     (0.75, 0.7, 0.68, 1), "tex_shingles", (2, 1), rot=(-12, 0, 0)))
        lantern = light("PorchLantern", (1.3, F + 2.1, pz1 - 0.25), "point", (1.0, 0.62, 0.3, 1), 1.1, 7.0,
                        comps=[anim("lantern", "Flicker", True)])
        lantern.add(visual("Glass", "box", (0, 0, 0), (0.16, 0.24, 0.16), (0.5, 0.35, 0.2, 1), emissive=(0.9, 0.55, 0.2, 1)))
        h.add(lantern)
        self.build_doors(h)
        self.build_rooms(h)
        self.build_cellar(h)

    def build_doors(self, h):
        z0 = L.HOUSE[2]
        d = L.DOORWAYS
        old = lambda: {"type": "OpenCloseOldDoor", "open": snd("door_open.ogg"), "close": snd("door_close.ogg")}  # noqa

        def width(name):
            return d[name][2] - d[name][1]
        frame, self.front_door = hinged("FrontDoor", (d["FrontDoor"][1], F, z0), 0, width("FrontDoor"), L.DOOR_HEIGHT, 0.06,
                                        "doorClosed", "door", [old()])
        h.add(frame)
        # West doors open into the rooms (turned so local +z points west); east ones likewise.
        frame, self.living_door = hinged("LivingRoomDoor", (-L.HALL_X, F, d["LivingRoomDoor"][1]), -90, width("LivingRoomDoor"),
                                         L.DOOR_HEIGHT, 0.06, "doorClosed", "door", [old()])
        h.add(frame)
        # The bedroom door stands open when the level starts: its opening clip runs
        # under the black of the fade-in, so its script knows it is open.
        frame, self.bedroom_door = hinged("BedroomDoor", (-L.HALL_X, F, d["BedroomDoor"][1]), -90, width("BedroomDoor"),
                                          L.DOOR_HEIGHT, 0.06, "Untagged", "door", [old()], auto="doorOpenR")
        h.add(frame)
        frame, self.storage_door = hinged("StorageDoor", (L.HALL_X, F, d["StorageDoor"][2]), 90, width("StorageDoor"),
                                          L.DOOR_HEIGHT, 0.06, "doorClosed", "door", [old()])
        h.add(frame)

    def build_rooms(self, h):
        x0, x1, z0, z1 = L.HOUSE
        # Living room: the record player on its cabinet, a sofa, a lamp.
        lr = h.add(Node("LivingRoom"))
        lr.add(visual("Rug", "box", (-4.3, F + 0.005, -2.4), (3.0, 0.01, 2.2), (0.35, 0.12, 0.1, 1), "tex_cloth", (2, 2)))
        lr.add(solid("Sofa", (-3.6, F + 0.4, -4.35), (2.2, 0.8, 0.8), (0.4, 0.28, 0.24, 1), "tex_leather", nav=True))
        lr.add(solid("Sideboard", (-6.65, F + 0.45, 0.0), (0.4, 0.9, 1.0), WOOD_DARK, "tex_planks"))
        lr.add(solid("Cabinet", (-6.55, F + 0.4, -2.8), (0.6, 0.8, 1.3), WOOD_DARK, "tex_planks"))
        lr.add(light("Lamp", (-5.8, F + 1.9, -1.0), "point", (1.0, 0.7, 0.4, 1), 1.2, 6.0,
                     comps=[anim("lantern", "Flicker", True)]))
        self.build_record_player(lr, (-6.55, F + 0.8, -2.8))
        # Bedroom: bed, wardrobe with its door, the desk with the lock box.
        br = h.add(Node("Bedroom"))
        br.add(solid("Bed", (-5.4, F + 0.3, 3.9), (2.0, 0.6, 1.8), (0.45, 0.4, 0.36, 1), "tex_cloth"))
        br.add(solid("Nightstand", (-6.6, F + 0.3, 2.6), (0.5, 0.6, 0.5), WOOD_DARK, "tex_planks"))
        br.add(solid("Desk", (-3.0, F + 0.38, 4.6), (1.4, 0.76, 0.6), WOOD_DARK, "tex_planks"))
        wd = br.add(solid("Wardrobe", (-6.65, F + 1.0, 1.3), (0.6, 2.0, 1.2), WOOD_DARK, "tex_planks"))
        frame, self.wardrobe_door = hinged("WardrobeDoor", (-6.33, F + 0.05, 1.87), 90, 1.15, 1.9, 0.04, "OHdoorClosed",
                                           "oh_door", [{"type": "openCloseGarderob"}], knob=True)
        br.add(frame)
        self.nos_figure = br.add(self.figure("NosFigure", (-5.2, F, 1.6), 80))
        self.build_lock_box(br, (-3.0, F + 0.76, 4.6))
        # Kitchen: table, counter with cabinets, stove, the wooden box on the hatch.
        k = h.add(Node("Kitchen"))
        k.add(solid("Table", (5.6, F + 0.38, -4.2), (1.4, 0.76, 0.9), WOOD_DARK, "tex_planks"))
        k.add(solid("Stove", (6.55, F + 0.45, 0.4), (0.6, 0.9, 0.7), IRON, "tex_rust"))
        counter = k.add(solid("Counter", (6.6, F + 0.45, -1.6), (0.6, 0.9, 2.2), WOOD_DARK, "tex_planks"))
        self.cabinets = []
        for i, zc in enumerate((-2.7, -1.6, -0.5)):
            auto = "cabinetVdoorOpen" if i == 1 else None
            frame, d = hinged("CabinetDoor%d" % i, (6.29, F + 0.08, zc - 0.52), -90, 1.04, 0.74, 0.03,
                              "cabinetVdoorClosed", "cabinet", [{"type": "openCloseCabinetV"}], auto=auto)
            k.add(frame)
        k.add(solid("UpperCabinet", (6.65, F + 2.2, -2.1), (0.45, 0.55, 1.1), WOOD_DARK, "tex_planks"))
        frame, d = hinged("UpperCabinetDoor", (6.41, F + 1.95, -2.6), -90, 1.0, 0.5, 0.03, "cabinetHdoorClosed", "cabinet",
                          [{"type": "openCloseCabinetH"}], knob=False)
        k.add(frame)
        k.add(light("KitchenLamp", (4.6, F + 2.2, -1.4), "point", (0.8, 0.7, 0.5, 1), 0.8, 5.5))
        self.build_hatch(k)
        # Storage: shelves and junk.
        st = h.add(Node("Storage"))
        st.add(solid("Bench", (6.6, F + 0.45, 3.6), (0.5, 0.9, 2.2), WOOD_DARK, "tex_planks"))
        st.add(solid("Barrel", (2.3, F + 0.45, 4.5), (0.6, 0.9, 0.6), WOOD, "tex_planks"))
        st.add(solid("Crates", (4.5, F + 0.35, 4.55), (1.0, 0.7, 0.7), WOOD, "tex_planks"))
        # Hall: a chest of drawers and a painting that stares.
        hall = h.add(Node("Hall"))
        hall.add(solid("Drawers", (1.15, F + 0.45, -3.6), (0.5, 0.9, 1.0), WOOD_DARK, "tex_planks"))
        hall.add(visual("Painting", "box", (-1.4, F + 1.6, -3.8), (0.04, 0.8, 0.6), (0.2, 0.18, 0.16, 1), pic_tex("face_scare")))
        hall.add(light("HallBulb", (0, F + 2.4, 1.0), "point", (0.75, 0.7, 0.55, 1), 0.7, 5.0))

    def figure(self, name, pos, yaw, pale=False):
        """A still, tall figure in a long coat (the ones that are gone when you look again)."""
        n = Node(name, pos=pos, rot=(0, yaw, 0))
        coat = (0.1, 0.09, 0.09, 1) if not pale else (0.8, 0.8, 0.78, 1)
        n.add(visual("Coat", "cone", (0, 0.0, 0), (0.7, 1.75, 0.5), coat, "tex_leather"))
        n.add(visual("Head", "sphere", (0, 1.78, 0), (0.26, 0.32, 0.28), (0.55, 0.52, 0.48, 1), "tex_cloth"))
        n.add(visual("EyeL", "sphere", (-0.055, 1.82, 0.12), (0.04, 0.03, 0.02), (0, 0, 0, 1), emissive=(0.5, 0.05, 0.02, 1)))
        n.add(visual("EyeR", "sphere", (0.055, 1.82, 0.12), (0.04, 0.03, 0.02), (0, 0, 0, 1), emissive=(0.5, 0.05, 0.02, 1)))
        return n

    def build_record_player(self, room, top):
        x, y, z = top
        # The turntable is the object the tap names: "skivspelare".
        rp = room.add(Node("skivspelare", pos=(x + 0.05, y, z),
                           comps=[renderer("box", (0.42, 0.16, 0.5), (0, 0.08, 0), color=WOOD, tex="tex_planks"),
                                  {"type": "BoxCollider", "size": [0.46, 0.3, 0.54], "center": [0, 0.14, 0]},
                                  {"type": "randomSkivLjud"}]))
        self.record_player = rp
        rec = rp.add(Node("Record", pos=(0, 0.17, 0.02),
                          comps=[renderer("cylinder", (0.3, 0.01, 0.3), color=(0.05, 0.05, 0.05, 1), static=False),
                                 anim("record"), audio("scary_sting.ogg", 0.8, spatial=0.7, min_d=2, max_d=20),
                                 {"type": "playSkiva", "scarySound": snd("scary_sting.ogg")}]))
        rec.add(visual("Label", "cylinder", (0, 0.006, 0), (0.1, 0.004, 0.1), (0.5, 0.08, 0.06, 1), static=False))
        self.record = rec
        arm = rp.add(Node("ToneArm", pos=(0.16, 0.2, 0.2), comps=[anim("record")]))
        arm.add(visual("Arm", "box", (-0.02, 0, -0.13), (0.02, 0.02, 0.26), (0.6, 0.6, 0.6, 1), static=False))
        self.tone_arm = arm
        # The record's sound: shown for the 8 seconds of a play, it plays the one
        # recording that was chosen for this night.
        sound = rp.add(Node("RecordSound", active=False))
        self.record_sound = sound
        self.recordings = []
        for i in range(1, 5):
            self.recordings.append(sound.add(Node("Recording%d" % i, active=False,
                                                  comps=[audio("recording_%d.ogg" % i, 1.0, on_awake=True, spatial=0.4,
                                                               min_d=3, max_d=25)])))
        sound.add(Node("Crackle", comps=[audio("record_crackle.ogg", 0.35, loop=True, on_awake=True, spatial=0.5,
                                               min_d=2, max_d=15)]))
        self.captions = rp.add(Node("Captions"))

    def build_lock_box(self, room, top):
        x, y, z = top
        box = room.add(Node("LockBox", pos=(x, y, z)))
        box.add(solid("Base", (0, 0.07, 0), (0.5, 0.14, 0.34), IRON, "tex_rust", nav=False))
        for name, c, sz in (("SideW", (-0.24, 0.15, 0), (0.02, 0.3, 0.34)), ("SideE", (0.24, 0.15, 0), (0.02, 0.3, 0.34)),
                            ("Front", (0, 0.15, -0.16), (0.5, 0.3, 0.02)), ("Back", (0, 0.15, 0.16), (0.5, 0.3, 0.02))):
            box.add(visual(name, "box", c, sz, IRON, "tex_rust"))
        # The lid is "BoxLock": its collider covers the whole box, so a tap on the
        # box finds the lid, and the key inside can be tapped once it stands open.
        lid = Node("BoxLock", pos=(0, 0.3, 0.17))
        lid.comps.append(renderer("box", (0.52, 0.06, 0.35), (0, 0, -0.17), static=False, color=IRON, tex="tex_rust"))
        lid.comps.append({"type": "BoxCollider", "size": [0.56, 0.34, 0.38], "center": [0, -0.12, -0.17],
                          "navigation_static": False})
        lid.comps.append(anim("lock_box"))
        lid.add(visual("Dial", "box", (0, -0.06, -0.355), (0.18, 0.08, 0.02), (0.6, 0.55, 0.4, 1), static=False))
        self.lock_box_volume = lid.add(volume("HandVolume", (0, -0.2, -0.9), (1.6, 2.0, 1.2)))
        box.add(lid)
        self.lock_box = lid

    def build_hatch(self, kitchen):
        hx0, hx1, hz0, hz1 = L.HATCH
        # The hatch's hinge runs along the hole's east edge; the leaf reaches west,
        # and opened it falls back over the narrow east side of the kitchen.
        spot = kitchen.add(Node("HatchHinge", pos=(hx1, F - 0.04, (hz0 + hz1) / 2)))
        hatch = Node("FloorHatch", tag="Untagged")
        w, d = hx1 - hx0, hz1 - hz0
        hatch.comps.append(renderer("box", (w, 0.06, d), (-w / 2, 0.03, 0), static=False, color=WOOD, tex="tex_planks",
                                    tiles=(1, 2)))
        hatch.comps.append({"type": "BoxCollider", "size": [w, 0.08, d], "center": [-w / 2, 0.03, 0],
                            "navigation_static": False})
        hatch.comps.append(anim("hatch"))
        hatch.add(visual("Ring", "cylinder", (-w + 0.15, 0.065, 0), (0.1, 0.01, 0.1), IRON, static=False))
        spot.add(hatch)
        self.hatch = hatch
        # The wooden box stands on the hatch's south end until it is dragged off south.
        bspot = kitchen.add(Node("WoodenBoxSpot", pos=((hx0 + hx1) / 2, F + 0.02, hz0 + 0.6)))
        wb = Node("WoodenBox")
        wb.comps.append(renderer("box", (0.9, 0.75, 0.9), (0, 0.375, 0), static=False, color=WOOD, tex="tex_planks"))
        wb.comps.append({"type": "BoxCollider", "size": [0.9, 0.75, 0.9], "center": [0, 0.375, 0],
                         "navigation_static": False})
        wb.comps.append(anim("wooden_box"))
        bspot.add(wb)
        self.wooden_box = wb
        # The cellar stairs run down south from the hole's north edge, under the hatch.
        stairs(kitchen.add(Node("CellarStairs")), "Cellar", hx0 + L.STAIR_INSET, hx1 - L.STAIR_INSET, hz1, hz1 - L.STAIR_RUN,
               F - 0.05, L.CELLAR_FLOOR, L.STAIR_STEPS)
        # Walls along both sides of the stairwell, under the edges of the floor boards
        # (a gap's width from the stairs, which the navigation mesh needs): nobody
        # steps off the stairs sideways under the low cellar ceiling, the maniac's
        # paths included.
        yb, yt = L.CELLAR_FLOOR - 0.1, F - L.FLOOR_THICKNESS
        for name, x in (("StairWallW", hx0 - 0.05), ("StairWallE", hx1 + 0.05)):
            kitchen.add(solid(name, (x, (yb + yt) / 2, hz1 - L.STAIR_RUN / 2), (0.1, yt - yb, L.STAIR_RUN), WOOD_DARK,
                              "tex_boards"))

    def build_cellar(self, h):
        c = h.add(Node("Cellar"))
        y = L.CELLAR_FLOOR
        for i, (px, pz) in enumerate(((-3.5, -2.0), (-3.5, 2.5), (0.5, 1.5), (6.0, -1.5))):
            c.add(solid("Pillar%d" % i, (px, (y + F) / 2, pz), (0.35, F - y, 0.35), STONE, "tex_stone"))
        c.add(solid("CellarShelf", (-6.55, y + 0.9, -1.0), (0.5, 1.8, 2.4), WOOD_DARK, "tex_planks"))
        c.add(solid("Boiler", (6.2, y + 0.7, 3.9), (0.9, 1.4, 0.9), IRON, "tex_rust"))
        wm = c.add(solid("WashingMachine", (-6.4, y + 0.45, 3.8), (0.7, 0.9, 0.7), (0.75, 0.74, 0.7, 1), "tex_concrete"))
        wm.comps.append({"type": "WashingMashineTrigger"})
        c.add(light("CellarBulb", (-2.0, F - 0.35, 0.5), "point", (0.9, 0.75, 0.5, 1), 0.9, 7.0,
                    comps=[anim("lantern", "Flicker", True)]))

    # -- the yard's buildings
    def build_stall(self):
        x0, x1, z0, z1 = L.STALL
        s = self.root(Node("Stall"))
        top = G + 3.2
        dz0, dz1 = L.STALL_DOOR
        s.add(solid("Concrete", ((x0 + x1) / 2, G - 0.1, (z0 + z1) / 2), (x1 - x0, 0.4, z1 - z0), CONCRETE, "tex_concrete", 2))
        wall_z(s, "WallW", z0, z1, x0, G, top, 0.2, gaps=[(dz0, dz1, G + 2.3)], color=BOARDS, tex="tex_boards")
        wall_z(s, "WallE", z0, z1, x1, G, top, 0.2, color=BOARDS, tex="tex_boards")
        wall_x(s, "WallS", x0, x1, z0, G, top, 0.2, color=BOARDS, tex="tex_boards")
        wall_x(s, "WallN", x0, x1, z1, G, top, 0.2, color=BOARDS, tex="tex_boards")
        s.add(solid("Roof", ((x0 + x1) / 2, top + 0.1, (z0 + z1) / 2), (x1 - x0 + 0.8, 0.2, z1 - z0 + 0.8), (0.7, 0.66, 0.62, 1),
                    "tex_shingles", 2.0))
        frame, self.stall_door = hinged("StallDoor", (x0, G + 0.1, dz0), -90, dz1 - dz0, 2.15, 0.08, "stalldoorClosed",
                                        "stall_door", [])
        s.add(frame)
        # Pens, hay and the workbench.
        for i, zc in enumerate((7.5, 12.5)):
            s.add(solid("Pen%d" % i, (20.0, G + 0.6, zc), (3.6, 1.2, 0.12), WOOD, "tex_planks"))
        for i, (hx, hz) in enumerate(((21.0, 8.2), (21.2, 13.0), (20.4, 13.2))):
            s.add(solid("Hay%d" % i, (hx, G + 0.35, hz), (1.0, 0.7, 0.7), (0.8, 0.72, 0.55, 1), "tex_hay", rot=(0, 15 * i, 0)))
        s.add(solid("Workbench", (16.5, G + 0.45, 13.45), (2.4, 0.9, 0.8), WOOD_DARK, "tex_planks"))
        s.add(light("StallLamp", (17.5, G + 2.8, 10.0), "point", (0.9, 0.6, 0.35, 1), 0.5, 6.0,
                    comps=[anim("lantern", "Flicker", True)]))
        self.build_metal_box(s, (19.0, G + 0.1, 6.7))
        # Bats: shown by the trigger at the door, gone 2 s later.
        bats = s.add(Node("Bats", pos=(18.0, G + 2.7, 10.0), active=False,
                          comps=[anim("bats", "BatsFly", True), {"type": "destroyBats"}]))
        for i in range(1, 6):
            b = bats.add(Node("Bat%d" % i))
            b.add(visual("Wings", "box", (0, 0, 0), (0.4, 0.03, 0.12), (0.05, 0.04, 0.04, 1), static=False))
            b.add(visual("Body", "sphere", (0, 0, 0), (0.09, 0.08, 0.14), (0.06, 0.05, 0.05, 1), static=False))
        self.bats = bats

    def build_metal_box(self, parent, pos):
        # Its lid is hinged at the back: turned round, the box faces into the stall.
        box = parent.add(Node("MetalBox", pos=pos, rot=(0, 180, 0)))
        box.add(solid("Base", (0, 0.05, 0), (0.8, 0.1, 0.5), RUST, "tex_rust", nav=False))
        for name, c, sz in (("SideW", (-0.39, 0.25, 0), (0.02, 0.5, 0.5)), ("SideE", (0.39, 0.25, 0), (0.02, 0.5, 0.5)),
                            ("Front", (0, 0.25, -0.24), (0.8, 0.5, 0.02)), ("Back", (0, 0.25, 0.24), (0.8, 0.5, 0.02))):
            box.add(visual(name, "box", c, sz, RUST, "tex_rust"))
        lid = Node("MetalLid", tag="MetalLock", pos=(0, 0.5, 0.25))
        lid.comps.append(renderer("box", (0.82, 0.06, 0.52), (0, 0, -0.25), static=False, color=RUST, tex="tex_rust"))
        lid.comps.append({"type": "BoxCollider", "size": [0.86, 0.5, 0.56], "center": [0, -0.2, -0.25],
                          "navigation_static": False})
        lid.comps.append(anim("metal_box"))
        lid.add(visual("Hasp", "box", (0, -0.08, -0.52), (0.08, 0.14, 0.03), IRON, static=False))
        box.add(lid)
        self.metal_box = lid

    def build_shed(self):
        x0, x1, z0, z1 = L.SHED
        s = self.root(Node("Shed"))
        top = G + 2.6
        dz0, dz1 = L.SHED_DOOR
        s.add(solid("Concrete", ((x0 + x1) / 2, G - 0.1, (z0 + z1) / 2), (x1 - x0, 0.4, z1 - z0), CONCRETE, "tex_concrete", 2))
        wall_z(s, "WallE", z0, z1, x1, G, top, 0.15, gaps=[(dz0, dz1, G + 2.2)], color=BOARDS, tex="tex_boards")
        wall_z(s, "WallW", z0, z1, x0, G, top - 0.4, 0.15, color=BOARDS, tex="tex_boards")
        wall_x(s, "WallS", x0, x1, z0, G, top - 0.2, 0.15, color=BOARDS, tex="tex_boards")
        wall_x(s, "WallN", x0, x1, z1, G, top - 0.2, 0.15, color=BOARDS, tex="tex_boards")
        s.add(solid("Roof", ((x0 + x1) / 2, top + 0.05, (z0 + z1) / 2), (x1 - x0 + 0.6, 0.12, z1 - z0 + 0.6),
                    (0.7, 0.66, 0.62, 1), "tex_rust", 2.0, rot=(0, 0, 6)))
        # The shed's door is an OH door: it opens and closes as often as you like.
        frame, self.shed_door = hinged("ShedDoor", (x1, G + 0.1, dz1), 90, dz1 - dz0, 2.05, 0.06, "OHdoorClosed", "oh_door",
                                       [{"type": "OpenCloseDoors"}])
        s.add(frame)
        s.add(solid("ShedShelf", (x0 + 0.35, G + 0.5, 12.0), (0.5, 1.0, 2.4), WOOD_DARK, "tex_planks"))
        s.add(solid("Woodpile", (x1 + 1.0, G + 0.4, z0 + 0.6), (1.6, 0.8, 0.8), WOOD, "tex_bark"))
        # The crate over the door, shown (and falling) when the player comes near.
        crate = s.add(Node("FallingCrate", pos=(x1 + 0.8, G + 3.1, 12.9), active=False, rot=(0, 20, 0),
                           comps=[renderer("box", (0.6, 0.5, 0.6), static=False, color=WOOD, tex="tex_planks"),
                                  {"type": "BoxCollider", "size": [0.6, 0.5, 0.6], "navigation_static": False},
                                  {"type": "Rigidbody", "mass": 8.0},
                                  audio("box_fall.ogg", 1.0, spatial=0.8, min_d=2, max_d=25),
                                  {"type": "boxFall", "boxLjud": snd("box_fall.ogg")}]))
        self.crate = crate

    def build_generator(self):
        gx, gz = L.GENERATOR
        y = L.ground_height(gx, gz)
        g = self.root(Node("GeneratorShelter", pos=(gx, y, gz)))
        for i, (px, pz) in enumerate(((-1.1, -1.0), (1.1, -1.0))):
            g.add(visual("Post%d" % i, "box", (px, 1.1, pz), (0.12, 2.2, 0.12), WOOD_DARK, "tex_planks"))
        g.add(visual("Roof", "box", (0, 2.25, -0.1), (2.6, 0.08, 2.2), (0.7, 0.66, 0.62, 1), "tex_rust", (2, 2), rot=(-10, 0, 0)))
        g.add(solid("Pallet", (0, 0.06, 0), (1.4, 0.12, 1.0), WOOD, "tex_planks", nav=False))
        gen = g.add(Node("Generator", pos=(0, 0.12, 0),
                         comps=[renderer("box", (1.1, 0.7, 0.7), (0, 0.35, 0), color=(0.35, 0.38, 0.3, 1), tex="tex_paint"),
                                {"type": "BoxCollider", "size": [1.1, 0.75, 0.7], "center": [0, 0.37, 0]}]))
        gen.add(visual("Tank", "cylinder", (0.2, 0.8, 0), (0.4, 0.2, 0.4), (0.55, 0.12, 0.08, 1), rot=(0, 0, 90)))
        gen.add(visual("Exhaust", "cylinder", (-0.45, 0.85, -0.2), (0.07, 0.35, 0.07), IRON))
        gen.add(visual("Cable", "box", (-0.9, 0.2, 1.2), (0.03, 0.03, 2.6), (0.05, 0.05, 0.05, 1), rot=(0, -35, 0)))
        # The engine the hand icon starts (a start sound, then the running sound),
        # and the running sound alone that the tap shows.
        self.engine = gen.add(Node("Engine", pos=(0, 0.4, 0),
                                   comps=[audio("generator_run.ogg", 0.8, loop=True, spatial=0.9, min_d=2, max_d=30),
                                          {"type": "generatorSound", "generatorStart": snd("generator_start.ogg"),
                                           "generatorRun": snd("generator_run.ogg")}]))
        self.run_sound = gen.add(Node("RunSound", pos=(0, 0.4, 0), active=False,
                                      comps=[audio("generator_run.ogg", 0.8, loop=True, on_awake=True, spatial=0.9,
                                                   min_d=2, max_d=30)]))
        self.generator = gen

    def build_car(self):
        cx, cz, heading = L.CAR
        y = L.ground_height(cx, cz)
        car = self.root(Node("Car", pos=(cx, y, cz), rot=(0, heading, 0)))
        body = (0.42, 0.46, 0.44, 1)
        car.add(solid("Chassis", (0, 0.6, 0), (1.8, 0.6, 4.4), body, "tex_paint", 1.5))
        car.add(solid("Roof", (0, 1.42, -0.15), (1.7, 0.08, 1.9), body, "tex_paint", 1.5))
        car.add(solid("Trunk", (0, 1.0, -1.65), (1.8, 0.2, 1.1), body, "tex_paint", 1.5))
        car.add(visual("Hood", "box", (0, 1.35, 1.35), (1.7, 0.05, 1.5), body, "tex_paint", (1, 1), rot=(-48, 0, 0)))
        for i, (px, pz) in enumerate(((-0.82, 0.82), (0.82, 0.82), (-0.82, -1.08), (0.82, -1.08))):
            car.add(solid("Pillar%d" % i, (px, 1.13, pz), (0.07, 0.5, 0.07), body, "tex_paint"))
        car.add(visual("Windscreen", "box", (0, 1.13, 0.85), (1.6, 0.5, 0.03), (0.05, 0.06, 0.07, 1), rot=(-25, 0, 0)))
        car.add(visual("RearWindow", "box", (0, 1.13, -1.1), (1.6, 0.5, 0.03), (0.05, 0.06, 0.07, 1), rot=(20, 0, 0)))
        for i, (px, pz) in enumerate(((-0.92, 1.35), (0.92, 1.35), (-0.92, -1.35), (0.92, -1.35))):
            car.add(visual("Wheel%d" % i, "cylinder", (px, 0.34 if i != 3 else 0.26, pz), (0.66, 0.22, 0.66),
                           (0.05, 0.05, 0.05, 1), rot=(0, 0, 90)))
        car.add(visual("SeatFront", "box", (0, 0.98, 0.1), (1.5, 0.16, 0.55), (0.25, 0.2, 0.18, 1), "tex_leather"))
        car.add(visual("SeatBack", "box", (0, 0.98, -0.75), (1.5, 0.16, 0.6), (0.25, 0.2, 0.18, 1), "tex_leather"))
        car.add(visual("HeadlightL", "sphere", (-0.6, 0.75, 2.2), (0.2, 0.2, 0.06), (0.5, 0.5, 0.45, 1)))
        car.add(visual("HeadlightR", "sphere", (0.6, 0.75, 2.2), (0.2, 0.2, 0.06), (0.5, 0.5, 0.45, 1)))
        # The doors: hinges at their front edges, leaves reaching back (toward -z).
        # Local +x of a door frame turned by 90 runs toward -z of the car.
        lframe, self.car_door_l = hinged("CarDoorL", (-0.9, 0.45, 0.8), 90, 1.7, 0.9, 0.06, "Lcardoor", "car_doors", [],
                                         color=body, tex="tex_paint")
        rframe, self.car_door_r = hinged("CarDoorR", (0.9, 0.45, 0.8), 90, 1.7, 0.9, 0.06, "Rcardoor", "car_doors", [],
                                         color=body, tex="tex_paint")
        car.add(lframe, rframe)
        # Beside the open driver's door: climbing in is the short ending.
        # The volume is the door's child, placed where it ends up with the door open.
        ex, ez = -1.35, -0.45   # car coordinates of the spot beside the opening
        # Frame: turned 90 (local x -> car -z); the open door turns a further 65 about the hinge.
        lx, lz = ex - (-0.9), ez - 0.8
        fx, fz = rotate_y(lx, lz, -90)   # into frame coordinates
        dx, dz = rotate_y(fx, fz, -65)   # into the open door's coordinates
        self.escape_volume = self.car_door_l.add(volume("EscapeVolume", (dx, 0.6, dz), (0.9, 1.6, 1.1), active=False))

    def build_pond(self):
        px, pz, r = L.POND
        pond = self.root(Node("Pond"))
        wy = G - L.POND_DEPTH + 0.3
        self.water = pond.add(Node("Water", pos=(px, wy, pz),
                                   comps=[renderer("plane", (2 * r + 2.5, 1, 2 * r + 2.5), static=False,
                                                   color=(0.7, 0.8, 0.85, 0.9), tex="tex_water", tiles=(3, 3),
                                                   transparent=True)]))
        pump = pond.add(Node("Pump", pos=(px + r + 0.6, G, pz + 1.2)))
        pump.add(solid("Body", (0, 0.6, 0), (0.3, 1.2, 0.3), IRON, "tex_rust"))
        pump.add(visual("Spout", "box", (-0.35, 1.0, 0), (0.5, 0.08, 0.08), IRON, "tex_rust"))
        pump.add(visual("Handle", "box", (0.1, 1.35, 0), (0.05, 0.05, 0.7), IRON, rot=(30, 0, 0)))
        self.stream = pump.add(Node("Stream", pos=(-0.58, 0.55, 0),
                                    comps=[renderer("cylinder", (0.05, 0.9, 0.05), static=False, color=(0.8, 0.9, 1.0, 0.75),
                                                    tex="tex_water_flow", transparent=True)]))
        for i in range(7):
            a = i * 0.9
            pond.add(visual("Reed%d" % i, "cylinder", on_ground(px + (r + 0.3) * math.cos(a), pz + (r + 0.3) * math.sin(a), 0.5),
                            (0.05, 1.0, 0.05), (0.3, 0.33, 0.2, 1), rot=(8 * math.sin(a), 0, 8 * math.cos(a))))
        pond.comps.append({"type": "WaterMovement", "waterSurface": self.water, "pipeWater": self.stream})

    def build_gate(self):
        wz = L.GATE_WALL_Z
        g = self.root(Node("GateWall"))
        gx0, gx1 = L.GATE_OPENING
        for name, a, b in (("WallW", L.WALL_SPAN[0], gx0), ("WallE", gx1, L.WALL_SPAN[1])):
            cx = (a + b) / 2
            y = L.ground_height(cx, wz)
            g.add(solid(name, (cx, y + 1.0, wz), (b - a, 2.6, 0.6), STONE, "tex_stone", 1.5))
        for name, x in (("PillarW", gx0 - 0.3), ("PillarE", gx1 + 0.3)):
            y = L.ground_height(x, wz)
            g.add(solid(name, (x, y + 1.5, wz), (0.7, 3.0, 0.8), STONE, "tex_stone", 1.0))
            g.add(light(name + "Lamp", (x, y + 3.2, wz - 0.3), "point", (1.0, 0.6, 0.3, 1), 0.9, 6.0,
                        comps=[anim("lantern", "Flicker", True)]))
        y = L.ground_height(0, wz)
        gate = g.add(Node("Gate", pos=(0, y, wz), comps=[{"type": "BoxCollider", "size": [gx1 - gx0, 2.4, 0.1],
                                                          "center": [0, 1.2, 0]}]))
        for i in range(9):
            x = gx0 + 0.15 + i * (gx1 - gx0 - 0.3) / 8
            gate.add(visual("Bar%d" % i, "box", (x, 1.2, 0), (0.04, 2.4, 0.04), IRON))
        gate.add(visual("Rail", "box", (0, 2.0, 0), (gx1 - gx0, 0.06, 0.06), IRON))
        gate.add(visual("Chain", "box", (0, 1.1, -0.05), (0.5, 0.1, 0.04), (0.3, 0.28, 0.25, 1)))
        # The chest with its seven-keyed lock.
        cx, cz = L.CHEST
        cy = L.ground_height(cx, cz)
        chest = g.add(Node("Chest", pos=(cx, cy, cz), rot=(0, 0, 0)))
        chest.add(solid("Body", (0, 0.2, 0), (0.95, 0.4, 0.55), WOOD_DARK, "tex_planks", nav=False))
        for i, x in enumerate((-0.35, 0.35)):
            chest.add(visual("Band%d" % i, "box", (x, 0.3, 0), (0.06, 0.62, 0.58), IRON, "tex_rust"))
        lid = Node("KistLockParent", pos=(0, 0.4, 0.275))
        lid.comps.append(renderer("box", (0.97, 0.16, 0.57), (0, 0.08, -0.275), static=False, color=WOOD_DARK, tex="tex_planks"))
        lid.comps.append({"type": "BoxCollider", "size": [1.0, 0.5, 0.6], "center": [0, -0.05, -0.275],
                          "navigation_static": False})
        lid.comps.append(anim("chest"))
        padlock = lid.add(Node("Padlock", pos=(0, -0.05, -0.59)))
        padlock.add(visual("Lock", "box", (0, 0, 0), (0.16, 0.16, 0.06), (0.5, 0.42, 0.25, 1), static=False))
        padlock.add(visual("Shackle", "box", (0, 0.1, 0), (0.1, 0.06, 0.02), IRON, static=False))
        for k in range(6):
            padlock.add(visual("Lock%d" % k, "box", (-0.4 + 0.16 * k + (0.16 if k > 2 else 0), 0.02, 0.005),
                               (0.08, 0.1, 0.05), (0.45, 0.38, 0.22, 1), static=False))
        chest.add(lid)
        self.chest_lock = lid

    # -- actors
    def build_player(self):
        sx, sz, heading = L.PLAYER_SPAWN
        spawn = self.root(Node("PlayerSpawn", pos=on_ground(sx, sz, 0.05), rot=(0, heading, 0)))
        self.spawn = spawn
        p = self.root(Node("Player", tag="Player", layer="Player", pos=on_ground(sx, sz, 0.05), rot=(0, heading, 0)))
        self.player = p
        p.comps.append({"type": "CharacterController", "height": 1.8, "radius": 0.35, "center": [0, 0.9, 0],
                        "step_offset": 0.3, "slope_limit": 45, "skin_width": 0.06})
        self.head_bob = p.add(Node("HeadBob", pos=(0, 1.62, 0)))
        cam = self.head_bob.add(Node("Main Camera", tag="MainCamera",
                                     comps=[{"type": "Camera", "field_of_view": 62, "near_clip": 0.05, "far_clip": 140,
                                             "background": [0.01, 0.012, 0.02, 1]},
                                            {"type": "AudioListener"}]))
        self.camera = cam
        cam.add(light("Flashlight", (0.15, -0.12, 0.1), "spot", (1.0, 0.9, 0.75, 1), 4.5, 26.0, spot=60))
        self.ground_check = p.add(Node("GroundCheck", pos=(0, 0.3, 0)))
        self.see_point = p.add(Node("SeePoint", pos=(0, 1.4, 0)))
        self.height_point = p.add(Node("HeightPoint", pos=(0, 0.95, 0)))
        self.sound_effects = p.add(Node("SoundEffects", pos=(0, 1.4, 0)))

    def build_maniac(self):
        mx, mz = L.MANIAC_START
        m = self.root(Node("Maniac", pos=on_ground(mx, mz), rot=(0, 200, 0)))
        self.maniac = m
        m.comps.append({"type": "NavMeshAgent", "speed": 2.0, "angular_speed": 220, "acceleration": 6.0,
                        "stopping_distance": 1.2, "radius": 0.35, "height": 1.9})
        m.comps.append(audio("maniac_steps_walk.ogg", 0.9, loop=True, spatial=1.0, min_d=2, max_d=26))
        m.comps.append({"type": "CapsuleCollider", "radius": 0.35, "height": 1.9, "center": [0, 0.95, 0],
                        "navigation_static": False})
        model = m.add(Node("Model", comps=[anim("maniac", "idle"), audio(None, 1.0, spatial=1.0, min_d=3, max_d=35)]))
        self.maniac_model = model
        coat = (0.14, 0.12, 0.11, 1)
        torso = model.add(Node("Torso", pos=(0, 1.05, 0)))
        torso.add(visual("Coat", "box", (0, 0.3, 0), (0.58, 0.8, 0.34), coat, "tex_leather", static=False))
        torso.add(visual("Apron", "box", (0, 0.15, 0.18), (0.5, 0.7, 0.02), (0.45, 0.12, 0.09, 1), "tex_cloth", static=False))
        head = torso.add(Node("Head", pos=(0, 0.83, 0), comps=[anim("maniac_head", "ManiacHeadAnim", True)]))
        head.add(visual("Sack", "sphere", (0, 0.02, 0), (0.3, 0.36, 0.3), (0.6, 0.52, 0.4, 1), "tex_cloth", static=False))
        for i, ex in enumerate((-0.07, 0.07)):
            head.add(visual("EyeHole%d" % i, "sphere", (ex, 0.05, 0.135), (0.06, 0.04, 0.03), (0, 0, 0, 1),
                            emissive=(0.35, 0.02, 0.01, 1), static=False))
        head.add(visual("Stitches", "box", (0, -0.07, 0.145), (0.14, 0.01, 0.01), (0.1, 0.02, 0.02, 1), static=False))
        # The eyes: straight ahead, a little to each side, and a little down, so he
        # notices a player on the stairs below him too.
        self.maniac_eyes = []
        for name, rot in (("Eye", (0, 0, 0)), ("EyeLeft", (0, -14, 0)), ("EyeRight", (0, 14, 0)), ("EyeDown", (14, 0, 0))):
            self.maniac_eyes.append(head.add(Node(name, pos=(0, 0.05, 0.12), rot=rot)))
        for name, x in (("ArmL", -0.36), ("ArmR", 0.36)):
            arm = model.add(Node(name, pos=(x, 1.62, 0)))
            arm.add(visual("Sleeve", "box", (0, -0.36, 0), (0.15, 0.74, 0.15), coat, "tex_leather", static=False))
            arm.add(visual("Fist", "sphere", (0, -0.76, 0), (0.13, 0.14, 0.13), (0.5, 0.45, 0.4, 1), static=False))
            if name == "ArmR":
                hand = arm.add(Node("Hand", pos=(0, -0.78, 0.05), active=False,
                                    comps=[{"type": "ManiacArmSmash", "smashSound": snd("door_smash.ogg")}]))
                hand.add(visual("Haft", "box", (0, 0.0, 0.25), (0.04, 0.04, 0.6), WOOD_DARK, static=False))
                hand.add(visual("Blade", "box", (0, 0.08, 0.52), (0.02, 0.22, 0.16), (0.45, 0.42, 0.4, 1),
                                emissive=(0.05, 0.0, 0.0, 1), static=False))
                self.maniac_hand = hand
        for name, x in (("LegL", -0.14), ("LegR", 0.14)):
            leg = model.add(Node(name, pos=(x, 0.92, 0)))
            leg.add(visual("Trouser", "box", (0, -0.46, 0), (0.18, 0.92, 0.2), (0.1, 0.09, 0.09, 1), "tex_leather", static=False))
        self.door_ray = m.add(Node("DoorRay", pos=(0, 1.2, 0.25)))
        self.breathing = m.add(Node("Breathing", pos=(0, 1.6, 0),
                                    comps=[audio("maniac_breath_walk.ogg", 0.7, loop=True, spatial=1.0, min_d=1.5, max_d=14)]))

    def build_ghost(self):
        gx, gz = L.GHOST_START
        v = self.root(Node("Vethra", pos=(gx, G + 1.0, gz)))
        self.ghost = v
        v.comps.append({"type": "Rigidbody", "mass": 1.0, "drag": 0.5, "use_gravity": False, "freeze_rotation": True})
        v.comps.append({"type": "CapsuleCollider", "radius": 0.35, "height": 1.95})
        v.comps.append(anim("ghost", "Hover", True))
        body = v.add(Node("Body"))
        dress = (0.85, 0.86, 0.88, 0.82)
        body.add(visual("Dress", "cone", (0, -0.95, 0), (0.9, 1.6, 0.7), dress, "tex_cloth", (2, 2), transparent=True,
                        emissive=(0.06, 0.07, 0.09, 1), static=False))
        body.add(visual("Chest", "box", (0, 0.45, 0), (0.34, 0.4, 0.2), dress, "tex_cloth", transparent=True,
                        emissive=(0.06, 0.07, 0.09, 1), static=False))
        body.add(visual("Face", "sphere", (0, 0.78, 0.0), (0.22, 0.28, 0.24), (0.8, 0.8, 0.78, 1),
                        emissive=(0.12, 0.13, 0.15, 1), static=False))
        body.add(visual("Hair", "box", (0, 0.62, -0.06), (0.3, 0.6, 0.12), (0.02, 0.02, 0.02, 1), static=False))
        body.add(visual("HairFront", "box", (0, 0.66, 0.1), (0.22, 0.42, 0.03), (0.02, 0.02, 0.02, 1), static=False))
        for i, x in enumerate((-0.05, 0.05)):
            body.add(visual("Eye%d" % i, "sphere", (x, 0.79, 0.115), (0.035, 0.025, 0.02), (0, 0, 0, 1),
                            emissive=(0.6, 0.7, 0.8, 1), static=False))
        for i, x in enumerate((-0.25, 0.25)):
            body.add(visual("Arm%d" % i, "box", (x, 0.15, 0.1), (0.07, 0.7, 0.07), dress, transparent=True, static=False,
                            rot=(-20, 0, 8 if x < 0 else -8)))
        v.add(light("Glow", (0, 0.6, 0.5), "point", (0.55, 0.65, 0.85, 1), 0.7, 3.5))
        self.ghost_eyes = v.add(Node("Eyes", pos=(0, 0.78, 0.12)))
        self.ghost_eye_l = v.add(Node("EyeLeft", pos=(-0.09, 0.78, 0.1)))
        self.ghost_eye_r = v.add(Node("EyeRight", pos=(0.09, 0.78, 0.1)))
        self.look_at = v.add(Node("LookAt", pos=(0, 0.76, 0.05)))

    def build_waypoints(self):
        w = self.root(Node("Waypoints"))
        self.waypoints = []
        for name, (x, z), where in L.WAYPOINTS:
            if where == "floor":
                y = F
            elif where == "cellar":
                y = L.CELLAR_FLOOR
            elif where == "stall":
                y = G + 0.1
            else:
                y = L.ground_height(x, z)
            self.waypoints.append(w.add(Node(name, pos=(x, y, z))))
        s = self.root(Node("ManiacSpots"))
        self.spots = {}
        for name, (x, z) in L.MANIAC_SPOTS.items():
            self.spots[name] = s.add(Node(name, pos=on_ground(x, z)))
        rx, rz = L.RELOCATION_POINT
        self.relocation_point = s.add(Node("RelocationPoint", pos=(rx, L.CELLAR_FLOOR, rz)))

    # -- items
    def build_items(self):
        items = self.root(Node("Items"))
        lb = (-3.0, F + 0.76 + 0.15, 4.6)       # inside the lock box
        mb = (19.0, G + 0.1 + 0.12, 6.7)        # inside the metal box
        car_seat = self.car_point(0.4, 1.07, 0.15)
        # Every key placement gets three places in three different parts of the level.
        key_places = [
            [("Kitchen table", (5.3, F + 0.77, -4.2)), ("Stall workbench", (16.0, G + 0.92, 13.4)), ("By the pump", on_ground(-16.8, -4.6, 0.02))],
            [("Living room sideboard", (-6.6, F + 0.91, 0.1)), ("Shed shelf", (-17.6, G + 1.01, 12.6)), ("Porch", (1.2, F + 0.02, -6.0))],
            [("Bedroom nightstand", (-6.6, F + 0.62, 2.6)), ("In the metal box", mb), ("Log by the path", on_ground(2.6, 26.2, 0.55))],
            [("In the lock box", lb), ("Hay in the stall", (21.0, G + 0.72, 8.2)), ("Stump by the gate", on_ground(-2.6, 36.5, 0.62))],
            [("On the washing machine", (-6.4, L.CELLAR_FLOOR + 0.91, 3.8)), ("On the car seat", car_seat),
             ("On the woodpile", (-12.9, G + 0.81, 10.6))],
            [("Hall drawers", (1.15, F + 0.92, -3.6)), ("Cellar floor by the stairs' foot", (5.6, L.CELLAR_FLOOR + 0.02, -3.6)),
             ("Grave by the gate", on_ground(-5.8, 41.8, 0.02))],
            [("Storage bench", (6.55, F + 0.91, 3.3)), ("By the generator", on_ground(10.9, -7.8, 0.02)),
             ("Under the dead tree", on_ground(-23.4, 4.8, 0.02))],
        ]
        self.key_sets = []
        self.item_places = []
        for i, places in enumerate(key_places):
            ks = items.add(Node("KeyPlace%d" % (i + 1)))
            cands = []
            for j, (where, pos) in enumerate(places):
                c = ks.add(Node("Key", prefab="Key", pos=pos, rot=(0, 37 * (i + j), 0), comment=where))
                c.name = "Key%d" % (j + 1)
                cands.append(c)
                self.item_places.append(c)
            ks.comps.append({"type": "RandomKeyPlace", "keyPlace1": cands[0], "keyPlace2": cands[1], "keyPlace3": cands[2]})
            self.key_sets.append(ks)
        crow = items.add(Node("CrowbarPlaces"))
        cands = []
        for j, (where, pos, yaw) in enumerate([("Stall workbench", (17.2, G + 0.92, 13.5), 10),
                                                ("Shed floor", (-15.2, G + 0.12, 10.8), 80),
                                                ("Behind the car", self.car_point(0.4, 0.0, -2.7, ground=True), 40)]):
            c = crow.add(Node("Crowbar%d" % (j + 1), prefab="Crowbar", pos=pos, rot=(0, yaw, 0), comment=where))
            cands.append(c)
            self.item_places.append(c)
        crow.comps.append({"type": "RandomKofotPlace", "kofotPlace1": cands[0], "kofotPlace2": cands[1], "kofotPlace3": cands[2]})
        fuel = items.add(Node("FuelPlaces"))
        cands = []
        for j, (where, pos, yaw) in enumerate([("Cellar, by the boiler", (5.3, L.CELLAR_FLOOR + 0.02, 3.2), 20),
                                                ("Stall pen", (21.0, G + 0.12, 10.5), 70),
                                                ("Shed corner", (-17.4, G + 0.12, 10.6), 0),
                                                ("Beside the car", self.car_point(-1.6, 0.0, 1.7, ground=True), 100)]):
            c = fuel.add(Node("FuelCan%d" % (j + 1), prefab="FuelCan", pos=pos, rot=(0, yaw, 0), comment=where))
            cands.append(c)
            self.item_places.append(c)
        fuel.comps.append({"type": "RandomDunkPlace", "dunkPlace1": cands[0], "dunkPlace2": cands[1],
                           "dunkPlace3": cands[2], "dunkPlace4": cands[3]})

    def car_point(self, lx, ly, lz, ground=False):
        cx, cz, heading = L.CAR
        dx, dz = rotate_y(lx, lz, heading)
        x, z = cx + dx, cz + dz
        return (x, L.ground_height(x, z) + 0.02 if ground else L.ground_height(cx, cz) + ly, z)

    # -- ambience and music
    def build_sound(self):
        a = self.root(Node("Ambience"))
        self.night = a.add(Node("Night", comps=[audio("night_ambience.ogg", 0.1, loop=True, on_awake=True),
                                                {"type": "FadeNightSound", "nightSound": snd("night_ambience.ogg")}]))
        self.crickets = a.add(Node("Crickets", comps=[audio("crickets.ogg", 0.22, loop=True),
                                                      {"type": "PlayMusic", "screenSound": snd("crickets.ogg")}]))
        self.forest_wind = a.add(Node("ForestWind", active=False,
                                      comps=[audio("forest_wind.ogg", 0.45, loop=True, on_awake=True)]))
        m = self.root(Node("Music"))
        self.music_in_game = m.add(Node("InGame", comps=[audio("music_drone.ogg", 0.3, loop=True),
                                                         {"type": "PlayMusic", "screenSound": snd("music_drone.ogg")}]))
        self.music_hunt = m.add(Node("Hunt", comps=[audio("music_hunt.ogg", 0.0, loop=True),
                                                    {"type": "FadeHuntMusic", "huntingMusic": snd("music_hunt.ogg")}]))
        self.heartbeat = m.add(Node("Heartbeat", comps=[audio("heartbeat.ogg", 0.0, loop=True),
                                                        {"type": "FadeSound", "screenSound": snd("heartbeat.ogg")}]))

    # -- the ending's stage
    def build_end_stage(self):
        e = self.root(Node("EndScene"))
        wz = L.GATE_WALL_Z
        y = L.ground_height(0, wz - 2)
        self.end_camera = e.add(Node("EndCamera", pos=(0, y + 1.6, wz - 2.2), rot=(-4, 0, 0), active=False,
                                     comps=[{"type": "Camera", "field_of_view": 55, "near_clip": 0.05, "far_clip": 80,
                                             "depth": 2, "background": [0, 0, 0, 1]},
                                            {"type": "AudioListener"}]))

        def eyes(name, pos, clip):
            n = e.add(Node(name, pos=pos, scale=(0.001, 0.001, 0.001), comps=[anim("eyes")]))
            for i, x in enumerate((-0.09, 0.09)):
                n.add(visual("Eye%d" % i, "sphere", (x, 0, 0), (0.07, 0.05, 0.03), (0, 0, 0, 1),
                             emissive=(1.0, 0.15, 0.05, 1), static=False))
            return n
        self.nos_eyes = eyes("NosEyes", on_ground(-1.2, 54.0, 1.75), "NosEyes")
        self.nos_eyes2 = eyes("NosEyes2", on_ground(2.4, 57.0, 1.6), "NosEyes2")
        self.end_sequence = e.add(Node("EndSequence", active=False))
        self.short_ending = e.add(Node("ShortEnding", active=False))
        # The figure that OpenDoor's NosGone would remove, standing by the stall.
        self.stand_nos = e.add(self.figure("StandNos", on_ground(24.5, 15.5), 250))
        # Scares.
        s = self.root(Node("Scares"))
        spot = s.add(Node("MomFlySpot", pos=on_ground(0.0, 31.0, 0.9)))
        head = spot.add(Node("MomFlyHead", active=False, comps=[anim("mom_fly", "MomFly", True)]))
        head.add(visual("Head", "sphere", (0, 0, 0), (0.5, 0.6, 0.5), (0.6, 0.55, 0.5, 1), "tex_cloth", static=False))
        head.add(visual("Mouth", "sphere", (0, -0.1, 0.22), (0.2, 0.14, 0.08), (0.05, 0.0, 0.0, 1), static=False))
        for i, x in enumerate((-0.1, 0.1)):
            head.add(visual("Eye%d" % i, "sphere", (x, 0.08, 0.22), (0.08, 0.06, 0.04), (0, 0, 0, 1),
                            emissive=(0.8, 0.1, 0.05, 1), static=False))
        head.add(visual("Hair", "cone", (0, 0.05, -0.1), (0.55, 0.9, 0.55), (0.03, 0.03, 0.03, 1), static=False, rot=(160, 0, 0)))
        head.comps.append({"type": "selfDestructMomFly", "head": head})
        self.mom_fly_head = head
        # Right outside the bedroom door, facing it: the head comes up as the player steps out.
        nspot = s.add(Node("NosHeadSpot", pos=(0.6, F + 1.55, 2.8), rot=(0, -90, 0)))
        nos = nspot.add(Node("NosHead", active=False, pos=(0, -1.6, 0), comps=[anim("nos_head")]))
        nos.add(visual("Head", "sphere", (0, 0, 0), (0.38, 0.46, 0.4), (0.62, 0.6, 0.55, 1), "tex_cloth", static=False))
        nos.add(visual("Nose", "cone", (0, -0.02, 0.18), (0.09, 0.22, 0.09), (0.6, 0.5, 0.45, 1), rot=(80, 0, 0), static=False))
        for i, x in enumerate((-0.09, 0.09)):
            nos.add(visual("Eye%d" % i, "sphere", (x, 0.07, 0.17), (0.09, 0.07, 0.04), (0, 0, 0, 1), static=False))
        remover = nos.add(Node("Remover", active=False))
        remover.comps.append({"type": "DestroyHead", "head": nos})
        self.nos_head = nos

    # -- trigger volumes
    def build_triggers(self):
        t = self.root(Node("Triggers"))
        self.triggers = t
        gy = G + 1.2

        def add(name, center, size, **kw):
            return t.add(volume(name, center, size, **kw))
        # The four areas: the yard in front of the house, the stall's door, the
        # road by the car, the north path.
        self.areas = [add("Area1", (0.5, gy, -12.0), (8.0, 3.0, 2.5)),
                      add("Area2", (11.8, gy, 10.0), (2.5, 3.0, 5.0)),
                      add("Area3", (-6.6, gy, -20.0), (8.0, 3.0, 2.5)),
                      add("Area4", (0.5, gy, 17.0), (6.0, 3.0, 2.5))]
        self.relocation = add("ManiacRelocation", (-18.8, gy, -1.5), (4.0, 3.0, 3.0))
        self.slam = add("SlamTrigger", (-0.6, F + 1.0, 2.9), (1.6, 2.0, 1.4))
        self.map_hint = add("MapHintTrigger", (-6.2, L.ground_height(-6.2, -26.0) + 1.2, -26.0), (7.0, 3.0, 2.0))
        self.night_low = add("NightSoundLow", (0.0, F + 1.0, -4.0), (2.6, 2.0, 1.3))
        self.night_high = add("NightSoundHigh", (0.0, F + 1.0, -6.0), (3.0, 2.0, 1.0))
        self.forest_trigger = add("ForestSoundTrigger", (0.0, L.ground_height(0, 25) + 1.2, 25.0), (6.0, 3.0, 2.0))
        self.mom_fly_trigger = add("MomFlyTrigger", (0.0, L.ground_height(0, 30) + 1.2, 30.0), (6.0, 3.0, 1.5))
        self.bats_trigger = add("BatsTrigger", (15.0, G + 1.2, 10.0), (1.6, 2.4, 3.0))
        self.crate_trigger = add("CrateTrigger", (-12.8, G + 1.2, 12.4), (2.0, 2.4, 2.2))
        self.nos_trigger = add("NosHeadTrigger", (-1.0, F + 1.0, 2.8), (1.0, 2.0, 1.4), active=False)
        self.end_trigger = add("EndTrigger", (0.0, L.ground_height(0, 44.6) + 1.2, 44.6), (3.4, 2.4, 1.6), active=False)
        # The devices' volumes: standing in one shows the device's hand icon.
        gx, gz = L.GENERATOR
        self.generator_volume = add("GeneratorVolume", (gx, G + 1.0, gz - 1.0), (2.4, 2.4, 1.6))
        self.record_volume = add("RecordPlayerVolume", (-5.7, F + 1.0, -2.8), (1.2, 2.0, 1.4))
        self.metal_box_volume = add("MetalBoxVolume", (19.0, G + 1.0, 7.6), (1.6, 2.0, 1.2))
        hx0, hx1, hz0, hz1 = L.HATCH
        self.wooden_box_volume = add("WoodenBoxVolume", ((hx0 + hx1) / 2, F + 1.0, (hz0 + hz1) / 2), (2.8, 2.0, 3.6))
        self.chest_volume = add("ChestVolume", (L.CHEST[0], L.ground_height(*L.CHEST) + 1.0, L.CHEST[1] - 1.0), (1.8, 2.4, 1.4))


def pic_tex(name):
    return name


# ----------------------------------------------------------------- the interface

BONE = (0.86, 0.82, 0.72, 1)


def hint(name, words):
    return ui(name, size=(1100, 56), active=False,
              comps=[text(words, 30, BONE), {"type": "TextInactivate"}])


def build_canvas(lv):
    c = Node("Canvas", comps=[{"type": "Canvas", "reference_resolution": [1280, 720], "match": 0.5}])
    lv.canvas = c
    lv.swipe = c.add(ui("Swipe", stretch=(0, 0, 0, 0), active=False,
                        comps=[{"type": "TouchPad", "horizontal_axis": "Horizontal", "vertical_axis": "Vertical",
                                "full_axis_speed": 5000}]))
    # Words of the recording, at the bottom of the screen.
    lv.caption_holder = c.add(ui("Caption", anchor=(0.5, 0), pos=(0, 150), size=(980, 64), active=False,
                                 comps=[image(None, (0, 0, 0, 0.6), raycast=False)]))
    lv.caption_text = lv.caption_holder.add(ui("Words", stretch=(16, 4, 16, 4),
                                               comps=[text("", 30, (0.95, 0.9, 0.78, 1))]))
    hints = c.add(ui("Hints", anchor=(0.5, 1), pos=(0, -170), size=(1100, 60)))
    lv.hints = hints
    lv.generator_text = hints.add(hint("GeneratorText", "The generator is dry. It needs fuel."))
    lv.record_text = hints.add(hint("RecordPlayerText", "The record player is dead. There is no power in the house."))
    lv.need7_text = hints.add(hint("Need7KeysText", "Seven locks on the chest. You need all seven keys."))
    lv.locked_text = hints.add(hint("ItsLockedText", "The metal box is locked tight. Something could pry it open..."))
    lv.map_hint_text = hints.add(hint("MapHintText", "Your map is in the corner. Tap it to see where you are."))
    lv.kist_text = hints.add(hint("TextKistLock", "Inside the chest: the key of the old gate. Get out. Now."))
    hands = c.add(ui("HandIcons", pos=(0, -120), size=(160, 160)))

    def hand(name, script):
        n = hands.add(ui(name, size=(150, 150), active=False,
                         comps=[image("hand_icon", (1, 1, 1, 0.9), raycast=False), anim("hand_icon", "HandPulse", True)]))
        n.comps.append(script)
        return n
    lv.hand_generator = hand("GeneratorHand", {"type": "StartaGeneratorn"})
    lv.hand_record = hand("RecordHand", {"type": "StartaSkivan"})
    lv.hand_metal = hand("MetalBoxHand", {"type": "OpenMetalBox"})
    lv.hand_wooden = hand("WoodenBoxHand", {"type": "PushWoodenBox"})
    lv.hand_chest = hand("ChestHand", {"type": "OpenKista"})
    lv.hand_lock = hand("LockBoxHand", {"type": "openLockBox"})
    # The joystick: the base takes the finger, the knob is its first child.
    js = c.add(ui("Joystick", anchor=(0, 0), pos=(200, 190), size=(250, 250), active=False,
                  comps=[image("joystick_base", (1, 1, 1, 1)), {"type": "NewJoystickScript", "offset": 3.0}]))
    lv.joystick = js
    js.add(ui("Knob", size=(108, 108), comps=[image("joystick_knob", raycast=False)]))
    lv.joystick_ring = js.add(ui("Ring", size=(270, 270), comps=[image("joystick_ring", raycast=False)]))
    lv.key_counter = c.add(ui("KeyCounter", anchor=(0.5, 1), pos=(0, -62), size=(448, 96), active=False))
    lv.key_panel = lv.key_counter.add(ui("KeyPanel", stretch=(0, 0, 0, 0), comps=[image("key_panel_1", raycast=False)]))
    lv.key_count_holder = c.add(ui("KeyCountHolder", size=(1, 1)))
    lv.fuel_picture = c.add(ui("FuelCanPicture", anchor=(1, 1), pos=(-90, -220), size=(96, 96), active=False,
                               comps=[image("icon_fuel_can", raycast=False)]))
    lv.crowbar_picture = c.add(ui("CrowbarPicture", anchor=(1, 1), pos=(-90, -326), size=(96, 96), active=False,
                                  comps=[image("icon_crowbar", raycast=False)]))
    lv.blood = c.add(ui("BloodScreen", stretch=(0, 0, 0, 0), comps=[image("overlay_blood", (1, 1, 1, 0), raycast=False)]))
    lv.riven = c.add(ui("RivenScreen", stretch=(0, 0, 0, 0), comps=[image("overlay_scratch", (1, 1, 1, 0), raycast=False)]))
    lv.face_scare = c.add(ui("FaceScare", stretch=(0, 0, 0, 0), active=False, comps=[image("face_scare", raycast=False)]))
    lv.effect_screen = c.add(ui("EffectScreen", stretch=(0, 0, 0, 0), active=False,
                                comps=[image("overlay_vignette", (1, 1, 1, 0.8), raycast=False),
                                       anim("effect_screen", "EffectPulse", True)]))
    mv = c.add(ui("MapView", stretch=(0, 0, 0, 0), active=False, comps=[image(None, (0, 0, 0, 0.82), raycast=False)]))
    lv.map_view = mv
    mv.add(ui("MapPicture", size=(620, 620), comps=[image("map_view", raycast=False)]))
    # The map and options buttons, above the map view so the map button closes it.
    lv.map_button = c.add(button("MapButton", None, None, "pressMapButton.clickMapButton", anchor=(1, 1), pos=(-90, -90),
                                 size=(120, 120), picture="icon_map_folded", active=False))
    lv.option_button = c.add(button("OptionButton", None, None, "PressOptionButton.clickOption", anchor=(0, 1),
                                    pos=(80, -80), size=(100, 100), picture="icon_options", active=False))
    build_code_panel(lv, c)
    build_options(lv, c)
    build_last_chance(lv, c)
    lv.black_end = c.add(ui("BlackScreenEnd", stretch=(0, 0, 0, 0), comps=[image(None, (0, 0, 0, 1), raycast=False)]))
    lv.the_end = c.add(ui("TheEndText", size=(900, 225), comps=[image("text_the_end", raycast=False)]))
    lv.game_over = c.add(ui("GameOverText", size=(900, 225), active=False, comps=[image("text_game_over", raycast=False)]))
    lv.short_black = c.add(ui("ShortEndBlack", stretch=(0, 0, 0, 0), active=False, comps=[image(None, (0, 0, 0, 1), raycast=False)]))
    lv.short_text = c.add(label("ShortEndText", "You lock yourself in the car and wait for the dawn.\n\nIt never comes.",
                                36, (0.75, 0.7, 0.62, 1), size=(1000, 300), active=False))
    lv.ad_black = c.add(ui("AdBlackScreen", stretch=(0, 0, 0, 0), active=False, comps=[image(None, (0, 0, 0, 1), raycast=False)]))
    lv.fade_black = c.add(ui("FadeBlack", stretch=(0, 0, 0, 0), comps=[image(None, (0, 0, 0, 1), raycast=False)]))
    lv.intro_text = c.add(label("IntroText", "The car died on the forest road.\n\nThere is a farm up ahead, and a gate "
                                "beyond it.\nFind the seven keys. Open the chest. Get out.\n\nDon't look at her.",
                                30, (0.8, 0.76, 0.68, 1), size=(1000, 400)))
    return c


def build_code_panel(lv, c):
    # The panel sits high on the screen: taps on it still cast the dispatcher's rays
    # into the world, and up there they pass above the desk with the lock box, so
    # a press on a digit or on Close never lands on the box and opens it again.
    p = c.add(ui("CodePanel", anchor=(0.5, 1), pos=(0, -195), size=(640, 380), active=False, comps=[image("panel")]))
    lv.code_panel = p
    p.add(label("Title", "Four numbers. The record knows them.", 24, BONE, pos=(-70, 160), size=(470, 40)))
    lv.digits = []
    for i in range(4):
        x = -195 + 130 * i
        d = p.add(ui("Digit%d" % (i + 1), pos=(x, 0), size=(96, 128), comps=[image("digit_0", raycast=False)]))
        lv.digits.append(d)
        p.add(button("Plus%d" % (i + 1), "+", p, "LockBoxCodeHolder.nr%dPluss" % (i + 1), pos=(x, 98), size=(96, 56), font=38))
        p.add(button("Minus%d" % (i + 1), "-", p, "LockBoxCodeHolder.nr%dMinus" % (i + 1), pos=(x, -98), size=(96, 56), font=38))
    lv.code_close = p.add(button("Close", "Close", None, "CloseButton.closeKodPlatta", pos=(235, 160), size=(130, 48), font=24))


def build_options(lv, c):
    o = c.add(ui("OptionMenu", size=(600, 500), active=False, comps=[image("panel")]))
    lv.option_menu = o
    o.add(label("Title", "Paused", 44, BONE, pos=(0, 185), size=(500, 60)))
    o.add(label("SensitivityLabel", "Look sensitivity", 28, BONE, pos=(0, 100), size=(500, 40)))
    s = o.add(ui("Sensitivity", pos=(0, 50), size=(440, 44)))
    lv.slider = s
    s.add(ui("Background", stretch=(0, 8, 0, 8), comps=[image("slider_track")]))
    fa = s.add(ui("FillArea", stretch=(6, 14, 6, 14)))
    fill = fa.add(ui("Fill", stretch=(0, 0, 0, 0), comps=[image(None, (0.55, 0.08, 0.05, 0.9), raycast=False)]))
    ha = s.add(ui("HandleArea", stretch=(14, 0, 14, 0)))
    handle = ha.add(ui("Handle", size=(44, 0), comps=[image("slider_handle")]))
    handle.comps[0]["anchor_max"] = [0, 1]
    handle.comps[0]["anchor_min"] = [0, 0]
    s.comps.append({"type": "Slider", "min_value": 50, "max_value": 300, "whole_numbers": True, "value": 150,
                    "fill_rect": fill, "handle_rect": handle, "on_value_changed_targets": [s],
                    "on_value_changed": ["SensitivitySlider.DragSlider"]})
    lv.resume = o.add(button("Resume", "Resume", None, "ResumeGame.clickNo", pos=(0, -60), size=(380, 80)))
    lv.back_to_menu = o.add(button("BackToMenu", "Back to menu", None, "BackToMenu.backToMenu", pos=(0, -160), size=(380, 80)))
    a = c.add(ui("AreYouSure", size=(640, 320), active=False, comps=[image("panel")]))
    lv.are_you_sure = a
    a.add(label("Question", "Go back to the menu?\nThe night starts over.", 32, BONE, pos=(0, 60), size=(560, 120)))
    lv.yes = a.add(button("Yes", "Yes", None, "AreYouSureYes.goBackToMenu", pos=(-140, -90), size=(240, 80)))
    lv.no = a.add(button("No", "No", None, "AreYouSureNo.clickNo", pos=(140, -90), size=(240, 80)))
    q = c.add(ui("QuitGameMenu", stretch=(0, 0, 0, 0), active=False, comps=[image(None, (0, 0, 0, 0.75), raycast=False)]))
    lv.quit_menu = q
    q.add(ui("Panel", size=(640, 260), comps=[image("panel", raycast=False)]))
    q.add(label("Words", "Paused\n\nTouch the screen to go on.", 34, BONE, size=(600, 220)))


def build_last_chance(lv, c):
    o = c.add(ui("OneMoreChance", size=(640, 320), active=False, comps=[image("panel"), {"type": "GiveLastChanceToPlayer"},
                                                                          {"type": "PressNoThanks"}]))
    lv.one_more = o
    o.add(label("Question", "She has you.\nOne more chance?", 34, BONE, pos=(0, 70), size=(560, 120)))
    lv.playing_ads = o.add(label("PlayingAds", "Waiting for the advert...", 26, BONE, pos=(0, -20), size=(560, 40), active=False))
    lv.chance_yes = o.add(ui("Yes", pos=(-140, -100), size=(240, 80),
                             comps=[image("button")], children=[label("Label", "Yes", 34, BONE, stretch=(0, 0, 0, 0))]))
    lv.chance_no = o.add(ui("NoThanks", pos=(140, -100), size=(240, 80),
                            comps=[image("button")], children=[label("Label", "No thanks", 30, BONE, stretch=(0, 0, 0, 0))]))
    n = c.add(ui("NetworkProblem", size=(640, 300), active=False, comps=[image("panel")]))
    lv.network = n
    n.add(label("Words", "No connection.\nThe advert could not be loaded.", 32, BONE, pos=(0, 50), size=(560, 120)))
    lv.network_ok = n.add(ui("OK", pos=(0, -90), size=(240, 80), comps=[image("button")],
                             children=[label("Label", "OK", 34, BONE, stretch=(0, 0, 0, 0))]))


# ----------------------------------------------------------------- wiring the scripts

def wire(lv):
    p = lv.player
    cam = lv.camera
    c = lv.canvas
    gc = lv.game_controller
    joystick, ring, swipe = lv.joystick, lv.joystick_ring, lv.swipe
    mapb, optb = lv.map_button, lv.option_button
    sfx = lv.sound_effects

    sfx.comps.append({"type": "soundEffects", "knappSkivspelare": snd("record_button.ogg"), "clickMapOpen": snd("map_open.ogg"),
                      "clickMapClose": snd("map_close.ogg"), "boxMove": snd("wooden_box_move.ogg"),
                      "lockedBox": snd("metal_box_locked.ogg"), "boxBreak": snd("metal_box_open.ogg"),
                      "lockBoxOpen": snd("lock_box_open.ogg"), "kistaOpen": snd("chest_open.ogg"),
                      "soundScary": snd("scary_sting.ogg")})
    # Level start, advert exit, sound pause and the back key live on the game controller.
    gc.comps += [
        {"type": "WhenScenStarts", "savedValue": lv.sens_holder, "vethra": lv.ghost, "mom": lv.maniac,
         "fadeBlack": lv.fade_black, "bloodScreenVethra": lv.blood, "fadeRivenScreen": lv.riven, "theEndText": lv.the_end,
         "blackScreenEnd": lv.black_end, "playerHealth": p, "joystick": joystick, "swipe": swipe, "optionButton": optb,
         "mapButton": mapb},
        {"type": "SetTargetFramerate"},
        {"type": "FetchAds", "blackScreen": lv.ad_black},
        {"type": "StopAllSound"},
        {"type": "PressBackButton", "quitGameMenu": lv.quit_menu, "audioStop": gc, "optionsMenu": lv.option_menu,
         "optionsButton": optb, "mapButton": mapb, "joystick": joystick, "joystickRing": ring},
    ]
    lv.sens_holder.comps.append({"type": "saveSensitivityData", "sliderValue": 150})
    lv.intro.comps.append({"type": "blackScreenStart", "fadeTextSpeed": 0.5, "joystick": joystick, "mapButton": mapb,
                           "optionButton": optb, "swipe": swipe, "blackScreen": lv.intro_text})
    # The player.
    foot = lambda kind: [snd("footstep_%s_%d.ogg" % (kind, i)) for i in range(1, 5)]  # noqa: E731
    p.comps += [
        {"type": "FPSControllerNEW", "joystick": joystick, "cameraPivot": lv.head_bob, "footstepScriptHolder": p,
         "headBobAnimHolder": p, "checkGround": lv.ground_check},
        {"type": "Footsteps", "footstepSand": foot("grass"), "footstepWood": foot("wood"), "footstepConcrete": foot("concrete"),
         "walkAudioSpeed": 1.0, "headBob": p},
        audio(None, 0.8),
        anim("player"),
        {"type": "OpenDoor", "Cam": cam, "golvLucka": snd("floor_hatch_open.ogg"), "cellarDoorClose": snd("cellar_door_close.ogg"),
         "carDoorOpen": snd("car_door_open.ogg"), "doorOpen": snd("door_open.ogg"), "doorClose": snd("door_close.ogg"),
         "kistaLocked": snd("chest_locked.ogg"), "flyttaBox": snd("wooden_box_move.ogg"), "skiva": lv.record,
         "skivArm": lv.tone_arm, "skivaSound": lv.record_sound, "standNos": lv.stand_nos, "textKistLock": lv.kist_text,
         "BoxLockCode": lv.code_panel, "joystick": joystick, "mapButton": mapb, "optionButton": optb,
         "skivespelarText": lv.record_text, "soundholder": sfx, "generatorSound": lv.run_sound,
         "bensindunkPicture": lv.fuel_picture, "generatorText": lv.generator_text, "keyCountHolder": lv.key_count_holder,
         "keyPanel": lv.key_counter, "endTrigger": lv.end_trigger, "need7KeaysText": lv.need7_text, "GolvLucka": lv.hatch},
        {"type": "PickUpObject", "Cam": cam, "pickUpCrowbar": snd("pickup_crowbar.ogg"), "pickUpKey": snd("pickup_key.ogg"),
         "pickUpDunk": snd("pickup_fuel_can.ogg"), "openMetalBox": snd("metal_box_open.ogg"),
         "MetalBoxLocked": snd("metal_box_locked.ogg"), "keyCountHolder": lv.key_count_holder,
         "keyCountHolderParent": lv.key_counter, "crowBarPicture": lv.crowbar_picture, "bensinDunkPicture": lv.fuel_picture,
         "bensindunkHolder": p, "itsLockedText": lv.locked_text},
        {"type": "PlayerHealth", "vethra": lv.ghost, "mom": lv.maniac, "MomMonsterHand": lv.maniac_hand, "speed": 20,
         "playerHead": cam, "rivenScreen": lv.riven, "bloodScreenVethra": lv.blood, "blackScreenEnd": lv.black_end,
         "healthDecayRateBlood": 30, "health": 100, "Tempohealth": 100, "stopWalk": p, "playerFootsteps": p,
         "animationHolder": p, "joystickMovement": joystick, "joystickReset": joystick, "mapButton": mapb, "OptionButton": optb,
         "playerGethit": snd("player_hit.ogg"), "swipeMovement": swipe, "inGameMusicHolder": lv.music_in_game,
         "huntingMusicHolder": lv.music_hunt, "screenSoundHolder": lv.heartbeat, "gameOverText": lv.game_over,
         "momAnimHolder": lv.maniac_model, "healthBackTid": 6.0, "gameController": gc, "Mom_Damage": 25},
    ]
    cam.comps.append({"type": "CameraFollowExample", "RotateJoystick": swipe, "player": p, "playerHead": cam,
                      "playerActive": p, "senseHolder": lv.sens_holder})
    joystick_script = [x for x in joystick.comps if x["type"] == "NewJoystickScript"][0]
    assert joystick_script
    # The maniac.
    m = lv.maniac
    m.comps.append({"type": "AIfollow", "followSpeed": 3.2, "animationHolder": lv.maniac_model, "seeRange": 10,
                    "attackRange": 4, "RobotRotatespeed": 0.1, "yellowRay2": lv.door_ray,
                    "monsterHeadAnim": lv.maniac_model.child("Torso").child("Head"), "BreathingSoundHolder": lv.breathing,
                    "maniacHandSmash": lv.maniac_hand, "maniacFootstepsWalk": snd("maniac_steps_walk.ogg"),
                    "maniacFootstepsFollow": snd("maniac_steps_chase.ogg"), "screamSoundHolder": lv.maniac_model})
    for eye in lv.maniac_eyes:
        eye.comps.append({"type": "EnemyEye", "seePlayerAlarm": m})
    lv.breathing.comps.append({"type": "monsterBreathing", "walkBreath": snd("maniac_breath_walk.ogg"),
                               "huntBreath": snd("maniac_breath_hunt.ogg")})
    lv.maniac_model.comps.append({"type": "maniacScream", "mom": m, "seePlayerSound": snd("maniac_roar.ogg"),
                                  "scream": snd("maniac_scream.ogg")})
    lv.relocation.comps.append({"type": "MomTeleport", "mom": m, "teleportPoint": lv.relocation_point})
    # The ghost.
    x0, x1, z0, z1 = 28.0, 42.0, -38.0, 38.0
    lv.ghost.comps.append({"type": "NPCMovement", "targetSeePoint": lv.see_point, "targetHightPoint": lv.height_point,
                           "vethraEyes": lv.ghost_eyes, "moveSpeed": 6, "turnSpeed": 2, "rotateSpeed": 2,
                           "teleportPositionXmax": x1, "teleportPositionXmin": x0, "teleportPositionY": 1.0,
                           "teleportPositionZmax": z1, "teleportPositionZmin": z0, "minimumRange": 3.5, "middleRange": 9.0,
                           "maximumRange": 22.0, "enemySightedSound": snd("ghost_whisper.ogg"),
                           "enemySightedSoundFar": snd("ghost_whisper_far.ogg"), "teleportRepeating": 25,
                           "killTimeShortDist": 60, "killTimeLongDist": 30, "vethraRight": lv.ghost_eye_r,
                           "vethraLeft": lv.ghost_eye_l})
    # Interface scripts.
    lv.key_count_holder.comps.append(dict({"type": "CountKeys", "keyCounterParent": lv.key_counter, "keyPanel": lv.key_panel},
                                          **{f: pic("key_panel_%d" % (i + 1)) for i, f in enumerate(
                                              ["oneKey", "twoKey", "threeKey", "fourKey", "fiveKey", "sixKey", "sevenKey"])}))
    mapb.comps.append({"type": "pressMapButton", "enabled": False, "Map": mapb, "mapUpvikt": pic("icon_map_unfolded"),
                       "mapHopvikt": pic("icon_map_folded"), "soundEffectsHolder": sfx, "map": lv.map_view,
                       "joystick": joystick, "footstepHolder": p, "optionButton": optb, "keyCounter": lv.key_counter,
                       "keyCount": lv.key_count_holder, "dunkBild": lv.fuel_picture, "crowbarBild": lv.crowbar_picture})
    optb.comps.append({"type": "PressOptionButton", "enabled": False, "gameController": gc, "optionMenu": lv.option_menu,
                       "joystick": joystick, "mapButton": mapb, "optionButton": optb})
    lv.resume.comps.append({"type": "ResumeGame", "optionMenu": lv.option_menu, "optionsButton": optb, "mapButton": mapb,
                            "joystick": joystick})
    lv.back_to_menu.comps.append({"type": "BackToMenu", "savedValue": lv.sens_holder, "AreYouSureText": lv.are_you_sure,
                                  "OptionMenu": lv.option_menu})
    lv.yes.comps.append({"type": "AreYouSureYes", "savedValue": lv.sens_holder, "gameController": gc,
                         "AreYouSureMenu": lv.are_you_sure})
    lv.no.comps.append({"type": "AreYouSureNo", "AreYouSureText": lv.are_you_sure, "OptionMenu": lv.option_menu})
    lv.quit_menu.comps.append({"type": "PressNoButton", "quitGameMenu": lv.quit_menu, "audioStop": gc, "mapButton": mapb,
                               "optionsButton": optb, "joystick": joystick, "joystickRing": ring})
    lv.slider.comps.append({"type": "SensitivitySlider", "slider": lv.slider, "savedValue": lv.sens_holder})
    lv.chance_yes.comps.append({"type": "PressYesButton", "playingAdsHolder": lv.playing_ads})
    lv.chance_no.comps.append({"type": "PressNoThanksButton", "player": p, "oneMoreChanceMenu": lv.one_more})
    [x for x in lv.one_more.comps if x["type"] == "GiveLastChanceToPlayer"][0]["player"] = p
    lv.network_ok.comps.append({"type": "PressOkNetworkProblemButton", "networkProblemMenu": lv.network,
                                "OneMoreChanceMenu": lv.one_more})
    # The code panel.
    digits = {n: pic("digit_%d" % i) for i, n in enumerate(
        ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"])}
    lv.code_panel.comps.append(dict({"type": "LockBoxCodeHolder", "KodLockHolder": lv.code_panel, "BoxLock": lv.lock_box,
                                     "whatRandomCode": lv.record_player, "nr1": lv.digits[0], "nr2": lv.digits[1],
                                     "nr3": lv.digits[2], "nr4": lv.digits[3], "joystick": joystick, "mapButton": mapb,
                                     "optionButton": optb, "nosHead": lv.nos_head, "nosHeadTrigger": lv.nos_trigger,
                                     "soundeffectsHolder": sfx}, **digits))
    lv.code_close.comps.append({"type": "CloseButton", "lockerPanel": lv.code_panel, "joystick": joystick, "mapButton": mapb,
                                "optionButton": optb})
    # Devices: the hand icons and their volumes.
    lv.hand_generator.comps[-1].update({"FuelTankHolder": p, "soundHolder": lv.engine, "generatorOnHolder": p,
                                        "text": lv.generator_text, "pushHand": lv.hand_generator, "Trigger": lv.generator_volume,
                                        "bensindunkPicture": lv.fuel_picture})
    lv.hand_record.comps[-1].update({"text": lv.record_text, "generatorActive": p, "soundholder": sfx})
    lv.hand_metal.comps[-1].update({"metalBox": lv.metal_box, "pushHand": lv.hand_metal, "crowBarHolder": p,
                                    "metalBoxTrigger": lv.metal_box_volume, "text": lv.locked_text, "soundHolder": sfx})
    lv.hand_wooden.comps[-1].update({"woodenBox": lv.wooden_box, "pushHand": lv.hand_wooden,
                                     "boxTrigger": lv.wooden_box_volume, "golvlucka": lv.hatch, "soundHolder": sfx})
    lv.hand_chest.comps[-1].update({"kistLock": lv.chest_lock, "pushHand": lv.hand_chest, "keyCountHolder": lv.key_count_holder,
                                    "KistaTrigger": lv.chest_volume, "text": lv.need7_text, "keyPanel": lv.key_counter,
                                    "soundHolder": sfx, "endTrigger": lv.end_trigger, "textHolder": lv.hints})
    lv.hand_lock.comps[-1].update({"lockCode": lv.code_panel, "pushHand": lv.hand_lock, "joystick": joystick,
                                   "joystickRing": ring, "joystickMovement": joystick, "mapButton": mapb,
                                   "OptionButton": optb, "keyHolder": lv.key_counter, "keyCount": lv.key_count_holder})
    lv.generator_volume.comps.append({"type": "TriggerGenerator", "pushHand": lv.hand_generator})
    lv.record_volume.comps.append({"type": "TriggerSkivspelare", "pushHand": lv.hand_record})
    lv.metal_box_volume.comps.append({"type": "TriggerMetalBox", "pushHand": lv.hand_metal})
    lv.wooden_box_volume.comps.append({"type": "TriggerWoodenBox", "pushHand": lv.hand_wooden})
    lv.chest_volume.comps.append({"type": "TriggerKista", "pushHand": lv.hand_chest})
    # The lock box's volume uses the box volume script: it shows the lock box's hand.
    lv.lock_box_volume.comps.append({"type": "TriggerMetalBox", "pushHand": lv.hand_lock})
    # The record player and its recordings.
    rs = [x for x in lv.record_player.comps if x["type"] == "randomSkivLjud"][0]
    rs.update({"skivljud%d" % (i + 1): r for i, r in enumerate(lv.recordings)})
    for i, r in enumerate(lv.recordings):
        lv.captions.add(Node("Caption%d" % (i + 1), comps=[{"type": "RecordingCaption", "recording": r,
                                                           "caption": lv.caption_text, "captionHolder": lv.caption_holder}]))
    # Area triggers: each knows the maniac, its spot and the other three areas.
    a1, a2, a3, a4 = lv.areas
    sp = lv.spots
    a1.comps.append({"type": "TriggerArea1", "thisParent": a1, "Mom": m, "momPos1": sp["Spot1"], "trigger2": a2, "trigger3": a3, "trigger4": a4})
    a2.comps.append({"type": "TriggerArea2", "thisParent": a2, "mom": m, "momPos2": sp["Spot2"], "trigger1": a1, "trigger3": a3, "trigger4": a4})
    a3.comps.append({"type": "TriggerArea3", "thisParent": a3, "mom": m, "momPos3": sp["Spot3"], "trigger2": a2, "trigger1": a1, "trigger4": a4})
    a4.comps.append({"type": "TriggerArea4", "thisParent": a4, "Mom": m, "momPos4": sp["Spot4"], "trigger2": a2, "trigger3": a3, "trigger1": a1})
    lv.slam.comps.append({"type": "triggerCloseDoor", "door": lv.bedroom_door, "Nos": lv.nos_figure})
    lv.map_hint.comps.append({"type": "ShouldHaveAMapTrigger", "text": lv.map_hint_text})
    lv.night_low.comps.append({"type": "TriggerNightSoundLow", "nightSoundHolder": lv.night})
    lv.night_high.comps.append({"type": "TriggerNightSoundHigh", "nightSoundHolder": lv.night})
    lv.forest_trigger.comps.append({"type": "triggerForestSound", "soundHolder": lv.forest_wind})
    lv.mom_fly_trigger.comps.append({"type": "TriggerMomFly", "momFly": lv.mom_fly_head})
    lv.crate_trigger.comps.append({"type": "TriggerMomFly", "momFly": lv.crate})
    lv.bats_trigger.comps.append({"type": "TriggerBats", "bats": lv.bats, "triggerHolder": lv.bats_trigger})
    lv.nos_trigger.comps.append({"type": "triggerNosHead", "nosHead": lv.nos_head, "trigger": lv.nos_trigger, "soundHolder": sfx})
    lv.nos_head.comps.append({"type": "MomHead", "momFaceScare": lv.face_scare})
    lv.escape_volume.comps.append({"type": "TriggerBats", "bats": lv.short_ending, "triggerHolder": lv.escape_volume})
    # The endings.
    lv.end_trigger.comps.append({"type": "TriggerEndScene", "endCamera": lv.end_camera, "effectScreen": lv.effect_screen,
                                 "player": p, "vethra": lv.ghost, "mom": m, "joystick": joystick, "joystickMovement": ring,
                                 "optionButton": optb, "keyHolder": lv.key_counter, "mapButton": mapb,
                                 "kofot": lv.crowbar_picture, "dunk": lv.fuel_picture, "eyestartHolder": lv.end_sequence,
                                 "bloodScreen": lv.blood, "rivScreen": lv.riven})
    lv.end_sequence.comps.append({"type": "startEndScene1", "gameController": gc, "nosEyes": lv.nos_eyes,
                                  "nosEyes2": lv.nos_eyes2, "blackScreenEnd": lv.black_end, "theEndText": lv.the_end,
                                  "crickers": lv.crickets, "allText": lv.hints})
    lv.short_ending.comps.append({"type": "startEndScene", "blackScreenEnd": lv.short_black, "theEndText": lv.short_text})


def build():
    lv = Level()
    # Start-up order follows the scene order: the level start comes before the
    # ghost, which reads its teleport interval when it starts.
    lv.game_controller = lv.root(Node("GameController"))
    lv.sens_holder = lv.root(Node("SensHolder"))
    lv.intro = lv.root(Node("Intro"))
    lv.build_ground()
    lv.build_house()
    lv.build_stall()
    lv.build_shed()
    lv.build_generator()
    lv.build_car()
    lv.build_pond()
    lv.build_gate()
    lv.build_player()
    lv.build_waypoints()
    lv.build_items()
    lv.build_sound()
    lv.build_end_stage()
    lv.build_triggers()
    lv.build_maniac()
    lv.build_ghost()
    lv.build_forest()
    lv.root(build_canvas(lv))
    wire(lv)
    return lv


def scene_json(lv):
    return {
        "scene": "Scene1",
        "build_index": 1,
        "comment": "Generated by tools/scenes/make_scene1.py from tools/scenes/layout.py; edit those and run it again.",
        "settings": {"fog": True, "fog_color": [0.02, 0.025, 0.038], "fog_density": 0.028,
                     "ambient": [0.16, 0.17, 0.22], "vignette": 0.45, "gravity": [0, -9.81, 0]},
        "prefab_files": ["prefabs/level_props.json"],
        "objects": [r.to_json() for r in lv.roots],
    }


def main():
    lv = build()
    write_json("scenes/prefabs/level_props.json", {k: v.to_json() for k, v in lv.prefab_nodes.items()})
    write_json("scenes/Scene1.json", scene_json(lv))
    return 0


if __name__ == "__main__":
    sys.exit(main())
