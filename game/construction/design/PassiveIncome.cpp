/*
 * Pays money into a pile on a timer once something that earns exists: a chosen variant in the
 * level's registry, or a completed floor of a building. Initialize() finds the source and either
 * starts the timer at once or subscribes and waits. When the time runs out, AccrueProfit() takes
 * the subclass's CalculateIncome(), divides it and offers the result to the subclass's Palette().
 * In between, the timer's ticks raise OnUpdated with the seconds left. Both start methods replace
 * the one timer, so two never pay side by side.
 */
#include "game/construction/design/PassiveIncome.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/design/DesignSelection.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/floors/FloorSignals.h"
#include "game/economy/drops/DropSettings.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/Provider.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/timers/Timer.h"
#include "game/foundation/timers/Timers.h"

#include <algorithm>
#include <climits>

namespace game {

static const engine::ComponentRegistration<DesignablePassiveIncome> STOREYLINE_UNIQUE_NAME(designable)("DesignablePassiveIncome");
static const engine::ComponentRegistration<BuildingPassiveIncome> STOREYLINE_UNIQUE_NAME(rent)("BuildingPassiveIncome");

// The timer's callbacks use this object, so it is cancelled here. Subclasses drop their
// subscriptions before calling this, so that no event can start a new timer afterwards.
void PassiveIncome::OnDestroy() {
    if (timer) timer->Cancel();
}

bool PassiveIncome::Running() const { return timer && !timer->Done(); }

void PassiveIncome::StartTimer(float seconds) {
    if (timer) timer->Cancel();
    timer = Timers::Timer(
        seconds, [this] { AccrueProfit(); }, [this](float) { ShowTimeLeft(); }, true, false, this);
}

// Runs once, pays, then hands over to StartTimer(). With 5 seconds and a cooldown of 30, payments
// come at 5, 35, 65 and so on.
void PassiveIncome::StartTutorialTimer(float seconds) {
    if (timer) timer->Cancel();
    timer = Timers::Timer(
        seconds,
        [this] {
            AccrueProfit();
            StartTimer(cooldown);
        },
        [this](float) { ShowTimeLeft(); }, false, false, this);
}

void PassiveIncome::ShowTimeLeft() { OnUpdated.Invoke(timer ? timer->TimeLeft : 0.0f); }

void PassiveIncome::AccrueProfit() {
    // Truncated toward zero; a divider of 0 pays nothing rather than dividing by it.
    const int income = divider == 0 ? 0 : CalculateIncome() / divider;
    // Without a pile this payment is dropped, not carried over to the next.
    if (auto* pile = Palette()) pile->TryPutCollectable(income);
}

void DesignablePassiveIncome::OnDestroy() {
    updated_.Disconnect();
    PassiveIncome::OnDestroy();
}

bool DesignablePassiveIncome::AnyChosen() const {
    auto* r = registry.Get();
    if (!r) return false;
    for (auto& selection : r->DesignSelections)
        if (selection && selection->SelectedDesignVariant) return true;
    return false;
}

void DesignablePassiveIncome::Initialize() {
    // A pile placed under the income is its pile when the level names none.
    if (!moneyPalette) moneyPalette = engine::Ref<CollectablesPalette>(gameObject().GetComponentInChildren<CollectablesPalette>(true));
    if (!registry) {
        auto* area = CurrentLevelArea(LevelParent);
        if (area) registry = engine::Ref<DesignSelectionRegistry>(area->gameObject().GetComponent<DesignSelectionRegistry>());
    }
    auto* r = registry.Get();
    // With no registry there are no choices to wait for, so no timer is started here.
    if (!r) return;
    if (AnyChosen()) {
        StartTimer(cooldown);
        return;
    }
    // Spots restored before the registry started are only counted once it has; ask again then, and on
    // every choice until one is made.
    updated_ = r->Updated.Subscribe([this] {
        if (!AnyChosen()) return;
        // Dropped before the timer starts, since a later choice would otherwise restart the
        // countdown.
        updated_.Disconnect();
        StartTimer(cooldown);
    });
}

// Spots without a choice add nothing: rewards of 5 and 8 beside an unchosen spot give 13, and a
// divider of 2 turns that into a payment of 6.
int DesignablePassiveIncome::CalculateIncome() const {
    int sum = 0;
    if (auto* r = registry.Get())
        for (auto& selection : r->DesignSelections)
            if (selection)
                if (auto* variant = selection->SelectedDesignVariant.Get()) sum += variant->MoneyReward;
    return sum;
}

CollectablesPalette* BuildingPassiveIncome::Palette() const {
    auto* b = building.Get();
    return b ? b->MoneyPalette.Get() : nullptr;
}

void BuildingPassiveIncome::OnDestroy() {
    waiting_.Clear();
    PassiveIncome::OnDestroy();
}

bool BuildingPassiveIncome::AnyCompleted() const {
    if (auto* b = building.Get())
        for (auto& floor : b->Levels)
            if (floor && floor->Completed) return true;
    return false;
}

void BuildingPassiveIncome::StartOnceAFloorStands() {
    // Several events can report the same floors; a timer already running, a tutorial one included,
    // keeps its countdown.
    if (Running() || !AnyCompleted()) return;
    waiting_.Clear();
    StartTimer(cooldown);
}

void BuildingPassiveIncome::Initialize() {
    if (!building) building = engine::Ref<MultiStoreyBuilding>(gameObject().GetComponentInParent<MultiStoreyBuilding>(true));
    auto* b = building.Get();
    if (!b) return;
    if (AnyCompleted()) {
        StartTimer(cooldown);
        return;
    }
    // Floors restored from a save raise no completion: ask again when the building starts and when its
    // restore is done, not only at the next floor completed.
    waiting_ += b->LevelCompleted.Subscribe([this](BuildingLevel&) { StartOnceAFloorStands(); });
    waiting_ += b->OnInitialize.Subscribe([this] { StartOnceAFloorStands(); });
    // This signal is used only where the bus declares it; the two subscriptions above work without
    // it.
    if (signalBus_ && signalBus_->IsDeclared<InitializedBuildingLevelFromSave>())
        waiting_ += signalBus_->Subscribe<InitializedBuildingLevelFromSave>([this] { StartOnceAFloorStands(); });
}

// Floors with rewards of 10 and 20, and a Count() of 3 for both, give 30 + 60 = 90; a divider of 4
// then pays 22.
int BuildingPassiveIncome::CalculateIncome() const {
    auto* b = building.Get();
    const Drop* rentRow = Drops ? Drops->DropFor(EDropSource::Rent) : nullptr;
    if (!b || !rentRow) return 0;
    long long sum = 0;
    for (auto& floor : b->Levels) {
        if (!floor || !floor->Completed || !floor->Base) continue;
        auto* selection = floor->Base->DesignSelection.Get();
        if (!selection || !selection->SelectedDesign) continue;
        sum += static_cast<long long>(selection->SelectedDesign->MoneyReward) * rentRow->Count();
    }
    // The sum is kept in 64 bits because reward times count may exceed an int; a negative total
    // becomes 0.
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

}  // namespace game
