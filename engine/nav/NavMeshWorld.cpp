#include "engine/nav/NavMeshWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshLinkMover.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorldImpl.h"

#include <DetourCommon.h>
#include <DetourPathQueue.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace engine {

namespace {
// Voxel cells the tile rebuilds of one frame may spend once the mesh stands (a frame's first layer is built
// whatever it costs). A tile of a shipped building, its stacked slabs counted, costs 20,000 to 45,000 (2 to 5 ms
// here) and a tile of bare ground 10,000 to 20,000, so a frame builds one of the first or two or three of the
// second. A finished floor's tiles follow one another over a few frames.
constexpr long kTileCellsPerFrame = 45000;

constexpr const char* kSettingsPath = "Settings/Navigation";
constexpr int kMaxPath = 512;
constexpr int kMaxStraightPath = 256;
constexpr int kMaxTileLayers = 64;
// An agent with no stopping distance counts as arrived (and at its end) this close to it, where the
// crowd's own slowing down would otherwise creep on for seconds.
constexpr float kArriveDistance = 0.1f;

// A walker with one who stands close ahead of it (their circles within kTouchSlack) that gets less than
// kHeldUpProgress nearer its end in kHeldUpAfter is held up, unless its end is within its radius: it can
// only press on the one who stands or circle round it, and steering so every frame costs the crowd as much
// as a walk. It stands until no one who stands is ahead of it, or kHeldUpRetry passes and it tries again,
// in case a way round has opened.
constexpr float kHeldUpAfter = 0.3f;
constexpr float kHeldUpProgress = 0.25f;
constexpr float kHeldUpRetry = 4.0f;
constexpr float kTouchSlack = 0.6f;

// Within this many radii of its end, a walker no longer keeps apart from the others (the crowd's
// separation): their push would stop it short of its end, where it matched its own pull, slowing down to
// arrive. Collision still keeps it out of them.
constexpr float kCloseInRadii = 4.0f;

// An agent held still at its end is jostled by those going past; as far as its own radius beyond where it
// would arrive, it still counts as there. Pushed farther, it walks back, so that whoever waits on it sees it
// arrive again rather than stand off its end for good.
float ArrivedReach(const NavMeshAgent& a) { return std::max(a.stoppingDistance, kArriveDistance) + a.radius; }

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// From the agent along its steering corners.
float CornersLength(const dtCrowdAgent& ag) {
    float left = dtVdist(ag.npos, ag.cornerVerts);
    for (int i = 1; i < ag.ncorners; ++i) left += dtVdist(ag.cornerVerts + (i - 1) * 3, ag.cornerVerts + i * 3);
    return left;
}

}  // namespace

std::string NavMeshBuildSettings::Problem() const {
    auto within = [](float v, float lo, float hi) { return v >= lo && v <= hi; };
    if (!within(agentRadius, 0.05f, 10) || !within(agentHeight, 0.1f, 20) || !within(agentMaxClimb, 0, 10))
        return "the agent's radius, height or climb is out of range";
    if (!within(agentMaxSlope, 1, 89)) return "agentMaxSlope must lie in 1..89 degrees";
    if (!within(voxelSize, 0.02f, 2) || !within(voxelHeight, 0.02f, 2)) return "voxelSize and voxelHeight must lie in 0.02..2";
    if (tileSize < 16 || tileSize > 256) return "tileSize must lie in 16..256 cells";
    if (minRegionSize < 0 || minRegionSize > 64) return "minRegionSize must lie in 0..64 cells";
    if (maxAgents < 1 || maxAgents > 4096) return "maxAgents must lie in 1..4096";
    if (!(sampleExtents.x > 0 && sampleExtents.y > 0 && sampleExtents.z > 0)) return "sampleExtents must be positive";
    return {};
}

NavMeshWorld::NavMeshWorld(World& world)
    : world_(world), impl_(std::make_unique<Impl>()), rebuildBudget_(kTileCellsPerFrame) {
    if (Resources::Exists(kSettingsPath)) {
        if (auto s = Resources::Load<NavMeshBuildSettings>(kSettingsPath)) {
            if (auto problem = s->Problem(); problem.empty())
                settings_ = *s;
            else
                Log::Error("{0}: {1}; the built-in navigation settings are used", kSettingsPath, problem);
        }
    }
    std::fill(std::begin(impl_->areaCosts), std::end(impl_->areaCosts), 1.0f);
    InitDetour();
    updateHook_ = world.OnPhase(Phase::Update, 100, [this] { Update(Time::deltaTime()); });
}

NavMeshWorld::~NavMeshWorld() {
    for (auto* a : impl_->agents) {
        a->nav_ = nullptr;
        a->crowdIndex_ = -1;
    }
    FreeDetour();
}

void NavMeshWorld::InitDetour() {
    auto& d = *impl_;
    d.mesh = dtAllocNavMesh();
    dtNavMeshParams p{};
    p.orig[0] = p.orig[1] = p.orig[2] = 0;
    p.tileWidth = p.tileHeight = settings_.tileWidth();
    p.maxTiles = 1 << 12;
    p.maxPolys = 1 << 10;
    d.mesh->init(&p);
    d.query = dtAllocNavMeshQuery();
    d.query->init(d.mesh, 4096);
    d.crowd = dtAllocCrowd();
    d.crowd->init(std::max(1, settings_.maxAgents), kCrowdMaxAgentRadius, d.mesh);
    ConfigureCrowd(*d.crowd);
    for (int a = 0; a < kMaxNavMeshAreas; ++a)
        if (auto r = ToRecastArea(a)) d.crowd->getEditableFilter(0)->setAreaCost(r, d.areaCosts[a]);
}

