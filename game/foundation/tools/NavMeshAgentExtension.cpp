/*
 * Tells whether a navigation agent has finished moving, from its path state, remaining distance
 * and velocity.
 */
#include "game/foundation/tools/NavMeshAgentExtension.h"

#include "engine/nav/NavMeshAgent.h"

namespace game {

bool NavMeshAgentExtension::HasArrived(const engine::NavMeshAgent& agent) {
    if (!agent.isOnNavMesh()) return false;
    if (agent.pathPending() || agent.remainingDistance() > agent.stoppingDistance) return false;
    engine::Vector3 v = agent.velocity();
    // An agent that still has a path must have exactly zero velocity.
    return !agent.hasPath() || glm::dot(v, v) == 0.0f;
}

}  // namespace game
