"""The level's layout: where the yard, the house, the stall, the shed, the car,
the pond, the paths, the gate, the waypoints, the item places and the trees
are. The scene generator builds "Scene1" from it and the picture generator
draws the map from it, so the map always shows the level as it is.

Coordinates are world metres: x east, z north, y up. The ground of the yard
lies at GROUND, below height 0 on purpose: the ghost's appear teleport casts
its downward ray from height 0, so she can only appear where open ground lies
below it (never inside the house, whose floor and ceiling stop the ray).
"""
import math
import random

# ----------------------------------------------------------------- terrain

TERRAIN_ORIGIN = (-60.0, -5.0, -60.0)   # the terrain object's position: sample (0, 0)
TERRAIN_SIZE = 120.0
TERRAIN_SAMPLES = 121                    # one metre between samples
HILL_HEIGHT = 3.5
HILL_SCALE = 26.0
TERRAIN_SEED = 11
YARD_HEIGHT = 2.0                        # local height of the flattened yard
GROUND = TERRAIN_ORIGIN[1] + YARD_HEIGHT  # world height of the yard: -3

YARD_CENTER = (0.0, 2.0)
YARD_RADIUS = 28.0

# The road the player's car broke down on, and the path north to the gate.
ROAD = [(0.0, -9.0), (-2.5, -17.0), (-7.0, -26.0), (-9.0, -38.0), (-8.0, -60.0)]
ROAD_WIDTH = 5.0
NORTH_PATH = [(0.0, 6.0), (1.5, 16.0), (-1.0, 28.0), (0.0, 40.0)]
NORTH_PATH_WIDTH = 3.0
GATE_CLEARING = (0.0, 40.0, 8.0)         # x, z, radius

POND = (-22.0, -6.0, 4.0)                # x, z, radius
POND_DEPTH = 0.45                        # the pond's floor lies this far below the yard

# The playable area: invisible walls stand on these lines, behind the trees.
BOUNDS = (-46.0, 46.0, -48.0, 47.0)      # x min, x max, z min, z max


def terrain_clearings():
    """Flat areas in the terrain's local coordinates: x, z, radius, height each."""
    ox, _, oz = TERRAIN_ORIGIN
    out = []

    def add(x, z, r, h=YARD_HEIGHT):
        out.extend([x - ox, z - oz, r, h])

    add(YARD_CENTER[0], YARD_CENTER[1], YARD_RADIUS)
    for path, width in ((ROAD, ROAD_WIDTH), (NORTH_PATH, NORTH_PATH_WIDTH)):
        for (ax, az), (bx, bz) in zip(path, path[1:]):
            n = max(1, int(math.hypot(bx - ax, bz - az) / 3.0))
            for i in range(n + 1):
                t = i / n
                add(ax + (bx - ax) * t, az + (bz - az) * t, width * 0.6)
    add(GATE_CLEARING[0], GATE_CLEARING[1], GATE_CLEARING[2])
    # The pond last: its hollow cuts into the yard.
    add(POND[0], POND[1], POND[2], YARD_HEIGHT - POND_DEPTH)
    return out


def _f32(v):
    import struct
    return struct.unpack("f", struct.pack("f", v))[0]


def _hash2(x, z, seed):
    # The engine's terrain hash, in 32-bit unsigned arithmetic.
    h = (x * 374761393 + z * 668265263 + seed * 2246822519) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def _smooth_noise(x, z, seed):
    xi, zi = math.floor(x), math.floor(z)
    fx, fz = x - xi, z - zi

    def s(t):
        return t * t * (3 - 2 * t)
    a, b = _hash2(xi, zi, seed), _hash2(xi + 1, zi, seed)
    c, d = _hash2(xi, zi + 1, seed), _hash2(xi + 1, zi + 1, seed)
    u, v = s(fx), s(fz)
    ab = a + (b - a) * u
    cd = c + (d - c) * u
    return ab + (cd - ab) * v


_heights = None


def _sample_heights():
    global _heights
    if _heights is not None:
        return _heights
    n = TERRAIN_SAMPLES
    d = TERRAIN_SIZE / (n - 1)
    flats = terrain_clearings()
    hs = []
    for zi in range(n):
        for xi in range(n):
            wx, wz = xi * d, zi * d
            h = HILL_HEIGHT * (_smooth_noise(wx / HILL_SCALE, wz / HILL_SCALE, TERRAIN_SEED) * 0.7 +
                               _smooth_noise(wx / (HILL_SCALE * 0.35), wz / (HILL_SCALE * 0.35), TERRAIN_SEED + 1) * 0.3)
            for i in range(0, len(flats) - 3, 4):
                cx, cz, r, fh = flats[i:i + 4]
                dist = math.hypot(wx - cx, wz - cz)
                rim = r * 0.5 + 2.0
                if dist < r:
                    h = fh
                elif dist < r + rim:
                    h = fh + (h - fh) * ((dist - r) / rim)
            hs.append(h)
    _heights = hs
    return hs


