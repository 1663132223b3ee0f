/*
 * Builds the Detour data of one navigation tile from its triangles and sets the parameters of the
 * crowd that walks on it. NavLayerCuts offers heights at which a tall tile can be split;
 * NavLayerWork estimates the cost of one layer and BuildNavTile builds it. Both take their box
 * from TileRectOf and LayerSpan, so the estimate covers the space that is really rasterized. The
 * build runs Recast from heightfield to polygon mesh and passes the result to Detour. The crowd
 * functions rely on the walk flag that the build puts on polygons.
 */
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavMeshWorldImpl.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Overloads pick the matching Recast free call, so one deleter serves all these types and an early
// return in BuildNavTile releases whatever was allocated so far.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RcPtr = std::unique_ptr<T, HeightfieldDeleter>;

}  // namespace

namespace {
// A column taller than this is cut, into layers of about the second (a shipped building stays whole: Recast's
// cost grows with the surfaces stacked in a column, and a layer holds a few of them).
constexpr float kWholeColumnHeight = 24.0f;
constexpr float kLayerHeight = 8.0f;
constexpr size_t kMaxCuts = 48;  // the last layer takes what is above

// A triangle of the tile's input: its corners and the box around them.
struct TriangleBox {
    const float* corner[3];
    float lo[3], hi[3];
};
// Indices of triangle t start at t * 3, and each index is scaled by 3 to reach its vertex in the
// flat float array. The corners point into in.verts, so the result is valid only while that array
// stays in place.
TriangleBox BoxOf(const NavTileInput& in, size_t t) {
    TriangleBox b;
    for (int k = 0; k < 3; ++k) {
        b.corner[k] = &in.verts[static_cast<size_t>(in.tris[t * 3 + static_cast<size_t>(k)]) * 3];
        for (int a = 0; a < 3; ++a) {
            b.lo[a] = k == 0 ? b.corner[k][a] : std::min(b.lo[a], b.corner[k][a]);
            b.hi[a] = k == 0 ? b.corner[k][a] : std::max(b.hi[a], b.corner[k][a]);
        }
    }
    return b;
}
// Both ends must be infinite: a layer open at one end only is still treated as cut.
bool Whole(const NavLayer& layer) { return std::isinf(layer.bottom) && std::isinf(layer.top); }
}  // namespace

// Returns the cuts in ascending order, or none for a tile at most kWholeColumnHeight tall. With
// heights 0 to 40 and nothing walkable the cuts are 8, 16, 24 and 32; a floor that takes 7.6 to
// 8.4 moves the first to 8.4 and the next wanted height to 16.4.
std::vector<float> NavLayerCuts(const NavMeshBuildSettings& s, const NavTileInput& in) {
    std::vector<float> cuts;
    if (in.ymax - in.ymin <= kWholeColumnHeight) return cuts;
    // Heights taken by walkable triangles, widened by a step: no cut goes through them.
    std::vector<std::pair<float, float>> taken;
    for (size_t t = 0; t < in.areas.size(); ++t) {
        if (!in.areas[t]) continue;
        const TriangleBox b = BoxOf(in, t);
        taken.push_back({b.lo[1] - s.agentMaxClimb, b.hi[1] + s.agentMaxClimb});
    }
    // Sorted by lower end, so the scan below can stop at the first range that starts at or above
    // the cut.
    std::sort(taken.begin(), taken.end());
    float want = in.ymin + kLayerHeight;
    size_t i = 0;
    // No cut is placed in the top half layer, which would leave a thin slice as the last one.
    while (want < in.ymax - kLayerHeight * 0.5f && cuts.size() < kMaxCuts) {
        while (i < taken.size() && taken[i].second <= want) ++i;
        // Past every surface that covers `want`, overlapping ones included.
        float cut = want;
        // The cut rises as it goes, so chained ranges are passed together: from 8, the ranges 7.5
        // to 8.5 and 8.2 to 9 push it to 9.
        for (size_t j = i; j < taken.size() && taken[j].first < cut; ++j) cut = std::max(cut, taken[j].second);
        if (cut >= in.ymax - kLayerHeight * 0.5f) break;
        cuts.push_back(cut);
        want = cut + kLayerHeight;
    }
    return cuts;
}

