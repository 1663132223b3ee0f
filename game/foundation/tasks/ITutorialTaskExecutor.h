#pragma once

#include "engine/core/Event.h"
#include "game/foundation/tasks/ITutorialTaskCaller.h"

namespace game {

// Something that starts a tutorial step while it is open; the tutorial listens to OnExecuteTutorialTask.
class ITutorialTaskExecutor : public ITutorialTaskCaller {
public:
    virtual engine::Event<>& OnExecuteTutorialTask() = 0;
    virtual void ExecuteTutorialTask() = 0;
};

}  // namespace game
