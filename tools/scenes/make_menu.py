#!/usr/bin/env python3
"""Builds scenes/Menu.json, the menu (build index 0): the farm at night seen
from the road, with a drifting camera, behind the menu's panels (main
buttons, difficulty, help, consent) and the objects that outlive the menu
(the difficulty flags, the advertising start-up, the sensitivity keeper).

The backdrop is the level's own ground, forest and farmhouse, stripped down
to what is drawn, so the menu shows the place the player is about to enter.

    python3 tools/scenes/make_menu.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import layout as L  # noqa: E402
import make_scene1  # noqa: E402
from scene_kit import Node, anim, audio, button, image, label, snd, text, ui, write_json  # noqa: E402

BONE = (0.86, 0.82, 0.72, 1)
# What a backdrop keeps: things that are drawn, lights and their flicker.
BACKDROP_TYPES = {"MeshRenderer", "Light", "Terrain", "Animation"}


def strip(node):
    """Leaves only drawing components: no scripts, no colliders."""
    node.comps = [c for c in node.comps if c["type"] in BACKDROP_TYPES]
    node.tag = None if node.tag not in (None, "Terrain") else node.tag
    node.prefab = None
    for c in node.children:
        strip(c)
    return node


def backdrop():
    """The level's ground, farmhouse, stall, gate and forest, drawn only; the
    trees and stones are instances of drawing-only prefabs (backdrop_prefabs())."""
    lv = make_scene1.Level()
    lv.build_ground()
    lv.build_house()
    lv.build_stall()
    lv.build_gate()
    lv.build_forest()
    keep = []
    for r in lv.roots:
        if r.name == "Bounds":
            continue
        if r.name in ("Forest", "Wilds"):
            group = Node(r.name)
            for t in r.children:
                if t.prefab:
                    group.add(Node(t.name, prefab="Backdrop" + t.prefab, pos=t.pos, rot=t.rot, scale=t.scale))
                else:
                    group.add(strip(t))
            keep.append(group)
            continue
        keep.append(strip(r))
    return keep


def backdrop_prefabs():
    """The level's trees, rocks and bushes without their colliders."""
    out = {}
    for name, p in make_scene1.prefabs().items():
        if name in ("Pine", "DeadTree", "Rock", "Bush"):
            n = strip(copy_node(p))
            n.name = name
            out["Backdrop" + name] = n
    return out


def copy_node(n):
    m = Node(n.name, pos=n.pos, rot=n.rot, scale=n.scale, tag=n.tag, layer=n.layer, active=n.active,
             comps=[dict(c) for c in n.comps])
    for c in n.children:
        m.add(copy_node(c))
    return m


HELP = ("Walk: drag the stick at the bottom left.   Look: drag anywhere else on the screen.\n\n"
        "Use things: tap a door, a box or a machine within arm's reach. Standing by a machine, touch the "
        "screen while the hand shows.   The map is top right, the pause button top left.\n\n"
        "The generator needs fuel. The record player needs power, and what the record says opens the "
        "lock box. A crowbar opens a metal box. Seven keys open the chest by the gate.\n\n"
        "She drains you while you look at her: look away. He hears you, and he opens doors.")

CONSENT = ("Nightwood is free and shows adverts between games.\n\nMay our advertising partner use data about "
           "this device to show adverts that suit you? You can change your answer later under Privacy.")


