// Frame pacing wishes and the scene's fog switch.
#include <gtest/gtest.h>

#include "platform/app/app_services.h"
#include "platform/core/settings.h"
#include "platform/core/world.h"
#include "tests/support/world_helpers.h"

namespace nw {
namespace {

TEST(FramePacing, TargetSyncAndRefreshCombine) {
  struct Case {
    int refresh, vsync, target;
    int want_vsync, want_target, want_paced;
  };
  const Case cases[] = {
      {60, 1, -1, 1, -1, 60},    // defaults: wait for every blank
      {120, 2, -1, 2, -1, 60},   // every second blank
      {90, 0, 90, 0, 90, 90},    // the frame-rate set-up: display rate, no sync
      {60, 0, -1, 0, -1, 0},     // no wish at all: unpaced
      {60, 0, 0, 0, -1, 0},      // 0 means "platform default", as -1
      {60, 9, 30, 4, 30, 15},    // sync count capped at 4
      {60, -3, 45, 0, 45, 45},   // negative sync count is off
      {0, 1, -1, 1, -1, 60},     // unknown refresh rate reads as 60
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "refresh " << c.refresh << " vsync " << c.vsync << " target " << c.target);
    World w;
    AppServices& a = app(w);
    a.set_refresh_rate(c.refresh);
    a.set_vsync_count(c.vsync);
    a.set_target_frame_rate(c.target);
    EXPECT_EQ(a.vsync_count(), c.want_vsync);
    EXPECT_EQ(a.target_frame_rate(), c.want_target);
    EXPECT_EQ(a.paced_frame_rate(), c.want_paced);
  }
}

TEST(FramePacing, HeadlessRefreshIs60AndVsyncFollowsTheSettings) {
  World w;
  AppServices& a = app(w);
  EXPECT_EQ(a.refresh_rate(), 60);
  Settings s;
  ASSERT_TRUE(s.set("graphics.vsync", false));
  a.configure(s);
  EXPECT_EQ(a.vsync_count(), 0);
  ASSERT_TRUE(s.set("graphics.vsync", true));
  a.configure(s);
  EXPECT_EQ(a.vsync_count(), 1);
}

std::string scene(const std::string& name, int index, const std::string& settings) {
  return R"({ "scene": ")" + name + R"(", "build_index": )" + std::to_string(index) + R"(, "settings": )" + settings +
         R"(, "objects": [ { "name": "Ground" } ] })";
}

TEST(Fog, EachSceneStartsWithItsOwnSetting) {
  World w;
  AppServices& a = app(w);  // before the first load, so it hears the settings

  ASSERT_TRUE(test::load_scene_text(w, scene("Scene1", 1, R"({ "fog": true })")));
  EXPECT_TRUE(a.fog());
  ASSERT_TRUE(test::load_scene_text(w, scene("Menu", 0, "{}")));
  EXPECT_FALSE(a.fog());  // no setting: no fog, whatever the level had

  ASSERT_TRUE(test::load_scene_text(w, scene("Scene1", 1, R"({ "fog": true })")));
  a.set_fog(false);  // the map switches it off while open
  w.frame(0.02f);
  EXPECT_FALSE(a.fog());
  ASSERT_TRUE(test::load_scene_text(w, scene("Scene1", 1, R"({ "fog": true })")));
  EXPECT_TRUE(a.fog());  // a new level has fog again, whatever the last one left
}

TEST(Fog, AWrongValueIsReportedWithTheSceneAndLeavesFogOff) {
  World w;
  AppServices& a = app(w);
  ASSERT_TRUE(test::load_scene_text(w, scene("Scene1", 1, R"({ "fog": "yes" })")));
  EXPECT_FALSE(a.fog());
  EXPECT_TRUE(w.log().contains("scene \"Scene1\": setting \"fog\" must be true or false, got \"yes\""));
}

}  // namespace
}  // namespace nw
