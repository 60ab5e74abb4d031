#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/runtime/Status.h"

class GlProgram;

// The shadows the sun casts from the level's fixed geometry: a depth picture of the level seen
// along the sunlight, drawn once when the level changes (never per frame: on a software renderer
// a depth pass over the whole level would cost more than the frame it shades). Needs the GL
// context current for its whole life.
class SunShadow {
public:
    static constexpr int kResolution = 2048;

    static std::unique_ptr<SunShadow> Create(Status* status);
    ~SunShadow();
    SunShadow(const SunShadow&) = delete;
    SunShadow& operator=(const SunShadow&) = delete;

    // Draws the casters into the depth picture for a box of the world from `low` to `high`
    // (metres) lit along `sunDirection`. `drawCasters` issues the draws: world-space positions at
    // attribute 0, with the program it is handed already in use and its "uLightMatrix" set.
    // Failed, drawing nothing, when the driver cannot draw into a depth picture.
    Status Render(glm::vec3 low, glm::vec3 high, glm::vec3 sunDirection,
                  const std::function<void()>& drawCasters);
    // From world space to the depth picture's texture space (0–1 on all three axes).
    const glm::mat4& lightMatrix() const { return toTexture; }
    // A depth texture with comparison on, for a sampler2DShadow.
    unsigned texture() const { return depthTexture; }
    bool ready() const { return rendered; }

private:
    SunShadow() = default;
    bool MakeStorage();
    std::unique_ptr<GlProgram> depthProgram;
    unsigned depthTexture = 0, framebuffer = 0;
    glm::mat4 toTexture{1};
    bool rendered = false;
    bool storageMade = false, storageComplete = false;
};
