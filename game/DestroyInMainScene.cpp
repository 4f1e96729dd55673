/*
 * Checks the active scene's index once, at start; index 0 destroys the whole object, not just this
 * script.
 */
#include "game/DestroyInMainScene.h"

NW_REGISTER_SCRIPT(DestroyInMainScene)

void DestroyInMainScene::start() {
  if (world().active_scene_index() == 0) world().destroy(game_object());
}
