#pragma once

#include "engine/core/Event.h"

namespace game {

// A game object that starts a tutorial step: the step wired to it begins when it raises ExecuteTask.
class ITaskExecutorObservable {
public:
    virtual ~ITaskExecutorObservable() = default;
    engine::Event<> ExecuteTask;
};

}  // namespace game