void NavMeshWorld::FreeDetour() {
    auto& d = *impl_;
    dtFreeCrowd(d.crowd);
    dtFreeNavMeshQuery(d.query);
    dtFreeNavMesh(d.mesh);
    d.crowd = nullptr;
    d.query = nullptr;
    d.mesh = nullptr;
    d.builtTiles.clear();
    d.column.reset();
    d.largestRadius = 0;
}

void NavMeshWorld::SetSettings(const NavMeshBuildSettings& settings) {
    if (settings == settings_) return;
    if (auto problem = settings.Problem(); !problem.empty()) {
        Log::Error("Navigation settings: {0}; the current ones are kept", problem);
        return;
    }
    for (auto* a : impl_->agents) DropFromCrowd(*a);
    FreeDetour();
    settings_ = settings;
    InitDetour();
    if (!anyBuilt_) return;
    for (auto& s : impl_->sources) {
        s.bounds = SourceBounds(*s.component.Get(), settings_, &s.geometry);
        MarkTiles(s.bounds);
    }
    for (auto* a : impl_->agents) {
        a->waiting_ = true;
        a->waitsFor_ = impl_->changes;
    }
    RebuildDirtyTiles();
}

void NavMeshWorld::SetAreaCost(int area, float cost) {
    if (area < 0 || area >= kMaxNavMeshAreas || !ToRecastArea(area)) return;
    impl_->areaCosts[area] = cost;
    impl_->crowd->getEditableFilter(0)->setAreaCost(ToRecastArea(area), cost);
}

// Tiles ----------------------------------------------------------------------------------------------

void NavMeshWorld::MarkTiles(const NavMeshBounds& b) {
    if (!b.valid) return;
    // Geometry reaches into the neighbours' borders (erosion, region edges).
    const float tw = settings_.tileWidth();
    const float border = (std::ceil(settings_.agentRadius / settings_.voxelSize) + 3) * settings_.voxelSize;
    int x0 = static_cast<int>(std::floor((b.min.x - border) / tw));
    int x1 = static_cast<int>(std::floor((b.max.x + border) / tw));
    int z0 = static_cast<int>(std::floor((b.min.z - border) / tw));
    int z1 = static_cast<int>(std::floor((b.max.z + border) / tw));
    const unsigned long change = ++impl_->changes;
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            if (impl_->dirty.insert({x, z}).second) {
                impl_->dirtyOrder.push_back({x, z});
                impl_->dirtyChange.push_back(change);
            }
}

void NavMeshWorld::UpdateArea(const Vector3& min, const Vector3& max) {
    NavMeshBounds b;
    b.Encapsulate(min);
    b.Encapsulate(max);
    MarkTiles(b);
}

bool NavMeshWorld::hasDirtyTiles() const { return impl_->Pending(); }
int NavMeshWorld::tileCount() const { return static_cast<int>(impl_->builtTiles.size()); }

int NavMeshWorld::polygonCount() const {
    int n = 0;
    const dtNavMesh* mesh = impl_->mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        if (t && t->header) n += t->header->polyCount;
    }
    return n;
}

void NavMeshWorld::GatherTile(int tx, int ty, NavTileInput& in) {
    const float tw = settings_.tileWidth();
    const float border = (std::ceil(settings_.agentRadius / settings_.voxelSize) + 3) * settings_.voxelSize;
    const float x0 = static_cast<float>(tx) * tw, x1 = x0 + tw;
    const float z0 = static_cast<float>(ty) * tw, z1 = z0 + tw;
    bool anyY = false;
    auto overlaps = [&](const NavMeshBounds& b) {
        return b.valid && b.max.x >= x0 - border && b.min.x <= x1 + border && b.max.z >= z0 - border &&
               b.min.z <= z1 + border;
    };
    for (auto& s : impl_->sources) {
        Component* c = s.component.Get();
        if (!c) continue;
        if (s.kind == 2) {
            auto& link = static_cast<NavMeshLink&>(*c);
            for (auto& p : LinkPoints(link, settings_)) {
                if (p.start.x < x0 || p.start.x >= x1 || p.start.z < z0 || p.start.z >= z1) continue;
                in.linkVerts.insert(in.linkVerts.end(), {p.start.x, p.start.y, p.start.z, p.end.x, p.end.y, p.end.z});
                in.linkRadii.push_back(settings_.agentRadius);
                in.linkDirs.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
                unsigned char area = ToRecastArea(link.area);
                in.linkAreas.push_back(area);
                in.linkFlags.push_back(area ? kNavWalkFlag : 0);
                in.linkIds.push_back(static_cast<unsigned int>(in.linkIds.size()));
            }
            continue;
        }
        if (!overlaps(s.bounds)) continue;
        // Read mid-move, where it will not stay: the tiles it reached are built again once it rests.
        if (s.moving) s.builtMoving = true;
        if (s.kind == 0)
            AppendModifierGeometry(static_cast<NavMeshModifier&>(*c), settings_, in);
        else
            AppendObstacleCarve(static_cast<NavMeshObstacle&>(*c), settings_, in);
        in.ymin = anyY ? std::min(in.ymin, s.bounds.min.y) : s.bounds.min.y;
        in.ymax = anyY ? std::max(in.ymax, s.bounds.max.y) : s.bounds.max.y;
        anyY = true;
    }
    in.ymin -= 1;
    in.ymax += settings_.agentHeight + 1;
}

