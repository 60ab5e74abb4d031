#include "desktop/WorldRenderer.h"

#include <GL/glcorearb.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>

#include "desktop/CharacterPose.h"
#include "desktop/GlProgram.h"
#include "desktop/PrimitiveMeshes.h"
#include "desktop/RenderMath.h"
#include "desktop/SunShadow.h"
#include "kit/CombatFeedback.h"
#include "kit/DamageableCharacter.h"
#include "kit/Grenade.h"
#include "kit/NpcWeapon.h"
#include "kit/WeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/packages/colorgrading/ColorGradingEffect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Layers.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"

namespace {

constexpr int kSurfaceCount = int(Surface::Count);

// Every shape is an instance: the static batch is one instance of world-space vertices (its
// per-instance attributes left at their constant values), everything else is instanced per shape.
//
// The light is worked out per vertex: the shapes are flat-faced boxes (and round shapes small on
// screen), so it is the same as per pixel, and on a software renderer every value a pixel works
// out or interpolates costs across the whole screen. A pixel only looks up its texture and its
// shadow and fades into the fog by its depth.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aParams;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormal;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec3 iParams;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uRepeat[8];
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
// What the face shows out of the sun (rgb) and its opacity (a).
out vec4 vShade;
// What the sun adds to it where no shadow falls.
out vec3 vSunlit;
out vec3 vUv;
out vec3 vShadow;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vec3 n = normalize(iNormal * aNormal);
    vec4 colour = aColor * iColor;
    float emission = aParams.x + iParams.x;
    float flash = iParams.y;
    float towards = dot(n, -uSunDirection);
    // Faces turned to the sky take more of its light than faces turned to the ground, and faces
    // turned from the sun take a little of what the ground throws back, so nothing facing the
    // player with the sun behind it goes black.
    float skyLight = 0.8 + 0.2 * n.y;
    float bounce = 0.25 * max(-towards, 0.0);
    vec3 shade = colour.rgb * (uAmbient * skyLight + uSunColor * bounce + emission);
    // A hit washes the shape towards white, in sun and shade alike.
    vShade = vec4(mix(shade, vec3(0.5, 0.48, 0.45), flash), colour.a);
    vSunlit = colour.rgb * uSunColor * max(towards, 0.0) * (1.0 - flash);
    // The texture lies on the face from the side it faces, in metres of the shape's own axes,
    // so it keeps its size however the shape is stretched.
    float surface = aParams.y + iParams.z;
    vec3 metres = aPosition * vec3(length(iModel[0].xyz), length(iModel[1].xyz),
                                   length(iModel[2].xyz));
    vec3 axis = abs(aNormal);
    vec2 uv = axis.y > max(axis.x, axis.z) ? metres.xz : (axis.x > axis.z ? metres.zy : metres.xy);
    vUv = vec3(uv / uRepeat[int(surface + 0.5)], surface);
    vShadow = (uShadowMatrix * world).xyz;
    gl_Position = uViewProjection * world;
}
)";

// Shared by the meshes and the sky, so both grade alike.
constexpr const char* kGrading = R"(
uniform int uGrade;
uniform vec3 uTint;
uniform float uSaturation;
uniform float uContrast;
vec3 Graded(vec3 c) {
    if (uGrade == 0) return c;
    c = clamp(c, 0.0, 1.0);
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = luminance + (c - luminance) * uSaturation;
    c = 0.5 + (c - 0.5) * uContrast;
    return clamp(c * uTint, 0.0, 1.0);
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vShade;
in vec3 vSunlit;
in vec3 vUv;
in vec3 vShadow;
uniform sampler2DArray uSurfaces;
uniform sampler2DShadow uShadow;
uniform int uShadowOn;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float lit = uShadowOn == 1 && vSunlit != vec3(0.0) ? texture(uShadow, vShadow) : 1.0;
    vec3 colour = texture(uSurfaces, vUv).rgb * 2.0 * (vShade.rgb + vSunlit * lit);
    if (uFog == 1) {
        // By depth along the view: the eye-space distance the projection leaves in w.
        float d = 1.0 / gl_FragCoord.w;
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        colour = mix(colour, uFogColor, f);
    }
    fragColor = vec4(Graded(colour), vShade.a);
}
)";

