#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class PrimitiveType { Cube, Sphere, Cylinder, Capsule, Plane };
inline constexpr std::array<std::pair<std::string_view, PrimitiveType>, 5> kPrimitiveTypeNames{{
    {"Cube", PrimitiveType::Cube},
    {"Sphere", PrimitiveType::Sphere},
    {"Cylinder", PrimitiveType::Cylinder},
    {"Capsule", PrimitiveType::Capsule},
    {"Plane", PrimitiveType::Plane},
}};
constexpr std::span<const std::pair<std::string_view, PrimitiveType>> EnumEntries(PrimitiveType) {
    return kPrimitiveTypeNames;
}

// A primitive mesh in one colour. Sizes follow the usual unit primitives: cube 1, sphere diameter 1,
// cylinder and capsule 1 wide and 2 tall, plane 10 x 10 on the ground.
class MeshRenderer : public Component {
public:
    PrimitiveType mesh = PrimitiveType::Cube;
    Color color = Color::White();  // the material's colour
    // A per-renderer value that overrides the material's colour without touching the shared material.
    std::optional<Color> propertyColor;

    Color drawColor() const { return propertyColor ? *propertyColor : color; }
    void SetPropertyColor(Color c) { propertyColor = c; }
    void ClearPropertyColor() { propertyColor.reset(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("mesh", &MeshRenderer::mesh);
        r.Field("color", &MeshRenderer::color);
        r.Field("propertyColor", &MeshRenderer::propertyColor);
    }
};

// The one directional light: shines along its transform's forward.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    float ambient = 0.35f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &Light::color);
        r.Field("intensity", &Light::intensity);
        r.Field("ambient", &Light::ambient);
    }
};

// A polyline in world space (or in the object's space when useWorldSpace is off).
class LineRenderer : public Component {
public:
    std::vector<Vector3> positions;
    Color color = Color::White();
    bool useWorldSpace = true;
    bool loop = false;

    template <class R>
    static void Reflect(R& r) {
        r.Field("positions", &LineRenderer::positions);
        r.Field("color", &LineRenderer::color);
        r.Field("useWorldSpace", &LineRenderer::useWorldSpace);
        r.Field("loop", &LineRenderer::loop);
    }
};

}  // namespace engine