def ground_height(x, z):
    """World height of the terrain at (x, z), as the engine interpolates it."""
    hs = _sample_heights()
    n = TERRAIN_SAMPLES
    ox, oy, oz = TERRAIN_ORIGIN
    step = TERRAIN_SIZE / (n - 1)
    fx = min(max((x - ox) / step, 0.0), n - 1 - 1e-4)
    fz = min(max((z - oz) / step, 0.0), n - 1 - 1e-4)
    xi, zi = int(fx), int(fz)
    u, v = fx - xi, fz - zi

    def at(ix, iz):
        return hs[iz * n + ix]
    a = at(xi, zi) + (at(xi + 1, zi) - at(xi, zi)) * u
    b = at(xi, zi + 1) + (at(xi + 1, zi + 1) - at(xi, zi + 1)) * u
    return oy + a + (b - a) * v


# ----------------------------------------------------------------- buildings

# The farmhouse stands on a raised floor; the cellar is the space beneath it,
# reached through the floor hatch in the kitchen.
HOUSE = (-7.0, 7.0, -5.0, 5.0)           # x0, x1, z0, z1 (outer walls)
# The cellar needs the player's height plus the character's step offset (it
# lifts before every stride): 2.35 m under the floor boards.
FLOOR = GROUND + 2.6                     # top of the wooden floor
FLOOR_THICKNESS = 0.15
CEILING = FLOOR + 2.7
CELLAR_FLOOR = GROUND + 0.1              # top of the concrete slab
HALL_X = 1.5                             # the hall runs north from the front door, |x| < 1.5

ROOMS = {
    "Hall": (-1.5, 1.5, -5.0, 5.0),
    "LivingRoom": (-7.0, -1.5, -5.0, 0.6),
    "Bedroom": (-7.0, -1.5, 0.6, 5.0),
    "Kitchen": (1.5, 7.0, -5.0, 2.2),
    "Storage": (1.5, 7.0, 2.2, 5.0),
}

# Doorways: wall, the span along it, and what fills it.
# Doorways are 1.6 m wide: the navigation mesh keeps 0.5 m clear of every wall
# (two cells for its 0.4 m agent radius), and the maniac must fit through.
DOORWAYS = {
    "FrontDoor": ("south", -0.8, 0.8),
    "LivingRoomDoor": ("hall_west", -2.8, -1.2),
    "BedroomDoor": ("hall_west", 2.0, 3.6),
    "KitchenDoorway": ("hall_east", -1.0, 0.6),
    "StorageDoor": ("hall_east", 2.4, 4.0),
}
DOOR_HEIGHT = 2.2

# The floor hatch over the cellar stairs, and the wooden box standing on it.
# The hole is long and wide for the stairs under it: the navigation mesh reads a
# slope steeper than about 31 degrees, or narrower than its clearance, as no way;
# floor boards flush with the stairs' sides hide the stairs from it, so the
# stairs stand a hand's breadth clear of the boards (STAIR_INSET) on both sides;
# both ends need a metre of open floor, the top in the kitchen and the foot in
# the cellar; and the cellar is low, so the hole runs on past the stairs' foot
# (STAIR_RUN ends short of its south edge) until the player stands on the
# cellar floor with the boards above his head. The stairs run down south from
# the hole's north edge.
HATCH = (3.0, 5.3, -3.6, 1.0)            # x0, x1, z0, z1: the hole in the kitchen floor
STAIR_INSET = 0.25
STAIR_RUN = 4.0
STAIR_STEPS = 13

PORCH = (-1.6, 1.6, -6.6, -5.0)          # landing at floor height
PORCH_STEPS = 15                         # steps down to the ground, south of the landing
PORCH_TREAD = 0.3

STALL = (14.0, 22.0, 6.0, 14.0)          # the stall (a small barn), door in its west wall
STALL_DOOR = (9.2, 10.8)                 # z span of the stall's door
SHED = (-18.0, -14.0, 10.0, 14.0)        # the shed, door (an OH door) in its east wall
SHED_DOOR = (11.2, 12.8)
GENERATOR = (9.6, -7.2)                  # behind a lean-to on the house's east side
CAR = (-10.0, -23.5, 8.0)                # x, z, heading in degrees (0 = north)
CHEST = (4.0, 41.0)
GATE_WALL_Z = 46.0
GATE_OPENING = (-1.6, 1.6)
WALL_SPAN = (-10.0, 10.0)

