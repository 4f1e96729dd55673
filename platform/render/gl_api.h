// The OpenGL entry points the renderer uses, loaded through SDL once a context
// exists. The same list serves desktop GL 3.3 core and GLES 3.0.
#pragma once

#include <string>

#include <GL/glcorearb.h>

// Each entry pairs a pointer type from glcorearb.h with the exact GL function name. The macro
// passed as X decides what an entry becomes: a declaration below, then a definition and a lookup
// in gl_api.cpp, so a new function needs one new line here and no other edit. The name is also
// turned into the lookup string, so a misspelt one comes back as missing. Every entry counts as
// required, so a function that exists only in desktop GL would be reported missing on GLES. Each
// line but the last needs its trailing backslash, and a // comment inside the list would swallow
// the entries after it.
#define NW_GL_FUNCTIONS(X)                                                   \
  X(PFNGLGETSTRINGPROC, glGetString)                                         \
  X(PFNGLGETSTRINGIPROC, glGetStringi)                                       \
  X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                     \
  X(PFNGLGETFLOATVPROC, glGetFloatv)                                         \
  X(PFNGLGETERRORPROC, glGetError)                                           \
  X(PFNGLENABLEPROC, glEnable)                                               \
  X(PFNGLDISABLEPROC, glDisable)                                             \
  X(PFNGLCLEARPROC, glClear)                                                 \
  X(PFNGLCLEARCOLORPROC, glClearColor)                                       \
  X(PFNGLVIEWPORTPROC, glViewport)                                           \
  X(PFNGLSCISSORPROC, glScissor)                                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                         \
  X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                         \
  X(PFNGLDEPTHMASKPROC, glDepthMask)                                         \
  X(PFNGLCULLFACEPROC, glCullFace)                                           \
  X(PFNGLFRONTFACEPROC, glFrontFace)                                         \
  X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                     \
  X(PFNGLREADPIXELSPROC, glReadPixels)                                       \
  X(PFNGLFINISHPROC, glFinish)                                               \
  X(PFNGLGENTEXTURESPROC, glGenTextures)                                     \
  X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                               \
  X(PFNGLBINDTEXTUREPROC, glBindTexture)                                     \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                 \
  X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                       \
  X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                 \
  X(PFNGLTEXPARAMETERFPROC, glTexParameterf)                                 \
  X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                               \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                                       \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                 \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                                       \
  X(PFNGLBUFFERDATAPROC, glBufferData)                                       \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                 \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                             \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                       \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                             \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)             \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)           \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                     \
  X(PFNGLVERTEXATTRIB2FPROC, glVertexAttrib2f)                               \
  X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                     \
  X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                       \
  X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                   \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                 \
  X(PFNGLCREATESHADERPROC, glCreateShader)                                   \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                                   \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                                 \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                     \
  X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                           \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                                   \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                 \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                                   \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                     \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                   \
  X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                         \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                 \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                                       \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)                       \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                       \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                                         \
  X(PFNGLUNIFORM1FPROC, glUniform1f)                                         \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                                         \
  X(PFNGLUNIFORM3FPROC, glUniform3f)                                         \
  X(PFNGLUNIFORM4FPROC, glUniform4f)                                         \
  X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                       \
  X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                       \
  X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                           \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                             \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                       \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                             \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                   \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, glFramebufferRenderbuffer)             \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)               \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                             \
  X(PFNGLGENRENDERBUFFERSPROC, glGenRenderbuffers)                           \
  X(PFNGLDELETERENDERBUFFERSPROC, glDeleteRenderbuffers)                     \
  X(PFNGLBINDRENDERBUFFERPROC, glBindRenderbuffer)                           \
  X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, glRenderbufferStorageMultisample) \
  X(PFNGLREADBUFFERPROC, glReadBuffer)                                       \
  X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)

namespace nw::gfx {

// Turns an entry such as X(PFNGLCLEARPROC, glClear) into `extern PFNGLCLEARPROC glClear;`. These
// are variables holding function pointers, although a call like glClear(mask) reads as a plain
// function call. They start out null and get their values in load_gl_functions, so calling one
// earlier jumps through a null pointer. The program has a single set of them, shared by all code
// that includes this header, and loading again overwrites it with the addresses found for the
// context current at that time. The PFN types also carry the calling convention GL expects on the
// platform.
#define NW_GL_DECLARE(type, name) extern type name;
// Expands to one declaration per entry. No semicolon follows because the list puts nothing between
// its entries and each expansion brings its own. The expansion has to sit inside nw::gfx, as the
// one in gl_api.cpp does: declared in another scope, these names would refer to different
// variables from the ones defined and filled there. The namespace also keeps them apart from
// global functions of the same names in a system GL library. The helper macro is dropped right
// afterwards, while the list itself stays defined for gl_api.cpp to expand again.
NW_GL_FUNCTIONS(NW_GL_DECLARE)
#undef NW_GL_DECLARE

// Loads every entry point from the current context. Returns the names of any
// missing ones, empty when all were found.
std::string load_gl_functions();

// Whether the current context reports the extension.
bool has_gl_extension(const char* name);

}  // namespace nw::gfx
