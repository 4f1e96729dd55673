#include "interaction/OpenDoor.h"

#include "audio/soundEffects.h"
#include "interaction/CountKeys.h"
#include "platform/anim/animation.h"
#include "platform/input/input.h"
#include "platform/physics/components.h"

NW_REGISTER_SCRIPT(OpenDoor)

namespace {
void play_clip(nw::GameObject& obj, const char* clip) { obj.get_component<nw::Animation>()->play(clip); }
}  // namespace

void OpenDoor::describe(nw::Describe& d) {
  d.field("Cam", Cam)
      .field("golvLucka", golvLucka)
      .field("cellarDoorClose", cellarDoorClose)
      .field("carDoorOpen", carDoorOpen)
      .field("doorOpen", doorOpen)
      .field("doorClose", doorClose)
      .field("kistaLocked", kistaLocked)
      .field("flyttaBox", flyttaBox)
      .field("generatorOn", generatorOn)
      .field("skivspelareOn", skivspelareOn)
      .field("skivanSpelas", skivanSpelas)
      .field("woodenBoxFlyttad", woodenBoxFlyttad)
      .field("skiva", skiva)
      .field("skivArm", skivArm)
      .field("skivaSound", skivaSound)
      .field("HaveFuelTank", HaveFuelTank)
      .field("standNos", standNos)
      .field("closeDoor", closeDoor)
      .field("kistaIsOpen", kistaIsOpen)
      .field("textKistLock", textKistLock)
      .field("BoxLockCode", BoxLockCode)
      .field("joystick", joystick)
      .field("mapButton", mapButton)
      .field("optionButton", optionButton)
      .field("skivespelarText", skivespelarText)
      .field("soundholder", soundholder)
      .field("generatorSound", generatorSound)
      .field("bensindunkPicture", bensindunkPicture)
      .field("generatorText", generatorText)
      .field("keyCountHolder", keyCountHolder)
      .field("keyPanel", keyPanel)
      .field("endTrigger", endTrigger)
      .field("need7KeaysText", need7KeaysText)
      .field("GolvLucka", GolvLucka);
  d.op("skivspelareTimer", &OpenDoor::skivspelareTimer)
      .op("NosGone", &OpenDoor::NosGone)
      .op("textKistlock", &OpenDoor::textKistlock);
}

void OpenDoor::update() {
  const nw::Input& in = nw::input(world());
  for (int i = 0; i < in.touch_count(); ++i) {
    const nw::Touch& touch = in.touch(i);
    // Only a finger that landed this frame acts; held fingers never do.
    if (touch.phase != nw::TouchPhase::Began) continue;
    nw::Ray ray = Cam->screen_point_to_ray(touch.position);
    // The default mask leaves out the "Ignore Raycast" layer, where the device
    // volumes sit so that they never stand between a finger and a door.
    std::optional<nw::RaycastHit> hit = nw::physics::raycast(world(), ray, kReach);
    if (!hit) continue;
    dispatch(*hit->game_object);
  }
  endOfFrameStep();
}

void OpenDoor::soundAtPlayer(const nw::Asset<nw::AudioClip>& clip) {
  nw::sound::play_clip_at_point(world(), clip, transform().position(), 1.0f);
}