PLAYER_SPAWN = (-6.6, -31.0, 12.0)       # x, z, heading
MANIAC_START = (16.0, 31.0)
GHOST_START = (0.0, 58.0)                # beyond the north wall, out of the yard

# ----------------------------------------------------------------- waypoints

# Nav1 ... Nav14. The maniac's waits pick only among the first seven, so those
# are the places he keeps coming back to: spread over the whole yard (one in the
# house), so the house is not always his.
WAYPOINTS = [
    ("Nav1", (0.0, 2.8), "floor"),       # the hall
    ("Nav2", (0.5, -13.5), "ground"),    # the front yard
    ("Nav3", (18.5, 10.0), "stall"),     # inside the stall
    ("Nav4", (-11.5, 12.0), "ground"),   # in front of the shed
    ("Nav5", (12.5, -5.0), "ground"),    # by the generator
    ("Nav6", (-16.5, -5.5), "ground"),   # the pond
    ("Nav7", (0.5, 22.0), "ground"),     # the north path
    ("Nav8", (-5.5, -21.0), "ground"),   # the car
    ("Nav9", (-4.6, -2.2), "floor"),     # the living room
    ("Nav10", (2.3, -3.8), "floor"),     # the kitchen
    ("Nav11", (-2.5, 38.0), "ground"),   # the gate clearing
    ("Nav12", (21.0, -9.0), "ground"),   # the east yard
    ("Nav13", (-25.0, 12.0), "ground"),  # the west edge of the yard
    ("Nav14", (-3.5, 1.0), "cellar"),    # the cellar
]

# Where each area trigger sends the maniac (unless he already sees the player).
MANIAC_SPOTS = {
    "Spot1": (15.0, -15.0),   # entering the front yard: he is in the east yard
    "Spot2": (-13.0, 18.0),   # entering the stall: he is behind the shed
    "Spot3": (-19.0, -30.0),  # walking up the road: he is in the trees west of it
    "Spot4": (14.0, 30.0),    # on the north path: he is in the north-east trees
}
RELOCATION_POINT = (-4.5, 2.5)  # in the cellar

# ----------------------------------------------------------------- trees


def _near_polyline(x, z, pts, dist):
    for (ax, az), (bx, bz) in zip(pts, pts[1:]):
        dx, dz = bx - ax, bz - az
        ll = dx * dx + dz * dz
        t = 0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / ll))
        if math.hypot(x - ax - dx * t, z - az - dz * t) < dist:
            return True
    return False


def keep_clear(x, z):
    """Places where no tree may stand: the yard, the paths, the gate clearing, the pond."""
    if math.hypot(x - YARD_CENTER[0], z - YARD_CENTER[1]) < YARD_RADIUS + 2.0:
        return True
    if _near_polyline(x, z, ROAD, ROAD_WIDTH * 0.5 + 2.0):
        return True
    if _near_polyline(x, z, NORTH_PATH, NORTH_PATH_WIDTH * 0.5 + 1.8):
        return True
    if math.hypot(x - GATE_CLEARING[0], z - GATE_CLEARING[1]) < GATE_CLEARING[2] + 1.0:
        return True
    if abs(z - GATE_WALL_Z) < 2.0 and WALL_SPAN[0] - 1 < x < WALL_SPAN[1] + 1:
        return True
    return False


def trees():
    """The forest: (kind, x, z, scale, yaw) on a jittered grid outside the clearings,
    plus a few lone trees in the yard. Repeatable: same list every run."""
    rnd = random.Random(20231)
    out = []
    step = 5.0
    z = -59.0
    while z < 59.5:
        x = -59.0
        while x < 59.5:
            px, pz = x + rnd.uniform(-1.8, 1.8), z + rnd.uniform(-1.8, 1.8)
            kind = "Pine" if rnd.random() < 0.72 else "DeadTree"
            s = rnd.uniform(0.8, 1.3)
            yaw = rnd.uniform(0, 360)
            if not keep_clear(px, pz):
                out.append((kind, px, pz, s, yaw))
            x += step
        z += step
    for px, pz in [(-8.0, 8.0), (9.0, 16.0), (-24.0, 4.0), (24.0, -2.0), (8.5, -18.0), (-20.0, 20.0)]:
        out.append(("DeadTree", px, pz, rnd.uniform(0.9, 1.2), rnd.uniform(0, 360)))
    return out


def inside_bounds(x, z, margin=0.0):
    x0, x1, z0, z1 = BOUNDS
    return x0 - margin < x < x1 + margin and z0 - margin < z < z1 + margin
