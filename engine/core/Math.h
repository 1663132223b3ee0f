#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// Colours are linear RGBA in 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

// The engine's conventions: +Y up, +Z forward, +X right (left-handed, as the content is authored).
// Euler angles are degrees applied Z, then X, then Y.
namespace math {
constexpr float kEpsilon = 1e-5f;
Quaternion Euler(const Vector3& degrees);
// q brought to unit length. One about that long already (a turn blended from two close ones) gets there
// by one Newton step, without a root or a division. Transforms keep the exact root instead, or keep a
// turn as it is when it is unit to a float's last bits already.
inline Quaternion Unit(const Quaternion& q) {
    const float d = glm::dot(q, q);
    if (d > 0.999f && d < 1.001f) return q * (1.5f - 0.5f * d);
    return glm::normalize(q);
}
Vector3 EulerAngles(const Quaternion& q);  // each in [0, 360)
Quaternion LookRotation(const Vector3& forward, const Vector3& up = {0, 1, 0});
Quaternion AngleAxis(float degrees, const Vector3& axis);
float Angle(const Quaternion& a, const Quaternion& b);  // degrees
float Angle(const Vector3& a, const Vector3& b);        // degrees
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
float MoveTowards(float current, float target, float maxDelta);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float Repeat(float t, float length);
float PingPong(float t, float length);
float DeltaAngle(float current, float target);
// Critically damped spring toward target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);
bool Approximately(float a, float b);
}  // namespace math

}  // namespace engine
