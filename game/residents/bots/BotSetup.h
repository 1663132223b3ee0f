#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/unit/movement/Unit.h"

namespace game {

// The builder-bot slot of a floor: where a bot appears, and the one working the floor now.
class BotSetup : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Bot", &BotSetup::Bot).Field("BotPlace", &BotSetup::BotPlace);
    }

    // None until one is spawned, and none again once it is destroyed.
    engine::Ref<game::Bot> Bot;
    engine::Ref<engine::GameObject> BotPlace;
};

}  // namespace game
