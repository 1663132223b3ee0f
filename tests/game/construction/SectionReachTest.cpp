/*
 * Checks how a builder's reach finds sections: the wall's trigger box must fit around its pieces,
 * and a collider entering the reach must be reported as the section on its object. Trigger calls
 * are made by hand, so no physics step is involved. Colliders on objects without a section must be
 * passed over in silence.
 */
#include "ConstructionFixture.h"

#include "engine/physics/BoxCollider.h"
#include "game/construction/sections/SectionCollisionTrigger.h"
#include "game/construction/sections/WallSection.h"
#include "game/construction/sections/WindowSection.h"

#include <vector>

namespace constructiontest {

using engine::Vector3;

// A section's own trigger box wraps its pieces, so a unit's building reach hears it as an ISection.
TEST_F(ConstructionFixture, ABuildersReachFindsWallsAndWindowsByTheirOwnBoxAroundTheirPieces) {
    auto* wall = Instantiate<game::WallSection>("Templates/Construction/WallSection");
    auto* window = Instantiate<game::WindowSection>("Templates/Construction/WindowSection");
    ASSERT_TRUE(wall && window);
    auto* box = wall->gameObject().GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_NEAR(box->size().x, 2.0f, 0.02f);
    EXPECT_NEAR(box->size().y, 1.5f, 0.02f);
    // The centre lies at half the height, 1.5 / 2 = 0.75, so the box stands on the ground instead
    // of reaching below it.
    EXPECT_NEAR(box->center().y, 0.75f, 0.02f);

    auto* reach = engine::GameObject::Create("reach")->AddComponent<game::SectionCollisionTrigger>();
    std::vector<game::ISection*> entered;
    auto c = reach->OnEnter.Subscribe([&](game::ISection& s) { entered.push_back(&s); });
    reach->OnTriggerEnter(*box);
    reach->OnTriggerEnter(*window->gameObject().GetComponent<engine::BoxCollider>());
    // A brick's own object is not a section.
    auto* brick = engine::GameObject::Create("loose brick")->AddComponent<engine::BoxCollider>();
    reach->OnTriggerEnter(*brick);
    // Three colliders went in but only two belong to sections, so the loose brick must leave no
    // entry.
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_EQ(entered[0], wall);
    EXPECT_EQ(entered[0]->Type(), game::EDropSource::Wall);
    EXPECT_EQ(entered[1]->Type(), game::EDropSource::Window);
    // Pins the number behind the enum as well as its name, so reordering EDropSource fails here.
    EXPECT_EQ(static_cast<int>(entered[1]->Type()), 2);
}

}  // namespace constructiontest
