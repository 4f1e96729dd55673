/*
 * Keeps two running healths: health decides death and the red overlay, Tempohealth the scratch
 * overlay. The damage methods lower both and restart the regeneration wait; update then caps,
 * paints, heals and starts the death sequence. Delayed effects run as routines that hand over to
 * update or faceGhost through flags. faceGhost turns toward the target that update looks up, so
 * update has to run first.
 */
#include "player/PlayerHealth.h"

#include <cmath>

#include "ads/FetchAds.h"
#include "antagonists/AIfollow.h"
#include "audio/FadeHuntMusic.h"
#include "audio/FadeSound.h"
#include "audio/PlayMusic.h"
#include "platform/input/input.h"
#include "platform/physics/components.h"
#include "platform/scene/scene_components.h"
#include "player/FPSControllerNEW.h"
#include "player/Footsteps.h"

NW_REGISTER_SCRIPT(PlayerHealth)

void PlayerHealth::describe(nw::Describe& d) {
  // These strings are the names by which script_access reaches fields and operations, so a rename
  // here must be matched wherever the old name is used.
  d.field("target", target).field("vethra", vethra).field("mom", mom).field("MomMonsterHand", MomMonsterHand);
  d.field("speed", speed).field("playerHead", playerHead).field("rivenScreen", rivenScreen);
  d.field("bloodScreenVethra", bloodScreenVethra).field("blackScreenEnd", blackScreenEnd);
  d.field("healthDecayRate", healthDecayRate).field("healthDecayRateRiven", healthDecayRateRiven);
  d.field("healthDecayRateBlood", healthDecayRateBlood).field("initialGreenLength", initialGreenLength);
  d.field("health", health).field("Tempohealth", Tempohealth).field("differentHealtNumbers", differentHealtNumbers);
  d.field("differentHealtNumbersVethra", differentHealtNumbersVethra).field("maxHealth", maxHealth);
  d.field("playerBiten", playerBiten).field("playerBitenFade", playerBitenFade).field("playerRiven", playerRiven);
  d.field("playerRivenFade", playerRivenFade).field("BloodScreen", BloodScreen).field("stopWalk", stopWalk);
  d.field("playerFootsteps", playerFootsteps).field("animationHolder", animationHolder).field("deadPlayer", deadPlayer);
  d.field("joystickMovement", joystickMovement).field("joystickReset", joystickReset).field("mapButton", mapButton);
  d.field("OptionButton", OptionButton).field("playerGethit", playerGethit).field("seeVethraFreeze", seeVethraFreeze);
  d.field("swipeMovement", swipeMovement).field("seeVethraGhost", seeVethraGhost).field("limit", limit);
  d.field("inGameMusicHolder", inGameMusicHolder).field("huntingMusicHolder", huntingMusicHolder);
  d.field("screenSoundHolder", screenSoundHolder).field("playerStop", playerStop);
  d.field("playerStopscript", playerStopscript).field("healthDecayRateModifier", healthDecayRateModifier);
  d.field("decayModifier", decayModifier).field("startingHealth", startingHealth).field("height100", height100);
  d.field("gameOverText", gameOverText).field("playerIsDead", playerIsDead).field("fadeSpeed", fadeSpeed);
  d.field("tempBlock", tempBlock).field("fadeMusic", fadeMusic).field("healthFull", healthFull);
  d.field("momAnimHolder", momAnimHolder).field("fadeBlackSpeed", fadeBlackSpeed);
  d.field("vethraNotActive", vethraNotActive).field("wrennNotActive", wrennNotActive);
  d.field("playerHealthBack", playerHealthBack).field("healthBackTid", healthBackTid);
  d.field("healthBackTimer", healthBackTimer).field("momHuntingPlayer", momHuntingPlayer).field("playerWon", playerWon);
  d.field("gameController", gameController).field("Mom_Damage", Mom_Damage);
  d.op("momHitPlayer", &PlayerHealth::momHitPlayer);
  d.op("HealthDecreaseRiven", &PlayerHealth::HealthDecreaseRiven);
  d.op("HealthDecreaseBlood", &PlayerHealth::HealthDecreaseBlood);
  d.op("HealthIncreaseBite", &PlayerHealth::HealthIncreaseBite);
  d.op("HealthIncreaseRiven", &PlayerHealth::HealthIncreaseRiven);
  d.op("HealthIncreaseBlood", &PlayerHealth::HealthIncreaseBlood);
  d.op("PlayerHaveDied", &PlayerHealth::PlayerHaveDied);
  d.op("playerDead", &PlayerHealth::playerDead);
  d.op("faceGhost", &PlayerHealth::faceGhost);
  d.op("seeVethra", &PlayerHealth::seeVethra);
}

// With a starting health of 100, a value of 75 gives 0.25 and 0 gives full opacity. Nothing is
// clamped: a value above the starting health gives a negative opacity.
float PlayerHealth::overlayAlpha(float h) const {
  // Without a starting health (a scene that left the player at 0, or a start-up
  // cut short) the quotient would be infinite or NaN; keep the overlay clear.
  return startingHealth != 0 ? 1.0f - h / startingHealth : 0.0f;
}

