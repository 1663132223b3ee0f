#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Asks for the temporary builder bot, after an advert paid for it.
struct SpawnBuilderBot {};

// A bot is done with its floor and may go.
struct BotFinishedWork {
    engine::Ref<engine::GameObject> Bot;
};

// A worker bot was bought.
struct BotBuy {};

}  // namespace game
