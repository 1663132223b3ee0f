#pragma once

#include "engine/core/Event.h"

namespace game {

// Decides when one step of a level is done. Single-use: once finished it stays finished.
class ILevelSegmentFinisher {
public:
    virtual ~ILevelSegmentFinisher() = default;
    virtual engine::Event<>& OnFinished() = 0;
    virtual bool Finished() const = 0;
};

}  // namespace game
