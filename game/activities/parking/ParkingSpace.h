#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/construction/flow/ILevelActivityZone.h"
#include "game/economy/drops/IDropSource.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/states/SimpleStateMachine.h"
#include "game/foundation/states/State.h"
#include "game/activities/vehicles/CarStates.h"
#include "game/residents/activity/ActivityZone.h"
#include "game/residents/activity/ParkingActivityPoint.h"

#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Image;
namespace di {
class SignalBus;
}
}  // namespace engine

namespace game {

class BuyingZone;
class CarRequester;
class Charger;
class Holder;
class KeysBuyZoneContainer;
class LevelInstanceParent;
class ParkingSpaceStateMachine;
class Timer;
class TriggerActivator;

// The car park of a level: its bays, its chargers, where its worker stands and the zone that opens it.
// Buying the zone shows what it names (the lot's site works, whose vehicles open the lot itself), on a
// reload too: a zone restored bought raises no buy event.
class ParkingLotZone : public ActivityZone, public ILevelActivityZone {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("ParkingSpaces", &ParkingLotZone::ParkingSpaces)
            .Field("Chargers", &ParkingLotZone::Chargers)
            .Field("BotPlace", &ParkingLotZone::BotPlace)
            .Field("BuyingZone", &ParkingLotZone::BuyingZone)
            .Field("Lot", &ParkingLotZone::Lot);
    }

    // Shown once the zone is bought; none when the zone's own buy event shows what follows.
    engine::Ref<engine::GameObject> Lot;

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    std::vector<engine::Ref<class ParkingSpace>> ParkingSpaces;
    std::vector<engine::Ref<game::Charger>> Chargers;
    engine::Ref<engine::GameObject> BotPlace;
    engine::Ref<game::BuyingZone> BuyingZone;

    LevelActivityZoneKind ZoneKind() const override { return LevelActivityZoneKind::ParkingLot; }
    game::BuyingZone* ZoneBuyingZone() const override { return BuyingZone.Get(); }

private:
    void Open();
    engine::Connections connections_;
};

// One bay: it runs its car cycle and pays when a charge starts.
class ParkingSpace : public engine::Component, public IDropSource {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&ParkingSpace::SignalBus);
        r.Field("DropDisabled", &ParkingSpace::dropDisabled_)
            .Field("StateMachine", &ParkingSpace::StateMachine)
            .Field("ChargerHolder", &ParkingSpace::ChargerHolder)
            .Field("TriggerActivator", &ParkingSpace::TriggerActivator)
            .Field("activity", &ParkingSpace::activity);
    }

    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<ParkingSpaceStateMachine> StateMachine;
    engine::Ref<Holder> ChargerHolder;
    engine::Ref<game::TriggerActivator> TriggerActivator;
    engine::Ref<ParkingActivityPoint> activity;

    EDropSource Type() const override { return EDropSource::ParkingSpace; }
    engine::Transform& Transform() const override { return transform(); }
    bool DropDisabled() const override { return dropDisabled_; }
    void SetDropDisabled(bool disabled) override { dropDisabled_ = disabled; }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    bool dropDisabled_ = false;
    engine::Connections connections_;
};

class ParkingSpaceState : public TypedState<ParkingSpaceState, ParkingSpaceStateMachine> {
public:
    void FindReferences() override;

protected:
    // Enters the machine's state T, if the machine is still there.
    template <class T>
    void Switch();
    engine::Ref<ParkingSpaceStateMachine> machine_;
};

class ParkingSpaceStateMachine : public SimpleStateMachine<ParkingSpaceState> {
public:
    template <class R>
    static void Reflect(R& r) {
        SimpleStateMachine::Reflect(r);
    }
};

template <class T>
void ParkingSpaceState::Switch() {
    // The states are the template's: one it lacks is logged and the car stays as it is.
    if (auto* m = machine_.Get()) m->template TryEnter<T>();
}

// The bay's point: one among the state's parents, else the one the bay names (the points of a level
// stand with its residents' points, away from the bays).
ParkingActivityPoint* BayPoint(const engine::Component& state);

class ControlResidents : public ParkingSpaceState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("activity", &ControlResidents::activity)
            .Field("needWaitResident", &ControlResidents::needWaitResident)
            .Field("residentReturnDelay", &ControlResidents::residentReturnDelay);
    }
    engine::Ref<ParkingActivityPoint> activity;
    bool needWaitResident = true;
    float residentReturnDelay = 1;
    void FindReferences() override;
    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<Timer> timer_;
};

class CarInbound : public CarTravel<ParkingSpaceState, ControlResidents, true> {};

