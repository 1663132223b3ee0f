#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int kLayerCount = 32;
constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int kIgnoreRaycastLayer = 2;
constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

// Two layers whose colliders never meet.
struct LayerPair {
    std::string a;
    std::string b;
    template <class R>
    static void Reflect(R& r) {
        r.Field("a", &LayerPair::a);
        r.Field("b", &LayerPair::b);
    }
};

// The "Settings/Physics" asset: gravity, layer names by number, and the pairs of layers that do not collide.
struct PhysicsSettings {
    Vector3 gravity{0, -9.81f, 0};
    std::vector<std::string> layers;
    std::vector<LayerPair> ignoreCollisions;
    template <class R>
    static void Reflect(R& r) {
        r.Field("gravity", &PhysicsSettings::gravity);
        r.Field("layers", &PhysicsSettings::layers);
        r.Field("ignoreCollisions", &PhysicsSettings::ignoreCollisions);
    }
};

// Layer names and the collision matrix built from the settings.
class LayerTable {
public:
    LayerTable();
    // Unknown layer names and numbers out of range are logged with the asset path and skipped.
    void Apply(const PhysicsSettings& settings, std::string_view path);

    int NameToLayer(std::string_view name) const;  // -1 when no layer has that name
    const std::string& LayerToName(int layer) const;
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);
    std::uint32_t CollisionMask(int layer) const;

private:
    std::array<std::string, kLayerCount> names_;
    std::array<std::uint32_t, kLayerCount> matrix_;
};

// Layers are kept in 0..31, whatever an object claims.
inline int ClampLayer(int layer) { return layer < 0 || layer >= kLayerCount ? 0 : layer; }

}  // namespace engine
