/*
 * Converts points between world, camera, viewport and screen space, and builds view and projection
 * matrices from the same transform and vertical field of view. Camera space looks along +z;
 * viewport x and y run from 0 to 1 across the view, and z carries depth in world units, not a
 * normalised value. Screen calls scale viewport results by the pixel size, and unprojecting
 * divides by it first. Creation and removal keep the world's camera list current, which main()
 * reads.
 */
#include "engine/render/Camera.h"

#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/CameraList.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {
namespace {

// Keeps a point exactly in the camera plane from dividing by zero.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    // The sign survives, so a point just behind the camera stays behind; zero counts as in front.
    if (std::fabs(z) >= kMin) return z;
    return z < 0 ? -kMin : kMin;
}

// To viewport coordinates, the camera's rotation inverted and its tangent worked out.
Vector3 ToViewport(const Quaternion& toCamera, const Vector3& eye, float tanHalfFov, float aspect,
                   const Vector3& world) {
    // With tanHalfFov 1 and aspect 2, camera point (2, 1, 2) gives (0.75, 0.75, 2). The returned z
    // is the unclamped depth: when negative, the point is behind the camera and its x and y are
    // mirrored, so callers must check it.
    const Vector3 c = toCamera * (world - eye);
    const float z = SafeDepth(c.z) * tanHalfFov;
    return {0.5f + 0.5f * (c.x / (z * aspect)), 0.5f + 0.5f * (c.y / z), c.z};
}

}  // namespace

void Camera::Visit(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("depth", depth);
    v.Field("aspectOverride", aspectOverride);
    v.Field("backgroundColor", backgroundColor);
}

void Camera::OnCreate() { world().GetSystem<CameraList>().Add(*this); }

void Camera::OnRemove() {
    // The list may not exist at this point, and then there is nothing to leave.
    if (CameraList* list = world().FindSystem<CameraList>()) list->Remove(*this);
}

Camera* Camera::main(World& world) { return world.GetSystem<CameraList>().Main(); }

float Camera::aspect() const {
    if (aspectOverride > 0) return aspectOverride;
    return world().GetSystem<Screen>().aspect();
}

int Camera::pixelWidth() const { return world().GetSystem<Screen>().width(); }
int Camera::pixelHeight() const { return world().GetSystem<Screen>().height(); }

// The cache is keyed on the bits of the angle last used, so fieldOfView can be written directly
// without invalidating anything.
float Camera::tanHalfFov() const {
    // Projections ask many times a frame; the angle seldom changes.
    if (!tanValid_ || std::memcmp(&tanFov_, &fieldOfView, sizeof(float)) != 0) {
        tanFov_ = fieldOfView;
        tanHalfFov_ = std::tan(fieldOfView * 0.5f * Scalar::Deg2Rad);
        tanValid_ = true;
    }
    return tanHalfFov_;
}

Vector3 Camera::ProjectToViewport(const Vector3& world) const { return Project(world, aspect()); }

Vector3 Camera::ProjectToScreen(const Vector3& world) const { return ProjectionToScreen()(world); }

// A snapshot for projecting many points: the rotation is inverted once, and later camera or screen
// changes don't reach it.
Camera::ScreenProjection Camera::ProjectionToScreen() const {
    const Screen& screen = this->world().GetSystem<Screen>();
    const Transform& t = transform();
    return {glm::inverse(t.rotation()),
            t.position(),
            tanHalfFov(),
            aspectOverride > 0 ? aspectOverride : screen.aspect(),
            {static_cast<float>(screen.width()), static_cast<float>(screen.height())}};
}

Vector3 Camera::ScreenProjection::operator()(const Vector3& world) const {
    const Vector3 v = ToViewport(toCamera, eye, tanHalfFov, aspect, world);
    return {v.x * screen.x, v.y * screen.y, v.z};
}

Vector3 Camera::Project(const Vector3& world, float aspectRatio) const {
    const Transform& t = transform();
    return ToViewport(glm::inverse(t.rotation()), t.position(), tanHalfFov(), aspectRatio, world);
}

Vector3 Camera::CameraToWorld(const Vector3& cameraSpace) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * cameraSpace;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    // Half the view's height at that depth. At z = 0 every viewport point collapses onto the
    // camera position.
    float h = tanHalfFov() * viewport.z;
    return CameraToWorld({(viewport.x * 2 - 1) * h * aspect(), (viewport.y * 2 - 1) * h, viewport.z});
}

Vector3 Camera::UnprojectFromScreen(const Vector3& screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z});
}

ViewRay Camera::RayThroughViewport(const Vector2& viewport) const {
    float h = tanHalfFov();
    Vector3 c{(viewport.x * 2 - 1) * h * aspect(), (viewport.y * 2 - 1) * h, 1};
    const Transform& t = transform();
    // c has depth 1, so scaling by nearClipPlane starts the ray on the near plane, not at the eye.
    return {CameraToWorld(c * nearClipPlane), Normalized(t.rotation() * c)};
}

ViewRay Camera::RayThroughScreen(const Vector2& screen) const {
    return RayThroughViewport(
        {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight())});
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    Matrix4 rotation = glm::mat4_cast(glm::inverse(t.rotation()));
    return rotation * glm::translate(Matrix4(1), -t.position());
}

Matrix4 Camera::projectionMatrix() const {
    return glm::perspective(fieldOfView * Scalar::Deg2Rad, aspect(), nearClipPlane, farClipPlane);
}

// Flips z because glm::perspective, in its default right-handed form, looks down -z; pair this
// matrix, not worldToCameraMatrix, with projectionMatrix.
Matrix4 Camera::glViewMatrix() const { return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * worldToCameraMatrix(); }

}  // namespace engine
