/*
 * Keeps the places where residents appear and leave, and picks one at random among those that are
 * switched on and serve a given activity point. Each aggregator collects its places once, in
 * Awake, from under its parent object or its own. Spawn places also rest after use: AcquirePoint
 * moves the chosen entry's time forward and sorts the list again, which lets NextTick read the
 * earliest time from the front. Exits have no rest, so the same one can be picked repeatedly.
 */
#include "game/residents/activity/SpawnPoints.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<SpawnPoint> STOREYLINE_UNIQUE_NAME(spawnRegistration)("SpawnPoint");
static const engine::ComponentRegistration<SpawnPointsAggregator> STOREYLINE_UNIQUE_NAME(spawnsRegistration)("SpawnPointsAggregator");
static const engine::ComponentRegistration<ExitPoint> STOREYLINE_UNIQUE_NAME(exitRegistration)("ExitPoint");
static const engine::ComponentRegistration<ExitPointsAggregator> STOREYLINE_UNIQUE_NAME(exitsRegistration)("ExitPointsAggregator");

namespace {

constexpr float kIdlePoll = 0.25f;

}  // namespace

// Points are matched by address, so the very same object must be in the list.
bool ServingPlace::Serves(const IActivityPoint* point) const {
    return iActivityPoints.empty() ||
           std::find(iActivityPoints.begin(), iActivityPoints.end(), point) != iActivityPoints.end();
}

void SpawnPointsAggregator::Awake() {
    engine::GameObject* root = parent ? parent.Get() : &gameObject();
    float now = engine::Time::time();
    // Every place begins at rest: awake at time 10 with a cooldown of 1, it is first free at 11.
    // The equal times also mean the list starts out sorted, as NextTick needs.
    for (auto* p : root->GetComponentsInChildren<SpawnPoint>(true))
        spawnPoints.push_back({engine::Ref<SpawnPoint>(p), now + pointCooldown, pointCooldown});
}

bool SpawnPointsAggregator::Active(const Entry& e, const IActivityPoint* point, float now) const {
    auto* p = e.Point.Get();
    // The switch is read at every look, so a place turned on or off later counts accordingly from
    // then on.
    return p && p->Serves(point) && e.Time <= now && p->gameObject().activeSelf();
}

bool SpawnPointsAggregator::HaveActivePoints(const IActivityPoint* point) const {
    float now = engine::Time::time();
    return std::any_of(spawnPoints.begin(), spawnPoints.end(), [&](const Entry& e) { return Active(e, point, now); });
}

SpawnPoint* SpawnPointsAggregator::AcquirePoint(const IActivityPoint* point) {
    float now = engine::Time::time();
    std::vector<Entry*> active;
    for (auto& e : spawnPoints)
        if (Active(e, point, now)) active.push_back(&e);
    if (active.empty()) return nullptr;
    Entry* chosen = active[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(active.size()) - 1))];
    chosen->Time = now + chosen->cooldown;
    // The result is taken before the sort because chosen points at a slot in the list; once the
    // entries move, that slot may hold another place.
    SpawnPoint* result = chosen->Point.Get();
    std::sort(spawnPoints.begin(), spawnPoints.end(), [](const Entry& a, const Entry& b) { return a.Time < b.Time; });
    return result;
}

float SpawnPointsAggregator::NextTick() const {
    // An empty list has no front to read, and a time slightly ahead makes the caller wait between
    // looks.
    if (spawnPoints.empty()) return engine::Time::time() + kIdlePoll;
    return spawnPoints.front().Time;
}

void ExitPointsAggregator::Awake() {
    engine::GameObject* root = parent ? parent.Get() : &gameObject();
    for (auto* p : root->GetComponentsInChildren<ExitPoint>(true)) exitPoints.emplace_back(p);
}

engine::Transform* ExitPointsAggregator::GetRandomExitPoint(const IActivityPoint* point) const {
    std::vector<ExitPoint*> usable;
    for (auto& ref : exitPoints)
        if (auto* e = ref.Get(); e && e->gameObject().activeSelf() && e->Serves(point)) usable.push_back(e);
    if (usable.empty()) return nullptr;
    return &usable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(usable.size()) - 1))]->transform();
}

}  // namespace game