void PlayerHealth::start() {
  playerStop = world().find("Main Camera");
  playerStopscript = playerStop->get_component<CameraFollowExample>();
  // Has to be read before health is overwritten with Tempohealth below. A scene with health 100
  // and Tempohealth 80 then starts on 80 measured against 100, and the first update paints the red
  // at 0.2.
  startingHealth = health;
  // Kept for the scene's inspector only. Before the ghost has set her drain
  // rate it is 0, and the quotient would be infinite; keep it at 0 instead.
  decayModifier = healthDecayRateBlood != 0 ? health / healthDecayRateBlood : 0.0f;
  bloodScreenVethra->color.a = 0;
  wrennNotActive = true;
  health = Tempohealth;
}

void PlayerHealth::update() {
  const float dt = time().delta();
  target = world().find("LookAt");

  // The fades are asked for again on each update, so a change of momHuntingPlayer takes effect on
  // the next one. Once playerWon is set, this script leaves both tracks alone.
  if (!playerWon) {
    if (momHuntingPlayer) {
      huntingMusicHolder->get_component<FadeHuntMusic>()->fadeUp();
      inGameMusicHolder->get_component<PlayMusic>()->fadeDown();
    } else {
      huntingMusicHolder->get_component<FadeHuntMusic>()->fadeDown();
      inGameMusicHolder->get_component<PlayMusic>()->fadeUp();
    }
  }
  // The screen-sound holder normally carries the drain sound, not a PlayMusic;
  // a scene that sets this flag must give it one.
  if (fadeMusic) screenSoundHolder->get_component<PlayMusic>()->fadeDown();

  // Comes before the ghost check, because HealthIncreaseBlood returns at once when healthFull is
  // set.
  if (health >= 100) {
    health = 100;
    healthFull = true;
  }
  // Only the scene sets the maniac's flag; without a maniac there is nothing to ask.
  if (mom) {
    if (auto follow = mom->get_component<AIfollow>(); follow && follow->vethraActive) HealthIncreaseBlood();
  }
  // healthFull stays up until the next damage, and until then Tempohealth is held at 100.
  if (healthFull) Tempohealth = 100;

  if (health > 0) {
    bloodScreenVethra->color.a = overlayAlpha(health);
  } else if (!deadPlayer) {
    // Raised before the call: health stays at or below zero after the fatal blow, and without this
    // latch the next update would start the sequence again.
    deadPlayer = true;
    PlayerHaveDied();
  }

  // The scratch fades by letting Tempohealth climb back while health itself is untouched. At a
  // rate of 10 and a starting health of 100, a drop to 70 shows as 0.3 and takes three seconds to
  // clear. The image is then switched off until HealthDecreaseRiven enables it again.
  if (playerRivenFade) {
    Tempohealth += healthDecayRateBlood * dt;
    rivenScreen->color.a = overlayAlpha(Tempohealth);
    if (Tempohealth >= 100) {
      Tempohealth = 100;
      playerRiven = true;
      playerRivenFade = false;
      rivenScreen->set_enabled(false);
    }
  }

  if (playerHealthBack) {
    healthBackTimer += dt;
    // Healing waits until the time since the last damage exceeds healthBackTid. At 4 a second,
    // health 60 then needs ten seconds to fill.
    if (healthBackTimer > healthBackTid) {
      health += 4 * dt;
      nw::Image& blood = bloodScreenVethra.checked();
      // Matches the healing when the starting health is 100: 4 health a second is 0.04 of opacity.
      // While health is above zero, the next update recomputes the red from health anyway.
      blood.color.a -= 0.04f * dt;
      if (health >= 100) {
        health = 100;
        Tempohealth = 100;
        // Full health alone does not end regeneration; the red must have reached zero as well.
        if (blood.color.a <= 0) {
          endRegeneration();
        } else {
          // The last of the red clears quickly once health is full again.
          blood.color.a -= 0.5f * dt;
          if (blood.color.a <= 0) endRegeneration();
        }
      }
    }
  }
}

void PlayerHealth::endRegeneration() {
  playerHealthBack = false;
  // The subtractions can overshoot below zero, so the opacity is put back to exactly clear.
  bloodScreenVethra->color.a = 0;
}

void PlayerHealth::momHitPlayer() {
  nw::sound::play_clip_at_point(world(), playerGethit, transform().position());
  HealthDecreaseRiven();
}

// Takes one flat Mom_Damage per call, with no frame time in it, so it must be called once per
// blow. Death is not tested here; update notices it.
void PlayerHealth::HealthDecreaseRiven() {
  // Any damage restarts the quiet spell that regeneration waits for.
  healthBackTimer = 0;
  // Must be cleared with the damage, or update would lift Tempohealth straight back to 100 and
  // wipe out the scratch.
  healthFull = false;
  playerHealthBack = true;
  rivenScreen->set_enabled(true);
  playerRiven = true;
  health -= Mom_Damage;
  Tempohealth -= Mom_Damage;
  // Painted at once, since update repaints the scratch only during its fade. A blow of 30 from 100
  // shows as 0.3 when the starting health is 100.
  rivenScreen->color.a = overlayAlpha(Tempohealth);
  start_routine(HealthIncreaseRiven(), "HealthIncreaseRiven");
}

