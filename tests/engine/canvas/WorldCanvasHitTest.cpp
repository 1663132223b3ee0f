#include "tests/engine/canvas/CanvasFixture.h"

namespace canvastest {
namespace {

// World-space canvases seen by a camera at the origin looking down +Z; a screen point maps to the ray
// through (x, y) at unit depth, so a canvas at depth d centred on the axis is hit at the screen centre.
class WorldCanvasHitTest : public CanvasFixture {
protected:
    WorldCanvasHitTest() {
        root->SetActive(false);  // the fixture's overlay canvas stays out of these cases
        system().SetScreenRay([](Vector2 p) {
            return std::optional<CanvasSystem::ScreenRay>{{{0, 0, 0}, glm::normalize(Vector3{p.x / 1000, p.y / 1000, 1})}};
        });
    }

    // A 200 x 100 unit canvas (2 x 1 m) facing the camera at a depth, with a button filling its left half.
    Button* Panel(const char* name, float depth, bool raycasts = true) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition({0, 0, depth});
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {200, 100};
        auto* c = go->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        c->worldRaycasts = raycasts;
        auto* half = Element("Left", &go->transform(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0});
        half->gameObject().AddComponent<Image>();
        return half->gameObject().AddComponent<Button>();
    }
};

TEST_F(WorldCanvasHitTest, TheNearestPanelUnderTheRayTakesTheTap) {
    auto* far = Panel("Far", 10);
    auto* near = Panel("Near", 5);
    int farClicks = 0, nearClicks = 0;
    auto c1 = far->onClick.Subscribe([&] { ++farClicks; });
    auto c2 = near->onClick.Subscribe([&] { ++nearClicks; });

    // Left half of the near panel: x in -1..0 m at depth 5, i.e. screen x in -200..0.
    EXPECT_TRUE(system().Tap({-100, 0}));
    EXPECT_EQ(nearClicks, 1);
    EXPECT_EQ(farClicks, 0);
    // The right half of both panels has no graphic: nothing takes the tap.
    EXPECT_FALSE(system().Tap({100, 0}));
    // With the near panel gone the ray reaches the far one.
    near->transform().parent()->gameObject().SetActive(false);
    EXPECT_TRUE(system().Tap({-50, 0}));
    EXPECT_EQ(farClicks, 1);
    EXPECT_EQ(nearClicks, 1);
}

TEST_F(WorldCanvasHitTest, PanelsWithoutRaycastsBehindTheCameraOrEdgeOnTakeNothing) {
    Panel("Silent", 5, false);
    EXPECT_FALSE(system().Tap({-100, 0}));
    EXPECT_EQ(system().Raycast({-100, 0}), nullptr);

    auto* behind = Panel("Behind", -5);
    EXPECT_EQ(system().Raycast({-100, 0}), nullptr);

    // Turned edge-on to the ray.
    Transform& panel = *behind->transform().parent();
    panel.SetPosition({0, 0, 5});
    panel.SetEulerAngles({0, 90, 0});
    EXPECT_EQ(system().Raycast({-100, 0}), nullptr);
}

TEST_F(WorldCanvasHitTest, AScreenCanvasOverAPanelTakesThePointerFirst) {
    auto* panel = Panel("Panel", 5);
    root->SetActive(true);
    // The overlay covers the screen's lower-left quarter in its own pixels (origin bottom-left).
    auto* cover = Element("Cover", rootTransform(), {0, 0}, {0, 0}, {0, 0}, {300, 300});
    cover->gameObject().AddComponent<Image>();
    EXPECT_EQ(system().Raycast({100, 100}), cover->gameObject().GetComponent<Image>());
    // Outside the cover the ray still reaches the panel.
    system().SetScreenRay([](Vector2) {
        return std::optional<CanvasSystem::ScreenRay>{{{-0.5f, 0, 0}, {0, 0, 1}}};
    });
    EXPECT_EQ(system().Raycast({800, 800}), panel->gameObject().GetComponent<Image>());
    // A group that does not block raycasts hides the panel's graphics.
    panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(system().Raycast({800, 800}), nullptr);
}

TEST(WorldCanvasMapping, CanvasPointsFollowTheTransformAndTheWorldScale) {
    World world;
    auto* go = GameObject::Create("Label");
    go->transform().SetPosition({1, 2, 3});
    go->transform().SetEulerAngles({0, 180, 0});
    go->AddComponent<RectTransform>()->sizeDelta = {100, 50};
    auto* c = go->AddComponent<Canvas>();
    c->renderMode = RenderMode::WorldSpace;
    c->worldScale = 0.02f;

    Vector3 w = c->CanvasPointToWorld({50, 25});
    EXPECT_NEAR(w.x, 0, 1e-4f);  // turned round: canvas +x is world -x
    EXPECT_NEAR(w.y, 2.5f, 1e-4f);
    EXPECT_NEAR(w.z, 3, 1e-4f);

    Vector2 p;
    float distance = 0;
    ASSERT_TRUE(c->RayToCanvasPoint({0, 2.5f, 0}, {0, 0, 1}, p, distance));
    EXPECT_NEAR(p.x, 50, 1e-3f);
    EXPECT_NEAR(p.y, 25, 1e-3f);
    EXPECT_NEAR(distance, 3, 1e-4f);
    // A child's rect is in the same space, whatever the canvas's own placement.
    auto* child = GameObject::Create("Corner", &go->transform());
    auto* rt = child->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->sizeDelta = {10, 10};
    ExpectRect(c->CanvasRectOf(*rt), 40, 15, 10, 10);
}

}  // namespace
}  // namespace canvastest
