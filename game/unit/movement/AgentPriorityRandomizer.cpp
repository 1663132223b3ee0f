#include "game/unit/movement/AgentPriorityRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

static const engine::ComponentRegistration<AgentPriorityRandomizer> STOREYLINE_UNIQUE_NAME(registration)("AgentPriorityRandomizer");

void AgentPriorityRandomizer::Awake() {
    auto* agent = gameObject().GetComponent<engine::NavMeshAgent>();
    if (!agent) {
        engine::Log::Warning("AgentPriorityRandomizer on '{0}': no NavMeshAgent on the object", gameObject().name());
        return;
    }
    // An empty range has nothing to draw from; 0 is the one priority it can give.
    agent->SetAvoidancePriority(maxPriority <= 0 ? 0 : engine::Random::Range(0, maxPriority - 1));
}

}  // namespace game
