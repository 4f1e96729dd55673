"""Building blocks for the scene generators: objects that know their path
(so references are written from the objects themselves, never retyped),
components, solid and visual boxes, lights, sounds and interface elements.

A Node becomes one object of the scene file. References to other objects are
given as Nodes and written as their paths when the scene is saved.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

PIC = "assets/pictures/"
SND = "assets/sounds/"
ANIM = "assets/anim/"


def r3(v):
    return [round(float(x), 4) for x in v]


class Node:
    def __init__(self, name, pos=None, rot=None, scale=None, tag=None, layer=None, active=None,
                 comps=None, children=None, prefab=None, comment=None):
        self.name = name
        self.pos, self.rot, self.scale = pos, rot, scale
        self.tag, self.layer, self.active = tag, layer, active
        self.comps = list(comps or [])
        self.children = []
        self.parent = None
        self.prefab = prefab
        self.comment = comment
        for c in children or []:
            self.add(c)

    def add(self, *nodes):
        for n in nodes:
            if n is None:
                continue
            n.parent = self
            self.children.append(n)
        return nodes[0] if len(nodes) == 1 else nodes

    def comp(self, type_name, **fields):
        c = {"type": type_name}
        c.update(fields)
        self.comps.append(c)
        return c

    def child(self, name):
        for c in self.children:
            if c.name == name:
                return c
        raise KeyError("%s has no child %s" % (self.path, name))

    @property
    def path(self):
        return self.name if self.parent is None else self.parent.path + "/" + self.name

    def world_pos(self):
        """Position in the world, for objects placed without rotation or scale above them."""
        x, y, z = self.pos or (0, 0, 0)
        p = self.parent
        while p is not None:
            px, py, pz = p.pos or (0, 0, 0)
            x, y, z = x + px, y + py, z + pz
            p = p.parent
        return (x, y, z)

    def to_json(self):
        o = {}
        if self.prefab:
            o["prefab"] = self.prefab
        o["name"] = self.name
        if self.comment:
            o["comment"] = self.comment
        if self.tag is not None:
            o["tag"] = self.tag
        if self.layer is not None:
            o["layer"] = self.layer
        if self.active is not None:
            o["active"] = self.active
        if self.pos is not None:
            o["position"] = r3(self.pos)
        if self.rot is not None:
            o["rotation"] = r3(self.rot)
        if self.scale is not None:
            o["scale"] = r3(self.scale)
        if self.comps:
            o["components"] = [_resolve(c) for c in self.comps]
        if self.children:
            o["children"] = [c.to_json() for c in self.children]
        return o


def _resolve(v):
    if isinstance(v, Node):
        return v.path
    if isinstance(v, dict):
        return {k: _resolve(x) for k, x in v.items()}
    if isinstance(v, (list, tuple)):
        return [_resolve(x) for x in v]
    if isinstance(v, float):
        return round(v, 4)
    return v


def write_json(path, data):
    text = json.dumps(data, indent=1, separators=(",", ": ")) + "\n"
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    old = open(full).read() if os.path.exists(full) else None
    if old != text:
        with open(full, "w") as f:
            f.write(text)
        print("wrote %s" % path)
    return text


# ----------------------------------------------------------------- world pieces

def material(color=None, tex=None, tiles=None, emissive=None, transparent=None):
    m = {}
    if color is not None:
        m["color"] = list(color)
    if tex:
        m["texture"] = PIC + tex + ".png"
    if tiles:
        m["main_texture_scale"] = [round(tiles[0], 3), round(tiles[1], 3)]
    if emissive is not None:
        m["emissive"] = list(emissive)
    if transparent:
        m["transparent"] = True
    return m


def renderer(mesh="box", scale=None, offset=None, static=True, **mat):
    c = {"type": "MeshRenderer", "mesh": mesh}
    if scale is not None:
        c["mesh_scale"] = r3(scale)
    if offset is not None:
        c["mesh_offset"] = r3(offset)
    c.update(material(**mat))
    if not static:
        c["static_batch"] = False
    return c


def tiles_for(size, metres):
    """Texture repeats across a box's two largest sides, one per `metres`."""
    dims = sorted(size, reverse=True)
    return (max(1.0, dims[0] / metres), max(1.0, dims[1] / metres))


