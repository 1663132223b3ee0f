/*
 * Runs one timed boost from start to end. Activate reads the unit's current timings and speed,
 * hands multiplied values to the two regulators and starts a timer; the timer's end, or an early
 * call, goes through Deactivate, which lifts the boost and lets the permanent boosters work out
 * their stats again. The countdown view is looked up afresh for each boost and may be missing
 * throughout.
 */
#include "game/abilities/boosters/BuildingBooster.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/foundation/timers/Timers.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"
#include "game/abilities/boosters/PlayerBuildingBooster.h"
#include "game/abilities/boosters/PlayerMovementBooster.h"
#include "game/abilities/building/UnitBuildingStatsRegulator.h"
#include "game/unit/movement/UnitMovementStatsRegulator.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuildingBooster> STOREYLINE_UNIQUE_NAME(registration)("BuildingBooster");

namespace {
// The first opened window that is a GameWindow decides, even when its timer view is empty.
BuildingBoosterTimerView* GameWindowTimer(IUIFactory* factory) {
    if (!factory) return nullptr;
    for (auto* window : factory->OpenedWindows())
        if (auto* game = dynamic_cast<GameWindow*>(window)) return game->BoosterTimerView.Get();
    return nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
}  // namespace

// Expects no boost to be running: the values read below are the current ones, so a second start on
// top would multiply boosted numbers. UnitBoosters::Activate deactivates a running booster first
// for this reason.
void BuildingBooster::Activate() {
    Active = true;
    engine::Log::Info("Building booster on for {:.0f} s", Duration);

    // Without a heads-up display the boost runs all the same, only without its countdown.
    view_ = engine::Ref(GameWindowTimer(UIFactory));
    if (auto* view = view_.Get()) {
        view->Show();
        view->UpdateView(Duration);
    }
    // The view is fetched through its reference on every tick, because the display can go away
    // while the boost runs.
    timer_ = Timers::Timer(
        Duration, [this] { Deactivate(); },
        [this](float left) {
            if (auto* view = view_.Get()) view->UpdateView(left);
        },
        false, false, this);

    // With a current cooldown of 0.5 and a multiplier of 0.4, the boosted cooldown is 0.2.
    if (auto* regulator = buildingStatsRegulator.Get()) {
        initialCooldown = regulator->CurrentCooldown();
        initialCooldownInMotion = regulator->CurrentCooldownInMotion();
        initialDelayAfterBuildingAnimation = regulator->CurrentDelayAfterAnimation();
        regulator->ActivateBoost(initialDelayAfterBuildingAnimation * DelayAfterBuildingAnimationMultiplier,
                                 initialCooldown * BuildingCooldownMultiplier,
                                 initialCooldownInMotion * BuildingCooldownInMotionMultiplier);
    }
    if (auto* regulator = movementStatsRegulator.Get()) {
        initialMovementSpeed = regulator->CurrentSpeed();
        // A boost never slows the unit down, and never takes it past the limit: a unit already faster
        // than the limit walks at the limit while boosted.
        const float boosted = initialMovementSpeed * MovementMultiplier;
        // With a limit of 3.8 and a speed of 3, a multiplier of 1.5 gives 4.5, cut to 3.8, while a
        // multiplier of 0.5 gives 1.5 and the unit keeps its 3.
        regulator->ActivateBoost(boosted < initialMovementSpeed ? initialMovementSpeed
                                                                : std::min(boosted, MovementLimit));
    }
    ShowLook(true);
}

void BuildingBooster::Deactivate() {
    Active = false;
    // Also needed when the boost is ended early, or the old timer would later call Deactivate on a
    // boost started since.
    if (timer_) timer_->Cancel();
    timer_.reset();
    if (auto* view = view_.Get()) view->Hide();
    view_ = {};

    // Each regulator drops its boost before the matching permanent booster recalculates, so
    // boosters that changed during the boost take effect now.
    if (auto* regulator = buildingStatsRegulator.Get()) regulator->DeactivateBoost();
    if (auto* permanent = buildingBooster.Get()) permanent->UpdateStats();
    if (auto* regulator = movementStatsRegulator.Get()) regulator->DeactivateBoost();
    if (auto* permanent = movementBooster.Get()) permanent->UpdateStats();
    ShowLook(false);
}

float BuildingBooster::TimeLeft() const { return timer_ && !timer_->Done() ? timer_->TimeLeft : 0.f; }

void BuildingBooster::ShowLook(bool boosted) {
    SetActive(boosterView, boosted);
    SetActive(boosterTrail, boosted);
    SetActive(defaultView, !boosted);
}

// Only the timer and the view are dealt with here; the timer's callbacks hold this object and must
// not fire after it is gone.
void BuildingBooster::OnDestroy() {
    if (timer_) timer_->Cancel();
    // The heads-up display outlives a level's player; its countdown must not stay up frozen.
    if (auto* view = view_.Get()) view->Hide();
}

}  // namespace game
