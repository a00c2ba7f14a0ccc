#pragma once

#include <map>
#include <memory>
#include <vector>

#include <array>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "platform/desktop/DrawStats.h"
#include "platform/desktop/GlShader.h"
#include "platform/desktop/HighlightPass.h"
#include "platform/desktop/MeshLibrary.h"
#include "platform/desktop/ParticleSimulator.h"
#include "platform/desktop/RenderQueue.h"
#include "platform/desktop/SceneEnvironment.h"
#include "platform/desktop/SkinnedGpuMesh.h"

namespace engine {
class Animator;
class Camera;
class Renderer;
class TerrainCollider;
class World;
}  // namespace engine

namespace platform {

class TextureLibrary;

// Draws the world's render model through its main camera: every shown mesh renderer,
// culled to the view and to the view distance (the fog's end), at the detail level its
// distance asks for, grouped into instanced draws; then the particles. A skinned mesh view
// whose mesh names a model (engine::ModelLibrary) is drawn in a call of its own, posed by the
// animator on its object or above it and skinned in the vertex shader.
// A renderer with the mesh "Heightfield" draws its object's terrain collider in blocks,
// far blocks coarser, near ones with grass tufts when its material has "_Grass"; the
// player gets a soft round shadow on the ground; highlighted renderers get a rim on top. Needs a current OpenGL 3.3
// core context.
class SceneRenderer {
public:
    // Keeps a reference to `textures`, which must outlive the renderer.
    explicit SceneRenderer(TextureLibrary& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the camera's background and draws; [out] stats: the draws are added to it.
    void Render(engine::World& world, int width, int height, DrawStats& stats);

private:
    struct View {
        engine::Matrix4 viewProjection{1};
        engine::Vector3 position{0};
        engine::Vector3 right{1, 0, 0};
        engine::Vector3 up{0, 1, 0};
        std::array<engine::Vector4, 6> planes;
        float detailDistanceScale = 1;
        float farDistance = 1e9f;  // nothing lit farther away is drawn
    };
    // A terrain collider cut into square blocks with two detail levels and grass.
    struct TerrainBlock {
        std::unique_ptr<GpuMesh> detail[2];
        std::unique_ptr<GpuMesh> tufts;
        engine::Vector3 centre{0};  // local
        float radius = 0;
    };
    struct TerrainDrawing {
        std::vector<TerrainBlock> blocks;
        float lowest = 0;  // local heights
        float highest = 0;
    };
    // A skinned model with its GPU mesh; the model is held so that its address stays its own.
    struct SkinnedDrawing {
        std::shared_ptr<const engine::SkinnedModel> model;
        std::unique_ptr<SkinnedGpuMesh> mesh;
    };
    // One skinned instance of this frame: a draw call of its own with its joints.
    struct SkinnedDraw {
        const SkinnedGpuMesh* mesh = nullptr;
        const engine::Material* material = nullptr;
        const engine::Material* region = nullptr;  // the second region's, when the view names one
        engine::Matrix4 model{1};
        std::vector<engine::Matrix4> joints;
    };
    static View ViewOf(const engine::Camera& camera, float detailDistanceScale, float farDistance);
    const TerrainDrawing& TerrainOf(const engine::TerrainCollider& terrain, float grass);
    void CollectTerrain(engine::Renderer& renderer, const engine::TerrainCollider& terrain,
                        const engine::Material& material, const View& view);
    void CollectShadow(engine::World& world, const View& view);
    void Collect(engine::World& world, const View& view);
    void CollectRenderer(engine::Renderer& renderer, const View& view);
    void CollectParticles(const View& view);
    const SkinnedDrawing* SkinnedOf(engine::Renderer& renderer);
    void Pose(const engine::SkinnedModel& model, const engine::Animator* animator, float time,
              std::vector<engine::JointPose>& pose);
    void CollectSkinned(engine::Renderer& renderer, const SkinnedDrawing& drawing, const engine::Material& material,
                        const View& view);
    void DrawSkinned(DrawStats& stats);
    void SetFrameUniforms(GlShader& shader, const View& view, const SceneEnvironment& env, float time);
    void SetMaterial(GlShader& shader, const engine::Material& material, bool billboard);
    // The second region's material on the skinned program; null turns the region off.
    void SetRegionMaterial(GlShader& shader, const engine::Material* material);
    void DrawQueue(DrawStats& stats);

    TextureLibrary& textures_;
    GLuint instanceBuffer_ = 0;
    MeshLibrary meshes_;
    GlShader shader_;
    GlShader skinnedShader_;
    RenderQueue queue_;
    HighlightPass highlights_;
    ParticleSimulator particles_;
    engine::Material defaultMaterial_{"Default"};
    engine::Material particleMaterial_{"Particles"};
    engine::Material tuftMaterial_{"GrassTufts"};
    engine::Material shadowMaterial_{"BlobShadow"};
    std::map<std::int64_t, TerrainDrawing> terrains_;                   // by collider instance id
    std::map<std::string, SkinnedDrawing, std::less<>> skinnedMeshes_;  // by model name
    std::vector<SkinnedDraw> skinned_;
    std::vector<engine::JointPose> pose_, fadePose_;
    engine::Vector2 heightRange_{0, 1};  // world heights of the drawn ground, for its shading
};

}  // namespace platform
