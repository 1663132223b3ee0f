/*
 * Keeps 32 layer names and a symmetric collision matrix, one 32-bit row per layer, in which bit b
 * of row a says whether a and b collide. Apply loads both from the settings and resolves the
 * ignored pairs by name, so the names have to be in place before the pairs are read. Layer numbers
 * out of range give no collision, an empty name or an empty mask.
 */
#include "engine/physics/Layers.h"

#include "engine/core/Log.h"

namespace engine {

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    matrix_.fill(kAllLayers);
}

void LayerTable::Apply(const PhysicsSettings& settings, std::string_view path) {
    if (!settings.layers.empty()) {
        if (settings.layers.size() > static_cast<size_t>(kLayerCount))
            Log::Error("{}: layers: {} names given, only the first {} are used", path, settings.layers.size(),
                       kLayerCount);
        // A given list replaces all 32 names, so a built-in name it leaves out can no longer be
        // found.
        for (int i = 0; i < kLayerCount; ++i)
            names_[i] = static_cast<size_t>(i) < settings.layers.size() ? settings.layers[i] : std::string();
    }
    matrix_.fill(kAllLayers);
    for (size_t i = 0; i < settings.ignoreCollisions.size(); ++i) {
        const auto& pair = settings.ignoreCollisions[i];
        int a = NameToLayer(pair.a), b = NameToLayer(pair.b);
        if (a < 0 || b < 0) {
            Log::Error("{}: ignoreCollisions[{}]: unknown layer '{}'", path, i, a < 0 ? pair.a : pair.b);
            continue;
        }
        SetCollide(a, b, false);
    }
}

int LayerTable::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[i] == name) return i;
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const {
    static const std::string none;
    return layer < 0 || layer >= kLayerCount ? none : names_[layer];
}

std::uint32_t LayerTable::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

bool LayerTable::Collide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return (matrix_[a] >> b) & 1u;
}

void LayerTable::SetCollide(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    if (collide) {
        matrix_[a] |= 1u << b;
        matrix_[b] |= 1u << a;
    } else {
        // Both rows change so that Collide(a, b) and Collide(b, a) agree: for 4 and 5, row 4 loses
        // bit 5 and row 5 loses bit 4.
        matrix_[a] &= ~(1u << b);
        matrix_[b] &= ~(1u << a);
    }
}

std::uint32_t LayerTable::CollisionMask(int layer) const {
    return layer < 0 || layer >= kLayerCount ? 0 : matrix_[layer];
}

}  // namespace engine
