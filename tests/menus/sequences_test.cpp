// The level's intro, the two endings and the area triggers that move the maniac.
#include "tests/menus/menus_fixture.h"

#include "ads/FetchAds.h"
#include "game/TriggerArea.h"
#include "game/TriggerEndScene.h"
#include "game/blackScreenStart.h"
#include "game/startEndScene.h"
#include "game/startEndScene1.h"
#include "ui/PressOptionButton.h"

namespace menus_test {
namespace {

// Plays timed sequences and walks a player through trigger boxes, checking the state just before
// and just after each expected moment. Sequence times are game seconds, so freezing the time scale
// holds a sequence back. Tests note a start time and call run_to() with growing offsets, each call
// running only the part still left. The later fixtures build on this one: a floor and a walking
// player first, then either the ending trigger or four areas that move the maniac. The trigger
// tests depend on the player's tag and on which boxes are active.
class Sequences : public MenusWorld {
 protected:
  Sequences() { add_plain_scenes(); }

  nw::Component& add_script(nw::GameObject& o, const char* type) {
    const nw::TypeInfo* t = w.types().find(type);
    EXPECT_TRUE(t) << type << " is not in the build";
    return o.add_component(*t);
  }
  // Seconds of game time since the sequence's object was first shown.
  void run_to(double since_start, double started_at) { run(since_start - (game_time() - started_at)); }
};

TEST_F(Sequences, IntroRemovesItsCoverAfterSixSecondsAndSwitchesTheButtonsOn) {
  nw::GameObject& mapButton = make("MapButton");
  nw::Component& map = add_script(mapButton, "pressMapButton");
  // Only the script is switched off, not its object. The intro enables the two button scripts but
  // activates the whole swipe object, so the checks below use enabled() for the first and
  // active_self() for the other.
  map.set_enabled(false);
  nw::GameObject& optionButton = make("OptionButton");
  auto& option = optionButton.add_component<PressOptionButton>();
  option.set_enabled(false);
  nw::GameObject& swipe = make("Swipe", nullptr, false);
  nw::GameObject& cover = make("BlackScreen");
  auto& intro = make("Intro").add_component<blackScreenStart>();
  intro.fadeTextSpeed = 0.5f, intro.mapButton = mapButton, intro.optionButton = optionButton, intro.swipe = swipe,
  intro.blackScreen = cover;
  double start = game_time();

  run_to(5.9, start);
  EXPECT_TRUE(cover.active_self());
  EXPECT_FALSE(map.enabled());
  EXPECT_FALSE(option.enabled());
  EXPECT_FALSE(swipe.active_self());
  // Runs just the remaining 0.2 seconds, since 5.9 have passed already. The six-second mark lies
  // between the two checks.
  run_to(6.1, start);
  EXPECT_FALSE(cover.active_self());
  EXPECT_TRUE(map.enabled());
  EXPECT_TRUE(option.enabled());
  EXPECT_TRUE(swipe.active_self());
}

TEST_F(Sequences, IntroWaitsOnGameTime) {
  nw::GameObject& cover = make("BlackScreen");
  auto& intro = make("Intro").add_component<blackScreenStart>();
  intro.fadeTextSpeed = 1, intro.blackScreen = cover;
  // Lets the intro start before time is frozen.
  frame();
  w.time().set_scale(0);
  // Longer than the six seconds the intro needs, so a wait on real time would have removed the
  // cover by now.
  run(10);
  EXPECT_TRUE(cover.active_self());
}

TEST_F(Sequences, ShortEndingShowsScreenAndTextThenLoadsTheMenu) {
  nw::GameObject& screen = make("BlackScreenEnd", nullptr, false);
  nw::GameObject& text = make("TheEndText", nullptr, false);
  auto& ending = make("Ending").add_component<startEndScene>();
  ending.blackScreenEnd = screen, ending.theEndText = text;
  double start = game_time();
  // Each pair of checks leaves 0.1 seconds, five frames, on either side of the event: the screen
  // at 8, the menu at 18. The text is checked only at 8.1 and 9.1.
  run_to(7.9, start);
  EXPECT_FALSE(screen.active_self());
  run_to(8.1, start);
  EXPECT_TRUE(screen.active_self());
  EXPECT_FALSE(text.active_self());
  run_to(9.1, start);
  EXPECT_TRUE(text.active_self());
  run_to(17.9, start);
  EXPECT_EQ(w.active_scene_name(), "");
  run_to(18.1, start);
  EXPECT_EQ(w.active_scene_name(), "Menu");
}

// A floor, and a player with a character controller who walks along z.
class Walking : public Sequences {
 protected:
  nw::CharacterController* cc = nullptr;  // set by make_player, so declared first
  // The top of the floor is at y = 0, half its height above its centre. Along z it reaches from
  // -20 to 60, which covers the farthest area at 40.
  nw::GameObject& ground = box("Ground", {0, -0.5f, 20}, {40, 1, 80});
  nw::GameObject& player = make_player();

