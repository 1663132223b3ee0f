#pragma once

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class World;

// The six planes of a view-projection, for skipping what the camera cannot see.
struct Frustum {
    Vector4 planes[6];

    static Frustum From(const Matrix4& viewProjection);
    // Whether a world-space box may be seen; boxes on a plane count as seen.
    bool Intersects(const Vector3& center, const Vector3& halfExtent) const;
};

// The size of a unit primitive along each axis.
Vector3 MeshExtent(PrimitiveType type);

// Where the world's shown meshes are: every enabled mesh renderer on an active object, kept in cells of a
// grid over the ground by the centre of its box. A renderer joins when it is enabled and leaves when it
// is disabled; a move is heard from its transform and re-binned on the next query, so a frame's cost
// follows what moved and what the camera sees, not how many meshes the level holds. Each cell knows the
// box around its meshes, so a whole cell out of view is skipped at once.
// Those that never block a camera (MeshRenderer::blocksCamera off: characters and what they carry) sit in
// a grid of their own, which only a drawn frame's Visit brings up to date: the cameras' obstacle ray, asked
// every frame, headless too, pays nothing for a crowd walking and waving its arms.
class MeshIndex {
public:
    explicit MeshIndex(World& world);
    ~MeshIndex();
    MeshIndex(const MeshIndex&) = delete;
    MeshIndex& operator=(const MeshIndex&) = delete;

    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    // Its mesh changed: measured again on the next query.
    void Changed(MeshRenderer& renderer);
    size_t size() const { return count_; }

    // Calls visit(renderer, model) for every indexed renderer whose box the frustum may see.
    template <class F>
    void Visit(const Frustum& frustum, F&& visit);

    // The first opaque surface big enough to block a camera's view (a wall, a slab, a roof: at least
    // kObstacleSize across in two directions) that the ray enters between minDistance and maxDistance.
    // Boxes the ray starts in or enters before minDistance, see-through ones and those under ignore do not
    // count.
    static constexpr float kObstacleSize = 1.0f;
    std::optional<float> Raycast(const Vector3& origin, const Vector3& direction, float minDistance,
                                 float maxDistance, const GameObject* ignore);

    struct Entry;

private:
    struct Cell {
        std::vector<Entry*> entries;
        Vector3 min{0}, max{0};
        bool stale = false;  // its box must be summed again
    };
    using CellKey = std::uint64_t;
    static CellKey KeyOf(const Vector3& center);
    struct Grid {
        std::unordered_map<CellKey, Cell> cells;
        std::vector<Entry*> dirty;
        std::vector<CellKey> staleCells;
        void Place(Entry& entry);
        void Unplace(Entry& entry);
        void Touched(Entry& entry);
    };
    // Measures and re-bins what moved; the blocking grid hands on those no longer blocking.
    void Flush(Grid& grid);
    template <class F>
    void VisitGrid(Grid& grid, const Frustum& frustum, F& visit);
    static bool CellSeen(const Frustum& frustum, const Cell& cell);
    friend struct Entry;

    World& world_;
    Grid blocking_, passable_;
    size_t count_ = 0;
};

// Measured when its grid is next brought up to date, which reads its transform's matrix: told once until then.
struct MeshIndex::Entry final : TransformObserver {
    Entry() : TransformObserver(false) {}
    Grid* grid = nullptr;
    MeshRenderer* renderer = nullptr;
    Vector3 center{0}, half{0};  // world-space box
    PrimitiveType mesh = PrimitiveType::Cube;
    CellKey cell = 0;
    size_t slot = 0;       // in its cell
    size_t dirtySlot = 0;  // in its grid's dirty list
    bool placed = false;
    bool dirty = false;
    void OnTransformChanged() override { grid->Touched(*this); }
    void Measure();
};

template <class F>
void MeshIndex::Visit(const Frustum& frustum, F&& visit) {
    // The blocking first: what it hands on is measured with the rest.
    VisitGrid(blocking_, frustum, visit);
    VisitGrid(passable_, frustum, visit);
}

template <class F>
void MeshIndex::VisitGrid(Grid& grid, const Frustum& frustum, F& visit) {
    Flush(grid);
    for (auto& [key, cell] : grid.cells) {
        if (cell.entries.empty() || !CellSeen(frustum, cell)) continue;
        for (Entry* e : cell.entries) {
            // A renderer given another mesh since it was placed is measured anew (and re-binned next time).
            if (e->renderer->mesh != e->mesh) {
                e->Measure();
                grid.Touched(*e);
            }
            if (frustum.Intersects(e->center, e->half)) visit(*e->renderer, e->renderer->transform().localToWorldMatrix());
        }
    }
}

}  // namespace engine
