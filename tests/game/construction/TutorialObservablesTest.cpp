/*
 * Runs one check over a table of components: put on an otherwise empty object, is the component
 * found through the interface that starts a tutorial step, and through the one that ends it? Each
 * row adds its component through a function, since the type must be known at compile time while
 * the loop handles them alike. Both answers are compared with the row's flags, so an interface
 * that turns up unexpectedly fails as well as one that is missing.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/floors/BuildingLevelsCounter.h"
#include "game/construction/onestorey/BaseBuildingObservable.h"
#include "game/construction/sections/SectionObservables.h"
#include "game/construction/stages/StagesObserver.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/economy/piles/CollectablesPaletteObserver.h"
#include "game/foundation/activators/ObjectActivatorObservable.h"
#include "game/foundation/tools/Interface.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace game;

// Tutorial steps are wired to an object and find its observable through the interface, as content
// references it; every object that starts or ends a step must be found that way.
TEST(TutorialObservables, EachObservableIsFoundOnItsObjectAsTheTutorialLooksForIt) {
    engine::World world;
    // To cover another observable, add a row with the two interfaces it is expected to offer.
    struct Case {
        std::string name;
        std::function<void(engine::GameObject&)> add;
        bool starts;
        bool ends;
    };
    const std::vector<Case> cases{
        {"StagesObserver", [](engine::GameObject& go) { go.AddComponent<StagesObserver>(); }, true, true},
        {"BuyingZone", [](engine::GameObject& go) { go.AddComponent<BuyingZone>(); }, true, true},
        {"WallSectionObservable", [](engine::GameObject& go) { go.AddComponent<WallSectionObservable>(); }, true, true},
        {"WindowSectionObservable", [](engine::GameObject& go) { go.AddComponent<WindowSectionObservable>(); }, true,
         true},
        {"CollectablesPaletteObserver", [](engine::GameObject& go) { go.AddComponent<CollectablesPaletteObserver>(); },
         true, true},
        {"BuildingLevelCounterObserver",
         [](engine::GameObject& go) { go.AddComponent<BuildingLevelCounterObserver>(); }, true, false},
        {"ObjectActivatorObservable", [](engine::GameObject& go) { go.AddComponent<ObjectActivatorObservable>(); },
         true, true},
        {"BaseBuildingObservable", [](engine::GameObject& go) { go.AddComponent<BaseBuildingObservable>(); }, true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = engine::GameObject::Create(c.name);
        // The object is switched off before the component arrives, as nothing the component might
        // refer to is set up here. The lookup therefore has to work on inactive objects too.
        go->SetActive(false);
        c.add(*go);
        EXPECT_EQ(Interface<ITaskExecutorObservable>::FirstOn(*go) != nullptr, c.starts);
        EXPECT_EQ(Interface<ITaskFinisherObservable>::FirstOn(*go) != nullptr, c.ends);
    }
}

}  // namespace
