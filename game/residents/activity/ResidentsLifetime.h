#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/residents/activity/IActivityPoint.h"
#include "game/residents/resident/ResidentFactory.h"

namespace game {

class ActivityTimetable;
class ExitPointsAggregator;
class SpawnPointsAggregator;

// Makes residents for points and ends them; counts both, so a level's summary can tell every resident
// made is either still about or gone.
class ResidentsLifetime : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("template", &ResidentsLifetime::residentTemplate)
            .Field("residentsParent", &ResidentsLifetime::residentsParent)
            .Inject(&ResidentsLifetime::residentFactory);
    }

    void Awake() override;
    void OnDestroy() override;

    engine::Transform* RandomSpawn(const IActivityPoint& point);
    // Under parent, placed as target, sent to the point; null (logged by the factory) when the template
    // makes no resident.
    ResidentLinks* Create(engine::Transform* parent, const engine::Transform& target, IActivityPoint& point);
    void Destroy(ResidentLinks& resident);

    SpawnPointsAggregator* SpawnPoints() const { return spawnPoints.Get(); }
    ExitPointsAggregator* ExitPoints() const { return exitPoints.Get(); }
    engine::Transform* ResidentsParent() const;
    int Spawned() const { return spawned_; }
    int Destroyed() const { return destroyed_; }
    // Residents made here that are still in the scene.
    int Present() const;

    engine::TemplateRef residentTemplate;
    engine::Ref<engine::GameObject> residentsParent;

private:
    IResidentFactory* residentFactory = nullptr;
    engine::Ref<SpawnPointsAggregator> spawnPoints;
    engine::Ref<ExitPointsAggregator> exitPoints;
    std::vector<engine::Ref<ResidentLinks>> made_;
    int spawned_ = 0;
    int destroyed_ = 0;
};

// Serves the timetable: at each due time, one resident at a free spawn place for the first due point.
class ResidentsSpawner2 : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}

    void Awake() override;
    void Start() override;
    // The next time to look: the timetable's due time, else the spawn places' rest, else now (0).
    float NextTick() const;

private:
    engine::Routine Tick();

    engine::Ref<ResidentsLifetime> residentsLifetime;
    engine::Ref<ActivityTimetable> activityTimetable;
    engine::Ref<SpawnPointsAggregator> spawnPoints;
    float nextTick = -1;
};

}  // namespace game
