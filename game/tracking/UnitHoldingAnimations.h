#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class Holdable;
class Holder;
class HoldersInfoAggregator;
class UnitPusher;

// Base of the poses that follow what the unit's hold points carry: it listens to the unit's
// aggregator while enabled and sets its animator parameter after every hold change.
class UnitHoldAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &UnitHoldAnimation::animator).Field("aggregator", &UnitHoldAnimation::aggregator);
    }

    engine::Ref<engine::Animator> animator;
    // Without one set, the unit's own.
    engine::Ref<HoldersInfoAggregator> aggregator;

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }

protected:
    virtual void HoldStarted(Holdable* holdable) = 0;
    virtual void HoldFinished(Holdable* holdable) = 0;
    virtual void Apply(engine::Animator& animator) = 0;

private:
    void Changed();

    engine::Connections connections_;
};

// The heavy walk while the unit carries at least one garbage bag ("HeavyLoad" 1, else 0).
class UnitGarbageMovementAnimation : public UnitHoldAnimation {
protected:
    void HoldStarted(Holdable* holdable) override;
    void HoldFinished(Holdable* holdable) override;
    void Apply(engine::Animator& animator) override;

private:
    int bags_ = 0;
};

// A bool pose that is on while the unit holds a T: true when a hold of one starts, false when one
// finishes, whatever else the unit picks up or puts down in between.
template <class T>
class UnitCarryingAnimation : public UnitHoldAnimation {
protected:
    explicit UnitCarryingAnimation(const char* parameter) : parameter_(parameter) {}
    void HoldStarted(Holdable* holdable) override;
    void HoldFinished(Holdable* holdable) override;
    void Apply(engine::Animator& animator) override;

private:
    const char* parameter_;
    bool carrying_ = false;
};

class Plug;
class VacuumCleaner;

// The plug-carrying pose ("CarryPlug").
class UnitPlugCarryingAnimation : public UnitCarryingAnimation<Plug> {
public:
    UnitPlugCarryingAnimation() : UnitCarryingAnimation("CarryPlug") {}
};

// The cleaner-carrying pose ("CarryCleaner").
class UnitVacuumCleaningAnimation : public UnitCarryingAnimation<VacuumCleaner> {
public:
    UnitVacuumCleaningAnimation() : UnitCarryingAnimation("CarryCleaner") {}
};

// A figure that always carries the cleaner, whatever it holds.
class UnitDummyVacuumCleaningAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &UnitDummyVacuumCleaningAnimation::animator);
    }

    engine::Ref<engine::Animator> animator;

    void Start() override;
};

// The pushing pose while the unit's pusher pushes a garden roll ("Push").
class UnitPushingAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animator", &UnitPushingAnimation::animator).Field("pusher", &UnitPushingAnimation::pusher);
    }

    engine::Ref<engine::Animator> animator;
    // Without one set, the unit's own.
    engine::Ref<UnitPusher> pusher;

    void OnEnable() override;
    void OnDisable() override { connections_.Clear(); }

private:
    void Set(bool pushing);

    engine::Connections connections_;
};

}  // namespace game
