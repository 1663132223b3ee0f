/*
 * Finds the meshes a camera may see and the nearest one that blocks its view, without walking the
 * whole level. Enabling a renderer, moving it or changing its mesh only puts its entry on a grid's
 * dirty list. The next query flushes that list: entries are measured, put into the cell of their
 * centre, and altered cells get their boxes summed again. Queries then test cell boxes first and
 * the entries inside afterwards. A drawn frame flushes both grids, the obstacle ray the blocking
 * one alone.
 */
#include "engine/render/MeshIndex.h"

#include "engine/camera/CameraObstacles.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Wide enough that a floor of a building sits in one or two cells, small enough that a phone's view over a
// large level leaves most cells out.
constexpr float kCellSize = 8;

// Where the ray enters and leaves a box, in units of its direction; false when it misses it.
bool RayBox(const Vector3& origin, const Vector3& direction, const Vector3& min, const Vector3& max, float& enter,
            float& exit) {
    enter = -1e30f;
    exit = 1e30f;
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of faces: dividing would blow up, so the ray misses unless it
        // already runs between them.
        if (std::abs(direction[a]) < 1e-8f) {
            if (origin[a] < min[a] || origin[a] > max[a]) return false;
            continue;
        }
        float inv = 1 / direction[a];
        float t0 = (min[a] - origin[a]) * inv, t1 = (max[a] - origin[a]) * inv;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        // The ray is inside the box only where the spans of all three axes overlap.
        if (enter > exit) return false;
    }
    return true;
}

}  // namespace

void MeshIndex::Entry::Measure() {
    mesh = renderer->mesh;
    const Matrix4& model = renderer->transform().localToWorldMatrix();
    Vector3 h = MeshExtent(mesh) * 0.5f;
    // The world-aligned box around the turned mesh: each axis sums what the three model columns
    // add to it. A unit cube turned 45 degrees about y gets 0.5 * 0.707 + 0.5 * 0.707 = 0.707 as
    // its half-size in x and z.
    half = glm::abs(Vector3(model[0])) * h.x + glm::abs(Vector3(model[1])) * h.y + glm::abs(Vector3(model[2])) * h.z;
    center = Vector3(model[3]);
}

MeshIndex::MeshIndex(World& world) : world_(world) {
    // The callback holds this, so the destructor has to clear it before the index goes.
    world.Service<CameraObstacles>().SetQuery(
        [this](const Vector3& origin, const Vector3& direction, float minDistance, float maxDistance,
               const GameObject* ignore) { return Raycast(origin, direction, minDistance, maxDistance, ignore); });
}

MeshIndex::~MeshIndex() {
    if (auto* obstacles = world_.FindService<CameraObstacles>()) obstacles->SetQuery({});
    auto forget = [](Entry* e) {
        e->renderer->transform().RemoveObserver(*e);
        e->renderer->indexEntry_ = nullptr;
        delete e;
    };
    for (Grid* grid : {&blocking_, &passable_}) {
        for (auto& [key, cell] : grid->cells)
            for (Entry* e : cell.entries) forget(e);
        // A placed entry can be dirty as well and was already deleted through its cell; only the
        // unplaced ones are left to free here.
        for (Entry* e : grid->dirty)
            if (!e->placed) forget(e);
    }
}

