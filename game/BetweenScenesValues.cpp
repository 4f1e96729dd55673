#include "game/BetweenScenesValues.h"

NW_REGISTER_SCRIPT(BetweenScenesValues)

void BetweenScenesValues::describe(nw::Describe& d) {
  // The static flags read like fields, so probes and tests can see them.
  d.field("difficultyEasy", difficultyEasy).field("difficultyMedium", difficultyMedium).field("difficultyHard", difficultyHard);
}
