#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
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

// What a mesh's surface is made of. The patterns are drawn in the shader from the world position, so a
// long wall repeats its bricks instead of stretching them; the colour tints them.
// Plain: the colour alone. Brick, Concrete, Grass, Paving, Wood: opaque patterns. Glass: see-through (its
// colour's alpha, at most 0.45), with a sheen. Water: see-through ripples whose tint moves with time.
enum class Surface { Plain, Brick, Concrete, Grass, Paving, Wood, Glass, Water };
inline constexpr std::array<std::pair<std::string_view, Surface>, 8> kSurfaceNames{{
    {"Plain", Surface::Plain},
    {"Brick", Surface::Brick},
    {"Concrete", Surface::Concrete},
    {"Grass", Surface::Grass},
    {"Paving", Surface::Paving},
    {"Wood", Surface::Wood},
    {"Glass", Surface::Glass},
    {"Water", Surface::Water},
}};
constexpr std::span<const std::pair<std::string_view, Surface>> EnumEntries(Surface) { return kSurfaceNames; }

// Glass and water, and any colour with alpha under 1, are drawn after the opaque meshes, blended, and cast
// no shadow.
constexpr bool IsSeeThrough(Surface s) { return s == Surface::Glass || s == Surface::Water; }

// A mesh's material: its colour, its surface pattern and how many times the pattern repeats per metre
// (1: bricks of 25 x 12 cm, paving slabs of 1 m, ...).
struct Material {
    Color color = Color::White();
    Surface surface = Surface::Plain;
    float tiling = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &Material::color);
        r.Field("surface", &Material::surface);
        r.Field("tiling", &Material::tiling);
    }
};

// A primitive mesh with one material. Sizes follow the usual unit primitives: cube 1, sphere diameter 1,
// cylinder and capsule 1 wide and 2 tall, plane 10 x 10 on the ground.
class MeshRenderer : public Component {
public:
    // Once the renderer is shown, change it through SetMesh, so the mesh index measures it again.
    PrimitiveType mesh = PrimitiveType::Cube;
    Color color = Color::White();  // the material's colour
    Surface surface = Surface::Plain;
    float tiling = 1;
    // A per-renderer value that overrides the material's colour without touching the shared material.
    std::optional<Color> propertyColor;
    // Whether a camera's obstacle ray may stop at it. Off for characters and what they carry: they never
    // hide the builder the way a wall does, and the obstacle ray then need not follow them as they move.
    // Switched on again once the renderer is shown, it must go through SetBlocksCamera.
    bool blocksCamera = true;

    Color drawColor() const { return propertyColor ? *propertyColor : color; }
    void SetPropertyColor(Color c) { propertyColor = c; }
    void ClearPropertyColor() { propertyColor.reset(); }
    Material material() const { return {color, surface, tiling}; }
    void SetMaterial(const Material& m) {
        color = m.color;
        surface = m.surface;
        tiling = m.tiling;
    }
    bool seeThrough() const { return IsSeeThrough(surface) || drawColor().a < 0.999f; }

    void SetMesh(PrimitiveType type);
    void SetBlocksCamera(bool blocks);

    // Enabled on an active object, it is in its world's mesh index (what the draw lists and the cameras'
    // obstacle tests look through).
    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("mesh", &MeshRenderer::mesh);
        r.Field("color", &MeshRenderer::color);
        r.Field("surface", &MeshRenderer::surface);
        r.Field("tiling", &MeshRenderer::tiling);
        r.Field("propertyColor", &MeshRenderer::propertyColor);
        r.Field("blocksCamera", &MeshRenderer::blocksCamera);
    }

private:
    friend class MeshIndex;
    // A shown renderer's mesh or flag changed: its index measures it again.
    void TellIndex();
    void* indexEntry_ = nullptr;  // the index's own record of it
};

// The sun: shines along its transform's forward and casts shadows (characters and floors) when shadows
// is on. ambient is how much of the sky's light reaches a surface that faces away from the sun.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1;
    float ambient = 0.35f;
    bool shadows = true;
    float shadowStrength = 0.6f;  // 1: a shadowed surface gets the ambient light only

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &Light::color);
        r.Field("intensity", &Light::intensity);
        r.Field("ambient", &Light::ambient);
        r.Field("shadows", &Light::shadows);
        r.Field("shadowStrength", &Light::shadowStrength);
    }
};

// The sky and the ground that runs under it to the horizon, with fog that melts the ground into the
// horizon's colour. A world without one gets these defaults: there is always a sky, never an empty clear
// colour. The ground is drawn at groundHeight (just under a level's own ground) with its surface pattern.
struct SkyLook {
    Color zenithColor{0.36f, 0.6f, 0.92f, 1};
    Color horizonColor{0.78f, 0.88f, 0.97f, 1};
    Color groundColor{0.5f, 0.58f, 0.36f, 1};
    Surface groundSurface = Surface::Grass;
    float groundHeight = -0.02f;
    bool ground = true;
    float fogStart = 60;
    float fogEnd = 260;
    float sunGlow = 1;  // the halo around the sun in the sky
};
class Sky : public Component, public SkyLook {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("zenithColor", &Sky::zenithColor);
        r.Field("horizonColor", &Sky::horizonColor);
        r.Field("groundColor", &Sky::groundColor);
        r.Field("groundSurface", &Sky::groundSurface);
        r.Field("groundHeight", &Sky::groundHeight);
        r.Field("ground", &Sky::ground);
        r.Field("fogStart", &Sky::fogStart);
        r.Field("fogEnd", &Sky::fogEnd);
        r.Field("sunGlow", &Sky::sunGlow);
    }
};

// Keeps the meshes of an object (target, else its own) and its children visible through whatever stands
// in front of them: the hidden parts are drawn as a flat silhouette in its colour (the builder behind a
// wall).
class Silhouette : public Component {
public:
    Color color{0.25f, 0.75f, 1, 0.65f};
    Ref<GameObject> target;

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &Silhouette::color);
        r.Field("target", &Silhouette::target);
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
