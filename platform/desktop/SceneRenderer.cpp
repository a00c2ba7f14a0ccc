/*
 * Draws one frame of the world: it walks the renderers, sorts what is in view into skinned draws,
 * instanced batches and highlights, then issues the GL calls. Collecting comes before drawing,
 * because the terrain's height range found on the way is a uniform of the draws. Skinned models go
 * first, one call each with their own joints; static meshes, terrain blocks, the player's shadow
 * and particles follow through the render queue; highlights come last. GPU meshes for models and
 * terrain are built when first needed and cached.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/Renderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/model/ModelLibrary.h"
#include "platform/desktop/TerrainHeightfield.h"
#include "platform/desktop/TextureLibrary.h"

namespace platform {
namespace {

using engine::Matrix4;
using engine::Vector3;
using engine::Vector4;

constexpr int kMaxJoints = 48;  // a model with more joints is not drawn

// One source for both programs: the skinned one is compiled with SKINNED defined, so that
// the static meshes' vertices never pay for the joints.
const char* kVertexShaderBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iTint;
#ifdef SKINNED
layout(location = 8) in vec4 aColour;
layout(location = 9) in vec4 aJoints;
layout(location = 10) in vec4 aWeights;
uniform mat4 uJoints[kMaxJoints];
#endif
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
out float vRegion;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 position = aPosition;
    vec3 normal = aNormal;
    vec4 colour = vec4(1.0);
    vec2 uv = aUv;
    vRegion = 0.0;
#ifdef SKINNED
    {
        mat4 skin = uJoints[int(aJoints.x)] * aWeights.x + uJoints[int(aJoints.y)] * aWeights.y
                  + uJoints[int(aJoints.z)] * aWeights.z + uJoints[int(aJoints.w)] * aWeights.w;
        position = (skin * vec4(aPosition, 1.0)).xyz;
        normal = mat3(skin) * aNormal;
        // Alpha 0 marks the model's second region; the tint itself is opaque.
        colour = vec4(aColour.rgb, 1.0);
        vRegion = 1.0 - aColour.a;
        // Models carry no texture coordinates: the fur wraps around the body's length.
        uv = vec2(atan(aPosition.x, aPosition.y) * 0.3183, aPosition.z * 2.5);
    }
#endif
    vec3 world;
    if (uBillboard == 1) {
        vec3 centre = model[3].xyz;
        world = centre + uCameraRight * aPosition.x * length(model[0].xyz)
                       + uCameraUp * aPosition.y * length(model[1].xyz);
        vNormal = normalize(uCameraPosition - centre);
    } else {
        world = (model * vec4(position, 1.0)).xyz;
        vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                           dot(model[2].xyz, model[2].xyz));
        vNormal = mat3(model) * (normal / max(scale2, vec3(1e-8)));
    }
    vUv = uv * uTiling.xy + uTiling.zw;
    vRawUv = uv;
    vWorld = world;
    vTint = iTint * colour;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// The version line has to stand first, with the defines after it. kMaxJoints comes from the
// constant above, so that the shader's joint array and the limit SkinnedOf checks stay equal. The
// body divides the normal by the squared axis scale before applying the model matrix: with scale 2
// along x, n.x becomes n.x / 4 * 2 = n.x / 2, the inverse scale a normal needs, without inverting
// a matrix.
std::string VertexShader(bool skinned) {
    std::string source = "#version 330 core\n#define kMaxJoints " + std::to_string(kMaxJoints) + "\n";
    if (skinned) source += "#define SKINNED\n";
    return source + kVertexShaderBody;
}

// Works in stages whose order counts: texture and tint, water, the cutout test, terrain tint,
// decal, then light, glow and fog; unlit surfaces skip the last three. Sunlight wraps past the
// edge: a face square to the light gets 1, an edge-on face 0.35 / 1.35 = 0.26, and darkness starts
// at a dot product of -0.35. With a fog range of 100 to 300, a point 150 away takes a quarter of
// the fog colour. Cutout surfaces write alpha 1, as the discard has already removed their holes.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec2 vRawUv;
in vec3 vWorld;
in vec4 vTint;
in float vRegion;
uniform sampler2D uMainTexture;
uniform sampler2D uDecalTexture;
uniform int uHasDecal;
uniform sampler2D uRegionTexture;
uniform sampler2D uRegionDecalTexture;
uniform int uHasRegion;
uniform int uHasRegionDecal;
uniform vec4 uRegionColor;
uniform vec4 uRegionTiling;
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
uniform float uTerrain;
uniform vec2 uHeightRange;
uniform float uWater;
uniform float uGlow;
uniform float uTime;
out vec4 outColor;
void main() {
    bool region = uHasRegion == 1 && vRegion > 0.5;
    vec4 c = region ? texture(uRegionTexture, vRawUv * uRegionTiling.xy + uRegionTiling.zw) * uRegionColor * vTint
                    : texture(uMainTexture, vUv) * uColor * vTint;
    vec3 waterNormal = vec3(0.0, 1.0, 0.0);
    float glint = 0.0;
    if (uWater > 0.0) {
        // Two ripple layers drifting across each other tilt the surface; the sky shows in
        // it at grazing angles and the sun glints off it.
        vec2 p = vWorld.xz * 0.07;
        float a = dot(texture(uMainTexture, p + vec2(0.021, 0.013) * uTime).rgb, vec3(0.333));
        float b = dot(texture(uMainTexture, p * 1.7 + vec2(-0.017, 0.023) * uTime).rgb, vec3(0.333));
        waterNormal = normalize(vec3((a - 0.45) * 0.9, 1.0, (b - 0.45) * 0.9));
        vec3 toEye = normalize(uCameraPosition - vWorld);
        float fresnel = pow(1.0 - max(dot(waterNormal, toEye), 0.0), 3.0);
        c.rgb = mix(c.rgb * (0.8 + 0.4 * a), uFogColor * 1.05, fresnel * 0.75 * uWater);
        c.a = mix(c.a, 1.0, fresnel);
        glint = pow(max(dot(waterNormal, normalize(toEye - uSunDirection)), 0.0), 90.0) * uWater;
    }
    if (c.a < uCutout) discard;
    if (uTerrain > 0.0) {
        // The ground by height and slope: lush hollows, drier heights, rock on steep sides.
        vec3 n = normalize(vNormal);
        float h = clamp((vWorld.y - uHeightRange.x) / max(uHeightRange.y - uHeightRange.x, 1.0), 0.0, 1.0);
        vec3 tint = mix(vec3(0.7, 0.92, 0.62), vec3(1.18, 1.06, 0.72), smoothstep(0.25, 0.8, h));
        c.rgb *= mix(vec3(1.0), tint, uTerrain);
        float steep = 1.0 - smoothstep(0.62, 0.82, n.y);
        float grain = dot(texture(uMainTexture, vUv * 0.37).rgb, vec3(0.33));
        c.rgb = mix(c.rgb, vec3(0.42, 0.38, 0.33) * (0.7 + 0.6 * grain), steep);
    }
    if (region ? uHasRegionDecal == 1 : uHasDecal == 1) {
        vec4 d = region ? texture(uRegionDecalTexture, vRawUv) : texture(uDecalTexture, vRawUv);
        c.rgb = mix(c.rgb, d.rgb, d.a);
    }
    vec3 rgb = c.rgb;
    if (uUnlit == 0) {
        vec3 n = uWater > 0.0 ? waterNormal : normalize(gl_FrontFacing ? vNormal : -vNormal);
        float sun = clamp((dot(n, -uSunDirection) + 0.35) / 1.35, 0.0, 1.0);  // wrapped: soft low-poly shading
        rgb = c.rgb * (uAmbient + uSunColor * sun) + uSunColor * glint * 1.6;
        if (uGlow > 0.0) {
            // Lit from within: a slow pulse and a bright rim, whatever the sun does.
            float rim = pow(1.0 - abs(dot(n, normalize(uCameraPosition - vWorld))), 2.0);
            float pulse = 0.75 + 0.25 * sin(uTime * 2.6 + vWorld.x + vWorld.z);
            rgb += uColor.rgb * uGlow * (0.35 * pulse + 0.9 * rim);
        }
        if (uFog == 1) {
            float d = distance(vWorld, uCameraPosition);
            float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
            rgb = mix(rgb, uFogColor, f);
        }
    }
    outColor = vec4(rgb, uCutout > 0.0 ? 1.0 : c.a);
}
)";

// A sphere is kept unless it lies wholly behind one plane, so near a corner of the view some
// unseen ones pass too. The planes are not normalised, which is why the radius is multiplied by
// the normal's length: for length 2 and radius 3 the limit is -6.
bool Visible(const std::array<Vector4, 6>& planes, const Vector3& centre, float radius) {
    return std::all_of(planes.begin(), planes.end(), [&](const Vector4& p) {
        return glm::dot(Vector3(p), centre) + p.w >= -radius * glm::length(Vector3(p));
    });
}

constexpr int kBlockCells = 32;         // terrain cells per block side
constexpr float kCoarseDistance = 160;  // blocks beyond this draw every second sample
constexpr float kTuftDistance = 70;     // grass grows on blocks within this
constexpr float kShadowReach = 30;      // the shadow falls this far at most

// The columns' lengths are the scales along the axes. The largest keeps a bounding sphere big
// enough under uneven scaling: 1, 3, 2 gives 3.
float MaxScale(const Matrix4& m) {
    return std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
}

}  // namespace

// Needs a current GL context. The instance buffer is made inside the initialiser list because the
// mesh library and the highlights take its name as they are constructed, and the constructor's
// body would run too late for that.
SceneRenderer::SceneRenderer(TextureLibrary& textures)
    : textures_(textures),
      instanceBuffer_([] {
          GLuint b = 0;
          glGenBuffers(1, &b);
          return b;
      }()),
      meshes_(instanceBuffer_),
      shader_(VertexShader(false).c_str(), kFragmentShader),
      skinnedShader_(VertexShader(true).c_str(), kFragmentShader),
      highlights_(instanceBuffer_) {
    particleMaterial_.shader = "Unlit";
    particleMaterial_.mainTexture = "sun";
    particleMaterial_.color.a = 0.99f;  // blended
    tuftMaterial_.mainTexture = "grass";
    tuftMaterial_.color = {0.8f, 0.95f, 0.6f, 1};
    shadowMaterial_.shader = "Unlit";
    shadowMaterial_.mainTexture = "sun";  // a soft round spot
    shadowMaterial_.color = {0, 0, 0, 0.45f};
}

SceneRenderer::~SceneRenderer() { glDeleteBuffers(1, &instanceBuffer_); }

SceneRenderer::View SceneRenderer::ViewOf(const engine::Camera& camera, float detailDistanceScale, float farDistance) {
    View view;
    // This shorter distance serves the tests of the collecting step; the projection keeps the
    // camera's own far plane.
    view.farDistance = std::min(camera.farClipPlane, farDistance);
    view.viewProjection = camera.projectionMatrix() * camera.glViewMatrix();
    const engine::Transform& t = camera.transform();
    view.position = t.position();
    view.right = t.right();
    view.up = t.up();
    // Kept above zero, since the detail and grass distances are multiplied by it.
    view.detailDistanceScale = std::max(detailDistanceScale, 0.01f);
    // Transposing turns glm's columns into rows. A point is inside when -w <= x <= w in clip
    // space, which is row 3 + row 0 >= 0 and row 3 - row 0 >= 0; y and z follow in the same way,
    // giving left, right, bottom, top, near and far.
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
    // glClear obeys the depth mask, so with writes still off from earlier drawing the old depths
    // would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Particles age even when there is no camera to show them, hence the call before the early
    // return.
    particles_.Advance(world, world.time().frameTime());
    if (!camera) return;

    const auto& quality = world.GetSystem<engine::GraphicsQuality>();
    textures_.SetMipLimit(quality.globalTextureMipmapLimit);
    const SceneEnvironment env = SceneEnvironment::From(world);
    // The view distance setting moves the fog's end; what lies beyond it is not drawn.
    View view = ViewOf(*camera, quality.detailDistanceScale, env.fog ? env.fogEnd : 1e9f);
    // The lists hold bare pointers to meshes and materials, meant for one frame, so they are
    // emptied before anything is collected.
    queue_.Clear();
    skinned_.clear();
    highlights_.Clear();
    Collect(world, view);
    CollectShadow(world, view);
    CollectParticles(view);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW);  // the view matrix mirrors Z, which turns outward faces clockwise
    // Skinned models are opaque and write depth, so drawing them ahead of the queue lets its
    // blended batches mix over them.
    if (!skinned_.empty()) {
        skinnedShader_.Use();
        SetFrameUniforms(skinnedShader_, view, env, static_cast<float>(world.time().time()));
        DrawSkinned(stats);
    }
    shader_.Use();
    // Uniforms belong to a program, so the frame's values are set again for the static one.
    SetFrameUniforms(shader_, view, env, static_cast<float>(world.time().time()));
    DrawQueue(stats);
    highlights_.Draw(view.viewProjection, width, height, static_cast<float>(world.time().time()), stats);
    glBindVertexArray(0);
}

void SceneRenderer::Collect(engine::World& world, const View& view) {
    world.ForEachObject(false, [&](const engine::SceneObject& object) {
        for (engine::Renderer* r : object.FindComponents<engine::Renderer>()) {
            if (r->shown() && !r->mesh.empty()) CollectRenderer(*r, view);
        }
        return true;
    });
}

const SceneRenderer::SkinnedDrawing* SceneRenderer::SkinnedOf(engine::Renderer& renderer) {
    std::shared_ptr<const engine::SkinnedModel> model =
        renderer.world().GetSystem<engine::ModelLibrary>().Get(renderer.mesh);
    if (!model) return nullptr;
    auto it = skinnedMeshes_.find(renderer.mesh);
    // The entry is rebuilt when the library hands out another model object under the same name. A
    // model over the joint limit is stored too, with no mesh, so that the warning comes once per
    // model object and not in each frame.
    if (it == skinnedMeshes_.end() || it->second.model != model) {
        SkinnedDrawing drawing{model, nullptr};
        if (model->joints.size() <= static_cast<std::size_t>(kMaxJoints)) {
            drawing.mesh = std::make_unique<SkinnedGpuMesh>(*model, instanceBuffer_);
        } else {
            engine::Debug::Warn("Renderer: model \"" + renderer.mesh + "\" has " +
                                std::to_string(model->joints.size()) + " joints, more than " +
                                std::to_string(kMaxJoints));
        }
        it = skinnedMeshes_.insert_or_assign(renderer.mesh, std::move(drawing)).first;
    }
    return it->second.mesh ? &it->second : nullptr;
}

// The animator's current state's clip at its time, faded in from the state it left; the
// idle clip at the world's time without an animator.
void SceneRenderer::Pose(const engine::SkinnedModel& model, const engine::Animator* animator, float time,
                         std::vector<engine::JointPose>& pose) {
    // Starting from the rest pose gives the joints a value even when no clip is found.
    pose = model.RestPose();
    const engine::AnimatorState* state = animator ? animator->currentState() : nullptr;
    if (!state) {
        // A zero duration is turned away because fmod by zero is not a number. At time 7.5 a
        // 2-second idle clip stands at 1.5.
        if (const engine::ModelClip* idle = model.FindClip("idle"); idle && idle->duration > 0)
            idle->Apply(std::fmod(time, idle->duration), pose);
        return;
    }
    if (const engine::ModelClip* clip = model.FindClip(state->clip))
        clip->Apply(engine::Animator::ClipTime(*state, animator->stateTime(), clip->duration), pose);
    const engine::AnimatorState* previous = animator->previousState();
    const engine::ModelClip* from = previous ? model.FindClip(previous->clip) : nullptr;
    if (!from) return;
    // The old state's pose goes into a second buffer, Blend leaves the mix there, and the swap
    // hands it to the caller without copying joints.
    fadePose_ = model.RestPose();
    from->Apply(engine::Animator::ClipTime(*previous, animator->previousStateTime(), from->duration), fadePose_);
    engine::SkinnedModel::Blend(fadePose_, pose, animator->blendWeight());
    pose.swap(fadePose_);
}

void SceneRenderer::CollectSkinned(engine::Renderer& renderer, const SkinnedDrawing& drawing,
                                   const engine::Material& material, const View& view) {
    // Culling comes before posing, so models out of view cost no animation work. The bounding
    // sphere is centred on the object's origin, which is the matrix's last column.
    const Matrix4 model = renderer.transform().toWorldMatrix();
    const Vector3 centre(model[3]);
    const float radius = drawing.model->radius * MaxScale(model);
    if (!Visible(view.planes, centre, radius)) return;
    if (glm::distance(centre, view.position) - radius > view.farDistance) return;
    const auto* animator = renderer.FindInParents<engine::Animator>();
    SkinnedDraw draw{drawing.mesh.get(), &material, nullptr, model, {}};
    // The static cast relies on CollectRenderer, which comes here only after a dynamic_cast to
    // SkinnedMeshView has succeeded.
    if (const auto& from = static_cast<engine::SkinnedMeshView&>(renderer).regionMaterialFrom)
        draw.region = from->commonMaterial().get();
    Pose(*drawing.model, animator, static_cast<float>(renderer.world().time().time()), pose_);
    drawing.model->SkinMatrices(pose_, draw.joints);
    skinned_.push_back(std::move(draw));
}

void SceneRenderer::DrawSkinned(DrawStats& stats) {
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Models are not batched, since the joint matrices are uniforms and differ from one to the
    // next.
    for (const SkinnedDraw& draw : skinned_) {
        SetMaterial(skinnedShader_, *draw.material, false);
        SetRegionMaterial(skinnedShader_, draw.region);
        skinnedShader_.Set("uJoints", draw.joints.data(), static_cast<int>(draw.joints.size()));
        const float* m = glm::value_ptr(draw.model);
        // Laid out as the shader's instance attributes expect: the matrix's four columns, 16
        // floats, then the tint, here plain white.
        float instance[20];
        std::copy(m, m + 16, instance);
        std::fill(instance + 16, instance + 20, 1.0f);
        glBufferData(GL_ARRAY_BUFFER, sizeof(instance), instance, GL_STREAM_DRAW);
        draw.mesh->Draw();
        ++stats.drawCalls;
        ++stats.instances;
        stats.triangles += draw.mesh->indexCount() / 3;
    }
}

// Sends a renderer down one of three routes: a heightfield becomes terrain blocks, or nothing
// without its collider; a skinned view with a usable model becomes a skinned draw; the rest are
// looked up in the mesh library. A skinned view whose model is not found, or has too many joints,
// also falls through to that lookup.
void SceneRenderer::CollectRenderer(engine::Renderer& renderer, const View& view) {
    const engine::Material* material = renderer.commonMaterial().get();
    if (!material) material = &defaultMaterial_;
    if (renderer.mesh == "Heightfield") {
        if (const auto* terrain = renderer.FindComponent<engine::TerrainCollider>())
            CollectTerrain(renderer, *terrain, *material, view);
        return;
    }
    if (dynamic_cast<engine::SkinnedMeshView*>(&renderer)) {
        if (const SkinnedDrawing* drawing = SkinnedOf(renderer)) {
            CollectSkinned(renderer, *drawing, *material, view);
            return;
        }
    }
    const MeshAsset* asset = meshes_.Get(renderer.mesh);
    if (!asset) return;
    const Matrix4 model = renderer.transform().toWorldMatrix();
    const Vector3 centre(model[3]);
    const float scale = MaxScale(model);
    if (!Visible(view.planes, centre, asset->radius * scale)) return;
    const float distance = glm::distance(centre, view.position);
    const bool unlit = material->shader.rfind("Unlit", 0) == 0;
    const bool sky = unlit && renderer.mesh == "SunDisc";  // the sun is never fogged nor too far
    if (!sky && distance - asset->radius * scale > view.farDistance) return;

    // The switch distance grows with the object: a sphere of radius 0.5 has 6, so at scale 2 it
    // changes to the far level beyond 12 when the setting is 1.
    int detail = distance > asset->detailDistance * scale * view.detailDistanceScale ? 1 : 0;
    // The highlight takes the same detail level and matrix as the mesh queued below, so that the
    // two shapes match.
    if (renderer.highlighted) highlights_.Add(asset->detail[detail].get(), model);
    // An unlit billboard (the sun) is a soft sprite: blended, whatever its material says.
    const float alpha = asset->billboard && unlit ? 0.99f : std::clamp(renderer.opacity, 0.0f, 1.0f);
    queue_.Add(asset->detail[detail].get(), material, asset->billboard, model, Vector4(1, 1, 1, alpha));
}

// Heights and grass are read only on the first call for a collider; afterwards the stored blocks
// are returned, whatever has changed since. The key is the collider's instance id, not its mesh
// name, which terrains have in common.
const SceneRenderer::TerrainDrawing& SceneRenderer::TerrainOf(const engine::TerrainCollider& terrain, float grass) {
    const std::int64_t key = terrain.instanceId();
    if (auto it = terrains_.find(key); it != terrains_.end()) return it->second;
    TerrainDrawing drawing;
    const std::vector<float>& h = terrain.heights();
    const int columns = terrain.width(), rows = terrain.depth();
    const float spacing = terrain.spacing();
    if (!h.empty()) {
        drawing.lowest = *std::min_element(h.begin(), h.end());
        drawing.highest = *std::max_element(h.begin(), h.end());
    }
    // Steps count cells: 97 samples are 96 cells and give blocks at 0, 32 and 64. The + 1 keeps a
    // block from starting on the last sample, which has no cell after it.
    for (int z0 = 0; z0 + 1 < rows; z0 += kBlockCells) {
        for (int x0 = 0; x0 + 1 < columns; x0 += kBlockCells) {
            TerrainBlock block;
            MeshData near = TerrainHeightfield::GridBlock(h, columns, rows, spacing, x0, z0, kBlockCells, 1);
            MeshData far = TerrainHeightfield::GridBlock(h, columns, rows, spacing, x0, z0, kBlockCells, 2);
            // The bounds start inside out, so the first vertex sets both. Half the box's diagonal
            // is the radius: a flat block 32 by 32 units gets 22.6.
            Vector3 lo(1e9f), hi(-1e9f);
            for (const MeshVertex& v : near.vertices) {
                lo = glm::min(lo, v.position);
                hi = glm::max(hi, v.position);
            }
            block.centre = (lo + hi) * 0.5f;
            block.radius = glm::length(hi - lo) * 0.5f;
            block.detail[0] = std::make_unique<GpuMesh>(near, instanceBuffer_);
            block.detail[1] = std::make_unique<GpuMesh>(far, instanceBuffer_);
            if (grass > 0) {
                MeshData tufts = TerrainHeightfield::Tufts(h, columns, rows, spacing, x0, z0, kBlockCells, grass);
                // A block without tufts keeps a null pointer, which CollectTerrain tests before
                // queueing.
                if (!tufts.indices.empty()) block.tufts = std::make_unique<GpuMesh>(tufts, instanceBuffer_);
            }
            drawing.blocks.push_back(std::move(block));
        }
    }
    return terrains_.emplace(key, std::move(drawing)).first->second;
}

void SceneRenderer::CollectTerrain(engine::Renderer& renderer, const engine::TerrainCollider& terrain,
                                   const engine::Material& material, const View& view) {
    const float grass = material.HasFloat("_Grass") ? material.GetNumber("_Grass") : 0;
    const TerrainDrawing& drawing = TerrainOf(terrain, grass);
    const Matrix4 model = renderer.transform().toWorldMatrix();
    const float originY = model[3].y;
    // Set before any culling, so the ground's tint does not shift with the view. There is one
    // range per frame: with several terrains the last one collected decides. Only the origin's
    // height is added, which fits a terrain that is moved but not scaled or tilted.
    heightRange_ = {originY + drawing.lowest, originY + drawing.highest};
    for (const TerrainBlock& block : drawing.blocks) {
        const Vector3 centre(model * engine::Vector4(block.centre, 1));
        if (!Visible(view.planes, centre, block.radius)) continue;
        // Measured to the edge of the block's sphere, and negative when the camera is inside it.
        // With the setting at 1, a centre 180 away and a radius of 22.6 give 157.4: full detail,
        // but too far for grass.
        const float distance = glm::distance(centre, view.position) - block.radius;
        if (distance > view.farDistance) continue;
        const int detail = distance > kCoarseDistance * view.detailDistanceScale ? 1 : 0;
        queue_.Add(block.detail[detail].get(), &material, false, model, Vector4(1));
        if (block.tufts && distance < kTuftDistance * view.detailDistanceScale)
            queue_.Add(block.tufts.get(), &tuftMaterial_, false, model, Vector4(1));
    }
}

// Casts a ray straight down from the player and lays a dark disc where it lands. With no player,
// no disc mesh or no hit within reach there is no shadow.
void SceneRenderer::CollectShadow(engine::World& world, const View& view) {
    const engine::SceneObject* player = world.FindTagged("Player");
    const MeshAsset* disc = meshes_.Get("Disc");
    if (!player || !disc) return;
    const Vector3 at = player->transform().position();
    engine::RayHit hit;
    if (!engine::Physics(world).Raycast(at, Vector3(0, -1, 0), hit, kShadowReach, engine::LayerMaskOf(8, 14))) return;
    // Smaller and fainter the higher the squirrel is above the ground.
    const float height = hit.distance;
    // On the ground fade is 1 and the size 0.75; at 15 up they are 0.5 and 0.6; at full reach 0
    // and 0.45, so the disc has faded out before the ray stops finding ground.
    const float fade = 1 - std::min(height / kShadowReach, 1.0f);
    const float size = 0.75f * (0.6f + 0.4f * fade);
    // Lifted 0.04 along the surface's normal, as a disc at the ground's own depth would flicker
    // through it, then tilted to lie flat on slopes.
    Matrix4 model = glm::translate(Matrix4(1), hit.point + hit.normal * 0.04f);
    model *= glm::mat4_cast(engine::Quat::FromToRotation(Vector3(0, 1, 0), hit.normal));
    model = glm::scale(model, Vector3(size, 1, size));
    if (!Visible(view.planes, hit.point, size)) return;
    queue_.Add(disc->detail[0].get(), &shadowMaterial_, false, model, Vector4(1, 1, 1, fade));
}

// The particles use one quad and one material, so the queue merges them into a single instanced
// draw.
void SceneRenderer::CollectParticles(const View& view) {
    const MeshAsset* quad = meshes_.Get("Billboard");
    if (!quad) return;
    for (const ParticleSimulator::Particle* p : particles_.Live()) {
        if (!Visible(view.planes, p->position, p->size)) continue;
        Matrix4 model = glm::scale(glm::translate(Matrix4(1), p->position), Vector3(p->size));
        Vector4 tint = p->color;
        // Fades evenly to nothing over the lifetime: at age 0.5 of 2 the alpha is down to 0.75 of
        // the particle's own.
        tint.w *= 1 - p->age / p->life;
        queue_.Add(quad->detail[0].get(), &particleMaterial_, true, model, tint);
    }
}

void SceneRenderer::SetFrameUniforms(GlShader& shader, const View& view, const SceneEnvironment& env, float time) {
    // Wrapping at 1000 seconds (1003.5 becomes 3.5) keeps the number small, as a large float has
    // too few digits left for smooth motion.
    shader.Set("uTime", std::fmod(time, 1000.0f));
    shader.Set("uViewProjection", view.viewProjection);
    shader.Set("uCameraPosition", view.position);
    shader.Set("uCameraRight", view.right);
    shader.Set("uCameraUp", view.up);
    shader.Set("uSunDirection", glm::normalize(env.sunDirection));
    shader.Set("uSunColor", env.sunColor);
    shader.Set("uAmbient", env.ambient);
    shader.Set("uFog", env.fog ? 1 : 0);
    shader.Set("uFogColor", env.fogColor);
    shader.Set("uFogRange", engine::Vector2(env.fogStart, env.fogEnd));
    // These texture units must match the ones that SetMaterial (0 and 1) and SetRegionMaterial (2
    // and 3) bind to.
    shader.Set("uMainTexture", 0);
    shader.Set("uDecalTexture", 1);
    shader.Set("uRegionTexture", 2);
    shader.Set("uRegionDecalTexture", 3);
    shader.Set("uHeightRange", heightRange_);
}

// In the shader 0 switches cutout, terrain, water and glow off. A material that has the float at
// all gets at least 0.001, so that a stored 0 still takes the effect's path.
void SceneRenderer::SetMaterial(GlShader& shader, const engine::Material& m, bool billboard) {
    const bool cutout = m.HasFloat("_Cutout");
    shader.Set("uCutout", cutout ? std::max(m.GetNumber("_Cutout"), 0.001f) : 0.0f);
    shader.Set("uColor", Vector4(m.color.r, m.color.g, m.color.b, m.color.a));
    shader.Set("uTiling", Vector4(m.mainTextureTiling, m.mainTextureOffset));
    shader.Set("uUnlit", m.shader.rfind("Unlit", 0) == 0 ? 1 : 0);
    shader.Set("uBillboard", billboard ? 1 : 0);
    shader.Set("uTerrain", m.HasFloat("_Terrain") ? std::max(m.GetNumber("_Terrain"), 0.001f) : 0.0f);
    shader.Set("uWater", m.HasFloat("_Water") ? std::max(m.GetNumber("_Water"), 0.001f) : 0.0f);
    shader.Set("uGlow", m.HasFloat("_Glow") ? std::max(m.GetNumber("_Glow"), 0.001f) : 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
    std::string decal = m.GetTexture("_DecalTex");
    // With the flag at 0 the shader does not use unit 1, so a decal left bound there by an earlier
    // material does not show.
    shader.Set("uHasDecal", decal.empty() ? 0 : 1);
    if (!decal.empty()) {
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(decal));
        glActiveTexture(GL_TEXTURE0);
    }
}

// A null material switches the second region off, and the other region uniforms may then keep old
// values, as the shader tests uHasRegion first. DrawQueue does not call this: in the static
// program uHasRegion stays at GL's initial 0.
void SceneRenderer::SetRegionMaterial(GlShader& shader, const engine::Material* m) {
    shader.Set("uHasRegion", m ? 1 : 0);
    if (!m) return;
    shader.Set("uRegionColor", Vector4(m->color.r, m->color.g, m->color.b, m->color.a));
    shader.Set("uRegionTiling", Vector4(m->mainTextureTiling, m->mainTextureOffset));
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m->mainTexture));
    const std::string decal = m->GetTexture("_DecalTex");
    shader.Set("uHasRegionDecal", decal.empty() ? 0 : 1);
    if (!decal.empty()) {
        glActiveTexture(GL_TEXTURE3);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(decal));
    }
    glActiveTexture(GL_TEXTURE0);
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
        // Blended surfaces are still tested against depth but do not write it, so one does not
        // block another that is drawn later behind it.
        glDepthMask(blended ? GL_FALSE : GL_TRUE);
        SetMaterial(shader_, *batch->material, batch->billboard);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        // The buffer holds one batch at a time, so it must be filled right before that batch's
        // draw.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch->instances.size() * sizeof(float)),
                     batch->instances.data(), GL_STREAM_DRAW);
        batch->mesh->DrawInstanced(batch->count);
        ++stats.drawCalls;
        stats.instances += batch->count;
        // Triangles count per instance: 100 cubes of 12 triangles add 1200 in one draw call.
        stats.triangles += static_cast<std::int64_t>(batch->mesh->indexCount() / 3) * batch->count;
    }
    // Whatever the last batch was, the highlights start with depth writes on and with blending and
    // culling off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
}

}  // namespace platform
