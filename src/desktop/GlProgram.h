#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/Status.h"

// A linked GLSL 3.30 program. Needs the GL context current for its whole life.
class GlProgram {
public:
    // Compiles and links; the failure names `label` and carries the driver's message.
    static std::unique_ptr<GlProgram> Build(std::string_view label, std::string_view vertexSource,
                                            std::string_view fragmentSource, Status* status);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return program; }
    void Use() const;
    // -1 for a name the program does not use (setting it is then harmless). Looked up once per
    // name: drivers can be slow to answer.
    int Uniform(const char* name) const;

private:
    explicit GlProgram(unsigned program) : program(program) {}
    unsigned program;
    mutable std::map<std::string, int, std::less<>> uniforms;
};
