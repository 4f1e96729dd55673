/*
 * At start, sets the target frame rate to the refresh rate and the vsync count to 0.
 */
#include "game/SetTargetFramerate.h"

#include "platform/app/app_services.h"

NW_REGISTER_SCRIPT(SetTargetFramerate)

void SetTargetFramerate::start() {
  nw::AppServices& app = nw::app(world());
  app.set_target_frame_rate(app.refresh_rate());
  app.set_vsync_count(0);
}
