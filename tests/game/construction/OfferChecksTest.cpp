#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/building/FloorDesign.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/offers/OfferChecks.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;

namespace {

// A new floor goes down one of its two chains: the offer of a builder bot for a plain design, the
// bot itself for a premium one; a floor whose design is unknown goes down neither.
TEST(OfferChecksTest, ANewFloorPassesExactlyTheGateOfItsDesignsKind) {
    engine::World world;
    engine::di::Container container(&world);
    engine::di::InstallSignalBus(container);
    auto* baseObject = engine::GameObject::Create("FloorBase");
    auto* base = baseObject->AddComponent<BuildingLevelBase>();
    auto* selection = baseObject->AddComponent<BuildingLevelDesignSelection>();
    base->DesignSelection = selection;
    auto* level = engine::GameObject::Create("Floor")->AddComponent<BuildingLevel>();
    level->Base = base;

    struct Case {
        const char* design;
        bool premium;
        bool known;
        bool simplePasses;
        bool vipPasses;
    };
    const Case cases[] = {{"plain", false, true, true, false},
                          {"premium", true, true, false, true},
                          {"none chosen", false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        auto design = std::make_shared<FloorDesign>();
        design->Premium = c.premium;
        selection->SelectedDesign = c.known ? design : nullptr;
        BuildingLevelInstantiated signal(level, nullptr);
        auto extras = engine::di::ExtraArgs::Of(signal);
        auto simple = container.Instantiate<SimpleLevelDesignCheck>(extras);
        auto vip = container.Instantiate<VipLevelDesignCheck>(extras);
        simple->Execute();
        vip->Execute();
        EXPECT_EQ(!simple->IsCanceled(), c.simplePasses);
        EXPECT_EQ(!vip->IsCanceled(), c.vipPasses);
        // A gate that stops its chain says so.
        EXPECT_EQ(simple->ShowCancelLog(), !c.simplePasses);
    }
}

}  // namespace
