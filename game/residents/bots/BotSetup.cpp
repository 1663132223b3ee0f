/*
 * Makes the BotSetup component known to the engine by name.
 */
#include "game/residents/bots/BotSetup.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<BotSetup> STOREYLINE_UNIQUE_NAME(registration)("BotSetup");

}  // namespace game
