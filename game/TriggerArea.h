// Four area triggers of one shape. Entering an area moves the maniac to that
// area's spot (unless he is watching the player, then he stays where he is),
// re-arms the other three areas and disarms this one, so at any time the area
// the player entered last is the only one that cannot fire.
#pragma once

#include "platform/core/core.h"
#include "platform/physics/components.h"

class TriggerArea1 : public nw::Behaviour {
  NW_TYPE(TriggerArea1, nw::Behaviour)

  nw::Ref<nw::GameObject> thisParent;  // holds this area's volume; hiding it disarms the area
  nw::Ref<nw::GameObject> Mom;         // the maniac, with AIfollow
  nw::Ref<nw::Transform> momPos1;
  nw::Ref<nw::GameObject> trigger2;
  nw::Ref<nw::GameObject> trigger3;
  nw::Ref<nw::GameObject> trigger4;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};

class TriggerArea2 : public nw::Behaviour {
  NW_TYPE(TriggerArea2, nw::Behaviour)

  nw::Ref<nw::GameObject> thisParent;
  nw::Ref<nw::GameObject> mom;
  nw::Ref<nw::Transform> momPos2;
  nw::Ref<nw::GameObject> trigger1;
  nw::Ref<nw::GameObject> trigger3;
  nw::Ref<nw::GameObject> trigger4;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};

class TriggerArea3 : public nw::Behaviour {
  NW_TYPE(TriggerArea3, nw::Behaviour)

  nw::Ref<nw::GameObject> thisParent;
  nw::Ref<nw::GameObject> mom;
  nw::Ref<nw::Transform> momPos3;
  nw::Ref<nw::GameObject> trigger2;
  nw::Ref<nw::GameObject> trigger1;
  nw::Ref<nw::GameObject> trigger4;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};

class TriggerArea4 : public nw::Behaviour {
  NW_TYPE(TriggerArea4, nw::Behaviour)

  nw::Ref<nw::GameObject> thisParent;
  nw::Ref<nw::GameObject> Mom;
  nw::Ref<nw::Transform> momPos4;
  nw::Ref<nw::GameObject> trigger2;
  nw::Ref<nw::GameObject> trigger3;
  nw::Ref<nw::GameObject> trigger1;

  void describe(nw::Describe& d) override;
  void on_trigger_enter(nw::Collider& other) override;
};
