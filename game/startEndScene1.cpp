/*
 * One routine, begun at start, times the ending with waits and hands each effect to another
 * component: the music script, the two animations, the two images and finally FetchAds.
 */
#include "game/startEndScene1.h"

#include "ads/FetchAds.h"
#include "platform/anim/anim.h"
#include "ui/script_lookup.h"

NW_REGISTER_SCRIPT(startEndScene1)

void startEndScene1::describe(nw::Describe& d) {
  d.field("gameController", gameController).field("nosEyes", nosEyes).field("nosEyes2", nosEyes2);
  d.field("blackScreenEnd", blackScreenEnd).field("theEndText", theEndText).field("crickers", crickers);
  d.field("allText", allText);
}

void startEndScene1::start() { start_routine(ending(), "ending"); }

nw::Routine startEndScene1::ending() {
  allText->set_active(false);
  co_await nw::wait_seconds(12);
  // From here on the crickets fade down by themselves.
  menus::write_bool(menus::script_on(*crickers, "PlayMusic"), "fading", true);
  nosEyes->get_component<nw::Animation>()->play("NosEyes");
  nosEyes2->get_component<nw::Animation>()->play("NosEyes2");
  co_await nw::wait_seconds(0.8);
  // Both fades run by themselves while the routine waits: begun at 12.8 s and one second long.
  blackScreenEnd->cross_fade_alpha(1, 1, false);
  theEndText->cross_fade_alpha(1, 1, false);
  // The two waits add up: 12.8 + 4 + 5 = 21.8 s.
  co_await nw::wait_seconds(4);
  co_await nw::wait_seconds(5);
  gameController->get_component<FetchAds>()->ShowAd();
}
