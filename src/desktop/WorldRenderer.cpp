#include "desktop/WorldRenderer.h"

#include <GL/glcorearb.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "desktop/CharacterPose.h"
#include "desktop/GlProgram.h"
#include "desktop/PrimitiveMeshes.h"
#include "desktop/RenderMath.h"
#include "kit/CombatFeedback.h"
#include "kit/DamageableCharacter.h"
#include "kit/Grenade.h"
#include "kit/WeaponController.h"
#include "platform/animation/Animator.h"
#include "platform/packages/colorgrading/ColorGradingEffect.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Canvas.h"

namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEmission;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform float uEmission;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out float vEmission;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor * uColor;
    vEmission = aEmission + uEmission;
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
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in float vEmission;
uniform vec3 uEye;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform float uFlash;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float sun = max(dot(n, -uSunDirection), 0.0);
    // Faces turned to the sky take more of its light than faces turned to the ground.
    float skyLight = 0.7 + 0.3 * n.y;
    vec3 colour = vColor.rgb * (uAmbient * skyLight + uSunColor * sun) + vColor.rgb * vEmission;
    colour = mix(colour, vec3(1.0, 0.96, 0.9), uFlash);
    if (uFog == 1) {
        float d = distance(vWorld, uEye);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        colour = mix(colour, uFogColor, f);
    }
    fragColor = vec4(Graded(colour), vColor.a);
}
)";

constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    // One triangle that covers the screen.
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = corner;
    // On the far plane: drawn after the opaque shapes, it only fills what they leave uncovered.
    gl_Position = vec4(corner, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uSkyColor;
uniform vec3 uHorizonColor;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    vec3 colour = mix(uHorizonColor, uSkyColor, smoothstep(0.0, 0.35, dir.y));
    // Below the horizon the haze darkens a little, so the ground line reads at a glance.
    colour = mix(colour, uHorizonColor * 0.85, smoothstep(0.0, -0.3, dir.y));
    float sun = max(dot(dir, -uSunDirection), 0.0);
    colour += uSunColor * (pow(sun, 400.0) * 0.8 + pow(sun, 12.0) * 0.12);
    fragColor = vec4(Graded(colour), 1.0);
}
)";

struct BatchVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    float emission;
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

// Degrees a character is knocked back `sinceHit` scaled seconds after a hit: a sharp jolt that
// settles within a quarter of a second.
float FlinchDegrees(double sinceHit) {
    constexpr double kFlinchSeconds = 0.25;
    constexpr float kFlinchDepth = 14;
    if (sinceHit < 0 || sinceHit > kFlinchSeconds) return 0;
    auto t = float(sinceHit / kFlinchSeconds);
    return kFlinchDepth * std::sin(float(M_PI) * std::sqrt(t));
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
    glGenVertexArrays(1, &r->emptyVertexArray);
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
}

// ---- Gathering --------------------------------------------------------------------------------

void WorldRenderer::Gather(const Runtime& runtime) {
    items.clear();
    staticItems.clear();
    staticSet.clear();
    stats_ = WorldStats{.staticRebuilds = stats_.staticRebuilds};
    lighting = runtime.FindObjectOfType<SceneLighting>();
    if (!lighting || !lighting->enabled()) lighting = &defaultLighting;
    mainCamera_ = Camera::main(runtime);
    now = runtime.time.time;

    for (const SceneObject* root : runtime.roots()) Visit(*root, glm::mat4(1), PoseContext{});
    AddFireballs();
    if (const auto* feedback = runtime.GetService<CombatFeedback>()) {
        particles.Update(*feedback, now);
        AddImpactBits();
    }
    if (staticSet != builtStaticSet) RebuildStaticBatch();
}

void WorldRenderer::Visit(const SceneObject& object, const glm::mat4& parentWorld,
                          const PoseContext& context) {
    if (!object.activeSelf()) return;
    // UI trees are drawn by the UI painter, in pixels rather than metres.
    if (object.GetComponent<Canvas>()) return;
    const Transform& t = object.transform();
    glm::mat4 local = PoseMatrix(t.localPosition, t.localRotation, t.localScale);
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
        pose = PoseForState(animator->currentStateName(), animator->normalizedTime());
        if (character && !character->dead())
            pose.lean -= FlinchDegrees(now - character->lastHitTime);
        childWorld = world * BodyPoseMatrix(pose, 0);
        // A character drawn as one shape pivots about the bottom of that shape.
        ownWorld = world * BodyPoseMatrix(pose, -0.5f);
        forChildren = {&pose, true, inView};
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

void WorldRenderer::AddRenderer(const SceneObject& object, const MeshRenderer& renderer,
                                const glm::mat4& world) {
    float scale = std::max({glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])),
                            glm::length(glm::vec3(world[2]))});
    Item item{renderer.mesh, renderer.mesh == PrimitiveMesh::Capsule ? CapsuleKey(world) : 0, world,
              ToGlm(renderer.color), renderer.emission, renderer.flashing(), object.layer,
              glm::vec3(world[3]),
              // Half the unit cube's diagonal.
              scale * 0.8661f};
    bool culledByDistance = mainCamera_ && object.layer >= 0 && object.layer < 32 &&
                            mainCamera_->layerCullDistances[size_t(object.layer)] > 0;
    if (renderer.isStatic && !culledByDistance) {
        staticItems.push_back(item);
        staticSet.push_back({object.id(), &renderer});
    } else {
        items.push_back(item);
    }
}

