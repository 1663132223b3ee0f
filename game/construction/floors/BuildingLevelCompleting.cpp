#include "game/construction/floors/BuildingLevelCompleting.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<BuildingLevelCompleting> STOREYLINE_UNIQUE_NAME(registration)("BuildingLevelCompleting");

void BuildingLevelCompleting::Execute() {
    // An action may switch objects that hold later actions; each is held by its own Ref.
    const auto actions = postActions;
    for (auto& action : actions)
        if (action) action->Execute();
}

}  // namespace game
