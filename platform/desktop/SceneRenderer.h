#pragma once

#include <array>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "platform/desktop/DrawStats.h"
#include "platform/desktop/GlShader.h"
#include "platform/desktop/MeshLibrary.h"
#include "platform/desktop/ParticleSimulator.h"
#include "platform/desktop/RenderQueue.h"
#include "platform/desktop/SceneEnvironment.h"

namespace engine {
class Camera;
class Renderer;
class World;
}  // namespace engine

namespace platform {

class TextureLibrary;

// Draws the world's render model through its main camera: every shown mesh renderer and
// skinned figure, culled to the view, at the detail level its distance asks for, grouped
// into instanced draws; then the particles. Needs a current OpenGL 3.3 core context.
class SceneRenderer {
public:
    explicit SceneRenderer(TextureLibrary& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the camera's background and draws; adds to `stats`.
    void Render(engine::World& world, int width, int height, DrawStats& stats);

private:
    struct View {
        engine::Matrix4 viewProjection{1};
        engine::Vector3 position{0};
        engine::Vector3 right{1, 0, 0};
        engine::Vector3 up{0, 1, 0};
        std::array<engine::Vector4, 6> planes;
        float lodBias = 1;
    };
    static View ViewOf(const engine::Camera& camera, float lodBias);
    void Collect(engine::World& world, const View& view);
    void CollectRenderer(engine::Renderer& renderer, const View& view, float time);
    void CollectParticles(const View& view);
    void SetFrameUniforms(const View& view, const SceneEnvironment& env);
    void SetMaterial(const engine::Material& material, bool billboard);
    void DrawQueue(DrawStats& stats);

    TextureLibrary& textures_;
    GLuint instanceBuffer_ = 0;
    MeshLibrary meshes_;
    GlShader shader_;
    RenderQueue queue_;
    ParticleSimulator particles_;
    engine::Material defaultMaterial_{"Default"};
    engine::Material particleMaterial_{"Particles"};
};

}  // namespace platform
