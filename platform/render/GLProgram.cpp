/*
 * Compiles a vertex and a fragment shader on the current context and links them into a program,
 * handing back 0 and the driver's messages when a step fails.
 */
#include "platform/render/GLProgram.h"

#include "platform/render/GL.h"

namespace Platform::GLProgram {

namespace {
GLuint CompileStage(GLenum type, const std::string& src, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer messages are cut to fit the buffer, including its closing zero.
        char buf[4096] = {};
        glGetShaderInfoLog(s, sizeof buf, nullptr, buf);
        log += std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + buf;
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

unsigned Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& log) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertexSource, log);
    // Compiled even when the vertex stage failed, so one call logs the errors of both.
    const GLuint fs = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, log);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char buf[4096] = {};
            glGetProgramInfoLog(program, sizeof buf, nullptr, buf);
            log += std::string("link: ") + buf;
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader attached to a linked program is only marked here; GL frees it together with the
    // program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

}  // namespace Platform::GLProgram
