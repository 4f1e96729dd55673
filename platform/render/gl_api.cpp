/*
 * Holds the renderer's OpenGL function pointers, fills them by name through SDL and answers
 * extension queries. The query itself calls through two of those pointers, so loading has to
 * happen first, with a context current.
 */
#include "platform/render/gl_api.h"

#include <cstring>

#include <SDL.h>

namespace nw::gfx {

#define NW_GL_DEFINE(type, name) type name = nullptr;
NW_GL_FUNCTIONS(NW_GL_DEFINE)
#undef NW_GL_DEFINE

std::string load_gl_functions() {
  std::string missing;
#define NW_GL_LOAD(type, name)                                               \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));               \
  if (!name) missing += (missing.empty() ? "" : ", ") + std::string(#name);
  NW_GL_FUNCTIONS(NW_GL_LOAD)
#undef NW_GL_LOAD
  return missing;
}

bool has_gl_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* ext = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i)));
    // Compares whole names, so a longer extension name sharing the prefix does not match.
    if (ext && std::strcmp(ext, name) == 0) return true;
  }
  return false;
}

}  // namespace nw::gfx
