#include "tests/game/economy/PickupsFixture.h"

#include "engine/di/SignalBus.h"
#include "game/economy/pickups/Collectable.h"
#include "game/economy/piles/CollectablesPalette.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/residents/bots/BotSignals.h"
#include "game/residents/bots/BotsFactory.h"
#include "game/abilities/collecting/Bags.h"
#include "game/unit/movement/Unit.h"

namespace {

using game::DropType;

class BuilderBotPickupsTest : public economytest::PickupsFixture {};

// Money the shipped builder bot walks over goes onto the pile its spawner gave it, not to the wallet;
// what a bot may not take stays for the player.
TEST_F(BuilderBotPickupsTest, TheBuilderBotPutsTheMoneyItWalksOverOntoItsPile) {
    engine::di::InstallSignalBus(container).DeclareSignal<game::BotFinishedWork>();
    // What the bot's way to the elevator is given in the game.
    container.BindInterfacesTo<game::Provider<game::LevelInstanceParent>, game::IProvider<game::LevelInstanceParent>>().AsSingle();
    StartContainer();
    auto* go = engine::GameObject::Create("Pile");
    go->transform().SetPosition({30, 0, 0});
    auto* pile = container.InstantiateComponent<game::CollectablesPalette>(*go);
    pile->stackSettings = {1, 0, 1, 0, 4, 0.5f};
    pile->maxSum = 1000;

    game::BotsFactory factory(container.Resolve<game::BotsSettings>(), container);
    game::Bot* bot = factory.Create(game::BotType::Builder, {0, 0, 0}, nullptr);
    ASSERT_NE(bot, nullptr);
    auto* bag = bot->gameObject().GetComponentInChildren<game::PaletteMoneyBag>(true);
    ASSERT_NE(bag, nullptr);
    bag->Palette = engine::Ref(pile);

    auto drop = [this](int count, engine::Vector3 at) {
        game::Collectable* c = Spawn(DropType::Money, at);
        c->SetCount(count);
        c->Enable();
        if (auto* body = c->Body()) body->SetUseGravity(false);
        return c;
    };
    drop(7, {0.3f, 0.9f, 0.2f});
    game::Collectable* refusing = drop(4, {-0.3f, 0.9f, 0.2f});
    refusing->AddNotSupportedCollector(game::CollectorType::Bot);
    Seconds(2);
    EXPECT_EQ(pile->Sum(), 7);
    EXPECT_TRUE(refusing->ColliderOf()->enabled()) << "left for the player";
}

}  // namespace