// The view ray is worked out at the three corners and interpolated: it is linear across the
// screen, and a per-pixel unprojection was most of the sky's cost on a software renderer.
constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
// Where the sky's lower edge crosses the screen's left and right sides, in GL's -1 to 1.
uniform vec2 uLowerEdge;
out vec3 vRay;
void main() {
    // A band from that edge to the top of the screen.
    float x = (gl_VertexID & 1) == 1 ? 1.0 : -1.0;
    float y = gl_VertexID >= 2 ? 1.0 : (x < 0.0 ? uLowerEdge.x : uLowerEdge.y);
    vec2 corner = vec2(x, y);
    vec4 nearPoint = uInverseViewProjection * vec4(corner, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(corner, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    // On the far plane: drawn after the opaque shapes, it only fills what they leave uncovered.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vRay);
    vec3 colour = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.35, dir.y));
    // Below the horizon the haze darkens a little, so the ground line reads at a glance.
    colour = mix(colour, uHorizonColor * 0.85, smoothstep(0.0, -0.3, dir.y));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    // A disc with a soft rim, and a glow around it (sun to the 12th, by squaring).
    float disc = smoothstep(0.9986, 0.9993, sun);
    float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4;
    colour += uSunColor * (disc * 0.8 + s8 * s4 * 0.12);
    fragColor = vec4(Graded(colour), 1.0);
}
)";

struct BatchVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 params;  // emission, surface
};

constexpr float kFlashStrength = 0.65f;

glm::vec4 ToGlm(Color c) {
    return {c.r, c.g, c.b, c.a};
}
glm::vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// A weapon farther than this from the eye is seen from a third-person camera: part of the world.
constexpr float kHandsReach = 2.0f;
// The share of the depth buffer kept for the gun in the player's hands.
constexpr double kViewModelDepth = 0.02;

int CapsuleKey(const glm::mat4& model) {
    float sx = glm::length(glm::vec3(model[0])), sy = glm::length(glm::vec3(model[1]));
    float sz = glm::length(glm::vec3(model[2]));
    float width = std::max({sx, sz, 1e-4f});
    return int(std::lround(std::clamp(sy / width, 1.0f, 10.0f) * 10));
}

// The sun as both programs light with it.
void SetSunUniforms(const GlProgram& program, const SceneLighting& lighting) {
    glm::vec3 sunDirection = glm::normalize(ToGlm(lighting.sunDirection));
    glm::vec3 sunColor = Rgb(lighting.sunColor) * lighting.sunIntensity;
    glUniform3fv(program.Uniform("uSunDirection"), 1, &sunDirection[0]);
    glUniform3fv(program.Uniform("uSunColor"), 1, &sunColor[0]);
}

// The view's colour grade, while its effect is active and enabled, for either program.
void SetGradingUniforms(const GlProgram& program, const WorldView& view) {
    const ColorGradingEffect* grade =
        view.grading && view.grading->isActiveAndEnabled() ? view.grading : nullptr;
    glUniform1i(program.Uniform("uGrade"), grade ? 1 : 0);
    if (!grade) return;
    glUniform3f(program.Uniform("uTint"), grade->tint.r, grade->tint.g, grade->tint.b);
    glUniform1f(program.Uniform("uSaturation"), grade->saturation);
    glUniform1f(program.Uniform("uContrast"), grade->contrast);
}

glm::mat3 NormalMatrix(const glm::mat4& model) {
    return glm::transpose(glm::inverse(glm::mat3(model)));
}

uint64_t Key(ObjectId id) {
    return uint64_t(id.index) << 32 | id.generation;
}

// Points the instance attributes (locations 4–12) at `offset` bytes into the instance buffer.
void PointInstances(size_t offset) {
    const auto stride = GLsizei(sizeof(float) * 32);
    auto at = [offset](size_t bytes) { return reinterpret_cast<void*>(offset + bytes); };
    for (int column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(GLuint(4 + column));
        glVertexAttribPointer(GLuint(4 + column), 4, GL_FLOAT, GL_FALSE, stride,
                              at(size_t(column) * 16));
        glVertexAttribDivisor(GLuint(4 + column), 1);
    }
    for (int column = 0; column < 3; ++column) {
        glEnableVertexAttribArray(GLuint(8 + column));
        glVertexAttribPointer(GLuint(8 + column), 3, GL_FLOAT, GL_FALSE, stride,
                              at(64 + size_t(column) * 12));
        glVertexAttribDivisor(GLuint(8 + column), 1);
    }
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, stride, at(100));
    glVertexAttribDivisor(11, 1);
    glEnableVertexAttribArray(12);
    glVertexAttribPointer(12, 3, GL_FLOAT, GL_FALSE, stride, at(116));
    glVertexAttribDivisor(12, 1);
}

}  // namespace

// Which character, if any, the objects being visited belong to.
struct PoseContext {
    const CharacterPose* pose = nullptr;
    // The root's children are the parts; deeper objects move with their part.
    bool childrenAreParts = false;
    // Below the main camera: the view model.
    bool inView = false;
};