def build():
    roots = []
    G = L.GROUND
    # The objects that outlive the menu.
    between = Node("BetweenScenes", comps=[{"type": "BetweenScenesValues"}])
    ads = Node("AdManager", comps=[{"type": "ReklamManager", "isLiveBuild": False}, {"type": "PlayVideoAds"}])
    keeper = Node("SensitivityKeeper", comps=[{"type": "SaveSensitivityData"}])
    controller = Node("MenuController", comps=[{"type": "backToMenu"}, {"type": "LoadVideos"},
                                               {"type": "SetTargetFramerate"}])
    sound = Node("SoundHolder", comps=[audio("menu_click.ogg", 0.9), {"type": "soundEffectsMenu",
                                                                       "knappLjud": snd("menu_click.ogg")}])
    gdpr = Node("GDPR")
    roots += [controller, between, ads, keeper, sound, gdpr]
    # The camera drifts along the road, looking up at the farm.
    path = Node("CameraPath", pos=(0, G + 1.7, 0))
    rig = path.add(Node("CameraRig", pos=(-6, 0, -18), rot=(0, 8, 0), comps=[anim("menu_camera", "MenuDrift", True)]))
    rig.add(Node("Main Camera", tag="MainCamera", rot=(-3, 0, 0),
                 comps=[{"type": "Camera", "field_of_view": 55, "near_clip": 0.1, "far_clip": 120},
                        {"type": "AudioListener"},
                        audio("night_ambience.ogg", 0.45, loop=True, on_awake=True),
                        ]))
    music = Node("MenuMusic", comps=[audio("music_drone.ogg", 0.35, loop=True, on_awake=True)])
    crickets = Node("Crickets", comps=[audio("crickets.ogg", 0.2, loop=True, on_awake=True)])
    roots += [path, music, crickets]
    roots += backdrop()

    # The interface.
    c = Node("Canvas", comps=[{"type": "Canvas", "reference_resolution": [1280, 720], "match": 0.5}])
    roots.append(c)
    c.add(ui("Vignette", stretch=(0, 0, 0, 0), comps=[image("overlay_vignette", (1, 1, 1, 0.9), raycast=False)]))
    c.add(ui("Title", anchor=(0.5, 1), pos=(0, -120), size=(820, 205), comps=[image("title_nightwood", raycast=False)]))
    menu = c.add(ui("MenuButtons", pos=(0, -70), size=(420, 420)))
    diff = c.add(ui("DifficultyMenu", pos=(0, -70), size=(520, 470), active=False))
    helpm = c.add(ui("HelpMenu", size=(1060, 560), active=False, comps=[image("panel")]))
    consent = c.add(ui("GDPRMenu", size=(900, 480), active=False, comps=[image("panel")]))
    test_suite = c.add(button("TestSuiteButton", "Ad test suite", ads, "ReklamManager.LaunchTestSuite", anchor=(1, 0),
                              pos=(-140, 48), size=(240, 56), font=22))

    play = menu.add(button("Play", "Play", None, "ClickPlayButton.clickPlay", pos=(0, 150), size=(360, 84), font=38))
    play.comps.append({"type": "ClickPlayButton", "Menu": menu, "difficultyMenu": diff, "ljudHolder": sound})
    hb = menu.add(button("Help", "Help", None, "ClickHelpButton.clickHelp", pos=(0, 50)))
    hb.comps.append({"type": "ClickHelpButton", "helpMenu": helpm, "menuButtons": menu, "ljudHolder": sound})
    more = menu.add(button("MoreGames", "More games", None, "MoreGamesLink.clickMoreGames", pos=(0, -50)))
    more.comps.append({"type": "MoreGamesLink"})
    quit_b = menu.add(button("Quit", "Quit", None, "QuitApp.clickQuit", pos=(0, -150)))
    quit_b.comps.append({"type": "QuitApp"})
    privacy = menu.add(button("Privacy", "Privacy", None, "clickPrivacyOption.openGDPRMenu", pos=(0, -240),
                              size=(200, 56), font=24))
    privacy.comps.append({"type": "clickPrivacyOption", "ljudHolder": sound, "GDPRmenu": consent, "menuButtons": menu})

    diff.add(label("Question", "How long will you last?", 36, BONE, pos=(0, 200), size=(520, 60)))
    buttons = diff.add(ui("Buttons", stretch=(0, 0, 0, 0)))
    loading = diff.add(label("LoadingText", "Loading...  don't look behind you.", 34, (0.75, 0.2, 0.15, 1),
                             pos=(0, 20), size=(620, 80), active=False))
    for i, (name, caption, script, op) in enumerate((("Easy", "Easy", "ClickEasyButton", "clickEasy"),
                                                    ("Medium", "Medium", "ClickMediumButton", "clickMedium"),
                                                    ("Hard", "Hard", "ClickHardButton", "clickHard"))):
        b = buttons.add(button(name, caption, None, "%s.%s" % (script, op), pos=(0, 110 - 95 * i)))
        b.comps.append({"type": script, "difficultyHolder": between, "difficultyButtons": buttons, "ljudHolder": sound,
                        "loadingText": loading})
    back = buttons.add(button("Back", "Back", None, "clickBackButton2.clickBack", pos=(0, -190), size=(260, 70), font=30))
    back.comps.append({"type": "clickBackButton2", "Menu": menu, "difficultyMenu": diff, "ljudHolder": sound})

    helpm.add(label("Title", "How to survive the night", 38, BONE, pos=(0, 230), size=(900, 60)))
    helpm.add(ui("Words", pos=(0, 10), size=(960, 370), comps=[text(HELP, 25, BONE, "upper_left")]))
    hback = helpm.add(button("Back", "Back", None, "ClickBackButton.closeHelp", pos=(0, -225), size=(260, 70), font=30))
    hback.comps.append({"type": "ClickBackButton", "helpsceneMenu": helpm, "MenuButtons": menu, "ljudHolder": sound})

    consent.add(label("Title", "Adverts and your data", 36, BONE, pos=(0, 185), size=(800, 60)))
    consent.add(ui("Words", pos=(0, 50), size=(780, 200), comps=[text(CONSENT, 26, BONE, "upper_center")]))
    consent.add(button("Accept", "Accept", gdpr, "CheckingGDPR.AcceptGdprButton", pos=(-200, -110), size=(300, 80)))
    consent.add(button("Reject", "Reject", gdpr, "CheckingGDPR.RejectGdprButton", pos=(200, -110), size=(300, 80)))
    info = consent.add(button("MoreInfo", "More info", None, "clickMoreInfo.openHemsida", pos=(0, -195), size=(240, 56),
                              font=24))
    info.comps.append({"type": "clickMoreInfo"})

    gdpr.comps.append({"type": "CheckingGDPR", "adManager": ads, "GDPRmenu": consent, "menuButtons": menu})
    ads.comps[0]["testSuiteButton"] = test_suite
    return {
        "scene": "Menu",
        "build_index": 0,
        "comment": "Generated by tools/scenes/make_menu.py; edit it (or layout.py) and run it again.",
        "prefab_files": ["prefabs/backdrop_props.json"],
        "settings": {"fog": True, "fog_color": [0.02, 0.025, 0.04], "fog_density": 0.028,
                     "ambient": [0.2, 0.21, 0.27], "vignette": 0.5},
        "objects": [r.to_json() for r in roots],
    }


def main():
    write_json("scenes/prefabs/backdrop_props.json", {k: v.to_json() for k, v in backdrop_prefabs().items()})
    write_json("scenes/Menu.json", build())
    return 0


if __name__ == "__main__":
    sys.exit(main())