void NavMeshWorld::RebuildDirtyTiles() { RebuildTiles(std::numeric_limits<long>::max()); }

void NavMeshWorld::RebuildTiles(long budget) {
    auto& d = *impl_;
    if (!d.Pending()) return;
    // The budget counts estimated work, not the clock, so a run repeats exactly.
    long spent = 0;
    while (spent < budget && d.Pending()) {
        if (!d.column) {
            d.column = std::make_unique<Impl::Column>();
            auto& c = *d.column;
            c.key = d.dirtyOrder.front();
            c.change = d.dirtyChange.front();
            d.dirtyOrder.pop_front();
            d.dirtyChange.pop_front();
            d.dirty.erase(c.key);
            GatherTile(c.key.first, c.key.second, c.input);
            c.cuts = NavLayerCuts(settings_, c.input);
        }
        auto& c = *d.column;
        const auto [tx, ty] = c.key;
        NavLayer layer;
        layer.index = static_cast<int>(c.next);
        if (!c.cuts.empty()) {
            if (c.next > 0) layer.bottom = c.cuts[c.next - 1];
            if (c.next < c.cuts.size()) layer.top = c.cuts[c.next];
        }
        // A layer that would overrun the frame waits for the next, unless it is the frame's first.
        const long work = NavLayerWork(settings_, tx, ty, layer, c.input);
        if (spent > 0 && work > budget - spent) break;
        int size = 0;
        unsigned char* data = BuildNavTile(settings_, tx, ty, layer, c.input, size);
        spent += work;
        c.built.push_back({data, size});
        if (++c.next <= c.cuts.size()) continue;
        // Every layer is ready: the tile's old ones go and the new take their place at once.
        d.rebuiltChange = c.change;
        dtTileRef olds[kMaxTileLayers];
        const dtMeshTile* tiles[kMaxTileLayers];
        const int n = d.mesh->getTilesAt(tx, ty, tiles, kMaxTileLayers);
        for (int i = 0; i < n; ++i) olds[i] = d.mesh->getTileRef(tiles[i]);
        for (int i = 0; i < n; ++i) d.mesh->removeTile(olds[i], nullptr, nullptr);
        d.builtTiles.erase({tx, ty});
        for (auto& [layerData, layerSize] : c.built) {
            if (!layerData) continue;
            if (dtStatusFailed(d.mesh->addTile(layerData, layerSize, DT_TILE_FREE_DATA, 0, nullptr))) {
                dtFree(layerData);
                Log::Error("Navigation: tile ({0}, {1}) does not fit in the mesh; it stays empty", tx, ty);
            } else {
                d.builtTiles.insert({tx, ty});
            }
            layerData = nullptr;
        }
        d.column.reset();
    }
    AfterRebuild();
}

// Agents whose polygons were rebuilt are put back on the mesh, and their paths planned again; so are
// partial paths, since the change may have opened the way to their destination. The rest keep theirs.
// While tiles still wait, only agents whose ground went are seated again: placing the waiting ones and
// planning the asked-for paths waits for the whole change, as a mesh half rebuilt would misplace them, but only
// for the changes marked before the agent began to wait: changes that keep coming must not starve it.
void NavMeshWorld::AfterRebuild() {
    auto& d = *impl_;
    const bool changeComplete = d.Settled(d.rebuiltChange);
    auto agents = d.agents;
    for (auto* a : agents) {
        if (a->waiting_) {
            if (!d.Settled(a->waitsFor_)) continue;
            a->waiting_ = false;
            Place(*a, a->transform().position(), true);
            continue;
        }
        if (a->crowdIndex_ < 0 || a->crossing_) continue;
        dtCrowdAgent* ag = d.crowd->getEditableAgent(a->crowdIndex_);
        const bool standing = d.mesh->isValidPolyRef(ag->corridor.getFirstPoly());
        bool pathValid = standing;
        for (int i = 0; pathValid && i < ag->corridor.getPathCount(); ++i)
            pathValid = d.mesh->isValidPolyRef(ag->corridor.getPath()[i]);
        const bool replan = a->wantsPath_ && !a->arrived_ &&
                            (!pathValid || (changeComplete && a->pathStatus_ == NavMeshPathStatus::PathPartial) ||
                             (a->requestPending_ && d.Settled(a->waitsFor_)));
        if (standing && !replan) continue;
        if (!standing) {
            dtPolyRef ref = 0;
            float nearest[3];
            d.query->findNearestPoly(ag->npos, &settings_.sampleExtents.x, d.filter(), &ref, nearest);
            if (!ref) {
                Log::Warning("NavMeshAgent on '{0}': the mesh under it was removed; it stays where it is, off the mesh",
                             a->gameObject().name());
                DropFromCrowd(*a);
                continue;
            }
            ag->corridor.reset(ref, nearest);
            ag->boundary.reset();
            dtVcopy(ag->npos, nearest);
        }
        if (replan) {
            Plan(*a);
        } else if (a->arrived_) {
            HoldStill(*a);
        }
    }
}

