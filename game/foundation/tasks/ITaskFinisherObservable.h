#pragma once

#include "engine/core/Event.h"

namespace game {

// A game object that ends a tutorial step: the step wired to it ends when it raises FinishTask.
class ITaskFinisherObservable {
public:
    virtual ~ITaskFinisherObservable() = default;
    engine::Event<> FinishTask;
};

}  // namespace game
