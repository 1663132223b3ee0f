/*
 * Sets up a dependency container with the per-level saver and a level host inside a small world,
 * so that a derived test supplies just the area factory. SetUp makes the bindings, starts the
 * container and then creates the host from it. PlayLevel changes the level number, builds the
 * level and fires the ready signal on the shared bus, and a world step follows. The fakes are
 * plain members, so a test can set the level number and read the count of save requests directly.
 */
#pragma once

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levelstate/LevelStateSaver.h"

#include <gtest/gtest.h>

#include <string>

namespace levelstatetest {

struct FakeLevels : game::ILevelProvider {
    int CurrentLevelNumber() const override { return number; }
    std::shared_ptr<const game::Level> CurrentLevel() const override { return nullptr; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
    int number = 1;
};

struct CountingScheduler : game::ISaveScheduler {
    // Counts the request and writes nothing, so a test can check how often a save was asked for.
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

// The per-level saver as the game binds it, over level areas that the test's factory builds.
class LevelStateFixture : public ::testing::Test {
protected:
    // SetUp calls this before the container starts, so a derived fixture must have its factory
    // ready by then.
    virtual game::ILevelAreaFactory& AreaFactory() = 0;

    void SetUp() override {
        using namespace game;
        engine::di::InstallSignalBus(container);
        DeclareLevelSignals(bus());
        bus().DeclareSignal<LevelSaveableUpdated>();
        container.Bind<ISaveableRegistry>().To<SaveableRegistry>().AsSingle();
        container.Bind<ISaveScheduler>().FromInstance(scheduler);
        container.Bind<ILevelProvider>().FromInstance(levels);
        container.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>,
                                   IRegistry<LevelInstanceParent>>()
            .AsSingle();
        container.Bind<IApplicationEventsTracker>().FromInstance(static_cast<IApplicationEventsTracker&>(*tracker));
        container.Bind<LevelStateSaver>().AsSingle();
        container.Bind<ILevelAreaFactory>().FromInstance(AreaFactory());
        container.Start();

        auto* hostObject = engine::GameObject::Create("LevelHost");
        host = container.InstantiateComponent<LevelInstanceParent>(*hostObject);
        world.Step(0.02f);  // the host registers itself when it starts
    }
    engine::di::SignalBus& bus() { return container.Resolve<engine::di::SignalBus>(); }
    game::LevelStateSaver& saver() { return container.Resolve<game::LevelStateSaver>(); }

    // What the level flow does: build the area, then tell that it is ready.
    void PlayLevel(int number) {
        // Set before the level is built and the signal fired, so that code asking the provider
        // during either step sees the new number.
        levels.number = number;
        host->CreateLevel(game::LevelConfig{"L" + std::to_string(number), {"Levels/L" + std::to_string(number)}});
        bus().Fire(game::LevelReadyToStart{});
        world.Step(0.02f);
    }

    engine::World world;
    // Declared after the world it points to, so it is destroyed before that world.
    engine::di::Container container{&world};
    FakeLevels levels;
    CountingScheduler scheduler;
    game::ApplicationEventsTracker* tracker =
        engine::GameObject::Create("Tracker")->AddComponent<game::ApplicationEventsTracker>();
    game::LevelInstanceParent* host = nullptr;
};

}  // namespace levelstatetest
