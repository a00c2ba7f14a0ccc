#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ViewRay.h"

namespace engine {

// A perspective view along the object's forward (+Z) axis. Screen points are in pixels of the
// current resolution with (0, 0) at the bottom left; their z is the depth along the view
// axis, negative for points behind the camera. The aspect ratio follows the resolution
// unless `aspectOverride` is positive.
class Camera : public Component {
public:
    // The camera's view of the screen at one moment, to project many points in a row: each
    // gives what ProjectToScreen gives while the camera, its field of view and the screen stay.
    struct ScreenProjection {
        Quaternion toCamera;  // the inverse of the camera's rotation
        Vector3 eye;
        float tanHalfFov = 1;
        float aspect = 1;
        Vector2 screen{0};
        Vector3 operator()(const Vector3& world) const;
    };

    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // cameras draw in increasing depth
    float aspectOverride = 0;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    void Visit(FieldVisitor& v) override;
    void OnCreate() override;
    void OnRemove() override;

    // The first enabled camera on an active object tagged "MainCamera", in hierarchy order;
    // null when none. Owned by its object: do not keep it past the frame (hold a Ref).
    static Camera* main(World& world);

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 ProjectToViewport(const Vector3& world) const;
    Vector3 ProjectToScreen(const Vector3& world) const;
    ScreenProjection ProjectionToScreen() const;
    // `viewport.z` / `screen.z` is the distance in front of the camera.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 UnprojectFromScreen(const Vector3& screen) const;
    ViewRay RayThroughViewport(const Vector2& viewport) const;
    ViewRay RayThroughScreen(const Vector2& screen) const;

    // World to camera space with +Z forward (this engine's convention).
    Matrix4 worldToCameraMatrix() const;
    // OpenGL clip space for camera space looking down -Z; combine with
    // glViewMatrix() = flip of Z * worldToCameraMatrix().
    Matrix4 projectionMatrix() const;
    Matrix4 glViewMatrix() const;

private:
    // To viewport coordinates for the given aspect ratio.
    Vector3 Project(const Vector3& world, float aspectRatio) const;
    Vector3 CameraToWorld(const Vector3& cameraSpace) const;
    float tanHalfFov() const;

    mutable float tanFov_ = 0;  // the field of view tanHalfFov_ belongs to
    mutable float tanHalfFov_ = 0;
    mutable bool tanValid_ = false;
};

}  // namespace engine
