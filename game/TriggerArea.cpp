/*
 * Four scripts share one routine, enter_area, and each passes it its own references when something
 * enters its trigger. The areas hand over to each other: after the player enters area 2, areas 1,
 * 3 and 4 are active and 2 is hidden, until entering one of those brings 2 back. The state lives
 * in which objects are active, not in a variable.
 */
#include "game/TriggerArea.h"

#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(TriggerArea1)
NW_REGISTER_SCRIPT(TriggerArea2)
NW_REGISTER_SCRIPT(TriggerArea3)
NW_REGISTER_SCRIPT(TriggerArea4)

namespace {

// What every area does; the four differ only in their field names and in the
// order they list the other areas, which is the order they are shown in.
void enter_area(nw::Collider& other, nw::Ref<nw::GameObject>& thisParent, nw::Ref<nw::GameObject>& mom,
                nw::Ref<nw::Transform>& spot, nw::Ref<nw::GameObject>& first, nw::Ref<nw::GameObject>& second,
                nw::Ref<nw::GameObject>& third) {
  // Other colliders, the maniac's own included unless it is tagged "Player", must not move him or
  // change which areas are armed.
  if (!other.game_object().compare_tag("Player")) return;
  // A maniac who is watching the player would be seen to vanish.
  if (!menus::read_bool(menus::script_on(*mom, "AIfollow"), "seePlayer")) {
    // He is hidden before the move and shown again only after the other areas are active, so he is
    // never active while his position changes.
    mom->set_active(false);
    mom->transform().set_position(spot->position());
  }
  first->set_active(true);
  second->set_active(true);
  third->set_active(true);
  // Runs in both cases, so a maniac who was inactive on entry always ends up active.
  mom->set_active(true);
  // Disarms the entered area last, once the other three are armed.
  thisParent->set_active(false);
}

}  // namespace

void TriggerArea1::describe(nw::Describe& d) {
  d.field("thisParent", thisParent).field("Mom", Mom).field("momPos1", momPos1);
  d.field("trigger2", trigger2).field("trigger3", trigger3).field("trigger4", trigger4);
}
void TriggerArea1::on_trigger_enter(nw::Collider& other) {
  enter_area(other, thisParent, Mom, momPos1, trigger2, trigger3, trigger4);
}

void TriggerArea2::describe(nw::Describe& d) {
  d.field("thisParent", thisParent).field("mom", mom).field("momPos2", momPos2);
  d.field("trigger1", trigger1).field("trigger3", trigger3).field("trigger4", trigger4);
}
void TriggerArea2::on_trigger_enter(nw::Collider& other) {
  enter_area(other, thisParent, mom, momPos2, trigger1, trigger3, trigger4);
}

// Lists trigger2 before trigger1, and on_trigger_enter passes them in that same order.
void TriggerArea3::describe(nw::Describe& d) {
  d.field("thisParent", thisParent).field("mom", mom).field("momPos3", momPos3);
  d.field("trigger2", trigger2).field("trigger1", trigger1).field("trigger4", trigger4);
}
void TriggerArea3::on_trigger_enter(nw::Collider& other) {
  enter_area(other, thisParent, mom, momPos3, trigger2, trigger1, trigger4);
}

void TriggerArea4::describe(nw::Describe& d) {
  d.field("thisParent", thisParent).field("Mom", Mom).field("momPos4", momPos4);
  d.field("trigger2", trigger2).field("trigger3", trigger3).field("trigger1", trigger1);
}
// Here trigger1 comes last, so area 1 is the last of the three to be shown.
void TriggerArea4::on_trigger_enter(nw::Collider& other) {
  enter_area(other, thisParent, Mom, momPos4, trigger2, trigger3, trigger1);
}
