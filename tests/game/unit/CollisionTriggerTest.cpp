/*
 * Checks which component a door's trigger reports when bodies enter and leave it, and how often.
 * The fixture places a trigger box at the origin with a filter for UnitDoorOpening; tests call
 * Listen to record events, build bodies with Mover and shift them with Put, which also steps the
 * physics. The rules tested are that the component must sit on the collider's own object, that
 * events come per collider, and that late subscribers get no replay.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/unit/triggers/UnitDoorOpeningCollisionTrigger.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace engine;

struct IOpener {
    virtual ~IOpener() = default;
};
// Reported through IOpener, which is no component itself, so the lookup has to work by interface.
struct Opener : Component, IOpener {};
class OpenerCollisionTrigger : public CollisionTrigger<IOpener> {};

class CollisionTriggerTest : public ::testing::Test {
protected:
    CollisionTriggerTest() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        door = GameObject::Create("door");
        door->AddComponent<BoxCollider>()->SetIsTrigger(true);
        filter = door->AddComponent<UnitDoorOpeningCollisionTrigger>();
    }
    // A kinematic body that starts far away; Walk puts it inside or outside the door's trigger.
    GameObject* Mover(const char* name) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({10, 0, 0});
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<SphereCollider>()->SetRadius(0.25f);
        return go;
    }
    // The position alone raises nothing; the fixed step that follows makes the physics compare
    // overlaps and send enter or exit. One call is thus one step.
    void Put(GameObject* go, float x) {
        go->transform().SetPosition({x, 0, 0});
        world.Step(world.fixedDeltaTime());
    }
    // Left to the tests instead of the constructor, so that one of them can subscribe after a body
    // is already inside.
    void Listen() {
        enter = filter->OnEnter.Subscribe([this](UnitDoorOpening& u) { entered.push_back(&u); });
        exit = filter->OnExit.Subscribe([this](UnitDoorOpening& u) { exited.push_back(&u); });
    }

    // Declared before the connections and so destroyed after them, since members go in reverse
    // order.
    World world;
    GameObject* door;
    UnitDoorOpeningCollisionTrigger* filter;
    std::vector<UnitDoorOpening*> entered, exited;
    Connection enter, exit;
};

TEST_F(CollisionTriggerTest, ReportsTheComponentOfTheEnteringAndLeavingObject) {
    Listen();
    auto* unit = Mover("unit");
    auto* marker = unit->AddComponent<UnitDoorOpening>();
    Put(unit, 0);
    Put(unit, 10);
    EXPECT_EQ(entered, std::vector<UnitDoorOpening*>{marker});
    EXPECT_EQ(exited, std::vector<UnitDoorOpening*>{marker});
}

TEST_F(CollisionTriggerTest, ObjectsWithoutTheTypeOnTheirOwnObjectRaiseNothing) {
    Listen();
    auto* plain = Mover("plain");
    // The marker on the parent of the collider's object, and on a child of another's.
    auto* parent = GameObject::Create("parent");
    parent->AddComponent<UnitDoorOpening>();
    auto* child = Mover("child");
    child->transform().SetParent(&parent->transform());
    auto* withChild = Mover("withChild");
    // With this, a marker exists one level above one collider and one level below another. Neither
    // may be found, so the lookup goes neither up nor down the hierarchy.
    GameObject::Create("markerChild", &withChild->transform())->AddComponent<UnitDoorOpening>();
    for (auto* go : {plain, child, withChild}) Put(go, 0);
    for (auto* go : {plain, child, withChild}) Put(go, 10);
    EXPECT_TRUE(entered.empty());
    EXPECT_TRUE(exited.empty());
}

TEST_F(CollisionTriggerTest, TwoCollidersOfOneObjectRaiseTwoEventsWithTheSameComponent) {
    Listen();
    auto* unit = Mover("unit");
    unit->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
    auto* marker = unit->AddComponent<UnitDoorOpening>();
    Put(unit, 0);
    // The sphere and the box each enter, so the same marker is listed twice. A listener that
    // counts units must allow for this.
    EXPECT_EQ(entered, (std::vector<UnitDoorOpening*>{marker, marker}));
}

TEST_F(CollisionTriggerTest, EventsWithoutSubscribersAreDroppedNotReplayed) {
    auto* unit = Mover("unit");
    unit->AddComponent<UnitDoorOpening>();
    Put(unit, 0);
    Listen();
    // At 0.1 the body is still inside, so this step brings no new enter. Leaving is reported even
    // though the enter went unheard.
    Put(unit, 0.1f);
    EXPECT_TRUE(entered.empty());
    Put(unit, 10);
    EXPECT_EQ(exited.size(), 1u);
}

TEST_F(CollisionTriggerTest, InterfacesWorkAsTheReportedType) {
    auto* byInterface = door->AddComponent<OpenerCollisionTrigger>();
    std::vector<IOpener*> seen;
    auto c = byInterface->OnEnter.Subscribe([&](IOpener& o) { seen.push_back(&o); });
    auto* unit = Mover("unit");
    auto* opener = unit->AddComponent<Opener>();
    Put(unit, 0);
    EXPECT_EQ(seen, std::vector<IOpener*>{static_cast<IOpener*>(opener)});
}

}  // namespace
}  // namespace game
