/*
 * Registers nine scripts by name and lists the fields of the four that have some. None of them
 * overrides a start, update or trigger method, so the listed values are held but never acted on
 * here.
 */
#include "game/EmptyScripts.h"

NW_REGISTER_SCRIPT(fadeText1)
NW_REGISTER_SCRIPT(FadeInFadeOut)
NW_REGISTER_SCRIPT(SetRotationHead)
NW_REGISTER_SCRIPT(StartTheApp)
NW_REGISTER_SCRIPT(FlashlightButton)
NW_REGISTER_SCRIPT(BulletTextScript)
NW_REGISTER_SCRIPT(HealthBarStretch)
NW_REGISTER_SCRIPT(SwipeScript)
NW_REGISTER_SCRIPT(checkIfEnabled)

void BulletTextScript::describe(nw::Describe& d) { d.field("fontSize", fontSize); }

void HealthBarStretch::describe(nw::Describe& d) {
  // defaultRect starts as an empty vector, so its four numbers exist only once something has
  // filled it.
  d.field("scaledWidth", scaledWidth).field("scaledHeight", scaledHeight).field("defaultRect", defaultRect);
}

void SwipeScript::describe(nw::Describe& d) {
  d.field("fingerStartTime", fingerStartTime)
      .field("fingerStartPos", fingerStartPos)
      .field("isSwipe", isSwipe)
      .field("minSwipeDist", minSwipeDist)
      .field("maxSwipeTime", maxSwipeTime)
      .field("animationHolder", animationHolder);
}

void checkIfEnabled::describe(nw::Describe& d) { d.field("Menu", Menu).field("playButton", playButton); }
