/*
 * Checks that touching a diggable piece digs it and plays the animation of its kind for a limited
 * time. SetUp builds a unit with a layered animator, a shovel, two hidden tools and a list that
 * ties a dig type to a tool and a layer. Touch passes a piece's collider to the shovel, and tests
 * then read the layer weight, the tool's active flag and Digging as frames pass.
 */
#include "UnitFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/digging/BaseShovelDiggable.h"
#include "game/abilities/building/UnitDigShovel.h"
#include "game/abilities/building/UnitDigShovelAnimation.h"

#include <string>

namespace unittest {
namespace {

using game::DigType;

// A unit whose shovel plays ground digs on layer 2 and tile digs on layer 4, each with its own tool.
class DigShovelTest : public UnitFixture {
protected:
    void SetUp() override {
        auto* unitObject = engine::GameObject::Create("unit");
        engine::Json layers = engine::Json::array();
        // Five layers with a single state each, just enough for the indices 2 and 4 used below to
        // exist.
        for (int l = 0; l < 5; ++l)
            layers.push_back({{"name", "L" + std::to_string(l)}, {"states", {{{"name", "Rest"}}}}});
        animator = unitObject->AddComponent<engine::Animator>();
        animator->SetController(engine::ParseAnimatorController({{"layers", layers}}, "dig"));
        auto* shovelObject = engine::GameObject::Create("shovel", &unitObject->transform());
        shovel = shovelObject->AddComponent<game::UnitDigShovel>();
        spade = engine::GameObject::Create("spade", &shovelObject->transform());
        pick = engine::GameObject::Create("pick", &shovelObject->transform());
        spade->SetActive(false);
        pick->SetActive(false);
        // The shovel object is inactive while the animation component gets its references and
        // list. Switching it on at the end means the component becomes active only when everything
        // it needs is set.
        shovelObject->SetActive(false);
        animation = shovelObject->AddComponent<game::UnitDigShovelAnimation>();
        animation->unitDigShovel = shovel;
        animation->animator = animator;
        animation->Animations.push_back({DigType::Ground, spade, 2});
        if (withTiles) animation->Animations.push_back({DigType::Tile, pick, 4});
        shovelObject->SetActive(true);
    }
    game::BaseShovelDiggable* Piece(DigType type) {
        auto* go = engine::GameObject::Create("piece");
        go->AddComponent<engine::BoxCollider>();
        auto* piece = go->AddComponent<game::BaseShovelDiggable>();
        piece->DigType = type;
        return piece;
    }
    void Touch(game::BaseShovelDiggable& piece) {
        // Calls the trigger handler directly, so digging happens at once and needs no physics step
        // or real overlap.
        shovel->OnTriggerEnter(*piece.gameObject().GetComponent<engine::Collider>());
    }
    float Weight(int layer) const { return animator->GetLayerWeight(layer); }

    bool withTiles = true;
    engine::Animator* animator = nullptr;
    game::UnitDigShovel* shovel = nullptr;
    game::UnitDigShovelAnimation* animation = nullptr;
    engine::GameObject* spade = nullptr;
    engine::GameObject* pick = nullptr;
};

class DigShovelWithoutTilesTest : public DigShovelTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which reads the flag while it fills the animation
        // list.
        withTiles = false;
        DigShovelTest::SetUp();
    }
};

TEST_F(DigShovelTest, TheShovelDigsWhatItTouchesAndPutsTheToolAwayAfterTheDigTime) {
    auto* piece = Piece(DigType::Ground);
    Touch(*piece);
    EXPECT_TRUE(piece->DugUp());
    EXPECT_EQ(Weight(2), 1.0f);
    EXPECT_TRUE(spade->activeSelf());
    EXPECT_TRUE(animation->Digging());
    // The tool is still out after 20 frames and away after 30, so the dig time ends somewhere
    // between the two.
    Frames(20);
    EXPECT_TRUE(animation->Digging());
    Frames(10);
    EXPECT_FALSE(animation->Digging());
    EXPECT_EQ(Weight(2), 0.0f);
    EXPECT_FALSE(spade->activeSelf());
}

TEST_F(DigShovelTest, ATileDugSoonAfterGroundLeavesTheGroundToolOut) {
    Touch(*Piece(DigType::Ground));
    Frames(5);
    Touch(*Piece(DigType::Tile));
    // Long enough to end the tile's dig time, counted from the second touch. The ground dig began
    // five frames earlier and would also be over by now, yet its layer stays at full weight.
    Frames(30);
    EXPECT_EQ(Weight(4), 0.0f);
    EXPECT_FALSE(pick->activeSelf());
    // Only the kind dug last is put away.
    EXPECT_EQ(Weight(2), 1.0f);
    EXPECT_TRUE(spade->activeSelf());
}

TEST_F(DigShovelWithoutTilesTest, AKindWithoutAnAnimationIsDugButPlaysNothing) {
    auto* tile = Piece(DigType::Tile);
    Touch(*tile);
    EXPECT_TRUE(tile->DugUp());
    EXPECT_FALSE(animation->Digging());
    // Current is the ground entry although no ground was dug, so a non-null Current does not mean
    // that something is playing. Digging answers that.
    ASSERT_NE(animation->Current(), nullptr);
    EXPECT_EQ(animation->Current()->DigType, DigType::Ground);
    EXPECT_EQ(Weight(2), 0.0f);
    EXPECT_FALSE(spade->activeSelf());
}

}  // namespace
}  // namespace unittest
