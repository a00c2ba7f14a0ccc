#include "platform/desktop/SceneRenderer.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshView.h"
#include "platform/desktop/FigurePoser.h"
#include "platform/desktop/TextureLibrary.h"

namespace platform {
namespace {

using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
uniform int uBillboard;
uniform vec4 uTiling;
out vec3 vNormal;
out vec2 vUv;
out vec2 vRawUv;
out vec3 vWorld;
out vec4 vTint;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 world;
    if (uBillboard == 1) {
        vec3 centre = model[3].xyz;
        world = centre + uCameraRight * aPosition.x * length(model[0].xyz)
                       + uCameraUp * aPosition.y * length(model[1].xyz);
        vNormal = normalize(uCameraPosition - centre);
    } else {
        world = (model * vec4(aPosition, 1.0)).xyz;
        vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                           dot(model[2].xyz, model[2].xyz));
        vNormal = mat3(model) * (aNormal / max(scale2, vec3(1e-8)));
    }
    vUv = aUv * uTiling.xy + uTiling.zw;
    vRawUv = aUv;
    vWorld = world;
    vTint = iTint;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec2 vRawUv;
in vec3 vWorld;
in vec4 vTint;
uniform sampler2D uMainTexture;
uniform sampler2D uDecalTexture;
uniform int uHasDecal;
uniform float uCutout;
uniform vec4 uColor;
uniform int uUnlit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPosition;
out vec4 outColor;
void main() {
    vec4 c = texture(uMainTexture, vUv) * uColor * vTint;
    if (c.a < uCutout) discard;
    if (uHasDecal == 1) {
        vec4 d = texture(uDecalTexture, vRawUv);
        c.rgb = mix(c.rgb, d.rgb, d.a);
    }
    vec3 rgb = c.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
        float sun = clamp((dot(n, -uSunDirection) + 0.35) / 1.35, 0.0, 1.0);  // wrapped: soft low-poly shading
        rgb = c.rgb * (uAmbient + uSunColor * sun);
        if (uFog == 1) {
            float d = distance(vWorld, uCameraPosition);
            float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
            rgb = mix(rgb, uFogColor, f);
        }
    }
    outColor = vec4(rgb, uCutout > 0.0 ? 1.0 : c.a);
}
)";

bool Visible(const std::array<Vector4, 6>& planes, const Vector3& centre, float radius) {
    return std::all_of(planes.begin(), planes.end(), [&](const Vector4& p) {
        return glm::dot(Vector3(p), centre) + p.w >= -radius * glm::length(Vector3(p));
    });
}

