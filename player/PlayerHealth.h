// The player's health: the ghost's drain and the maniac's blows with their red
// and scratch overlays, regeneration after a quiet spell, the switch between
// normal and chase music, the forced look toward the ghost, and the death
// sequence that leaves the level through the advert.
#pragma once

#include "platform/anim/anim.h"
#include "platform/audio/components.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "player/CameraFollowExample.h"

class PlayerHealth : public nw::Behaviour {
  NW_TYPE(PlayerHealth, nw::Behaviour)

  nw::Ref<nw::GameObject> target;
  nw::Ref<nw::GameObject> vethra;
  nw::Ref<nw::GameObject> mom;
  nw::Ref<nw::GameObject> MomMonsterHand;
  float speed = 20;
  nw::Ref<nw::Transform> playerHead;
  nw::Ref<nw::Image> rivenScreen;
  nw::Ref<nw::Image> bloodScreenVethra;
  nw::Ref<nw::Image> blackScreenEnd;
  float healthDecayRate = 0;
  float healthDecayRateRiven = 0;
  // Health per second while the ghost drains; also how fast the scratch overlay's health climbs back.
  float healthDecayRateBlood = 0;
  float initialGreenLength = 0;
  float health = 100;
  float Tempohealth = 100;
  float differentHealtNumbers = 0;
  float differentHealtNumbersVethra = 0;
  float maxHealth = 100;
  bool playerBiten = true;
  bool playerBitenFade = false;
  bool playerRiven = true;
  bool playerRivenFade = false;
  bool BloodScreen = false;
  nw::Ref<nw::GameObject> stopWalk;
  nw::Ref<nw::GameObject> playerFootsteps;
  nw::Ref<nw::GameObject> animationHolder;
  bool deadPlayer = false;
  nw::Ref<nw::GameObject> joystickMovement;
  nw::Ref<nw::GameObject> joystickReset;
  nw::Ref<nw::GameObject> mapButton;
  nw::Ref<nw::GameObject> OptionButton;
  nw::Asset<nw::AudioClip> playerGethit;
  bool seeVethraFreeze = false;
  nw::Ref<nw::GameObject> swipeMovement;
  bool seeVethraGhost = false;
  bool limit = false;
  nw::Ref<nw::GameObject> inGameMusicHolder;
  nw::Ref<nw::GameObject> huntingMusicHolder;
  nw::Ref<nw::GameObject> screenSoundHolder;
  nw::Ref<nw::GameObject> playerStop;
  nw::Ref<CameraFollowExample> playerStopscript;
  float healthDecayRateModifier = 0.2f;
  float decayModifier = 0;
  float startingHealth = 0;
  float height100 = 0;
  nw::Ref<nw::GameObject> gameOverText;
  bool playerIsDead = false;
  float fadeSpeed = 1;
  bool tempBlock = false;
  bool fadeMusic = false;
  bool healthFull = false;
  nw::Ref<nw::GameObject> momAnimHolder;
  float fadeBlackSpeed = 0;
  bool vethraNotActive = false;
  bool wrennNotActive = false;
  bool playerHealthBack = false;
  // Quiet seconds before health starts to come back.
  float healthBackTid = 0;
  float healthBackTimer = 0;
  bool momHuntingPlayer = false;
  bool playerWon = false;
  nw::Ref<nw::GameObject> gameController;
  float Mom_Damage = 0;

  void describe(nw::Describe& d) override;
  void start() override;
  void update() override;

  virtual void momHitPlayer();
  virtual void HealthDecreaseRiven();
  virtual void HealthDecreaseBlood();
  virtual nw::Routine HealthIncreaseBite();
  virtual nw::Routine HealthIncreaseRiven();
  virtual void HealthIncreaseBlood();
  virtual void PlayerHaveDied();
  virtual nw::Routine playerDead();
  virtual void faceGhost();
  virtual nw::Routine seeVethra();

 private:
  // An overlay's opacity for a health value: clear at the starting health.
  float overlayAlpha(float h) const;
  void endRegeneration();
};