MeshIndex::CellKey MeshIndex::KeyOf(const Vector3& center) {
    // floor keeps cells even across zero: x = -1 falls in cell -1, x = 9 in cell 1. Going through
    // uint32 stops a negative z from spreading its sign bits over the x half of the key.
    auto x = static_cast<std::int32_t>(std::floor(center.x / kCellSize));
    auto z = static_cast<std::int32_t>(std::floor(center.z / kCellSize));
    return (static_cast<CellKey>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

void MeshIndex::Add(MeshRenderer& renderer) {
    if (renderer.indexEntry_) return;
    auto* e = new Entry;
    // Among the blocking until measured, so a flag set just after it was enabled still counts.
    e->grid = &blocking_;
    e->renderer = &renderer;
    renderer.indexEntry_ = e;
    renderer.transform().AddObserver(*e);
    ++count_;
    // Measured on the next query: its fields may still be set after it is enabled.
    e->grid->Touched(*e);
}

void MeshIndex::Remove(MeshRenderer& renderer) {
    auto* e = static_cast<Entry*>(renderer.indexEntry_);
    if (!e) return;
    renderer.transform().RemoveObserver(*e);
    renderer.indexEntry_ = nullptr;
    Grid& grid = *e->grid;
    if (e->placed) grid.Unplace(*e);
    if (e->dirty) {
        // The last dirty entry takes the freed slot, so removal needs no search; its dirtySlot
        // must follow it.
        Entry* last = grid.dirty.back();
        grid.dirty[e->dirtySlot] = last;
        last->dirtySlot = e->dirtySlot;
        grid.dirty.pop_back();
    }
    --count_;
    delete e;
}

void MeshIndex::Changed(MeshRenderer& renderer) {
    auto* e = static_cast<Entry*>(renderer.indexEntry_);
    if (!e) return;
    // Blocking a camera again: back among the blocking at once (the other way, the next measure moves it).
    if (e->grid == &passable_ && renderer.blocksCamera) {
        // Raycast does not flush the passable grid, so waiting there would hide the renderer from
        // it until the next Visit.
        Remove(renderer);
        Add(renderer);
        return;
    }
    e->grid->Touched(*e);
}

void MeshIndex::Grid::Touched(Entry& e) {
    if (e.dirty) return;
    e.dirty = true;
    e.dirtySlot = dirty.size();
    dirty.push_back(&e);
}

void MeshIndex::Grid::Place(Entry& e) {
    e.cell = KeyOf(e.center);
    Cell& cell = cells[e.cell];
    e.slot = cell.entries.size();
    e.placed = true;
    Vector3 lo = e.center - e.half, hi = e.center + e.half;
    // An emptied cell that is still stale keeps its old box and only grows; Flush sums it afresh.
    if (cell.entries.empty() && !cell.stale) {
        cell.min = lo;
        cell.max = hi;
    } else {
        cell.min = glm::min(cell.min, lo);
        cell.max = glm::max(cell.max, hi);
    }
    cell.entries.push_back(&e);
}

void MeshIndex::Grid::Unplace(Entry& e) {
    Cell& cell = cells[e.cell];
    // Swapping with the last entry makes this constant time, so the order in a cell is not stable.
    // An emptied cell stays in the map until Flush erases it.
    Entry* last = cell.entries.back();
    cell.entries[e.slot] = last;
    last->slot = e.slot;
    cell.entries.pop_back();
    e.placed = false;
    if (!cell.stale) {
        cell.stale = true;
        staleCells.push_back(e.cell);
    }
}

void MeshIndex::Flush(Grid& grid) {
    for (Entry* e : grid.dirty) {
        // Cleared before the hand-over, since Touched ignores an entry that is still dirty and
        // passable_ would never queue it.
        e->dirty = false;
        if (&grid == &blocking_ && !e->renderer->blocksCamera) {
            if (e->placed) grid.Unplace(*e);
            e->grid = &passable_;
            passable_.Touched(*e);
            continue;
        }
        Vector3 oldCenter = e->center;
        e->Measure();
        if (e->placed && KeyOf(e->center) == e->cell) {
            // Moved within its cell: the cell's box is summed again, as it may have shrunk.
            Cell& cell = grid.cells[e->cell];
            // Growing is enough to keep the mesh inside the cell's box if only its turn or size
            // changed.
            cell.min = glm::min(cell.min, e->center - e->half);
            cell.max = glm::max(cell.max, e->center + e->half);
            if (!cell.stale && oldCenter != e->center) {
                cell.stale = true;
                grid.staleCells.push_back(e->cell);
            }
            continue;
        }
        // Unplace goes by the stored cell and slot, not the centre, so it still finds the old
        // place after Measure.
        if (e->placed) grid.Unplace(*e);
        grid.Place(*e);
    }
    grid.dirty.clear();
    // Summed after all moves, so a cell that was emptied and filled again is kept. The stale flag
    // keeps each key in this list once.
    for (CellKey key : grid.staleCells) {
        auto it = grid.cells.find(key);
        if (it == grid.cells.end()) continue;
        Cell& cell = it->second;
        cell.stale = false;
        if (cell.entries.empty()) {
            grid.cells.erase(it);
            continue;
        }
        cell.min = cell.entries[0]->center - cell.entries[0]->half;
        cell.max = cell.entries[0]->center + cell.entries[0]->half;
        for (Entry* e : cell.entries) {
            cell.min = glm::min(cell.min, e->center - e->half);
            cell.max = glm::max(cell.max, e->center + e->half);
        }
    }
    grid.staleCells.clear();
}

bool MeshIndex::CellSeen(const Frustum& frustum, const Cell& cell) {
    return frustum.Intersects((cell.min + cell.max) * 0.5f, (cell.max - cell.min) * 0.5f);
}

std::optional<float> MeshIndex::Raycast(const Vector3& origin, const Vector3& direction, float minDistance,
                                        float maxDistance, const GameObject* ignore) {
    Flush(blocking_);
    float best = maxDistance;
    bool found = false;
    float enter = 0, exit = 0;
    for (auto& [key, cell] : blocking_.cells) {
        if (cell.entries.empty() || !RayBox(origin, direction, cell.min, cell.max, enter, exit)) continue;
        // A cell is dropped only if the ray leaves it too early, as meshes further in may still
        // count. With minDistance 0.5, a cell entered at -3 and left at 5 is searched, while a
        // mesh box with those numbers is skipped below.
        if (exit < minDistance || enter > best) continue;
        for (Entry* e : cell.entries) {
            if (!RayBox(origin, direction, e->center - e->half, e->center + e->half, enter, exit)) continue;
            if (enter < minDistance || enter > best) continue;
            const MeshRenderer& r = *e->renderer;
            if (r.seeThrough() || !r.blocksCamera) continue;
            const Matrix4& model = r.transform().localToWorldMatrix();
            Vector3 extent = MeshExtent(r.mesh);
            float sizes[3];
            for (int a = 0; a < 3; ++a) sizes[a] = extent[a] * glm::length(Vector3(model[a]));
            // Sorted ascending, the middle size tells whether two directions are big enough. A 4 x
            // 3 x 0.2 wall gives 0.2, 3, 4 and blocks; a 0.3 x 5 x 0.3 post gives 0.3, 0.3, 5 and
            // does not.
            std::sort(sizes, sizes + 3);
            if (sizes[1] < kObstacleSize) continue;
            if (ignore && r.transform().IsChildOf(ignore->transform())) continue;
            // The box itself, turned as the mesh is: the ray in the mesh's own space.
            Matrix4 inverse = glm::inverse(model);
            // The direction is not normalised again, so enter means the same along the local ray
            // as along the world one and can be compared with best.
            Vector3 localOrigin(inverse * Vector4(origin, 1)), localDirection(inverse * Vector4(direction, 0));
            // A plane has no height; this gives it a sliver of thickness.
            Vector3 h = glm::max(extent * 0.5f, Vector3(1e-3f));
            if (!RayBox(localOrigin, localDirection, -h, h, enter, exit)) continue;
            if (enter < minDistance || enter > best) continue;
            // Each hit shortens the ray, so later cells and meshes must be nearer to count.
            best = enter;
            found = true;
        }
    }
    return found ? std::optional<float>(best) : std::nullopt;
}

}  // namespace engine
