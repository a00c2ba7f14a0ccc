/*
 * Owns one GLSL program from compilation to deletion and sets its uniforms by name. Each Set goes
 * through Location, which asks OpenGL once per name and then answers from the map. The values go
 * to whichever program is current, so Use must come before Set.
 */
#include "platform/desktop/GlShader.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace platform {
namespace {

GLuint Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The extra byte keeps the buffer non-empty and terminated even when the driver reports a
        // log length of 0.
        std::vector<char> log(static_cast<std::size_t>(length) + 1);
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

}  // namespace

GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // The stages are still attached, so OpenGL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws never gets its destructor run, so the program has to be
        // deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
}

GlShader::~GlShader() { glDeleteProgram(program_); }

GLint GlShader::Location(std::string_view name) {
    if (auto it = locations_.find(name); it != locations_.end()) return it->second;
    // A string_view need not end in a zero byte, which OpenGL requires. A location of -1 is cached
    // too, and setting it is silently ignored.
    std::string key(name);
    GLint location = glGetUniformLocation(program_, key.c_str());
    locations_.emplace(std::move(key), location);
    return location;
}

void GlShader::Set(std::string_view name, int value) { glUniform1i(Location(name), value); }
void GlShader::Set(std::string_view name, float value) { glUniform1f(Location(name), value); }
void GlShader::Set(std::string_view name, const engine::Vector2& value) {
    glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(std::string_view name, const engine::Vector3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(std::string_view name, const engine::Vector4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(std::string_view name, const engine::Matrix4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

// `values` must point to at least `count` matrices, stored one after another.
void GlShader::Set(std::string_view name, const engine::Matrix4* values, int count) {
    glUniformMatrix4fv(Location(name), count, GL_FALSE, glm::value_ptr(values[0]));
}

}  // namespace platform