// Surfaces and sources --------------------------------------------------------------------------------

bool NavMeshWorld::BuildSurface(NavMeshSurface& surface) {
    auto& d = *impl_;
    bool walkable = false;
    for (auto& s : d.sources) {
        Component* c = s.component.Get();
        if (!c || !c->transform().IsChildOf(surface.transform())) continue;
        if (s.kind == 0 && static_cast<NavMeshModifier*>(c)->area != kNavMeshNotWalkableArea) walkable = true;
        s.bounds = SourceBounds(*c, settings_, &s.geometry);
        MarkTiles(s.bounds);
    }
    if (std::find(d.surfaces.begin(), d.surfaces.end(), &surface) == d.surfaces.end()) d.surfaces.emplace_back(&surface);
    anyBuilt_ = true;
    if (!walkable)
        Log::Warning("NavMeshSurface on '{0}': no walkable geometry under it (no NavMeshModifier with a walkable "
                     "area); nothing can walk there",
                     surface.gameObject().name());
    RebuildDirtyTiles();
    // Agents that were waiting for a mesh that did not come.
    for (auto* a : std::vector<NavMeshAgent*>(d.agents))
        if (a->waiting_) {
            a->waiting_ = false;
            Place(*a, a->transform().position(), true);
        }
    return walkable;
}

void NavMeshWorld::Register(Component& source) {
    Impl::Source s;
    s.component.Reset(&source);
    s.kind = dynamic_cast<NavMeshModifier*>(&source) ? 0 : dynamic_cast<NavMeshObstacle*>(&source) ? 1 : 2;
    s.stamp = SourceStamp(source);
    s.bounds = SourceBounds(source, settings_, &s.geometry);
    if (anyBuilt_) MarkTiles(s.bounds);
    impl_->sources.push_back(std::move(s));
}

void NavMeshWorld::Unregister(Component& source) {
    auto& list = impl_->sources;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& s) { return s.component.Get() == &source; });
    if (it == list.end()) return;
    if (anyBuilt_) MarkTiles(it->bounds);
    list.erase(it);
}

// A source that moved is rebuilt once it has come to rest for a frame, not on every frame of a slide. A
// modifier's children count as its own parts: one switched on or off, added, or moved changes it too.
void NavMeshWorld::PollSources() {
    auto& list = impl_->sources;
    for (size_t i = 0; i < list.size();) {
        auto& s = list[i];
        Component* c = s.component.Get();
        if (!c) {
            MarkTiles(s.bounds);
            list.erase(list.begin() + static_cast<long>(i));
            continue;
        }
        const unsigned long long stamp = SourceStamp(*c);
        if (stamp != s.stamp) {
            s.stamp = stamp;
            s.moving = true;
        } else if (s.moving) {
            s.moving = false;
            unsigned long long geometry = 0;
            NavMeshBounds bounds = SourceBounds(*c, settings_, &geometry);
            if (geometry != s.geometry || s.builtMoving) {
                s.geometry = geometry;
                s.builtMoving = false;
                MarkTiles(s.bounds);
                s.bounds = bounds;
                MarkTiles(s.bounds);
            }
        }
        ++i;
    }
}

// Queries ---------------------------------------------------------------------------------------------

std::optional<Vector3> NavMeshWorld::SamplePosition(const Vector3& point) const {
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&point.x, &settings_.sampleExtents.x, impl_->filter(), &ref, nearest);
    if (!ref) return std::nullopt;
    return V(nearest);
}

std::vector<Vector3> NavMeshWorld::CalculatePath(const Vector3& from, const Vector3& to,
                                                 NavMeshPathStatus* status) const {
    auto& d = *impl_;
    if (status) *status = NavMeshPathStatus::PathInvalid;
    dtPolyRef a = 0, b = 0;
    float pa[3], pb[3];
    d.query->findNearestPoly(&from.x, &settings_.sampleExtents.x, d.filter(), &a, pa);
    d.query->findNearestPoly(&to.x, &settings_.sampleExtents.x, d.filter(), &b, pb);
    if (!a || !b) return {};
    dtPolyRef path[kMaxPath];
    int n = 0;
    d.query->findPath(a, b, pa, pb, d.filter(), path, &n, kMaxPath);
    if (n == 0) return {};
    float end[3];
    dtVcopy(end, pb);
    bool partial = path[n - 1] != b;
    if (partial) d.query->closestPointOnPoly(path[n - 1], pb, end, nullptr);
    float pts[kMaxStraightPath * 3];
    int np = 0;
    d.query->findStraightPath(pa, end, path, n, pts, nullptr, nullptr, &np, kMaxStraightPath);
    std::vector<Vector3> out;
    for (int i = 0; i < np; ++i) out.push_back(V(pts + i * 3));
    if (status) *status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return out;
}

