/*
 * Draws a number counted from 1 and activates the candidate at that position.
 */
#include "interaction/random_placement.h"

namespace interaction {

// The range leaves out its upper end, so a count of 4 draws from 1 to 4.
int draw_place(nw::Behaviour& owner, int count) { return owner.random().range(1, count + 1); }

void show_candidate(std::initializer_list<nw::Ref<nw::GameObject>*> candidates, int number) {
  // Zero or a number past the list shows nothing.
  if (number < 1 || number > static_cast<int>(candidates.size())) return;
  (*candidates.begin()[number - 1])->set_active(true);
}

}  // namespace interaction
