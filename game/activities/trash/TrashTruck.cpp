/*
 * Counts each bag put in the truck and announces it as a drop on the signal bus. The bag that
 * brings the count to kBagsToLeave starts the drive to targetPoint, whose end completes the
 * activity.
 */
#include "game/activities/trash/TrashTruck.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/activities/trash/TrashCleanUp.h"

namespace game {

static const engine::ComponentRegistration<TrashTruck> STOREYLINE_UNIQUE_NAME(registration)("TrashTruck");

engine::Transform& TrashTruck::Transform() const {
    if (auto* point = giveMoneyPoint.Get()) return point->transform();
    return transform();
}

void TrashTruck::IncreaseGarbageCount() {
    ++garbageCount_;
    if (signalBus_ && signalBus_->IsDeclared<DropSourceInvoked>()) signalBus_->Fire(DropSourceInvoked{this});
    if (garbageCount_ != kBagsToLeave) return;
    engine::Ref<TrashZoneActivity> activity = trashZoneActivity;
    auto complete = [activity] {
        if (auto* a = activity.Get()) a->Complete();
    };
    if (auto* target = targetPoint.Get())
        drive_ = engine::Tweens::Move(transform(), target->transform().position(), 2.0f).OnComplete(complete);
    OnComplete.Invoke();
    // With no target there is no drive to wait for, so the activity completes straight after the
    // listeners have run.
    if (!targetPoint) complete();
}

}  // namespace game
