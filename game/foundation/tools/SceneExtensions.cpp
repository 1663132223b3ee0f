/*
 * Computes world boxes for renderers and whole object trees, and holds small helpers for random
 * points, layer masks and multi-dimensional indices. GetBounds collects the renderers below an
 * object, gets a box for each through RendererBounds, which picks a function by concrete type, and
 * merges the boxes. The per-type functions feed their points to a BoxBuilder, which turns them
 * into a Bounds.
 */
#include "game/foundation/tools/SceneExtensions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Keep this list in step with RendererBounds: a type accepted only here would add just a zero-size
// box at its position.
bool IsRenderer(const engine::Component& c) {
    return dynamic_cast<const engine::MeshRenderer*>(&c) || dynamic_cast<const engine::ParticleSystem*>(&c) ||
           dynamic_cast<const engine::SpriteRenderer*>(&c) || dynamic_cast<const engine::LineRenderer*>(&c) ||
           dynamic_cast<const engine::TrailRenderer*>(&c);
}

// Grows a box over points, each widened by a margin on every axis.
struct BoxBuilder {
    // Starts inverted, with lo at the largest float and hi at the lowest, so the first point added
    // replaces both.
    engine::Vector3 lo{std::numeric_limits<float>::max()}, hi{-std::numeric_limits<float>::max()};
    bool any = false;
    void Add(const engine::Vector3& p, float margin = 0) {
        lo = glm::min(lo, p - engine::Vector3(margin));
        hi = glm::max(hi, p + engine::Vector3(margin));
        any = true;
    }
    // Without any point the corners are still inverted, so a zero-size box at the fallback is
    // returned instead.
    Bounds Result(const engine::Vector3& fallback) const {
        return any ? Bounds::FromMinMax(lo, hi) : Bounds{fallback, engine::Vector3(0)};
    }
};

// A local box through a transform: the world box around its eight corners.
Bounds TransformedBox(const engine::Matrix4& m, const engine::Vector3& half) {
    BoxBuilder box;
    // The three low bits of corner choose the signs of x, y and z: corner 5, binary 101, is (+x,
    // -y, +z). All eight are needed because a rotation can make any of them the extreme one.
    for (int corner = 0; corner < 8; ++corner) {
        engine::Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                              corner & 4 ? half.z : -half.z};
        // The fourth component is 1 so that the matrix's translation applies as well.
        box.Add(engine::Vector3(m * engine::Vector4(local, 1)));
    }
    return box.Result({});
}

Bounds MeshBounds(const engine::MeshRenderer& renderer) {
    // Half sizes in local space: a unit cube unless the primitive says otherwise. Cylinders and
    // capsules are 2 high, and a plane is 10 by 10 with no thickness.
    engine::Vector3 half{0.5f, 0.5f, 0.5f};
    switch (renderer.mesh) {
        case engine::PrimitiveType::Cylinder:
        case engine::PrimitiveType::Capsule: half = {0.5f, 1, 0.5f}; break;
        case engine::PrimitiveType::Plane: half = {5, 0, 5}; break;
        default: break;
    }
    return TransformedBox(renderer.transform().localToWorldMatrix(), half);
}

Bounds SpriteBounds(const engine::SpriteRenderer& sprite) {
    const auto& t = sprite.transform();
    if (!sprite.billboard)
        return TransformedBox(t.localToWorldMatrix(), {sprite.size.x * 0.5f, sprite.size.y * 0.5f, 0});
    // A billboard turns to whatever camera draws it: the box holds it in every direction.
    engine::Vector3 scale = glm::abs(t.lossyScale());
    // Half the scaled diagonal, the farthest a corner gets from the centre whichever way the quad
    // turns. A 3 by 4 sprite at scale 1 has a diagonal of 5, so it reaches 2.5 and its box is 5
    // wide on every axis.
    float reach = 0.5f * std::hypot(sprite.size.x * scale.x, sprite.size.y * scale.y);
    BoxBuilder box;
    box.Add(t.position(), reach);
    return box.Result({});
}

