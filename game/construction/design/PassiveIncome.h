#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/economy/moneycase/IPassiveIncome.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/Provider.h"

#include <memory>

namespace game {

class DesignSelectionRegistry;
class MultiStoreyBuilding;
struct DropSettings;
class LevelInstanceParent;
class Timer;

// Money that drips into a pile on a repeating timer once its first source exists.
class PassiveIncome : public engine::Component, public IPassiveIncome {
public:
    // The seconds left until the next payment, every frame the timer runs.
    engine::Event<float> OnUpdated;

    void Start() override { Initialize(); }
    void OnDestroy() override;

    void StartTimer(float seconds);
    // A first payment sooner than the cooldown, then the usual rhythm.
    void StartTutorialTimer(float seconds);
    bool Running() const;

    virtual CollectablesPalette* Palette() const = 0;
    int CalculateIncome() const override = 0;
    engine::Event<float>& TimerUpdated() override { return OnUpdated; }

    float cooldown = 30;
    int divider = 1;

protected:
    template <class R>
    static void ReflectBase(R& r) {
        r.Field("cooldown", &PassiveIncome::cooldown).Field("divider", &PassiveIncome::divider);
    }
    virtual void Initialize() = 0;
    void AccrueProfit();

private:
    void ShowTimeLeft();

    std::shared_ptr<Timer> timer;
};

// The income of the level's design spots: the money rewards of the chosen variants.
class DesignablePassiveIncome : public PassiveIncome {
public:
    template <class R>
    static void Reflect(R& r) {
        ReflectBase(r);
        r.Field("moneyPalette", &DesignablePassiveIncome::moneyPalette)
            .Inject(&DesignablePassiveIncome::LevelParent)
            .Method("StartTutorialTimer", &PassiveIncome::StartTutorialTimer);
    }

    CollectablesPalette* Palette() const override { return moneyPalette.Get(); }
    int CalculateIncome() const override;
    void OnDestroy() override;

    engine::Ref<CollectablesPalette> moneyPalette;
    engine::Ref<DesignSelectionRegistry> registry;
    IProvider<LevelInstanceParent>* LevelParent = nullptr;

protected:
    void Initialize() override;

private:
    bool AnyChosen() const;
    engine::Connection updated_;
};

// The building's rent: every completed floor pays its design's money reward times a fresh roll of the
// drop table's rent row.
class BuildingPassiveIncome : public PassiveIncome {
public:
    template <class R>
    static void Reflect(R& r) {
        ReflectBase(r);
        r.Field("building", &BuildingPassiveIncome::building)
            .Inject(&BuildingPassiveIncome::Drops)
            .Inject(&BuildingPassiveIncome::signalBus_)
            .Method("StartTutorialTimer", &PassiveIncome::StartTutorialTimer);
    }

    CollectablesPalette* Palette() const override;
    int CalculateIncome() const override;
    void OnDestroy() override;

    engine::Ref<MultiStoreyBuilding> building;
    DropSettings* Drops = nullptr;

protected:
    void Initialize() override;

private:
    bool AnyCompleted() const;
    void StartOnceAFloorStands();

    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections waiting_;
};

}  // namespace game
