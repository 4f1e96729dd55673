// The interface: what scripts and the game's start-up include.
//   Canvas, RectTransform          layout from a reference resolution; bottom-left origin, y up
//   Image, Text (Graphic)          colour, cross-fade alpha, raycast target
//   Button, Slider                 calls bound in scene data (ui_event.h)
//   PointerHandler, PointerEvent   press / drag / release / click for scripts
//   ui(world)                      draw list, immediate labels, hit tests
#pragma once

#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/picture.h"
#include "platform/ui/pointer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_system.h"

namespace nw {

class AssetStore;
class TypeRegistry;

// Canvas, RectTransform, Image, Text, Button and Slider, by name for scenes.
void register_ui_types(TypeRegistry& r);
// The "picture" asset kind.
void register_ui_assets(AssetStore& a);
// Both, and the module itself, for a world (call at start-up, before the first frame).
void register_ui(World& w);

}  // namespace nw
