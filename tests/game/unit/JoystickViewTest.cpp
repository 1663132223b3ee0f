#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/input/JoystickView.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace game;

namespace {

// A screen-sized canvas with the joystick window's marker and bar, the view and a joystick it drives.
class JoystickViewTest : public ::testing::Test {
protected:
    JoystickViewTest() {
        world.Service<CanvasSystem>().SetScreenSize({540, 960});
        auto* root = GameObject::Create("JoystickWindow");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        marker = MakeImage("Marker", root, {40, 40});
        bar = MakeImage("Span", root, {20, 20});
        view = root->AddComponent<JoystickView>();
        view->size = 100;
        view->threshold = 10;
        view->originMarker = marker->rectTransform();
        view->span = bar->rectTransform();
        view->images = {Ref<Image>(marker), Ref<Image>(bar)};
        for (auto& inject : *TypeRegistry::Of<JoystickView>()->injects) inject.set(view, &joystick);
        world.Step(0.02f);
    }
    Image* MakeImage(const char* name, GameObject* parent, Vector2 size) {
        auto* go = GameObject::Create(name, &parent->transform());
        go->AddComponent<RectTransform>()->sizeDelta = size;
        return go->AddComponent<Image>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    void Gesture(Vector2 from, Vector2 to) {
        auto first = Drag::CreateInitialDrag(from, from + Vector2(12, 0));
        joystick.OnDragStart(first);
        joystick.ProcessDrag(Drag::UpdateDrag(first, to));
    }

    World world;
    Joystick joystick;
    Image* marker = nullptr;
    Image* bar = nullptr;
    JoystickView* view = nullptr;
};

}  // namespace

TEST_F(JoystickViewTest, ShowsTracksAndFadesAGesture) {
    EXPECT_EQ(joystick.Size, 100);
    EXPECT_EQ(joystick.Threshold, 10);
    EXPECT_EQ(marker->color.a, 0);

    Gesture({200, 300}, {200, 360});
    Frames(1);
    EXPECT_EQ(marker->color.a, 1);
    Rect r = marker->rectTransform()->screenRect();
    EXPECT_NEAR(r.center().x, 200, 1e-3f);
    EXPECT_NEAR(r.center().y, 300, 1e-3f);
    EXPECT_NEAR(bar->transform().localScale().x, 60.0f / 20 * 4, 1e-4f);
    // Pointing up: the bar is turned by 90 + 180 degrees, the marker by 90.
    EXPECT_NEAR(math::Angle(marker->transform().localRotation(), math::AngleAxis(90, {0, 0, 1})), 0, 0.1f);

    joystick.EndDrag();
    Frames(12);
    EXPECT_NEAR(marker->color.a, 0, 1e-5f);
    EXPECT_NEAR(bar->transform().localScale().x, 1, 1e-5f);
}

TEST_F(JoystickViewTest, NewGestureCutsTheFade) {
    Gesture({100, 100}, {150, 100});
    Frames(2);
    joystick.EndDrag();
    Frames(3);
    ASSERT_LT(marker->color.a, 1);
    Gesture({300, 500}, {300, 520});
    EXPECT_EQ(marker->color.a, 1);
    Frames(20);
    EXPECT_EQ(marker->color.a, 1);  // the old fade is gone
    EXPECT_NEAR(marker->rectTransform()->screenRect().center().x, 300, 1e-3f);
}

TEST_F(JoystickViewTest, HiddenViewStillSteers) {
    view->isVisible = false;
    std::vector<Vector2> out;
    auto c = joystick.OnDrag.Subscribe([&](Vector2 v) { out.push_back(v); });
    Gesture({100, 100}, {150, 100});
    Frames(2);
    EXPECT_EQ(marker->color.a, 0);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].x, 0.5f, 1e-5f);
}

TEST(JoystickWindowTemplateTest, ShippedWindowSizesTheJoystickAndFollowsTheFinger) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    World world;
    world.Service<CanvasSystem>().SetScreenSize({540, 960});
    di::Container container{&world};
    Joystick joystick;
    container.BindInstance(joystick);
    LogCapture capture;
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    GameObject* window = container.InstantiatePrefab("UI/JoystickWindow", &canvas->transform());
    ASSERT_NE(window, nullptr);
    world.Step(0.02f);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0);
    EXPECT_GT(joystick.Size, 0);
    EXPECT_GT(joystick.Threshold, 0);

    auto first = Drag::CreateInitialDrag({100, 200}, {115, 200});
    joystick.OnDragStart(first);
    joystick.ProcessDrag(Drag::UpdateDrag(first, {160, 200}));
    world.Step(0.02f);
    auto* marker = window->transform().Find("Joystick/OriginMarker");
    ASSERT_NE(marker, nullptr);
    auto center = marker->gameObject().GetComponent<RectTransform>()->screenRect().center();
    EXPECT_NEAR(center.x, 100, 1e-3f);
    EXPECT_NEAR(center.y, 200, 1e-3f);
    EXPECT_EQ(marker->gameObject().GetComponent<Image>()->color.a, 1);
}