class WaitingForCar : public WaitForCarState<ParkingSpaceState, CarInbound> {
public:
    template <class R>
    static void Reflect(R& r) {
        WaitForCarState::Reflect(r);
        r.Field("trigger", &WaitingForCar::trigger);
    }
    engine::Ref<TriggerActivator> trigger;
    void FindReferences() override;
    void Enter() override;
};

class CarOutbound : public CarTravel<ParkingSpaceState, WaitingForCar, false> {};

// Waits for one notice of the bay's point, then sends the car out.
template <engine::Event<> ParkingActivityPoint::*Notice>
class WaitForBayNotice : public ParkingSpaceState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("activity", &WaitForBayNotice::activity);
    }
    engine::Ref<ParkingActivityPoint> activity;
    void FindReferences() override {
        ParkingSpaceState::FindReferences();
        if (!activity) activity = BayPoint(*this);
    }
    void Enter() override {
        auto* point = activity.Get();
        if (!point) return;
        listening_ = (point->*Notice).Subscribe([this] {
            listening_.Disconnect();
            Switch<CarOutbound>();
        });
    }
    void Exit() override { listening_.Disconnect(); }
    void OnDestroy() override { listening_.Disconnect(); }

private:
    engine::Connection listening_;
};

class WaitForResident : public WaitForBayNotice<&ParkingActivityPoint::ResidentInCar> {};
class WaitingForCharging : public WaitForBayNotice<&ParkingActivityPoint::ChargingFinished> {};

// Only as an authored initial state: waits for a plug without the bay's point, then charges.
class WaitingForCharger : public ParkingSpaceState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("chargerHolder", &WaitingForCharger::chargerHolder).Field("trigger", &WaitingForCharger::trigger);
    }
    engine::Ref<Holder> chargerHolder;
    engine::Ref<TriggerActivator> trigger;
    void FindReferences() override;
    void Enter() override;
    void Exit() override { listening_.Disconnect(); }
    void OnDestroy() override { listening_.Disconnect(); }

private:
    engine::Connection listening_;
};

class Charging : public ParkingSpaceState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("chargerHolder", &Charging::chargerHolder).Field("chargeDuration", &Charging::chargeDuration);
    }
    engine::Event<> ChargingFinished;
    engine::Event<float> OnProcessUpdated;
    engine::Ref<Holder> chargerHolder;
    float chargeDuration = 10;
    void FindReferences() override;
    void Enter() override;
    void Exit() override;

private:
    std::shared_ptr<Timer> timer_;
};

// The charge bar over a bay: shown from the first charge update until the charge is done.
class ChargingView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("image", &ChargingView::image).Field("canvas", &ChargingView::canvas).Field("activity", &ChargingView::activity);
    }
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<ParkingActivityPoint> activity;
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    engine::Connections connections_;
};

// The "bring a plug" sign over a bay: shown while charging is allowed and no plug is in yet.
class WaitingForChargerView : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("canvas", &WaitingForChargerView::canvas).Field("activity", &WaitingForChargerView::activity);
    }
    engine::Ref<engine::GameObject> canvas;
    engine::Ref<ParkingActivityPoint> activity;
    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

private:
    engine::Connections connections_;
};

struct ParkingSpaceLevelState : LevelSaveableState {
    bool Bought = false;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Bought", &ParkingSpaceLevelState::Bought);
    }
};

// Whether the bay was bought: unbought it stands hidden behind its keys-and-money zone; bought (or
// bought from the start) its zone's purchase is replayed, so whatever the zone's buy event shows comes up.
class ParkingSpaceSaveable : public LevelSaveable<ParkingSpaceLevelState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Inject(&ParkingSpaceSaveable::LevelParent);
        r.Field("parkingSpace", &ParkingSpaceSaveable::parkingSpace)
            .Field("keyBuyZoneContainer", &ParkingSpaceSaveable::keyBuyZoneContainer)
            .Field("boughtOnInitialization", &ParkingSpaceSaveable::boughtOnInitialization);
    }

    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    engine::Ref<ParkingSpace> parkingSpace;
    engine::Ref<KeysBuyZoneContainer> keyBuyZoneContainer;
    bool boughtOnInitialization = false;

    ParkingSpaceLevelState Serialize() override;
    void Deserialize(const ParkingSpaceLevelState& state) override { state_ = state; }
    bool Bought() const { return state_ && state_->Bought; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Initialize();
    game::BuyingZone* Zone() const;

    std::optional<ParkingSpaceLevelState> state_;
    engine::Connection buy_;
    std::shared_ptr<Timer> delay_;
    bool initialized_ = false;
};

}  // namespace game
