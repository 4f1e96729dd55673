#include "game/TextInactivate.h"

NW_REGISTER_SCRIPT(TextInactivate)

namespace {
// Where a notice starts, relative to its parent, every time it is shown.
constexpr nw::Vec3 kRestPosition{0, 120, 0};
}  // namespace

void TextInactivate::describe(nw::Describe& d) { d.field("travelDown", travelDown).field("timer", timer); }

void TextInactivate::on_enable() {
  transform().set_local_position(kRestPosition);
  travelDown = true;
}

void TextInactivate::update() {
  float dt = time().delta();
  if (travelDown) {
    timer -= dt;
    // 45 units a second of game time, straight down in world space.
    transform().translate(nw::Vec3{0, -90.0f * 0.5f * dt, 0}, nw::Space::World);
  }
  if (timer < 0) {
    travelDown = false;
    timer = 3.0f;
    game_object().set_active(false);
    transform().set_local_position(kRestPosition);
  }
}

void TextInactivate::show(nw::GameObject& notice) {
  notice.set_active(true);
  notice.get_component<TextInactivate>()->travelDown = true;
}
