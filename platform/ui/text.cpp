/*
 * Converts between an alignment's name and its pair of enum values. The name is the stored form:
 * h_align() and v_align() parse it at each call, and set_alignment() rebuilds it from the same
 * tables.
 */
#include "platform/ui/text.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nw {

// The order of both tables must match UiVAlign and UiHAlign, as indices are cast to the enums and
// back.
static const char* const kVNames[] = {"upper", "middle", "lower"};
static const char* const kHNames[] = {"left", "center", "right"};

bool parse_text_alignment(const std::string& name, UiHAlign* h, UiVAlign* v) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if (name == std::string(kVNames[i]) + "_" + kHNames[j]) {
        *v = static_cast<UiVAlign>(i);
        *h = static_cast<UiHAlign>(j);
        return true;
      }
  return false;
}

void Text::describe(Describe& d) {
  Super::describe(d);
  d.field("text", text).field("font_size", font_size).field("alignment", alignment).field("wrap", wrap);
}

void Text::awake() {
  Graphic::awake();
  UiHAlign h;
  UiVAlign v;
  // Only warns; the field keeps the unknown name.
  if (!parse_text_alignment(alignment, &h, &v))
    world().log().warning("Text on \"" + game_object().path() + "\": unknown alignment \"" + alignment +
                          "\" (upper/middle/lower _ left/center/right); upper_left is used");
}

UiHAlign Text::h_align() const {
  // Parsing leaves both untouched on an unknown name, so these starting values are the fallback.
  UiHAlign h = UiHAlign::Left;
  UiVAlign v = UiVAlign::Top;
  parse_text_alignment(alignment, &h, &v);
  return h;
}

UiVAlign Text::v_align() const {
  UiHAlign h = UiHAlign::Left;
  UiVAlign v = UiVAlign::Top;
  parse_text_alignment(alignment, &h, &v);
  return v;
}

void Text::set_alignment(UiHAlign h, UiVAlign v) {
  alignment = std::string(kVNames[static_cast<int>(v)]) + "_" + kHNames[static_cast<int>(h)];
}

}  // namespace nw
