/*
 * Draws the depth of a level's geometry, seen along the sunlight, into one square texture and
 * keeps the matrix that carries world positions into it. Create builds the shader and reserves GL
 * names; the first Render gives the texture its storage and later ones draw over it. Render puts
 * back the draw framebuffer and viewport it found, but leaves depth testing on, scissoring and
 * culling off and its own program in use.
 */
#include "desktop/SunShadow.h"

#include <GL/glcorearb.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>

#include "desktop/GlProgram.h"

namespace {

constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMatrix;
void main() {
    gl_Position = uLightMatrix * vec4(aPosition, 1.0);
}
)";

constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

}  // namespace

std::unique_ptr<SunShadow> SunShadow::Create(Status* status) {
    std::unique_ptr<SunShadow> shadow(new SunShadow());
    shadow->depthProgram = GlProgram::Build("sun shadow", kDepthVertex, kDepthFragment, status);
    if (!shadow->depthProgram) return nullptr;

    glGenTextures(1, &shadow->depthTexture);
    glGenFramebuffers(1, &shadow->framebuffer);
    return shadow;
}

// The picture's storage is made on the first Render, so a game that has not reached a level yet
// (its first frame) does not pay for it.
bool SunShadow::MakeStorage() {
    glBindTexture(GL_TEXTURE_2D, depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kResolution, kResolution, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the picture nothing is in shadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float white[] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
    // A lookup compares a reference depth with the stored one and gives 1, lit, when the reference
    // is no farther from the sun. The white border counts as depth 1, so references up to 1 pass
    // there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint drawingInto = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0);
    // With no colour attachment, a draw buffer that still named one would make the framebuffer
    // incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawingInto));
    return complete;
}

SunShadow::~SunShadow() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &depthTexture);
}

Status SunShadow::Render(glm::vec3 low, glm::vec3 high, glm::vec3 sunDirection,
                         const std::function<void()>& drawCasters) {
    if (!storageMade) {
        // Set before the attempt, so a failure is remembered and not retried on each call.
        storageMade = true;
        storageComplete = MakeStorage();
    }
    if (!storageComplete) return Status::Failed("sun shadow: the depth framebuffer is incomplete");
    glm::vec3 centre = (low + high) * 0.5f;
    // Half the diagonal plus 1 puts the eye outside the box: a 6 by 2 by 3 box has diagonal 7, so
    // the eye stands 4.5 from the centre and no corner is nearer than 1.
    float reach = glm::length(high - low) * 0.5f + 1;
    glm::vec3 along = glm::normalize(sunDirection);
    // lookAt needs an up vector that is not parallel to the view, so a sun within about 8 degrees
    // of vertical takes z instead.
    glm::vec3 up = std::abs(along.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAt(centre - along * reach, centre, up);
    // The picture is fitted to the box as the sun sees it, so no texel is spent outside it.
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
        glm::vec3 p(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                    corner & 4 ? high.z : low.z);
        glm::vec3 seen = glm::vec3(view * glm::vec4(p, 1));
        lo = glm::min(lo, seen);
        hi = glm::max(hi, seen);
    }
    // View space looks down negative z, so distances are negated: corners from z -8 to -1 give
    // near 0 and far 9, one unit spare at each end.
    glm::mat4 projection = glm::ortho(lo.x, hi.x, lo.y, hi.y, -hi.z - 1, -lo.z + 1);
    glm::mat4 lightMatrix = projection * view;
    const glm::mat4 toUnit =
        glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    // Casters are drawn with lightMatrix, which yields -1 to 1; lookups need 0 to 1, hence the
    // halving and the shift.
    toTexture = toUnit * lightMatrix;

    GLint viewport[4], drawingInto = 0;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, kResolution, kResolution);
    // glClear obeys both the scissor and the depth mask, so they are set before it.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearDepth(1);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Both faces cast: thin walls and the ground's underside alike. The slope bias keeps a lit
    // face from shadowing itself.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram->Use();
    glUniformMatrix4fv(depthProgram->Uniform("uLightMatrix"), 1, GL_FALSE, &lightMatrix[0][0]);
    drawCasters();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(drawingInto));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    rendered = true;
    return Status::Done();
}
