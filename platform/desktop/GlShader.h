#pragma once

#include <map>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

#include "engine/core/Math.h"

namespace platform {

// A linked GLSL program with cached uniform locations. Throws std::runtime_error with the
// compiler's log when a stage does not compile or the program does not link.
class GlShader {
public:
    GlShader(const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const { glUseProgram(program_); }
    void Set(std::string_view name, int value);
    void Set(std::string_view name, float value);
    void Set(std::string_view name, const engine::Vector2& value);
    void Set(std::string_view name, const engine::Vector3& value);
    void Set(std::string_view name, const engine::Vector4& value);
    void Set(std::string_view name, const engine::Matrix4& value);
    void Set(std::string_view name, const engine::Matrix4* values, int count);

private:
    GLint Location(std::string_view name);

    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> locations_;
};

}  // namespace platform