// Agents ----------------------------------------------------------------------------------------------

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
    auto& d = *impl_;
    if (std::find(d.agents.begin(), d.agents.end(), &agent) != d.agents.end()) return;
    d.agents.push_back(&agent);
    agent.nav_ = this;
    if (!anyBuilt_ || d.Pending()) {
        agent.waiting_ = true;
        agent.waitsFor_ = d.changes;
    } else
        Place(agent, agent.transform().position(), true);
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
    auto& d = *impl_;
    DropFromCrowd(agent);
    d.agents.erase(std::remove(d.agents.begin(), d.agents.end(), &agent), d.agents.end());
    agent.nav_ = nullptr;
    agent.waiting_ = false;
    agent.wantsPath_ = false;
    agent.requestPending_ = false;
    agent.arrived_ = false;
    agent.pathStatus_ = NavMeshPathStatus::PathInvalid;
}

void NavMeshWorld::DropFromCrowd(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && impl_->crowd) impl_->crowd->removeAgent(a.crowdIndex_);
    a.crowdIndex_ = -1;
    a.crossing_ = false;
    a.standing_ = false;
    a.closing_ = false;
    a.heldUp_ = false;
    a.wantsPath_ = false;
    a.requestPending_ = false;
    a.pathStatus_ = NavMeshPathStatus::PathInvalid;
}

bool NavMeshWorld::Place(NavMeshAgent& a, const Vector3& position, bool logOffMesh) {
    auto& d = *impl_;
    dtPolyRef ref = 0;
    float nearest[3];
    d.query->findNearestPoly(&position.x, &settings_.sampleExtents.x, d.filter(), &ref, nearest);
    if (!ref) {
        if (logOffMesh)
            Log::Warning("NavMeshAgent on '{0}': enabled at ({1:.2f}, {2:.2f}, {3:.2f}), off the navigation mesh; it "
                         "stays there without a path",
                         a.gameObject().name(), position.x, position.y, position.z);
        a.crowdIndex_ = -1;
        return false;
    }
    NoteRadius(a.radius);
    dtCrowdAgentParams p = CrowdParams(a.radius, a.height, a.speed, a.acceleration, a.avoidancePriority);
    p.userData = &a;
    int idx = d.crowd->addAgent(nearest, &p);
    if (idx < 0) {
        Log::Error("NavMeshAgent on '{0}': the navigation crowd is full ({1} agents); it stays off the mesh",
                   a.gameObject().name(), settings_.maxAgents);
        a.crowdIndex_ = -1;
        return false;
    }
    a.crowdIndex_ = idx;
    a.standing_ = false;
    a.previousPosition_ = V(nearest);
    if (a.updatePosition) a.transform().SetPosition(V(nearest));
    if (a.requestPending_) Plan(a);
    return true;
}

bool NavMeshWorld::SetDestination(NavMeshAgent& a, const Vector3& target) {
    ++a.destinationVersion_;
    a.heldUp_ = false;
    a.destination_ = target;
    a.arrived_ = false;
    if (a.waiting_ || (a.crowdIndex_ >= 0 && (impl_->Pending() || a.crossing_))) {
        if (!a.waiting_) a.waitsFor_ = impl_->changes;
        a.wantsPath_ = true;
        a.requestPending_ = true;
        return true;
    }
    if (a.crowdIndex_ < 0) {
        Log::Warning("NavMeshAgent on '{0}': not on the navigation mesh; no path to ({1:.2f}, {2:.2f}, {3:.2f})",
                     a.gameObject().name(), target.x, target.y, target.z);
        a.wantsPath_ = false;
        a.pathStatus_ = NavMeshPathStatus::PathInvalid;
        return false;
    }
    return Plan(a);
}

