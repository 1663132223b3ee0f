#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Jointable.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/foundation/states/SimpleStateMachine.h"
#include "game/foundation/states/State.h"

#include <functional>
#include <vector>

namespace engine {
class SplinePath;
}

namespace game {

class GarbageBag;
class Holdable;

// Brings one car at a time and takes it away again: what the garbage car's states ask of the traffic.
class ICarRequester {
public:
    virtual ~ICarRequester() = default;
    // The callback runs once the car has arrived; nothing happens while a car is here.
    virtual void RequestCarIn(std::function<void()> arrived) = 0;
    // The callback runs once the car is gone (destroyed).
    virtual void RequestCarOut(std::function<void()> gone) = 0;
    virtual engine::GameObject* CarInstance() const = 0;
    virtual engine::Event<>& CarSpawned() = 0;
    virtual engine::Event<>& BeforeCarDestroy() = 0;
};

// One car at a time along two paths: in along inPath, out along outPath, the car made from its template
// at the path's start and destroyed at the out path's end.
class SplineCarRequester : public engine::Component, public ICarRequester {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("carPrefab", &SplineCarRequester::carPrefab)
            .Field("inPath", &SplineCarRequester::inPath)
            .Field("outPath", &SplineCarRequester::outPath)
            .Field("speed", &SplineCarRequester::speed);
    }

    void RequestCarIn(std::function<void()> arrived) override;
    void RequestCarOut(std::function<void()> gone) override;
    engine::GameObject* CarInstance() const override { return car_.Get(); }
    engine::Event<>& CarSpawned() override { return carSpawned_; }
    engine::Event<>& BeforeCarDestroy() override { return beforeCarDestroy_; }
    void OnDestroy() override { end_.Disconnect(); }

    engine::TemplateRef carPrefab;
    engine::Ref<engine::SplinePath> inPath;
    engine::Ref<engine::SplinePath> outPath;
    float speed = 6;

private:
    void Follow(engine::SplinePath* path, std::function<void()> atEnd);
    void DestroyCar();

    engine::Ref<engine::GameObject> car_;
    engine::Event<> carSpawned_;
    engine::Event<> beforeCarDestroy_;
    engine::Connection end_;
};

// A place on the car's load bed.
class BagPlace : public engine::Component {
public:
    engine::Ref<GarbageBag> Bag;
};

// The car itself: its look and the places bags land on, in order.
class GarbageCar : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("View", &GarbageCar::View).Field("BagsPlaces", &GarbageCar::BagsPlaces);
    }
    void Awake() override;

    engine::Ref<engine::GameObject> View;
    std::vector<engine::Ref<BagPlace>> BagsPlaces;
};

// At the site: flies bags dropped in the drop zone onto free places of the car there, and when the car
// leaves gives back to the pool every bag that lay on it.
class GarbageCarDropper : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("target", &GarbageCarDropper::target)
            .Field("cars", &GarbageCarDropper::cars)
            .Field("dropZone", &GarbageCarDropper::dropZone)
            .Field("jointableDropZone", &GarbageCarDropper::jointableDropZone);
    }

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }
    void OnHoldableBagDropped(Holdable& holdable);
    // A bag on a joint takes no place on the car.
    void OnJointableBagDropped(Jointable& jointable);
    GarbageCar* Car() const { return garbageCar_.Get(); }

    engine::Event<> BagDropped;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Component> cars;
    engine::Ref<HoldableDropZone> dropZone;
    engine::Ref<JointableDropZone> jointableDropZone;

private:
    ICarRequester* Requester() const { return dynamic_cast<ICarRequester*>(cars.Get()); }
    // A bag of the grid of the garbage site this dropper stands in; any bag where it stands in none.
    bool FromThisSite(const GarbageBag& bag) const;
    void Fly(GarbageBag& bag, engine::Transform& to);
    void ReturnBags();

    engine::Ref<GarbageCar> garbageCar_;
    // Every bag flown here this visit: the car's places, and the ones that found none.
    std::vector<engine::Ref<GarbageBag>> flown_;
    engine::Connections connections_;
};

class GarbageCarState : public TypedState<GarbageCarState> {
protected:
    ICarRequester* Cars() const;
};

using GarbageCarStateMachine = SimpleStateMachine<GarbageCarState>;

class WaitingForGarbageCar : public GarbageCarState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("waitTimeRange", &WaitingForGarbageCar::waitTimeRange);
    }
    void Enter() override;
    engine::Vector2 waitTimeRange{2, 4};
};

class GarbageCarInbound : public GarbageCarState {
public:
    void Enter() override;
};

class GarbageCarLoading : public GarbageCarState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("MaxCount", &GarbageCarLoading::MaxCount)
            .Field("dropper", &GarbageCarLoading::dropper)
            .Field("dropZone", &GarbageCarLoading::dropZone)
            .Field("jellyScaleAnimation", &GarbageCarLoading::jellyScaleAnimation);
    }
    void Enter() override;
    void Exit() override;
    int Count() const { return count; }

    int MaxCount = 4;
    engine::Ref<GarbageCarDropper> dropper;
    engine::Ref<HoldableDropZone> dropZone;
    engine::Ref<JellyScaleAnimation> jellyScaleAnimation;

private:
    int count = 0;
    engine::Connection dropped_;
};

class GarbageCarOutbound : public GarbageCarState {
public:
    void Enter() override;
};

}  // namespace game
