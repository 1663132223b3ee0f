#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/construction/floors/BuildingLevelPostAction.h"

#include <vector>

namespace game {

// A finished, emptied floor's closing actions, run in their order.
class BuildingLevelCompleting : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("postActions", &BuildingLevelCompleting::postActions)
            .Method("Execute", &BuildingLevelCompleting::Execute);
    }

    void Execute();

    std::vector<engine::Ref<BuildingLevelPostAction>> postActions;
};

}  // namespace game
