// A text on a canvas.
#pragma once

#include <string>

#include "platform/ui/graphic.h"
#include "platform/ui/ui_draw_list.h"

namespace nw {

class Text : public Graphic {
  NW_TYPE(Text, Graphic)
 public:
  std::string text;
  int font_size = 14;  // canvas units
  // "upper_left", "upper_center", "upper_right", "middle_left", "middle_center",
  // "middle_right", "lower_left", "lower_center", "lower_right".
  std::string alignment = "upper_left";
  bool wrap = true;

  void describe(Describe& d) override;
  void awake() override;
  UiHAlign h_align() const;
  UiVAlign v_align() const;
  void set_alignment(UiHAlign h, UiVAlign v);
};

// Parses an alignment name; false when it is none of the nine.
bool parse_text_alignment(const std::string& name, UiHAlign* h, UiVAlign* v);

}  // namespace nw
