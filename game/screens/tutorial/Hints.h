#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <map>
#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

class DirtyZone;
class HintArrow;
class HintTargetSetup;
class Holdable;
class KeysZone;
class ParkingActivityPoint;
class ProductStack;
class SaveableCounter;
class ScaleAnimation;
class SwimmingEnterPoint;
class SwimmingPointsAggregator;

// A place that needs the player now and then; it says when it starts and stops needing them.
class HintPoint : public engine::Component {
public:
    virtual void Activate();
    virtual void Deactivate();
    void OnDestroy() override { listening_.Clear(); }

    bool IsActive = false;
    bool HasArrow = false;
    engine::Event<HintPoint&> OnActivated;
    engine::Event<HintPoint&> OnDeactivated;

protected:
    engine::Connections listening_;
};

// A barbecue stack waiting for products.
class BarbecueHintPoint : public HintPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("stack", &BarbecueHintPoint::stack);
    }
    void Start() override;
    engine::Ref<ProductStack> stack;
};

// A car waiting at its bay for the player to bring the charger's plug.
class CarHintPoint : public HintPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("parkingActivityPoint", &CarHintPoint::parkingActivityPoint);
    }
    void Start() override;
    engine::Ref<ParkingActivityPoint> parkingActivityPoint;
};

// A plug to carry, until someone takes it.
class PlugHintPoint : public HintPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("holdable", &PlugHintPoint::holdable);
    }
    void Start() override;
    engine::Ref<Holdable> holdable;
};

// Trash to clean, until the zone is clean.
class TrashHintPoint : public HintPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("dirtyZone", &TrashHintPoint::dirtyZone);
    }
    void Start() override;
    engine::Ref<DirtyZone> dirtyZone;
};

class HintAggregator : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("hintPoints", &HintAggregator::hintPoints);
    }
    void Start() override;
    void OnDestroy() override { activated_.Clear(); }
    // The listed points active now, in list order.
    std::vector<HintPoint*> ActiveHintPoints() const;

    std::vector<engine::Ref<HintPoint>> hintPoints;
    engine::Event<> OnPointUpdated;

private:
    engine::Connections activated_;
};

// Turns the points' coming and going into tutorial steps: a step starts when points need the player
// and ends after the player served enough of them (or a counter reached its target).
class MultipleHintObserver : public engine::Component, public ITaskFinisherObservable, public ITaskExecutorObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("hintAggregator", &MultipleHintObserver::hintAggregator)
            .Field("saveableCounter", &MultipleHintObserver::saveableCounter)
            .Field("needCompleteActions", &MultipleHintObserver::needCompleteActions)
            .Field("needWaitDelay", &MultipleHintObserver::needWaitDelay)
            .Field("OnTaskFinished", &MultipleHintObserver::OnTaskFinished);
        r.Method("Activate", &MultipleHintObserver::Activate);
    }
    void Start() override;
    void OnDestroy() override;
    void Activate(float delay);
    void ActivateInternal();
    int CompleteActions() const { return completeActions; }

    engine::Ref<HintAggregator> hintAggregator;
    engine::Ref<SaveableCounter> saveableCounter;
    int needCompleteActions = 3;
    bool needWaitDelay = false;
    float waitDelay = 0;
    engine::EditorEvent OnTaskFinished;

private:
    void OnPointsUpdated();
    void OnPointDeactivate(HintPoint& point);
    void UpdatePoints();
    void FinishHint();

    std::vector<engine::Ref<HintPoint>> hintPoints;
    std::vector<engine::Connection> pointConnections_;
    engine::Connection updated_;
    engine::Connection counter_;
    engine::Tween delayTween;
    int initialCount = 0;
    int completeActions = 0;
};

// One bouncing arrow over every point that needs the player, for one run per level area.
class MultipleHint : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("hintAggregator", &MultipleHint::hintAggregator)
            .Field("multipleHintObserver", &MultipleHint::multipleHintObserver)
            .Field("HintArrowPrefab", &MultipleHint::HintArrowPrefab)
            .Field("needCreateArrows", &MultipleHint::needCreateArrows)
            .Field("positionOffset", &MultipleHint::positionOffset)
            .Field("rotation", &MultipleHint::rotation)
            .Field("movementOffset", &MultipleHint::movementOffset)
            .Field("movementDuration", &MultipleHint::movementDuration)
            .Field("startDelay", &MultipleHint::startDelay)
            .Field("movementEase", &MultipleHint::movementEase);
        r.Method("Activate", &MultipleHint::Activate);
    }
    void OnDestroy() override;
    void Activate();
    HintArrow* ArrowOf(const HintPoint& point) const;

    engine::Ref<HintAggregator> hintAggregator;
    engine::Ref<MultipleHintObserver> multipleHintObserver;
    engine::TemplateRef HintArrowPrefab;
    bool needCreateArrows = true;
    engine::Vector3 positionOffset{0, 1, 0};
    engine::Vector3 rotation{0, 0, 0};
    engine::Vector3 movementOffset{0, 0.5f, 0};
    float movementDuration = 0.5f;
    float startDelay = 2;
    engine::Ease movementEase = engine::Ease::InOutSine;

