#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/activities/golf/IVacuumCleanable.h"
#include "game/unit/triggers/CollisionTrigger.h"

#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

class BaseAnimations;
class ICoroutineProvider;

class VacuumCleanableCollisionTrigger : public CollisionTrigger<IVacuumCleanable> {};

// A vacuum nozzle, in the player's or a golf bot's hands: it pulls in every ready ball its trigger
// touches and tells the game of each that arrives. The pull runs on the game's routine host, so a
// nozzle that goes away first lets go of what it was pulling; nothing calls back on it afterwards.
class VacuumCleaner : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&VacuumCleaner::signalBus_)
            .Inject(&VacuumCleaner::animations_)
            .Inject(&VacuumCleaner::coroutines_);
        r.Field("speed", &VacuumCleaner::speed)
            .Field("target", &VacuumCleaner::target)
            .Field("collisionTrigger", &VacuumCleaner::collisionTrigger);
    }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Raised for every object that reached the nozzle, after the signal went out.
    engine::Event<> VacuumedBall;

    float speed = 6;
    // Where sucked objects fly to; the nozzle itself when unset.
    engine::Ref<engine::GameObject> target;
    engine::Ref<VacuumCleanableCollisionTrigger> collisionTrigger;

    // The objects on their way in now.
    size_t Pulling() const { return pulling_.size(); }

private:
    struct Pull {
        IVacuumCleanable* object;
        engine::Ref<engine::Component> alive;
    };
    void OnEnter(IVacuumCleanable& object);
    void OnExit(IVacuumCleanable& object);
    void Arrived(IVacuumCleanable* object);
    void Release(IVacuumCleanable& object);
    void InterruptAll();

    engine::di::SignalBus* signalBus_ = nullptr;
    BaseAnimations* animations_ = nullptr;
    ICoroutineProvider* coroutines_ = nullptr;
    engine::Connections connections_;
    std::vector<Pull> pulling_;
};

}  // namespace game
