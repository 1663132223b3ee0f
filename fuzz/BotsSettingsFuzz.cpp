/*
 * Loads the input as the bots' settings, builds one bot from them through the factory and lets it
 * live for a few frames. The container must have its signal, settings and provider bound before it
 * starts, and the factory then creates the bot with it.
 */
#include "fuzz/Targets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/BotsFactory.h"
#include "game/unit/movement/Unit.h"

namespace fuzz {

int BotsSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Game/BotsSettings.json", data, size);
    auto settings = engine::Resources::Load<game::BotsSettings>("Settings/Game/BotsSettings");
    if (!settings) return 0;
    engine::World world;
    engine::di::Container container{&world};
    engine::di::InstallSignalBus(container).DeclareSignal<game::BotFinishedWork>();
    // What the bot's ride and its way to the elevator are given in the game.
    game::ElevatorSettings elevatorSettings;
    container.BindInstance(elevatorSettings);
    container.BindInterfacesTo<game::Provider<game::LevelInstanceParent>, game::IProvider<game::LevelInstanceParent>>().AsSingle();
    container.Start();
    game::BotsFactory factory(*settings, container);
    auto* place = engine::GameObject::Create("BotPlace");
    game::Bot* bot = factory.Create(game::BotType::Builder, {1, 0, 2}, &place->transform());
    // No bot is an accepted result, since the settings may name no usable template; a bot that
    // does appear must agree with what CanCreate says.
    Check(!bot || factory.CanCreate(game::BotType::Builder), "a bot comes only from a named template");
    if (bot) Check(bot->transform().parent() == &place->transform(), "a new bot stands under its place");
    // Ten steps make 0.2 seconds, enough for the new bot's first updates to run.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    return 0;
}

}  // namespace fuzz
