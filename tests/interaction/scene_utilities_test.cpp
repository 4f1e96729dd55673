// The small scene utilities: the slide-down notice, frame pacing, slow motion,
// the object that leaves the first scene, and the menu's touch-anywhere way to
// the difficulty panel.
#include "audio/soundEffectsMenu.h"
#include "game/DestroyInMainScene.h"
#include "game/SetTargetFramerate.h"
#include "game/SlowMotion.h"
#include "game/TextInactivate.h"
#include "game/fadeText.h"
#include "platform/app/app_services.h"
#include "tests/interaction/stage.h"

using namespace itest;

namespace {

// A bare world with one notice under a canvas. No frame has run when the constructor ends and the
// notice is hidden, so each test begins by showing it.
struct NoticeStage {
  nw::World w;
  nw::GameObject* notice = nullptr;
  TextInactivate* text = nullptr;
  NoticeStage() {
    // The notice is made before its parent: a world torn down with a parent
    // listed before its children frees the children twice.
    notice = &w.create("Notice");
    notice->set_active(false);
    text = &notice->add_component<TextInactivate>();
    nw::GameObject& canvas = w.create("Canvas");
    // Away from the origin on purpose: the slide is checked in local coordinates, where the start
    // is y 120, and a script that moved the notice in world coordinates would miss that.
    canvas.transform().set_position({400, 300, 0});
    notice->transform().set_parent(&canvas.transform(), false);
  }
  float y() const { return notice->transform().local_position().y; }
  void run(double s) { nw::test::step(w, s, kDt); }
};

TEST(SceneUtilities, ANoticeSlides135UnitsInThreeSecondsThenHidesAndResets) {
  NoticeStage s;
  TextInactivate::show(*s.notice);
  EXPECT_EQ(s.notice->transform().local_position(), (nw::Vec3{0, 120, 0}));
  EXPECT_TRUE(s.text->travelDown);
  s.run(1);
  // 135 units in three seconds is 45 a second, so one second leads from 120 to 75.
  EXPECT_NEAR(s.y(), 120 - 45, 0.5f);
  EXPECT_EQ(s.notice->transform().local_position().x, 0);
  // 1 + 1.96 = 2.96 seconds, just before the end: the notice is near 120 - 133 = -13, within the
  // tolerance around -15. The next 0.1 passes three seconds, and the notice hides and goes back to
  // 120.
  s.run(1.96);
  EXPECT_TRUE(s.notice->active_self());
  EXPECT_NEAR(s.y(), 120 - 135, 2.0f);
  s.run(0.1);
  EXPECT_FALSE(s.notice->active_self());
  EXPECT_EQ(s.notice->transform().local_position(), (nw::Vec3{0, 120, 0}));
  EXPECT_FLOAT_EQ(s.text->timer, 3.0f);
  EXPECT_FALSE(s.text->travelDown);
}

TEST(SceneUtilities, ShowingANoticeAgainWhileItSlidesDoesNotRestartIt) {
  NoticeStage s;
  TextInactivate::show(*s.notice);
  s.run(1.5);
  TextInactivate::show(*s.notice);
  // 1.5 + 1.4 = 2.9 seconds after the first show it is still visible, and at 3.1 it is gone. A
  // restart by the second show would have kept it until 4.5.
  s.run(1.4);
  EXPECT_TRUE(s.notice->active_self());
  s.run(0.2);
  EXPECT_FALSE(s.notice->active_self());
}

TEST(SceneUtilities, ANoticeStandsStillWhileTheGameIsPaused) {
  NoticeStage s;
  TextInactivate::show(*s.notice);
  s.w.time().set_scale(0);
  // Five seconds would be more than enough to finish the slide if it did not follow the scaled
  // time.
  s.run(5);
  EXPECT_TRUE(s.notice->active_self());
  EXPECT_FLOAT_EQ(s.y(), 120);
}

TEST(SceneUtilities, FramePacingFollowsTheDisplayWithoutVerticalSync) {
  nw::World w;
  nw::AppServices& app = nw::app(w);
  // Both values are set away from the expected result first: the 90 must be read from the display
  // and the vertical sync count must drop from 1 to 0.
  app.set_refresh_rate(90);
  app.set_vsync_count(1);
  w.create("Pacer").add_component<SetTargetFramerate>();
  w.frame(kDt);
  EXPECT_EQ(app.target_frame_rate(), 90);
  EXPECT_EQ(app.vsync_count(), 0);
}

TEST(SceneUtilities, SlowMotionSetsPointFourAndLeavesItThere) {
  nw::World w;
  w.create("Slow").add_component<SlowMotion>();
  w.frame(kDt);
  EXPECT_FLOAT_EQ(w.time().scale(), 0.4f);
  // A further second checks that the script neither restores the speed nor lowers it again.
  nw::test::step(w, 1);
  EXPECT_FLOAT_EQ(w.time().scale(), 0.4f);
}

TEST(SceneUtilities, AnObjectMarkedForTheMainSceneLeavesOnlyTheFirstSceneOfTheBuild) {
  for (int index : {0, 1}) {
    SCOPED_TRACE(index);
    nw::World w;
    // The scene text names the component by its type, so the scripts have to be registered before
    // the scene is loaded.
    nw::register_scripts(w.types());
    std::string scene = R"({"scene": "S)" + std::to_string(index) + R"(", "build_index": )" + std::to_string(index) +
                        R"(, "objects": [{"name": "Keeper", "components": [{"type": "DestroyInMainScene"}]}]})";
    ASSERT_TRUE(nw::test::load_scene_text(w, scene));
    // The object survives loading in both scenes. It takes the frame below for the script to
    // remove it, and then only at build index 0.
    ASSERT_TRUE(w.find("Keeper"));
    w.frame(kDt);
    EXPECT_EQ(static_cast<bool>(w.find("Keeper")), index != 0);
  }
}

TEST(SceneUtilities, EveryTouchOnTheMenuClicksAndOpensTheDifficultyPanel) {
  nw::World w;
  nw::input(w).set_screen_size({800, 600});
  nw::GameObject& holder = w.create("SoundHolder");
  auto& source = holder.add_component<nw::AudioSource>();
  // The source makes no sound of its own, so the one-shots counted on its voice are the menu's
  // clicks.
  source.play_on_awake = false;
  holder.add_component<soundEffectsMenu>().knappLjud = silent_clip("click");
  nw::GameObject& difficulty = w.create("DifficultyMenu");
  difficulty.set_active(false);
  nw::GameObject& buttons = w.create("MenuButtons");
  auto& menu = w.create("Touch").add_component<fadeText>();
  menu.ljudHolder = holder;
  menu.difficultyMenu = difficulty;
  menu.MenuButtons = buttons;
  auto clicks = [&] { return nw::sound::device(w).one_shots_playing(source.voice); };
  // Some frames without a touch first, to show that the panel does not open by itself.
  nw::test::step(w, 0.1);
  EXPECT_EQ(clicks(), 0u);
  EXPECT_FALSE(difficulty.active_self());
  // A point in the corner, away from any control, is enough, since the script asks whether there
  // is a touch and not where it is.
  nw::input(w).finger_down(0, {10, 10});
  for (int i = 0; i < 5; ++i) w.frame(kDt);
  // A finger held down repeats it, the click too, every frame.
  EXPECT_EQ(clicks(), 5u);
  EXPECT_TRUE(difficulty.active_self());
  EXPECT_FALSE(buttons.active_self());
}

}  // namespace
