/*
 * Prepares a level as it starts. It clears the end and damage overlays, copies the difficulty
 * chosen in the menu into the player's health and the two antagonists, and hands the stored
 * sensitivity to its holder. A routine then fades out the black screen and turns the controls on.
 */
#include "game/WhenScenStarts.h"

#include "antagonists/AIfollow.h"
#include "antagonists/NPCMovement.h"
#include "game/BetweenScenesValues.h"
#include "player/PlayerHealth.h"
#include "player/SensitivityHolder.h"

NW_REGISTER_SCRIPT(WhenScenStarts)

namespace {

// One difficulty's tuning. momDamage goes to PlayerHealth, followSpeed to AIfollow on mom, and the
// other three to NPCMovement on vethra. The rows below are filled by position, so reordering these
// fields means reordering every row.
struct DifficultyRow {
  float momDamage;
  float killTimeShortDist;
  float killTimeLongDist;
  float teleportRepeating;
  float followSpeed;
};

// The long-range drain is always half the short-range one.
constexpr DifficultyRow kEasy{10, 30, 15, 30, 2.5f};
constexpr DifficultyRow kMedium{25, 60, 30, 25, 3.2f};
// From Easy to Hard every value rises except teleportRepeating, which falls from 30 through 25 to
// 10.
constexpr DifficultyRow kHard{45, 100, 50, 10, 3.8f};

}  // namespace

void WhenScenStarts::describe(nw::Describe& d) {
  d.field("difficultyHolder", difficultyHolder).field("savedValue", savedValue).field("vethra", vethra);
  d.field("mom", mom).field("fadeBlack", fadeBlack).field("bloodScreenVethra", bloodScreenVethra);
  d.field("fadeRivenScreen", fadeRivenScreen).field("theEndText", theEndText).field("blackScreenEnd", blackScreenEnd);
  d.field("playerHealth", playerHealth).field("joystick", joystick).field("swipe", swipe);
  d.field("optionButton", optionButton).field("mapButton", mapButton);
  d.op("fadeAndStart", &WhenScenStarts::fadeAndStart);
}

void WhenScenStarts::start() {
  theEndText->cross_fade_alpha(0, 1, false);
  blackScreenEnd->cross_fade_alpha(0, 1, false);
  // These two are set to transparent at once, while the end text and end screen above go through a
  // cross fade.
  bloodScreenVethra->color.a = 0;
  fadeRivenScreen->color.a = 0;

  // Easy wins over Medium and Medium over Hard, should the menu ever leave two set.
  const DifficultyRow* row = BetweenScenesValues::difficultyEasy     ? &kEasy
                             : BetweenScenesValues::difficultyMedium ? &kMedium
                             : BetweenScenesValues::difficultyHard   ? &kHard
                                                                     : nullptr;
  // A level started without the menu keeps the scene's own tuning.
  if (row) {
    // Overwrites the values the scene gave these components. On Medium, for example, Mom_Damage
    // becomes 25 and followSpeed 3.2.
    playerHealth->get_component<PlayerHealth>()->Mom_Damage = row->momDamage;
    NPCMovement& ghost = vethra->get_component<NPCMovement>().checked();
    ghost.killTimeShortDist = row->killTimeShortDist;
    ghost.killTimeLongDist = row->killTimeLongDist;
    ghost.teleportRepeating = row->teleportRepeating;
    mom->get_component<AIfollow>()->followSpeed = row->followSpeed;
  }

  // 0 means never stored; the store itself is only written on the way back to the menu.
  const int stored = world().prefs().get_int(prefkeys::kSensitivity);
  // A stored 80 gives a slider value of 80; a stored 0 cannot be told from a missing one and gives
  // 150.
  if (stored != 0) {
    debug_log("Get save");
    savedValue->get_component<saveSensitivityData>()->sliderValue = static_cast<float>(stored);
  } else {
    savedValue->get_component<saveSensitivityData>()->sliderValue = 150;
  }

  start_routine(fadeAndStart(), "fadeAndStart");
}

// The black screen holds for 4 seconds and fades over the next 4, so the controls appear about 8
// seconds after the start. The second wait matches the fade length; change both together, or the
// controls come up too early or too late.
nw::Routine WhenScenStarts::fadeAndStart() {
  co_await nw::wait_seconds(4);
  fadeBlack->cross_fade_alpha(0, 4, false);
  co_await nw::wait_seconds(4);
  joystick->set_active(true);
  swipe->set_active(true);
  optionButton->set_active(true);
  mapButton->set_active(true);
}
