/*
 * Steers a parked resident by the charge of its point, polled from a coroutine that Enter starts
 * and Exit stops. No charge brings periodic complaints, 0.9 a cheer, and 1.0 the handover to the
 * car, after which the resident destroys itself.
 */
#include "game/residents/resident/ParkingActivity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"

namespace game {

static const engine::ComponentRegistration<ParkingActivity> STOREYLINE_UNIQUE_NAME(registration)("ParkingActivity");
static const ResidentPointKindRegistration<ParkingActivityPoint> STOREYLINE_UNIQUE_NAME(parkingKind);

void ParkingActivity::Enter() {
    if (auto* point = activity()) stateMachine->transform().SetRotation(point->transform().rotation());
    if (auto* a = animator()) a->SetAnimatorController(animatorController);
    routine_ = StartCoroutine(Wait());
}

void ParkingActivity::Exit() {
    routine_.Stop();
    if (auto* a = animator()) a->SetAnimatorController("");
}

engine::Routine ParkingActivity::Wait() {
    auto charge = [this] {
        auto* point = activity();
        return point ? point->Charge() : 0.0f;
    };
    while (charge() <= 0) {
        co_await engine::WaitForSeconds{tickDelay};
        // Charge reads as 0 once the point is gone, so without this check the loop would never
        // end.
        if (!activity()) break;
        // Read again after the delay, so a charge that starts during it spares the complaint.
        if (charge() > 0) break;
        if (auto* e = emotions()) e->CreateEmotion(EmotionType::Negative);
    }
    while (activity() && charge() < 0.9f) co_await engine::NextFrame{};
    if (auto* e = emotions()) e->CreateEmotion(EmotionType::Positive);
    while (activity() && charge() < 1.0f) co_await engine::NextFrame{};
    if (auto* point = activity()) {
        point->NotifyResidentInCar();
        // Freed here rather than by the resident's destruction, so the point never holds a resident
        // that is on its way out.
        if (auto* l = links()) point->RemoveResident(*l);
    }
    DestroySelf();
}

}  // namespace game
