// The second tap dispatcher on the player: it casts its own ray on the same
// new touches and takes the items (keys, crowbar, fuel can), and forces the
// metal box once the crowbar is carried.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/scene/scene_components.h"

class PickUpObject : public nw::Behaviour {
  NW_TYPE(PickUpObject, nw::Behaviour)

  nw::Ref<nw::Camera> Cam;
  nw::Asset<nw::AudioClip> pickUpCrowbar;
  nw::Asset<nw::AudioClip> pickUpKey;
  nw::Asset<nw::AudioClip> pickUpDunk;
  nw::Asset<nw::AudioClip> openMetalBox;
  nw::Asset<nw::AudioClip> MetalBoxLocked;
  nw::Ref<nw::GameObject> keyCountHolder;        // carries CountKeys
  nw::Ref<nw::GameObject> keyCountHolderParent;  // the on-screen key counter
  bool playerHaveCrowbar = false;
  nw::Ref<nw::GameObject> crowBarPicture;
  nw::Ref<nw::GameObject> bensinDunkPicture;
  nw::Ref<nw::GameObject> bensindunkHolder;      // carries OpenDoor
  nw::Ref<nw::GameObject> itsLockedText;

  static constexpr float kReach = 4.0f;

  void describe(nw::Describe& d) override;
  void update() override;

 private:
  void dispatch(nw::GameObject& hit);
  void soundAtPlayer(const nw::Asset<nw::AudioClip>& clip);
};
