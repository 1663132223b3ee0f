/*
 * Loads the input as navigation settings, checks which settings the navigation world ends up with,
 * then steps a small scene with an agent in it. The results of the position and path queries are
 * dropped, so past the settings checks this looks only for crashes.
 */
#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"

namespace fuzz {

int NavSettings(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Navigation.json", data, size);
    auto read = engine::Resources::Load<engine::NavMeshBuildSettings>("Settings/Navigation");
    if (!read) return 0;

    // The world takes the asset when it is sound, and its built-in settings when not.
    engine::World world;
    // Fetched while the override is still alive, so the service can read the same asset that was
    // loaded above.
    auto& nav = world.Service<engine::NavMeshWorld>();
    Check(nav.settings().Problem().empty(), "the navigation world only builds with sound settings");
    if (read->Problem().empty()) Check(nav.settings() == *read, "sound settings are taken as they are");

    // Two floors and a step, a few metres wide: a mesh of a handful of tiles.
    auto* area = engine::GameObject::Create("Area");
    area->AddComponent<engine::NavMeshSurface>();
    auto block = [&](engine::Vector3 center, engine::Vector3 extent) {
        auto* go = engine::GameObject::Create("Block", &area->transform());
        go->transform().SetPosition(center);
        go->AddComponent<engine::BoxCollider>()->SetSize(extent);
        go->AddComponent<engine::NavMeshModifier>()->area = engine::kNavMeshWalkableArea;
    };
    // Taking each extent as a full size, this floor has its top at y = 0 and ends at x = 3, where
    // the next block begins with its top at 0.2: a step the agent must climb.
    block({0, -0.1f, 0}, {6, 0.2f, 6});
    block({5, 0.1f, 0}, {4, 0.2f, 4});
    auto* walker = engine::GameObject::Create("Agent");
    walker->transform().SetPosition({-2, 0, -2});
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    for (int frame = 0; frame < 4; ++frame) {
        world.Step(0.02f);
        // The destination is set after the second step, which leaves two more frames for the agent
        // to act on it.
        if (frame == 1) agent->SetDestination({5, 0.2f, 1});
    }
    nav.SamplePosition({0, 0, 0});
    nav.CalculatePath({-2, 0, -2}, {5, 0.2f, 1});
    return 0;
}

}  // namespace fuzz
