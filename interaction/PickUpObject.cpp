/*
 * Turns each new touch into a camera ray and acts on the tag of what it hits. Taken items are
 * destroyed, and what the player now carries is kept as flags, the crowbar's here and the fuel
 * can's on OpenDoor, where the standing-at-it scripts read them. Keys are tallied by CountKeys
 * instead.
 */
#include "interaction/PickUpObject.h"

#include "interaction/CountKeys.h"
#include "interaction/OpenDoor.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"
#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(PickUpObject)

void PickUpObject::describe(nw::Describe& d) {
  d.field("Cam", Cam)
      .field("pickUpCrowbar", pickUpCrowbar)
      .field("pickUpKey", pickUpKey)
      .field("pickUpDunk", pickUpDunk)
      .field("openMetalBox", openMetalBox)
      .field("MetalBoxLocked", MetalBoxLocked)
      .field("keyCountHolder", keyCountHolder)
      .field("keyCountHolderParent", keyCountHolderParent)
      .field("playerHaveCrowbar", playerHaveCrowbar)
      .field("crowBarPicture", crowBarPicture)
      .field("bensinDunkPicture", bensinDunkPicture)
      .field("bensindunkHolder", bensindunkHolder)
      .field("itsLockedText", itsLockedText);
}

void PickUpObject::update() {
  const nw::Input& in = nw::input(world());
  for (int i = 0; i < in.touch_count(); ++i) {
    const nw::Touch& touch = in.touch(i);
    // Only the frame a finger lands counts, so holding or dragging it picks up nothing more.
    if (touch.phase != nw::TouchPhase::Began) continue;
    nw::Ray ray = Cam->screen_point_to_ray(touch.position);
    std::optional<nw::RaycastHit> hit = nw::physics::raycast(world(), ray, kReach);
    if (!hit) continue;
    dispatch(*hit->game_object);
  }
}

void PickUpObject::soundAtPlayer(const nw::Asset<nw::AudioClip>& clip) {
  nw::sound::play_clip_at_point(world(), clip, transform().position(), 1.0f);
}

void PickUpObject::dispatch(nw::GameObject& hit) {
  const std::string& tag = hit.tag();
  if (tag == "crowbar") {
    soundAtPlayer(pickUpCrowbar);
    // Read by the lock branch below and by OpenMetalBox; nothing here clears it, so the crowbar is
    // not used up.
    playerHaveCrowbar = true;
    crowBarPicture->set_active(true);
    world().destroy(hit);
  } else if (tag == "kistKey") {
    // The counter comes up at every key, the first included.
    keyCountHolderParent->set_active(true);
    keyCountHolder->get_component<CountKeys>()->countUpkeys();
    soundAtPlayer(pickUpKey);
    world().destroy(hit);
  } else if (tag == "bensindunk") {
    // The can's flag lives on OpenDoor because StartaGeneratorn checks it there and clears it once
    // the generator starts.
    bensindunkHolder->get_component<OpenDoor>()->HaveFuelTank = true;
    bensinDunkPicture->set_active(true);
    soundAtPlayer(pickUpDunk);
    world().destroy(hit);
  } else if (tag == "MetalLock") {
    if (playerHaveCrowbar) {
      hit.get_component<nw::Animation>()->play("MetalBox");
      soundAtPlayer(openMetalBox);
      // No branch here matches the new tag, so a further tap does not replay the opening.
      hit.set_tag("MetalBoxOpen");
    } else {
      // Refused: the tag stays, so the box opens later with the crowbar.
      soundAtPlayer(MetalBoxLocked);
      itsLockedText->set_active(true);
    }
  }
}
