#pragma once

#include "engine/core/Event.h"

namespace game {

// Something that tells the tutorial its current step is over; the tutorial listens to OnFinishTutorialTask.
class ITutorialTaskFinisher {
public:
    virtual ~ITutorialTaskFinisher() = default;
    virtual engine::Event<>& OnFinishTutorialTask() = 0;
    virtual void FinishTutorialTask() = 0;
};

}  // namespace game
