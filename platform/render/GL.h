#pragma once
// The OpenGL entry points and the few facts about the context that code must adapt to. The
// desktop has libepoxy over an OpenGL 3.3 core context; the browser has the GLES 3.0 headers
// over a WebGL2 context (no loader: emscripten binds the calls).
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace Platform::Gl {

// Desktop OpenGL rather than OpenGL ES / WebGL: picks the shader version line and whether
// texture swizzles exist (WebGL has none).
inline bool IsDesktop() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// The context's version times ten (33 for 3.3, 30 for ES 3.0).
inline int Version() {
#ifdef __EMSCRIPTEN__
    return 30;
#else
    return epoxy_gl_version();
#endif
}

// The default framebuffer's colour buffer in attachment queries: desktop GL names the left back
// buffer, GLES and WebGL only "the back buffer".
#ifdef __EMSCRIPTEN__
constexpr GLenum kDefaultColorBuffer = GL_BACK;
#else
constexpr GLenum kDefaultColorBuffer = GL_BACK_LEFT;
#endif

}  // namespace Platform::Gl