def solid(name, center, size, color=(1, 1, 1, 1), tex=None, metres=1.5, rot=None, nav=True, tag=None,
          layer=None, emissive=None, collider=True, static=True):
    """A box you can walk on or bump into: renderer and collider of the same size."""
    n = Node(name, pos=center, rot=rot, tag=tag, layer=layer)
    n.comps.append(renderer("box", size, color=color, tex=tex, tiles=tiles_for(size, metres) if tex else None,
                            emissive=emissive, static=static))
    if collider:
        c = {"type": "BoxCollider", "size": r3(size)}
        if not nav:
            c["navigation_static"] = False
        n.comps.append(c)
    return n


def visual(name, mesh, center, size, color=(1, 1, 1, 1), tex=None, tiles=None, rot=None, emissive=None,
           transparent=None, static=True):
    n = Node(name, pos=center, rot=rot)
    n.comps.append(renderer(mesh, size, color=color, tex=tex, tiles=tiles, emissive=emissive,
                            transparent=transparent, static=static))
    return n


def volume(name, center, size, layer="Ignore Raycast", active=None, rot=None):
    """A trigger volume; they stand on the layer taps look through."""
    n = Node(name, pos=center, rot=rot, layer=layer, active=active)
    n.comps.append({"type": "BoxCollider", "is_trigger": True, "size": r3(size)})
    return n


def light(name, pos, kind, color, intensity, rng=10.0, rot=None, spot=None, comps=None):
    kinds = {"directional": 0, "point": 1, "spot": 2}
    c = {"type": "Light", "kind": kinds[kind], "color": list(color), "intensity": intensity, "range": rng}
    if spot:
        c["spot_angle"] = spot
    n = Node(name, pos=pos, rot=rot, comps=[c] + list(comps or []))
    return n


def audio(clip, volume=1.0, loop=False, on_awake=False, spatial=0.0, min_d=1.0, max_d=40.0):
    c = {"type": "AudioSource", "volume": volume, "loop": loop, "play_on_awake": on_awake}
    if clip:
        c["clip"] = SND + clip
    if spatial:
        c["spatial_blend"] = spatial
        c["min_distance"] = min_d
        c["max_distance"] = max_d
    return c


def anim(clips, clip="", auto=False):
    return {"type": "Animation", "clips": ANIM + clips + ".json", "clip": clip, "play_automatically": auto}


def snd(name):
    return SND + name


def pic(name):
    return PIC + name + ".png"


# ----------------------------------------------------------------- interface

def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=None):
    """A RectTransform; `stretch` = (left, bottom, right, top) margins fills the parent."""
    if stretch is not None:
        l, b, r, t = stretch
        return {"type": "RectTransform", "anchor_min": [0, 0], "anchor_max": [1, 1], "pivot": list(pivot),
                "size_delta": [-(l + r), -(b + t)], "anchored_position": [(l - r) / 2.0, (b - t) / 2.0]}
    return {"type": "RectTransform", "anchor_min": list(anchor), "anchor_max": list(anchor), "pivot": list(pivot),
            "size_delta": list(size), "anchored_position": list(pos)}


def ui(name, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), stretch=None, active=None,
       comps=None, children=None):
    n = Node(name, active=active, comps=[rect(anchor, pos, size, pivot, stretch)] + list(comps or []))
    for c in children or []:
        n.add(c)
    return n


def image(picture=None, color=(1, 1, 1, 1), raycast=True):
    c = {"type": "Image", "color": list(color), "raycast_target": raycast}
    if picture:
        c["picture"] = pic(picture)
    return c


def text(words, size=28, color=(0.86, 0.82, 0.72, 1), align="middle_center", raycast=False, wrap=True):
    return {"type": "Text", "text": words, "font_size": size, "color": list(color), "alignment": align,
            "wrap": wrap, "raycast_target": raycast}


def label(name, words, font=28, color=(0.86, 0.82, 0.72, 1), align="middle_center", **kw):
    return ui(name, comps=[text(words, font, color, align)], **kw)


def button(name, caption, target, call, anchor=(0.5, 0.5), pos=(0, 0), size=(360, 84), font=34, picture="button",
           comps=None, active=None, color=(1, 1, 1, 1), text_color=(0.86, 0.8, 0.68, 1)):
    """A button whose click calls `call` ("Script.op") on the object `target` (a Node,
    or None for the button itself)."""
    n = ui(name, anchor=anchor, pos=pos, size=size, active=active,
           comps=[image(picture, color)] + list(comps or []))
    n.comps.append({"type": "Button", "on_click_targets": [target or n], "on_click": [call]})
    if caption:
        n.add(ui("Label", stretch=(8, 4, 8, 4), comps=[text(caption, font, text_color)]))
    return n