float MaxScale(const Matrix4& m) {
    return std::max(
        {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

SceneRenderer::SceneRenderer(TextureLibrary& textures)
    : textures_(textures),
      instanceBuffer_([] {
          GLuint b = 0;
          glGenBuffers(1, &b);
          return b;
      }()),
      meshes_(instanceBuffer_),
      shader_(kVertexShader, kFragmentShader) {
    particleMaterial_.shader = "Unlit";
    particleMaterial_.mainTexture = "sun";
    particleMaterial_.color.a = 0.99f;  // blended
}

SceneRenderer::~SceneRenderer() {
    glDeleteBuffers(1, &instanceBuffer_);
}

SceneRenderer::View SceneRenderer::ViewOf(const engine::Camera& camera, float lodBias) {
    View view;
    view.viewProjection = camera.projectionMatrix() * camera.glViewMatrix();
    const engine::Transform& t = camera.transform();
    view.position = t.position();
    view.right = t.right();
    view.up = t.up();
    view.lodBias = std::max(lodBias, 0.01f);
    const Matrix4 m = glm::transpose(view.viewProjection);
    for (int i = 0; i < 3; ++i) {
        view.planes[2 * i] = m[3] + m[i];
        view.planes[2 * i + 1] = m[3] - m[i];
    }
    return view;
}

void SceneRenderer::Render(engine::World& world, int width, int height, DrawStats& stats) {
    glViewport(0, 0, width, height);
    const engine::Camera* camera = engine::Camera::main(world);
    engine::Color bg = camera ? camera->backgroundColor : engine::Color{0.05f, 0.05f, 0.07f, 1};
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    particles_.Advance(world, world.time().frameTime());
    if (!camera)
        return;

    const auto& quality = world.GetSystem<engine::GraphicsQuality>();
    textures_.SetMipLimit(quality.globalTextureMipmapLimit);
    View view = ViewOf(*camera, quality.lodBias);
    queue_.Clear();
    Collect(world, view);
    CollectParticles(view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the view matrix mirrors Z, which turns outward faces clockwise
    shader_.Use();
    SetFrameUniforms(view, SceneEnvironment::From(world));
    DrawQueue(stats);
    glBindVertexArray(0);
}

void SceneRenderer::Collect(engine::World& world, const View& view) {
    const float time = static_cast<float>(world.time().time());
    world.ForEachObject(false, [&](const engine::SceneObject& object) {
        for (engine::Renderer* r : object.FindComponents<engine::Renderer>()) {
            if (r->shown() && !r->mesh.empty())
                CollectRenderer(*r, view, time);
        }
        return true;
    });
}

void SceneRenderer::CollectRenderer(engine::Renderer& renderer, const View& view, float time) {
    const MeshAsset* asset = meshes_.Get(renderer.mesh);
    if (!asset)
        return;
    const Matrix4 model = renderer.transform().toWorldMatrix();
    const Vector3 centre(model[3]);
    const float scale = MaxScale(model);
    if (!Visible(view.planes, centre, asset->radius * scale))
        return;
    const engine::Material* material = renderer.commonMaterial().get();
    if (!material)
        material = &defaultMaterial_;
    const float distance = glm::distance(centre, view.position);

    if (asset->figure) {
        const auto* animator = renderer.FindComponent<engine::Animator>();
        const bool animated = dynamic_cast<engine::SkinnedMeshView*>(&renderer) != nullptr;
        FigurePoser::Motion motion =
            animated ? FigurePoser::MotionFrom(animator) : FigurePoser::Motion{};
        std::vector<Matrix4> pose = FigurePoser::Pose(*asset->figure, motion, animated ? time : 0);
        for (std::size_t i = 0; i < pose.size(); ++i) {
            const FigureModel::Part& part = asset->figure->parts[i];
            const MeshAsset* partMesh = meshes_.Get(part.mesh);
            if (!partMesh)
                continue;
            int detail = distance > partMesh->detailDistance * 4 * scale * view.lodBias ? 1 : 0;
            queue_.Add(partMesh->detail[detail].get(), material, false, model * pose[i], part.tint);
        }
        return;
    }
    int detail = distance > asset->detailDistance * scale * view.lodBias ? 1 : 0;
    queue_.Add(asset->detail[detail].get(), material, asset->billboard, model, Vector4(1));
}

void SceneRenderer::CollectParticles(const View& view) {
    const MeshAsset* quad = meshes_.Get("Billboard");
    if (!quad)
        return;
    for (const ParticleSimulator::Particle* p : particles_.Live()) {
        if (!Visible(view.planes, p->position, p->size))
            continue;
        Matrix4 model = glm::scale(glm::translate(Matrix4(1), p->position), Vector3(p->size));
        Vector4 tint = p->color;
        tint.w *= 1 - p->age / p->life;
        queue_.Add(quad->detail[0].get(), &particleMaterial_, true, model, tint);
    }
}

void SceneRenderer::SetFrameUniforms(const View& view, const SceneEnvironment& env) {
    shader_.Set("uViewProjection", view.viewProjection);
    shader_.Set("uCameraPosition", view.position);
    shader_.Set("uCameraRight", view.right);
    shader_.Set("uCameraUp", view.up);
    shader_.Set("uSunDirection", glm::normalize(env.sunDirection));
    shader_.Set("uSunColor", env.sunColor);
    shader_.Set("uAmbient", env.ambient);
    shader_.Set("uFog", env.fog ? 1 : 0);
    shader_.Set("uFogColor", env.fogColor);
    shader_.Set("uFogRange", engine::Vector2(env.fogStart, env.fogEnd));
    shader_.Set("uMainTexture", 0);
    shader_.Set("uDecalTexture", 1);
}

void SceneRenderer::SetMaterial(const engine::Material& m, bool billboard) {
    const bool cutout = m.HasFloat("_Cutout");
    shader_.Set("uCutout", cutout ? std::max(m.GetNumber("_Cutout"), 0.001f) : 0.0f);
    shader_.Set("uColor", Vector4(m.color.r, m.color.g, m.color.b, m.color.a));
    shader_.Set("uTiling", Vector4(m.mainTextureScale, m.mainTextureOffset));
    shader_.Set("uUnlit", m.shader.rfind("Unlit", 0) == 0 ? 1 : 0);
    shader_.Set("uBillboard", billboard ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
    std::string decal = m.GetTexture("_DecalTex");
    shader_.Set("uHasDecal", decal.empty() ? 0 : 1);
    if (!decal.empty()) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(decal));
        glActiveTexture(GL_TEXTURE0);
    }
}

void SceneRenderer::DrawQueue(DrawStats& stats) {
    for (const RenderQueue::Batch* batch : queue_.InDrawOrder()) {
        const bool blended = batch->pass == RenderQueue::Pass::Transparent;
        // Closed shapes hide their back faces; leaves and quads show both sides.
        if (batch->pass == RenderQueue::Pass::Opaque && !batch->billboard)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glDisable(GL_BLEND);
        }
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        SetMaterial(*batch->material, batch->billboard);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch->instances.size() * sizeof(float)),
                     batch->instances.data(), GL_STREAM_DRAW);
        batch->mesh->DrawInstanced(batch->count);
        ++stats.drawCalls;
        stats.instances += batch->count;
        stats.triangles += static_cast<std::int64_t>(batch->mesh->indexCount() / 3) * batch->count;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace platform
