// The level's effect player: one operation per effect, each a one-shot at the
// player's feet that finishes by itself, so rapid taps overlap instead of
// cutting each other off.
#pragma once

#include "platform/audio/components.h"
#include "platform/core/core.h"

class soundEffects : public nw::Behaviour {
  NW_TYPE(soundEffects, nw::Behaviour)

  nw::Asset<nw::AudioClip> knappSkivspelare;
  nw::Asset<nw::AudioClip> clickMapOpen;
  nw::Asset<nw::AudioClip> clickMapClose;
  nw::Asset<nw::AudioClip> boxMove;
  nw::Asset<nw::AudioClip> lockedBox;
  nw::Asset<nw::AudioClip> boxBreak;
  nw::Asset<nw::AudioClip> lockBoxOpen;
  nw::Asset<nw::AudioClip> kistaOpen;
  nw::Asset<nw::AudioClip> soundScary;

  void describe(nw::Describe& d) override;
  void start() override {}

  virtual void skivspelarknapp();
  virtual void mapOpen();
  virtual void mapClose();
  virtual void moveBox();
  virtual void boxLocked();
  virtual void breakBox();
  virtual void openLockBox();
  virtual void openKista();
  virtual void scarySound();

 private:
  void playHere(const nw::Asset<nw::AudioClip>& clip);
};
