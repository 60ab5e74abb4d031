#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "desktop/CharacterPose.h"
#include "desktop/ImpactParticles.h"
#include "desktop/SurfaceTextures.h"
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
class SunShadow;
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
    // Layers this view leaves out whatever its camera draws (the minimap skips the bodies whose
    // markers it shows).
    uint32_t layersLeftOut = 0;
    // The sky behind everything, in a scene with a SceneLighting of its own; without either the
    // viewport is cleared to the ground's haze.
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

// Draws the scene's MeshRenderers with OpenGL 3.3: primitive shapes textured after their
// Surface and lit by the scene's SceneLighting (its defaults when the scene has none), with the
// sun's shadows from the level's fixed geometry, a dark patch under each character, fog, hit
// flashes, emission, the colour grade and characters posed from their animators (see
// CharacterPose.h), a change of state blending from the old pose over kPoseBlendSeconds and a
// hit making it flinch; a character whose rag-doll has taken over is drawn as its limbs lie.
//
// The player's weapon (an object with a WeaponController and what hangs below it), while it is
// within reach of the main camera's eye, is drawn with its own near plane in a depth range of its
// own in front of the world's, so a gun never pokes through a wall; a gun that fired in the last
// kMuzzleFlashSeconds shows a small flash at its `muzzle` (a few frames, clear of the crosshair).
// Where the player's shots land, the impacts of the scene's CombatFeedback throw up blood, dust
// or sparks (ImpactParticles). A grenade that blows up leaves a fireball for kBlastSeconds of
// scaled time.
//
// Static renderers are merged into one vertex buffer, built when the set of them changes
// (objects come or go, are shown or hidden), in cells of kStaticCellMetres on the ground, each
// drawn or culled as a whole (by the view and by its layer's distance, measured to the cell's
// nearest point). Every other shape is drawn instanced, one draw per kind of shape. Needs the GL
// context current for its whole life.
class WorldRenderer {
public:
    static constexpr double kMuzzleFlashSeconds = 0.05;
    static constexpr double kBlastSeconds = 0.6;
    static constexpr double kPoseBlendSeconds = 0.2;
    static constexpr float kStaticCellMetres = 25;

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
        Surface surface = Surface::Plain;
        // Worked out once a gather, however many views draw the item.
        glm::mat3 normal{1};
        // Part of the player's weapon: drawn last, over the world, while it is at the eye.
        bool viewModel = false;
        int meshKey() const { return int(mesh) * 1000 + capsuleKey; }
    };
    static bool InHands(const Item& item, const glm::vec3& eye);
    struct Batched {
        ObjectId id;
        const MeshRenderer* renderer;
        friend bool operator==(const Batched&, const Batched&) = default;
    };
    // One cell of the static batch: a run of its index buffer, all on one layer.
    struct StaticCell {
        int layer;
        glm::vec3 centre;
        float radius;
        int firstIndex, indexCount, renderers;
    };
    // The pose a character showed last and the state it was in, to blend a change of state.
    struct PoseTrack {
        std::string state;
        CharacterPose shown, from;
        double changedAt = -1;
        // Hit points as last seen, and when they last fell: a hit.
        float hitPoints = -1;
        double hitAt = -1;
        long frame = 0;
    };

    WorldRenderer() = default;
    void Visit(const SceneObject& object, const glm::mat4& parentWorld,
               const struct PoseContext& context);
    CharacterPose PoseOf(const SceneObject& character);
    void AddRenderer(const SceneObject& object, const MeshRenderer& renderer,
                     const glm::mat4& world);
    void AddGroundShadow(const SceneObject& character, const glm::mat4& world);
    void RebuildStaticBatch();
    void RenderShadow();
    void UploadSurfaces();
    const GpuMesh& MeshFor(int meshKey);
    void DrawSky(const WorldView& view, const glm::mat4& viewProjection, float aspect);
    void SetLightingUniforms(const WorldView& view);
    void DrawStatic(const WorldView& view, const struct Frustum& frustum);
    // Draws the items in order, one instanced draw per run of the same shape.
    void DrawItems(const std::vector<const Item*>& list);
    void AddMuzzleFlash(const WeaponController& weapon);
    void NoteBlast(const Grenade& grenade);
    void AddFireballs();
    void AddImpactBits();
    void DrawViewModel(const WorldView& view, int width, int height);

    std::unique_ptr<GlProgram> meshProgram;
    std::unique_ptr<GlProgram> skyProgram;
    std::unique_ptr<SunShadow> shadow;
    unsigned emptyVertexArray = 0;
    unsigned instanceBuffer = 0;
    unsigned surfaceTexture = 0;
    // Made on a thread of their own once a level first shows; the shapes are drawn plain until
    // they arrive.
    std::future<SurfaceTextures> surfacesBeingMade;
    bool surfacesStarted = false;
    // A driver that cannot draw the sun's depth picture leaves the world without shadows.
    Status shadowStatus = Status::Done();
    std::map<int, GpuMesh> meshes;
    GpuMesh staticBatch;
    std::vector<StaticCell> staticCells;
    glm::vec3 staticLow{0}, staticHigh{0}, shadowSun{0};

    SceneLighting defaultLighting;
    const SceneLighting* lighting = &defaultLighting;
    const Camera* mainCamera_ = nullptr;
    // Scaled time of the frame gathered, for the muzzle flash, the blasts and pose blends.
    double now = 0;
    long gatherCount = 0;
    // By object id (index and generation in one number).
    std::map<uint64_t, PoseTrack> poses;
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
    std::vector<const Item*> drawList;
    std::vector<std::pair<float, const StaticCell*>> cellsInView;
    struct Instance {
        glm::mat4 model;
        glm::mat3 normal;
        glm::vec4 color;
        glm::vec3 params;  // emission, flash, surface
    };
    std::vector<Instance> instances;
    WorldStats stats_;
};
