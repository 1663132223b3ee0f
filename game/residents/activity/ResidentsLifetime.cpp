/*
 * Creates residents one at a time, when an activity is due and a spawn place is free for it.
 * ResidentsSpawner2 runs the loop: it sleeps until the next time worth looking, asks the timetable
 * for a point, has ResidentsLifetime draw a spawn place for that point and then create the
 * resident there. ResidentsLifetime also keeps the running totals and a list of references to what
 * it made, in which an empty reference means a resident already gone.
 */
#include "game/residents/activity/ResidentsLifetime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/residents/activity/ActivityTimetable.h"
#include "game/residents/activity/SpawnPoints.h"
#include "game/residents/resident/ResidentFactory.h"
#include "game/residents/resident/ResidentLinks.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<ResidentsLifetime> STOREYLINE_UNIQUE_NAME(lifetimeRegistration)("ResidentsLifetime");
static const engine::ComponentRegistration<ResidentsSpawner2> STOREYLINE_UNIQUE_NAME(spawnerRegistration)("ResidentsSpawner2");

void ResidentsLifetime::Awake() {
    spawnPoints = gameObject().GetComponent<SpawnPointsAggregator>();
    exitPoints = gameObject().GetComponent<ExitPointsAggregator>();
}

void ResidentsLifetime::OnDestroy() {
    if (spawned_ > 0)
        engine::Log::Info("Residents: {} spawned, {} left, {} present", spawned_, destroyed_, Present());
}

engine::Transform* ResidentsLifetime::ResidentsParent() const {
    auto* p = residentsParent.Get();
    return p ? &p->transform() : nullptr;
}

int ResidentsLifetime::Present() const {
    return static_cast<int>(std::count_if(made_.begin(), made_.end(), [](auto& r) { return static_cast<bool>(r); }));
}

// Drawing a place also puts it to rest, so a call whose result goes unused still costs that place
// its cooldown.
engine::Transform* ResidentsLifetime::RandomSpawn(const IActivityPoint& point) {
    auto* spawns = spawnPoints.Get();
    SpawnPoint* spawn = spawns ? spawns->AcquirePoint(&point) : nullptr;
    return spawn ? &spawn->transform() : nullptr;
}

ResidentLinks* ResidentsLifetime::Create(engine::Transform* parent, const engine::Transform& target,
                                         IActivityPoint& point) {
    if (!residentFactory) return nullptr;
    ResidentLinks* resident = residentFactory->Create(residentTemplate);
    if (!resident) return nullptr;
    resident->TargetActivity.SetItem(&point);
    resident->ExitPoints = exitPoints;
    resident->ResidentsLifetime = this;
    engine::Transform& body = resident->transform();
    // The parent is set before the pose, so that joining the parent cannot shift the body off the
    // spawn place.
    body.SetParent(parent, false);
    body.SetPositionAndRotation(target.position(), target.rotation());
    // The agent joined the mesh where the template stood; it starts from the spawn place.
    if (auto* agent = resident->gameObject().GetComponent<engine::NavMeshAgent>()) agent->Warp(target.position());
    // Dropping emptied references here keeps the list from growing with every resident ever made.
    // Present still tests each entry, since some may have emptied after the last creation.
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](auto& r) { return !r; }), made_.end());
    made_.emplace_back(resident);
    ++spawned_;
    return resident;
}

void ResidentsLifetime::Destroy(ResidentLinks& resident) {
    ++destroyed_;
    engine::Destroy(&resident.gameObject());
}

void ResidentsSpawner2::Awake() {
    residentsLifetime = gameObject().GetComponent<ResidentsLifetime>();
    activityTimetable = gameObject().GetComponent<ActivityTimetable>();
    spawnPoints = gameObject().GetComponent<SpawnPointsAggregator>();
}

void ResidentsSpawner2::Start() {
    // Tick and NextTick use all three references without checking them, so the loop starts only
    // when each was found.
    if (!residentsLifetime || !activityTimetable || !spawnPoints) {
        engine::Log::Error("ResidentsSpawner2 on \"{}\": needs a ResidentsLifetime, an ActivityTimetable and a "
                           "SpawnPointsAggregator on its object; no residents are made",
                           gameObject().name());
        return;
    }
    StartCoroutine(Tick());
}

// At time 10, a timetable due at 12 gives 12 whatever the places say. If the timetable says 9 and
// the earliest place is free at 10.5, the result is 10.5; if neither lies ahead, it is 0.
float ResidentsSpawner2::NextTick() const {
    float now = engine::Time::time();
    if (float t = activityTimetable->NextTick(); now < t) return t;
    if (float t = spawnPoints->NextTick(); now < t) return t;
    return 0;
}

engine::Routine ResidentsSpawner2::Tick() {
    for (;;) {
        nextTick = NextTick();
        if (nextTick > 0) {
            float until = nextTick;
            co_await engine::WaitUntil{[until] { return engine::Time::time() >= until; }};
            // Both sources are asked again after a wait, as either may have moved its time on
            // meanwhile.
            continue;
        }
        // This pause must come before the checks below: without it, a missing point or a busy
        // place would send the loop round forever within one frame.
        co_await engine::NextFrame{};
        IActivityPoint* point = activityTimetable->NextActivity();
        // NextTick goes by the earliest free place whatever it serves, so there may still be none
        // for this particular point.
        if (!point || !spawnPoints->HaveActivePoints(point)) continue;
        engine::Transform* spawn = residentsLifetime->RandomSpawn(*point);
        if (spawn) residentsLifetime->Create(residentsLifetime->ResidentsParent(), *spawn, *point);
    }
}

}  // namespace game
