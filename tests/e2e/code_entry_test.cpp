// Hearing the lock box's code in the record's caption and choosing presses on
// the code panel.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "tools/bot/code_entry.h"

namespace {

TEST(CodeEntry, TheCodeIsTheFirstFourDigitsTheCaptionSays) {
  struct Case {
    const char* caption;
    std::optional<std::array<int, 4>> code;
  };
  const Case cases[] = {
      {"The code... is... three... seven... one... nine...", std::array<int, 4>{3, 7, 1, 9}},
      {"THE CODE IS FIVE, ZERO, FOUR, TWO.", std::array<int, 4>{5, 0, 4, 2}},
      {"code 8 2 six 5", std::array<int, 4>{8, 2, 6, 5}},
      // Words that only contain a digit's name are not digits.
      {"someone, anyone: one... six... eight... three...", std::array<int, 4>{1, 6, 8, 3}},
      {"The code... is... three... seven...", std::nullopt},  // still speaking
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(nwbot::code_in_caption(c.caption), c.code);
  }
}

TEST(CodeEntry, EveryShippedRecordingTellsItsCode) {
  // The captions are the recordings' own words: what the bot hears is what the panel wants.
  std::ifstream in("assets/sounds/recordings.json");
  ASSERT_TRUE(in) << "run from the source folder";
  nlohmann::json list = nlohmann::json::parse(in);
  ASSERT_EQ(list["recordings"].size(), 4u);
  for (const auto& r : list["recordings"]) {
    SCOPED_TRACE(r["text"].get<std::string>());
    auto code = nwbot::code_in_caption(r["text"].get<std::string>());
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(nlohmann::json(*code), r["code"]);
  }
}

TEST(CodeEntry, PressesGoTheShorterWayRoundTheDial) {
  struct Case {
    int shown, wanted;
    bool plus;
    int count;
  };
  const Case cases[] = {{0, 0, true, 0}, {0, 3, true, 3}, {0, 7, false, 3}, {9, 0, true, 1},
                        {0, 9, false, 1}, {2, 8, false, 4}, {8, 2, true, 4}, {0, 5, true, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shown) + " to " + std::to_string(c.wanted));
    nwbot::Press p = nwbot::next_press(c.shown, c.wanted);
    EXPECT_EQ(p.count, c.count);
    if (c.count) {
      EXPECT_EQ(p.plus, c.plus);
    }
  }
  EXPECT_EQ(nwbot::digit_button_op(1, true), "nr1Pluss");
  EXPECT_EQ(nwbot::digit_button_op(4, false), "nr4Minus");
}

}  // namespace
