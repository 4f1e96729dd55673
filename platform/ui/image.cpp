/*
 * Describes an image's picture after the shared graphic fields; uv is not among the described
 * fields.
 */
#include "platform/ui/image.h"

namespace nw {

void Image::describe(Describe& d) {
  Super::describe(d);
  d.field("picture", picture);
}

}  // namespace nw