Bounds LineBounds(const engine::LineRenderer& line) {
    const engine::Matrix4& m = line.transform().localToWorldMatrix();
    BoxBuilder box;
    // Points not in world space are local to the line's transform and must go through its matrix
    // first.
    for (auto& p : line.positions) box.Add(line.useWorldSpace ? p : engine::Vector3(m * engine::Vector4(p, 1)));
    return box.Result(line.transform().position());
}

Bounds TrailBounds(const engine::TrailRenderer& trail) {
    // The wider end is used as the margin for every point, so the box may be roomier than the
    // trail where it is narrow.
    float margin = 0.5f * std::max(trail.startWidth, trail.endWidth);
    BoxBuilder box;
    for (auto& p : trail.points()) box.Add(p.position, margin);
    return box.Result(trail.transform().position());
}

Bounds ParticleBounds(const engine::ParticleSystem& particles) {
    BoxBuilder box;
    // The emitter's sphere goes in first, so the box has a point even with no live particles.
    box.Add(particles.transform().position(), particles.radius);
    for (auto& p : particles.particles()) box.Add(p.position, 0.5f * particles.SizeAt(p));
    return box.Result({});
}

}  // namespace

std::vector<engine::Component*> GameObjectExtensions::GetRenderers(const engine::GameObject& object) {
    auto all = object.GetComponentsInChildren<engine::Component>(true);
    std::erase_if(all, [](engine::Component* c) { return !IsRenderer(*c); });
    return all;
}

Bounds GameObjectExtensions::RendererBounds(const engine::Component& renderer) {
    if (auto* mesh = dynamic_cast<const engine::MeshRenderer*>(&renderer)) return MeshBounds(*mesh);
    if (auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(&renderer)) return SpriteBounds(*sprite);
    if (auto* line = dynamic_cast<const engine::LineRenderer*>(&renderer)) return LineBounds(*line);
    if (auto* trail = dynamic_cast<const engine::TrailRenderer*>(&renderer)) return TrailBounds(*trail);
    if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(&renderer)) return ParticleBounds(*particles);
    return {renderer.transform().position(), engine::Vector3(0)};
}

Bounds GameObjectExtensions::GetBounds(const engine::GameObject& object) {
    auto renderers = GetRenderers(object);
    if (renderers.empty()) return {};
    // Seeded with the first renderer's box, because growing a default Bounds would pull the world
    // origin into the result.
    Bounds bounds = RendererBounds(*renderers.front());
    for (size_t i = 1; i < renderers.size(); ++i) bounds.Encapsulate(RendererBounds(*renderers[i]));
    return bounds;
}

engine::Vector3 BoundsExtensions::RandomPointInBounds(const Bounds& bounds) {
    engine::Vector3 lo = bounds.min(), hi = bounds.max();
    return {engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), engine::Random::Range(lo.z, hi.z)};
}

engine::Vector3 Vector3Extensions::RandomVector(const engine::Vector3& v, float offset) {
    return {engine::Random::Range(v.x - offset, v.x + offset), engine::Random::Range(v.y - offset, v.y + offset),
            engine::Random::Range(v.z - offset, v.z + offset)};
}

// Expects one set bit: a mask of 32 has log2 5 and gives index 5. Powers of two convert to float
// exactly, so even the top bit, 31, keeps its value.
int LayerMaskExtensions::GetIndex(uint32_t mask) {
    if (mask == 0) return -1;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(std::log2(static_cast<float>(mask))));
}

void ArrayExtensions::ForEach(std::span<const int> dimensions, const std::function<void(std::span<const int>)>& action) {
    if (dimensions.empty()) return;
    // Checked before the loop, which calls action before it compares any index with its dimension.
    for (int d : dimensions)
        if (d <= 0) return;
    // This one vector is reused for every call, so an action that keeps the tuple must copy it.
    std::vector<int> index(dimensions.size(), 0);
    while (true) {
        action(index);
        // Counts like an odometer: an axis that reaches its dimension returns to 0 and carries
        // into the next. Dimensions {2, 3} give (0,0), (1,0), (0,1), (1,1), (0,2), (1,2); the next
        // carry runs past the last axis and ends the loop.
        size_t axis = 0;
        while (axis < index.size() && ++index[axis] == dimensions[axis]) index[axis++] = 0;
        if (axis == index.size()) return;
    }
}

}  // namespace game
