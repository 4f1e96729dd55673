// GLSL for the renderer's three programs. Written once for GLSL 3.30 and
// ESSL 3.00: only the #version line differs, and precision is stated in both.
#pragma once

namespace nw::gfx::shaders {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kPostVertex;
extern const char* const kPostFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace nw::gfx::shaders