// The loss is scaled by frame time, so the caller has to repeat this every frame of the drain: a
// rate of 10 takes 0.2 in a frame of 0.02 seconds. The red itself is painted by update.
void PlayerHealth::HealthDecreaseBlood() {
  const float dt = time().delta();
  healthBackTimer = 0;
  playerHealthBack = true;
  healthFull = false;
  bloodScreenVethra->set_enabled(true);
  screenSoundHolder->get_component<FadeSound>()->fadeUp();
  health -= healthDecayRateBlood * dt;
  Tempohealth -= healthDecayRateBlood * dt;
}

nw::Routine PlayerHealth::HealthIncreaseBite() {
  co_await nw::wait_seconds(0.2);
  playerRiven = false;
  playerBiten = false;
  playerBitenFade = true;
}

nw::Routine PlayerHealth::HealthIncreaseRiven() {
  // The scratch shows at full strength for a moment before it starts to fade.
  co_await nw::wait_seconds(0.2);
  playerBiten = false;
  playerRiven = false;
  // Hands over to update, which does the fading from here on.
  playerRivenFade = true;
}

// Adds no health: it fades the drain sound down and caps Tempohealth at 100.
void PlayerHealth::HealthIncreaseBlood() {
  if (healthFull) return;
  screenSoundHolder->get_component<FadeSound>()->fadeDown();
  if (Tempohealth >= 100) Tempohealth = 100;
}

// Has no guard of its own; update's deadPlayer latch is what keeps it to one start from there.
void PlayerHealth::PlayerHaveDied() { start_routine(playerDead(), "playerDead"); }

// Control is taken away before the first wait, so the player cannot act during the sequence.
// Counted from the start, the black fade begins at 2 seconds, the game-over text appears at 4 and
// the advert is asked for at 9.
nw::Routine PlayerHealth::playerDead() {
  playerIsDead = true;
  stopWalk->get_component<nw::CharacterController>()->set_enabled(false);
  stopWalk->get_component<FPSControllerNEW>()->playerDead = true;
  nw::Animation& body = animationHolder->get_component<nw::Animation>().checked();
  body.stop("HeadBobAnimation");
  // At 0.8 speed the clip runs a quarter longer than its own length.
  body.state("PlayerDie").speed = 0.8f;
  body.play("PlayerDie");
  momAnimHolder->get_component<nw::Animation>()->cross_fade("idle");
  MomMonsterHand->set_active(false);
  // Removes any overshoot: a blow of 30 at health 10 leaves -20.
  health = 0;
  playerFootsteps->get_component<Footsteps>()->stopwalk();
  FPSControllerNEW& walker = stopWalk->get_component<FPSControllerNEW>().checked();
  walker.forwardSpeed = 0;
  walker.backwardSpeed = 0;
  walker.sidestepSpeed = 0;
  playerStopscript->set_enabled(false);
  joystickMovement->set_active(false);
  swipeMovement->set_active(false);
  mapButton->set_active(false);
  OptionButton->set_active(false);
  // Scripts that look for the player by tag stop finding him.
  stopWalk->set_tag("Untagged");
  // The fatal damage cleared healthFull, so this gets past its early return and quiets the drain
  // sound.
  HealthIncreaseBlood();

  co_await nw::wait_seconds(2);
  blackScreenEnd->cross_fade_alpha(1, 1, false);
  co_await nw::wait_seconds(2);
  gameOverText->set_active(true);
  co_await nw::wait_seconds(5);
  // The advert script loads the menu when the advert closes, or at once when none is ready.
  gameController->get_component<FetchAds>()->ShowAd();
}

void PlayerHealth::faceGhost() {
  if (seeVethraFreeze || deadPlayer) return;
  const float dt = time().delta();
  nw::Camera& cam = nw::Camera::main(world()).checked();
  const nw::Vec2 screen = nw::input(world()).screen_size();
  // The middle of the near plane, so the look direction is measured from the view and not from the
  // body's origin.
  const nw::Vec3 centre = cam.screen_to_world_point(
      {std::floor(screen.x / 2), std::floor(screen.y / 2), cam.near_clip});
  const nw::Quat look = nw::Quat::look_rotation(target->transform().position() - centre);
  // Each call closes a share of the remaining angle, so the turn eases in: speed 20 and a frame of
  // 0.02 seconds give 0.4. Body and head are drawn toward the same rotation.
  transform().set_rotation(nw::slerp(transform().rotation(), look, speed * dt));
  playerHead->set_rotation(nw::slerp(playerHead->rotation(), look, speed * dt));
  // Each pull arms a freeze: half a second of pulling, then two seconds free.
  start_routine(seeVethra(), "seeVethra");
}

nw::Routine PlayerHealth::seeVethra() {
  co_await nw::wait_seconds(0.5);
  // faceGhost returns early while this is up, so there is neither turning nor a new routine.
  seeVethraFreeze = true;
  co_await nw::wait_seconds(2);
  seeVethraFreeze = false;
}
