/*
 * Polls faceReady on each update and turns it into one timed flash.
 */
#include "antagonists/MomHead.h"

NW_REGISTER_SCRIPT(MomHead)

void MomHead::describe(nw::Describe& d) {
  d.field("momFaceScare", momFaceScare).field("faceReady", faceReady).field("faceNot", faceNot);
  d.op("faceScare", &MomHead::faceScare);
}

void MomHead::update() {
  if (!faceReady || faceNot) return;
  // Cleared before the routine waits: faceNot is set only after the 0.1 s, so the next update
  // would otherwise start a second flash.
  faceReady = false;
  momFaceScare->set_active(true);
  start_routine(faceScare(), "faceScare");
}

nw::Routine MomHead::faceScare() {
  co_await nw::wait_seconds(0.1);
  momFaceScare->set_active(false);
  faceNot = true;
}
