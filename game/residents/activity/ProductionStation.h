#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/abilities/tools/ToolSites.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/animations/OwnedTweens.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/unit/stack/ProductTypeEnum.h"

#include <memory>
#include <vector>

namespace game {

class ProductStack;
class Timer;
class UnitStackHolder;

// A workplace that turns time into products, one unit at a time served in its zone and the others
// waiting in order of arrival. In player mode it prepares product after product for the unit standing in
// it (into its hands, or flying onto an output pad); in queue mode it takes inputs from the unit at an
// interval and prepares them one by one whether anybody stays or not. An upgrade changes the output.
class ProductionStation : public engine::Component, public IProductionStation {
public:
    static constexpr float kZoneGrowth = 1.4f;
    static constexpr float kZoneTweenDuration = 0.2f;

    engine::Event<> FinishPrepare;
    // Every player-mode frame once the preparation is past prepareInterval.
    engine::Event<> OnProgressReady;
    engine::Event<> OnStart;

    // The input kind of queue mode.
    ProductTypeEnum needProductType = ProductTypeEnum::None;
    // The output kind of player mode.
    ProductTypeEnum productType = ProductTypeEnum::None;
    float prepareTimeLimit = 1;
    bool considerTimeLimitFactor = true;
    engine::Ref<engine::GameObject> activeZone;
    bool needPlayerForWork = true;
    engine::Ref<ProgressBar> progressBar;
    // Finished products fly onto this pad instead of into the unit's hands.
    engine::Ref<ProductStack> productStack;
    float takeTimeLimit = 1;
    bool addToProductStack = false;
    engine::Ref<JellyScaleAnimation> body;
    float prepareInterval = 0.75f;

    UnitStackHolder* GetUnitStackHolder() const override { return unitStackHolder_.Get(); }
    UnitStackHolder* UnitStackHolderServed() const { return unitStackHolder_.Get(); }
    bool Occupied() const { return GetUnitStackHolder() != nullptr; }
    bool OccupiedBy(const UnitStackHolder& unit) const { return GetUnitStackHolder() == &unit; }
    float Progress() const override { return prepareTimeLimitInternal_ > 0 ? prepareTime_ / prepareTimeLimitInternal_ : 0; }
    engine::Event<>& ProgressReady() override { return OnProgressReady; }
    engine::Event<>& PrepareFinished() override { return FinishPrepare; }
    float PrepareTimeLimitInternal() const { return prepareTimeLimitInternal_; }
    engine::Transform* ActivateZone() const { return activeZone ? &activeZone->transform() : &transform(); }
    bool CanWork() const { return canWork_; }
    int needProductCount = 0;
    bool Taking() const;

    void SetUnitHolder(UnitStackHolder* unit);
    void StartTakeProduction();
    void TakeFromUnit();
    void StopTakeProduction();
    void AddProductToStation() { ++needProductCount; }
    bool UnitHaveProduct() const;
    void RemoveUnit(UnitStackHolder& unit);
    void SetCanWork(bool canWork) { canWork_ = canWork; }
    void SetProductType(ProductTypeEnum type) { productType = type; }

    void Awake() override;
    void OnEnable() override;
    void Start() override { OnStart.Invoke(); }
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("needProductType", &ProductionStation::needProductType)
            .Field("productType", &ProductionStation::productType)
            .Field("prepareTimeLimit", &ProductionStation::prepareTimeLimit)
            .Field("considerTimeLimitFactor", &ProductionStation::considerTimeLimitFactor)
            .Field("activeZone", &ProductionStation::activeZone)
            .Field("needPlayerForWork", &ProductionStation::needPlayerForWork)
            .Field("progressBar", &ProductionStation::progressBar)
            .Field("productStack", &ProductionStation::productStack)
            .Field("takeTimeLimit", &ProductionStation::takeTimeLimit)
            .Field("addToProductStack", &ProductionStation::addToProductStack)
            .Field("body", &ProductionStation::body)
            .Field("prepareInterval", &ProductionStation::prepareInterval);
    }

private:
    void PlayerModeFrame(UnitStackHolder& unit);
    void QueueModeFrame();
    void Finished();
    void ShowBar(bool shown, float value = 0);
    void ScaleZone(float factor);

    // Units belong to other objects that may go at any time: every handle is weak.
    engine::Ref<UnitStackHolder> unitStackHolder_;
    std::vector<engine::Ref<UnitStackHolder>> waitingUnits_;
    float prepareTimeLimitInternal_ = 1;
    float prepareTime_ = 0;
    bool canWork_ = false;
    engine::Vector3 activeZoneImageStartScale_{1, 1, 1};
    engine::Tween activeZoneScaleTween_;
    std::shared_ptr<Timer> takeFromUnitTimer_;
};

// Feeds a station from a pad: one input at a time, taken whenever the pad gets a product or the station
// finishes, shown travelling along a path into the machine.
class TakerFromStackToStation : public engine::Component {
public:
    static constexpr float kPathDuration = 1;

    engine::Ref<ProductStack> stack;
    engine::Ref<ProductionStation> station;
    std::vector<engine::Ref<engine::GameObject>> points;
    engine::Ref<engine::GameObject> product;
    engine::Ref<engine::ParticleSystem> particle;
    bool needAnimate = false;

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }
    void OnDestroy() override;
    void Take();

    template <class R>
    static void Reflect(R& r) {
        r.Field("stack", &TakerFromStackToStation::stack)
            .Field("station", &TakerFromStackToStation::station)
            .Field("points", &TakerFromStackToStation::points)
            .Field("product", &TakerFromStackToStation::product)
            .Field("particle", &TakerFromStackToStation::particle)
            .Field("needAnimate", &TakerFromStackToStation::needAnimate);
    }

private:
    engine::Connections connections_;
    engine::Tween disableProductTween_;
    OwnedTweens tweens_;
};

// Carries every finished product of a station along a path onto a pad, where it is counted on arrival.
class TakerFromStationToStack : public engine::Component {
public:
    static constexpr float kPathDuration = 1.5f;

    engine::Ref<ProductionStation> station;
    engine::Ref<ProductStack> stack;
    std::vector<engine::Ref<engine::GameObject>> points;
    engine::Ref<engine::GameObject> startPoint;
    engine::Ref<engine::GameObject> pizza;

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }
    void OnDestroy() override { tweens_.KillAll(); }
    void Take();
    void AddToStack();

    template <class R>
    static void Reflect(R& r) {
        r.Field("station", &TakerFromStationToStack::station)
            .Field("stack", &TakerFromStationToStack::stack)
            .Field("points", &TakerFromStationToStack::points)
            .Field("startPoint", &TakerFromStationToStack::startPoint)
            .Field("pizza", &TakerFromStationToStack::pizza);
    }

private:
    engine::Connections connections_;
    OwnedTweens tweens_;
};

// Moves a transform along straight lines through the points in duration seconds.
engine::Tween PathTween(engine::Transform& moved, std::vector<engine::Vector3> points, float duration);

}  // namespace game
