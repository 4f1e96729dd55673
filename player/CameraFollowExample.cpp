#include "player/CameraFollowExample.h"

#include <algorithm>

NW_REGISTER_SCRIPT(CameraFollowExample)

void CameraFollowExample::describe(nw::Describe& d) {
  d.field("RotateJoystick", RotateJoystick).field("PitchSpeed", PitchSpeed).field("YawSpeed", YawSpeed);
  d.field("player", player).field("playerHead", playerHead).field("Pitch", Pitch).field("yaw", yaw);
  d.field("rotationx", rotationx).field("_transformCache", _transformCache);
  d.field("_parentTransformCache", _parentTransformCache).field("clampedRotation", clampedRotation);
  d.field("touching", touching).field("test", test).field("playerActive", playerActive);
  d.field("senseHolder", senseHolder).field("SensData", SensData);
}

void CameraFollowExample::start() {
  SensData = senseHolder->get_component<saveSensitivityData>();
  PitchSpeed = SensData->sliderValue / 2;
  YawSpeed = SensData->sliderValue;
  _transformCache = transform();
  _parentTransformCache = transform().parent();
}

void CameraFollowExample::update() {
  // Pitch follows last frame's yaw rate: a slider change reaches the pitch one frame late.
  PitchSpeed = playerActive->active_self() ? YawSpeed / 2 : 0;
  SensData = senseHolder->get_component<saveSensitivityData>();
  YawSpeed = SensData->sliderValue;
  if (!RotateJoystick) return;

  const float dt = time().delta();
  const float h = RotateJoystick->axis("Horizontal");
  const float v = RotateJoystick->axis("Vertical");
  rotationx += v * PitchSpeed * 5 * dt;
  player->rotate(nw::Vec3{0, h * YawSpeed * 5 * dt, 0}, nw::Space::Self);
  rotationx = std::clamp(rotationx, -80.0f, 80.0f);
  // Dragging up tilts the head up (a negative pitch). The head's old yaw lands
  // in the roll slot; it is 0 from the second frame on, so only the first
  // frame can carry a stray roll.
  const float y0 = playerHead->local_euler_angles().y;
  playerHead->set_local_euler_angles({-rotationx, 0, y0});
}
