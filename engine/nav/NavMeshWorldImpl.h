#pragma once

// Detour types behind NavMeshWorld; included by the navigation layer's sources and the benchmark only.

#include "engine/core/Ref.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshWorld.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <deque>
#include <limits>
#include <memory>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace engine {

class Component;
class NavMeshAgent;
class NavMeshSurface;

using NavTileKey = std::pair<int, int>;

// Walkable triangles, carved volumes and link points of one tile, in world space.
struct NavTileInput {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;  // Recast area per triangle
    struct Carve {
        std::vector<float> polygon;  // x, y, z per corner; y ignored
        float cylinder[3] = {0, 0, 0};
        float radius = 0;
        bool isCylinder = false;
        float ymin = 0, ymax = 0;
    };
    std::vector<Carve> carves;
    std::vector<float> linkVerts;  // start and end, 6 floats per link
    std::vector<float> linkRadii;
    std::vector<unsigned char> linkDirs, linkAreas;
    std::vector<unsigned short> linkFlags;
    std::vector<unsigned int> linkIds;
    float ymin = 0, ymax = 0;
    bool hasGeometry() const { return !tris.empty(); }
};

// A tall tile's column is built as layers, one a time, each holding the walkable surfaces between two cuts
// (the geometry above a layer's top still counts as the ceiling over it). The heights where it is cut lie
// between walkable surfaces, never through a ramp or a step; none for a column low enough to build whole.
std::vector<float> NavLayerCuts(const NavMeshBuildSettings& s, const NavTileInput& in);
struct NavLayer {
    int index = 0;
    float bottom = -std::numeric_limits<float>::infinity();  // walkable surfaces from here
    float top = std::numeric_limits<float>::infinity();      // up to here
};
// Builds one tile layer's Detour data with Recast; null when nothing walkable is left in it.
unsigned char* BuildNavTile(const NavMeshBuildSettings& s, int tx, int ty, const NavLayer& layer, const NavTileInput& in,
                            int& size);
// What building a tile layer costs, what a frame's budget is spent in: voxel cells, every column of the tile
// once (Recast's passes over the whole field) and, for each triangle in the layer, the cells its footprint
// covers (the spans it rasterizes, filters and partitions). Triangles alone would price a tile of a few slabs
// as wide as the tile like a handful of pebbles, while it costs as much as the slabs' area.
long NavLayerWork(const NavMeshBuildSettings& s, int tx, int ty, const NavLayer& layer, const NavTileInput& in);

// Recast area ids: 0 blocks; our area a (other than not-walkable) is a + 1.
inline unsigned char ToRecastArea(int area) {
    if (area == kNavMeshNotWalkableArea || area < 0 || area >= kMaxNavMeshAreas) return 0;
    return static_cast<unsigned char>(area + 1);
}
constexpr unsigned short kNavWalkFlag = 1;

// Avoidance settings shared by the world and the benchmark's raw crowd, so both do the same work.
// Avoidance priorities 0 (most important) to 99 fall into bands, each with its own avoidance weights.
constexpr int kNavPriorityBands = 4;
int PriorityBand(int avoidancePriority);
void ConfigureCrowd(dtCrowd& crowd);
dtCrowdAgentParams CrowdParams(float radius, float height, float speed, float acceleration, int priority = 50);
// The largest agent radius the crowd is made for; its neighbour grid's cells are three of these wide.
constexpr float kCrowdMaxAgentRadius = 1.0f;
// An agent that has arrived stands with a zero velocity asked of it. Avoidance and separation, held to its
// desired speed of zero, can only answer zero, so it goes without them; of the others it needs only those
// that could touch it, whom collision resolution keeps it apart from: within `reach` of its circle. The
// others still see it and steer round it: their own queries find it.
dtCrowdAgentParams StandingParams(dtCrowdAgentParams walking, float reach);

struct NavMeshWorld::Impl {
    struct Source {
        Ref<Component> component;
        int kind = 0;  // 0 modifier, 1 obstacle, 2 link
        unsigned long long stamp = 0;     // SourceStamp when last polled
        unsigned long long geometry = 0;  // hash of the geometry its tiles were marked for: a touch that moves
                                          // nothing changes nothing
        bool moving = false;
        bool builtMoving = false;  // a tile was built from it mid-move, so it is marked again when it rests
        NavMeshBounds bounds;
    };

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<Source> sources;
    std::vector<Ref<NavMeshSurface>> surfaces;
    std::set<NavTileKey> builtTiles;
    // Tiles waiting for a rebuild, oldest first; a tile marked again while it waits keeps its place, so it is
    // rebuilt once for every change that reached it.
    std::set<NavTileKey> dirty;
    std::deque<NavTileKey> dirtyOrder;
    // Each marking is a change, numbered; a queued tile holds the change that first queued it. Oldest first,
    // so every tile of change c and before is rebuilt once the front holds a later change.
    std::deque<unsigned long> dirtyChange;
    unsigned long changes = 0;
    unsigned long rebuiltChange = 0;  // the change of the last tile rebuilt
    // A tile whose layers are being built over frames; its old layers serve until every new one is ready.
    struct Column {
        NavTileKey key;
        unsigned long change = 0;
        NavTileInput input;
        std::vector<float> cuts;
        size_t next = 0;  // layers built so far
        std::vector<std::pair<unsigned char*, int>> built;
        ~Column() {
            for (auto& [data, size] : built) dtFree(data);
        }
    };
    std::unique_ptr<Column> column;
    bool Pending() const { return !dirty.empty() || column != nullptr; }
    bool Settled(unsigned long change) const {
        return (!column || column->change > change) && (dirtyChange.empty() || dirtyChange.front() > change);
    }
    std::vector<NavMeshAgent*> agents;  // registered, in enable order
    unsigned long heldUpOrders = 0;     // agents held up so far, numbering each one's wait
    float largestRadius = 0;            // of the agents the crowd has held
    float areaCosts[kMaxNavMeshAreas];

    const dtQueryFilter* filter() const { return crowd->getFilter(0); }
};

}  // namespace engine
