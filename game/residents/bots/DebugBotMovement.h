#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

class BotMovementControl;

// Lets a developer lead a bot around by dragging a target object in the scene.
class DebugBotMovement : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Target", &DebugBotMovement::Target);
    }

    void Awake() override;
    void Update() override;

    engine::Ref<engine::GameObject> Target;

private:
    engine::Ref<BotMovementControl> botMovementControl;
};

}  // namespace game
