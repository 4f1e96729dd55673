/*
 * Turns a pair of GLSL bodies into a linked program. build_program puts the prelude in front of
 * both, compiles each stage and links them; whichever step fails, its GL objects are deleted and
 * the driver's log comes back as a one-line Error.
 */
#include "platform/render/shader_program.h"

#include <vector>

namespace nw::gfx {

// Must stay at the very front of the source, as GLSL allows only blanks and comments before
// #version.
std::string shader_prelude(GraphicsApi api) {
  if (api == GraphicsApi::Gles30) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\nprecision highp float;\nprecision highp int;\n";
}

namespace {

// Also strips the terminating zero that the log buffers below include.
std::string one_line(std::string log) {
  while (!log.empty() && (log.back() == '\n' || log.back() == ' ' || log.back() == '\0')) log.pop_back();
  for (char& c : log) if (c == '\n') c = ';';
  return log;
}

Result<GLuint> compile(GLenum stage, const std::string& source, const char* name) {
  GLuint s = glCreateShader(stage);
  const char* src = source.c_str();
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the terminator and may be 0, hence at least one character.
    std::string log(size_t(std::max(len, 1)), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    glDeleteShader(s);
    return Error{std::string("render: the ") + name + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                 " shader does not compile: " + one_line(log)};
  }
  return s;
}

}  // namespace

Result<GLuint> build_program(GraphicsApi api, const char* name, const char* vertex, const char* fragment) {
  std::string prelude = shader_prelude(api);
  auto vs = compile(GL_VERTEX_SHADER, prelude + vertex, name);
  if (!vs) return Error{vs.error()};
  auto fs = compile(GL_FRAGMENT_SHADER, prelude + fragment, name);
  if (!fs) {
    glDeleteShader(*vs);
    return Error{fs.error()};
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, *vs);
  glAttachShader(p, *fs);
  glLinkProgram(p);
  // An attached shader is only marked for deletion and goes with the program, so the link failure
  // below deletes just the program.
  glDeleteShader(*vs);
  glDeleteShader(*fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(size_t(std::max(len, 1)), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    glDeleteProgram(p);
    return Error{std::string("render: the ") + name + " shaders do not link: " + one_line(log)};
  }
  return p;
}

}  // namespace nw::gfx