WorldView WorldView::Of(const Camera& camera) {
    WorldView view;
    const Transform& t = camera.transform();
    view.eye = t.position();
    view.rotation = t.rotation();
    view.fieldOfView = camera.fieldOfView;
    view.nearClip = camera.nearClipPlane;
    view.farClip = camera.farClipPlane;
    view.camera = &camera;
    view.grading = camera.gameObject().GetComponent<ColorGradingEffect>();
    return view;
}

std::unique_ptr<WorldRenderer> WorldRenderer::Create(Status* status) {
    std::unique_ptr<WorldRenderer> r(new WorldRenderer());
    r->meshProgram = GlProgram::Build(
        "mesh", kMeshVertex, std::string("#version 330 core\n") + kGrading + kMeshFragment, status);
    if (!r->meshProgram) return nullptr;
    r->skyProgram = GlProgram::Build(
        "sky", kSkyVertex, std::string("#version 330 core\n") + kGrading + kSkyFragment, status);
    if (!r->skyProgram) return nullptr;
    r->shadow = SunShadow::Create(status);
    if (!r->shadow) return nullptr;
    glGenVertexArrays(1, &r->emptyVertexArray);
    glGenBuffers(1, &r->instanceBuffer);

    // Until the surfaces are made every layer is plain: one texel of "leave the colour be".
    glGenTextures(1, &r->surfaceTexture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, r->surfaceTexture);
    std::vector<uint8_t> plain(size_t(kSurfaceCount) * 4, 128);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, 1, 1, kSurfaceCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, plain.data());
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    return r;
}

WorldRenderer::~WorldRenderer() {
    auto release = [](GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vertexArray);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    };
    for (auto& [key, mesh] : meshes) release(mesh);
    release(staticBatch);
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteTextures(1, &surfaceTexture);
}

// ---- Gathering --------------------------------------------------------------------------------

