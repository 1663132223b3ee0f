#pragma once

#include "engine/core/Component.h"

namespace game {

// Spreads the avoidance priorities of characters that walk with a navigation agent.
class AgentPriorityRandomizer : public engine::Component {
public:
    int maxPriority = 1;

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("maxPriority", &AgentPriorityRandomizer::maxPriority);
    }
};

}  // namespace game
