/*
 * Puts boxes at known places and checks what rays, overlaps and the layer table answer about them.
 * No test here runs a step, so queries must see a collider, its trigger flag and its layer as soon
 * as they are set.
 */
#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

class QueriesTest : public PhysicsTest {};

TEST_F(QueriesTest, RaycastFindsTheNearestMatchingColliderAtItsSurface) {
    auto* near = Box("near", {0, 0, 5}, {1, 1, 1});
    Box("far", {0, 0, 10}, {1, 1, 1});
    auto* zone = Box("zone", {0, 0, 2}, {1, 1, 1}, true);
    zone->SetLayer(0);

    // Triggers count by default: the zone's near face is at 2 - 0.5 = 1.5, ahead of both solid
    // boxes.
    auto hit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), zone);
    EXPECT_NEAR(hit->distance, 1.5f, 1e-3f);

    hit = physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->gameObject(), near);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);

    // With near masked out, the zone and far remain.
    near->SetLayer(kIgnoreRaycastLayer);
    EXPECT_EQ(physics().RaycastAll({0, 0, 0}, {0, 0, 1}, 100, kDefaultRaycastLayers).size(), 2u);
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 1.0f));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0})) << "no direction, no hit";
}

TEST_F(QueriesTest, OverlapsAreExactAndInRegistrationOrder) {
    auto* b = Box("b", {1.2f, 0, 0}, {1, 1, 1});
    auto* a = Box("a", {-1.2f, 0, 0}, {1, 1, 1});
    Box("corner", {1.2f, 1.2f, 0}, {1, 1, 1});  // its box reaches the sphere's bounds, not the sphere
    // The sphere passes b's face at x = 0.7, but the corner box's closest point (0.7, 0.7) is
    // about 0.99 away.
    auto found = physics().OverlapSphere({0, 0, 0}, 0.8f);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(&found[0]->gameObject(), b);
    EXPECT_EQ(&found[1]->gameObject(), a);
    // The size is given as half extents: 0.6 stops short of the faces at 0.7, 0.8 passes them.
    EXPECT_EQ(physics().OverlapBox({0, 0, 0}, {0.6f, 0.1f, 0.1f}).size(), 0u);
    EXPECT_EQ(physics().OverlapBox({0, 0, 0}, {0.8f, 0.1f, 0.1f}).size(), 2u);
}

TEST_F(QueriesTest, LayersComeFromTheSettingsAsset) {
    EXPECT_EQ(physics().layers().NameToLayer("Water"), 4);
    EXPECT_EQ(physics().layers().NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(physics().layers().GetMask({"Default", "UI"}), (1u << 0) | (1u << 5));
    EXPECT_NEAR(physics().gravity().y, -9.81f, 1e-4f);

    LayerTable table;
    LogCapture capture;
    PhysicsSettings bad;
    bad.layers = {"Default", "Units"};
    // A bad entry is logged by its index and does not stop the good one before it from applying.
    bad.ignoreCollisions = {{"Units", "Units"}, {"Units", "Ghosts"}};
    table.Apply(bad, "Settings/Physics");
    EXPECT_FALSE(table.Collide(1, 1));
    EXPECT_TRUE(table.Collide(0, 1));
    EXPECT_TRUE(capture.Contains("Settings/Physics: ignoreCollisions[1]: unknown layer 'Ghosts'"));
}

}  // namespace
}  // namespace physics_test
