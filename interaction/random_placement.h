// What the three item placement scripts share: the scene keeps every candidate
// place hidden, and at the start one of them, drawn with equal chances, is shown.
#pragma once

#include <initializer_list>

#include "platform/core/core.h"

namespace interaction {

// A whole number from 1 to `count`, both included, each equally likely.
int draw_place(nw::Behaviour& owner, int count);
// Shows the candidate numbered `number` (from 1); the others are left alone.
void show_candidate(std::initializer_list<nw::Ref<nw::GameObject>*> candidates, int number);

}  // namespace interaction
