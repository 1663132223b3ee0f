/*
 * Drives a doorway and some building-site props through a simulated world, then checks where they
 * stand after a given stretch of game time. The base fixture owns the world and turns seconds into
 * fixed steps; the door fixture adds a hand-built doorway with two sliding panels. Units are moved
 * by setting their positions, so an enter or exit is noticed only when the world steps afterwards.
 * Most checks therefore follow one pattern: place or switch something, step past the time it
 * needs, then read positions and active flags.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/construction/props/DoorOpener.h"
#include "game/construction/props/InvisibleWallDeactivator.h"
#include "game/construction/props/SignForSale.h"
#include "game/construction/props/SlidingDoor.h"
#include "game/construction/props/SwimmingPoolStairs.h"
#include "game/foundation/activators/ObjectsActivator.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace game;

class SitePropsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Rounds to the nearest whole step: 0.3 s becomes 15 steps, and the added half keeps a
    // quotient just under 15 from being cut to 14.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }
    engine::World world;
};

class DoorOpenerTest : public SitePropsTest {
protected:
    // The doorway stays inactive until its trigger, panels and board are wired, so nothing that
    // runs on activation sees it half built.
    void SetUp() override {
        auto* opener = GameObject::Create("Doorway");
        opener->SetActive(false);
        opener->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* trigger = opener->AddComponent<UnitDoorOpeningCollisionTrigger>();
        auto* doorway = opener->AddComponent<DoorOpener>();
        doorway->collisionTrigger = engine::Ref(trigger);
        // Each panel slides outwards by its own x: the left one, doors[0], goes from -1 to -2 and
        // the right one from 1 to 2.
        for (float x : {-1.0f, 1.0f}) {
            auto* panel = GameObject::Create("Panel", &opener->transform());
            panel->transform().SetPosition({x, 0, 0});
            auto* door = panel->AddComponent<SlidingDoor>();
            door->movementOffset = {x, 0, 0};
            door->movementEase = engine::Ease::Linear;
            door->lockedDelay = 0.2f;  // long enough to walk in while it holds
            doors.push_back(door);
            doorway->doors.emplace_back(door);
        }
        board = GameObject::Create("ClosedBoard");
        doorway->disableOnOpen.emplace_back(board);
        opener->SetActive(true);
    }
    // Starts at z 10, clear of the doorway at the origin. Being kinematic, the body stays where a
    // test puts it.
    GameObject* Unit(const char* name) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({0, 0, 10});
        go->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        go->AddComponent<UnitDoorOpening>();
        return go;
    }
    // The frame after the move lets physics see the new overlap; without it, two moves in a row
    // would merge into one.
    void Put(GameObject* go, float z) {
        go->transform().SetPosition({0, 0, z});
        Frames(1);
    }
    float LeftX() const { return doors[0]->transform().position().x; }

    std::vector<SlidingDoor*> doors;
    GameObject* board = nullptr;
};

TEST_F(DoorOpenerTest, UnitsOpenTheDoorsOnceUnlockedAndEveryLeavingUnitClosesThem) {
    auto* first = Unit("first");
    auto* second = Unit("second");
    Frames(1);
    Put(first, 0);
    // This entry comes two frames in, well within the 0.2 s lock. It isn't kept for later either:
    // 1.1 s on, the left panel is still at -1.
    EXPECT_TRUE(doors[0]->Locked());
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(LeftX(), -1);
    EXPECT_FALSE(board->activeSelf()) << "the entry still counts for what the doorway hides";

    // The unit has to leave and come in again, since standing inside gives no new entry once the
    // lock has run out.
    Put(first, 10);
    Put(first, 0);
    Seconds(1.1f);
    EXPECT_TRUE(doors[0]->Opened());
    EXPECT_NEAR(LeftX(), -2, 1e-4f);
    EXPECT_NEAR(doors[1]->transform().position().x, 2, 1e-4f);

    Put(second, 0);
    Put(second, 10);  // the first one is still inside
    EXPECT_FALSE(doors[0]->Opened());
    Seconds(1.1f);
    EXPECT_NEAR(LeftX(), -1, 1e-4f);
    EXPECT_FALSE(board->activeSelf()) << "no exit brings it back";
}

TEST_F(DoorOpenerTest, OpeningHalfWayThroughClosingStartsFromThereOverTheFullDuration) {
    // Outlasts the 0.2 s lock, so the Open call below takes effect.
    Seconds(0.3f);
    doors[0]->Open();
    Seconds(1.1f);
    doors[0]->Open();  // already open: nothing
    doors[0]->Close();
    Seconds(0.5f);
    const float halfWay = LeftX();
    EXPECT_NEAR(halfWay, -1.5f, 0.05f);
    doors[0]->Open();
    Seconds(0.5f);
    // The slide from -1.5 to -2 again takes a full second, so half a second covers half of what is
    // left, to about -1.75. At the usual speed it would already be at -2.
    EXPECT_NEAR(LeftX(), halfWay + (-2 - halfWay) * 0.5f, 0.05f);
    Seconds(0.6f);
    EXPECT_NEAR(LeftX(), -2, 1e-4f);
}

// The shipped doorway, as the second tutorial level places it: its trigger and panels are wired.
TEST_F(DoorOpenerTest, TheShippedDoorwaySlidesOpenForAUnitWalkingThrough) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    auto* doorway = engine::Instantiate("Templates/Construction/Props/SlidingDoorway");
    ASSERT_NE(doorway, nullptr);
    // The fixture's own doorway still stands at the origin, so this one is set well away from it
    // and the walk begins at z 2.
    doorway->transform().SetPosition({0, 0, 7});
    auto panels = doorway->GetComponentsInChildren<SlidingDoor>();
    ASSERT_EQ(panels.size(), 2u);
    const float closedLeft = panels[0]->transform().position().x;
    Seconds(0.1f);
    auto* unit = Unit("builder");
    for (float z = 2; z <= 12; z += 0.1f) Put(unit, z);
    EXPECT_FALSE(panels[0]->Opened()) << "closed again once the unit is through";
    // This walk stops at about z 7, in the doorway, so no exit follows and the panels stay open.
    for (float z = 2; z <= 7; z += 0.1f) Put(unit, z);
    Seconds(1.1f);
    EXPECT_TRUE(panels[0]->Opened());
    EXPECT_TRUE(panels[1]->Opened());
    EXPECT_LT(panels[0]->transform().position().x, closedLeft - 1);
}

TEST_F(SitePropsTest, PoolStairsDropInEachTimeTheyAreSwitchedOn) {
    auto* stairs = GameObject::Create("Stairs");
    stairs->transform().SetPosition({1, 0, 2});
    stairs->AddComponent<SwimmingPoolStairs>();
    Frames(1);
    EXPECT_GT(stairs->transform().position().y, 9);
    Seconds(2.1f);
    EXPECT_NEAR(stairs->transform().position().y, 0, 1e-4f);

    // Switching on lifts the stairs back to 10 at once, with no frame in between.
    stairs->SetActive(false);
    stairs->SetActive(true);
    EXPECT_NEAR(stairs->transform().position().y, 10, 1e-4f);
    // Switched off and on mid-drop, they still come to rest where they stand.
    Seconds(1);
    // If the height reached after 1 s were taken as the new resting place, the stairs would stop
    // above 0.
    stairs->SetActive(false);
    stairs->SetActive(true);
    Seconds(2.1f);
    EXPECT_NEAR(stairs->transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(stairs->transform().position().x, 1, 1e-4f);
}

TEST_F(SitePropsTest, TheInvisibleWallIsAwayWhileItsSwitchIsOn) {
    auto* wall = GameObject::Create("InvisibleWall");
    auto* holder = GameObject::Create("Bridge");
    // Kept off until the wall is set, so the component's first activation already has a wall to
    // hide.
    holder->SetActive(false);
    holder->AddComponent<InvisibleWallDeactivator>()->invisibleWall = engine::Ref(wall);
    EXPECT_TRUE(wall->activeSelf());
    holder->SetActive(true);
    EXPECT_FALSE(wall->activeSelf());
    holder->SetActive(false);
    EXPECT_TRUE(wall->activeSelf());
}

TEST_F(SitePropsTest, TheSaleSignShrinksAwayBeforeItsObjectsGo) {
    auto* sign = GameObject::Create("Sign");
    auto* post = GameObject::Create("Post");
    auto* activator = sign->AddComponent<ObjectsActivator>();
    activator->objectList.emplace_back(post);
    auto* forSale = sign->AddComponent<SignForSale>();
    forSale->objectsActivator = engine::Ref(activator);
    // At 0.5 s the sign is below 0.6 of its size and the post still stands; by 0.8 s the scale is
    // 0 and the post is off.
    forSale->DeActivate();
    Seconds(0.5f);
    EXPECT_TRUE(post->activeSelf());
    EXPECT_LT(sign->transform().localScale().x, 0.6f);
    Seconds(0.3f);
    EXPECT_FALSE(post->activeSelf());
    EXPECT_NEAR(sign->transform().localScale().x, 0, 1e-4f);
}

}  // namespace
