/*
 * Turns a pair of GLSL sources into a linked program and answers uniform lookups from a cache.
 * Build compiles the vertex shader, then the fragment shader, then links. The first step that
 * fails deletes what was made so far, puts the driver's log into the status and returns null.
 */
#include "desktop/GlProgram.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <string>

namespace {

std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing NUL and is 0 when there is no log; one byte at least
    // leaves a valid empty string.
    std::string text(size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    // Going through a C string drops the NUL that the buffer ends with.
    return text.c_str();
}

GLuint Compile(GLenum kind, std::string_view source, std::string* error) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    auto length = GLint(source.size());
    // The length is passed along because a string_view need not end in NUL.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        *error = ShaderLog(shader);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view label, std::string_view vertexSource,
                                            std::string_view fragmentSource, Status* status) {
    std::string error;
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, &error);
    if (!vertex) {
        *status = Status::Failed(std::string(label) + " vertex shader: " + error);
        return nullptr;
    }
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, &error);
    if (!fragment) {
        glDeleteShader(vertex);
        *status = Status::Failed(std::string(label) + " fragment shader: " + error);
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program itself is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        *status = Status::Failed(std::string(label) + " program: " + text.c_str());
        return nullptr;
    }
    *status = Status::Done();
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

void GlProgram::Use() const {
    glUseProgram(program);
}

int GlProgram::Uniform(const char* name) const {
    std::string_view key(name);
    auto found = uniforms.find(key);
    if (found != uniforms.end()) return found->second;
    // A -1 is stored too, so a name the program does not use asks the driver just once.
    return uniforms.emplace(std::string(key), glGetUniformLocation(program, name)).first->second;
}
