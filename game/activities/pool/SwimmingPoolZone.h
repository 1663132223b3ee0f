#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tween.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"
#include "game/activities/pool/SwimmingCirclesStack.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/residents/activity/AActivityPoint.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class SwimmingCircle;

// A sunbed by the pool: a resident sent here lies down, takes a ring and swims.
class SwimmingPoolActivityPoint : public AActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        AActivityPoint::Reflect(r);
        r.Field("swimmingCirclesStack", &SwimmingPoolActivityPoint::swimmingCirclesStack)
            .Field("swimmingPointsAggregator", &SwimmingPoolActivityPoint::swimmingPointsAggregator)
            .Field("LyingPlace", &SwimmingPoolActivityPoint::LyingPlace);
    }

    bool SwimmingCirclesAvailable() const;
    bool SwimmingPointsAvailable() const;
    SwimmingCircle* TryTakeSwimmingCircle(engine::Transform& owner, std::function<void()> callback);
    // None when every entry point is taken, or the pool has none.
    SwimmingEnterPoint* SwimmingPoint() const;
    // None when the pool has no exit.
    engine::Transform* SwimmingExitPoint() const;
    // The sunbed spot, or the point itself when none is set.
    engine::Transform& LyingTransform() const;

    engine::Ref<SwimmingCirclesStack> swimmingCirclesStack;
    engine::Ref<SwimmingPointsAggregator> swimmingPointsAggregator;
    engine::Ref<engine::GameObject> LyingPlace;
};

// The editor's list of a pool's sunbeds.
class SwimmingPoolActivityPointsAggregator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("activityPoints", &SwimmingPoolActivityPointsAggregator::activityPoints);
    }
    std::vector<engine::Ref<SwimmingPoolActivityPoint>> activityPoints;
};

class Sunbed : public engine::Component {
public:
    template <class R>
    static void Reflect(R&) {}
};

// The pool as the worker bot and the tutorial see it.
class SwimmingPoolZone : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("swimmingPointsAggregator", &SwimmingPoolZone::swimmingPointsAggregator);
    }

    bool HaveDroppedCircles() const;
    SwimmingEnterPoint* PointWithCircle() const;
    // The pool is built: the step that waited for it ends, the next one starts.
    void CompleteSwimmingPoolBuilding();

    engine::Ref<SwimmingPointsAggregator> swimmingPointsAggregator;
};

// A tutorial step: once activated, it waits until the rings floating then have all been lifted.
class SwimmingCirclesCollectingObserver : public engine::Component,
                                          public ITaskFinisherObservable,
                                          public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("OnTaskFinished", &SwimmingCirclesCollectingObserver::OnTaskFinished)
            .Field("activateDelay", &SwimmingCirclesCollectingObserver::activateDelay)
            .Field("swimmingPointsAggregator", &SwimmingCirclesCollectingObserver::swimmingPointsAggregator)
            .Method("Activate", &SwimmingCirclesCollectingObserver::Activate);
    }

    void Activate();
    int InitialCount() const { return initialCount_; }
    void OnDestroy() override;

    engine::EditorEvent OnTaskFinished;
    float activateDelay = 0.5f;
    engine::Ref<SwimmingPointsAggregator> swimmingPointsAggregator;

private:
    void Count();
    void OnCircleLifted(SwimmingCircle& circle);

    std::vector<engine::Ref<SwimmingEnterPoint>> points_;
    int initialCount_ = 0;
    engine::Tween delay_;
    engine::Connection waitForDrop_;
    engine::Connections lifted_;
};

struct SwimmingCollectingObserverState : LevelSaveableState {
    bool Collected = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Collected", &SwimmingCollectingObserverState::Collected);
    }
};

// Keeps the ring step done across reloads: a saved step raises its observer's OnTaskFinished at once.
class SwimmingCircleCollectingObserverSaver : public LevelSaveable<SwimmingCollectingObserverState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("observer", &SwimmingCircleCollectingObserverSaver::observer);
    }

    void Start() override;
    void OnDestroy() override { finished_.Disconnect(); }
    SwimmingCollectingObserverState Serialize() override { return state_ ? *state_ : SwimmingCollectingObserverState{}; }
    void Deserialize(const SwimmingCollectingObserverState& state) override { state_ = state; }

    engine::Ref<SwimmingCirclesCollectingObserver> observer;

private:
    void Save();
    std::optional<SwimmingCollectingObserverState> state_;
    engine::Connection finished_;
};

}  // namespace game
