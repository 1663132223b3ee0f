#pragma once

#include "engine/di/SignalBus.h"
#include "tests/game/construction/ConstructionFixture.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/Elevator.h"
#include "game/construction/elevator/ElevatorAnimations.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorLevels.h"
#include "game/construction/elevator/ElevatorSettings.h"

#include <gtest/gtest.h>

namespace elevatortest {

// The shipped elevator and level templates on top of the construction services, with the elevator's
// services bound as the game binds them; the ride table is the test's own. Tests start the container
// again once they have bound what they add.
class ElevatorFixture : public constructiontest::ConstructionFixture {
protected:
    ElevatorFixture() {
        settings.ElevationDurations = {{{1, 1}, 1.0f}, {{2, 3}, 1.5f}};
        engine::di::InstallSignalBus(container);
        container.BindInstance(settings);
        container.Bind<game::ElevatorAnimations>()
            .FromMethod([](engine::di::Container& c) {
                return std::make_shared<game::ElevatorAnimations>(c.Resolve<game::ElevatorSettings>(),
                                                                  c.Resolve<game::BaseAnimations>());
            })
            .AsSingle();
    }

    game::Elevator* MakeElevator(engine::Vector3 at = {0, 0, 0}) {
        auto* go = container.InstantiatePrefab("Templates/Construction/Elevator");
        if (!go) return nullptr;
        go->transform().SetPosition(at);
        elevator = go->GetComponent<game::Elevator>();
        return elevator;
    }
    game::ElevatorLevels& levels() { return *elevator->Levels; }
    game::ElevatorLevel& level(size_t i) { return *levels().List.at(i); }

    game::ElevatorSettings settings;
    game::Elevator* elevator = nullptr;
};

}  // namespace elevatortest
