// A picture (or a plain rectangle of colour) on a canvas.
#pragma once

#include "platform/ui/graphic.h"
#include "platform/ui/picture.h"
#include "platform/ui/ui_draw_list.h"

namespace nw {

class Image : public Graphic {
  NW_TYPE(Image, Graphic)
 public:
  Asset<Picture> picture;  // none: the rectangle is filled with the colour
  UiRect uv{0, 0, 1, 1};   // part of the picture shown; (0,0) is its bottom-left

  void describe(Describe& d) override;
};

}  // namespace nw
