#pragma once

#include "engine/core/Event.h"

namespace game {

// Something that tells the tutorial its task is done; the tutorial listens to OnExecuteTutorialTask.
class ITutorialTaskExecutor {
public:
    virtual ~ITutorialTaskExecutor() = default;
    virtual engine::Event<>& OnExecuteTutorialTask() = 0;
    virtual void ExecuteTutorialTask() = 0;
};

}  // namespace game
