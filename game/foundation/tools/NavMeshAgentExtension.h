#pragma once

namespace engine {
class NavMeshAgent;
}

namespace game {

struct NavMeshAgentExtension {
    // On the mesh, no path pending, within the stopping distance, and standing still if it still has a path.
    static bool HasArrived(const engine::NavMeshAgent& agent);
};

}  // namespace game
