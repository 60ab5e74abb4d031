#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/ImpactParticles.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/ObjectId.h"
#include "platform/runtime/Status.h"

class Camera;
class ColorGradingEffect;
class GlProgram;
class Grenade;
class Runtime;
class SceneObject;
class WeaponController;

// One point of view onto the world for one Draw.
struct WorldView {
    Vector3 eye;
    Quaternion rotation;
    // Vertical, degrees.
    float fieldOfView = 60;
    // Metres.
    float nearClip = 0.1f;
    float farClip = 1000;
    // The camera whose layer mask and per-layer distances apply; null draws every layer.
    const Camera* camera = nullptr;
    // The sky behind everything; without it the viewport is cleared to the ground's haze.
    bool sky = true;
    bool fog = true;
    // Applied to every pixel drawn while it is active and enabled; null for none.
    const ColorGradingEffect* grading = nullptr;

    // The view of a camera from its object's world pose.
    static WorldView Of(const Camera& camera);
};

// What the last Draw cost, for the frame statistics overlay.
struct WorldStats {
    int drawCalls = 0;
    int objectsDrawn = 0;
    int objectsCulled = 0;
    int staticBatched = 0;
    int staticRebuilds = 0;  // since start-up
};

// Draws the scene's MeshRenderers with OpenGL 3.3: primitive shapes lit by the scene's
// SceneLighting (its defaults when the scene has none), with fog, hit flashes, emission, the
// colour grade and characters posed from their animators (see CharacterPose.h).
//
// The player's weapon (an object with a WeaponController and what hangs below it), while it is
// within reach of the main camera's eye, is drawn with its own near plane in a depth range of its
// own in front of the world's, so a gun never pokes through a wall; a gun that fired in the last
// kMuzzleFlashSeconds shows a small flash at its `muzzle` (a few frames, clear of the crosshair).
// Where the player's shots land, the impacts of the scene's CombatFeedback throw up blood, dust
// or sparks (ImpactParticles); a character that was just hit flinches back. A grenade that blows up
// leaves a fireball for kBlastSeconds of scaled time.
//
// Static renderers are merged into one vertex buffer, built when the set of them changes
// (objects come or go, are shown or hidden); a static renderer on a layer the main camera culls
// by distance is drawn on its own so the culling still applies. Needs the GL context current
// for its whole life.
class WorldRenderer {
public:
    static constexpr double kMuzzleFlashSeconds = 0.05;
    static constexpr double kBlastSeconds = 0.6;

    static std::unique_ptr<WorldRenderer> Create(Status* status);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Collects this frame's renderers and their poses; call once per frame before Draw.
    void Gather(const Runtime& runtime);
    // Draws what Gather collected from `view` into the pixel rect (x, y from the bottom-left of
    // the window, as GL counts) and leaves GL's viewport and scissor set to it.
    void Draw(const WorldView& view, int x, int y, int width, int height);
    // Counts of the Draws since the last Gather.
    const WorldStats& stats() const { return stats_; }
    // The scene's main camera as the last Gather found it; null when it has none.
    const Camera* mainCamera() const { return mainCamera_; }

private:
    struct GpuMesh {
        unsigned vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct Item {
        PrimitiveMesh mesh;
        int capsuleKey;  // tenths of height over width, capsules only
        glm::mat4 model;
        glm::vec4 color;
        float emission;
        bool flash;
        int layer;
        glm::vec3 centre;
        float radius;
        // Part of the player's weapon: drawn last, over the world, while it is at the eye.
        bool viewModel = false;
    };
    static bool InHands(const Item& item, const glm::vec3& eye);
    struct Batched {
        ObjectId id;
        const MeshRenderer* renderer;
        friend bool operator==(const Batched&, const Batched&) = default;
    };

    WorldRenderer() = default;
    void Visit(const SceneObject& object, const glm::mat4& parentWorld,
               const struct PoseContext& context);
    void AddRenderer(const SceneObject& object, const MeshRenderer& renderer,
                     const glm::mat4& world);
    void RebuildStaticBatch();
    const GpuMesh& MeshFor(PrimitiveMesh mesh, int capsuleKey);
    void DrawSky(const WorldView& view, const glm::mat4& viewProjection);
    void SetLightingUniforms(const WorldView& view);
    void DrawItem(const Item& item, const GpuMesh& mesh);
    void AddMuzzleFlash(const WeaponController& weapon);
    void NoteBlast(const Grenade& grenade);
    void AddFireballs();
    void AddImpactBits();
    void DrawViewModel(const WorldView& view, int width, int height);

    std::unique_ptr<GlProgram> meshProgram;
    std::unique_ptr<GlProgram> skyProgram;
    unsigned emptyVertexArray = 0;
    std::map<int, GpuMesh> meshes;
    GpuMesh staticBatch;

    SceneLighting defaultLighting;
    const SceneLighting* lighting = &defaultLighting;
    const Camera* mainCamera_ = nullptr;
    // Scaled time of the frame gathered, for the muzzle flash and the blasts.
    double now = 0;
    // Grenades that have gone off, shown as a fireball that swells and fades.
    struct Blast {
        ObjectId grenade;
        glm::vec3 centre;
        float radius;
        double startedAt;
    };
    std::vector<Blast> blasts;
    ImpactParticles particles;
    std::vector<Item> items;
    std::vector<Item> staticItems;
    std::vector<Batched> staticSet, builtStaticSet;
    // What one Draw lets through its culling, by squared distance from the eye; kept between
    // Draws so their room is allocated once, not twice a view every frame.
    std::vector<std::pair<float, const Item*>> visible, transparent;
    WorldStats stats_;
};
