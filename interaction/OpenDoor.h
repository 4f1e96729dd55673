// The tap dispatcher on the player: every finger that lands this frame casts a
// ray from the camera with 4 units of reach, and the first thing hit is acted
// on by its tag (doors, hatch, car doors) or, failing that, by its name (lock
// box, wooden box, record player, generator, chest lock). It also keeps the
// flags of the puzzle chain that the other devices read and write.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/scene/scene_components.h"

class OpenDoor : public nw::Behaviour {
  NW_TYPE(OpenDoor, nw::Behaviour)

  nw::Ref<nw::Camera> Cam;
  nw::Asset<nw::AudioClip> golvLucka;
  nw::Asset<nw::AudioClip> cellarDoorClose;
  nw::Asset<nw::AudioClip> carDoorOpen;
  nw::Asset<nw::AudioClip> doorOpen;
  nw::Asset<nw::AudioClip> doorClose;
  nw::Asset<nw::AudioClip> kistaLocked;
  nw::Asset<nw::AudioClip> flyttaBox;
  bool generatorOn = false;
  bool skivspelareOn = false;
  bool skivanSpelas = false;
  bool woodenBoxFlyttad = false;
  nw::Ref<nw::GameObject> skiva;
  nw::Ref<nw::GameObject> skivArm;
  nw::Ref<nw::GameObject> skivaSound;
  bool HaveFuelTank = false;
  nw::Ref<nw::GameObject> standNos;
  bool closeDoor = false;
  bool kistaIsOpen = false;
  nw::Ref<nw::GameObject> textKistLock;
  nw::Ref<nw::GameObject> BoxLockCode;
  nw::Ref<nw::GameObject> joystick;
  nw::Ref<nw::GameObject> mapButton;
  nw::Ref<nw::GameObject> optionButton;
  nw::Ref<nw::GameObject> skivespelarText;
  nw::Ref<nw::GameObject> soundholder;
  nw::Ref<nw::GameObject> generatorSound;
  nw::Ref<nw::GameObject> bensindunkPicture;
  nw::Ref<nw::GameObject> generatorText;
  nw::Ref<nw::GameObject> keyCountHolder;
  nw::Ref<nw::GameObject> keyPanel;
  nw::Ref<nw::GameObject> endTrigger;
  nw::Ref<nw::GameObject> need7KeaysText;
  nw::Ref<nw::GameObject> GolvLucka;

  static constexpr float kReach = 4.0f;

  void describe(nw::Describe& d) override;
  void update() override;

  virtual nw::Routine skivspelareTimer();
  virtual nw::Routine NosGone();
  virtual nw::Routine textKistlock();

 private:
  void dispatch(nw::GameObject& hit);
  void endOfFrameStep();
  // A clip played once, at full volume, where the player stands.
  void soundAtPlayer(const nw::Asset<nw::AudioClip>& clip);
};
