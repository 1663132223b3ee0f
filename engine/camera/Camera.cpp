/*
 * Picks the world's main camera and converts between world space and screen points. The choice is
 * cached per world and made again when a version number shows that cameras were switched on or off
 * or that tags changed. Screen points start at the bottom left, with y upwards, and both
 * conversion directions use the same convention.
 */
#include "engine/camera/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

static const ComponentRegistration<Camera> STOREYLINE_UNIQUE_NAME(registration)("Camera");

namespace {

// The world's choice of main camera, kept until the cameras or the tags change.
struct MainCameraChoice {
    explicit MainCameraChoice(World&) {}
    // Starts ahead of chosenAt, so the first request always makes a choice.
    unsigned long camerasVersion = 1;
    unsigned long chosenAt = 0;
    unsigned long tagsAt = 0;
    Ref<Camera> chosen;
};

// The first enabled camera tagged "MainCamera" wins; without one, the first enabled camera found,
// or null.
Camera* Choose(World& world) {
    Camera* first = nullptr;
    for (auto* c : world.FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject().tag() == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace

Camera* Camera::main() {
    if (!World::HasCurrent()) return nullptr;
    World& world = World::Current();
    auto& choice = world.Service<MainCameraChoice>();
    // A null choice is kept as well, until one of the versions moves.
    if (choice.chosenAt != choice.camerasVersion || choice.tagsAt != world.tagVersion()) {
        choice.chosen = Ref<Camera>(Choose(world));
        choice.chosenAt = choice.camerasVersion;
        choice.tagsAt = world.tagVersion();
    }
    return choice.chosen.Get();
}

void Camera::OnEnable() { ++gameObject().world().Service<MainCameraChoice>().camerasVersion; }
void Camera::OnDisable() { ++gameObject().world().Service<MainCameraChoice>().camerasVersion; }

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    // Only position and rotation enter, so the object's scale does not distort the view.
    Matrix4 cameraToWorld = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our cameras look along +Z; GL's view space looks along -Z.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
    if (aspect <= 0) aspect = 1;
    if (orthographic) {
        // The size is half the height: 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
        float h = orthographicSize, w = orthographicSize * aspect;
        return glm::ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, float width, float height) const {
    Vector4 clip = ProjectionMatrix(height > 0 ? width / height : 1) * ViewMatrix() * Vector4(world, 1);
    Vector3 local = transform().InverseTransformPoint(world);
    // In perspective a point in the camera's own plane has w = 0 and no place on the screen.
    if (clip.w == 0) return {0, 0, local.z};
    Vector3 ndc = Vector3(clip) / clip.w;
    // An ndc.x of 0.5 on a width of 800 gives 0.75 * 800 = 600. The z is the point's depth along
    // the camera's forward axis, negative behind it.
    return {(ndc.x * 0.5f + 0.5f) * width, (ndc.y * 0.5f + 0.5f) * height, local.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen, float width, float height) const {
    float aspect = height > 0 ? width / height : 1;
    // Undoes the mapping above: 600 of 800 gives 0.5. A screen without size counts as its centre.
    float nx = width > 0 ? screen.x / width * 2 - 1 : 0;
    float ny = height > 0 ? screen.y / height * 2 - 1 : 0;
    const Transform& t = transform();
    if (orthographic) {
        // Orthographic rays are parallel, so the screen point moves the origin and not the
        // direction.
        Vector3 origin = t.position() + t.right() * (nx * orthographicSize * aspect) + t.up() * (ny * orthographicSize);
        return {origin, t.forward()};
    }
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // At depth 1 the view reaches tanHalf up and tanHalf * aspect sideways; at 90 degrees and
    // aspect 2, the middle of the right edge gives (2, 0, 1).
    Vector3 dir = t.TransformDirection(Vector3(nx * tanHalf * aspect, ny * tanHalf, 1));
    return {t.position(), glm::normalize(dir)};
}

}  // namespace engine
