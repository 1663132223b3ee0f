#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace engine {

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
};

// The render camera: where the renderer looks from and how it projects. A camera rig's brain on the same
// object drives its pose.
class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The enabled camera on an active object tagged "MainCamera", else the first enabled one; null when
    // the world has none. Chosen again only after a camera is enabled or disabled or a tag changes.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    // From world space into a view space that looks down -Z, as GL expects.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    // Screen pixels with the origin at the bottom left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world, float width, float height) const;
    Ray ScreenPointToRay(const Vector2& screen, float width, float height) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("fieldOfView", &Camera::fieldOfView);
        r.Field("nearClipPlane", &Camera::nearClipPlane);
        r.Field("farClipPlane", &Camera::farClipPlane);
        r.Field("orthographic", &Camera::orthographic);
        r.Field("orthographicSize", &Camera::orthographicSize);
        r.Field("backgroundColor", &Camera::backgroundColor);
    }
};

}  // namespace engine
