#pragma once
// Building a GLSL program on the current GL context: both stages compiled and linked, with the
// compiler's and the linker's messages gathered for the log.
#include <string>

namespace Platform::GLProgram {

// The program's GL name, or 0 with the reasons appended to `log`.
unsigned Build(const std::string& vertexSource, const std::string& fragmentSource, std::string& log);

}  // namespace Platform::GLProgram