  // With trigger set the box reports who enters instead of blocking him; without it the box is
  // solid, as the floor has to be.
  nw::GameObject& box(const std::string& name, nw::Vec3 pos, nw::Vec3 size, bool trigger = false) {
    nw::GameObject& o = make(name);
    o.transform().set_position(pos);
    auto& c = o.add_component<nw::BoxCollider>();
    c.size = size;
    c.is_trigger = trigger;
    return o;
  }
  nw::GameObject& make_player() {
    nw::GameObject& p = make("Player");
    // The triggers react to this tag, so tests take it away to stand for a dead player.
    p.set_tag("Player");
    // Starts above the floor; the downward part of each step in walk_to() brings him onto it.
    p.transform().set_position({0, 1.1f, 0});
    cc = &p.add_component<nw::CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.4f;
    return p;
  }
  // Walks to z at 5 units a second, or until something hides him.
  void walk_to(float z) {
    // The tolerance of 0.06 is just over half a step of 0.1, so he cannot keep stepping back and
    // forth across the target. The cap of 2000 steps ends the loop if something blocks him. From 0
    // to 10 takes about 100 frames, or 2 seconds of game time, which matters to tests that measure
    // time.
    for (int i = 0; i < 2000 && player.active_self() && std::fabs(player.transform().position().z - z) > 0.06f; ++i) {
      float dz = z > player.transform().position().z ? 0.1f : -0.1f;
      cc->move({0, -0.1f, dz});
      frame();
    }
  }
};

class EndTrigger : public Walking {
 protected:
  nw::GameObject& endCamera = make("EndCamera", nullptr, false);
  nw::GameObject& effectScreen = make("EffectScreen", nullptr, false);
  nw::GameObject& eyestartHolder = make("EyestartHolder", nullptr, false);
  // Everything the ending must hide, the player included.
  std::vector<nw::GameObject*> play_view;
  TriggerEndScene* trigger = nullptr;

