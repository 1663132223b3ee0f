/*
 * Turns an activator's two events into the task events of the tutorial, and its activation also
 * into a signal. The signal is fired after ExecuteTask, and only if the bus was injected and knows
 * it.
 */
#include "game/foundation/activators/ObjectActivatorObservable.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<ObjectActivatorObservable> STOREYLINE_UNIQUE_NAME(registration)("ObjectActivatorObservable");

void ObjectActivatorObservable::Awake() {
    ObjectsActivator* activator = objectActivator.Get();
    if (!activator) return;
    connections_ += activator->OnActivate.Subscribe([this, activator] {
        ExecuteTask.Invoke();
        if (signalBus_ && signalBus_->IsDeclared<ObjectActivated>()) signalBus_->Fire(ObjectActivated{activator});
    });
    connections_ += activator->OnDeActivate.Subscribe([this] { FinishTask.Invoke(); });
}

}  // namespace game