void OpenDoor::dispatch(nw::GameObject& hit) {
  // Tags first: a door keeps its name whatever state it is in, its tag says
  // whether it may be used now. The door scripts re-arm the OH and ordinary
  // door tags themselves; the single-use things are untagged here.
  const std::string& tag = hit.tag();
  if (tag == "stalldoorClosed") {
    soundAtPlayer(doorOpen);
    play_clip(hit, "StallDoorOpenAnim");
    hit.set_tag("Untagged");
  } else if (tag == "OHdoorClosed") {
    soundAtPlayer(doorOpen);
    play_clip(hit, "OHdoorOpen");
  } else if (tag == "OHdoorOpen") {
    soundAtPlayer(cellarDoorClose);
    play_clip(hit, "OHdoorClose");
  } else if (tag == "doorClosed") {
    soundAtPlayer(doorOpen);
    play_clip(hit, "doorOpenR");
  } else if (tag == "doorOpen") {
    soundAtPlayer(doorClose);
    play_clip(hit, "doorCloseR");
  } else if (tag == "golvlucka") {
    soundAtPlayer(golvLucka);
    play_clip(hit, "Golvlucka");
    hit.set_tag("Untagged");
  } else if (tag == "Lcardoor") {
    soundAtPlayer(carDoorOpen);
    play_clip(hit, "CarDoorL");
    hit.set_tag("Untagged");
  } else if (tag == "Rcardoor") {
    soundAtPlayer(carDoorOpen);
    play_clip(hit, "CarDoorR");
    hit.set_tag("Untagged");
  } else if (hit.name() == "BoxLock") {
    // The code panel pauses the game; its close and its accepted code bring
    // the controls and the time back.
    BoxLockCode->set_active(true);
    joystick->set_active(false);
    mapButton->set_active(false);
    optionButton->set_active(false);
    time().set_scale(0);
  } else if (hit.name() == "WoodenBox") {
    // The name stays; the flag alone keeps the box from moving twice.
    if (!woodenBoxFlyttad) {
      woodenBoxFlyttad = true;
      play_clip(hit, "WoodenBox");
      hit.set_tag("Untagged");
      soundAtPlayer(flyttaBox);
      GolvLucka->set_tag("golvlucka");
    }
  } else if (hit.name() == "skivspelare") {
    if (generatorOn) {
      // Only a request: the end of the frame starts the play, unless one runs.
      skivspelareOn = true;
      soundholder->get_component<soundEffects>()->skivspelarknapp();
    } else {
      soundholder->get_component<soundEffects>()->skivspelarknapp();
      skivespelarText->set_active(true);
    }
  } else if (hit.name() == "Generator") {
    if (HaveFuelTank) {
      // The sound object starts its own running sound as it is shown.
      generatorSound->set_active(true);
      generatorOn = true;
      bensindunkPicture->set_active(false);
      HaveFuelTank = false;
      hit.set_name("GeneratorOn");
    } else {
      generatorText->set_active(true);
    }
  } else if (hit.name() == "KistLockParent") {
    if (keyCountHolder->get_component<CountKeys>()->keys == 7) {
      play_clip(hit, "KistLockOpenNy");
      soundholder->get_component<soundEffects>()->openKista();
      kistaIsOpen = true;
      keyPanel->set_active(false);
      endTrigger->set_active(true);
      hit.set_name("KistLockParentOpen");
    } else {
      need7KeaysText->set_active(true);
      soundAtPlayer(kistaLocked);
    }
  }
}

void OpenDoor::endOfFrameStep() {
  // A request made while the record plays is absorbed: the flag is already
  // set, and the end of the play clears it.
  if (skivspelareOn && !skivanSpelas) {
    skivanSpelas = true;
    play_clip(*skiva, "Skiva");
    play_clip(*skivArm, "skivarm");
    skivaSound->set_active(true);
    start_routine(skivspelareTimer(), "skivspelareTimer");
  }
  if (closeDoor) {
    closeDoor = false;
    start_routine(NosGone(), "NosGone");
  }
  if (kistaIsOpen) {
    kistaIsOpen = false;
    start_routine(textKistlock(), "textKistlock");
  }
}

nw::Routine OpenDoor::skivspelareTimer() {
  co_await nw::wait_seconds(8);
  skivspelareOn = false;
  skivanSpelas = false;
  skivaSound->set_active(false);
}

nw::Routine OpenDoor::NosGone() {
  co_await nw::wait_seconds(0.7);
  world().destroy(*standNos);
}

nw::Routine OpenDoor::textKistlock() {
  co_await nw::wait_seconds(4);
  textKistLock->set_active(true);
}
