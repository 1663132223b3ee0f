#pragma once

#include "engine/core/Event.h"
#include "engine/nav/NavMeshSettings.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class World;
class Component;
class NavMeshAgent;
class NavMeshSurface;
struct NavTileInput;

// The navigation of one world (world.Service<NavMeshWorld>()): one tiled mesh built from the marked
// geometry of every surface, the crowd that steers the agents, and the tile rebuilds that follow changes.
// It runs after the components' Update: rebuilds tiles whose geometry changed, then steps the crowd.
class NavMeshWorld {
public:
    explicit NavMeshWorld(World& world);
    ~NavMeshWorld();
    NavMeshWorld(const NavMeshWorld&) = delete;
    NavMeshWorld& operator=(const NavMeshWorld&) = delete;

    World& world() const { return world_; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    // Changing the settings rebuilds whatever is built.
    void SetSettings(const NavMeshBuildSettings& settings);
    void SetAreaCost(int area, float cost);

    // Builds the tiles under a surface's geometry; false (with a log line) when it has none walkable.
    bool BuildSurface(NavMeshSurface& surface);
    bool anyBuilt() const { return anyBuilt_; }
    // Marks the tiles over a box for rebuilding (geometry changed without a modifier noticing).
    void UpdateArea(const Vector3& min, const Vector3& max);
    // Rebuilds the marked tiles now; the frame does it itself.
    void RebuildDirtyTiles();
    bool hasDirtyTiles() const;
    // Voxel cells the tile rebuilds of one frame may spend (a frame's first tile layer is built whatever it
    // costs); a layer that would overrun waits for the next frame.
    long rebuildBudget() const { return rebuildBudget_; }
    void SetRebuildBudget(long cells) { rebuildBudget_ = std::max(1L, cells); }

    int tileCount() const;
    int polygonCount() const;
    // The nearest point of the mesh within the sample extents.
    std::optional<Vector3> SamplePosition(const Vector3& point) const;
    // Corners of the straight path between two points; empty when either is off the mesh.
    std::vector<Vector3> CalculatePath(const Vector3& from, const Vector3& to,
                                       NavMeshPathStatus* status = nullptr) const;

    // One crowd step and the agents' transforms; the world runs it each frame.
    void Update(float dt);

    // Used by the navigation components.
    void Register(Component& source);
    void Unregister(Component& source);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    bool SetDestination(NavMeshAgent& agent, const Vector3& target);
    void ResetPath(NavMeshAgent& agent);
    bool Warp(NavMeshAgent& agent, const Vector3& position);
    void PushAgentParams(NavMeshAgent& agent);
    void SetNextPosition(NavMeshAgent& agent, const Vector3& p);
    void SetVelocity(NavMeshAgent& agent, const Vector3& v);
    Vector3 AgentPosition(const NavMeshAgent& agent) const;
    Vector3 AgentVelocity(const NavMeshAgent& agent) const;
    Vector3 AgentDesiredVelocity(const NavMeshAgent& agent) const;
    bool AgentPathPending(const NavMeshAgent& agent) const;
    float AgentRemainingDistance(const NavMeshAgent& agent) const;

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    void InitDetour();
    void FreeDetour();
    void MarkTiles(const NavMeshBounds& bounds);
    void GatherTile(int tx, int ty, NavTileInput& in);
    // Rebuilds marked tiles, oldest first, until about this many input triangles are gathered.
    void RebuildTiles(long budget);
    void AfterRebuild();
    void PollSources();
    void DropFromCrowd(NavMeshAgent& agent);
    bool Place(NavMeshAgent& agent, const Vector3& position, bool logOffMesh);
    bool Plan(NavMeshAgent& agent);
    // An agent at its end is held still and needs less of the crowd (StandingParams) until it moves again.
    void HoldStill(NavMeshAgent& agent);
    void SetStanding(NavMeshAgent& agent, bool standing);
    // Closing in on its end, a walker goes without the crowd's separation (its walking parameters).
    void SetClosing(NavMeshAgent& agent, bool closing);
    // A walker pressed against one who stands in its way waits standing, rather than push on the spot.
    void HoldUp(NavMeshAgent& agent, const Vector3& ahead);
    bool WayShut(const NavMeshAgent& agent, const Vector3& ahead) const;
    void NoteRadius(float radius);
    void BeginCrossing(NavMeshAgent& agent, const Vector3& start, const Vector3& end);

    World& world_;
    NavMeshBuildSettings settings_;
    std::unique_ptr<Impl> impl_;
    bool anyBuilt_ = false;
    long rebuildBudget_;
    Connection updateHook_;
};

}  // namespace engine