namespace {
// The rectangle a tile rasterizes, its border included, as Recast's bounds (y left to the caller).
struct TileRect {
    float x0, z0, x1, z1;
    int border;
};
// The border lets erosion and regions at the tile's edge see the geometry beyond it. It is the
// agent radius in cells, rounded up, plus 3: radius 0.5 with 0.2 voxels gives 3 + 3 = 6 cells, or
// 1.2 units on each side.
TileRect TileRectOf(const NavMeshBuildSettings& s, int tx, int ty) {
    const int border = static_cast<int>(std::ceil(s.agentRadius / s.voxelSize)) + 3;
    const float tw = s.tileWidth();
    const float b = static_cast<float>(border) * s.voxelSize;
    return {static_cast<float>(tx) * tw - b, static_cast<float>(ty) * tw - b, static_cast<float>(tx + 1) * tw + b,
            static_cast<float>(ty + 1) * tw + b, border};
}
// The heights a layer rasterizes: a little below its bottom (the drops at its ledges) and a head above its top
// (the ceiling over its highest surfaces).
std::pair<float, float> LayerSpan(const NavMeshBuildSettings& s, const NavLayer& layer, const NavTileInput& in) {
    if (Whole(layer)) return {in.ymin, in.ymax};
    // The clamp also turns an infinite end into the tile's own limit. A layer from 8 to 16 with an
    // agent height of 2 spans 7 to 19 in a tall enough tile.
    return {std::max(in.ymin, layer.bottom - 1.0f), std::min(in.ymax, layer.top + s.agentHeight + 1.0f)};
}

// The area of a triangle's footprint (x, z) inside a rectangle: the triangle clipped edge by edge, each
// edge adding at most one corner to the three.
double FootprintInside(const TriangleBox& t, const TileRect& r) {
    using Point = std::array<double, 2>;
    std::array<Point, 7> poly, next;
    int n = 3;
    for (int k = 0; k < 3; ++k) poly[static_cast<size_t>(k)] = {t.corner[k][0], t.corner[k][2]};
    // Keeps the side of the line `coordinate[axis] == edge` that `sign` points to.
    const auto clip = [&](int axis, double edge, double sign) {
        // A triangle wholly outside leaves n at 0; the later clips and the area sum then loop over
        // nothing and the result is 0.
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Point& p = poly[static_cast<size_t>(i)];
            const Point& q = poly[static_cast<size_t>((i + 1) % n)];
            const double dp = (p[static_cast<size_t>(axis)] - edge) * sign;
            const double dq = (q[static_cast<size_t>(axis)] - edge) * sign;
            if (dp >= 0) next[static_cast<size_t>(m++)] = p;
            // The ends lie on different sides here, so dp - dq cannot be zero. With dp = 3 and dq
            // = -1 the crossing is at f = 0.75 of the way from p to q.
            if ((dp >= 0) != (dq >= 0)) {
                const double f = dp / (dp - dq);
                next[static_cast<size_t>(m++)] = {p[0] + (q[0] - p[0]) * f, p[1] + (q[1] - p[1]) * f};
            }
        }
        poly = next;
        n = m;
    };
    clip(0, r.x0, 1);
    clip(0, r.x1, -1);
    clip(1, r.z0, 1);
    clip(1, r.z1, -1);
    // Shoelace sum, twice the signed area; the absolute value makes the winding irrelevant.
    // Corners (0,0), (2,0), (0,2) sum to 4, an area of 2.
    double twice = 0;
    for (int i = 0; i < n; ++i) {
        const Point& p = poly[static_cast<size_t>(i)];
        const Point& q = poly[static_cast<size_t>((i + 1) % n)];
        twice += p[0] * q[1] - q[0] * p[1];
    }
    return std::abs(twice) * 0.5;
}
}  // namespace

// A relative cost counted in cells, not a time. Unwalkable triangles count too, since the build
// rasterizes them as well.
long NavLayerWork(const NavMeshBuildSettings& s, int tx, int ty, const NavLayer& layer, const NavTileInput& in) {
    if (!in.hasGeometry()) return 1;
    const TileRect r = TileRectOf(s, tx, ty);
    const auto [y0, y1] = LayerSpan(s, layer, in);
    const double cell = static_cast<double>(s.voxelSize);
    // The empty grid is the base cost: 64 cells with a border of 6 make a side of 76, so 5776
    // cells.
    const long side = s.tileSize + 2L * r.border;
    double cells = static_cast<double>(side * side);
    for (size_t t = 0; t * 3 < in.tris.size(); ++t) {
        const TriangleBox b = BoxOf(in, t);
        if (b.hi[1] < y0 || b.lo[1] > y1) continue;
        const double w = std::min(b.hi[0], r.x1) - std::max(b.lo[0], r.x0);
        const double d = std::min(b.hi[2], r.z1) - std::max(b.lo[2], r.z0);
        // Only a negative overlap is a miss. A wall seen edge-on has zero width and must still
        // count: 4 units long with 0.2 cells, it adds 0 + 20 + 1 = 21.
        if (w < 0 || d < 0) continue;
        // the cells under it, and a row of them for a wall or a sliver
        cells += FootprintInside(b, r) / (cell * cell) + std::max(w, d) / cell + 1;
    }
    return static_cast<long>(std::min(cells, 1e15));
}

