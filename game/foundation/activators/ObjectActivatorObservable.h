#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/activators/ObjectsActivator.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

namespace game {

// Tells the tutorial when an activator switches its objects on (a task to do) and off (the task done),
// and the game that it was activated.
class ObjectActivatorObservable : public engine::Component,
                                  public ITaskExecutorObservable,
                                  public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("objectActivator", &ObjectActivatorObservable::objectActivator);
        r.Inject(&ObjectActivatorObservable::signalBus_);
    }

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<ObjectsActivator> objectActivator;

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections connections_;
};

}  // namespace game
