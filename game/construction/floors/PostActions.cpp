/*
 * Implements the closing actions of a finished floor, each in its own Execute. DelayedAction and
 * FakeLevelEnablingAction only schedule a call and return, so they do not hold up the actions
 * after them. The stairs and the number sign activate their own object first, then play an
 * animation if its service was injected.
 */
#include "game/construction/floors/PostActions.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/animations/BaseAnimations.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/construction/floors/BuildingLevel.h"

#include <string>

namespace game {

static const engine::ComponentRegistration<EnableGameObjectsPostAction> STOREYLINE_UNIQUE_NAME(enableRegistration)(
    "EnableGameObjectsPostAction");
static const engine::ComponentRegistration<DisableGameObjectsPostAction> STOREYLINE_UNIQUE_NAME(disableRegistration)(
    "DisableGameObjectsPostAction");
static const engine::ComponentRegistration<DelayedAction> STOREYLINE_UNIQUE_NAME(delayedRegistration)("DelayedAction");
static const engine::ComponentRegistration<FakeLevelEnablingAction> STOREYLINE_UNIQUE_NAME(fakeRegistration)("FakeLevelEnablingAction");
static const engine::ComponentRegistration<AutoStairsSection> STOREYLINE_UNIQUE_NAME(stairsRegistration)("AutoStairsSection");
static const engine::ComponentRegistration<LevelNumberTable> STOREYLINE_UNIQUE_NAME(numberRegistration)("LevelNumberTable");

void EnableGameObjectsPostAction::Execute() {
    for (auto& go : gameObjects)
        if (go) go->SetActive(true);
}

void DisableGameObjectsPostAction::Execute() {
    for (auto& go : gameObjects)
        if (go) go->SetActive(false);
}

void DelayedAction::Execute() {
    // The handle is kept so OnDestroy can kill the call, whose lambda uses this object.
    call_ = engine::Tweens::DelayedCall(
        delay, [this] { OnPostAction.Invoke(); }, false,
        engine::TweenTarget(static_cast<const engine::Component&>(*this)));
}

void FakeLevelEnablingAction::Execute() {
    // The lambda captures its own Ref instead of this object, and tests it once the delay is over
    // because the floor may be gone by then.
    engine::Ref<BuildingLevel> level = buildingLevel;
    call_ = engine::Tweens::DelayedCall(
        delay,
        [level] {
            if (!level) return;
            if (level->FakeLevel) level->FakeLevel->SetActive(true);
            if (level->RealLevel) level->RealLevel->SetActive(false);
        },
        true, engine::TweenTarget(static_cast<const engine::Component&>(*this)));
}

void AutoStairsSection::Execute() {
    gameObject().SetActive(true);
    if (BuildingAnimations_) BuildingAnimations_->SegmentFallAnimation(transform());
}

void LevelNumberTable::Execute() {
    // Written before the sign is shown, so it appears with its number already in place: floor 3
    // reads "3". Without a text or a floor, the sign still pops up with its text unchanged.
    if (text && buildingLevel) text->SetText(std::to_string(buildingLevel->Number));
    gameObject().SetActive(true);
    if (Animations_) Animations_->ScaleUp(transform(), scaleCoefficient, duration, ease);
}

}  // namespace game
