#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/residents/activity/IActivityPoint.h"

#include <vector>

namespace game {

// A place that serves the listed points, or every point when the list is empty.
class ServingPlace : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("activityPoints", &ServingPlace::activityPoints);
    }
    void Awake() override { iActivityPoints = ResolvePoints(activityPoints); }
    bool Serves(const IActivityPoint* point) const;

    std::vector<ActivityPointRef> activityPoints;
    std::vector<IActivityPoint*> iActivityPoints;
};

// Where residents appear.
class SpawnPoint : public ServingPlace {};

// The spawn places under parent, each resting pointCooldown after use.
class SpawnPointsAggregator : public engine::Component {
public:
    struct Entry {
        engine::Ref<SpawnPoint> Point;
        float Time = 0;
        float cooldown = 0;
    };

    template <class R>
    static void Reflect(R& r) {
        r.Field("parent", &SpawnPointsAggregator::parent).Field("pointCooldown", &SpawnPointsAggregator::pointCooldown);
    }

    void Awake() override;
    bool HaveActivePoints(const IActivityPoint* point) const;
    // One of the free places for the point, picked at random and put to rest; null when none is free.
    SpawnPoint* AcquirePoint(const IActivityPoint* point);
    // When the earliest place is free again, whatever it serves; a poll a quarter second away without
    // places.
    float NextTick() const;

    engine::Ref<engine::GameObject> parent;
    float pointCooldown = 1;

private:
    bool Active(const Entry& e, const IActivityPoint* point, float now) const;
    std::vector<Entry> spawnPoints;
};

// Where residents leave.
class ExitPoint : public ServingPlace {};

class ExitPointsAggregator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("parent", &ExitPointsAggregator::parent);
    }
    void Awake() override;
    // A shown exit serving the point, picked at random; null when there is none.
    engine::Transform* GetRandomExitPoint(const IActivityPoint* point) const;

    engine::Ref<engine::GameObject> parent;

private:
    std::vector<engine::Ref<ExitPoint>> exitPoints;
};

}  // namespace game
