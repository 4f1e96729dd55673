// The holder of the difficulty chosen in the menu. The flags are class-wide,
// so they live for the whole run and outlast every scene load.
#pragma once

#include "platform/core/core.h"

class BetweenScenesValues : public nw::Behaviour {
  NW_TYPE(BetweenScenesValues, nw::Behaviour)

  static inline bool difficultyEasy = false;
  static inline bool difficultyMedium = false;
  static inline bool difficultyHard = false;

  void describe(nw::Describe& d) override;
  // The menu's holder must survive the load of the level. The flags are
  // class-wide, so a second holder from a later menu load adds nothing but an
  // object that would pile up: it removes itself.
  void awake() override {
    if (world().another_survivor_has<BetweenScenesValues>(*this)) {
      world().destroy(game_object());
      return;
    }
    world().keep_across_loads(game_object());
  }
};

// Preference keys, the complete list the game keeps.
namespace prefkeys {
inline constexpr const char* kSensitivity = "SensSlideData";
inline constexpr const char* kConsentAnswered = "GDPRoption";
inline constexpr const char* kConsentValue = "GDPRconsentValue";
}  // namespace prefkeys
