/*
 * Registers BotsFactory with the container as a single instance that its users share.
 */
#include "game/residents/bots/BotBindings.h"

#include "engine/di/Container.h"
#include "game/residents/bots/BotsFactory.h"

namespace game {

void BindBots(engine::di::Container& container) {
    container.BindInterfacesAndSelfTo<BotsFactory, IBotsFactory>().AsSingle();
}

}  // namespace game