// On success the caller owns the returned buffer, which Detour allocated, and size holds its
// length in bytes. Null with size 0 means either a failed step or a tile with nothing to walk on;
// the two are not told apart.
unsigned char* BuildNavTile(const NavMeshBuildSettings& s, int tx, int ty, const NavLayer& layer, const NavTileInput& in,
                            int& size) {
    size = 0;
    if (!in.hasGeometry()) return nullptr;
    const bool whole = Whole(layer);
    rcContext ctx(false);
    rcConfig cfg;
    std::memset(&cfg, 0, sizeof(cfg));
    cfg.cs = s.voxelSize;
    cfg.ch = s.voxelHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Rounding goes against the agent: height and radius up, climb down. A height of 2 with 0.3
    // voxels needs 7 free voxels, and a climb of 0.4 allows 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast measures regions by area in cells, hence the square: a side of 8 sets the limit at 64
    // cells.
    cfg.minRegionArea = s.minRegionSize * s.minRegionSize;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    const TileRect rect = TileRectOf(s, tx, ty);
    cfg.borderSize = rect.border;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    // The detail distances are in world units, unlike the cell counts above.
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    const auto [y0, y1] = LayerSpan(s, layer, in);
    cfg.bmin[0] = rect.x0;
    cfg.bmin[1] = y0;
    cfg.bmin[2] = rect.z0;
    cfg.bmax[0] = rect.x1;
    cfg.bmax[1] = y1;
    cfg.bmax[2] = rect.z1;
    // Only the surfaces between a layer's bottom and top are walkable in it.
    std::vector<unsigned char> layerAreas;
    // An uncut tile uses the input's areas directly; a cut one edits a copy, because the input is
    // const and may serve other layers.
    const unsigned char* areas = in.areas.data();
    if (!whole) {
        layerAreas = in.areas;
        for (size_t t = 0; t < layerAreas.size(); ++t) {
            const TriangleBox b = BoxOf(in, t);
            // Triangles outside the rasterized heights are clipped away anyway, so their area does
            // not matter.
            if (b.hi[1] < cfg.bmin[1] || b.lo[1] > cfg.bmax[1]) continue;
            // Area 0 takes away walkability but keeps the triangle as an obstacle and ceiling. In
            // a layer from 8 to 16 a flat floor at 8 is walkable, while one at 16 is left to the
            // layer above.
            if (b.hi[1] < layer.bottom || b.lo[1] >= layer.top) layerAreas[t] = 0;
        }
        areas = layerAreas.data();
    }

    RcPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return nullptr;
    const int nverts = static_cast<int>(in.verts.size() / 3);
    const int ntris = static_cast<int>(in.tris.size() / 3);
    if (!rcRasterizeTriangles(&ctx, in.verts.data(), nverts, in.tris.data(), areas, ntris, *solid,
                              cfg.walkableClimb))
        return nullptr;
    // The order matters: this filter makes low obstacles walkable again, and the next two must
    // still be able to reject those at ledges or under low ceilings.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RcPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return nullptr;
    // The compact field replaces the solid one, so its memory is released before the remaining
    // steps.
    solid.reset();
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    // Carving follows erosion, so a carve removes the cells it covers without being widened by the
    // agent radius. Area 0 is Recast's null area.
    for (auto& c : in.carves) {
        if (c.isCylinder)
            rcMarkCylinderArea(&ctx, c.cylinder, c.radius, c.ymax - c.ymin, 0, *chf);
        else
            rcMarkConvexPolyArea(&ctx, c.polygon.data(), static_cast<int>(c.polygon.size() / 3), c.ymin, c.ymax, 0,
                                 *chf);
    }
    // The regions are grown from this distance field, so it has to be built first.
    if (!rcBuildDistanceField(&ctx, *chf)) return nullptr;
    if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) return nullptr;

    RcPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return nullptr;
    if (cset->nconts == 0) return nullptr;
    RcPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return nullptr;
    RcPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return nullptr;
    // Detour indexes vertices with 16 bits and cannot take a mesh this large.
    if (pmesh->nverts == 0 || pmesh->npolys == 0 || pmesh->nverts >= 0xffff) return nullptr;
    // The crowd's filter accepts polygons by this flag; one left at 0 could not be walked on.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] != 0 ? kNavWalkFlag : 0;

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // A link starts in the layer that holds its start; Detour lands it in whichever layer holds its end.
    NavTileInput links;
    // params will hold raw pointers into these arrays, so links has to live until
    // dtCreateNavMeshData returns.
    const NavTileInput* own = &in;
    if (!whole) {
        for (size_t l = 0; l < in.linkRadii.size(); ++l) {
            // A link is six floats, start then end, so link 2 has its start height at index 13.
            // The half-open test keeps a start lying exactly on a cut out of the layer below.
            const float y = in.linkVerts[l * 6 + 1];
            if (y < layer.bottom || y >= layer.top) continue;
            links.linkVerts.insert(links.linkVerts.end(), in.linkVerts.begin() + static_cast<long>(l * 6),
                                   in.linkVerts.begin() + static_cast<long>(l * 6 + 6));
            links.linkRadii.push_back(in.linkRadii[l]);
            links.linkFlags.push_back(in.linkFlags[l]);
            links.linkAreas.push_back(in.linkAreas[l]);
            links.linkDirs.push_back(in.linkDirs[l]);
            links.linkIds.push_back(in.linkIds[l]);
        }
        own = &links;
    }
    const int nlinks = static_cast<int>(own->linkRadii.size());
    if (nlinks > 0) {
        params.offMeshConVerts = own->linkVerts.data();
        params.offMeshConRad = own->linkRadii.data();
        params.offMeshConFlags = own->linkFlags.data();
        params.offMeshConAreas = own->linkAreas.data();
        params.offMeshConDir = own->linkDirs.data();
        params.offMeshConUserID = own->linkIds.data();
        params.offMeshConCount = nlinks;
    }
    // Detour takes these in world units, so they come from the settings and not from the voxel
    // counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = layer.index;
    // The mesh's bounds have the border trimmed off, unlike those in cfg, and its vertices are
    // stored relative to them.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    if (!dtCreateNavMeshData(&params, &data, &size)) return nullptr;
    return data;
}