  EndTrigger() {
    // The box spans z from 9 to 11, so a walk to 10 ends inside it.
    nw::GameObject& t = box("EndTrigger", {0, 1, 10}, {6, 2, 2}, true);
    trigger = &t.add_component<TriggerEndScene>();
    trigger->endCamera = endCamera, trigger->effectScreen = effectScreen, trigger->eyestartHolder = eyestartHolder;
    trigger->player = player;
    // Pointers to the trigger's own reference fields, so that the loop can give each one a
    // separate object. A field missing from this list stays unset and goes unchecked.
    nw::Ref<nw::GameObject>* hidden[] = {&trigger->vethra,      &trigger->mom,       &trigger->joystick,
                                         &trigger->joystickMovement, &trigger->optionButton, &trigger->keyHolder,
                                         &trigger->mapButton,   &trigger->kofot,     &trigger->dunk,
                                         &trigger->bloodScreen, &trigger->rivScreen};
    for (auto* ref : hidden) {
      play_view.push_back(&make("PlayView" + std::to_string(play_view.size())));
      *ref = *play_view.back();
    }
    // Added last so that the numbers in the PlayView names match the list positions. Hiding him
    // also ends walk_to() early.
    play_view.push_back(&player);
  }
  // True only when all three are shown; false means that at least one is still hidden.
  bool ended() { return endCamera.active_self() && effectScreen.active_self() && eyestartHolder.active_self(); }
};

TEST_F(EndTrigger, ADeadPlayerWalksThroughAndTheLivingPlayerEndsTheGame) {
  player.set_tag("Untagged");  // what the death sequence leaves on him
  walk_to(10);
  // Takes him out of the far side, past z = 11, so that the walk back is a new entry.
  walk_to(14);
  EXPECT_FALSE(ended());
  for (nw::GameObject* o : play_view) EXPECT_TRUE(o->active_self()) << o->name();

  // Restored while he stands outside the box, so the next entry is made by a living player.
  player.set_tag("Player");
  walk_to(10);
  EXPECT_TRUE(ended());
  for (nw::GameObject* o : play_view) EXPECT_FALSE(o->active_self()) << o->name();
}

TEST_F(EndTrigger, TheEndingOpensTheEyesAt12SecondsShowsTheEndBy13_8AndLeavesAt21_8) {
  // Builds an object with one clip that turns it over 3 seconds. Started at 12 seconds, the clip
  // is still playing at the 12.1 check.
  auto eyes = [&](const char* name, const char* clip) -> nw::Animation& {
    nw::Animation& a = make(name).add_component<nw::Animation>();
    // Without this the clip could start by itself, and is_playing() would say nothing about the
    // ending script.
    a.play_automatically = false;
    std::string error;
    a.clips.set(nw::parse_clipset_text(std::string(R"({"clips": {")") + clip +
                                           R"(": {"tracks": [{"property": "rotation", "keys": [[0, [0,0,0]], [3, [0,90,0]]]}]}}})",
                                       "eyes", error),
                "eyes");
    EXPECT_TRUE(a.clips) << error;
    return a;
  };
  nw::Animation& nos = eyes("NosEyes", "NosEyes");
  nw::Animation& nos2 = eyes("NosEyes2", "NosEyes2");
  nw::GameObject& crickers = make("Crickers");
  crickers.add_component<nw::AudioSource>();
  nw::Component& music = add_script(crickers, "PlayMusic");
  nw::GameObject& canvas = make("Canvas");
  canvas.add_component<nw::Canvas>();
  auto image = [&](const char* name) -> nw::Image& {
    nw::Image& i = make(name, &canvas).add_component<nw::Image>();
    // Both images start fully transparent, so any later alpha comes from the ending's fade.
    i.set_faded_alpha(0);
    return i;
  };
  nw::Image& screen = image("BlackScreenEnd");
  nw::Image& text = image("TheEndText");
  nw::GameObject& allText = make("AllText");
  nw::GameObject& gameController = make("GameController");
  gameController.add_component<FetchAds>();  // no advert ever becomes ready here
  // Replaces the default backend, which would deliver an advert, before the first frame lets
  // FetchAds start.
  use_ads(nw::SubstituteMode::NeverReady);

  // The holder is inactive, so the sequence waits until the trigger shows it.
  auto& ending = eyestartHolder.add_component<startEndScene1>();
  ending.gameController = gameController, ending.nosEyes = nos.game_object(), ending.nosEyes2 = nos2.game_object();
  ending.blackScreenEnd = screen, ending.theEndText = text, ending.crickers = crickers, ending.allText = allText;

  walk_to(10);
  ASSERT_TRUE(eyestartHolder.active_self());
  // Read right after the walk: the trigger hides the player, which stops walk_to() in that same
  // frame. The 0.1-second margins below absorb a difference of a frame.
  double start = game_time();
  frame();
  EXPECT_FALSE(allText.active_self());

  // The music script is known here only by its type name, so its field is read by name as well.
  auto fading = [&] { return nw::component_field(music, "fading")->get<bool>(); };
  run_to(11.9, start);
  EXPECT_FALSE(fading());
  EXPECT_FALSE(nos.is_playing("NosEyes"));
  run_to(12.1, start);
  EXPECT_TRUE(fading());
  EXPECT_TRUE(nos.is_playing("NosEyes"));
  EXPECT_TRUE(nos2.is_playing("NosEyes2"));
  EXPECT_EQ(screen.faded_alpha(), 0);
  run_to(13.3, start);
  // Loose bounds on purpose: at 13.3 the screen must be visibly on its way while the text is not
  // yet nearly full. Both have to reach exactly 1 by 13.9.
  EXPECT_GT(screen.faded_alpha(), 0.2f);
  EXPECT_LT(text.faded_alpha(), 0.8f);
  run_to(13.9, start);
  EXPECT_EQ(screen.faded_alpha(), 1);
  EXPECT_EQ(text.faded_alpha(), 1);
  EXPECT_LT(crickers.get_component<nw::AudioSource>()->volume(), 1) << "the crickets are fading down";
  run_to(21.7, start);
  EXPECT_EQ(w.active_scene_name(), "");
  run_to(21.9, start);
  EXPECT_EQ(w.active_scene_name(), "Menu") << "no advert ready: straight to the menu";
}

// Four areas along the path, z = 10, 20, 30, 40, each with a spot for the maniac.
class Areas : public Walking {
 protected:
  nw::GameObject& mom = make("Mom");
  doubles::AIfollow& follow = mom.add_component<doubles::AIfollow>();
  nw::GameObject* area[4] = {};
  nw::GameObject* spot[4] = {};