void WorldRenderer::RebuildStaticBatch() {
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    std::map<int, MeshData> shapes;
    for (const Item& item : staticItems) {
        int key = int(item.mesh) * 1000 + item.capsuleKey;
        auto shape = shapes.find(key);
        if (shape == shapes.end()) {
            shape =
                shapes.emplace(key, BuildPrimitive(item.mesh, float(item.capsuleKey) / 10)).first;
        }
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        auto base = uint32_t(vertices.size());
        for (const MeshVertex& v : shape->second.vertices) {
            vertices.push_back({glm::vec3(item.model * glm::vec4(v.position, 1)),
                                glm::normalize(normalMatrix * v.normal), item.color,
                                item.emission});
        }
        for (uint32_t i : shape->second.indices) indices.push_back(base + i);
    }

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
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(BatchVertex, emission)));
    glBindVertexArray(0);
    staticBatch.indexCount = int(indices.size());
    builtStaticSet = staticSet;
    stats_.staticRebuilds += 1;
}

const WorldRenderer::GpuMesh& WorldRenderer::MeshFor(PrimitiveMesh mesh, int capsuleKey) {
    int key = int(mesh) * 1000 + capsuleKey;
    auto found = meshes.find(key);
    if (found != meshes.end()) return found->second;

    MeshData data = BuildPrimitive(mesh, float(capsuleKey) / 10);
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
    // Colour and emission come from the constant attribute values: white, none.
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
    glBindVertexArray(0);
    gpu.indexCount = int(data.indices.size());
    return meshes.emplace(key, gpu).first->second;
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

    if (staticBatch.indexCount > 0) {
        glm::mat4 identity(1);
        glm::mat3 identityNormal(1);
        glUniformMatrix4fv(meshProgram->Uniform("uModel"), 1, GL_FALSE, &identity[0][0]);
        glUniformMatrix3fv(meshProgram->Uniform("uNormalMatrix"), 1, GL_FALSE,
                           &identityNormal[0][0]);
        glUniform4f(meshProgram->Uniform("uColor"), 1, 1, 1, 1);
        glUniform1f(meshProgram->Uniform("uEmission"), 0);
        glUniform1f(meshProgram->Uniform("uFlash"), 0);
        glBindVertexArray(staticBatch.vertexArray);
        glDrawElements(GL_TRIANGLES, staticBatch.indexCount, GL_UNSIGNED_INT, nullptr);
        stats_.drawCalls += 1;
        stats_.staticBatched += int(builtStaticSet.size());
    }

    Frustum frustum = Frustum::FromMatrix(viewProjection);
    glm::vec3 eye = ToGlm(view.eye), forward = ToGlm(view.rotation * Vector3::forward());
    visible.clear();
    transparent.clear();
    for (const Item& item : items) {
        if (InHands(item, eye)) continue;
        glm::vec3 toItem = item.centre - eye;
        float distance = view.camera && view.camera->layerCullSpherical ? glm::length(toItem)
                                                                        : glm::dot(toItem, forward);
        bool drawn = frustum.MayContainSphere(item.centre, item.radius) &&
                     (!view.camera || view.camera->Draws(item.layer, distance));
        if (!drawn) {
            stats_.objectsCulled += 1;
            continue;
        }
        (item.color.a < 0.999f ? transparent : visible)
            .push_back({glm::dot(toItem, toItem), &item});
    }
    // Opaque shapes nearest first: what they hide fails the depth test before it is shaded,
    // which is most of a frame's cost on a software renderer.
    std::sort(visible.begin(), visible.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, item] : visible)
        DrawItem(*item, MeshFor(item->mesh, item->capsuleKey));
    // The sky costs a lot per pixel on a software renderer; the depth test keeps it off the
    // pixels the world already covers.
    if (view.sky) {
        DrawSky(view, viewProjection);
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
    for (const auto& [distance, item] : transparent)
        DrawItem(*item, MeshFor(item->mesh, item->capsuleKey));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    glDepthRange(0, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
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
    bool any = std::any_of(items.begin(), items.end(),
                           [&](const Item& item) { return InHands(item, eye); });
    if (!any) return;
    glm::mat4 projection =
        ProjectionMatrix(view.fieldOfView, float(width) / float(std::max(height, 1)), kNear, kFar);
    glm::mat4 viewProjection = projection * ViewMatrix(view.eye, view.rotation);
    glUniformMatrix4fv(meshProgram->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    for (const Item& item : items) {
        if (InHands(item, eye)) DrawItem(item, MeshFor(item.mesh, item.capsuleKey));
    }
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

void WorldRenderer::DrawSky(const WorldView& view, const glm::mat4& viewProjection) {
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
    glBindVertexArray(emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.drawCalls += 1;
}

void WorldRenderer::SetLightingUniforms(const WorldView& view) {
    glm::vec3 eye = ToGlm(view.eye);
    glUniform3fv(meshProgram->Uniform("uEye"), 1, &eye[0]);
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
    // What the per-object meshes read for the attributes they leave out.
    glVertexAttrib4f(2, 1, 1, 1, 1);
    glVertexAttrib1f(3, 0);
}

void WorldRenderer::DrawItem(const Item& item, const GpuMesh& mesh) {
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix4fv(meshProgram->Uniform("uModel"), 1, GL_FALSE, &item.model[0][0]);
    glUniformMatrix3fv(meshProgram->Uniform("uNormalMatrix"), 1, GL_FALSE, &normalMatrix[0][0]);
    glUniform4fv(meshProgram->Uniform("uColor"), 1, &item.color[0]);
    glUniform1f(meshProgram->Uniform("uEmission"), item.emission);
    glUniform1f(meshProgram->Uniform("uFlash"), item.flash ? kFlashStrength : 0.0f);
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    stats_.drawCalls += 1;
    stats_.objectsDrawn += 1;
}