void WorldRenderer::Gather(const Runtime& runtime) {
    items.clear();
    staticItems.clear();
    staticSet.clear();
    stats_ = WorldStats{.staticRebuilds = stats_.staticRebuilds};
    // The walk below finds the scene's lighting; until it does, the defaults hold.
    lighting = &defaultLighting;
    mainCamera_ = Camera::main(runtime);
    now = runtime.time.time;
    gatherCount += 1;
    if (surfacesBeingMade.valid() &&
        surfacesBeingMade.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        UploadSurfaces();

    for (const SceneObject* root : runtime.roots()) Visit(*root, glm::mat4(1), PoseContext{});
    // Characters not seen this frame are gone or hidden: a later return starts afresh.
    std::erase_if(poses, [&](const auto& entry) { return entry.second.frame != gatherCount; });
    AddFireballs();
    if (const auto* feedback = runtime.GetService<CombatFeedback>()) {
        particles.Update(*feedback, now);
        AddImpactBits();
    }
    for (Item& item : items) item.normal = NormalMatrix(item.model);
    if (staticSet != builtStaticSet) RebuildStaticBatch();
    // The surfaces are made once a scene has a level to lay them on: the first frames (the
    // splash, the menu) come up without waiting for them.
    if (!surfacesStarted && !staticSet.empty()) {
        surfacesStarted = true;
        surfacesBeingMade = std::async(std::launch::async, SurfaceTextures::Make);
    }
    glm::vec3 sun = ToGlm(lighting->sunDirection);
    if (staticBatch.indexCount > 0 && shadowStatus.ok() && (sun != shadowSun || !shadow->ready()))
        RenderShadow();
}

void WorldRenderer::UploadSurfaces() {
    SurfaceTextures made = surfacesBeingMade.get();
    constexpr int kSize = SurfaceTextures::kSize;
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTexture);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, kSurfaceCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, made.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // The nearest of the mip levels, filtered within it: nearly all of trilinear's look at half
    // its cost on a software renderer.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

void WorldRenderer::Visit(const SceneObject& object, const glm::mat4& parentWorld,
                          const PoseContext& context) {
    if (!object.activeSelf()) return;
    // UI trees are drawn by the UI painter, in pixels rather than metres.
    if (object.GetComponent<Canvas>()) return;
    if (lighting == &defaultLighting) {
        if (const auto* found = object.GetComponent<SceneLighting>(); found && found->enabled())
            lighting = found;
    }
    const Transform& t = object.transform();
    glm::mat4 local = PoseMatrix(t.localPosition(), t.localRotation(), t.localScale());
    if (context.childrenAreParts) {
        if (auto part = CharacterPartNamed(object.name))
            local = PartSwingMatrix(context.pose->partSwing(*part), local);
    }
    glm::mat4 world = parentWorld * local;

    const auto* weapon = object.GetComponent<WeaponController>();
    bool inView = context.inView || weapon;
    PoseContext forChildren{context.pose, false, inView};
    CharacterPose pose;
    glm::mat4 ownWorld = world, childWorld = world;
    // Once its rag-doll has taken over, a character lies as its limbs' bodies lie.
    const auto* character = object.GetComponent<DamageableCharacter>();
    bool ragdoll = character && character->ragdollActive;
    if (const Animator* animator = object.GetComponent<Animator>();
        animator && animator->hasStates() && !ragdoll) {
        pose = PoseOf(object);
        childWorld = world * BodyPoseMatrix(pose, 0);
        // A character drawn as one shape pivots about the bottom of that shape.
        ownWorld = world * BodyPoseMatrix(pose, -0.5f);
        forChildren = {&pose, true, inView};
        if (!inView && object.transform().childCount() > 0) AddGroundShadow(object, world);
    }
    size_t firstItem = items.size();
    for (const auto& component : object.components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (renderer && renderer->enabled()) AddRenderer(object, *renderer, ownWorld);
    }
    if (inView) {
        for (size_t i = firstItem; i < items.size(); ++i) items[i].viewModel = true;
    }
    if (weapon && weapon->enabled() && !weapon->stats.melee &&
        now - weapon->shootStartTime < kMuzzleFlashSeconds) {
        AddMuzzleFlash(*weapon);
    }
    if (const auto* grenade = object.GetComponent<Grenade>(); grenade && grenade->exploded())
        NoteBlast(*grenade);
    for (const Transform* child : t.children()) Visit(child->gameObject(), childWorld, forChildren);
}

// The pose of the animator's state, blended from the pose shown when the state last changed.
CharacterPose WorldRenderer::PoseOf(const SceneObject& character) {
    const Animator& animator = *character.GetComponent<Animator>();
    const std::string& state = animator.currentStateName();
    CharacterPose target = PoseForState(state, animator.normalizedTime());
    // Those who fight with their hands are the dead: they shamble.
    if (const auto* weapon = character.GetComponent<NpcWeapon>();
        weapon && weapon->melee && state != "Death")
        target = Shambling(target);
    auto [entry, first] = poses.try_emplace(Key(character.id()));
    PoseTrack& track = entry->second;
    if (!first && track.state != state) {
        track.from = track.shown;
        track.changedAt = now;
    }
    track.state = state;
    track.frame = gatherCount;
    // A new scene restarts the clock: a blend begun in the old one is over.
    double since = now - track.changedAt;
    bool blending = track.changedAt >= 0 && since >= 0 && since < kPoseBlendSeconds;
    track.shown =
        blending ? BlendPoses(track.from, target, float(since / kPoseBlendSeconds)) : target;
    if (const auto* body = character.GetComponent<DamageableCharacter>()) {
        if (track.hitPoints >= 0 && body->hitPoints < track.hitPoints && !body->dead())
            track.hitAt = now;
        track.hitPoints = body->hitPoints;
    }
    // The flinch rides on the pose shown, not on what a later blend starts from.
    return WithFlinch(track.shown, track.hitAt < 0 ? -1.0f : float(now - track.hitAt));
}

// A soft dark patch on the ground under a character: the sun's shadow map holds only the level.
void WorldRenderer::AddGroundShadow(const SceneObject& character, const glm::mat4& world) {
    constexpr float kRadius = 0.45f, kAlpha = 0.35f;
    glm::vec3 feet = glm::vec3(world[3]);
    float scale = glm::length(glm::vec3(world[0]));
    glm::mat4 model =
        glm::translate(glm::mat4(1), feet + glm::vec3(0, 0.03f, 0)) *
        glm::scale(glm::mat4(1), glm::vec3(2 * kRadius * scale, 0.02f, 2 * kRadius * scale));
    Item patch{PrimitiveMesh::Cylinder, 0,    model,          {0, 0, 0, kAlpha}, 0, false,
               character.layer,         feet, kRadius * scale};
    items.push_back(patch);
}

void WorldRenderer::AddRenderer(const SceneObject& object, const MeshRenderer& renderer,
                                const glm::mat4& world) {
    float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                            glm::length(glm::vec3(world[2]))});
    Item item{renderer.mesh, renderer.mesh == PrimitiveMesh::Capsule ? CapsuleKey(world) : 0, world,
              ToGlm(renderer.color), renderer.emission, renderer.flashing(), object.layer,
              glm::vec3(world[3]),
              // Half the unit cube's diagonal.
              scale * 0.8661f, renderer.surface};
    if (renderer.isStatic) {
        staticItems.push_back(item);
        staticSet.push_back({object.id(), &renderer});
    } else {
        items.push_back(item);
    }
}

