#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tween.h"
#include "game/activities/trash/TrashCleanUp.h"
#include "game/economy/drops/IDropSource.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {


// The truck of a clean-up: every bag thrown in pays, and with the last one it drives off and the
// clean-up is done.
class TrashTruck : public engine::Component, public IDropSource {
public:
    static constexpr int kBagsToLeave = 12;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&TrashTruck::signalBus_);
        r.Field("DropDisabled", &TrashTruck::dropDisabled_);
        r.Field("targetPoint", &TrashTruck::targetPoint);
        r.Field("giveMoneyPoint", &TrashTruck::giveMoneyPoint);
        r.Field("trashZoneActivity", &TrashTruck::trashZoneActivity);
        r.Method("IncreaseGarbageCount", &TrashTruck::IncreaseGarbageCount);
    }

    void OnDestroy() override { drive_.Kill(); }

    // One bag has landed in the truck.
    void IncreaseGarbageCount();
    int GarbageCount() const { return garbageCount_; }

    EDropSource Type() const override { return EDropSource::Trash; }
    // Its money leaves from the give-money point, else from the truck.
    engine::Transform& Transform() const override;
    bool DropDisabled() const override { return dropDisabled_; }
    void SetDropDisabled(bool disabled) override { dropDisabled_ = disabled; }

    // Raised with the last bag, as the truck starts to drive off.
    engine::Event<> OnComplete;
    engine::Ref<engine::GameObject> targetPoint;
    engine::Ref<engine::GameObject> giveMoneyPoint;
    // Completed once the truck has driven off.
    engine::Ref<TrashZoneActivity> trashZoneActivity;

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    bool dropDisabled_ = false;
    int garbageCount_ = 0;
    engine::Tween drive_;
};

}  // namespace game
