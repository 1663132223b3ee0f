#pragma once

#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

namespace game {

// What the spare-slab stack needs of the builder it serves: a call before each segment the builder
// processes, and the place the builder processes segments from.
class ISegmentProcessingSource {
public:
    virtual ~ISegmentProcessingSource() = default;
    virtual engine::Event<>& BeforeProcessingSegment() = 0;
    virtual void SetProcessingTransform(engine::GameObject& processor) = 0;
};

}  // namespace game
