/*
 * Sets the lock box's code by reading the panel afresh on each call and pressing one button for
 * the first wrong digit. Nothing is remembered about earlier presses but their count and the next
 * allowed frame, so a press that had no effect is simply made again.
 */
#include "tools/bot/code_panel.h"

#include <cmath>

#include "tools/bot/code_entry.h"
#include "tools/bot/world_view.h"

namespace nwbot {

std::array<int, 4> CodePanel::digits(nw::GameObject& panel) {
  std::array<int, 4> out{};
  for (int i = 0; i < 4; ++i)
    out[static_cast<size_t>(i)] =
        static_cast<int>(std::lround(read_number(panel, "LockBoxCodeHolder", "nummer" + std::to_string(i + 1))));
  return out;
}

CodePanel::Result CodePanel::step(nw::World& w, Hands& hands, const std::array<int, 4>& code, uint64_t frame) {
  nw::GameObject* panel = shown(w);
  if (!panel) return Result::Failed;
  std::array<int, 4> now = digits(*panel);
  if (now == code) return Result::Set;
  // A tap needs a frame to land and one to lift; leave the button a frame more.
  if (frame < next_frame_) return Result::Working;
  for (int i = 0; i < 4; ++i) {
    Press p = next_press(now[static_cast<size_t>(i)], code[static_cast<size_t>(i)]);
    if (p.count == 0) continue;
    nw::GameObject* button = button_calling(w, digit_button_op(i + 1, p.plus));
    if (!button) return Result::Failed;
    hands.click(*button);
    ++presses_;
    // A press on frame 10 allows the next on frame 13; pressing sooner could act on a digit not
    // yet updated.
    next_frame_ = frame + 3;
    return Result::Working;
  }
  return Result::Working;
}

bool CodePanel::close(nw::World& w, Hands& hands) {
  nw::GameObject* b = button_calling(w, "closeKodPlatta");
  return b && hands.click(*b);
}

}  // namespace nwbot