void WorldRenderer::RebuildStaticBatch() {
    // Cell by cell, so each cell is one run of the index buffer.
    auto cellOf = [](const Item& item) {
        return std::tuple(item.layer, int(std::floor(item.centre.x / kStaticCellMetres)),
                          int(std::floor(item.centre.z / kStaticCellMetres)));
    };
    std::stable_sort(staticItems.begin(), staticItems.end(),
                     [&](const Item& a, const Item& b) { return cellOf(a) < cellOf(b); });

    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    std::map<int, MeshData> shapes;
    staticCells.clear();
    staticLow = glm::vec3(1e9f);
    staticHigh = glm::vec3(-1e9f);
    glm::vec3 cellLow(0), cellHigh(0);
    auto closeCell = [&] {
        if (staticCells.empty()) return;
        StaticCell& cell = staticCells.back();
        cell.indexCount = int(indices.size()) - cell.firstIndex;
        cell.centre = (cellLow + cellHigh) * 0.5f;
        cell.radius = glm::length(cellHigh - cellLow) * 0.5f;
    };
    for (size_t i = 0; i < staticItems.size(); ++i) {
        const Item& item = staticItems[i];
        if (i == 0 || cellOf(item) != cellOf(staticItems[i - 1])) {
            closeCell();
            staticCells.push_back({item.layer, {}, 0, int(indices.size()), 0, 0});
            cellLow = glm::vec3(1e9f);
            cellHigh = glm::vec3(-1e9f);
        }
        staticCells.back().renderers += 1;
        auto shape = shapes.find(item.meshKey());
        if (shape == shapes.end()) {
            shape =
                shapes
                    .emplace(item.meshKey(), BuildPrimitive(item.mesh, float(item.capsuleKey) / 10))
                    .first;
        }
        glm::mat3 normalMatrix = NormalMatrix(item.model);
        auto base = uint32_t(vertices.size());
        for (const MeshVertex& v : shape->second.vertices) {
            glm::vec3 at = glm::vec3(item.model * glm::vec4(v.position, 1));
            cellLow = glm::min(cellLow, at);
            cellHigh = glm::max(cellHigh, at);
            vertices.push_back({at,
                                glm::normalize(normalMatrix * v.normal),
                                item.color,
                                {item.emission, float(item.surface)}});
        }
        for (uint32_t index : shape->second.indices) indices.push_back(base + index);
        staticLow = glm::min(staticLow, cellLow);
        staticHigh = glm::max(staticHigh, cellHigh);
    }
    closeCell();

    if (!staticBatch.vertexArray) {
        glGenVertexArrays(1, &staticBatch.vertexArray);
        glGenBuffers(1, &staticBatch.vertexBuffer);
        glGenBuffers(1, &staticBatch.indexBuffer);
    }
    glBindVertexArray(staticBatch.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, staticBatch.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(BatchVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, staticBatch.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, params)));
    // The instance attributes stay off: their constant values make the one identity instance.
    glBindVertexArray(0);
    staticBatch.indexCount = int(indices.size());
    builtStaticSet = staticSet;
    stats_.staticRebuilds += 1;
}

void WorldRenderer::RenderShadow() {
    shadowSun = ToGlm(lighting->sunDirection);
    shadowStatus = shadow->Render(staticLow, staticHigh, shadowSun, [this] {
        glBindVertexArray(staticBatch.vertexArray);
        glDrawElements(GL_TRIANGLES, staticBatch.indexCount, GL_UNSIGNED_INT, nullptr);
        glBindVertexArray(0);
    });
}

const WorldRenderer::GpuMesh& WorldRenderer::MeshFor(int meshKey) {
    auto found = meshes.find(meshKey);
    if (found != meshes.end()) return found->second;

    MeshData data = BuildPrimitive(PrimitiveMesh(meshKey / 1000), float(meshKey % 1000) / 10);
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    // Colour and the vertex's own emission and surface come from the constant attribute values:
    // white, none, none.
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    PointInstances(0);
    glBindVertexArray(0);
    gpu.indexCount = int(data.indices.size());
    return meshes.emplace(meshKey, gpu).first->second;
}

// ---- Drawing ----------------------------------------------------------------------------------