private:
    void InitializeArrows();
    void OnActivityUpdate();
    void OnDeactivateStack(HintPoint& point);
    void DeactivateStacks();

    std::vector<engine::Ref<HintPoint>> hintPoints;
    std::map<const HintPoint*, engine::Ref<HintArrow>> arrows;
    std::map<const HintPoint*, engine::Connection> deactivations_;
    engine::Connection finished_;
    engine::Connection updated_;
    engine::Tween delayTween;
    bool isActive = false;
};

// Makes and hides a hint's arrows: made under the hint at the point, hidden with a scale-out.
HintArrow* CreateHintArrow(engine::Component& hint, const engine::TemplateRef& prefab, const engine::Vector3& at,
                           const engine::Vector3& rotation, const engine::Vector3& offset, float duration,
                           engine::Ease ease);
void HideHintArrow(HintArrow& arrow);

// An arrow over every pool entry with a floating ring, each gone once its ring is lifted. Each call of
// Activate puts up a new set of arrows.
class SwimmingCirclesHint : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("positionOffset", &SwimmingCirclesHint::positionOffset)
            .Field("rotation", &SwimmingCirclesHint::rotation)
            .Field("movementOffset", &SwimmingCirclesHint::movementOffset)
            .Field("movementDuration", &SwimmingCirclesHint::movementDuration)
            .Field("movementEase", &SwimmingCirclesHint::movementEase)
            .Field("swimmingPointsAggregator", &SwimmingCirclesHint::swimmingPointsAggregator)
            .Field("HintArrowPrefab", &SwimmingCirclesHint::HintArrowPrefab);
        r.Method("Activate", &SwimmingCirclesHint::Activate);
    }
    void OnDestroy() override;
    void Activate();
    HintArrow* ArrowOf(const SwimmingEnterPoint& point) const;

    engine::Vector3 positionOffset{0, 1, 0};
    engine::Vector3 rotation{0, 0, 0};
    engine::Vector3 movementOffset{0, 0.5f, 0};
    float movementDuration = 0.5f;
    engine::Ease movementEase = engine::Ease::InOutSine;
    engine::Ref<SwimmingPointsAggregator> swimmingPointsAggregator;
    engine::TemplateRef HintArrowPrefab;

private:
    void InitializeArrows();
    void OnLifted(SwimmingEnterPoint& point);

    std::vector<engine::Ref<SwimmingEnterPoint>> points;
    std::map<const SwimmingEnterPoint*, engine::Ref<HintArrow>> arrows;
    std::map<const SwimmingEnterPoint*, engine::Connection> lifted_;
    engine::Connection waiting_;
};

// A keys gate the player cannot open yet: the arrow, the player's own arrow and the camera go to the
// building, where floors earn keys.
class BuildMoreFloor : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&BuildMoreFloor::SignalBus)
            .Field("cameraTarget", &BuildMoreFloor::cameraTarget)
            .Field("hintArrow", &BuildMoreFloor::hintArrow)
            .Field("hintScale", &BuildMoreFloor::hintScale)
            .Field("hintTargetSetup", &BuildMoreFloor::hintTargetSetup)
            .Field("keyZoneList", &BuildMoreFloor::keyZoneList);
        r.Method("ActivateHintToBuilding", &BuildMoreFloor::ActivateHintToBuilding);
    }
    void OnEnable() override;
    void OnDisable() override { gates_.Clear(); }
    void ActivateHintToBuilding();

    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<engine::GameObject> cameraTarget;
    engine::Ref<HintArrow> hintArrow;
    engine::Ref<ScaleAnimation> hintScale;
    engine::Ref<HintTargetSetup> hintTargetSetup;
    std::vector<engine::Ref<KeysZone>> keyZoneList;

private:
    engine::Connections gates_;
};

// At the building: the player arrived, so the player's arrow goes and so does this marker.
class BuildMoreFloorHint : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("hintTargetSetup", &BuildMoreFloorHint::hintTargetSetup);
    }
    void OnTriggerEnter(engine::Collider& other) override;
    engine::Ref<HintTargetSetup> hintTargetSetup;
};

}  // namespace game