// Changes slot 0 of the avoidance parameters and of the filters, the slots CrowdParams selects.
// Call it after dtCrowd::init, which fills the avoidance slots with defaults.
void ConfigureCrowd(dtCrowd& crowd) {
    dtObstacleAvoidanceParams p = *crowd.getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 2;
    crowd.setObstacleAvoidanceParams(0, &p);
    dtQueryFilter* f = crowd.getEditableFilter(0);
    f->setIncludeFlags(kNavWalkFlag);
    f->setExcludeFlags(0);
}

// Scales 0 to 100 onto the bands and clamps the rest. With four bands 50 gives 2, while 100 would
// give 4 and is held at 3, so the result can index an array of bands.
int PriorityBand(int avoidancePriority) {
    int band = avoidancePriority * kNavPriorityBands / 100;
    return band < 0 ? 0 : band >= kNavPriorityBands ? kNavPriorityBands - 1 : band;
}

dtCrowdAgentParams CrowdParams(float radius, float height, float speed, float acceleration, int priority) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof(p));
    p.radius = radius;
    p.height = height;
    p.maxSpeed = speed;
    p.maxAcceleration = acceleration;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and
    // optimizes its path over 15.
    p.collisionQueryRange = radius * 12;
    p.pathOptimizationRange = radius * 30;
    // The less important an agent, the harder it keeps clear of the others: it is the one that gives way.
    const float givesWay[kNavPriorityBands] = {0.25f, 1.5f, 2.0f, 4.0f};
    p.separationWeight = givesWay[PriorityBand(priority)];
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

// Works on its own copy, so the caller's moving parameters stay intact. Without avoidance and
// separation the agent no longer steers away from others, and it looks for neighbours only within
// reach of its edge.
dtCrowdAgentParams StandingParams(dtCrowdAgentParams p, float reach) {
    p.updateFlags &= static_cast<unsigned char>(~(DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION));
    p.collisionQueryRange = p.radius + reach;
    return p;
}

}  // namespace engine