bool NavMeshWorld::Plan(NavMeshAgent& a) {
    auto& d = *impl_;
    a.requestPending_ = false;
    a.heldUp_ = false;
    a.shutFor_ = 0;
    SetClosing(a, false);
    dtCrowdAgent* ag = d.crowd->getEditableAgent(a.crowdIndex_);
    const Vector3 target = a.destination_;
    auto fail = [&](const char* why) {
        Log::Warning("NavMeshAgent on '{0}': destination ({1:.2f}, {2:.2f}, {3:.2f}) {4}; it stays without a path",
                     a.gameObject().name(), target.x, target.y, target.z, why);
        d.crowd->resetMoveTarget(a.crowdIndex_);
        SetStanding(a, false);
        a.wantsPath_ = false;
        a.pathStatus_ = NavMeshPathStatus::PathInvalid;
        return false;
    };
    Vector3 extents = settings_.sampleExtents * 2.0f;
    dtPolyRef endRef = 0;
    float endPos[3];
    d.query->findNearestPoly(&target.x, &extents.x, d.filter(), &endRef, endPos);
    if (!endRef) return fail("is off the navigation mesh");
    dtPolyRef path[kMaxPath];
    int n = 0;
    d.query->findPath(ag->corridor.getFirstPoly(), endRef, ag->npos, endPos, d.filter(), path, &n, kMaxPath);
    if (n == 0) return fail("cannot be reached");
    float steer[3];
    dtVcopy(steer, endPos);
    const bool partial = path[n - 1] != endRef;
    if (partial) d.query->closestPointOnPoly(path[n - 1], endPos, steer, nullptr);
    ag->corridor.setCorridor(steer, path, n);
    ag->boundary.reset();
    ag->partial = partial;
    ag->targetRef = path[n - 1];
    dtVcopy(ag->targetPos, steer);
    ag->targetPathqRef = DT_PATHQ_INVALID;
    ag->targetReplan = false;
    ag->targetReplanTime = 0;
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    SetStanding(a, false);
    a.steerTarget_ = V(steer);
    a.wantsPath_ = true;
    a.arrived_ = false;
    a.pathStatus_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

void NavMeshWorld::ResetPath(NavMeshAgent& a) {
    if (a.crowdIndex_ >= 0 && !a.crossing_) {
        impl_->crowd->resetMoveTarget(a.crowdIndex_);
        // Without a target the crowd still steers it clear of the others, at the speed it had.
        SetStanding(a, false);
        SetClosing(a, false);
    }
    a.wantsPath_ = false;
    a.requestPending_ = false;
    a.arrived_ = false;
    a.heldUp_ = false;
    a.pathStatus_ = NavMeshPathStatus::PathInvalid;
}

bool NavMeshWorld::Warp(NavMeshAgent& a, const Vector3& position) {
    if (!a.nav_) return false;
    if (a.waiting_) {
        if (a.updatePosition) a.transform().SetPosition(position);
        return true;
    }
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&position.x, &settings_.sampleExtents.x, impl_->filter(), &ref, nearest);
    if (!ref) {
        Log::Warning("NavMeshAgent on '{0}': warp to ({1:.2f}, {2:.2f}, {3:.2f}) is off the navigation mesh; it "
                     "stays where it is",
                     a.gameObject().name(), position.x, position.y, position.z);
        return false;
    }
    DropFromCrowd(a);
    a.arrived_ = false;
    return Place(a, V(nearest), false);
}

void NavMeshWorld::PushAgentParams(NavMeshAgent& a) {
    if (a.crowdIndex_ < 0) return;
    NoteRadius(a.radius);
    dtCrowdAgentParams p = CrowdParams(a.radius, a.height, a.speed, a.acceleration, a.avoidancePriority);
    p.userData = &a;
    if (a.closing_) p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_SEPARATION);
    // One held up looks a little farther, to see whether the one it waits on still touches it.
    if (a.standing_)
        p = StandingParams(p, std::max(a.radius, impl_->largestRadius) + (a.heldUp_ ? kTouchSlack : 0.0f));
    impl_->crowd->updateAgentParameters(a.crowdIndex_, &p);
}

// Standing agents look only as far as the largest agent could reach them: once a larger one comes, farther.
void NavMeshWorld::NoteRadius(float radius) {
    if (radius <= impl_->largestRadius) return;
    impl_->largestRadius = radius;
    for (auto* a : impl_->agents)
        if (a->standing_) PushAgentParams(*a);
}

void NavMeshWorld::HoldStill(NavMeshAgent& a) {
    a.closing_ = false;
    float zero[3] = {0, 0, 0};
    impl_->crowd->requestMoveVelocity(a.crowdIndex_, zero);
    SetStanding(a, true);
}

void NavMeshWorld::HoldUp(NavMeshAgent& a, const Vector3& ahead) {
    // Measured while the crowd still holds the path: standing, it keeps only the polygon it is on.
    a.heldUpLeft_ = AgentRemainingDistance(a);
    a.heldUp_ = true;
    a.shutFor_ = 0;
    a.heldUpFor_ = 0;
    a.heldUpOrder_ = ++impl_->heldUpOrders;
    a.heldUpAhead_ = ahead;
    HoldStill(a);
}

// Someone who stands is close ahead of it: one at its end, or one held up before it. Waiting only on those held
// up earlier, no two wait on each other, and a line waiting on one who stands walks on as it leaves.
bool NavMeshWorld::WayShut(const NavMeshAgent& a, const Vector3& ahead) const {
    dtCrowd& crowd = *impl_->crowd;  // its getters are not const
    const dtCrowdAgent* ag = crowd.getAgent(a.crowdIndex_);
    for (int i = 0; i < ag->nneis; ++i) {
        const dtCrowdAgent* n = crowd.getAgent(ag->neis[i].idx);
        const auto* other = n->active ? static_cast<const NavMeshAgent*>(n->params.userData) : nullptr;
        if (!other || !other->standing_ || other->crossing_) continue;
        if (other->heldUp_ && a.heldUp_ && other->heldUpOrder_ > a.heldUpOrder_) continue;
        const float dx = n->npos[0] - ag->npos[0], dz = n->npos[2] - ag->npos[2];
        const float touch = ag->params.radius + n->params.radius + kTouchSlack;
        if (dx * dx + dz * dz <= touch * touch && dx * ahead.x + dz * ahead.z > 0) return true;
    }
    return false;
}

void NavMeshWorld::SetClosing(NavMeshAgent& a, bool closing) {
    if (a.closing_ == closing || a.crowdIndex_ < 0) return;
    a.closing_ = closing;
    PushAgentParams(a);
}

void NavMeshWorld::SetStanding(NavMeshAgent& a, bool standing) {
    if (a.standing_ == standing || a.crowdIndex_ < 0) return;
    a.standing_ = standing;
    PushAgentParams(a);
    // Walls were gathered only as far as a standing agent looks: gathered again for the walk.
    if (!standing) impl_->crowd->getEditableAgent(a.crowdIndex_)->boundary.reset();
}

