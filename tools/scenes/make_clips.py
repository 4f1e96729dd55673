#!/usr/bin/env python3
"""Writes the keyframed clip sets under assets/anim/: the doors and lids that
swing on their hinges, the hatch, the wooden box, the record and its tone arm,
the player's head bob (with its step events) and death fall, the maniac's
walk, idle and attack (with the hitPlayer event) and his head, the scares,
the ending's eyes, the pulsing hand icon, lantern flicker and the menu's
drifting camera. Every clip is built against the object layout that
make_scene1.py and make_menu.py give the animated objects (child names in
"path").

    python3 tools/scenes/make_clips.py
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "assets", "anim")


def track(prop, keys, path=None, interpolation=None):
    t = {"property": prop, "keys": [[round(k, 4), v] for k, v in keys]}
    if path:
        t["path"] = path
    if interpolation:
        t["interpolation"] = interpolation
    return t


def clip(tracks, wrap="once", length=None, events=None):
    c = {"wrap": wrap, "tracks": tracks}
    if length is not None:
        c["length"] = length
    if events:
        c["events"] = events
    return c


def swing(axis, angle, seconds, settle=True):
    """Opening: a hinge turning from 0 to `angle` about `axis`, slowing at the end."""
    def rot(a):
        v = [0, 0, 0]
        v["xyz".index(axis)] = round(a, 3)
        return v
    keys = [(0, rot(0)), (seconds * 0.3, rot(angle * 0.55)), (seconds * 0.75, rot(angle * 0.95)), (seconds, rot(angle))]
    back = [(0, rot(angle)), (seconds * 0.45, rot(angle * 0.6)), (seconds * 0.85, rot(angle * 0.04)), (seconds, rot(0))]
    return keys, back


def hinge_pair(open_name, close_name, axis, angle, seconds):
    o, c = swing(axis, angle, seconds)
    return {open_name: clip([track("rotation", o)]), close_name: clip([track("rotation", c)])}


def spin(seconds, turns, steps_per_turn=4):
    n = int(turns * steps_per_turn)
    return [(seconds * i / n, [0, round(360.0 * turns * i / n, 2), 0]) for i in range(n + 1)]


def clip_sets():
    sets = {}
    # Ordinary doors: the hinge object swings its leaf (along +x) toward +z.
    sets["door"] = hinge_pair("doorOpenR", "doorCloseR", "y", -95, 1.0)
    # OH doors (the shed's) and the wardrobe's door, which share the OH clips.
    sets["oh_door"] = hinge_pair("OHdoorOpen", "OHdoorClose", "y", -100, 1.2)
    # Cabinets: V doors turn on an upright hinge, H doors lift on a top hinge.
    cab = {}
    cab.update(hinge_pair("cabinetVdoorOpen", "cabinetVdoorClose", "y", -100, 0.9))
    cab.update(hinge_pair("cabinetHdoorOpen", "cabinetHdoorClose", "x", 100, 0.9))
    cab.update(hinge_pair("garderobHopen", "garderobHclose", "x", 100, 1.2))
    sets["cabinet"] = cab
    # The stall door sticks halfway, then gives.
    sets["stall_door"] = {"StallDoorOpenAnim": clip([track("rotation", [
        (0, [0, 0, 0]), (0.5, [0, 35, 0]), (0.9, [0, 38, 0]), (1.5, [0, 100, 0]), (1.8, [0, 104, 0])])])}
    # Car doors: the left swings out to the left (toward -x), the right to +x.
    # When the driver's door stands open, the volume beside it wakes up.
    lo, _ = swing("y", 65, 1.0)
    ro, _ = swing("y", -65, 1.0)
    sets["car_doors"] = {
        "CarDoorL": clip([track("rotation", lo), track("active", [(0, False), (0.9, True)], path="EscapeVolume")]),
        "CarDoorR": clip([track("rotation", ro)]),
    }
    # The floor hatch: hinged along its east edge, the leaf (toward -x) lifts and
    # falls back past upright (a negative roll raises -x).
    sets["hatch"] = {"Golvlucka": clip([track("rotation", [
        (0, [0, 0, 0]), (0.6, [0, 0, -60]), (1.1, [0, 0, -104]), (1.25, [0, 0, -100])])])}
    # The wooden box is dragged off the hatch toward the south.
    sets["wooden_box"] = {"WoodenBox": clip([
        track("position", [(0, [0, 0, 0]), (0.4, [0.02, 0, -0.25]), (0.9, [-0.05, 0, -0.7]), (1.6, [0, 0, -1.3])]),
        track("rotation", [(0, [0, 0, 0]), (0.9, [0, 4, 0]), (1.6, [0, 7, 0])])])}
    # Lids hinged at the back, the lid reaching toward -z: a positive turn about x lifts the front.
    sets["metal_box"] = {"MetalBox": clip([track("rotation", [
        (0, [0, 0, 0]), (0.15, [-4, 0, 0]), (0.35, [30, 0, 0]), (0.8, [105, 0, 0]), (1.0, [98, 0, 0])])])}
    # The lock box opens; its hand-icon volume is no use any more.
    sets["lock_box"] = {"LockBoxOpen": clip([
        track("rotation", [(0, [0, 0, 0]), (0.5, [60, 0, 0]), (1.0, [108, 0, 0])]),
        track("active", [(0, False)], path="HandVolume")])}
    # The chest: the padlock drops from the hasp, then the heavy lid rises.
    sets["chest"] = {"KistLockOpenNy": clip([
        track("position", [(0, [0, 0, 0]), (0.3, [0, -0.05, 0]), (0.6, [0, -0.42, -0.12])], path="Padlock"),
        track("rotation", [(0, [0, 0, 0]), (0.3, [0, 0, 25]), (0.6, [40, 0, 80])], path="Padlock"),
        track("active", [(0, True), (0.65, False)], path="Padlock"),
        track("rotation", [(0, [0, 0, 0]), (0.7, [0, 0, 0]), (1.4, [50, 0, 0]), (2.4, [112, 0, 0])])])}
    # The record turns at 33 rpm through the 8 seconds of a play; the tone arm
    # swings on, rides, and swings back. The sting at the end is the record's own.
    sets["record"] = {
        "Skiva": clip([track("rotation", spin(8.0, 4.4))], events=[{"time": 7.2, "call": "SkivLjud"}]),
        "skivarm": clip([track("rotation", [(0, [0, 0, 0]), (1.2, [0, 26, 0]), (7.3, [0, 31, 0]), (8.0, [0, 0, 0])])]),
    }
    # The player: the head bob steps twice per cycle; the death fall drops the
    # head to the ground and rolls it.
    base = 1.62
    sets["player"] = {
        "HeadBobAnimation": clip([track("position", [
            (0, [0, base, 0]), (0.2, [0.025, base - 0.045, 0]), (0.4, [0, base, 0]),
            (0.6, [-0.025, base - 0.045, 0]), (0.8, [0, base, 0])], path="HeadBob")],
            wrap="loop", length=0.8, events=[{"time": 0.2, "call": "step"}, {"time": 0.6, "call": "step"}]),
        "PlayerDie": clip([
            track("position", [(0, [0, base, 0]), (0.35, [0, base - 0.3, 0.05]), (0.9, [0.1, 0.5, 0.2]),
                               (1.2, [0.12, 0.3, 0.22])], path="HeadBob"),
            track("rotation", [(0, [0, 0, 0]), (0.4, [8, 0, 10]), (0.9, [-5, 0, 62]), (1.2, [-8, 0, 76])],
                  path="HeadBob")], wrap="hold"),
    }
    # The maniac's body: legs and arms hang from hips and shoulders.
    def limbs(period, leg, arm, bob, lean=0.0):
        h = period / 2
        q = period / 4
        return [
            track("rotation", [(0, [leg, 0, 0]), (h, [-leg, 0, 0]), (period, [leg, 0, 0])], path="LegL"),
            track("rotation", [(0, [-leg, 0, 0]), (h, [leg, 0, 0]), (period, [-leg, 0, 0])], path="LegR"),
            track("rotation", [(0, [-arm, 0, 4]), (h, [arm, 0, 4]), (period, [-arm, 0, 4])], path="ArmL"),
            track("rotation", [(0, [arm, 0, -4]), (h, [-arm, 0, -4]), (period, [arm, 0, -4])], path="ArmR"),
            track("position", [(0, [0, 1.05, 0]), (q, [0, 1.05 - bob, 0]), (h, [0, 1.05, 0]),
                               (h + q, [0, 1.05 - bob, 0]), (period, [0, 1.05, 0])], path="Torso"),
            track("rotation", [(0, [lean, 0, 0]), (period, [lean, 0, 0])], path="Torso"),
        ]
    sets["maniac"] = {
        "Walk": clip(limbs(1.1, 24, 14, 0.05, 6), wrap="loop", length=1.1),
        "walk": clip(limbs(1.6, 16, 8, 0.03, 12), wrap="loop", length=1.6),
        "idle": clip([
            track("rotation", [(0, [2, 0, 0]), (2, [-2, 0, 0]), (4, [2, 0, 0])], path="LegL"),
            track("rotation", [(0, [-2, 0, 0]), (4, [-2, 0, 0])], path="LegR"),
            track("rotation", [(0, [4, 0, 6]), (2.5, [-2, 0, 9]), (5, [4, 0, 6])], path="ArmL"),
            track("rotation", [(0, [3, 0, -7]), (3, [-3, 0, -10]), (6, [3, 0, -7])], path="ArmR"),
            track("position", [(0, [0, 1.05, 0]), (2, [0, 1.03, 0]), (4, [0, 1.05, 0])], path="Torso"),
            track("rotation", [(0, [10, 0, 0]), (3, [14, 0, 2]), (6, [10, 0, 0])], path="Torso")],
            wrap="loop", length=20.0, events=[{"time": 15.0, "call": "ManiacScream"}]),
        # One blow a second at the speed of 2.5 the chase sets; the blow lands mid-swing.
        "attack": clip([
            track("rotation", [(0, [0, 0, -4]), (0.9, [-150, 0, -15]), (1.5, [40, 0, 10]), (2.5, [0, 0, -4])], path="ArmR"),
            track("rotation", [(0, [0, 0, 4]), (1.2, [-40, 0, 10]), (2.5, [0, 0, 4])], path="ArmL"),
            track("rotation", [(0, [8, 0, 0]), (1.0, [-6, 0, 0]), (1.5, [24, 0, 0]), (2.5, [8, 0, 0])], path="Torso"),
            track("position", [(0, [0, 1.05, 0]), (2.5, [0, 1.05, 0])], path="Torso"),
            track("active", [(0, True)], path="ArmR/Hand")],
            wrap="loop", length=2.5, events=[{"time": 1.5, "call": "hitPlayer"}]),
    }
    sets["maniac_head"] = {"ManiacHeadAnim": clip([track("rotation", [
        (0, [6, 0, 0]), (1.2, [6, -38, 0]), (2.6, [8, -38, 2]), (3.6, [6, 0, 0]), (4.8, [6, 36, -2]),
        (6.2, [9, 36, 0]), (7.2, [6, 0, 0])])], wrap="loop", length=7.2)}
    # The nose head lurches up out of the dark; mid-lurch the face flashes, and
    # its remover starts counting.
    sets["nos_head"] = {"NosHead": clip([
        track("position", [(0, [0, -1.6, 0]), (0.25, [0, 0.05, 0]), (0.5, [0, 0.0, 0.35]), (1.4, [0, 0.0, 0.45])]),
        track("rotation", [(0, [0, 0, 0]), (0.3, [12, 8, -10]), (0.6, [-6, -6, 8]), (1.4, [0, 0, 0])]),
        track("MomHead.faceReady", [(0, False), (0.35, True)]),
        track("active", [(0, True)], path="Remover")])}
    # The ending's eyes open in the dark beyond the gate.
    def eyes(delay):
        return clip([track("scale", [(0, [0, 0, 0]), (delay, [0, 0, 0]), (delay + 0.5, [1, 0.15, 1]),
                                     (delay + 0.9, [1, 1, 1]), (delay + 3.0, [1, 1, 1]), (delay + 3.1, [1, 0.1, 1]),
                                     (delay + 3.25, [1, 1, 1])])], wrap="hold")
    sets["eyes"] = {"NosEyes": eyes(0.0), "NosEyes2": eyes(0.7)}
    # The flying head crosses the north path and is gone into the trees.
    sets["mom_fly"] = {"MomFly": clip([
        track("position", [(0, [-9, 0.6, -1]), (0.8, [-3, 1.9, 0.5]), (1.6, [3, 2.2, 1.5]), (2.6, [10, 3.4, 3])]),
        track("rotation", [(0, [0, 90, 0]), (1.3, [20, 90, 180]), (2.6, [0, 90, 359])])])}
    # Bats flap in circles under the stall's roof.
    bats = []
    for i in range(5):
        r = 1.0 + 0.35 * i
        ph = i * 0.7
        pts = []
        for k in range(9):
            a = ph + 2 * math.pi * k / 8
            pts.append((0.8 * k / 8, [round(r * math.cos(a), 3), round(0.3 * math.sin(a * 2), 3), round(r * math.sin(a), 3)]))
        bats.append(track("position", pts, path="Bat%d" % (i + 1)))
        bats.append(track("scale", [(0, [1, 1, 1]), (0.1, [1, 0.3, 1]), (0.2, [1, 1, 1])], path="Bat%d" % (i + 1)))
    sets["bats"] = {"BatsFly": clip(bats, wrap="loop", length=0.8)}
    # Hand icons breathe so the eye finds them.
    sets["hand_icon"] = {"HandPulse": clip([
        track("Image.color.a", [(0, 0.55), (0.6, 1.0), (1.2, 0.55)]),
        track("scale", [(0, [1, 1, 1]), (0.6, [1.08, 1.08, 1]), (1.2, [1, 1, 1])])], wrap="loop", length=1.2)}
    # The end screen's vignette breathes while the eyes look back.
    sets["effect_screen"] = {"EffectPulse": clip([track("Image.color.a", [(0, 0.6), (2.0, 0.95), (4.0, 0.6)])],
                                                 wrap="loop", length=4.0)}
    # Lanterns flicker.
    sets["lantern"] = {"Flicker": clip([track("Light.intensity", [
        (0, 1.0), (0.4, 0.85), (0.5, 1.1), (1.3, 0.95), (1.35, 0.4), (1.42, 1.0), (2.8, 0.9), (3.3, 1.05), (4.0, 1.0)])],
        wrap="loop", length=4.0)}
    # The ghost's body hovers.
    sets["ghost"] = {"Hover": clip([
        track("position", [(0, [0, 0, 0]), (1.6, [0, 0.08, 0]), (3.2, [0, 0, 0])], path="Body"),
        track("rotation", [(0, [0, 0, -2]), (1.6, [0, 0, 2]), (3.2, [0, 0, -2])], path="Body")],
        wrap="loop", length=3.2)}
    # The menu's camera drifts along the edge of the yard.
    sets["menu_camera"] = {"MenuDrift": clip([
        track("position", [(0, [-6, 0, -18]), (30, [4, 0.6, -15]), (60, [-6, 0, -18])]),
        track("rotation", [(0, [0, 8, 0]), (15, [0, 0, 0]), (30, [0, -12, 0]), (45, [0, -2, 0]), (60, [0, 8, 0])])],
        wrap="loop", length=60.0)}
    return sets


def main():
    os.makedirs(OUT, exist_ok=True)
    changed = 0
    for name, clips in sorted(clip_sets().items()):
        text = json.dumps({"clips": clips}, indent=1) + "\n"
        path = os.path.join(OUT, name + ".json")
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            with open(path, "w") as f:
                f.write(text)
            changed += 1
            print("wrote assets/anim/%s.json" % name)
    print("%d clip sets, %d changed" % (len(clip_sets()), changed))
    return 0


if __name__ == "__main__":
    sys.exit(main())
