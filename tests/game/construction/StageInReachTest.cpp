/*
 * A unit with a trigger sphere as its reach stands beside a hidden floor stage, and the stage is
 * then opened around it. One second of play passes before the opening and one after, so whatever
 * is built comes from Activate alone. The last checks hold the unit to its starting point, which
 * rules out that it walked to the section.
 */
#include "StageFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/construction/sections/SectionCollisionTrigger.h"
#include "game/construction/stages/StageKinds.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovement.h"

namespace constructiontest {

// The builder's reach is a real trigger here: the stage's sections appear inside it when the stage
// opens, and the builder starts on them without taking a step.
TEST_F(StageFixture, AStageOpenedInsideABuildersReachIsBuiltWithoutTheBuilderMoving) {
    auto* ground = engine::GameObject::Create("ground");
    // The box is 1 high and centred at y -0.5, so its top lies at y 0, level with the stage.
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({50, 1, 50});
    auto* unit = engine::GameObject::Create("builder");
    unit->transform().SetPosition({0, 0.9f, 0});
    unit->AddComponent<engine::CharacterController>();
    auto* movement = unit->AddComponent<game::UnitMovement>();
    unit->AddComponent<game::Unit>();
    auto* reach = engine::GameObject::Create("reach", &unit->transform());
    auto* sphere = reach->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(1.2f);
    sphere->SetIsTrigger(true);
    reach->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    reach->AddComponent<game::SectionCollisionTrigger>();
    auto* building = reach->AddComponent<game::UnitBuilding>();

    auto* stage = MakeStage<game::FloorStage>({"FloorSection"});
    // The stage's origin is sqrt(0.25 + 0.81 + 0.25), about 1.14, from the unit's, just inside the
    // radius of 1.2.
    stage->transform().SetPosition({0.5f, 0, 0.5f});
    Seconds(1);
    EXPECT_FALSE(building->Building);

    stage->Activate();
    Seconds(1);
    EXPECT_TRUE(stage->Sections[0]->Completed());
    EXPECT_TRUE(stage->Completed);
    EXPECT_FALSE(movement->Moving);
    EXPECT_NEAR(glm::length(unit->transform().position() - engine::Vector3(0, 0.9f, 0)), 0, 1e-3f);
}

}  // namespace constructiontest