void NavMeshWorld::SetNextPosition(NavMeshAgent& a, const Vector3& p) {
    if (a.crowdIndex_ < 0 || a.crossing_) return;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(a.crowdIndex_);
    ag->corridor.movePosition(&p.x, impl_->query, impl_->filter());
    dtVcopy(ag->npos, ag->corridor.getPos());
}

void NavMeshWorld::SetVelocity(NavMeshAgent& a, const Vector3& v) {
    a.givenVelocity_ = v;
    if (a.crowdIndex_ < 0 || a.crossing_) return;
    dtVcopy(impl_->crowd->getEditableAgent(a.crowdIndex_)->vel, &v.x);
}

Vector3 NavMeshWorld::AgentPosition(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0) return a.transform().position();
    return V(impl_->crowd->getAgent(a.crowdIndex_)->npos);
}

Vector3 NavMeshWorld::AgentVelocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0) return {0, 0, 0};
    if (!a.updatePosition) return a.givenVelocity_;
    if (a.crossing_) return {0, 0, 0};
    return V(impl_->crowd->getAgent(a.crowdIndex_)->vel);
}

Vector3 NavMeshWorld::AgentDesiredVelocity(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || a.crossing_ || !a.wantsPath_ || a.requestPending_ || a.arrived_) return {0, 0, 0};
    const dtCrowdAgent* ag = impl_->crowd->getAgent(a.crowdIndex_);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return {0, 0, 0};
    return V(ag->nvel);
}