void WorldRenderer::Draw(const WorldView& view, int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glm::mat4 projection = ProjectionMatrix(
        view.fieldOfView, float(width) / float(std::max(height, 1)), view.nearClip, view.farClip);
    glm::mat4 viewProjection = projection * ViewMatrix(view.eye, view.rotation);

    Color haze = lighting->fog ? lighting->fogColor : lighting->skyColor;
    glClearColor(haze.r * 0.85f, haze.g * 0.85f, haze.b * 0.85f, 1);
    glClearDepth(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // see ViewMatrix: the mirror into GL's space turns windings around
    glDisable(GL_BLEND);

    meshProgram->Use();
    SetLightingUniforms(view);
    // The gun first, in the front slice of the depth range: the world behind it is never shaded,
    // and the world's own depths all lie beyond it, so the gun never pokes through a wall.
    // Other views (the minimap) look from elsewhere: the gun in the player's hands is not theirs.
    if (view.camera && view.camera == mainCamera_) {
        glDepthRange(0, kViewModelDepth);
        DrawViewModel(view, width, height);
        glDepthRange(kViewModelDepth, 1);
    }
    glUniformMatrix4fv(meshProgram->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);

    Frustum frustum = Frustum::FromMatrix(viewProjection);
    glm::vec3 eye = ToGlm(view.eye), forward = ToGlm(view.rotation * Vector3::forward());
    visible.clear();
    transparent.clear();
    for (const Item& item : items) {
        if (InHands(item, eye)) continue;
        glm::vec3 toItem = item.centre - eye;
        float distance = view.camera && view.camera->layerCullSpherical ? glm::length(toItem)
                                                                        : glm::dot(toItem, forward);
        bool drawn = !Layers::InMask(view.layersLeftOut, item.layer) &&
                     frustum.MayContainSphere(item.centre, item.radius) &&
                     (!view.camera || view.camera->Draws(item.layer, distance));
        if (!drawn) {
            stats_.objectsCulled += 1;
            continue;
        }
        (item.color.a < 0.999f ? transparent : visible)
            .push_back({glm::dot(toItem, toItem), &item});
    }
    // Opaque shapes by kind, each kind nearest first: what they hide fails the depth test before
    // it is shaded, which is most of a frame's cost on a software renderer. The moving shapes go
    // before the level, which they stand in front of far more often than behind.
    std::sort(visible.begin(), visible.end(), [](const auto& a, const auto& b) {
        return std::pair(a.second->meshKey(), a.first) < std::pair(b.second->meshKey(), b.first);
    });
    drawList.clear();
    for (const auto& [distance, item] : visible) drawList.push_back(item);
    DrawItems(drawList);
    DrawStatic(view, frustum);
    // The sky costs a lot per pixel on a software renderer; the depth test keeps it off the
    // pixels the world already covers.
    // A scene with no air of its own (the menus, seen through their panels) shows the haze.
    if (view.sky && lighting != &defaultLighting) {
        DrawSky(view, viewProjection, float(width) / float(std::max(height, 1)));
        meshProgram->Use();
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
    }

    // See-through shapes last, farthest first, over what they let through.
    std::sort(transparent.begin(), transparent.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawList.clear();
    for (const auto& [distance, item] : transparent) drawList.push_back(item);
    DrawItems(drawList);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    glDepthRange(0, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void WorldRenderer::DrawStatic(const WorldView& view, const Frustum& frustum) {
    if (staticBatch.indexCount == 0) return;
    glm::vec3 eye = ToGlm(view.eye), forward = ToGlm(view.rotation * Vector3::forward());
    cellsInView.clear();
    for (const StaticCell& cell : staticCells) {
        glm::vec3 toCell = cell.centre - eye;
        // To the cell's nearest point: a cell is drawn while any of it is within reach.
        float distance = view.camera && view.camera->layerCullSpherical
                             ? glm::length(toCell) - cell.radius
                             : glm::dot(toCell, forward) - cell.radius;
        bool drawn = !Layers::InMask(view.layersLeftOut, cell.layer) &&
                     frustum.MayContainSphere(cell.centre, cell.radius) &&
                     (!view.camera || view.camera->Draws(cell.layer, std::max(distance, 0.0f)));
        if (drawn) cellsInView.push_back({glm::dot(toCell, toCell), &cell});
    }
    std::sort(cellsInView.begin(), cellsInView.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The one identity instance, white and plain, its surface taken from each vertex.
    const glm::vec4 identity[4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    glBindVertexArray(staticBatch.vertexArray);
    for (int column = 0; column < 4; ++column)
        glVertexAttrib4fv(GLuint(4 + column), &identity[column][0]);
    for (int column = 0; column < 3; ++column)
        glVertexAttrib3fv(GLuint(8 + column), &identity[column][0]);
    glVertexAttrib4f(11, 1, 1, 1, 1);
    glVertexAttrib3f(12, 0, 0, 0);
    for (const auto& [distance, cell] : cellsInView) {
        glDrawElements(GL_TRIANGLES, cell->indexCount, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(cell->firstIndex) * sizeof(uint32_t)));
        stats_.drawCalls += 1;
        stats_.staticBatched += cell->renderers;
    }
}

void WorldRenderer::DrawItems(const std::vector<const Item*>& list) {
    if (list.empty()) return;
    instances.clear();
    for (const Item* item : list) {
        instances.push_back(
            {item->model,
             item->normal,
             item->color,
             {item->emission, item->flash ? kFlashStrength : 0.0f, float(item->surface)}});
    }
    static_assert(sizeof(Instance) == sizeof(float) * 32, "PointInstances reads this layout");
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Orphaned each time: the driver need not wait for the draws still reading the last one.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
    size_t first = 0;
    while (first < list.size()) {
        size_t end = first + 1;
        while (end < list.size() && list[end]->meshKey() == list[first]->meshKey()) ++end;
        const GpuMesh& mesh = MeshFor(list[first]->meshKey());
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        PointInstances(first * sizeof(Instance));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                GLsizei(end - first));
        stats_.drawCalls += 1;
        stats_.objectsDrawn += int(end - first);
        first = end;
    }
    glBindVertexArray(0);
}

// The grenade is gone at the end of the frame it blows up in: the gather catches it while it is
// here.
void WorldRenderer::NoteBlast(const Grenade& grenade) {
    ObjectId id = grenade.gameObject().id();
    bool known =
        std::any_of(blasts.begin(), blasts.end(), [&](const Blast& b) { return b.grenade == id; });
    if (!known)
        blasts.push_back(
            {id, ToGlm(grenade.transform().position()), grenade.explosion.radius, now});
}

void WorldRenderer::AddFireballs() {
    // A new scene restarts the clock; its blasts are the old scene's.
    std::erase_if(blasts, [&](const Blast& b) {
        return now < b.startedAt || now - b.startedAt > kBlastSeconds;
    });
    for (const Blast& blast : blasts) {
        float age = float((now - blast.startedAt) / kBlastSeconds);
        float size = blast.radius * (0.15f + 0.55f * std::sqrt(age));
        glm::mat4 model =
            glm::translate(glm::mat4(1), blast.centre) * glm::scale(glm::mat4(1), glm::vec3(size));
        Item fireball{PrimitiveMesh::Sphere,
                      0,
                      model,
                      {1.0f, 0.55f - 0.3f * age, 0.15f, 0.9f * (1 - age)},
                      1.2f,
                      false,
                      0,
                      blast.centre,
                      size * 0.5f};
        items.push_back(fireball);
    }
}

void WorldRenderer::AddImpactBits() {
    for (const ImpactParticles::Bit& bit : particles.bits()) {
        glm::mat4 model = glm::translate(glm::mat4(1), bit.position) *
                          glm::scale(glm::mat4(1), glm::vec3(bit.size));
        items.push_back({PrimitiveMesh::Box, 0, model, bit.color, bit.emission, false, 0,
                         bit.position, bit.size});
    }
}

bool WorldRenderer::InHands(const Item& item, const glm::vec3& eye) {
    return item.viewModel && glm::distance(item.centre, eye) < kHandsReach;
}

void WorldRenderer::DrawViewModel(const WorldView& view, int width, int height) {
    constexpr float kNear = 0.01f, kFar = 20;
    glm::vec3 eye = ToGlm(view.eye);
    drawList.clear();
    for (const Item& item : items) {
        if (InHands(item, eye)) drawList.push_back(&item);
    }
    if (drawList.empty()) return;
    glm::mat4 projection =
        ProjectionMatrix(view.fieldOfView, float(width) / float(std::max(height, 1)), kNear, kFar);
    glm::mat4 viewProjection = projection * ViewMatrix(view.eye, view.rotation);
    glUniformMatrix4fv(meshProgram->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    DrawItems(drawList);
}

void WorldRenderer::AddMuzzleFlash(const WeaponController& weapon) {
    constexpr float kCore = 0.05f, kPlumeWidth = 0.035f, kPlumeLength = 0.16f;
    const Transform* muzzle = weapon.muzzle.get();
    if (!muzzle) return;
    glm::vec3 at = ToGlm(muzzle->position());
    // A round core at the barrel's tip and a plume thrown forward along it.
    glm::mat4 pose = PoseMatrix(muzzle->position(), muzzle->rotation(), Vector3::one());
    glm::mat4 core = pose * glm::scale(glm::mat4(1), glm::vec3(kCore));
    glm::mat4 plume = pose * glm::translate(glm::mat4(1), {0, 0, kPlumeLength * 0.45f}) *
                      glm::scale(glm::mat4(1), {kPlumeWidth, kPlumeWidth, kPlumeLength});
    int layer = weapon.gameObject().layer;
    for (const glm::mat4& model : {core, plume}) {
        Item flash{PrimitiveMesh::Sphere, 0, model, {1.0f, 0.8f, 0.35f, 1}, 1.5f, false, layer, at,
                   kPlumeLength};
        flash.viewModel = true;
        items.push_back(flash);
    }
}

void WorldRenderer::DrawSky(const WorldView& view, const glm::mat4& viewProjection, float aspect) {
    // The sky is only seen above the horizon: below it every map shows its ground. Covering
    // just that band, a little below the horizon, spares the depth test of the rest of the
    // screen, which on a software renderer costs nearly what shading it would. The view ray
    // through a point (x, y) of the screen, in GL's -1 to 1, is forward + x tan·right +
    // y tan·up: its height rises linearly with y, so the band's lower edge is a straight line.
    constexpr float kBelowHorizon = 0.05f;
    float tanY = std::tan(std::clamp(view.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad);
    float tanX = tanY * aspect;
    float rightRise = (view.rotation * Vector3::right()).y * tanX;
    float upRise = (view.rotation * Vector3::up()).y * tanY;
    float forwardRise = (view.rotation * Vector3::forward()).y;
    glm::vec2 lowerEdge(-1, -1);
    // Looking near straight up or down the horizon runs off the screen: the whole of it is sky.
    if (upRise > 1e-3f) {
        lowerEdge.x = (-kBelowHorizon - forwardRise + rightRise) / upRise;
        lowerEdge.y = (-kBelowHorizon - forwardRise - rightRise) / upRise;
        lowerEdge = glm::clamp(lowerEdge, glm::vec2(-1), glm::vec2(1));
        if (lowerEdge.x >= 1 && lowerEdge.y >= 1) return;
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyProgram->Use();
    glm::mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(skyProgram->Uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    glm::vec3 sky = Rgb(lighting->skyColor);
    glm::vec3 horizon = Rgb(lighting->fog ? lighting->fogColor : lighting->skyColor);
    glUniform3fv(skyProgram->Uniform("uSkyColor"), 1, &sky[0]);
    glUniform3fv(skyProgram->Uniform("uHorizonColor"), 1, &horizon[0]);
    SetSunUniforms(*skyProgram, *lighting);
    SetGradingUniforms(*skyProgram, view);
    glUniform2f(skyProgram->Uniform("uLowerEdge"), lowerEdge.x, lowerEdge.y);
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    stats_.drawCalls += 1;
}

void WorldRenderer::SetLightingUniforms(const WorldView& view) {
    SetSunUniforms(*meshProgram, *lighting);
    glm::vec3 ambient = Rgb(lighting->ambientColor);
    glUniform3fv(meshProgram->Uniform("uAmbient"), 1, &ambient[0]);

    bool fog = view.fog && lighting->fog;
    glUniform1i(meshProgram->Uniform("uFog"), fog ? 1 : 0);
    if (fog) {
        // A camera that sees less far than the fog (menus lower it to 10 m) pulls the fog in,
        // so the world fades into the haze instead of ending at a hard edge.
        float end = std::min(lighting->fogEnd, view.farClip);
        float start = std::min(lighting->fogStart, end * 0.5f);
        glm::vec3 fogColor = Rgb(lighting->fogColor);
        glUniform3fv(meshProgram->Uniform("uFogColor"), 1, &fogColor[0]);
        glUniform2f(meshProgram->Uniform("uFogRange"), start, end);
    }
    SetGradingUniforms(*meshProgram, view);

    float repeat[kSurfaceCount];
    for (int s = 0; s < kSurfaceCount; ++s) repeat[s] = SurfaceRepeatMetres(Surface(s));
    glUniform1fv(meshProgram->Uniform("uRepeat"), kSurfaceCount, repeat);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceTexture);
    glUniform1i(meshProgram->Uniform("uSurfaces"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow->texture());
    glUniform1i(meshProgram->Uniform("uShadow"), 1);
    glActiveTexture(GL_TEXTURE0);
    // The level's shadows fall only where the level is; a view without it (the minimap's
    // shapes seen from above) has none to show.
    bool shadows = shadow->ready() && staticBatch.indexCount > 0;
    glUniform1i(meshProgram->Uniform("uShadowOn"), shadows ? 1 : 0);
    glUniformMatrix4fv(meshProgram->Uniform("uShadowMatrix"), 1, GL_FALSE,
                       &shadow->lightMatrix()[0][0]);
    // What the per-object meshes read for the attributes they leave out.
    glVertexAttrib4f(2, 1, 1, 1, 1);
    glVertexAttrib2f(3, 0, 0);
}