  Areas() {
    // He starts at x = -10 and every spot is at x = 15, so his x alone shows whether he has been
    // moved at all.
    mom.transform().set_position({-10, 0, 0});
    for (int i = 0; i < 4; ++i) {
      // The boxes are 2 deep and 10 apart, so area 1 spans z from 9 to 11 and area 2 from 19 to
      // 21. The player has to leave one before he can enter the next.
      area[i] = &box("Area" + std::to_string(i + 1), {0, 1, 10.0f * (i + 1)}, {6, 2, 2}, true);
      spot[i] = &make("MomPos" + std::to_string(i + 1));
      spot[i]->transform().set_position({15, 0, 10.0f * (i + 1)});
    }
    // Each area gets itself, its own spot and the other three areas. The four classes are separate
    // types whose field names differ, even in case (Mom and mom), so this cannot be a loop.
    auto& a1 = area[0]->add_component<TriggerArea1>();
    a1.thisParent = *area[0], a1.Mom = mom, a1.momPos1 = spot[0]->transform();
    a1.trigger2 = *area[1], a1.trigger3 = *area[2], a1.trigger4 = *area[3];
    auto& a2 = area[1]->add_component<TriggerArea2>();
    a2.thisParent = *area[1], a2.mom = mom, a2.momPos2 = spot[1]->transform();
    a2.trigger1 = *area[0], a2.trigger3 = *area[2], a2.trigger4 = *area[3];
    auto& a3 = area[2]->add_component<TriggerArea3>();
    a3.thisParent = *area[2], a3.mom = mom, a3.momPos3 = spot[2]->transform();
    a3.trigger2 = *area[1], a3.trigger1 = *area[0], a3.trigger4 = *area[3];
    auto& a4 = area[3]->add_component<TriggerArea4>();
    a4.thisParent = *area[3], a4.Mom = mom, a4.momPos4 = spot[3]->transform();
    a4.trigger2 = *area[1], a4.trigger3 = *area[2], a4.trigger1 = *area[0];
  }
  // An area is disarmed by deactivating its object, so active means ready to fire.
  std::vector<bool> armed() const {
    std::vector<bool> out;
    for (auto* a : area) out.push_back(a->active_self());
    return out;
  }
  float mom_z() const { return mom.transform().position().z; }
};

TEST_F(Areas, EachAreaMovesTheManiacToItsSpotAndRearmsTheOthers) {
  // Row i has its single false at position i: the area just entered is off and the one before it
  // is on again.
  const std::vector<bool> only_disarmed[] = {
      {false, true, true, true}, {true, false, true, true}, {true, true, false, true}, {true, true, true, false}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    walk_to(10.0f * (i + 1));
    EXPECT_EQ(armed(), only_disarmed[i]);
    EXPECT_NEAR(mom.transform().position().x, 15, 1e-4);
    // From the second pass on x is already 15, so z is what proves the new move.
    EXPECT_NEAR(mom_z(), 10.0f * (i + 1), 1e-4);
    EXPECT_TRUE(mom.active_self());
  }
}

TEST_F(Areas, TheManiacWhoSeesThePlayerStaysWhereHeIs) {
  // The areas still switch each other off and on; only the move is skipped. Area 1 being armed
  // again below shows that area 2 did fire.
  follow.seePlayer = true;
  walk_to(20);  // through area 1 into area 2
  EXPECT_EQ(armed(), (std::vector<bool>{true, false, true, true}));
  EXPECT_EQ(mom.transform().position(), (nw::Vec3{-10, 0, 0}));
  EXPECT_TRUE(mom.active_self());
}

TEST_F(Areas, AnAreaFiresOnceUntilAnotherAreaHasFired) {
  walk_to(10);
  // Put back by hand, so that a second move by the same area would show.
  mom.transform().set_position({-10, 0, 0});
  // Leaves the box, which begins at z = 9, so that the next walk enters it again.
  walk_to(5);
  walk_to(10);  // back into the same area: it is disarmed
  EXPECT_EQ(mom.transform().position(), (nw::Vec3{-10, 0, 0}));
  walk_to(20);
  walk_to(10);  // re-armed by area 2
  EXPECT_NEAR(mom_z(), 10, 1e-4);
  EXPECT_EQ(armed(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(Areas, ADeadPlayerFiresNothing) {
  player.set_tag("Untagged");
  // Crosses all four areas, and none of them is disarmed.
  walk_to(40);
  EXPECT_EQ(armed(), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(mom.transform().position(), (nw::Vec3{-10, 0, 0}));
}

}  // namespace
}  // namespace menus_test
