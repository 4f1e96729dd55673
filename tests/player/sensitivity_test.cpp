// The sensitivity's way from the options slider into the holder, from the
// holder into the store on the way back to the menu, and from the store into
// the next level, in the level fixture, so that the slider's binding and the
// level start run as they do in the game.
#include <gtest/gtest.h>

#include "game/BetweenScenesValues.h"
#include "player/SensitivityHolder.h"
#include "player/SensitivitySlider.h"
#include "tests/player/scene_kit.h"

namespace {

struct Sensitivity : ::testing::Test {
  nw::World w;
  void SetUp() override {
    kit::prepare(w);
    kit::clear_difficulty();
  }
  void load_level() {
    ASSERT_TRUE(kit::load_level(w));
    w.frame(0.02f);
  }
  saveSensitivityData& holder() { return *w.find("SensHolder")->get_component<saveSensitivityData>(); }
  nw::Slider& slider() { return *w.find_any("Canvas/Options/Slider")->get_component<nw::Slider>(); }
  void open_options() {
    w.find_any("Canvas/Options")->set_active(true);
    w.frame(0.02f);
  }
  int stored() { return w.prefs().get_int(prefkeys::kSensitivity); }
};

TEST_F(Sensitivity, FirstRunUses150AndTheOptionsWrite150WhenFirstShown) {
  load_level();
  EXPECT_EQ(holder().sliderValue, 150.0f);
  EXPECT_EQ(w.log().count("Get save"), 0);
  EXPECT_FALSE(w.prefs().has_key(prefkeys::kSensitivity));  // the level start never writes it
  open_options();
  EXPECT_EQ(stored(), 150);
  EXPECT_EQ(slider().value(), 150.0f);
  EXPECT_EQ(w.find_any("Canvas/Options")->get_component<SensitivitySlider>()->hSliderValue, 150.0f);
}

TEST_F(Sensitivity, SliderDragReachesTheHolderAndOnlySaveDataReachesTheStore) {
  w.prefs().set_int(prefkeys::kSensitivity, 120);
  load_level();
  open_options();
  EXPECT_EQ(slider().value(), 120.0f);
  slider().set_value(200);
  EXPECT_EQ(holder().sliderValue, 200.0f);
  EXPECT_EQ(stored(), 120);
  ASSERT_TRUE(w.call_operation(holder(), "SaveData"));
  EXPECT_EQ(stored(), 200);
}

struct Stored {
  float slider;
  int stored;
  float next_level;
  int get_save_lines;
};
void PrintTo(const Stored& s, std::ostream* os) { *os << "slider " << s.slider; }

class SaveAndRestore : public Sensitivity, public ::testing::WithParamInterface<Stored> {};

TEST_P(SaveAndRestore, TruncatedValueComesBackAtTheNextLevelStart) {
  const Stored& s = GetParam();
  load_level();
  holder().sliderValue = s.slider;
  holder().SaveData();
  EXPECT_EQ(stored(), s.stored);
  w.log().clear();
  load_level();  // the next level
  EXPECT_EQ(holder().sliderValue, s.next_level);
  EXPECT_EQ(w.log().count("Get save"), s.get_save_lines);
}

INSTANTIATE_TEST_SUITE_P(Values, SaveAndRestore,
                         ::testing::Values(Stored{200, 200, 200, 1}, Stored{37.8f, 37, 37, 1},
                                           Stored{0.6f, 0, 150, 0}, Stored{0, 0, 150, 0}));

}  // namespace
