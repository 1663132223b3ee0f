#pragma once

#include "engine/core/Event.h"
#include "game/foundation/tasks/ITutorialTaskCaller.h"

namespace game {

// Something that ends a tutorial step while it is open; the tutorial listens to OnFinishTutorialTask.
class ITutorialTaskFinisher : public ITutorialTaskCaller {
public:
    virtual engine::Event<>& OnFinishTutorialTask() = 0;
    virtual void FinishTutorialTask() = 0;
};

}  // namespace game
