/*
 * Keeps the key count, which OpenDoor reads when the chest is tapped, and matches the panel's
 * picture to it as keys are added. Update is idle until keyPanelGone is set, then slides the panel
 * upwards.
 */
#include "interaction/CountKeys.h"

NW_REGISTER_SCRIPT(CountKeys)

void CountKeys::describe(nw::Describe& d) {
  d.field("keys", keys).field("keyCounterParent", keyCounterParent).field("keyPanel", keyPanel);
  d.field("oneKey", oneKey).field("twoKey", twoKey).field("threeKey", threeKey).field("fourKey", fourKey);
  d.field("fiveKey", fiveKey).field("sixKey", sixKey).field("sevenKey", sevenKey);
  d.field("keyPanelGone", keyPanelGone);
  d.op("countUpkeys", &CountKeys::countUpkeys).op("countDownkeys", &CountKeys::countDownkeys);
}

void CountKeys::countUpkeys() {
  keys += 1;
  // Ordered by count, so the third key shows entry 3 - 1 = 2, threeKey.
  const nw::Asset<nw::Picture>* shown[] = {&oneKey, &twoKey, &threeKey, &fourKey, &fiveKey, &sixKey, &sevenKey};
  // Past seven the panel keeps showing seven.
  if (keys >= 1 && keys <= 7) keyPanel->picture = *shown[keys - 1];
}

void CountKeys::countDownkeys() { keys -= 1; }

void CountKeys::update() {
  if (!keyPanelGone) return;
  // Per frame, not per second: the slide runs on through a paused game.
  nw::Transform& panel = keyPanel->transform();
  nw::Vec3 p = panel.local_position();
  p.y += 0.003f;
  panel.set_local_position(p);
  if (p.y >= 7.4f) {
    keyCounterParent->set_active(false);
    // Clearing the flag ends the slide, so the parent is hidden once.
    keyPanelGone = false;
  }
}
