#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/animations/BaseAnimations.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/Elevator.h"
#include "game/construction/elevator/ElevatorAnimations.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorLevels.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <gtest/gtest.h>

namespace elevatortest {

// The shipped elevator and level templates in a headless world, with the elevator's services bound as
// the game binds them; the ride table is the test's own.
class ElevatorFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    ElevatorFixture() {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        settings.ElevationDurations = {{{1, 1}, 1.0f}, {{2, 3}, 1.5f}};
        engine::di::InstallSignalBus(container);
        container.BindInstance(settings);
        container.BindInterfacesAndSelfTo<game::CoroutineProvider, game::ICoroutineProvider>()
            .FromMethod([](engine::di::Container& c) { return c.InstantiateComponentOnNewGameObject<game::CoroutineProvider>(); })
            .AsSingle();
        container.Bind<game::BaseAnimations>()
            .FromMethod([](engine::di::Container& c) {
                return std::make_shared<game::BaseAnimations>(c.Resolve<game::ICoroutineProvider>());
            })
            .AsSingle();
        container.Bind<game::ElevatorAnimations>()
            .FromMethod([](engine::di::Container& c) {
                return std::make_shared<game::ElevatorAnimations>(c.Resolve<game::ElevatorSettings>(),
                                                                  c.Resolve<game::BaseAnimations>());
            })
            .AsSingle();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    void Seconds(float s) { Frames(static_cast<int>(s / kDt) + 1); }

    game::Elevator* MakeElevator(engine::Vector3 at = {0, 0, 0}) {
        auto* go = container.InstantiatePrefab("Templates/Construction/Elevator");
        if (!go) return nullptr;
        go->transform().SetPosition(at);
        elevator = go->GetComponent<game::Elevator>();
        return elevator;
    }
    game::ElevatorLevels& levels() { return *elevator->Levels; }
    game::ElevatorLevel& level(size_t i) { return *levels().List.at(i); }

    engine::World world;
    engine::di::Container container{&world};
    game::ElevatorSettings settings;
    game::Elevator* elevator = nullptr;
};

}  // namespace elevatortest