bool NavMeshWorld::AgentPathPending(const NavMeshAgent& a) const {
    if (a.requestPending_) return true;
    if (a.crowdIndex_ < 0) return false;
    unsigned char s = impl_->crowd->getAgent(a.crowdIndex_)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshWorld::AgentRemainingDistance(const NavMeshAgent& a) const {
    if (a.crowdIndex_ < 0 || !a.wantsPath_) return 0;
    if (AgentPathPending(a)) return std::numeric_limits<float>::infinity();
    auto& d = *impl_;
    const dtCrowdAgent* ag = d.crowd->getAgent(a.crowdIndex_);
    if (a.arrived_) {
        float left = glm::distance(V(ag->npos), a.steerTarget_);
        return left <= ArrivedReach(a) ? std::min(left, a.stoppingDistance) : left;
    }
    if (a.crossing_) return glm::distance(V(ag->npos), a.linkEnd_) + glm::distance(a.linkEnd_, a.steerTarget_);
    if (a.heldUp_) return a.heldUpLeft_;
    // The crowd's corners already reach the end on the last stretch: the common case of a caller polling
    // for arrival every frame.
    if (ag->ncorners > 0 && (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        return CornersLength(*ag);
    }
    float pts[kMaxStraightPath * 3];
    int np = 0;
    d.query->findStraightPath(ag->npos, &a.steerTarget_.x,
                              ag->corridor.getPath(), ag->corridor.getPathCount(), pts, nullptr, nullptr, &np,
                              kMaxStraightPath);
    float sum = 0;
    for (int i = 1; i < np; ++i) sum += dtVdist(pts + (i - 1) * 3, pts + i * 3);
    return np > 0 ? sum : std::numeric_limits<float>::infinity();
}

// The frame --------------------------------------------------------------------------------------------

void NavMeshWorld::BeginCrossing(NavMeshAgent& a, const Vector3& start, const Vector3& end) {
    a.crossing_ = true;
    a.linkStart_ = start;
    a.linkEnd_ = end;
    a.linkTime_ = 0;
    auto* mover = a.gameObject().GetComponent<NavMeshLinkMover>();
    if (mover) {
        a.linkDuration_ = std::max(mover->duration, 1e-3f);
        a.linkHeight_ = mover->jumpHeight;
    } else {
        a.linkDuration_ = std::max(glm::distance(start, end) / std::max(a.speed, 0.1f), 1e-3f);
        a.linkHeight_ = 0;
    }
}

void NavMeshWorld::Update(float dt) {
    auto& d = *impl_;
    if (anyBuilt_) PollSources();
    // A finished floor dirties many tiles: they are rebuilt over the next frames, and the agents walk on
    // the tiles as they were until then.
    RebuildTiles(rebuildBudget_);
    if (d.agents.empty()) return;

    std::vector<std::pair<Ref<NavMeshLinkMover>, bool>> linkEvents;  // mover, started
    auto crossingPoint = [](const NavMeshAgent& a) {
        float t = std::min(1.0f, a.linkTime_ / a.linkDuration_);
        Vector3 p = a.linkStart_ + (a.linkEnd_ - a.linkStart_) * t;
        p.y += a.linkHeight_ * 4 * t * (1 - t);
        return p;
    };
    auto started = [&](NavMeshAgent& a) {
        if (auto* m = a.gameObject().GetComponent<NavMeshLinkMover>()) linkEvents.emplace_back(Ref(m), true);
    };

    // Links are taken before the crowd would animate them its own way.
    for (auto* a : d.agents) {
        if (a->crowdIndex_ < 0) continue;
        dtCrowdAgent* ag = d.crowd->getEditableAgent(a->crowdIndex_);
        if (a->crossing_) {
            a->linkTime_ += dt;
            Vector3 p = crossingPoint(*a);
            dtVcopy(ag->npos, &p.x);
            a->transform().SetPosition(p);
            if (a->linkTime_ >= a->linkDuration_) {
                a->crossing_ = false;
                dtVcopy(ag->npos, &a->linkEnd_.x);
                dtVset(ag->vel, 0, 0, 0);
                ag->state = DT_CROWDAGENT_STATE_WALKING;
                if (auto* m = a->gameObject().GetComponent<NavMeshLinkMover>()) linkEvents.emplace_back(Ref(m), false);
                if (a->requestPending_) Plan(*a);
            }
            continue;
        }
        a->previousPosition_ = V(ag->npos);
        if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID ||
            ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION))
            continue;
        const float* corner = ag->cornerVerts + (ag->ncorners - 1) * 3;
        const float trigger = ag->params.radius * 2.5f;
        if (dtVdist2DSqr(ag->npos, corner) > trigger * trigger) continue;
        dtPolyRef refs[2];
        float s[3], e[3];
        if (!ag->corridor.moveOverOffmeshConnection(ag->cornerPolys[ag->ncorners - 1], refs, s, e, d.query)) continue;
        ag->state = DT_CROWDAGENT_STATE_OFFMESH;
        ag->ncorners = 0;
        ag->nneis = 0;
        dtVset(ag->vel, 0, 0, 0);
        BeginCrossing(*a, V(ag->npos), V(e));
        started(*a);
    }

    d.crowd->update(dt, nullptr);

    for (auto* a : d.agents) {
        if (a->crowdIndex_ < 0) continue;
        dtCrowdAgent* ag = d.crowd->getEditableAgent(a->crowdIndex_);
        if (!a->crossing_ && ag->state == DT_CROWDAGENT_STATE_OFFMESH) {
            BeginCrossing(*a, a->previousPosition_, V(ag->corridor.getPos()));
            started(*a);
        }
        if (a->crossing_) {
            ag->state = DT_CROWDAGENT_STATE_OFFMESH;
            Vector3 p = crossingPoint(*a);
            dtVcopy(ag->npos, &p.x);
            continue;
        }
        if (a->wantsPath_ && a->arrived_ && glm::distance(V(ag->npos), a->steerTarget_) > ArrivedReach(*a)) {
            Plan(*a);
        } else if (a->wantsPath_ && !a->arrived_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            const float left = CornersLength(*ag);
            if (left <= std::max(a->stoppingDistance, kArriveDistance)) {
                a->arrived_ = true;
                HoldStill(*a);
            } else if (left <= kCloseInRadii * a->radius) {
                SetClosing(*a, true);
            }
        } else if (a->wantsPath_ && ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
            a->wantsPath_ = false;
            a->pathStatus_ = NavMeshPathStatus::PathInvalid;
        }
        if (a->heldUp_) {
            a->heldUpFor_ += dt;
            if (a->heldUpFor_ >= kHeldUpRetry || !WayShut(*a, a->heldUpAhead_)) Plan(*a);
        } else if (a->wantsPath_ && !a->arrived_ && !a->standing_ && ag->state == DT_CROWDAGENT_STATE_WALKING &&
                   ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0) {
            const Vector3 ahead{ag->cornerVerts[0] - ag->npos[0], 0, ag->cornerVerts[2] - ag->npos[2]};
            if (!WayShut(*a, ahead)) {
                a->shutFor_ = 0;
            } else if (a->shutFor_ == 0) {
                a->shutFor_ = dt;
                a->heldUpLeft_ = AgentRemainingDistance(*a);
            } else if ((a->shutFor_ += dt) >= kHeldUpAfter) {
                const float left = AgentRemainingDistance(*a);
                if (left > a->radius && a->heldUpLeft_ - left < kHeldUpProgress) HoldUp(*a, ahead);
                else a->shutFor_ = 0;
            }
        } else {
            a->shutFor_ = 0;
        }
        if (!a->updatePosition) continue;
        Transform& t = a->transform();
        // Most of a crowd stands still, and a transform moved touches every part of the body under it.
        const Vector3 at = V(ag->npos);
        const bool moved = glm::distance2(t.position(), at) > 1e-10f;
        std::optional<Quaternion> turned;
        Vector3 flat{ag->vel[0], 0, ag->vel[2]};
        if (a->updateRotation && glm::dot(flat, flat) > 0.01f) {
            Quaternion want = math::LookRotation(glm::normalize(flat));
            const Quaternion now = t.rotation();
            // Facing its way already (within a fifth of a degree): the body is not touched again.
            if (std::abs(glm::dot(now, want)) < 0.9999985f) turned = math::RotateTowards(now, want, a->angularSpeed * dt);
        }
        if (moved && turned) t.SetPositionAndRotation(at, *turned);
        else if (moved) t.SetPosition(at);
        else if (turned) t.SetRotation(*turned);
    }

    for (auto& [mover, isStart] : linkEvents) {
        if (auto* m = mover.Get()) (isStart ? m->LinkingStarted : m->LinkingFinished).Invoke();
    }
}

}  // namespace engine
