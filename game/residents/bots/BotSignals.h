#pragma once

#include "engine/core/Ref.h"
#include "game/unit/movement/Unit.h"

namespace game {

// Asks for the temporary builder bot, after an advert paid for it.
struct SpawnBuilderBot {};

// A bot is done with its floor and may go.
struct BotFinishedWork {
    engine::Ref<game::Bot> Bot;
};

// A worker bot was hired by the player (never again when a save brings it back).
struct BotBuy {
    engine::Ref<game::Bot> Bot;
};

}  // namespace game
