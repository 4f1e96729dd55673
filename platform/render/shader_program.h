// Compiling and linking the renderer's GLSL, with the driver's log in the error.
#pragma once

#include <string>

#include "platform/render/gl_api.h"
#include "platform/render/result.h"
#include "platform/render/window.h"

namespace nw::gfx {

// The #version and precision lines for the context's flavour of GLSL.
std::string shader_prelude(GraphicsApi api);

// `name` labels the program in error messages.
Result<GLuint> build_program(GraphicsApi api, const char* name, const char* vertex, const char* fragment);

}  // namespace nw::gfx
